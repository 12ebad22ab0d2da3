// The GPU screen effect as the PDF export uses it: one slide image at a time, drawn as a
// still. The GPU renderer provides it; the export works without one.
#pragma once

#include "look/crt_parameters.h"
#include "look/effect_chain.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class StillEffectRendering {
  public:
    virtual ~StillEffectRendering() = default;
    // `image` through `passes` (and the bezel when the parameters show it) at its first
    // instant: temporal state emptied, motion off, time 0. Returns an upright image of the
    // same pixel size, or none when the GPU step fails.
    virtual std::optional<QImage> renderStill(const QImage& image,
                                              const std::vector<ShaderPass>& passes,
                                              const CRTParameters& parameters) = 0;
};

// Makes the renderer on first use; returns null (or throws) when the GPU cannot be had, and
// is asked again for the next page.
using StillEffectFactory = std::function<std::unique_ptr<StillEffectRendering>()>;

}  // namespace lumora
