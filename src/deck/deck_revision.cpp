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

std::optional<DeckPosition> locate(const DeckAddress& address, const Deck& deck) {
    const SlideList& slides = deck.slides.get();
    std::vector<DeckPosition> matches;

    if (!address.block) {
        if (isIndex(address.slide, slides.size()) &&
            anchor(*slides[address.slide]) == address.anchor) {
            return DeckPosition{static_cast<qsizetype>(address.slide), std::nullopt};
        }
        for (std::size_t i = 0; i < slides.size() && matches.size() < 2; ++i) {
            if (anchor(*slides[i]) == address.anchor) {
                matches.push_back({static_cast<qsizetype>(i), std::nullopt});
            }
        }
    } else {
        const qint64 blockIndex = *address.block;
        if (isIndex(address.slide, slides.size())) {
            const BlockList& blocks = slides[address.slide]->blocks.get();
            if (isIndex(blockIndex, blocks.size()) &&
                anchor(*blocks[blockIndex]) == address.anchor) {
                return DeckPosition{static_cast<qsizetype>(address.slide),
                                    static_cast<qsizetype>(blockIndex)};
            }
        }
        // The whole deck is searched, so a block moved to another slide is found again.
        for (std::size_t i = 0; i < slides.size() && matches.size() < 2; ++i) {
            const BlockList& blocks = slides[i]->blocks.get();
            for (std::size_t j = 0; j < blocks.size() && matches.size() < 2; ++j) {
                if (anchor(*blocks[j]) == address.anchor) {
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

}  // namespace lumora::DeckRevision
