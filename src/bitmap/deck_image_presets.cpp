#include "bitmap/deck_image_presets.h"

#include "deck/deck_parser.h"
#include "deck/deck_writer.h"

namespace lumora {

DocumentImagePresets imagePresetCatalog(const Deck& deck) {
    std::optional<QString> stored;
    for (const auto& entry : deck.meta.get()) {
        if (entry->key.get() != kImagePresetsHeaderKey) {
            continue;
        }
        if (stored) {
            throw DocumentImagePresetsError(DocumentImagePresetsError::Case::invalidMetadata);
        }
        stored = entry->value.get();
    }
    return stored ? DocumentImagePresets::decode(*stored) : DocumentImagePresets{};
}

std::optional<int> imagePresetHeaderIndex(const QStringList& lines) {
    bool insideBlock = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (insideBlock) {
            if (lines[i].trimmed() == QLatin1String(">>>")) {
                insideBlock = false;
            }
            continue;
        }
        const auto pair = DeckParser::metaPair(lines[i]);
        if (!pair) {
            continue;
        }
        if (pair->key == QLatin1String("footer") && pair->value.trimmed() == QLatin1String("<<<")) {
            insideBlock = true;
        } else if (pair->key == kImagePresetsHeaderKey) {
            return i;
        }
    }
    return std::nullopt;
}

void writeImagePresets(Deck& deck, const DocumentImagePresets& catalog) {
    catalog.validate();
    const QString value = catalog.presets.empty() ? QString() : catalog.encodedMetadata();
    const bool recorded = deck.headerRaw && deck.headerCanonical;
    const bool authoritative = recorded && DeckWriter::headerLines(deck) == *deck.headerCanonical;
    deck.setValue(kImagePresetsHeaderKey, value);
    if (!authoritative) {
        return;
    }
    QStringList raw = *deck.headerRaw;
    const QString line = kImagePresetsHeaderKey + QStringLiteral(": ") + value;
    const auto index = imagePresetHeaderIndex(raw);
    if (index && !value.isEmpty()) {
        raw[*index] = line;
    } else if (index) {
        raw.removeAt(*index);
    } else if (!value.isEmpty()) {
        if (deck.yamlFenced && !raw.isEmpty() && raw.last() == QLatin1String("---")) {
            raw.insert(raw.size() - 1, line);
        } else {
            const bool hadNoLines = raw.isEmpty();
            raw.append(line);
            if (hadNoLines) {
                raw.append(QString());
            }
        }
    }
    if (deck.meta.get().empty()) {
        raw.clear();
    }
    deck.headerRaw = raw;
    deck.headerCanonical = DeckWriter::headerLines(deck);
}

}  // namespace lumora
