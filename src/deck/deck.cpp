#include "deck/deck.h"

#include "base/text.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <utility>

namespace lumora {

Deck::Deck()
    : meta(registrar_, static_cast<int>(Property::meta)),
      slides(registrar_, static_cast<int>(Property::slides)) {}

std::optional<QString> Deck::firstValue(const QString& key) const {
    for (const auto& entry : meta.get()) {
        if (entry->key.get() == key) {
            return entry->value.get();
        }
    }
    return std::nullopt;
}

void Deck::setValue(const QString& key, const QString& value) {
    const bool isFooter = key == QLatin1String("footer");
    // Only the footer, which may be a block of lines, loses surrounding line breaks.
    const std::string text = deck_text::utf8(value);
    const QString trimmed = deck_text::qstring(
        isFooter ? base::text::trimWhitespaceAndNewlines(text) : base::text::trimWhitespace(text));
    if (trimmed.isEmpty()) {
        MetaList kept;
        for (const auto& entry : meta.get()) {
            if (entry->key.get() != key) {
                kept.push_back(entry);
            }
        }
        meta.set(std::move(kept));
    } else {
        const MetaList& entries = meta.get();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry->key.get() == key; });
        if (found != entries.end()) {
            (*found)->value.set(trimmed);
        } else {
            MetaList extended = entries;
            extended.push_back(std::make_shared<MetaEntry>(key, trimmed));
            meta.set(std::move(extended));
        }
    }
    if (isFooter) {
        if (trimmed.contains(QLatin1Char('\n'))) {
            blockMetaKeys.insert(key);
        } else {
            blockMetaKeys.erase(key);
        }
    }
}

QString Deck::footer() const {
    const auto footerValue = firstValue(QStringLiteral("footer"));
    if (footerValue && !footerValue->isEmpty()) {
        return *footerValue;
    }
    return firstValue(QStringLiteral("hint")).value_or(QString());
}

void Deck::setFooter(const QString& value) {
    const auto hintValue = firstValue(QStringLiteral("hint"));
    const auto footerValue = firstValue(QStringLiteral("footer"));
    const bool usesHint =
        hintValue && !hintValue->isEmpty() && (!footerValue || footerValue->isEmpty());
    setValue(usesHint ? QStringLiteral("hint") : QStringLiteral("footer"), value);
}

bool Deck::pagination() const {
    if (firstValue(QStringLiteral("slidenumbers")) == QStringLiteral("false")) {
        return false;
    }
    return firstValue(QStringLiteral("slidecount")) != QStringLiteral("false");
}

}  // namespace lumora
