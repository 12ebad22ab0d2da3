#include "export/html/native_inline_html.h"

#include "export/html/html_sanitizer.h"
#include "look/visual_palette.h"
#include "render/formula/source.h"
#include "render/text/html_text.h"
#include "render/text/inline_markdown.h"
#include "render/text/line_breaks.h"

#include <QRegularExpression>

#include <cmark-gfm.h>

#include <cstring>
#include <memory>
#include <vector>

namespace lumora::NativeInlineHTML {
namespace {

constexpr char16_t dimOpen = NativeMarkdownText::dimOpen;
constexpr char16_t dimClose = NativeMarkdownText::dimClose;
constexpr char16_t referenceOpen = NativeMarkdownText::footnoteOpen;
constexpr char16_t referenceClose = NativeMarkdownText::footnoteClose;

const QString dimStart = QStringLiteral("<span class=\"dim\">");
const QString spanEnd = QStringLiteral("</span>");

QString literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

bool isStrikethrough(cmark_node* node) {
    const char* name = cmark_node_get_type_string(node);
    return name != nullptr && std::strcmp(name, "strikethrough") == 0;
}

// Runs of spaces stand in a line of slide text as the stage draws them: a browser would fold
// each run into one space, so it is kept in a span that preserves it (and may still break
// after it, as the stage breaks a line there).
QString keptSpaces(const QString& escaped) {
    static const QRegularExpression runs(QStringLiteral("( {2,})"));
    if (!escaped.contains(QStringLiteral("  "))) {
        return escaped;
    }
    QString out = escaped;
    return out.replace(runs, QStringLiteral("<span class=\"spaces\">\\1</span>"));
}

QString withoutReferenceMarks(QString text) {
    text.remove(QChar(referenceOpen));
    text.remove(QChar(referenceClose));
    return text;
}

// The text of an image's description: its text and code pieces, breaks as spaces.
QString plainText(cmark_node* node) {
    QString text;
    for (cmark_node* child = cmark_node_first_child(node); child != nullptr;
         child = cmark_node_next(child)) {
        switch (cmark_node_get_type(child)) {
            case CMARK_NODE_TEXT:
            case CMARK_NODE_CODE:
                text += literal(child);
                break;
            case CMARK_NODE_SOFTBREAK:
            case CMARK_NODE_LINEBREAK:
                text += u' ';
                break;
            default:
                text += plainText(child);
                break;
        }
    }
    return text;
}

struct TreeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using Tree = std::unique_ptr<cmark_node, TreeDeleter>;

Tree parsed(const QString& text) {
    Tree tree(NativeMarkdownText::parseDocument(text));
    if (tree) {
        cmark_consolidate_text_nodes(tree.get());
    }
    return tree;
}

// Shared by both writers: the walk over the tree and the nodes written the same way.
class WalkerBase {
  public:
    explicit WalkerBase(ImageWriter images) : images_(std::move(images)) {}
    virtual ~WalkerBase() = default;

    void walk(cmark_node* root) {
        cmark_iter* iterator = cmark_iter_new(root);
        cmark_event_type event;
        while ((event = cmark_iter_next(iterator)) != CMARK_EVENT_DONE) {
            cmark_node* node = cmark_iter_get_node(iterator);
            if (event == CMARK_EVENT_ENTER) {
                followsPicture_ = afterPicture_;
                afterPicture_ = false;
                if (cmark_node_get_type(node) == CMARK_NODE_PARAGRAPH &&
                    cmark_node_previous(node) != nullptr) {
                    breaks_.paragraphBreak();
                }
                if (!enter(node)) {
                    // The node wrote its children itself, or nothing: skip them.
                    cmark_iter_reset(iterator, node, CMARK_EVENT_EXIT);
                    exitSkipped(node);
                }
            } else {
                exit(node);
            }
        }
        cmark_iter_free(iterator);
    }

    QString html;
    bool needsSanitizing = false;

  protected:
    // The line breaks due before a piece of text, written; the text loses the spaces a new
    // line would begin with. False when nothing of the text is left to write.
    bool startText(QString& text) {
        const int count = breaks_.beforeText(text);
        if (text.isEmpty()) {
            return false;
        }
        writeBreaks(count);
        return true;
    }

    // The line breaks due before something other than text, written.
    void startContent() { writeBreaks(breaks_.beforeContent()); }

    virtual void writeBreaks(int count) {
        for (int i = 0; i < count; ++i) {
            html += QStringLiteral("<br>\n");
        }
    }

