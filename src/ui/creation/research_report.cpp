#include "ui/creation/research_report.h"

#include "ui/creation/generation_sections.h"
#include "ui/creation/review_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lumora::creation {

QWidget* makeResearchReport(const std::vector<AIResearchCheck>& checks, bool anyUnverified,
                            QWidget* parent) {
    if (checks.empty()) {
        return nullptr;
    }
    QVBoxLayout* layout = nullptr;
    QWidget* report = makeSection(QStringLiteral("researchReport"),
                                  QStringLiteral("Páginas pesquisadas"), 8, &layout, parent);
    const QColor dim = secondary(report);
    layout->addWidget(makeLabel(QStringLiteral("Cada página foi aberta aqui neste computador e os "
                                               "trechos citados foram procurados nela."),
                                Text::caption, dim, report));
    for (const AIResearchCheck& check : checks) {
        const bool confirmed = check.outcome == AIResearchCheck::Outcome::confirmed;
        layout->addWidget(
            makeSymbolLabel(confirmed ? QStringLiteral("checkmark.seal")
                                      : QStringLiteral("exclamationmark.triangle"),
                            check.message(), Text::callout, confirmed ? dim : orange(),
                            confirmed ? std::nullopt : std::optional<QColor>(orange()), report));
    }
    if (anyUnverified) {
        auto* warning = makeLabel(QStringLiteral("Os slides que citam essas páginas trazem "
                                                 "\"(não conferido)\" nas notas. Confira antes de "
                                                 "apresentar."),
                                  Text::caption, orange(), report);
        warning->setObjectName(QStringLiteral("unverifiedWarning"));
        layout->addWidget(warning);
    }
    return report;
}

}  // namespace lumora::creation
