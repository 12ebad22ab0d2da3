#include "render/blocks/kinds.h"

#include "render/blocks/code.h"
#include "render/blocks/diagram.h"
#include "render/blocks/image.h"
#include "render/blocks/list.h"
#include "render/blocks/paragraph.h"
#include "render/blocks/quote.h"
#include "render/blocks/raw.h"
#include "render/blocks/table.h"
#include "render/blocks/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumora::BlockKinds {
namespace {

using Row = std::pair<BlockKind, BlockRoutines>;

const std::array rows{
    Row{BlockKind::title, {NativeTextBlock::measureInFlow, NativeTextBlock::drawInFlow}},
    Row{BlockKind::heading, {NativeTextBlock::measureInFlow, NativeTextBlock::drawInFlow}},
    Row{BlockKind::paragraph,
        {NativeParagraphBlock::measureInFlow, NativeParagraphBlock::drawInFlow}},
    Row{BlockKind::quote, {NativeQuoteBlock::measureInFlow, NativeQuoteBlock::drawInFlow}},
    Row{BlockKind::bullets, {NativeListBlock::measureInFlow, NativeListBlock::drawInFlow}},
    Row{BlockKind::numbered, {NativeListBlock::measureInFlow, NativeListBlock::drawInFlow}},
    Row{BlockKind::image, {NativeImageBlock::measureInFlow, NativeImageBlock::drawInFlow}},
    Row{BlockKind::code, {NativeCodeBlock::measureInFlow, NativeCodeBlock::drawInFlow}},
    Row{BlockKind::mermaid, {NativeDiagramBlock::measureInFlow, NativeDiagramBlock::drawInFlow}},
    Row{BlockKind::table, {NativeTableBlock::measureInFlow, NativeTableBlock::drawInFlow}},
    Row{BlockKind::raw, {NativeRawBlock::measureInFlow, NativeRawBlock::drawInFlow}},
};

}  // namespace

const BlockRoutines* routines(BlockKind kind) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [kind](const Row& row) { return row.first == kind; });
    return found == rows.end() ? nullptr : &found->second;
}

}  // namespace lumora::BlockKinds
