#include "export/html/html_slide_context.h"
#include "export/html/native_html_export.h"
#include "export/html/native_inline_html.h"

#include "base/numbers.h"
#include "base/printf_fixed.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "platform/qstring_text.h"
#include "render/blocks/ascii_diagram_typography.h"
#include "render/blocks/code_highlighter.h"
#include "render/blocks/raw.h"
#include "render/blocks/table.h"
#include "render/formula/source.h"
#include "render/media/image_placement.h"
#include "render/media/image_row.h"
#include "render/slide/composition.h"
#include "render/text/block_text.h"
#include "render/text/inline_markdown.h"
#include "render/text/style.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace lumora {
namespace {

// The default colours: every custom colour off, so titles, lists, quotes, tables and raw
// blocks never take the deck's own text colours.
const CustomTextColors defaultColors{};

QString inlineHTML(const QString& text, const NativeInlineHTML::ImageWriter& images) {
    return NativeInlineHTML::render(text, defaultColors, images);
}

// A line that names a quote's author: "-- Name", "– Name" or "— Name".
const QRegularExpression& authorLine() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:--|–|—)\\s+(.+)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The alignment word of a table column as the deck writes it (":---:", ":---", "---:") or
// as a word; nothing for a column without one.
std::optional<QString> alignmentWord(const QString& entry) {
    const QString text = entry.trimmed();
    if (text == u"left" || text == u"center" || text == u"right") {
        return text;
    }
    const bool leading = text.startsWith(u':');
    const bool trailing = text.endsWith(u':') && text.size() > 1;
    if (leading && trailing) {
        return QStringLiteral("center");
    }
    if (leading) {
        return QStringLiteral("left");
    }
    if (trailing) {
        return QStringLiteral("right");
    }
    return std::nullopt;
}

// The slide's title, as the renderer picks it: its first title, else its first level-3
// heading.
bool isSlideTitle(const Block& block, const Slide& slide) {
    const auto first = [&slide](BlockKind kind, std::optional<int> level) -> const Block* {
        for (const auto& candidate : slide.contentBlocks()) {
            if (candidate->kind.get() == kind && !candidate->isEmpty() &&
                (!level || candidate->level.get() == *level)) {
                return candidate.get();
            }
        }
        return nullptr;
    };
    const Block* title = first(BlockKind::title, std::nullopt);
    return &block == (title != nullptr ? title : first(BlockKind::heading, 3));
}

// A heading's letter spacing and line height as the renderer sets them at the font size it
// laid the heading out at: the spacing 3.5 % of the size closer (or the style sheet's), each
// line the renderer's heading line (the face's own, which holds its accents and cedillas,
// unless the size plus 8 % for the title of a large-title layout, or 12 %, or the sheet's
// extra is taller). A line as tall as the face's ascent and descent puts its baseline where
// the renderer does. The renderer gives a heading at least 1.25 times its size; a heading
// grown or shrunk to fit the width was sized to stand on one line, which the browser must
// not break where its advances add up a hair wider. Without them the browser sets the title
// wider and taller than the frame measured, and it runs over the blocks below.
QString headingMetrics(const Block& block, const HTMLSlideContext& context, const Deck& deck,
                       double size) {
    const NativeStyleValues style =
        NativeStyleSheet(deck, context.slide).values(QStringLiteral("header"));
    const double titleBase = NativeSlideComposition::layoutParameters(context.layout).titleBase;
    const double factor = isSlideTitle(block, context.slide) && titleBase >= 84 ? 0.08 : 0.12;
    const double kern = style.kern.value_or(size * -0.035);
    const double line =
        NativeTextBlocks::headingLineHeight(size, style.lineHeight.value_or(factor * size));
    QString out = QStringLiteral("letter-spacing:") +
                  QString::fromStdString(base::num::printfFixed(kern, 3)) +
                  QStringLiteral("px;line-height:") +
                  QString::fromStdString(base::num::printfFixed(line, 3)) +
                  QStringLiteral("px;min-height:1.25em");
    if (block.fitted.get() || context.options.fitHeader.value.contains(block.level.get())) {
        out += QStringLiteral(";white-space:nowrap");
    }
    return out;
}

