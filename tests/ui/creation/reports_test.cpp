#include "ui/creation/fit_report.h"
#include "ui/creation/research_report.h"

#include "tests/ui/creation/review_support.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::shownChild;
using testing::shownTexts;

AIResearchCheck check(const char* id, AIResearchCheck::Outcome outcome) {
    AIResearchCheck result;
    result.sourceId = QString::fromUtf8(id);
    result.title = QStringLiteral("Página %1").arg(result.sourceId);
    result.origin = QStringLiteral("https://exemplo.org/") + result.sourceId;
    result.outcome = outcome;
    result.found = outcome == AIResearchCheck::Outcome::confirmed ? 2 : 1;
    result.total = 2;
    return result;
}

// The symbols of the rows of `report`, in order.
QStringList symbols(const QWidget& report) {
    QStringList names;
    for (const QLabel* label : report.findChildren<QLabel*>(QStringLiteral("symbol"))) {
        names << label->property("symbol").toString();
    }
    return names;
}

const QString unverifiedWarning = QStringLiteral(
    "Os slides que citam essas páginas trazem \"(não conferido)\" nas notas. Confira antes de "
    "apresentar.");

TEST(ResearchReport, ConfirmedPagesCarryTheSealAndOthersTheWarning) {
    testing::useAppStyle();
    EXPECT_EQ(creation::makeResearchReport({}, false), nullptr) << "no research, no report";

    const std::vector<AIResearchCheck> confirmed{check("a", AIResearchCheck::Outcome::confirmed),
                                                 check("b", AIResearchCheck::Outcome::confirmed)};
    std::unique_ptr<QWidget> all(creation::makeResearchReport(confirmed, false));
    EXPECT_EQ(symbols(*all), QStringList({"checkmark.seal", "checkmark.seal"}));
    EXPECT_TRUE(shownTexts(*all).contains(confirmed[1].message()));
    EXPECT_FALSE(shownTexts(*all).contains(unverifiedWarning));

    const std::vector<AIResearchCheck> mixed{check("a", AIResearchCheck::Outcome::confirmed),
                                             check("b", AIResearchCheck::Outcome::partial)};
    std::unique_ptr<QWidget> some(creation::makeResearchReport(mixed, true));
    EXPECT_EQ(symbols(*some), QStringList({"checkmark.seal", "exclamationmark.triangle"}));
    const QStringList shown = shownTexts(*some);
    EXPECT_TRUE(shown.contains("Páginas pesquisadas"));
    EXPECT_TRUE(shown.contains(unverifiedWarning));
}

AIFitFinding finding(int slide, double ratio) {
    return AIFitFinding{slide, QStringLiteral("Slide %1").arg(slide + 1), ratio, false};
}

TEST(FitReport, CrowdedSlidesAreOrangeAndOfferTheSplit) {
    testing::useAppStyle();
    int splits = 0;
    const auto split = [&splits] { ++splits; };

    std::unique_ptr<QWidget> fitted(creation::makeFitReport({}, false, split));
    EXPECT_TRUE(shownTexts(*fitted).contains("Todos os slides couberam sem redução."));
    EXPECT_EQ(symbols(*fitted), QStringList({"checkmark.circle"}));

    // 0.72 is not crowded: reported in secondary style, nothing to split.
    std::unique_ptr<QWidget> reduced(creation::makeFitReport({finding(1, 0.72)}, false, split));
    EXPECT_EQ(symbols(*reduced), QStringList({"textformat.size"}));
    EXPECT_EQ(shownChild(*reduced, QStringLiteral("splitButton")), nullptr);
    EXPECT_TRUE(shownTexts(*reduced).contains(
        "Medido no motor real de apresentação, não estimado pelo texto."));

    const std::vector<AIFitFinding> findings{finding(1, 0.72), finding(2, 0.71)};
    std::unique_ptr<QWidget> crowded(creation::makeFitReport(findings, false, split));
    EXPECT_EQ(symbols(*crowded), QStringList({"textformat.size", "exclamationmark.triangle"}));
    EXPECT_TRUE(shownTexts(*crowded).contains(findings[1].message()));
    auto* button = shownChild<QPushButton>(*crowded, QStringLiteral("splitButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Dividir os slides apertados");
    button->click();
    EXPECT_EQ(splits, 1);
    testing::savePNGAtWidth(*crowded, 560, "fit-report-crowded");

    // While measuring, neither the findings nor the split show.
    std::unique_ptr<QWidget> measuring(creation::makeFitReport(findings, true, split));
    const QStringList shown = shownTexts(*measuring);
    EXPECT_TRUE(shown.contains("Medindo os slides no motor de apresentação…"));
    EXPECT_FALSE(shown.contains(findings[1].message()));
    EXPECT_EQ(shownChild(*measuring, QStringLiteral("splitButton")), nullptr);
}

}  // namespace
}  // namespace lumora
