// The image presets as the deck keeps them: one header entry, read from the deck's header
// entries and written back both there and, while the hand-written header still stands for
// the deck, into its raw lines, so the rest of that header keeps every byte.
#pragma once

#include "bitmap/document_image_presets.h"
#include "deck/deck.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

inline const QString kImagePresetsHeaderKey = QStringLiteral("lumora-image-presets");

// The deck's catalogue: version 1 with no presets without the entry; invalidMetadata when
// the key occurs more than once; otherwise the stored value decoded.
DocumentImagePresets imagePresetCatalog(const Deck& deck);

// Validates the catalogue (the deck is untouched on failure), then sets the entry (removed
// when there are no presets) and patches the raw header lines while they are authoritative.
void writeImagePresets(Deck& deck, const DocumentImagePresets& catalog);

// The index of the presets line among raw header lines, as the deck reader finds the key
// (indented in a fenced header or not); lines inside a "footer: <<<" … ">>>" block never count.
std::optional<int> imagePresetHeaderIndex(const QStringList& lines);

}  // namespace lumora
