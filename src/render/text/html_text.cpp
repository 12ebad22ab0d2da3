#include "render/text/html_text.h"

#include <gumbo.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <array>

namespace lumora::NativeHTMLText {
namespace {

// Elements that stand on lines of their own in a browser.
constexpr std::array blockElements{
    GUMBO_TAG_ADDRESS,  GUMBO_TAG_ARTICLE,    GUMBO_TAG_ASIDE,     GUMBO_TAG_BLOCKQUOTE,
    GUMBO_TAG_CAPTION,  GUMBO_TAG_CENTER,     GUMBO_TAG_DD,        GUMBO_TAG_DETAILS,
    GUMBO_TAG_DIR,      GUMBO_TAG_DIV,        GUMBO_TAG_DL,        GUMBO_TAG_DT,
    GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,    GUMBO_TAG_FOOTER,
    GUMBO_TAG_FORM,     GUMBO_TAG_H1,         GUMBO_TAG_H2,        GUMBO_TAG_H3,
    GUMBO_TAG_H4,       GUMBO_TAG_H5,         GUMBO_TAG_H6,        GUMBO_TAG_HEADER,
    GUMBO_TAG_HGROUP,   GUMBO_TAG_HR,         GUMBO_TAG_LEGEND,    GUMBO_TAG_LI,
    GUMBO_TAG_LISTING,  GUMBO_TAG_MAIN,       GUMBO_TAG_MENU,      GUMBO_TAG_NAV,
    GUMBO_TAG_OL,       GUMBO_TAG_P,          GUMBO_TAG_PLAINTEXT, GUMBO_TAG_PRE,
    GUMBO_TAG_SECTION,  GUMBO_TAG_SUMMARY,    GUMBO_TAG_TABLE,     GUMBO_TAG_TBODY,
    GUMBO_TAG_TFOOT,    GUMBO_TAG_THEAD,      GUMBO_TAG_TR,        GUMBO_TAG_UL,
    GUMBO_TAG_XMP,
};

// Elements a browser shows or applies as something other than text; their insides are no
// text either.
constexpr std::array shownWithoutText{
    GUMBO_TAG_APPLET, GUMBO_TAG_AUDIO,    GUMBO_TAG_CANVAS, GUMBO_TAG_EMBED,  GUMBO_TAG_IFRAME,
    GUMBO_TAG_IMAGE,  GUMBO_TAG_IMG,      GUMBO_TAG_INPUT,  GUMBO_TAG_MATH,   GUMBO_TAG_METER,
    GUMBO_TAG_OBJECT, GUMBO_TAG_PROGRESS, GUMBO_TAG_SCRIPT, GUMBO_TAG_SELECT, GUMBO_TAG_STYLE,
    GUMBO_TAG_SVG,    GUMBO_TAG_TEXTAREA, GUMBO_TAG_VIDEO,
};

// Elements whose insides a browser never shows and that show nothing themselves.
constexpr std::array hiddenElements{
    GUMBO_TAG_BASE,     GUMBO_TAG_HEAD,     GUMBO_TAG_LINK,     GUMBO_TAG_META,  GUMBO_TAG_NOEMBED,
    GUMBO_TAG_NOFRAMES, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_TITLE,
};

template <std::size_t N>
bool among(GumboTag tag, const std::array<GumboTag, N>& list) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

bool isHTMLSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

QString attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found != nullptr ? QString::fromUtf8(found->value) : QString();
}

std::optional<Picture> pictureOf(const GumboElement& element) {
    const QString source = attribute(element, "src").trimmed();
    if (source.isEmpty()) {
        return std::nullopt;
    }
    return Picture{source, attribute(element, "alt"), attribute(element, "width").trimmed(),
                   attribute(element, "height").trimmed()};
}

class Reader {
  public:
    void node(const GumboNode& node) {
        switch (node.type) {
            case GUMBO_NODE_DOCUMENT:
                children(node.v.document.children);
                break;
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                text(QString::fromUtf8(node.v.text.text));
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                element(node.v.element);
                break;
            case GUMBO_NODE_COMMENT:
                break;
        }
    }

    Words finished() {
        while (words_.text.endsWith(u'\n')) {
            words_.text.chop(1);
        }
        return std::move(words_);
    }

  private:
    void children(const GumboVector& list) {
        for (unsigned i = 0; i < list.length; ++i) {
            node(*static_cast<const GumboNode*>(list.data[i]));
        }
    }

    void element(const GumboElement& element) {
        const GumboTag tag =
            element.tag_namespace == GUMBO_NAMESPACE_HTML ? element.tag : GUMBO_TAG_UNKNOWN;
        if (tag == GUMBO_TAG_IMG) {
            if (auto shown = pictureOf(element)) {
                // A picture stands in the line like a word.
                if (space_) {
                    words_.text += u' ';
                    space_ = false;
                }
                words_.text += QChar::ObjectReplacementCharacter;
                words_.pictures.push_back(std::move(*shown));
                return;
            }
        }
        if (element.tag == GUMBO_TAG_SVG || element.tag == GUMBO_TAG_MATH ||
            among(tag, shownWithoutText)) {
            words_.leavesOut = true;
            return;
        }
        if (among(tag, hiddenElements)) {
            return;
        }
        if (tag == GUMBO_TAG_BR) {
            words_.text += u'\n';
            space_ = false;
            return;
        }
        const bool block = among(tag, blockElements);
        if (block) {
            endLine();
        } else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
            // Cells of a row stand side by side.
            space_ = lineHasText();
        }
        children(element.children);
        if (block) {
            endLine();
        }
    }

