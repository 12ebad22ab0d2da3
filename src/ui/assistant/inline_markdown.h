// The Markdown of the assistant's replies, inline syntax only: emphasis, strong emphasis,
// code spans, links and backslash escapes take effect; block syntax (headings, lists, quotes,
// fences) stays literal text, and spaces and line breaks stay exactly as written.
//
// Nothing is loaded: an image shows its alt text, raw HTML is literal text, and a link
// carries its address only when it is an absolute http or https address, so the reader can
// open it in the system browser and nothing else.
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <vector>

namespace lumora::ui {

// One stretch of reply text with one style.
struct InlineRun {
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    // Empty unless the run is the text of a link that may be opened.
    QUrl link;

    bool operator==(const InlineRun&) const = default;
};

namespace InlineMarkdown {

// The runs of `text`, in order, neighbours of equal style merged, none empty. Every
// character of `text` is either shown in a run or is markup; the result never depends on
// anything outside `text`. Linear in the length of `text` for ordinary input; never fails.
std::vector<InlineRun> parse(const QString& text);

// The runs as Qt rich text for a label: white space kept, code in the monospaced font on
// `codeFill`, links in `linkColor`. Every run's text is escaped.
QString richText(const std::vector<InlineRun>& runs, const QColor& linkColor,
                 const QColor& codeFill);

// The shown text of the runs, without any style.
QString plainText(const std::vector<InlineRun>& runs);

// Whether `url` may be opened from a reply: absolute, http or https, with a host.
bool isOpenable(const QUrl& url);

}  // namespace InlineMarkdown

}  // namespace lumora::ui
