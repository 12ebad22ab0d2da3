// Reads the lines of one slide stretch into a slide: directives, style entries, notes and
// blocks, each block and the slide with their source and canonical lines. Internal to the
// deck library; DeckParser is its only caller.
#pragma once

#include "deck/dialect_lines.h"
#include "deck/slide.h"

#include <QStringList>

#include <cstddef>
#include <memory>

namespace lumora::dialect {

// Lines [begin, end) of a text, as UTF-8 views and as the same lines in `source`.
std::shared_ptr<Slide> readSlide(const Views& lines, const QStringList& source, std::size_t begin,
                                 std::size_t end);

}  // namespace lumora::dialect
