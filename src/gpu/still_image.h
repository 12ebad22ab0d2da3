// One picture drawn through the screen effect as a still: the chain and, when the parameters
// show it, the bezel, at the first instant of a new use (no afterglow of an earlier picture,
// motion off, time 0).
#pragma once

#include "look/crt_parameters.h"
#include "look/effect_chain.h"

#include <QImage>

#include <optional>
#include <vector>

namespace lumora {

class CRTRenderer;

// Empties the renderer's temporal state first. Returns an upright image of the same pixel
// size, or none when a texture cannot be made or read back. On the renderer's own thread.
std::optional<QImage> renderStillImage(CRTRenderer& renderer, const QImage& image,
                                       const std::vector<ShaderPass>& passes,
                                       const CRTParameters& parameters);

}  // namespace lumora
