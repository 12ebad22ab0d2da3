// Style selectors: the style text that applies to one slide per selector, and the typed,
// clamped values of one style text with the warnings for whatever cannot be used.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace lumora {

class Deck;
class Slide;

enum class TextAlignment { left, center, right };

struct NativeStyleValues {
    enum class Capitalization { defaultCase, upper, title };

    std::optional<TextAlignment> alignment;  // alignment(left|center|right)
    std::optional<double> scale;             // text-scale, 0.5…2
    std::optional<double> lineHeight;        // line-height, 0…40
    std::optional<double> kern;              // kern, −2…6
    std::optional<Capitalization> capitalization;
    std::optional<double> margin;            // margin, 0…40
    std::optional<double> strokeWidth;       // stroke-width, 1…10
    std::optional<double> separatorHeight;   // height, 1…10
    std::optional<double> bulletIndent;      // bullet-indent, 12…80
    std::optional<double> orderedIndent;     // ordered-bullet-indent, 20…100
    std::optional<QString> bulletCharacter;  // bullet-character, 1…12 characters
    std::optional<double> dimmedOpacity;     // dimmed-opacity, 0.05…0.8
    QStringList warnings;

    NativeStyleValues() = default;
    // Parses a style text such as "text-scale(1.2) capitalization(upper)"; never fails.
    explicit NativeStyleValues(const QString& text);

    bool operator==(const NativeStyleValues&) const = default;

    // The words a capitalization is written with: "default", "upper", "title".
    static QString rawValue(Capitalization capitalization);
    static std::optional<Capitalization> capitalizationFromRaw(const QString& raw);
};

struct NativeStyleSheet {
    // Selector → style text: the deck header's entry, replaced by the slide's own.
    std::map<QString, QString> sources;

    NativeStyleSheet() = default;
    NativeStyleSheet(const Deck& deck, const Slide& slide);
    // The same from the two entry lists (header entries, then the slide's style entries).
    static NativeStyleSheet fromEntries(const std::vector<std::pair<QString, QString>>& header,
                                        const std::vector<std::pair<QString, QString>>& slide);

    // The parsed values of a selector; the empty style when it has no entry.
    NativeStyleValues values(const QString& selector) const;
    // Every parse warning, by selector in text order, as "selector: warning".
    QStringList warnings() const;

    // The 18 recognised selectors, in declaration order.
    static const QStringList& selectors();
    static bool isSelector(const QString& key);

    bool operator==(const NativeStyleSheet&) const = default;
};

}  // namespace lumora
