// Gives the slide renderer the media resolver, so that a slide drawn without prepared
// assets still finds its local image files. The renderer sits below the engine and cannot
// call the resolver itself.
#pragma once

namespace lumora::NativeMediaSourceResolver {

// Installs `resolve` as the renderer's resolver; call once when the program starts.
void installInRenderer();

}  // namespace lumora::NativeMediaSourceResolver
