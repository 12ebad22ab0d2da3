// What a content block is.
#pragma once

#include "deck/raw_enum.h"

#include <QString>

#include <array>

namespace lumora {

enum class BlockKind {
    title,
    heading,
    paragraph,
    bullets,
    numbered,
    quote,
    image,
    code,
    mermaid,
    table,
    column,
    columnEnd,
    raw,
};

template <>
struct RawEnum<BlockKind> {
    static constexpr std::array cases{
        BlockKind::title,    BlockKind::heading, BlockKind::paragraph, BlockKind::bullets,
        BlockKind::numbered, BlockKind::quote,   BlockKind::image,     BlockKind::code,
        BlockKind::mermaid,  BlockKind::table,   BlockKind::column,    BlockKind::columnEnd,
        BlockKind::raw,
    };
    static constexpr std::array raws{
        "title", "heading", "paragraph", "bullets", "numbered",  "quote", "image",
        "code",  "mermaid", "table",     "column",  "columnEnd", "raw",
    };
};

// The name shown in the block editor ("Título", "Lista", ...).
QString label(BlockKind kind);
// The name of the icon shown beside it.
QString symbol(BlockKind kind);

// The kinds offered when a block is added, in menu order.
inline constexpr std::array kInsertableBlockKinds{
    BlockKind::title,    BlockKind::heading, BlockKind::paragraph, BlockKind::bullets,
    BlockKind::numbered, BlockKind::quote,   BlockKind::image,     BlockKind::table,
    BlockKind::mermaid,  BlockKind::code,    BlockKind::column,    BlockKind::columnEnd,
    BlockKind::raw,
};

// The kinds a block can be converted between in the block editor.
inline constexpr std::array kConvertibleBlockKinds{
    BlockKind::title,   BlockKind::heading,  BlockKind::paragraph,
    BlockKind::bullets, BlockKind::numbered, BlockKind::quote,
};

}  // namespace lumora
