// Slide typefaces and the builder that turns a piece of slide text with inline Markdown
// (emphasis, strong, code spans, links, inline HTML, "[dim]" spans) into styled text.
#pragma once

#include "look/custom_text_colors.h"
#include "render/text/style.h"
#include "render/text/styled_text.h"
#include "render/text/text_pictures.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

struct cmark_node;

namespace lumora {

namespace NativeMarkdownText {

// Private-use markers inside slide text while it is built; none is ever drawn.
inline constexpr char16_t dimOpen = 0xE000;   // written "[dim]"
inline constexpr char16_t dimClose = 0xE001;  // written "[/dim]"
inline constexpr char16_t footnoteOpen = 0xE002;
inline constexpr char16_t footnoteClose = 0xE003;

// Registers the slide font files once per process; returns how many were registered.
int registeredFonts();

// The heading face (Press Start 2P) or the body face (JetBrains Mono) at a size in points,
// with system fallbacks when the faces are missing.
QFont font(double size, bool heading);
// A JetBrains Mono face, or the monospaced system font with the traits.
QFont bodyFont(double size, bool bold = false, bool italic = false);

struct Options {
    QFont font;
    QColor color;
    TextAlignment alignment = TextAlignment::left;
    std::optional<double> lineHeight;  // extra line height; lines are fixed at size + this
    std::optional<double> kern;
    NativeStyleValues::Capitalization capitalization =
        NativeStyleValues::Capitalization::defaultCase;
    NativeStyleValues strongStyle;
    NativeStyleValues emphasisStyle;
    CustomTextColors customColors;
    QColor dimColor;
    // Reads the pictures the text names; without it, or for a picture it cannot read, a
    // Markdown picture shows its description and an HTML one nothing.
    std::shared_ptr<const NativeTextPictures> pictures;
    // The width the text is laid out in, which no picture exceeds.
    std::optional<double> width;
    // Pictures are set this high and centred on the capitals, as an emoji is: the icon in
    // a title's line. Absent: the sizes pictures take in running text.
    std::optional<double> iconHeight;
};

// Builds the styled text of one piece of slide text.
StyledText attributed(const QString& markdown, const Options& options);

// The addresses of the pictures one piece of slide text names, as the builder reads them
// (Markdown pictures and HTML <img> tags with an address), trimmed, in text order.
QStringList pictureSources(const QString& markdown);

// The text that reaches the builder is inline text: the deck reader has already decided
// which lines are headings, list items and quotes. A line that the Markdown parser would
// still take for one (a "#" or "-" followed by a tab, a "1." item, a "> " quote, a rule or
// an underline) would lose its marker, so the marker is escaped and drawn as written. A
// comment in the text is hidden where it stands, and the rest of its line reads as if it
// were not there. Every writer of slide text parses it through this.
QString withLiteralLineStarts(const QString& text);

// A quote's text with its heading lines ("### Uma frase") drawn as headings within the
// quote: strong, without their "#" marks. The stage and the page both draw quotes from it.
QString withQuoteHeadings(const QString& text);

// Text that follows a picture, without the attribute list in braces another tool writes
// there ("{ width=70% }"): it is never drawn, on the stage or in the page.
QString withoutAttributeList(const QString& text);

// The parse tree of slide text: CommonMark with tables, strike-through and task lists, and
// smart punctuation (no bare web addresses). The caller frees it with cmark_node_free.
cmark_node* parseDocument(const QString& text);

// Only web and mail links and anchors ("#name") are kept; anything else gives no link.
std::optional<QString> safeURL(const std::optional<QString>& destination);

// Upper case, or every word capitalised, as a capitalization asks.
QString capitalized(const QString& text, NativeStyleValues::Capitalization capitalization);

}  // namespace NativeMarkdownText

}  // namespace lumora
