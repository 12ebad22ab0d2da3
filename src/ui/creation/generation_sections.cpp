#include "ui/creation/generation_sections.h"

#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/generation_texts.h"
#include "ui/editor/form_widgets.h"
#include "ui/window/symbol_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::creation {

QWidget* makeSymbolLabel(const QString& symbol, const QString& text, ui::CreationText role,
                         const QColor& symbolColor, const QColor& textColor, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const int side = QFontMetrics(ui::creationFont(role)).height();
    QLabel* picture = SymbolIcons::label(symbol, symbolColor, side, row);
    picture->setObjectName(QStringLiteral("symbol"));
    picture->setProperty("symbol", symbol);
    QLabel* label = ui::makeText(text, role, QFont::Normal, textColor, row);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

QWidget* makeSection(const QString& name, const QString& heading, int spacing, QVBoxLayout** layout,
                     QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(name);
    *layout = new QVBoxLayout(section);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    (*layout)->addWidget(ui::makeDivider(Qt::Horizontal, section));
    (*layout)->addWidget(
        ui::makeText(heading, ui::CreationText::headline, QFont::Normal, QColor(), section));
    return section;
}

QWidget* makeReadOnlyOutline(const AIOutline& outline, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("readOnlyOutline"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(ui::makeText(QStringLiteral("Roteiro"), ui::CreationText::headline,
                                   QFont::Normal, QColor(), column));
    const QColor dim = ui::secondaryText(column);
    for (std::size_t index = 0; index < outline.slides.size(); ++index) {
        const AIOutline::Entry& entry = outline.slides[index];
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        auto* number = ui::makeLine(GenerationTexts::entryNumber(static_cast<qsizetype>(index)),
                                    ui::CreationText::caption, QFont::Normal, dim, column);
        number->setFont(ui::creationFont(ui::CreationText::caption));
        row->addWidget(number, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(3);
        auto* title =
            ui::makeText(entry.title, ui::CreationText::callout, QFont::Normal, QColor(), column);
        title->setFont(ui::creationFont(ui::CreationText::callout, QFont::Medium));
        texts->addWidget(title);
        texts->addWidget(
            ui::makeText(entry.purpose, ui::CreationText::caption, QFont::Normal, dim, column));
        row->addLayout(texts, 1);
        layout->addLayout(row);
    }
    return column;
}

QWidget* makeReviewSection(const AIReview& review, const ReviewSectionState& state,
                           std::function<void()> onReview, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* section =
        makeSection(QStringLiteral("reviewSection"), QStringLiteral("Revisão editorial original"),
                    10, &layout, parent);
    const QColor dim = ui::secondaryText(section);
    layout->addWidget(ui::makeText(GenerationTexts::reviewSummary(review.summary),
                                   ui::CreationText::callout, QFont::Normal, QColor(), section));
    for (const AIReview::Issue& issue : review.issues) {
        layout->addWidget(creation::makeSymbolLabel(QStringLiteral("text.bubble"),
                                                    GenerationTexts::issueText(issue),
                                                    ui::CreationText::callout, dim, dim, section));
    }
    if (state.completed && !review.issues.empty()) {
        layout->addWidget(ui::makeText(
            QStringLiteral("Os apontamentos acompanham a apresentação como um checklist. Você "
                           "pode propor ajustes agora ou resolver depois no assistente "
                           "editorial."),
            ui::CreationText::callout, QFont::Normal, dim, section));
        if (state.editorialState) {
            auto* pending = ui::makeText(GenerationTexts::pendingText(*state.editorialState),
                                         ui::CreationText::caption, QFont::Normal, dim, section);
            pending->setObjectName(QStringLiteral("pendingCount"));
            layout->addWidget(pending);
        }
        auto* button =
            new QPushButton(QStringLiteral("Conferir apontamentos e propor ajustes…"), section);
        button->setObjectName(QStringLiteral("reviewButton"));
        button->setAutoDefault(false);
        button->setEnabled(state.canReview);
        QObject::connect(button, &QPushButton::clicked, section, [onReview = std::move(onReview)] {
            if (onReview) {
                onReview();
            }
        });
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    return section;
}

}  // namespace lumora::creation