QString tokenClass(NativeCodeHighlighter::Token token) {
    switch (token) {
        case NativeCodeHighlighter::Token::keyword:
            return QStringLiteral("hljs-keyword");
        case NativeCodeHighlighter::Token::literal:
            return QStringLiteral("hljs-string");
        case NativeCodeHighlighter::Token::number:
            return QStringLiteral("hljs-number");
        case NativeCodeHighlighter::Token::comment:
            return QStringLiteral("hljs-comment");
        case NativeCodeHighlighter::Token::name:
            return QStringLiteral("hljs-title");
        case NativeCodeHighlighter::Token::plain:
            break;
    }
    return {};
}

}  // namespace

QString NativeHTMLExport::flow(const HTMLSlideContext& context, QStringList& warnings) const {
    const Slide& slide = context.slide;
    QString out;
    const QString kicker =
        context.hides(SlideDetail::kicker) ? QString() : context.options.details.kicker;
    if (!kicker.isEmpty()) {
        out += QStringLiteral("<div class=\"kicker\"") +
               NativeExportLayout::style(context.frames.kicker, QString()) + u'>' +
               NativeInlineHTML::escape(kicker) + QStringLiteral("</div>");
    }

    // A paragraph "— Name" right after a quote is that quote's author, not a block.
    std::map<QUuid, QString> authors;
    std::set<QUuid> skipped = context.options.consumedRawBlockIDs;
    skipped.insert(context.footnotes.definitionBlockIDs.begin(),
                   context.footnotes.definitionBlockIDs.end());
    const BlockList& stored = slide.blocks.get();
    for (std::size_t i = 0; i + 1 < stored.size(); ++i) {
        const Block& block = *stored[i];
        const Block& next = *stored[i + 1];
        if (block.kind.get() != BlockKind::quote || next.kind.get() != BlockKind::paragraph ||
            next.text.get().contains(u'\n')) {
            continue;
        }
        const auto match = authorLine().match(next.text.get());
        if (match.hasMatch()) {
            authors[block.id] = match.captured(1).trimmed();
            skipped.insert(next.id);
        }
    }

    // The list items written so far: the page's player reveals them in this order.
    int listItems = 0;
    for (const auto& block : slide.contentBlocks()) {
        if (skipped.contains(block->id)) {
            continue;
        }
        cancellation_.check();
        const auto author = authors.find(block->id);
        out += html(*block, context,
                    author != authors.end() ? std::optional(author->second) : std::nullopt,
                    listItems, warnings);
        if (block->kind.get() == BlockKind::bullets || block->kind.get() == BlockKind::numbered) {
            listItems += static_cast<int>(block->items.get().size());
        }
    }

    if (!context.footnotes.notes.empty()) {
        out += QStringLiteral("<div class=\"footnotes\"") +
               NativeExportLayout::style(context.frames.footnotes, QString()) +
               QStringLiteral("><hr class=\"footnotes-sep\"><ol>");
        for (const auto& note : context.footnotes.notes) {
            TextPictures none;
            out += QStringLiteral("<li><p>") + inlineHTML(note.text, inlineImages(warnings, none)) +
                   QStringLiteral("</p></li>");
        }
        out += QStringLiteral("</ol></div>");
    }
    return out;
}

QString NativeHTMLExport::html(const Block& block, const HTMLSlideContext& context,
                               const std::optional<QString>& author, int listItemsBefore,
                               QStringList& warnings) const {
    TextPictures pictures = textPictures(context.frames, block.id);
    const bool listed =
        block.kind.get() == BlockKind::bullets || block.kind.get() == BlockKind::numbered;
    if (listed && context.buildsLists) {
        pictures.buildItem = listItemsBefore;
    }
    const QString markup = blockHTML(block, context, author, pictures, warnings);
    // The pictures of its text, over it where the stage drew them.
    return markup + pictures.placed;
}

