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

namespace {

std::optional<int> presetsLine(const DeckParser::HeaderLayout& layout) {
    for (const DeckParser::HeaderEntryLine& entry : layout.entries) {
        if (entry.pair.key == kImagePresetsHeaderKey) {
            return entry.line;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> imagePresetHeaderIndex(const QStringList& lines) {
    return presetsLine(DeckParser::headerLayout(lines));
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
    // Indented as the header's other keys are, which a fenced header needs to stay one.
    const DeckParser::HeaderLayout layout = DeckParser::headerLayout(raw);
    const QString line = QString(layout.keyIndent, QLatin1Char(' ')) + kImagePresetsHeaderKey +
                         QStringLiteral(": ") + value;
    const auto index = presetsLine(layout);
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
