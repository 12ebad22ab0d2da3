#include "ai/assistant/ai_change_applier.h"

#include "deck/block.h"
#include "deck/block_content.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "deck/list_item.h"
#include "deck/slide.h"

#include <QUuid>

#include <algorithm>
#include <optional>

namespace lumora::AIChangeApplier {

namespace {

constexpr qsizetype kMostBlocksOfANewSlide = 3;

// Each line on its own: a later line of a paragraph is read as markup just like the first.
// Lines end where the reader ends them, at CR LF, CR and LF, so a lone CR cannot smuggle an
// unescaped line past the escaping.
QString escapedLines(const QString& text, const LineEscaper& escaped) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalized.split(u'\n');
    for (QString& line : lines) {
        line = escaped(line);
    }
    return lines.join(u'\n');
}

// New entries, their texts escaped when `escaped` is given, else verbatim.
ListItemList listItems(const QStringList& texts, const LineEscaper* escaped) {
    ListItemList items;
    items.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts) {
        items.push_back(std::make_shared<ListItem>(escaped ? escapedLines(text, *escaped) : text));
    }
    return items;
}

std::shared_ptr<Block> newBlock(BlockKind kind) {
    auto block = std::make_shared<Block>(kind, QUuid::createUuid());
    block->level.set(1);
    return block;
}

struct Located {
    const Change* change;
    DeckPosition position;
};

}  // namespace

Outcome preview(const std::vector<Change>& changes, const Deck& deck) {
    const DeckRevision::Anchors anchors = DeckRevision::Anchors::of(deck);
    Outcome outcome;
    for (const Change& change : changes) {
        (DeckRevision::locate(change.address, anchors) ? outcome.applied : outcome.stale)
            .push_back(change);
    }
    return outcome;
}

std::shared_ptr<Slide> slide(const AIAssistReply::NewSlide& description,
                             const LineEscaper& escaped) {
    if (description.title.trimmed().isEmpty() ||
        static_cast<qsizetype>(description.blocks.size()) > kMostBlocksOfANewSlide) {
        return nullptr;
    }
    auto made = std::make_shared<Slide>();
    made->layout.set(SlideLayout::content);
    made->prefix = QStringList{QStringLiteral("---")};
    BlockList blocks;
    std::shared_ptr<Block> title = newBlock(BlockKind::title);
    title->text.set(escapedLines(description.title, escaped));
    blocks.push_back(title);
    using Kind = AIDraft::ContentBlock::Kind;
    for (const AIDraft::ContentBlock& content : description.blocks) {
        std::shared_ptr<Block> block;
        switch (content.kind) {
            case Kind::paragraph:
                block = newBlock(BlockKind::paragraph);
                block->text.set(escapedLines(content.text, escaped));
                break;
            case Kind::quote:
                block = newBlock(BlockKind::quote);
                block->text.set(escapedLines(content.text, escaped));
                break;
            case Kind::bullets:
            case Kind::numbered:
                block = newBlock(content.kind == Kind::bullets ? BlockKind::bullets
                                                               : BlockKind::numbered);
                block->items.set(listItems(content.items, &escaped));
                break;
            case Kind::code:
                block = newBlock(BlockKind::code);
                block->text.set(content.text);
                block->language.set(content.language);
                break;
        }
        blocks.push_back(block);
    }
    made->blocks.set(std::move(blocks));
    made->notes.set(description.notes);
    return made;
}

Outcome apply(const std::vector<Change>& changes, Deck& deck, const LineEscaper& escaped) {
    Outcome outcome;
    std::vector<Change> refused;
    std::vector<Located> located;
    {
        const DeckRevision::Anchors anchors = DeckRevision::Anchors::of(deck);
        for (const Change& change : changes) {
            if (const std::optional<DeckPosition> position =
                    DeckRevision::locate(change.address, anchors)) {
                located.push_back({&change, *position});
            } else {
                outcome.stale.push_back(change);
            }
        }
    }

    const SlideList original = deck.slides.get();
    std::vector<Located> insertions;
    std::vector<std::pair<const Change*, std::shared_ptr<Slide>>> removals;
    for (const Located& entry : located) {
        const Change& change = *entry.change;
        Slide& target = *original[static_cast<size_t>(entry.position.slide)];
        if (change.kind == QStringLiteral("notes")) {
            target.notes.set(change.notes);
            outcome.applied.push_back(change);
        } else if (change.kind == QStringLiteral("text") ||
                   change.kind == QStringLiteral("items")) {
            const BlockList& blocks = target.blocks.get();
            if (!entry.position.block || *entry.position.block < 0 ||
                *entry.position.block >= static_cast<qsizetype>(blocks.size())) {
                continue;
            }
            Block& block = *blocks[static_cast<size_t>(*entry.position.block)];
            const bool isText = change.kind == QStringLiteral("text");
            if (isText ? !BlockContent::carriesText(block.kind.get())
                       : !BlockContent::carriesItems(block.kind.get())) {
                refused.push_back(change);
                continue;
            }
            if (isText) {
                block.text.set(change.text);
            } else {
                block.items.set(listItems(change.items, nullptr));
            }
            outcome.applied.push_back(change);
        } else if (change.kind == QStringLiteral("slide")) {
            if (!entry.position.block && change.slide) {
                insertions.push_back(entry);
            }
        } else if (change.kind == QStringLiteral("remove")) {
            if (!entry.position.block) {
                removals.emplace_back(&change, original[static_cast<size_t>(entry.position.slide)]);
            }
        }
    }
    outcome.stale.insert(outcome.stale.end(), refused.begin(), refused.end());

    // Highest slide first keeps the lower positions valid; after one slide, the k-th
    // insertion of the reply goes k places further down, so the reply's order is kept.
    std::stable_sort(insertions.begin(), insertions.end(), [](const Located& a, const Located& b) {
        return a.position.slide > b.position.slide;
    });
    std::optional<qsizetype> group;
    qsizetype offset = 0;
    for (const Located& entry : insertions) {
        offset = group == entry.position.slide ? offset : 0;
        group = entry.position.slide;
        std::shared_ptr<Slide> made = slide(*entry.change->slide, escaped);
        if (!made) {
            continue;
        }
        SlideList slides = deck.slides.get();
        const qsizetype at =
            std::min(static_cast<qsizetype>(slides.size()), entry.position.slide + 1 + offset);
        slides.insert(slides.begin() + at, std::move(made));
        deck.slides.set(std::move(slides));
        ++offset;
        outcome.applied.push_back(*entry.change);
    }

    std::vector<Change> refusedRemovals;
    for (const auto& [change, removed] : removals) {
        SlideList slides = deck.slides.get();
        const auto found = std::find(slides.begin(), slides.end(), removed);
        if (slides.size() < 2 || found == slides.end()) {
            refusedRemovals.push_back(*change);
            continue;
        }
        slides.erase(found);
        deck.slides.set(std::move(slides));
        outcome.applied.push_back(*change);
    }
    outcome.stale.insert(outcome.stale.end(), refusedRemovals.begin(), refusedRemovals.end());
    if (!removals.empty()) {
        deck.normalizeSeparators();
    }
    return outcome;
}

}  // namespace lumora::AIChangeApplier
