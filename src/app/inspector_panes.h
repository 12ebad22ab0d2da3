// The panes this program registers in every document window's inspector: the slide editor
// (with the window's sheets and services as its hooks), the appearance, the editorial
// assistant and the identity.
#pragma once

#include "gpu/effect_preview_store.h"
#include "ui/window/inspector_pane_provider.h"

namespace lumora {

class FileChooser;

// `chooser` (not owned; outlives the windows) answers the editor's save panels. Every
// appearance pane draws its thumbnails through one preview store made with `previews`.
InspectorPaneProviders inspectorPanes(FileChooser* chooser,
                                      EffectPreviewStore::Options previews = {});

}  // namespace lumora
