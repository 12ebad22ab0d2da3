// The sheets and services the slide editor pane reaches through its hooks, as the document
// window supplies them: the image editing sheet over the block editing service's reader and
// savers, the art prompt sheet, the diagram bitmap, the box-drawing flowchart of the diagram
// engine, the art picture store and the window's save panel.
#pragma once

#include "ui/editor/editor_targets.h"

namespace lumora {

class DocumentSession;
class FileChooser;

namespace ui {

// Hooks for the editor pane of `session`'s window; `chooser` (not owned, may be null: then
// a deck never saved cannot store a picture) answers the save panels.
EditorSheetHooks windowEditorSheetHooks(DocumentSession& session, FileChooser* chooser);

// A Mermaid flowchart laid out in character cells (subgraphs through the clustered layout),
// with its labels as the drawing shows them; throws AIError when the text is no flowchart.
ASCIIFlowchartDrawing layOutASCIIFlowchart(const QString& mermaid);
// The flowchart drawn with box-drawing characters, plain for a dark screen; "" when the
// text is no flowchart.
QString drawASCIIFlowchart(const QString& mermaid);

}  // namespace ui
}  // namespace lumora
