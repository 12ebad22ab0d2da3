#include "ui/editor/editor_targets.h"

#include "deck/slide.h"

namespace lumora::ui {

BlockSnapshot BlockSnapshot::of(const std::shared_ptr<Block>& block) {
    BlockSnapshot snapshot;
    snapshot.block = block;
    if (block) {
        snapshot.kind = block->kind.peek();
        snapshot.text = block->text.peek();
        snapshot.language = block->language.peek();
        snapshot.path = block->imagePath.peek();
        snapshot.alt = block->imageAlt.peek();
    }
    return snapshot;
}

std::optional<QString> BlockSnapshot::problem(const Slide& slide) const {
    const BlockList& blocks = slide.blocks.peek();
    const bool present = block && std::any_of(blocks.begin(), blocks.end(),
                                              [&](const auto& b) { return b == block; });
    if (present && block->kind.peek() == kind && block->text.peek() == text &&
        block->language.peek() == language && block->imagePath.peek() == path &&
        block->imageAlt.peek() == alt) {
        return std::nullopt;
    }
    return QStringLiteral("O bloco mudou. Reabra a edição para conferir a versão atual.");
}

}  // namespace lumora::ui
