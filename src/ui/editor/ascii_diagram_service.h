// The text side of the diagram sheet: the slide's plain text sent as context with AI
// requests, and the conversion of a Mermaid flowchart into an ASCII drawing, refused when
// the drawing would be too large, come out empty or lose a label.
#pragma once

#include "ui/editor/editor_targets.h"

#include <QString>

namespace lumora {

class Slide;

namespace ui::ASCIIDiagramService {

// The longest context, in characters.
inline constexpr qsizetype contextLimit = 12'000;
// A chart of this many columns or rows (7 × 14 points each) or more is refused.
inline constexpr int cellLimit = 390;

// The plain text of the slide's blocks, image and raw blocks left out, joined by line
// feeds, cut to its first 12,000 characters (never inside a surrogate pair). No failure.
QString slideContext(const Slide& slide);

// The ASCII drawing of a Mermaid flowchart, through the hooks' layout and drawing. Throws
// AIError when the hooks are missing, the chart is 390 cells wide or tall or more, the
// drawing is blank, or a line of some label is not found in it.
QString convert(const QString& mermaid, const EditorSheetHooks& hooks);

}  // namespace ui::ASCIIDiagramService
}  // namespace lumora
