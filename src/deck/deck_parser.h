// The only reader of the deck dialect. Reading never fails: every text gives a deck, and
// whatever the reader does not understand is kept verbatim in raw blocks.
#pragma once

#include "deck/deck.h"
#include "deck/list_item.h"
#include "deck/slide.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumora {

class DeckParser {
  public:
    DeckParser() = delete;

    // Reads a whole deck text into a new deck.
    static std::shared_ptr<Deck> parse(const QString& text);
    // Reads a whole deck text as parse(text) does, but where a slide stretch has exactly the
    // source lines (`raw`) of a slide in `reusable`, takes that slide object, with its new
    // `prefix` and `sourceLine`, instead of reading the lines again; each object at most
    // once. Offer only slides unchanged since they were read: the deck is then the one
    // parse(text) gives, and an edit re-reads only the slides whose lines it touched.
    static std::shared_ptr<Deck> parse(const QString& text, const SlideList& reusable);
    // The same deck as parse(text, reusable), read from `previous` (a deck read from another
    // text, edited since or not): only the slides from the first changed line to where the
    // old cuts between slides come back are cut and read again, and the slides around them
    // that are offered are taken by position, so a keystroke costs one slide, whatever the
    // length of the deck. An edit of the header reads the whole text.
    static std::shared_ptr<Deck> parse(const QString& text, const SlideList& reusable,
                                       const Deck& previous);
    // Reads the lines of one slide stretch (blank lines included). Sets everything but
    // `prefix` and `sourceLine`.
    static std::shared_ptr<Slide> parseSlide(const QStringList& lines);
    // Copies each slide's `sourceLine` from a fresh parse of `text`, only when both decks
    // have the same number of slides (from the deck's own reading when it was read from
    // `text`). Signals nothing.
    static void refreshSourceLines(Deck& deck, const QString& text);
    // Whether `deck`, read from `text` and not edited since, is written back (DeckWriter) as
    // `text` itself; false when it cannot tell (carriage returns and a leading byte-order
    // mark are not written back).
    static bool writesBack(const Deck& deck, const QString& text);
    // The `sourceLine` of every slide of `text`, as parse(text) would give them, without
    // reading the slides.
    static std::vector<int> slideSourceLines(const QString& text);
    // The same, taken from how `readFrom` was read when that was from `text`.
    static std::vector<int> slideSourceLines(const QString& text, const Deck& readFrom);

    struct MetaPair {
        QString key;
        QString value;
        bool operator==(const MetaPair&) const = default;
    };
    // A header line "key: value": the key lower-cased, the value without surrounding quotes.
    static std::optional<MetaPair> metaPair(const QString& line);

    // Where the header at the top of a text lies, as parse reads it: the one answer to what
    // is a header and which line holds which key, for everything that reads or edits one.
    struct HeaderEntryLine {
        int line = 0;  // the line that holds the key (a footer block's "footer: <<<")
        MetaPair pair;
    };
    struct HeaderLayout {
        bool fenced = false;                   // between "---" lines
        int keyIndent = 0;                     // the spaces before every key of a fenced header
        std::vector<HeaderEntryLine> entries;  // in source order, a key may come back
        int start = 0;                         // the first line after the header
    };
    // `lines` are a text split at line feeds; a carriage return ending a line and a
    // byte-order mark before the first are read as parse reads them.
    static HeaderLayout headerLayout(const QStringList& lines);

    // The first match of `pattern` (ICU syntax, no options) in `text`: the matched text
    // followed by every capture group ("" for a group that took no part). Nothing when the
    // pattern does not compile or does not match.
    static std::optional<QStringList> match(const QString& text, const QString& pattern);

    // 1 to 6 "#" followed by a space, after leading spaces and tabs: the number of "#".
    static std::optional<int> headingLevel(const QString& line);
    // A bullet entry ("- ", "* ", "+ ", with an optional task box); null when the line is none.
    static std::shared_ptr<ListItem> bulletItem(const QString& line);
    // A numbered entry ("3. ", "7) "); null when the line is none.
    static std::shared_ptr<ListItem> orderedItem(const QString& line);
    // The cells of a table line, unescaped and trimmed; never empty.
    static QStringList tableCells(const QString& line);

    // Comment and fence scanning: the one rule for commented-out text.
    // The same lines with every part inside an HTML comment removed; code fences and code
    // spans are left alone. Comments and fences carry over from line to line.
    static QStringList visibleLines(const QStringList& lines);
    // The parts of `text` (lines split at "\n") that lie inside HTML comments under the same
    // rule, as UTF-16 ranges [first, second) in order, markers included; the line breaks
    // between the lines of a comment join their ranges.
    static std::vector<std::pair<qsizetype, qsizetype>> commentRanges(const QString& text);
    // The run of three or more "`" or "~" after leading spaces and tabs, or nothing.
    static std::optional<QString> fenceMark(const QString& line);
    // The line closes a fence opened with `open`: same character, at least as long, and
    // nothing else on the line.
    static bool closesFence(const QString& line, const QString& open);
    // The language a fence's info string (a code block's `language`) names: its first
    // word, as in "python {1,3}" or "mermaid {scale: 0.5}"; the rest is no language.
    static QString fenceLanguage(const QString& info);
};

}  // namespace lumora
