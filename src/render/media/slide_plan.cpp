#include "render/media/slide_plan.h"

#include "deck/art_prompt_block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "platform/qstring_text.h"
#include "render/media/image_row.h"
#include "render/slide/options.h"
#include "render/text/inline_markdown.h"

#include <QSet>

namespace lumora {

namespace NativeSlideMediaPlan {
namespace {

// The texts of a block that the stage lays out as inline Markdown, where pictures may stand.
QStringList blockTexts(const Block& block) {
    switch (block.kind.get()) {
        case BlockKind::title:
        case BlockKind::heading:
        case BlockKind::quote:
        case BlockKind::raw:
        case BlockKind::paragraph:
            return {block.text.get()};
        case BlockKind::bullets:
        case BlockKind::numbered: {
            QStringList texts;
            for (const auto& item : block.items.get()) {
                texts.append(item->text.get());
            }
            return texts;
        }
        case BlockKind::table: {
            QStringList texts;
            for (const auto& row : block.rows.get()) {
                texts.append(row->cells.get());
            }
            return texts;
        }
        default:
            return {};
    }
}

void appendBlock(const Block& block, std::vector<NativeSlideReference>& out) {
    const BlockKind kind = block.kind.get();
    if (kind == BlockKind::image) {
        if (!block.imagePath.get().isEmpty()) {
            out.push_back({{block.id, block.imageAlt.get(),
                            NativeImageRow::destinationOf(block.imagePath.get()).path},
                           NativeSlideReference::Place::medium});
        }
        return;
    }
    if (kind == BlockKind::paragraph) {
        if (const auto rows = NativeImageRow::rows(block.text.get())) {
            for (const NativeImageRow::Row& row : *rows) {
                for (const NativeImageRow::Item& item : row) {
                    out.push_back(
                        {{block.id, item.alt, item.path}, NativeSlideReference::Place::medium});
                }
            }
            return;
        }
    }
    for (const QString& text : blockTexts(block)) {
        // Only text that names a picture is read through the Markdown parser.
        if (!text.contains(u"![") && !text.contains(u"<img", Qt::CaseInsensitive)) {
            continue;
        }
        for (const QString& source : NativeMarkdownText::pictureSources(text)) {
            out.push_back({{block.id, QString(), source}, NativeSlideReference::Place::text});
        }
    }
}

}  // namespace

std::vector<NativeSlideReference> blockReferences(const Block& block) {
    std::vector<NativeSlideReference> result;
    appendBlock(block, result);
    return result;
}

std::vector<NativeSlideReference> references(const Slide& slide) {
    std::vector<NativeSlideReference> result;
    for (const auto& block : slide.contentBlocks()) {
        appendBlock(*block, result);
    }
    return result;
}

std::map<QUuid, QSet<QString>> pathsByBlock(const Slide& slide) {
    std::map<QUuid, QSet<QString>> shown;
    for (const NativeSlideReference& reference : references(slide)) {
        shown[reference.item.blockID].insert(reference.item.path);
    }
    return shown;
}

std::vector<NativeSlideMediaItem> items(const Slide& slide) {
    std::vector<NativeSlideMediaItem> result;
    for (NativeSlideReference& reference : references(slide)) {
        if (reference.place == NativeSlideReference::Place::medium) {
            result.push_back(std::move(reference.item));
        }
    }
    return result;
}

QStringList textPictures(const Slide& slide) {
    QStringList sources;
    for (const NativeSlideReference& reference : references(slide)) {
        if (reference.place == NativeSlideReference::Place::text &&
            !sources.contains(reference.item.path)) {
            sources.append(reference.item.path);
        }
    }
    return sources;
}

QStringList paths(const Slide& slide) {
    QStringList result;
    for (const NativeSlideMediaItem& item : items(slide)) {
        if (!result.contains(item.path)) {
            result.append(item.path);
        }
    }
    return result;
}

std::optional<NativeSlideMediaItem> backgroundItem(const Slide& slide, const QString& directive) {
    QStringList pieces = whitespaceWords(directive);
    if (pieces.isEmpty()) {
        return std::nullopt;
    }
    const QString path = pieces.takeFirst();
    return NativeSlideMediaItem{slide.id, pieces.join(u' '), path};
}

}  // namespace NativeSlideMediaPlan

namespace NativeDeckMedia {

QStringList references(const Deck& deck) {
    QStringList result;
    QSet<QString> seen;
    const auto add = [&](const QString& path) {
        if (path != artPlaceholderURL() && !seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    };
    for (const auto& slide : deck.slides.get()) {
        for (const NativeSlideReference& reference : NativeSlideMediaPlan::references(*slide)) {
            add(reference.item.path);
        }
    }
    for (const auto& entry : deck.meta.get()) {
        if (entry->key.get() == QLatin1String("background-image")) {
            if (const QStringList words = whitespaceWords(entry->value.get()); !words.isEmpty()) {
                add(words.front());
            }
            break;
        }
    }
    for (const auto& slide : deck.slides.get()) {
        const QString background = NativeSlideOptions::resolve(deck, *slide).backgroundImage.value;
        if (const auto item = NativeSlideMediaPlan::backgroundItem(*slide, background)) {
            add(item->path);
        }
    }
    return result;
}

}  // namespace NativeDeckMedia

}  // namespace lumora
