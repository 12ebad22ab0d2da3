// The icon of a saved package, drawn from its own preview: a dark rounded tile, the preview
// framed in it and a small badge; and the pass of a preview through the screen effect.
#pragma once

#include "look/crt_parameters.h"
#include "look/effect_chain.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::ProjectDocumentIcon {

// The preview drawn through the effect chain and bezel on the GPU, as a still with no
// afterglow of an earlier preview: an image of the same pixel size without alpha. Returns
// nothing when there is no active pass and no bezel, when the GPU path fails or when called
// off the application's thread; the caller then keeps the plain image. One renderer, made
// on first use, serves every call of the process.
std::optional<QImage> applyEffects(const QImage& image, const std::vector<ShaderPass>& passes,
                                   const CRTParameters& parameters);

// A 1024 × 1024 icon from preview bytes of any image format; nothing when they are no image.
std::optional<QImage> finderIcon(const QByteArray& previewPNG);

// 64-bit FNV-1a over bytes.
std::uint64_t fnv1a(const QByteArray& bytes);

}  // namespace lumora::ProjectDocumentIcon
