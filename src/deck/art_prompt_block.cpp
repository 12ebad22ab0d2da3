#include "deck/art_prompt_block.h"
#include "deck/model_id.h"

#include "base/regex.h"
#include "base/sha256.h"
#include "base/text.h"
#include "deck/slide.h"
#include "deck/text_bridge.h"
#include "platform/resources.h"

#include <QUrl>

#include <algorithm>
#include <set>
#include <span>

namespace lumora {

namespace {

const char* const kCommentClosesEarly =
    "O pedido não pode conter o fechamento de um comentário HTML.";
const char* const kCommentChanged =
    "O comentário ART mudou. Gere uma nova prévia para o pedido atual.";

// Whether the block at `index` is followed by the result marker of `fingerprint` and the
// picture that marker names.
bool hasPictureAfter(const BlockList& blocks, std::size_t index, const QString& fingerprint) {
    if (index + 2 >= blocks.size()) {
        return false;
    }
    const Block& marker = *blocks[index + 1];
    const Block& picture = *blocks[index + 2];
    return marker.kind.get() == BlockKind::raw && picture.kind.get() == BlockKind::image &&
           marker.text.get() ==
               ArtPromptBlock::resultMarkerText(fingerprint, picture.imagePath.get());
}

}  // namespace

std::optional<QString> ArtPromptBlock::promptIn(const QString& text) {
    // The whole text must be one comment, "<!-- ART: prompt -->", with only white space
    // around it. A "-->" inside the prompt belongs to it: the comment closes at the last
    // "-->", which must be followed by white space alone. Read in three linear steps rather
    // than one pattern with a lazy group, which backtracks quadratically on long blank runs.
    thread_local const base::Regex opening(R"(^\s*<!--\s*ART:\s*)");
    thread_local const base::Regex blankRest(R"(^\s*$)");
    const std::string utf8 = deck_text::utf8(text);
    const auto start = opening.firstMatch(utf8);
    if (!start) {
        return std::nullopt;
    }
    const std::size_t promptBegin = start->range()->end;
    const std::size_t closing = utf8.rfind("-->");
    if (closing == std::string::npos || closing < promptBegin ||
        !blankRest.contains(std::string_view(utf8).substr(closing + 3))) {
        return std::nullopt;
    }
    const auto prompt = base::text::trimWhitespaceAndNewlines(
        std::string_view(utf8).substr(promptBegin, closing - promptBegin));
    if (prompt.empty()) {
        return std::nullopt;
    }
    return deck_text::qstring(prompt);
}

QString ArtPromptBlock::fingerprintOf(const QString& prompt) {
    const base::Sha256Digest digest = base::sha256(deck_text::utf8(prompt));
    return QString::fromStdString(base::hexString(std::span(digest.data(), 12)));
}

QString ArtPromptBlock::commentText(const QString& prompt) {
    return QStringLiteral("<!-- ART: ") + prompt + QStringLiteral(" -->");
}

QString ArtPromptBlock::resultMarkerText(const QString& fingerprint, const QString& path) {
    return QStringLiteral("<!-- ART-RESULT: ") + fingerprint + QLatin1Char(' ') + path +
           QStringLiteral(" -->");
}

const QString& artPlaceholderURL() {
    static const QString url =
        QUrl::fromLocalFile(Resources::path(QStringLiteral("art-placeholder.png")))
            .toString(QUrl::FullyEncoded);
    return url;
}

std::vector<ArtPromptBlock> Slide::artPrompts() const {
    std::vector<ArtPromptBlock> prompts;
    const BlockList& all = blocks.get();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Block& block = *all[i];
        if (block.kind.get() != BlockKind::raw) {
            continue;
        }
        const auto prompt = ArtPromptBlock::promptIn(block.text.get());
        if (!prompt) {
            continue;
        }
        ArtPromptBlock entry{block.id, *prompt, ArtPromptBlock::fingerprintOf(*prompt), {}};
        if (hasPictureAfter(all, i, entry.fingerprint)) {
            entry.generatedPath = all[i + 2]->imagePath.get();
        }
        prompts.push_back(std::move(entry));
    }
    return prompts;
}

