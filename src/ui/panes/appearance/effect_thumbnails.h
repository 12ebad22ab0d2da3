// Where the appearance pane gets its thumbnails: one picture per screen effect in the deck's
// colours, and one per look. The window connects the GPU preview store; without one the
// catalogue and the gallery show their placeholders. Answers arrive later, on the main
// thread, through the callbacks.
#pragma once

#include "look/crt_effect.h"
#include "look/effect_chain.h"
#include "ui/panes/appearance/preset_matching.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace lumora::ui {

class EffectThumbnails {
  public:
    virtual ~EffectThumbnails() = default;
    // Uses the packaged example slide for every picture.
    virtual void useExampleSlide() = 0;
    // One image per effect, or an empty map when the pictures cannot be made.
    virtual void previews(const QString& foreground, const QString& background,
                          std::function<void(std::map<CRTEffect, QImage>)> done) = 0;
    // The picture of one chain, or none.
    virtual void preview(const std::vector<ShaderPass>& passes, const QString& foreground,
                         const QString& background, const std::optional<ThumbnailBezel>& bezel,
                         std::function<void(std::optional<QImage>)> done) = 0;
    // Changes whenever earlier pictures are no longer valid.
    virtual std::uint64_t generation() const = 0;
};

}  // namespace lumora::ui
