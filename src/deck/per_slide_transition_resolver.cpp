#include "deck/per_slide_transition_resolver.h"

#include <algorithm>

#include <QStringList>

#include "base/text.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/dialect_spacing.h"
#include "deck/slide.h"
#include "deck/text_bridge.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;

const QString slideTransitionName = u"slide-transition"_s;
const QString buildTransitionName = u"build-transition"_s;

// Splits at every line break of the Unicode newline set (LF, VT, FF, CR, NEL, LS, PS).
QStringList splitAtLineBreaks(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (base::text::isNewline(text[i].unicode())) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

}  // namespace

PerSlideTransitionResolver::PerSlideTransitionResolver(const QString& source,
                                                       SlideTransition globalTransition) {
    const std::shared_ptr<Deck> deck = DeckParser::parse(source);
    const SlideList& slides = deck->slides.peek();
    transitions.reserve(slides.size());
    buildTransitions.reserve(slides.size());
    for (const auto& slide : slides) {
        transitions.push_back(
            localTransition(*slide, slideTransitionName).value_or(globalTransition));
        buildTransitions.push_back(localTransition(*slide, buildTransitionName));
    }
}

SlideTransition PerSlideTransitionResolver::buildTransition(qsizetype index) const {
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < transitions.size();
    if (index >= 0 && static_cast<std::size_t>(index) < buildTransitions.size() &&
        buildTransitions[index]) {
        return *buildTransitions[index];
    }
    const SlideTransition slideTransition = inside ? transitions[index] : SlideTransition::none;
    const bool runsInPlace =
        std::find(inPlace.begin(), inPlace.end(), slideTransition) != inPlace.end();
    return runsInPlace ? slideTransition : SlideTransition::fade;
}

std::optional<SlideTransition> PerSlideTransitionResolver::localTransition(const Slide& slide,
                                                                           const QString& name) {
    std::optional<SlideTransition> result;
    for (const auto& block : slide.blocks.peek()) {
        if (block->kind.peek() != BlockKind::raw) {
            continue;
        }
        // Only a block that shows nothing but the directive counts: commented-out lines and
        // blank lines aside, it must hold exactly one line.
        QStringList visible;
        const QStringList lines = DeckParser::visibleLines(splitAtLineBreaks(block->text.peek()));
        for (const QString& line : lines) {
            if (QString text = dialect::trimmed(line); !text.isEmpty()) {
                visible.append(std::move(text));
            }
        }
        if (visible.size() != 1) {
            continue;
        }
        const std::optional<QString> value = directiveValue(visible.front(), name);
        if (!value) {
            continue;
        }
        if (*value == u"false"_s) {
            result = SlideTransition::none;
        } else if (DeckParser::match(*value, u"^([a-z-]+)(?:\\([^)]*\\))?$"_s)) {
            result = slideTransitionFromHeaderValue(*value);
        } else {
            // "2s" and the like name no transition: the slide cuts rather than falling back
            // to the global transition.
            result = SlideTransition::none;
        }
    }
    return result;
}

std::optional<QString> PerSlideTransitionResolver::directiveValue(const QString& line,
                                                                  const QString& name) {
    const QString lowered = deck_text::qstring(base::text::lowercased(deck_text::utf8(line)));
    const auto match =
        DeckParser::match(lowered, u"^\\[\\."_s + name + u"\\s*:\\s*([^\\]]*)\\]$"_s);
    if (!match) {
        return std::nullopt;
    }
    return dialect::trimmed(match->value(1));
}

}  // namespace lumora