    // The text of a text node, without the attribute list in braces that another tool
    // writes right after a picture.
    QString textOf(cmark_node* node) const {
        const QString text = literal(node);
        return followsPicture_ ? NativeMarkdownText::withoutAttributeList(text) : text;
    }

    // A tag of raw HTML in the text: a picture is written as the pictures of the text are;
    // a line break or a block element's edge breaks the line as the stage breaks it (the
    // element itself is not written, so the text keeps its lines); any other tag is
    // written as it is.
    void inlineTag(const QString& raw) {
        if (const auto shown = NativeHTMLText::picture(raw)) {
            picture(shown->source, QString());
            return;
        }
        switch (NativeHTMLText::tagRole(raw)) {
            case NativeHTMLText::TagRole::lineBreak:
                breaks_.breakTag();
                return;
            case NativeHTMLText::TagRole::blockEdge:
                breaks_.blockEdge();
                return;
            case NativeHTMLText::TagRole::other:
                break;
        }
        needsSanitizing = true;
        html += raw;
    }

    // A block of HTML: its words on lines of their own, and its pictures among them, as
    // the stage draws them.
    void htmlBlock(const QString& markup) {
        breaks_.blockEdge();
        const NativeHTMLText::Words words = NativeHTMLText::words(markup);
        const QStringList lines = words.text.split(u'\n');
        std::size_t shown = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                breaks_.hardBreak();
            }
            const QStringList pieces = lines[i].split(QChar::ObjectReplacementCharacter);
            for (qsizetype p = 0; p < pieces.size(); ++p) {
                if (p > 0 && shown < words.pictures.size()) {
                    picture(words.pictures[shown++].source, QString());
                }
                QString piece = pieces[p];
                if (startText(piece)) {
                    html += keptSpaces(dimSpans(escape(piece)));
                }
            }
        }
        breaks_.blockEdge();
    }

    TextLineBreaks breaks_;

    // Returns false when the children are not to be visited.
    virtual bool enter(cmark_node* node) = 0;
    virtual void exit(cmark_node* node) = 0;
    virtual void exitSkipped(cmark_node*) {}

    void image(cmark_node* node) {
        afterPicture_ = true;
        const char* url = cmark_node_get_url(node);
        if (url == nullptr || *url == '\0') {
            return;
        }
        picture(withoutReferenceMarks(QString::fromUtf8(url)),
                withoutReferenceMarks(plainText(node)));
    }

    void picture(const QString& source, const QString& description) {
        startContent();
        if (images_) {
            std::optional<QString> link;
            if (!links_.empty()) {
                link = links_.back();
            }
            html += images_(source.trimmed(), description, link);
            return;
        }
        needsSanitizing = true;
        html += QStringLiteral("<img src=\"") + escape(source) + QStringLiteral("\" alt=\"") +
                escape(description) + QStringLiteral("\">");
    }

    // A link with a safe destination opens an a element; any other keeps only its text.
    void openLink(cmark_node* node) {
        const char* url = cmark_node_get_url(node);
        const auto safe = safeDestination(
            withoutReferenceMarks(url != nullptr ? QString::fromUtf8(url) : QString()));
        if (safe) {
            html += QStringLiteral("<a href=\"") + escape(*safe) + QStringLiteral("\">");
        }
        links_.push_back(safe);
    }

    void closeLink() {
        if (links_.back()) {
            html += QStringLiteral("</a>");
        }
        links_.pop_back();
    }

  private:
    ImageWriter images_;
    std::vector<std::optional<QString>> links_;
    bool afterPicture_ = false;    // the last node entered was a picture
    bool followsPicture_ = false;  // the node being entered comes right after a picture
};

class Walker final : public WalkerBase {
  public:
    using WalkerBase::WalkerBase;