QString NativeHTMLExport::blockHTML(const Block& block, const HTMLSlideContext& context,
                                    const std::optional<QString>& author, TextPictures& pictures,
                                    QStringList& warnings) const {
    const NativeInlineHTML::ImageWriter images = inlineImages(warnings, pictures);
    const QString annotated = context.footnotes.annotate(block.text.get(), false);
    const auto frame = context.frames.frame(block.id);
    const QString style = NativeExportLayout::style(frame, QString());
    const auto heading = [&](int low, int high) {
        const QString tag = u'h' + QString::number(std::clamp(block.level.get(), low, high));
        const QString placed = frame && frame->fontSize
                                   ? NativeExportLayout::merging(
                                         style, headingMetrics(block, context, *deck_,
                                                               *frame->fontSize / frame->shrink()))
                                   : style;
        return u'<' + tag + placed + u'>' + inlineHTML(annotated, images) + QStringLiteral("</") +
               tag + u'>';
    };
    switch (block.kind.get()) {
        case BlockKind::title:
            return heading(1, 2);
        case BlockKind::heading:
            return heading(3, 6);
        case BlockKind::paragraph:
            return paragraph(block, context, style, images, warnings);
        case BlockKind::bullets:
        case BlockKind::numbered:
            return list(block, context.footnotes, style, images, pictures.buildItem);
        case BlockKind::quote:
            return quote(block, context.footnotes, author, style, images);
        case BlockKind::image:
            return imageBlock(block, style, frame, warnings);
        case BlockKind::code:
            return code(block, context, style, frame ? frame->width / frame->shrink() : 1176.0);
        case BlockKind::mermaid:
            return diagram(block.text.get(), style, warnings, frame);
        case BlockKind::table:
            return table(block, context.appearance, frame, style, images);
        case BlockKind::column:
        case BlockKind::columnEnd:
            return {};
        case BlockKind::raw: {
            const QString& text = block.text.get();
            if (const auto latex = NativeFormulaSource::blockLatex(text)) {
                return formula(*latex, style, warnings, frame);
            }
            // A <pre> is written as the stage draws it: the code card of its text.
            if (const auto shown = NativeRawBlock::preformattedCode(block)) {
                return code(*shown, context, style,
                            frame ? frame->width / frame->shrink() : 1176.0);
            }
            // The words the stage draws for it, in the same lines: its block elements, style
            // sheets and scripts are not written, so it stays inside the stage's frame.
            const QString markup = inlineHTML(annotated, images);
            if (markup.isEmpty()) {
                return {};
            }
            return QStringLiteral("<p") + style + u'>' + markup + QStringLiteral("</p>");
        }
    }
    return {};
}

QString NativeHTMLExport::paragraph(const Block& block, const HTMLSlideContext& context,
                                    const QString& style,
                                    const NativeInlineHTML::ImageWriter& images,
                                    QStringList& warnings) const {
    if (const auto rows = NativeImageRow::rows(block.text.get())) {
        // Each picture the stage drew stands in its cell; the others keep a row of the page.
        TextPictures cells = textPictures(context.frames, block.id);
        QString out;
        QString placed;
        for (const auto& row : *rows) {
            QString items;
            for (const auto& item : row) {
                // Pictures outside the text flow are the slide's backdrop, written with it.
                if (!NativeImagePlacement::parse(item.alt).isInline) {
                    continue;
                }
                if (const auto cell = takeFrame(cells, item.path)) {
                    placed += inlineMedium(item.path, item.alt, warnings, cell);
                } else {
                    items += inlineMedium(item.path, item.alt, warnings);
                }
            }
            if (!items.isEmpty()) {
                out += QStringLiteral("<div class=\"media-row\"") + style + u'>' + items +
                       QStringLiteral("</div>");
            }
        }
        return out + placed;
    }
    const CustomTextColors colors = deckColors();
    const QString text = context.footnotes.annotate(block.text.get(), colors.hasActiveColors());
    const QString markup = NativeInlineHTML::render(text, colors, images);
    // Raw HTML in it is written as the stage draws it: words and inline elements only, so
    // the paragraph holds it.
    if (markup.isEmpty()) {
        return {};
    }
    return QStringLiteral("<p") + style + u'>' + markup + QStringLiteral("</p>");
}

