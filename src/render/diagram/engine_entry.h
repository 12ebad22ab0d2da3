// The diagram engine's drawing as the renderer's diagram entry: every process starts with
// it installed, so every user of the renderer (the stage, the exports, the thumbnailer, the
// tests) draws diagrams the same way without a start-up step of its own.
#pragma once

#include "render/diagram/renderer.h"

namespace lumora::NativeDiagramEngine {

// The engine (regular spacing, its own cache) as an entry; safe from any thread.
NativeDiagramRenderer::Entry entry();

}  // namespace lumora::NativeDiagramEngine
