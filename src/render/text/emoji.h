// The colour emoji face, and the emoji sequences that begin with a character the text faces
// also have: a character asked for as emoji (followed by U+FE0F, such as "©️") and the
// keycaps (a digit, "#" or "*", U+FE0F and U+20E3, such as "1️⃣"). Set in the text face,
// such a sequence shows the plain character and an empty box; set whole in the emoji face,
// it is one coloured picture, as every other emoji is.
#pragma once

#include <QString>

namespace lumora::NativeEmoji {

// The face that draws emoji in colour; slide fonts fall back to it before any other.
const QString& family();

// The length in UTF-16 units of the emoji sequence that starts at `position` of `text`,
// 0 when none does.
qsizetype sequenceAt(const QString& text, qsizetype position);

}  // namespace lumora::NativeEmoji
