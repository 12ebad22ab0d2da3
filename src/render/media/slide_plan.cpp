#include "render/media/slide_plan.h"

#include "deck/slide.h"
#include "render/media/image_row.h"
#include "render/text/inline_markdown.h"

#include <QRegularExpression>

namespace lumora::NativeSlideMediaPlan {

std::vector<NativeSlideMediaItem> items(const Slide& slide) {
    std::vector<NativeSlideMediaItem> result;
    for (const auto& block : slide.contentBlocks()) {
        const BlockKind kind = block->kind.get();
        if (kind == BlockKind::image) {
            // A path of blanks is listed too: resolving it tells the author it is empty.
            if (!block->imagePath.get().isEmpty()) {
                result.push_back({block->id, block->imageAlt.get(), block->imagePath.get()});
            }
        } else if (kind == BlockKind::paragraph) {
            if (const auto rows = NativeImageRow::rows(block->text.get())) {
                for (const NativeImageRow::Row& row : *rows) {
                    for (const NativeImageRow::Item& item : row) {
                        result.push_back({block->id, item.alt, item.path});
                    }
                }
            }
        }
    }
    return result;
}

QStringList textPictures(const Slide& slide) {
    QStringList texts;
    for (const auto& block : slide.contentBlocks()) {
        switch (block->kind.get()) {
            case BlockKind::title:
            case BlockKind::heading:
            case BlockKind::quote:
            case BlockKind::raw:
                texts.append(block->text.get());
                break;
            case BlockKind::paragraph:
                if (!NativeImageRow::rows(block->text.get())) {
                    texts.append(block->text.get());
                }
                break;
            case BlockKind::bullets:
            case BlockKind::numbered:
                for (const auto& item : block->items.get()) {
                    texts.append(item->text.get());
                }
                break;
            case BlockKind::table:
                for (const auto& row : block->rows.get()) {
                    texts.append(row->cells.get());
                }
                break;
            default:
                break;
        }
    }
    QStringList sources;
    for (const QString& text : texts) {
        // Only text that names a picture is read through the Markdown parser.
        if (!text.contains(u"![") && !text.contains(u"<img", Qt::CaseInsensitive)) {
            continue;
        }
        for (const QString& source : NativeMarkdownText::pictureSources(text)) {
            if (!sources.contains(source)) {
                sources.append(source);
            }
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
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList pieces = directive.split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        return std::nullopt;
    }
    const QString path = pieces.takeFirst();
    return NativeSlideMediaItem{slide.id, pieces.join(u' '), path};
}

}  // namespace lumora::NativeSlideMediaPlan
