// Footnotes of one slide. Slide text refers to a note with "[^name]"; the note's text is
// given once, anywhere in the deck, by a definition line "[^name]: text" (with indented
// continuation lines). A slide numbers the notes it refers to 1, 2, 3… in the order of
// their first reference and shows them under its content.
#pragma once

#include "render/text/inline_markdown.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>
#include <set>
#include <vector>

namespace lumora {

class Block;
class Deck;
class Slide;

struct NativeFootnotes {
    struct Note {
        int number = 0;  // from 1
        QString name;    // between "[^" and "]"
        QString text;    // the definition's text
        bool operator==(const Note&) const = default;
    };

    // Around reference numbers when their colour must resist the custom text colours.
    static constexpr char16_t colorOpen = NativeMarkdownText::footnoteOpen;
    static constexpr char16_t colorClose = NativeMarkdownText::footnoteClose;

    std::vector<Note> notes;             // in number order
    std::set<QUuid> definitionBlockIDs;  // the slide's definition blocks, never drawn
    std::map<QString, int> numbers;      // note name → number

    NativeFootnotes() = default;
    // Numbers the notes `slide` refers to, with the definitions of the whole deck (the one
    // read last wins when a name is defined twice).
    NativeFootnotes(const Deck& deck, const Slide& slide);

    // 12 → "¹²".
    static QString superscript(int number);

    // Every reference with a number becomes that number in superscript digits; the others
    // stay as written. With `protectReferenceColors` each replacement is enclosed in
    // colorOpen … colorClose.
    QString annotate(const QString& text, bool protectReferenceColors) const;

    // The reference names in `text`, in order, duplicates kept.
    static QStringList references(const QString& text);
    // Whether a raw block opens with a definition line.
    static bool isDefinition(const Block& block);

    bool operator==(const NativeFootnotes&) const = default;
};

}  // namespace lumora
