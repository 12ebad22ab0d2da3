// Splits one line of code into classified tokens for keyword colouring.
#pragma once

#include <QString>

#include <vector>

namespace lumora {

namespace NativeCodeHighlighter {

enum class Token { plain, keyword, literal, number, comment, name };

struct Piece {
    QString text;
    Token token = Token::plain;
    bool operator==(const Piece&) const = default;
};

// The tokens of one line; their texts put together give the line back exactly. A language
// outside the built-in table gives the whole line as one plain token.
std::vector<Piece> tokens(const QString& text, const QString& language);

}  // namespace NativeCodeHighlighter

}  // namespace lumora
