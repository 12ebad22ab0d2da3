// The outline editor's two field helpers: one text field of one entry of the outline under
// review, read and written as one change of the workspace's outline, and the red counter
// that appears once such a text passes the service's line limit.
#pragma once

#include "ai/records/ai_service_limits.h"

#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace lumora {

class AIWorkspace;

namespace ui {

enum class OutlineField { title, purpose };

// The field of the entry at `index` of the outline under review; empty when there is no
// outline or the index lies outside it.
QString outlineEntryText(const AIWorkspace& workspace, int index, OutlineField field);
// Stores the text whole in a copy of the outline, assigned back as one change; ignored when
// there is no outline or the index lies outside it.
void setOutlineEntryText(AIWorkspace& workspace, int index, OutlineField field,
                         const QString& text);

// None while the text has at most `limits.line` user-perceived characters, else
// "<count>/<line> caracteres".
std::optional<QString> outlineCounterText(const QString& text, const AIServiceLimits& limits);
// A red caption label, hidden until showOutlineCounter gives it a text.
QLabel* makeOutlineCounter(QWidget* parent = nullptr);
void showOutlineCounter(QLabel* counter, const QString& text, const AIServiceLimits& limits);

}  // namespace ui
}  // namespace lumora
