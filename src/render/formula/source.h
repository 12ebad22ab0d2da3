// Finding LaTeX formulas between "$$" delimiters in slide text. Inline formulas are
// swapped for marker tokens before the Markdown is parsed, so that the parser cannot touch
// them, and put back (typeset) when the parsed text is walked.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumora {

namespace NativeFormulaSource {

struct Prepared {
    struct Token {
        QString marker;
        QString latex;  // the text between the delimiters, untrimmed
        bool operator==(const Token&) const = default;
    };

    // A piece of text split at the markers: plain text or the LaTeX of a formula.
    struct Part {
        enum class Kind { text, formula };
        Kind kind = Kind::text;
        QString text;
        static Part plain(const QString& text) { return {Kind::text, text}; }
        static Part formula(const QString& latex) { return {Kind::formula, latex}; }
        bool operator==(const Part&) const = default;
    };

    std::vector<Token> tokens;  // in text order
    QString markdown;           // the input with each formula replaced by its marker

    // Splits a text (typically one text node of the parsed Markdown) at this record's markers.
    std::vector<Part> parts(const QString& text) const;

    bool operator==(const Prepared&) const = default;
};

// Replaces every "$$…$$" formula outside code spans, autolinks, link destinations and link
// reference definitions by a marker: U+E000, "LMFormula", a counter that makes the prefix
// new to the text, "-", the formula's index and U+E001.
Prepared protectInline(const QString& text);

// The formula of a block whose whole trimmed text is one "$$…$$" formula, or none.
std::optional<QString> blockLatex(const QString& text);

}  // namespace NativeFormulaSource

}  // namespace lumora
