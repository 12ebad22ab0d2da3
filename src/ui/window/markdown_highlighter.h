// The colours of the Markdown source: five rules over the whole text (headings, "@"/"^"
// lines, separators and column directives, bold spans that may cross lines, header keys),
// later rules painting over earlier ones, and over them all the text the deck reader hides
// inside HTML comments (after an unclosed "<!--", the rest of the deck). The colours are layout
// formats of the text document's blocks, never characters of the text, so they add nothing to the
// undo history. After an edit only the changed lines are matched again (bold spans from the last
// one that ended before the edit until the matches fall back in step), and only the blocks whose
// colours changed are recoloured, so a keystroke costs the same on a long deck as on a short
// one.
#pragma once

#include <QColor>
#include <QString>
#include <QSyntaxHighlighter>

#include <array>
#include <optional>
#include <vector>

namespace lumora {

struct SourceColorSpan {
    int start = 0;  // UTF-16 offset into the whole text
    int length = 0;
    QColor color;
    bool operator==(const SourceColorSpan&) const = default;
};

namespace SourceColors {

QColor heading();    // mint
QColor secondary();  // "@" and "^" lines
QColor separator();  // orange
QColor bold();       // teal
QColor headerKey();  // purple
QColor comment();    // grey: what the reader hides

// Every match of the rules in `text`, ordered by rule and then by position.
std::vector<SourceColorSpan> matches(const QString& text);
// The colour drawn at `offset`: the last span holding it, else none (the text colour).
std::optional<QColor> colorAt(const std::vector<SourceColorSpan>& spans, int offset);

}  // namespace SourceColors

class MarkdownHighlighter final : public QSyntaxHighlighter {
  public:
    explicit MarkdownHighlighter(QTextDocument* document);

    // Matches the whole text again and recolours every block.
    void refresh();
    // Brings the colours up to the document's text after an edit, recolouring only the
    // blocks whose colours changed.
    void update();
    // The same, given the document's plain text (an editor that just read it passes it on,
    // so a keystroke does not rebuild the whole text twice).
    void update(const QString& text);
    // Every span as SourceColors::matches gives them for the current text.
    std::vector<SourceColorSpan> spans() const;
    // How many blocks the last refresh or update recoloured.
    int recolouredBlocks() const { return recoloured_; }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    struct Span {
        int start = 0;
        int end = 0;  // exclusive
    };
    // The five rules, then the comments.
    using RuleSpans = std::array<std::vector<Span>, 6>;
    void recolour(std::vector<Span> ranges);

    QString text_;     // the text the spans were matched in
    RuleSpans spans_;  // per rule, in text order
    int recoloured_ = 0;
};

}  // namespace lumora