    // White space folds into one space between words and disappears at a line's edges.
    void text(const QString& piece) {
        for (const QChar c : piece) {
            if (isHTMLSpace(c.unicode())) {
                space_ = lineHasText();
                continue;
            }
            if (space_) {
                words_.text += u' ';
                space_ = false;
            }
            words_.text += c;
        }
    }

    bool lineHasText() const { return !words_.text.isEmpty() && !words_.text.endsWith(u'\n'); }

    void endLine() {
        if (lineHasText()) {
            words_.text += u'\n';
        }
        space_ = false;
    }

    Words words_;
    bool space_ = false;  // a space is due before the next word
};

// An HTML fragment read with the HTML5 parser as the inside of a div; its nodes are the
// children of the root element.
class Fragment {
  public:
    explicit Fragment(const QString& fragment) : bytes_(fragment.toUtf8()) {
        options_.fragment_context = GUMBO_TAG_DIV;
        options_.fragment_namespace = GUMBO_NAMESPACE_HTML;
        output_ = gumbo_parse_with_options(&options_, bytes_.constData(),
                                           static_cast<std::size_t>(bytes_.size()));
    }
    ~Fragment() {
        if (output_ != nullptr) {
            gumbo_destroy_output(&options_, output_);
        }
    }
    Fragment(const Fragment&) = delete;
    Fragment& operator=(const Fragment&) = delete;

    // The root element, or null when the parser gave nothing.
    const GumboNode* root() const { return output_ != nullptr ? output_->root : nullptr; }

  private:
    const QByteArray bytes_;
    GumboOptions options_ = kGumboDefaultOptions;
    GumboOutput* output_ = nullptr;
};

}  // namespace

Words words(const QString& fragment) {
    const Fragment parsed(fragment);
    if (parsed.root() == nullptr) {
        return {};
    }
    Reader reader;
    reader.node(*parsed.root());
    return reader.finished();
}

namespace {

// The text of a preformatted element as written: every text node whole, a line feed for
// a <br>.
void appendVerbatim(const GumboNode& node, QString& text) {
    switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            text += QString::fromUtf8(node.v.text.text);
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            if (node.v.element.tag == GUMBO_TAG_BR) {
                text += u'\n';
                break;
            }
            for (unsigned i = 0; i < node.v.element.children.length; ++i) {
                appendVerbatim(*static_cast<const GumboNode*>(node.v.element.children.data[i]),
                               text);
            }
            break;
        default:
            break;
    }
}

// The language a class attribute names: "language-python" or "lang-python".
QString languageOf(const GumboElement& element) {
    for (const QString& name : attribute(element, "class").split(u' ', Qt::SkipEmptyParts)) {
        for (const QLatin1String prefix : {QLatin1String("language-"), QLatin1String("lang-")}) {
            if (name.startsWith(prefix) && name.size() > prefix.size()) {
                return name.mid(prefix.size());
            }
        }
    }
    return {};
}

// The one element among the children, white space aside; null when there are others.
const GumboNode* onlyElement(const GumboVector& children) {
    const GumboNode* found = nullptr;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_COMMENT) {
            continue;
        }
        if (child->type != GUMBO_NODE_ELEMENT || found != nullptr) {
            return nullptr;
        }
        found = child;
    }
    return found;
}

}  // namespace

std::optional<Preformatted> preformatted(const QString& fragment) {
    if (!fragment.trimmed().startsWith(QStringLiteral("<pre"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const Fragment parsed(fragment);
    if (parsed.root() == nullptr) {
        return std::nullopt;
    }
    const GumboNode* pre = onlyElement(parsed.root()->v.element.children);
    if (pre == nullptr || pre->v.element.tag != GUMBO_TAG_PRE) {
        return std::nullopt;
    }
    Preformatted shown;
    appendVerbatim(*pre, shown.text);
    if (shown.text.endsWith(u'\n')) {
        shown.text.chop(1);
    }
    shown.language = languageOf(pre->v.element);
    const GumboNode* code = onlyElement(pre->v.element.children);
    if (shown.language.isEmpty() && code != nullptr && code->v.element.tag == GUMBO_TAG_CODE) {
        shown.language = languageOf(code->v.element);
    }
    return shown;
}

std::optional<Picture> picture(const QString& tag) {
    const QString trimmed = tag.trimmed();
    if (!trimmed.startsWith(QStringLiteral("<img"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    Words read = words(trimmed);
    if (read.pictures.size() != 1) {
        return std::nullopt;
    }
    return std::move(read.pictures.front());
}

TagRole tagRole(const QString& tag) {
    const QString trimmed = tag.trimmed();
    if (!trimmed.startsWith(u'<')) {
        return TagRole::other;
    }
    qsizetype start = trimmed.startsWith(QStringLiteral("</")) ? 2 : 1;
    qsizetype end = start;
    while (end < trimmed.size() && trimmed.at(end).isLetterOrNumber() &&
           trimmed.at(end).unicode() < 128) {
        ++end;
    }
    if (end == start) {
        return TagRole::other;  // a comment, a declaration or no tag at all
    }
    const QByteArray name = trimmed.mid(start, end - start).toLower().toLatin1();
    const GumboTag known = gumbo_tagn_enum(name.constData(), static_cast<unsigned>(name.size()));
    if (known == GUMBO_TAG_BR) {
        return TagRole::lineBreak;
    }
    // The parser knows no "dialog" element, which a browser sets apart like a div.
    return among(known, blockElements) || name == "dialog" ? TagRole::blockEdge : TagRole::other;
}

}  // namespace lumora::NativeHTMLText