  protected:
    bool enter(cmark_node* node) override {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_TEXT: {
                QString text = textOf(node);
                if (startText(text)) {
                    html += keptSpaces(dimSpans(escape(text)));
                }
                return false;
            }
            case CMARK_NODE_EMPH:
                html += QStringLiteral("<em>");
                return true;
            case CMARK_NODE_STRONG:
                html += QStringLiteral("<strong>");
                return true;
            case CMARK_NODE_CODE:
                startContent();
                html += QStringLiteral("<code>") + keptSpaces(escape(literal(node))) +
                        QStringLiteral("</code>");
                return false;
            case CMARK_NODE_SOFTBREAK:
            case CMARK_NODE_LINEBREAK:
                breaks_.lineBreak();
                return false;
            case CMARK_NODE_LINK:
                openLink(node);
                return true;
            case CMARK_NODE_IMAGE:
                image(node);
                return false;
            case CMARK_NODE_HTML_INLINE:
                inlineTag(literal(node));
                return false;
            case CMARK_NODE_HTML_BLOCK:
                htmlBlock(literal(node));
                return false;
            case CMARK_NODE_CODE_BLOCK:
            case CMARK_NODE_THEMATIC_BREAK:
                return false;
            default:
                if (isStrikethrough(node)) {
                    html += QStringLiteral("<del>");
                }
                return true;
        }
    }

    void exit(cmark_node* node) override {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_EMPH:
                html += QStringLiteral("</em>");
                break;
            case CMARK_NODE_STRONG:
                html += QStringLiteral("</strong>");
                break;
            case CMARK_NODE_LINK:
                closeLink();
                break;
            default:
                if (isStrikethrough(node)) {
                    html += QStringLiteral("</del>");
                }
                break;
        }
    }
};

class CustomColorWalker final : public WalkerBase {
  public:
    CustomColorWalker(const CustomTextColors& colors, NativeFormulaSource::Prepared formulas,
                      ImageWriter images)
        : WalkerBase(std::move(images)), colors_(colors), formulaSource_(std::move(formulas)) {}

  protected:
    bool enter(cmark_node* node) override {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_TEXT:
                text(textOf(node));
                return false;
            case CMARK_NODE_EMPH:
                saved_.push_back(italic_);
                italic_ = true;
                html += QStringLiteral("<em>");
                return true;
            case CMARK_NODE_STRONG:
                saved_.push_back(bold_);
                bold_ = true;
                html += QStringLiteral("<strong>");
                return true;
            case CMARK_NODE_CODE:
                startContent();
                html += QStringLiteral("<code>");
                ++excludedDepth_;
                appendText(literal(node));
                --excludedDepth_;
                html += QStringLiteral("</code>");
                return false;
            case CMARK_NODE_SOFTBREAK:
            case CMARK_NODE_LINEBREAK:
                dim_ = false;
                breaks_.lineBreak();
                return false;
            case CMARK_NODE_LINK:
                ++excludedDepth_;
                openLink(node);
                return true;
            case CMARK_NODE_IMAGE:
                image(node);
                return false;
            case CMARK_NODE_HTML_BLOCK:
                htmlBlock(withoutReferenceMarks(literal(node)));
                return false;
            case CMARK_NODE_HTML_INLINE:
                inlineHTML(withoutReferenceMarks(literal(node)));
                return false;
            case CMARK_NODE_CODE_BLOCK:
            case CMARK_NODE_THEMATIC_BREAK:
                return false;
            default:
                if (isStrikethrough(node)) {
                    ++excludedDepth_;
                    html += QStringLiteral("<del>");
                }
                return true;
        }
    }

    void exit(cmark_node* node) override {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_EMPH:
                html += QStringLiteral("</em>");
                italic_ = saved_.back();
                saved_.pop_back();
                break;
            case CMARK_NODE_STRONG:
                html += QStringLiteral("</strong>");
                bold_ = saved_.back();
                saved_.pop_back();
                break;
            case CMARK_NODE_LINK:
                closeLink();
                --excludedDepth_;
                break;
            default:
                if (isStrikethrough(node)) {
                    html += QStringLiteral("</del>");
                    --excludedDepth_;
                }
                break;
        }
    }

    void writeBreaks(int count) override {
        if (count > 0) {
            dim_ = false;
        }
        WalkerBase::writeBreaks(count);
    }

  private:
    void text(QString value) {
        if (!startText(value)) {
            return;
        }
        for (const auto& part : formulaSource_.parts(value)) {
            if (part.kind == NativeFormulaSource::Prepared::Part::Kind::text) {
                appendText(part.text);
                continue;
            }
            const QString formula = QStringLiteral("$$") +
                                    escape(withoutReferenceMarks(part.text)) + QStringLiteral("$$");
            html += dim_ ? dimStart + formula + spanEnd : formula;
        }
    }

    void appendText(const QString& value) {
        QString segment;
        const auto flush = [&] {
            appendSegment(segment);
            segment.clear();
        };
        for (const QChar c : value) {
            switch (c.unicode()) {
                case dimOpen:
                    flush();
                    dim_ = true;
                    break;
                case dimClose:
                    flush();
                    dim_ = false;
                    break;
                case referenceOpen:
                    flush();
                    protectedReference_ = true;
                    break;
                case referenceClose:
                    flush();
                    protectedReference_ = false;
                    break;
                case u'\n':
                    flush();
                    dim_ = false;
                    html += u'\n';
                    break;
                default:
                    segment += c;
                    break;
            }
        }
        flush();
    }

    void appendSegment(const QString& segment) {
        if (segment.isEmpty()) {
            return;
        }
        const QString escaped = keptSpaces(escape(segment));
        if (dim_) {
            html += dimStart + escaped + spanEnd;
            return;
        }
        if (excludedDepth_ == 0 && inlineHTMLDepth_ == 0 && !protectedReference_) {
            if (const auto color = activeColor()) {
                html += QStringLiteral("<span style=\"color:") + escape(*color) +
                        QStringLiteral("\">") + escaped + spanEnd;
                return;
            }
        }
        html += escaped;
    }

    std::optional<QString> selectionColor(const CustomTextColors::Selection& selection) const {
        if (!selection.isEnabled) {
            return std::nullopt;
        }
        const QString hex = VisualPalette::normalizedHex(selection.color, QString());
        return hex.isEmpty() ? std::nullopt : std::optional(hex);
    }

    std::optional<QString> activeColor() const {
        if (bold_) {
            if (const auto strong = selectionColor(colors_.strong)) {
                return strong;
            }
            return italic_ ? selectionColor(colors_.emphasis) : std::nullopt;
        }
        if (italic_) {
            return selectionColor(colors_.emphasis);
        }
        return selectionColor(colors_.text);
    }

    void inlineHTML(const QString& raw) {
        const QString tag = raw.trimmed().toLower();
        if (tag.startsWith(QStringLiteral("</"))) {
            inlineHTMLDepth_ = std::max(0, inlineHTMLDepth_ - 1);
        } else if (tag.startsWith(u'<') && !tag.startsWith(QStringLiteral("<!")) &&
                   !tag.endsWith(QStringLiteral("/>")) && !tag.startsWith(QStringLiteral("<br")) &&
                   !tag.startsWith(QStringLiteral("<img")) &&
                   !tag.startsWith(QStringLiteral("<hr"))) {
            ++inlineHTMLDepth_;
        }
        inlineTag(raw);
    }

    const CustomTextColors& colors_;
    const NativeFormulaSource::Prepared formulaSource_;
    bool bold_ = false;
    bool italic_ = false;
    int excludedDepth_ = 0;
    int inlineHTMLDepth_ = 0;
    bool protectedReference_ = false;
    bool dim_ = false;
    std::vector<bool> saved_;
};

}  // namespace