QString Slide::artImageAlt() const {
    const BlockList& all = blocks.get();
    if (artPrompts().size() >= 2) {
        return QStringLiteral("inline fit");
    }
    const auto any = [&](std::initializer_list<BlockKind> kinds) {
        return std::any_of(all.begin(), all.end(), [&](const auto& block) {
            return std::find(kinds.begin(), kinds.end(), block->kind.get()) != kinds.end();
        });
    };
    if (any({BlockKind::column})) {
        return QStringLiteral("inline fit");
    }
    if (all.empty()) {
        return QStringLiteral("fit");
    }
    if (any({BlockKind::title, BlockKind::heading, BlockKind::paragraph, BlockKind::bullets,
             BlockKind::numbered, BlockKind::quote})) {
        return QStringLiteral("right fit");
    }
    return QStringLiteral("fit");
}

BlockList Slide::contentBlocks() const {
    std::set<QUuid> pending;
    for (const ArtPromptBlock& prompt : artPrompts()) {
        if (!prompt.generatedPath) {
            pending.insert(prompt.id);
        }
    }
    const BlockList& all = blocks.get();
    if (all.empty()) {
        return {};
    }
    BlockList drawn;
    drawn.reserve(all.size());
    for (const auto& block : all) {
        if (pending.count(block->id) == 0) {
            drawn.push_back(block);
            continue;
        }
        auto placeholder = std::make_shared<Block>(BlockKind::image, block->id);
        placeholder->imagePath.set(artPlaceholderURL());
        placeholder->imageAlt.set(artImageAlt());
        drawn.push_back(std::move(placeholder));
    }
    return drawn;
}

std::shared_ptr<Block> Slide::insertArt(const QString& path, const QString& prompt,
                                        std::optional<QUuid> sourceID,
                                        std::optional<QString> expectedSourcePrompt) {
    BlockList all = blocks.get();
    const QString closing = QStringLiteral("-->");
    std::size_t index = 0;
    QString expected = prompt;
    if (!sourceID) {
        if (prompt.contains(closing)) {
            throw ArtInsertError(kCommentClosesEarly);
        }
        auto comment = std::make_shared<Block>(BlockKind::raw, newModelId());
        comment->text.set(ArtPromptBlock::commentText(prompt));
        all.push_back(std::move(comment));
        blocks.set(all);
        index = all.size() - 1;
    } else {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const auto& block) { return block->id == *sourceID; });
        if (found == all.end()) {
            throw ArtInsertError(kCommentChanged);
        }
        index = static_cast<std::size_t>(found - all.begin());
        expected = expectedSourcePrompt.value_or(prompt);
        const auto current = ArtPromptBlock::promptIn((*found)->text.get());
        if (!current || *current != expected) {
            throw ArtInsertError(kCommentChanged);
        }
        if (prompt != expected) {
            if (prompt.contains(closing)) {
                throw ArtInsertError(kCommentClosesEarly);
            }
            (*found)->text.set(ArtPromptBlock::commentText(prompt));
        }
        // The earlier picture of this prompt goes; pairs that no longer match stay.
        if (hasPictureAfter(all, index, ArtPromptBlock::fingerprintOf(expected))) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                      all.begin() + static_cast<std::ptrdiff_t>(index) + 3);
            blocks.set(all);
        }
    }

    auto marker = std::make_shared<Block>(BlockKind::raw, newModelId());
    marker->text.set(ArtPromptBlock::resultMarkerText(ArtPromptBlock::fingerprintOf(prompt), path));
    auto picture = std::make_shared<Block>(BlockKind::image, newModelId());
    picture->imagePath.set(path);
    picture->imageAlt.set(artImageAlt());
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(index) + 1, {marker, picture});
    blocks.set(std::move(all));
    return picture;
}

}  // namespace lumora
