#include "deck/deck_revision.h"

#include <span>
#include <vector>

#include "base/sha256.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_writer.h"
#include "deck/slide.h"

namespace lumora::DeckRevision {
namespace {

constexpr std::size_t anchorBytes = 12;

bool isIndex(qint64 index, std::size_t count) {
    return index >= 0 && static_cast<std::uint64_t>(index) < count;
}

}  // namespace

QString digest(const QString& text) {
    const base::Sha256Digest hash = base::sha256(text.toStdString());
    return QString::fromStdString(
        base::hexString(std::span<const std::uint8_t>(hash.data(), anchorBytes)));
}

QString anchor(const Slide& slide) {
    return digest(DeckWriter::slideLines(slide, /*preferRaw=*/false).join(u'\n'));
}

QString anchor(const Block& block) {
    return digest(DeckWriter::blockLines(block).join(u'\n'));
}

QString revision(const Deck& deck) {
    return digest(DeckWriter::lines(deck).join(u'\n'));
}

std::optional<DeckAddress> addressOfSlide(qint64 slideIndex, const Deck& deck) {
    const SlideList& slides = deck.slides.get();
    if (!isIndex(slideIndex, slides.size())) {
        return std::nullopt;
    }
    return DeckAddress{slideIndex, std::nullopt, anchor(*slides[slideIndex])};
}

std::optional<DeckAddress> addressOfBlock(qint64 blockIndex, qint64 slideIndex, const Deck& deck) {
    const SlideList& slides = deck.slides.get();
    if (!isIndex(slideIndex, slides.size())) {
        return std::nullopt;
    }
    const BlockList& blocks = slides[slideIndex]->blocks.get();
    if (!isIndex(blockIndex, blocks.size())) {
        return std::nullopt;
    }
    return DeckAddress{slideIndex, blockIndex, anchor(*blocks[blockIndex])};
}

namespace {

// The search both forms of `locate` share; the anchors are asked for only as needed.
// `slideAnchor(i)`, `blockCount(i)` and `blockAnchor(i, j)` describe the deck.
template <typename SlideAnchor, typename BlockCount, typename BlockAnchor>
std::optional<DeckPosition> search(const DeckAddress& address, std::size_t slideCount,
                                   const SlideAnchor& slideAnchor, const BlockCount& blockCount,
                                   const BlockAnchor& blockAnchor) {
    std::vector<DeckPosition> matches;
    if (!address.block) {
        if (isIndex(address.slide, slideCount) &&
            slideAnchor(static_cast<std::size_t>(address.slide)) == address.anchor) {
            return DeckPosition{static_cast<qsizetype>(address.slide), std::nullopt};
        }
        for (std::size_t i = 0; i < slideCount && matches.size() < 2; ++i) {
            if (slideAnchor(i) == address.anchor) {
                matches.push_back({static_cast<qsizetype>(i), std::nullopt});
            }
        }
    } else {
        const qint64 blockIndex = *address.block;
        if (isIndex(address.slide, slideCount) &&
            isIndex(blockIndex, blockCount(static_cast<std::size_t>(address.slide))) &&
            blockAnchor(static_cast<std::size_t>(address.slide),
                        static_cast<std::size_t>(blockIndex)) == address.anchor) {
            return DeckPosition{static_cast<qsizetype>(address.slide),
                                static_cast<qsizetype>(blockIndex)};
        }
        // The whole deck is searched, so a block moved to another slide is found again.
        for (std::size_t i = 0; i < slideCount && matches.size() < 2; ++i) {
            for (std::size_t j = 0; j < blockCount(i) && matches.size() < 2; ++j) {
                if (blockAnchor(i, j) == address.anchor) {
                    matches.push_back({static_cast<qsizetype>(i), static_cast<qsizetype>(j)});
                }
            }
        }
    }
    if (matches.size() != 1) {
        return std::nullopt;
    }
    return matches.front();
}

}  // namespace

std::optional<DeckPosition> locate(const DeckAddress& address, const Deck& deck) {
    const SlideList& slides = deck.slides.get();
    return search(
        address, slides.size(), [&](std::size_t i) { return anchor(*slides[i]); },
        [&](std::size_t i) { return slides[i]->blocks.get().size(); },
        [&](std::size_t i, std::size_t j) { return anchor(*slides[i]->blocks.get()[j]); });
}

Anchors Anchors::of(const Deck& deck) {
    Anchors anchors;
    const SlideList& slides = deck.slides.get();
    anchors.slides.reserve(slides.size());
    anchors.blocks.reserve(slides.size());
    for (const std::shared_ptr<Slide>& slide : slides) {
        anchors.slides.push_back(anchor(*slide));
        std::vector<QString>& blocks = anchors.blocks.emplace_back();
        for (const std::shared_ptr<Block>& block : slide->blocks.get()) {
            blocks.push_back(anchor(*block));
        }
    }
    return anchors;
}

std::optional<DeckPosition> locate(const DeckAddress& address, const Anchors& anchors) {
    return search(
        address, anchors.slides.size(), [&](std::size_t i) { return anchors.slides[i]; },
        [&](std::size_t i) { return anchors.blocks[i].size(); },
        [&](std::size_t i, std::size_t j) { return anchors.blocks[i][j]; });
}

}  // namespace lumora::DeckRevision
