// The visual configuration stored in a deck's header under "lumora-visual".
#pragma once

#include "deck/deck.h"
#include "look/custom_text_colors.h"
#include "look/document_visual_configuration.h"

#include <optional>

namespace lumora {

inline const QString kVisualConfigurationKey = QStringLiteral("lumora-visual");

// Merges the given parts into the configuration stored in the header, keeping everything
// the stored text holds that this version does not know. Does nothing when the header holds
// no configuration, or one that cannot be read.
void mergeVisualConfiguration(
    Deck& deck, const std::optional<DocumentVisualConfiguration::Screen>& screen,
    const std::optional<TransitionConfigurations>& transitions,
    const std::optional<DocumentVisualConfiguration::Export>& exportOptions,
    const std::optional<CustomTextColors>& customTextColors);

}  // namespace lumora
