// The colours of the Markdown source: five rules over the whole text (headings, "@"/"^"
// lines, separators and column directives, bold spans that may cross lines, header keys),
// later rules painting over earlier ones. The colours are layout formats of the text
// document's blocks, never characters of the text, so they add nothing to the undo history.
#pragma once

#include <QColor>
#include <QString>
#include <QSyntaxHighlighter>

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
    const std::vector<SourceColorSpan>& spans() const { return spans_; }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    std::vector<SourceColorSpan> spans_;
};

}  // namespace lumora
