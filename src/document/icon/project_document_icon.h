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

// The preview drawn through the effect chain and bezel on the GPU. Returns nothing when
// there is no active pass and no bezel, or when no GPU renderer can be made — the GPU
// renderer is not part of this program yet, so the caller keeps the plain image.
std::optional<QImage> applyEffects(const QImage& image, const std::vector<ShaderPass>& passes,
                                   const CRTParameters& parameters);

// A 1024 × 1024 icon from preview bytes of any image format; nothing when they are no image.
std::optional<QImage> finderIcon(const QByteArray& previewPNG);

// 64-bit FNV-1a over bytes.
std::uint64_t fnv1a(const QByteArray& bytes);

}  // namespace lumora::ProjectDocumentIcon
