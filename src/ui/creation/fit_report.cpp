#include "ui/creation/fit_report.h"

#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/generation_sections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::creation {

namespace {

QWidget* makeMeasuringRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("measuringRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* spinner = new QProgressBar(row);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 8);
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    layout->addWidget(
        ui::makeText(QStringLiteral("Medindo os slides no motor de apresentação…"),
                     ui::CreationText::callout, QFont::Normal, ui::secondaryText(row), row),
        1, Qt::AlignVCenter);
    return row;
}

}  // namespace

QWidget* makeFitReport(const std::vector<AIFitFinding>& findings, bool checking,
                       std::function<void()> onSplit, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* report = makeSection(QStringLiteral("fitReport"), QStringLiteral("Encaixe visual"), 8,
                                  &layout, parent);
    const QColor dim = ui::secondaryText(report);
    if (checking) {
        layout->addWidget(makeMeasuringRow(report));
        return report;
    }
    if (findings.empty()) {
        layout->addWidget(
            creation::makeSymbolLabel(QStringLiteral("checkmark.circle"),
                                      QStringLiteral("Todos os slides couberam sem redução."),
                                      ui::CreationText::callout, dim, dim, report));
        return report;
    }
    layout->addWidget(ui::makeText(
        QStringLiteral("Medido no motor real de apresentação, não estimado pelo texto."),
        ui::CreationText::caption, QFont::Normal, dim, report));
    for (const AIFitFinding& finding : findings) {
        const bool crowded = finding.isCrowded();
        layout->addWidget(creation::makeSymbolLabel(
            crowded ? QStringLiteral("exclamationmark.triangle")
                    : QStringLiteral("textformat.size"),
            finding.message(), ui::CreationText::callout, crowded ? ui::systemOrange() : dim,
            crowded ? ui::systemOrange() : QColor(), report));
    }
    if (std::any_of(findings.begin(), findings.end(),
                    [](const AIFitFinding& finding) { return finding.isCrowded(); })) {
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        auto* split = new QPushButton(QStringLiteral("Dividir os slides apertados"), report);
        split->setObjectName(QStringLiteral("splitButton"));
        split->setAutoDefault(false);
        QObject::connect(split, &QPushButton::clicked, report, [onSplit = std::move(onSplit)] {
            if (onSplit) {
                onSplit();
            }
        });
        row->addWidget(split, 0, Qt::AlignVCenter);
        row->addWidget(
            ui::makeText(
                QStringLiteral("Divide em dois sem remover conteúdo. Você pode desfazer no "
                               "editor."),
                ui::CreationText::caption, QFont::Normal, dim, report),
            1, Qt::AlignVCenter);
        layout->addLayout(row);
    }
    return report;
}

}  // namespace lumora::creation
