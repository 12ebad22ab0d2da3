// The warning for a raw block that reaches the drawing: text the renderer does not draw.
#pragma once

#include <QString>

namespace lumora {

class Block;

QString rawBlockWarning(const Block& block);

}  // namespace lumora
