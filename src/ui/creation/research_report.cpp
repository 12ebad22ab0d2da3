#include "ui/creation/research_report.h"

#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/generation_sections.h"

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
    const QColor dim = ui::secondaryText(report);
    layout->addWidget(
        ui::makeText(QStringLiteral("Cada página foi aberta aqui neste computador e os "
                                    "trechos citados foram procurados nela."),
                     ui::CreationText::caption, QFont::Normal, dim, report));
    for (const AIResearchCheck& check : checks) {
        const bool confirmed = check.outcome == AIResearchCheck::Outcome::confirmed;
        layout->addWidget(creation::makeSymbolLabel(
            confirmed ? QStringLiteral("checkmark.seal")
                      : QStringLiteral("exclamationmark.triangle"),
            check.message(), ui::CreationText::callout, confirmed ? dim : ui::systemOrange(),
            confirmed ? QColor() : ui::systemOrange(), report));
    }
    if (anyUnverified) {
        auto* warning =
            ui::makeText(QStringLiteral("Os slides que citam essas páginas trazem "
                                        "\"(não conferido)\" nas notas. Confira antes de "
                                        "apresentar."),
                         ui::CreationText::caption, QFont::Normal, ui::systemOrange(), report);
        warning->setObjectName(QStringLiteral("unverifiedWarning"));
        layout->addWidget(warning);
    }
    return report;
}

}  // namespace lumora::creation
