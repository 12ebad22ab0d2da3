#include "deck/block_content.h"

namespace lumora::BlockContent {

bool carriesText(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
        case BlockKind::heading:
        case BlockKind::paragraph:
        case BlockKind::quote:
        case BlockKind::code:
        case BlockKind::mermaid:
        case BlockKind::raw:
            return true;
        case BlockKind::bullets:
        case BlockKind::numbered:
        case BlockKind::image:
        case BlockKind::table:
        case BlockKind::column:
        case BlockKind::columnEnd:
            return false;
    }
    return false;
}

bool carriesItems(BlockKind kind) {
    return kind == BlockKind::bullets || kind == BlockKind::numbered;
}

}  // namespace lumora::BlockContent
