// One content block of a slide: a title, a paragraph, a list, a picture, a fence, a raw
// stretch of text the model keeps verbatim, and so on (see BlockKind).
#pragma once

#include "deck/block_kind.h"
#include "deck/list_item.h"
#include "deck/table_row.h"
#include "platform/observation.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class Block {
  public:
    enum class Property : int {
        kind,
        text,
        level,
        fitted,
        items,
        imagePath,
        imageAlt,
        language,
        rows,
        tableAlignments,
        columnWidth,
    };

    // A new block passes a fresh id; a block that stands in for another in a derived list
    // passes that block's id.
    Block(BlockKind kind, QUuid id);
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // Nothing worth writing: blank text, no non-blank entry, no image path, no rows.
    // Column markers are never empty.
    bool isEmpty() const;
    // The text a block carries over to another kind: the entries' texts, a table's first
    // row joined with " · ", an image's alternative text, or `text`.
    QString plainText() const;
    // Changes the block to `target`, carrying its plain text over (blank lines dropped).
    void convert(BlockKind target);
    // The number shown before the entry at `index`; nothing for a bullet entry or an index
    // outside the entries.
    std::optional<std::int64_t> displayOrdinal(qsizetype index) const;
    // The level of a list's top entries: the shallowest indent among its entries, 0 without
    // entries. A list indented as a whole has its top entries there. An entry at that level
    // opens a top entry, and so does the first entry whatever its indent; the deeper entries
    // after one belong to it.
    int listRootLevel() const;

    // A new list block with one entry per string (empty ones too).
    static std::shared_ptr<Block> list(const QStringList& texts, bool numbered, bool checkable);
    // A new title block; the level is not clamped.
    static std::shared_ptr<Block> title(const QString& text, int level);

  private:
    ObservationRegistrar registrar_;

  public:
    const QUuid id;
    Tracked<BlockKind> kind;
    // Title or heading text, paragraph text, quote text without "> ", code or diagram source
    // without the fences, the verbatim lines of a raw block; lines joined with "\n".
    Tracked<QString> text;
    // 1 or 2 for a title, 3 to 6 for a heading.
    Tracked<int> level;
    // The title or heading carries the "[fit]" marker.
    Tracked<bool> fitted;
    Tracked<ListItemList, ChangePolicy::always> items;
    Tracked<QString> imagePath;
    // Also carries the renderer's image modifiers ("right fit", "inline", ...).
    Tracked<QString> imageAlt;
    // The info string after the opening fence of a code block.
    Tracked<QString> language;
    Tracked<TableRowList, ChangePolicy::always> rows;
    // One entry per column: ":---:", ":---", "---:" or "---".
    Tracked<QStringList> tableAlignments;
    // Width of a column in percent, when one was written.
    Tracked<std::optional<double>> columnWidth;

    // Source bookkeeping (never signals): the lines as read, and the lines the writer made
    // of the block as read. Absent for a block made in memory.
    std::optional<QStringList> raw;
    std::optional<QStringList> canonical;
};

using BlockList = std::vector<std::shared_ptr<Block>>;

}  // namespace lumora
