// Gives the slide renderer the diagram engine's drawing. The renderer sits below the
// diagram drawing library and cannot call it itself.
#pragma once

namespace lumora::NativeDiagramDrawing {

// Installs the diagram engine (regular spacing, its own cache) as the renderer's diagram
// entry; call once when the program starts.
void installInRenderer();

}  // namespace lumora::NativeDiagramDrawing
