#include "look/deck_visual_configuration.h"

namespace lumora {

void mergeVisualConfiguration(
    Deck& deck, const std::optional<DocumentVisualConfiguration::Screen>& screen,
    const std::optional<TransitionConfigurations>& transitions,
    const std::optional<DocumentVisualConfiguration::Export>& exportOptions,
    const std::optional<CustomTextColors>& customTextColors) {
    const std::optional<QString> stored = deck.firstValue(kVisualConfigurationKey);
    if (!stored) {
        return;
    }
    const auto decoded = DocumentVisualConfiguration::decodeMetadata(*stored);
    const auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded);
    if (configuration == nullptr) {
        return;
    }
    const std::optional<QString> encoded =
        configuration->merging(screen, transitions, exportOptions, customTextColors)
            .encodedMetadata();
    if (encoded) {
        deck.setValue(kVisualConfigurationKey, *encoded);
    }
}

}  // namespace lumora
