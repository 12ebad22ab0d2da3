// A slide's render settings: its own directive lines over the deck header's entries over
// fixed defaults, its detail texts with their deck fallbacks, and the raw blocks that were
// directives and are therefore not content.
#pragma once

#include "deck/slide_detail.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <set>

namespace lumora {

class Deck;
class Slide;

namespace NativeSlideOptions {

// Whether a value was written at one level (absent as std::nullopt).
template <typename T>
using Presence = std::optional<T>;

template <typename T>
struct Directive {
    Presence<T> local;   // written on the slide
    Presence<T> global;  // written in the deck header
    T value{};           // local, else global, else the directive's default
    bool operator==(const Directive&) const = default;
};

struct Details {
    QString kicker;  // the slide's own
    QString badge;   // the slide's, else the deck's "badge"
    QString crumb;   // the slide's own
    QString hint;    // the slide's, else the deck's footer
    bool footerVisible = true;
    std::set<SlideDetail> forcedEmpty;
    bool operator==(const Details&) const = default;
};

struct Resolved {
    Directive<bool> autoscale{std::nullopt, std::nullopt, true};
    Directive<std::set<int>> fitHeader;
    Directive<QString> codeLanguage;
    Directive<QString> backgroundImage;
    Directive<bool> slideNumbers{std::nullopt, std::nullopt, true};
    Directive<bool> slideCount{std::nullopt, std::nullopt, true};
    Presence<bool> hideFooter;
    Details details;
    std::set<QUuid> consumedRawBlockIDs;
    bool operator==(const Resolved&) const = default;
};

// Resolves the slide's directives against the deck; never fails.
Resolved resolve(const Deck& deck, const Slide& slide);

// The heading levels of a "fit-header" value: "#, ###" gives {1, 3}.
std::set<int> parseHeadingLevels(const QString& text);

}  // namespace NativeSlideOptions

}  // namespace lumora
