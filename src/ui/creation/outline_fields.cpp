#include "ui/creation/outline_fields.h"

#include "ai/creation/ai_workspace.h"
#include "platform/qstring_text.h"
#include "ui/creation/creation_style.h"

#include <QLabel>

namespace lumora::ui {

namespace {

QString& fieldOf(AIOutline::Entry& entry, OutlineField field) {
    return field == OutlineField::title ? entry.title : entry.purpose;
}

}  // namespace

QString outlineEntryText(const AIWorkspace& workspace, int index, OutlineField field) {
    const auto& outline = workspace.outlineReview.get();
    if (!outline || index < 0 || index >= static_cast<int>(outline->slides.size())) {
        return {};
    }
    AIOutline::Entry entry = outline->slides[static_cast<std::size_t>(index)];
    return fieldOf(entry, field);
}

void setOutlineEntryText(AIWorkspace& workspace, int index, OutlineField field,
                         const QString& text) {
    std::optional<AIOutline> outline = workspace.outlineReview.peek();
    if (!outline || index < 0 || index >= static_cast<int>(outline->slides.size())) {
        return;
    }
    fieldOf(outline->slides[static_cast<std::size_t>(index)], field) = text;
    workspace.outlineReview.set(std::move(outline));
}

std::optional<QString> outlineCounterText(const QString& text, const AIServiceLimits& limits) {
    const qsizetype count = characterCount(text);
    if (count <= limits.line) {
        return std::nullopt;
    }
    return QString::number(count) + QLatin1Char('/') + QString::number(limits.line) +
           QStringLiteral(" caracteres");
}

QLabel* makeOutlineCounter(QWidget* parent) {
    auto* counter =
        makeLine(QString(), CreationText::caption, QFont::Normal, QColor(255, 69, 58), parent);
    counter->hide();
    return counter;
}

void showOutlineCounter(QLabel* counter, const QString& text, const AIServiceLimits& limits) {
    const auto shown = outlineCounterText(text, limits);
    counter->setText(shown.value_or(QString()));
    counter->setVisible(shown.has_value());
}

}  // namespace lumora::ui
