// Turns visuals the service proposed into deck blocks, saving an image's PNG beside the deck
// under a name made from its content, so equal pictures share one file. Nothing is inserted
// into a deck here; a block is only made.
#pragma once

#include "ai/records/ai_generated_visual.h"
#include "deck/block.h"

#include <QString>

#include <memory>
#include <optional>

namespace lumora::AIGeneratedVisualStore {

// Writes the visual's checked PNG as "images/visual-<sha-256 hex>.png" under `directory`, or
// finds the same bytes already there, and returns that relative path. Throws the art
// reply's image check, AIError "Já existe uma imagem diferente no destino." for another file
// at that path (left untouched), or FileSystemError.
QString imagePath(const AIGeneratedVisual& visual, const QString& directory);

// A new block for a checked visual: a code block in "ascii", a mermaid block, or an image
// block ("inline fit") whose file is saved with imagePath(). An image without a `directory`
// throws AIError "Salve a apresentação antes de inserir a imagem gerada." before anything
// is written; validate()'s and imagePath()'s errors pass through, and no block is made.
std::shared_ptr<Block> block(const AIGeneratedVisual& visual,
                             const std::optional<QString>& directory);

}  // namespace lumora::AIGeneratedVisualStore
