#include "ui/creation/generation_sections.h"

#include "ui/creation/generation_texts.h"
#include "ui/creation/review_style.h"
#include "ui/editor/form_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::creation {

QWidget* makeSection(const QString& name, const QString& heading, int spacing, QVBoxLayout** layout,
                     QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(name);
    *layout = new QVBoxLayout(section);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    (*layout)->addWidget(ui::makeDivider(Qt::Horizontal, section));
    (*layout)->addWidget(makeLabel(heading, Text::headline, std::nullopt, section));
    return section;
}

QWidget* makeReadOnlyOutline(const AIOutline& outline, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("readOnlyOutline"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(makeLabel(QStringLiteral("Roteiro"), Text::headline, std::nullopt, column));
    const QColor dim = secondary(column);
    for (std::size_t index = 0; index < outline.slides.size(); ++index) {
        const AIOutline::Entry& entry = outline.slides[index];
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        auto* number = makeLabel(GenerationTexts::entryNumber(static_cast<qsizetype>(index)),
                                 Text::caption, dim, column);
        number->setFont(fixedDigitsFont(Text::caption));
        number->setWordWrap(false);
        row->addWidget(number, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(3);
        auto* title = makeLabel(entry.title, Text::callout, std::nullopt, column);
        title->setFont(font(Text::callout, QFont::Medium));
        texts->addWidget(title);
        texts->addWidget(makeLabel(entry.purpose, Text::caption, dim, column));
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
    const QColor dim = secondary(section);
    layout->addWidget(makeLabel(GenerationTexts::reviewSummary(review.summary), Text::callout,
                                std::nullopt, section));
    for (const AIReview::Issue& issue : review.issues) {
        layout->addWidget(makeSymbolLabel(QStringLiteral("text.bubble"),
                                          GenerationTexts::issueText(issue), Text::callout, dim,
                                          dim, section));
    }
    if (state.completed && !review.issues.empty()) {
        layout->addWidget(makeLabel(
            QStringLiteral("Os apontamentos acompanham a apresentação como um checklist. Você "
                           "pode propor ajustes agora ou resolver depois no assistente "
                           "editorial."),
            Text::callout, dim, section));
        if (state.editorialState) {
            auto* pending = makeLabel(GenerationTexts::pendingText(*state.editorialState),
                                      Text::caption, dim, section);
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