QString escape(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

QString dimSpans(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool open = false;
    for (const QChar c : text) {
        if (c == QChar(dimOpen)) {
            if (!open) {
                out += dimStart;
                open = true;
            }
        } else if (c == QChar(dimClose)) {
            if (open) {
                out += spanEnd;
                open = false;
            }
        } else if (c == u'\n') {
            if (open) {
                out += spanEnd;
                open = false;
            }
            out += c;
        } else {
            out += c;
        }
    }
    if (open) {
        out += spanEnd;
    }
    return out;
}

std::optional<QString> safeDestination(const QString& destination) {
    return NativeMarkdownText::safeURL(destination);
}

QString render(const QString& text, const CustomTextColors& customTextColors,
               const ImageWriter& images) {
    QString marked = text;
    marked.replace(QStringLiteral("[dim]"), QString(QChar(dimOpen)));
    marked.replace(QStringLiteral("[/dim]"), QString(QChar(dimClose)));
    std::unique_ptr<WalkerBase> walker;
    Tree tree;
    if (customTextColors.hasActiveColors()) {
        NativeFormulaSource::Prepared formulas = NativeFormulaSource::protectInline(marked);
        tree = parsed(NativeMarkdownText::withLiteralLineStarts(formulas.markdown));
        walker = std::make_unique<CustomColorWalker>(customTextColors, std::move(formulas), images);
    } else {
        tree = parsed(NativeMarkdownText::withLiteralLineStarts(marked));
        walker = std::make_unique<Walker>(images);
    }
    if (!tree) {
        return {};
    }
    walker->walk(tree.get());
    // Raw HTML in a line is closed on itself, so that it cannot take the page's next
    // elements into an element it leaves open.
    return walker->needsSanitizing ? HTMLSanitizer::sanitized(HTMLSanitizer::balanced(walker->html))
                                   : walker->html;
}

}  // namespace lumora::NativeInlineHTML
