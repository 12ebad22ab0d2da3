// HTML written in slide text, as the stage shows it: the words of a block of HTML laid out
// as lines of text, and what a tag written in running text does to those lines. The HTML
// page writes the same words in the same lines, so both show one thing in one room.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumora::NativeHTMLText {

// A picture written as <img> with an address: where it stands in the words, as one object
// replacement character (U+FFFC), and what its tag says.
struct Picture {
    QString source;
    QString alt;
    QString width;  // as written, "" when absent
    QString height;
    bool operator==(const Picture&) const = default;
};

struct Words {
    // The text without its tags: white space folded as a browser folds it, a line feed for
    // every "<br>" and at the edges of every block element (a paragraph, a div, a list
    // entry, a heading, a table row…), no line feed at the end. Entities are decoded;
    // comments, style sheets, scripts and the insides of pictures, frames and form controls
    // are no text.
    QString text;
    // The HTML holds something a browser would show or apply that is no text: a picture,
    // a video, a frame, a drawing, a form control, a style sheet or a script.
    bool leavesOut = false;
    // The pictures with an address, in the order of their characters in `text`.
    std::vector<Picture> pictures;
};

// The picture one tag written in running text shows: an <img> with an address.
std::optional<Picture> picture(const QString& tag);

// The words of an HTML fragment, read with the HTML5 parser as a browser reads it.
Words words(const QString& fragment);

// A block of HTML that is one <pre> element, as a browser shows it: every line, space and
// character as written, entities decoded and tags left out.
struct Preformatted {
    QString text;      // without the line break that closes its last line
    QString language;  // from a "language-…" or "lang-…" class of the element or its <code>
    bool operator==(const Preformatted&) const = default;
};
std::optional<Preformatted> preformatted(const QString& fragment);

// What one tag written in running text does to the lines around it.
enum class TagRole {
    lineBreak,  // "<br>", "<br/>", "<br />": a hard line break
    blockEdge,  // the start or end tag of a block element: the line before it ends
    other,      // anything else (an inline element, a comment): no break
};
TagRole tagRole(const QString& tag);

}  // namespace lumora::NativeHTMLText