QString NativeHTMLExport::list(const Block& block, const NativeFootnotes& footnotes,
                               const QString& style, const NativeInlineHTML::ImageWriter& images,
                               std::optional<int>& buildItem) {
    const QString tag =
        block.kind.get() == BlockKind::numbered ? QStringLiteral("ol") : QStringLiteral("ul");
    const QString close = QStringLiteral("</li></") + tag + u'>';
    const ListItemList& items = block.items.get();
    // Nesting as the stage shows it: below the top entries, the first entry always on top.
    const int root = block.listRootLevel();
    const auto level = [&items, root](std::size_t i) {
        return i == 0 ? 0 : std::max(0, items[i]->indent.get() - root);
    };
    const std::optional<int> firstItem = buildItem;
    QString inner;
    int depth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (firstItem) {
            buildItem = *firstItem + static_cast<int>(i);
        }
        const int indent = level(i);
        while (depth < indent) {
            inner += u'<' + tag + u'>';
            ++depth;
        }
        while (depth > indent) {
            inner += close;
            --depth;
        }
        if (i > 0 && level(i - 1) == depth) {
            inner += QStringLiteral("</li>");
        }
        inner += QStringLiteral("<li><p>") +
                 inlineHTML(footnotes.annotate(items[i]->text.get(), false), images) +
                 QStringLiteral("</p>");
    }
    for (; depth > 0; --depth) {
        inner += close;
    }
    QString start;
    QString merged = style;
    if (block.kind.get() == BlockKind::numbered && !items.empty()) {
        const auto ordinal = items.front()->sourceOrdinal.get();
        if (ordinal && *ordinal != 1) {
            const QString n = QString::number(*ordinal);
            start = QStringLiteral(" start=\"") + n + u'"';
            merged = NativeExportLayout::merging(style, QStringLiteral("--list-start:") + n);
        }
    }
    return u'<' + tag + start + merged + u'>' + inner + close;
}

QString NativeHTMLExport::quote(const Block& block, const NativeFootnotes& footnotes,
                                const std::optional<QString>& author, const QString& style,
                                const NativeInlineHTML::ImageWriter& images) {
    QString text = footnotes.annotate(block.text.get(), false);
    QString name = author.value_or(QString());
    if (name.isEmpty()) {
        QStringList lines = text.split(u'\n');
        if (lines.size() >= 2) {
            const auto match = authorLine().match(lines.back());
            if (match.hasMatch()) {
                name = trimmedSpacesAndTabs(match.captured(1));
                lines.removeLast();
                text = lines.join(u'\n');
            }
        }
    }
    QString out = QStringLiteral("<blockquote") + style + QStringLiteral("><p>") +
                  inlineHTML(NativeMarkdownText::withQuoteHeadings(text), images) +
                  QStringLiteral("</p>");
    if (!name.isEmpty()) {
        out += QStringLiteral("<cite class=\"quote-author\">") + inlineHTML(name, images) +
               QStringLiteral("</cite>");
    }
    return out + QStringLiteral("</blockquote>");
}

