// The style selectors the slide editor offers as cards: each selector restyles the text
// of some block kinds through a declaration of properties ("alignment(center), kern(1)"),
// and each property is edited with one control. The renderer understands more selectors;
// these eleven are the ones a user edits without writing the declaration by hand.
#pragma once

#include <optional>
#include <set>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "deck/block_kind.h"

namespace lumora {

class Slide;

namespace SlideStyleCatalog {

// A numeric knob. The written value is the multiple of `step` nearest to the chosen value.
struct NumberControl {
    double lowerBound = 0;
    double upperBound = 0;
    double step = 1;
    // What the control shows while the declaration does not set the property.
    double neutral = 0;
    // A value less than half a step from `neutral` is written by removing the property.
    bool removesAtNeutral = false;
    // Shown after the value: "×" or nothing.
    QString unit;

    // What choosing `chosen` writes into the declaration (after clamping to the range and
    // snapping to the step): the value's text, or nothing when the property is removed.
    std::optional<QString> written(double chosen) const;

    bool operator==(const NumberControl&) const = default;
};

struct ChoiceOption {
    // Written between the parentheses.
    QString value;
    // The Portuguese name of the option.
    QString label;
    // What the key cap shows: plain text, or "sf:" and a symbol name.
    QString key;

    bool operator==(const ChoiceOption&) const = default;
};

// A row of key caps, one per option.
struct ChoiceControl {
    std::vector<ChoiceOption> options;
    bool operator==(const ChoiceControl&) const = default;
};

// One character chosen from a list.
struct CharacterControl {
    QStringList characters;
    bool operator==(const CharacterControl&) const = default;
};

using Control = std::variant<NumberControl, ChoiceControl, CharacterControl>;

struct Property {
    // The property name as written in the declaration.
    QString key;
    QString label;
    Control control;

    bool operator==(const Property&) const = default;
};

struct Selector {
    // The key of the slide's style entry.
    QString key;
    QString label;
    // One Portuguese sentence saying what the selector styles.
    QString summary;
    QString symbol;
    // The block kinds whose text the selector styles.
    std::set<BlockKind> affects;
    // The editable properties, in the order the card shows them.
    std::vector<Property> properties;

    bool operator==(const Selector&) const = default;
};

// The eleven selectors in catalogue order. Built once, never changed.
const std::vector<Selector>& selectors();

// The selector with exactly this key (case-sensitive), or null.
const Selector* selector(const QString& key);

struct Available {
    // Selectors that style a kind of block the slide holds.
    std::vector<Selector> present;
    // The rest.
    std::vector<Selector> others;
};

// The selectors the slide has no style entry for yet, both lists in catalogue order.
Available available(const Slide& slide);

}  // namespace SlideStyleCatalog
}  // namespace lumora
