#include "engine/native_slide_timeline.h"

#include "deck/deck.h"
#include "deck/slide.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace lumora {

struct NativeSlideTimeline::Event {
    enum class Kind { list, code, block };
    Kind kind = Kind::block;
    QUuid blockID;
    QUuid itemID;             // list events
    CodeHighlight highlight;  // code events
};

namespace {

std::optional<QString> directiveValue(const Block& block, const QRegularExpression& pattern) {
    if (block.kind.get() != BlockKind::raw) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = pattern.match(block.text.get().trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

std::optional<QString> buildListsSource(const Block& block) {
    static const QRegularExpression pattern(QStringLiteral("^\\[\\.build-lists:\\s*(.*?)\\]$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return directiveValue(block, pattern);
}

std::optional<QString> codeHighlightSource(const Block& block) {
    static const QRegularExpression pattern(QStringLiteral("^\\[\\.code-highlight:\\s*(.*?)\\]$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return directiveValue(block, pattern);
}

bool isDirective(const Block& block) {
    return buildListsSource(block) || codeHighlightSource(block);
}

bool isColumnMarker(const Block& block) {
    const BlockKind kind = block.kind.get();
    return kind == BlockKind::column || kind == BlockKind::columnEnd;
}

bool isList(const Block& block) {
    const BlockKind kind = block.kind.get();
    return kind == BlockKind::bullets || kind == BlockKind::numbered;
}

ListItemList rootItems(const Block& block) {
    const ListItemList& items = block.items.get();
    if (items.empty()) {
        return {};
    }
    const int rootLevel = block.listRootLevel();
    ListItemList roots;
    for (const auto& item : items) {
        if (roots.empty() || item->indent.get() == rootLevel) {
            roots.push_back(item);
        }
    }
    return roots;
}

std::vector<NativeCodeHighlight> highlightsBeforeCode(const Block& code, const Slide& slide) {
    const BlockList& blocks = slide.blocks.get();
    const auto found = std::find_if(blocks.begin(), blocks.end(),
                                    [&code](const auto& block) { return block->id == code.id; });
    std::vector<NativeCodeHighlight> states;
    if (found == blocks.end()) {
        return states;
    }
    for (auto it = std::make_reverse_iterator(found); it != blocks.rend(); ++it) {
        if (buildListsSource(**it)) {
            continue;
        }
        if (const auto value = codeHighlightSource(**it)) {
            states.push_back(NativeSlideTimeline::codeHighlight(*value));
            continue;
        }
        break;
    }
    std::reverse(states.begin(), states.end());
    return states;
}

}  // namespace

NativeSlideTimeline::NativeSlideTimeline(std::shared_ptr<const Deck> deck, Mode mode)
    : deck_(std::move(deck)), mode_(mode) {}

NativeCodeHighlight NativeSlideTimeline::codeHighlight(const QString& value) {
    QStringList pieces;
    for (const QString& piece : value.split(u',', Qt::SkipEmptyParts)) {
        pieces.append(piece.trimmed());
    }
    if (pieces.isEmpty()) {
        return {CodeHighlight::Selection::all()};
    }
    for (const QString& piece : pieces) {
        if (piece.compare(QStringLiteral("all"), Qt::CaseInsensitive) == 0) {
            return {CodeHighlight::Selection::all()};
        }
    }
    static const QRegularExpression rangePattern(QStringLiteral("^([0-9]+)(?:-([0-9]+))?$"));
    std::vector<CodeHighlight::LineRange> ranges;
    for (const QString& piece : pieces) {
        const QRegularExpressionMatch match = rangePattern.match(piece);
        if (!match.hasMatch()) {
            continue;
        }
        bool lowerFits = false;
        bool upperFits = true;
        const qlonglong lower = match.captured(1).toLongLong(&lowerFits);
        qlonglong upper = lower;
        if (match.hasCaptured(2)) {
            upper = match.captured(2).toLongLong(&upperFits);
        }
        const auto fits = [](qlonglong n) {
            return n >= 1 && n <= std::numeric_limits<int>::max();
        };
        if (!lowerFits || !upperFits || !fits(lower) || !fits(upper)) {
            continue;
        }
        ranges.push_back({static_cast<int>(lower), static_cast<int>(upper)});
    }
    if (ranges.empty()) {
        return {CodeHighlight::Selection::none()};
    }
    return {CodeHighlight::Selection::of(std::move(ranges))};
}

bool NativeSlideTimeline::buildsLists(const Slide& slide) const {
    std::optional<QString> last;
    for (const auto& block : slide.blocks.get()) {
        if (const auto value = buildListsSource(*block)) {
            last = value;
        }
    }
    if (last && !last->isEmpty()) {
        return *last == u"true";
    }
    return deck_->firstValue(QStringLiteral("build-lists")) == QStringLiteral("true");
}

std::vector<NativeSlideTimeline::Event> NativeSlideTimeline::events(std::int64_t index) const {
    std::vector<Event> result;
    const SlideList& slides = deck_->slides.get();
    if (index < 0 || static_cast<std::size_t>(index) >= slides.size()) {
        return result;
    }
    const Slide& slide = *slides[static_cast<std::size_t>(index)];
    const bool building = buildsLists(slide);
    bool built = false;
    for (const auto& pointer : slide.blocks.get()) {
        const Block& block = *pointer;
        if (isColumnMarker(block) || isDirective(block)) {
            continue;
        }
        if (isList(block) && building) {
            const ListItemList roots = rootItems(block);
            if (roots.empty()) {
                continue;
            }
            for (const auto& root : roots) {
                result.push_back({Event::Kind::list, block.id, root->id, {}});
            }
            built = true;
            continue;
        }
        if (block.kind.get() == BlockKind::code) {
            const std::vector<CodeHighlight> states = highlightsBeforeCode(block, slide);
            if (states.size() >= 2) {
                for (std::size_t i = 1; i < states.size(); ++i) {
                    result.push_back({Event::Kind::code, block.id, {}, states[i]});
                }
                built = true;
                continue;
            }
        }
        if (built) {
            result.push_back({Event::Kind::block, block.id, {}, {}});
        }
    }
    return result;
}

std::vector<std::int64_t> NativeSlideTimeline::eligibleSlideIndices() const {
    std::vector<std::int64_t> indices;
    const SlideList& slides = deck_->slides.get();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        if (mode_ == Mode::preview || !slides[i]->isHiddenInSource()) {
            indices.push_back(static_cast<std::int64_t>(i));
        }
    }
    return indices;
}

std::vector<SlideFrame> NativeSlideTimeline::frames() const {
    std::vector<SlideFrame> result;
    for (const std::int64_t index : eligibleSlideIndices()) {
        const std::int64_t steps =
            mode_ == Mode::presentation ? static_cast<std::int64_t>(events(index).size()) : 0;
        for (std::int64_t step = 0; step <= steps; ++step) {
            result.push_back({index, step});
        }
    }
    return result;
}

std::optional<SlideFrame> NativeSlideTimeline::normalized(SlideFrame frame) const {
    const std::vector<std::int64_t> eligible = eligibleSlideIndices();
    if (eligible.empty()) {
        return std::nullopt;
    }
    std::int64_t index = eligible.back();
    if (std::find(eligible.begin(), eligible.end(), frame.index) != eligible.end()) {
        index = frame.index;
    } else {
        const auto after = std::upper_bound(eligible.begin(), eligible.end(), frame.index);
        if (after != eligible.end()) {
            index = *after;
        }
    }
    const auto count = static_cast<std::int64_t>(events(index).size());
    return SlideFrame{index, std::clamp<std::int64_t>(frame.step, 0, count)};
}

std::optional<SlideFrame> NativeSlideTimeline::advance(int direction, SlideFrame from) const {
    const std::optional<SlideFrame> start = normalized(from);
    if (!start || direction == 0) {
        return start;
    }
    const auto count = static_cast<std::int64_t>(events(start->index).size());
    if (mode_ == Mode::presentation) {
        if (direction > 0 && start->step < count) {
            return SlideFrame{start->index, start->step + 1};
        }
        if (direction < 0 && start->step >= 1) {
            return SlideFrame{start->index, start->step - 1};
        }
    }
    const std::vector<std::int64_t> eligible = eligibleSlideIndices();
    const auto here = std::find(eligible.begin(), eligible.end(), start->index);
    if (direction > 0) {
        if (here + 1 < eligible.end()) {
            return SlideFrame{*(here + 1), 0};
        }
        return start;
    }
    if (here == eligible.begin()) {
        return start;
    }
    const std::int64_t previous = *(here - 1);
    const std::int64_t step =
        mode_ == Mode::presentation ? static_cast<std::int64_t>(events(previous).size()) : 0;
    return SlideFrame{previous, step};
}

NativeSlideVisibility NativeSlideTimeline::visibility(SlideFrame frame) const {
    NativeSlideVisibility visibility;
    const std::optional<SlideFrame> normal = normalized(frame);
    const SlideList& slides = deck_->slides.get();
    if (!normal || normal->index < 0 || static_cast<std::size_t>(normal->index) >= slides.size()) {
        return visibility;
    }
    const Slide& slide = *slides[static_cast<std::size_t>(normal->index)];
    const std::vector<Event> all = events(normal->index);
    const std::size_t revealed =
        mode_ == Mode::presentation ? static_cast<std::size_t>(normal->step) : all.size();
    const auto eventOf = [&all](Event::Kind kind, const QUuid& block,
                                const QUuid& item = QUuid()) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind == kind && all[i].blockID == block &&
                (kind != Event::Kind::list || all[i].itemID == item)) {
                return i;
            }
        }
        return std::nullopt;
    };

    for (const auto& pointer : slide.blocks.get()) {
        const Block& block = *pointer;
        if (isColumnMarker(block) || isDirective(block)) {
            continue;
        }
        if (const auto own = eventOf(Event::Kind::block, block.id); own && *own >= revealed) {
            continue;
        }
        visibility.visibleBlockIDs.insert(block.id);
        if (isList(block)) {
            const ListItemList roots = rootItems(block);
            std::set<QUuid> shownRoots;
            for (const auto& root : roots) {
                const auto event = eventOf(Event::Kind::list, block.id, root->id);
                if (!event || *event < revealed) {
                    shownRoots.insert(root->id);
                }
            }
            std::set<QUuid> items;
            std::optional<QUuid> governing;
            const int rootLevel = block.listRootLevel();
            for (const auto& item : block.items.get()) {
                if (!governing || item->indent.get() == rootLevel) {
                    governing = item->id;
                }
                if (governing && shownRoots.contains(*governing)) {
                    items.insert(item->id);
                }
            }
            visibility.visibleListItems[block.id] = std::move(items);
        } else if (block.kind.get() == BlockKind::code) {
            const std::vector<CodeHighlight> states = highlightsBeforeCode(block, slide);
            CodeHighlight highlight{CodeHighlight::Selection::all()};
            if (!states.empty()) {
                highlight = states.front();
                if (mode_ == Mode::export_) {
                    highlight = states.back();
                } else if (mode_ == Mode::presentation) {
                    for (std::size_t i = 0; i < revealed && i < all.size(); ++i) {
                        if (all[i].kind == Event::Kind::code && all[i].blockID == block.id) {
                            highlight = all[i].highlight;
                        }
                    }
                }
            }
            visibility.codeHighlights[block.id] = highlight;
        }
    }
    return visibility;
}

}  // namespace lumora
