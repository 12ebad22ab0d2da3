// The starter slides a user adds a slide from, and the starter content of a new block of
// each kind. The texts are Portuguese placeholders the user writes over.
#pragma once

#include <array>
#include <memory>

#include <QString>

#include "deck/block.h"
#include "deck/block_kind.h"
#include "deck/raw_enum.h"
#include "deck/slide.h"

namespace lumora {

// Listed in menu order; the raw value is also the template's id.
enum class SlideTemplate {
    content,
    statement,
    section,
    bullets,
    numbered,
    quote,
    image,
    columns,
    diagram,
    table,
    blank,
};

template <>
struct RawEnum<SlideTemplate> {
    static constexpr std::array cases{
        SlideTemplate::content, SlideTemplate::statement, SlideTemplate::section,
        SlideTemplate::bullets, SlideTemplate::numbered,  SlideTemplate::quote,
        SlideTemplate::image,   SlideTemplate::columns,   SlideTemplate::diagram,
        SlideTemplate::table,   SlideTemplate::blank,
    };
    static constexpr std::array raws{"content",  "statement", "section", "bullets",
                                     "numbered", "quote",     "image",   "columns",
                                     "diagram",  "table",     "blank"};
};

// The name shown in the new-slide menus ("Título e texto", ...).
QString label(SlideTemplate slideTemplate);
// The name of the icon shown beside it in the toolbar and the slide list.
QString symbol(SlideTemplate slideTemplate);

// A new slide with the template's layout (only where the template fixes one) and blocks.
// Every call makes new objects with fresh ids.
std::shared_ptr<Slide> makeSlide(SlideTemplate slideTemplate);

// A new block of `kind` holding that kind's starter content.
std::shared_ptr<Block> starterBlock(BlockKind kind);

}  // namespace lumora