QString NativeHTMLExport::table(const Block& block, const NativeSlideAppearance& appearance,
                                const std::optional<NativeExportLayout::Frame>& frame,
                                const QString& style, const NativeInlineHTML::ImageWriter& images) {
    const auto& rows = block.rows.get();
    if (rows.empty()) {
        return {};
    }
    // The columns the stage shares the table's width out into, at the width it laid the
    // table out at: the browser's own table layout shares it out otherwise, and the cells
    // and the pictures in them would stand off their frames.
    QString columns;
    QString placed = style;
    if (frame) {
        const NativeTableBlock::TableLayout layout =
            NativeTableBlock::tableLayout(block, frame->width / frame->shrink(), appearance);
        columns = QStringLiteral("<colgroup>");
        for (const double width : layout.columnWidths) {
            columns += QStringLiteral("<col style=\"width:") + NativeExportLayout::pixels(width) +
                       QStringLiteral("\">");
        }
        columns += QStringLiteral("</colgroup>");
        placed = NativeExportLayout::merging(style, QStringLiteral("table-layout:fixed"));
    }
    const QStringList& alignments = block.tableAlignments.get();
    const auto cells = [&](const auto& row, const QString& tag) {
        QString out;
        const QStringList& texts = row->cells.get();
        for (qsizetype j = 0; j < texts.size(); ++j) {
            out += u'<' + tag;
            if (j < alignments.size()) {
                if (const auto word = alignmentWord(alignments[j])) {
                    out += QStringLiteral(" style=\"text-align:") + *word + u'"';
                }
            }
            out += u'>' + inlineHTML(texts[j], images) + QStringLiteral("</") + tag + u'>';
        }
        return out;
    };
    QString out = QStringLiteral("<table") + placed + u'>' + columns +
                  QStringLiteral("<thead><tr>") + cells(rows.front(), QStringLiteral("th")) +
                  QStringLiteral("</tr></thead><tbody>");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        out +=
            QStringLiteral("<tr>") + cells(rows[i], QStringLiteral("td")) + QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</tbody></table>");
}

QString NativeHTMLExport::code(const Block& block, const HTMLSlideContext& context,
                               const QString& style, double width) const {
    const NativeStyleSheet sheet(*deck_, context.slide);
    double preferredSize = 19;
    if (sheet.sources.contains(QStringLiteral("code"))) {
        if (const auto scale = sheet.values(QStringLiteral("code")).scale) {
            preferredSize = 19 * *scale;
        }
    }
    const QString fenced = DeckParser::fenceLanguage(block.language.get());
    const QString language = fenced.isEmpty() ? context.options.codeLanguage.value : fenced;
    QString lines;
    const QStringList source = block.text.get().split(u'\n');
    for (qsizetype i = 0; i < source.size(); ++i) {
        lines += QStringLiteral("<span class=\"code-line\" data-line=\"") + QString::number(i + 1) +
                 QStringLiteral("\">");
        for (const auto& piece : NativeCodeHighlighter::tokens(source[i], language)) {
            const QString kind = tokenClass(piece.token);
            const QString text = NativeInlineHTML::escape(piece.text);
            lines += kind.isEmpty() ? text
                                    : QStringLiteral("<span class=\"") + kind +
                                          QStringLiteral("\">") + text + QStringLiteral("</span>");
        }
        if (source[i].isEmpty()) {
            lines += u' ';
        }
        lines += QStringLiteral("</span>");
    }
    const QString label = language.trimmed();
    const bool ascii = label.compare(QStringLiteral("ascii"), Qt::CaseInsensitive) == 0;
    QString out = QStringLiteral("<div class=\"code-block") +
                  (ascii ? QStringLiteral(" ascii-diagram") : QString()) +
                  QStringLiteral("\" data-highlights=\"[]\"") + style + u'>';
    if (!label.isEmpty() && label.compare(QStringLiteral("text"), Qt::CaseInsensitive) != 0) {
        out += QStringLiteral("<div class=\"code-label\">") + NativeInlineHTML::escape(label) +
               QStringLiteral("</div>");
    }
    out += QStringLiteral("<pre");
    if (ascii) {
        const QFont font =
            NativeASCIIDiagramTypography::font(block.text.get(), width - 28, preferredSize);
        out += QStringLiteral(
                   " style=\"white-space:pre;overflow-wrap:normal;word-break:normal;font-size:") +
               QString::fromStdString(base::num::formatDescription(font.pointSizeF())) +
               QStringLiteral("px;padding:14px;letter-spacing:0;text-transform:none\"");
    }
    return out + QStringLiteral("><code>") + lines + QStringLiteral("</code></pre></div>");
}

}  // namespace lumora
