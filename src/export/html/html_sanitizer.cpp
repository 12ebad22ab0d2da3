#include "export/html/html_sanitizer.h"

#include <gumbo.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::HTMLSanitizer {
namespace {

using Range = std::pair<std::size_t, std::size_t>;  // [begin, end) in bytes

// Elements taken out with everything inside them: they run code, load documents or
// change how the whole page loads.
constexpr std::string_view removedElements[] = {
    "script", "link", "meta", "base", "object", "embed", "applet", "frame", "frameset", "portal",
};

// Attributes whose address the browser fetches as soon as the element exists.
constexpr std::string_view loadingAttributes[] = {
    "src",      "srcset",   "poster",  "data",        "background", "lowsrc", "dynsrc",     "ping",
    "manifest", "codebase", "archive", "imagesrcset", "icon",       "action", "formaction",
};

// Elements whose "href" is fetched (the rest only navigate when clicked).
constexpr std::string_view fetchingHrefElements[] = {"image", "use", "feimage", "link", "script"};

// Elements that would show a whole document even from an embedded address.
constexpr std::string_view documentFrames[] = {"iframe", "frame", "object", "embed"};

template <std::size_t N>
bool among(std::string_view name, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return out;
}

// An attribute value as a browser compares addresses: lower case, without the white space
// and control characters that browsers skip inside a scheme.
std::string compact(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            continue;
        }
        out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
    }
    return out;
}

bool isMediaData(const std::string& address) {
    return address.starts_with("data:image/") || address.starts_with("data:video/") ||
           address.starts_with("data:audio/");
}

std::string elementName(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        return gumbo_normalized_tagname(element.tag);
    }
    GumboStringPiece piece = element.original_tag;
    if (piece.length == 0) {
        return {};
    }
    gumbo_tag_from_original_text(&piece);
    return lowered(std::string_view(piece.data, piece.length));
}

class Cutter {
  public:
    explicit Cutter(const QByteArray& bytes) : bytes_(bytes) {}

    void walk(const GumboNode* node) {
        if (node->type == GUMBO_NODE_DOCUMENT) {
            walkChildren(node->v.document.children);
            return;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) {
            return;
        }
        const GumboElement& element = node->v.element;
        const std::string name = elementName(element);
        if (element.original_tag.length > 0 && removesWhole(name, element)) {
            cut(offset(element.original_tag.data), elementEnd(element));
            return;
        }
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            if (attribute->original_name.length > 0 && removesAttribute(name, *attribute)) {
                cutAttribute(*attribute);
            }
        }
        walkChildren(element.children);
    }

    std::vector<Range> ranges;

  private:
    void walkChildren(const GumboVector& children) {
        for (unsigned i = 0; i < children.length; ++i) {
            walk(static_cast<const GumboNode*>(children.data[i]));
        }
    }

    static bool removesWhole(const std::string& name, const GumboElement& element) {
        if (among(name, removedElements)) {
            return true;
        }
        // A picture whose address would be taken away would show as a broken one.
        if (name == "img") {
            const GumboAttribute* source = gumbo_get_attribute(&element.attributes, "src");
            return source == nullptr || !isMediaData(compact(source->value));
        }
        if (name == "style") {
            std::string text;
            for (unsigned i = 0; i < element.children.length; ++i) {
                const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
                    child->type == GUMBO_NODE_CDATA) {
                    text += child->v.text.text;
                }
            }
            return fetchesInStyle(text);
        }
        return false;
    }

    // Style text that could fetch or run something: addresses, imports, old expressions.
    static bool fetchesInStyle(std::string_view text) {
        std::string plain;
        for (const char c : compact(text)) {
            if (c != '\\') {
                plain.push_back(c);
            }
        }
        return plain.find("url(") != std::string::npos ||
               plain.find("@import") != std::string::npos ||
               plain.find("expression(") != std::string::npos ||
               plain.find("image-set(") != std::string::npos ||
               plain.find("image(") != std::string::npos;
    }

    static bool removesAttribute(const std::string& element, const GumboAttribute& attribute) {
        std::string name = lowered(attribute.name);
        // A handler's name is refused whole as well as after a prefix: "oncl:x" is no
        // handler to a browser, but nothing that reads as one is kept.
        if (name.starts_with("on")) {
            return true;
        }
        if (const auto colon = name.rfind(':'); colon != std::string::npos) {
            name = name.substr(colon + 1);  // "xlink:href" acts as "href"
        }
        if (name.starts_with("on") || name == "srcdoc") {
            return true;
        }
        const std::string value = compact(attribute.value);
        if (value.find("javascript:") != std::string::npos ||
            value.find("vbscript:") != std::string::npos) {
            return true;
        }
        if (name == "style") {
            return fetchesInStyle(attribute.value);
        }
        if (value.starts_with("data:") && !isMediaData(value)) {
            return true;
        }
        if (among(name, loadingAttributes)) {
            return among(element, documentFrames) || !isMediaData(value);
        }
        if (name == "href" && among(element, fetchingHrefElements)) {
            return !value.starts_with("#") && !isMediaData(value);
        }
        return false;
    }

    std::size_t offset(const char* pointer) const {
        return static_cast<std::size_t>(pointer - bytes_.constData());
    }

    std::size_t elementEnd(const GumboElement& element) const {
        if (element.original_end_tag.length > 0) {
            return offset(element.original_end_tag.data) + element.original_end_tag.length;
        }
        // Without an end tag an element with content runs on to the end, as a browser reads
        // an unclosed script; an empty one (a void element such as meta) is its start tag.
        const std::size_t start = offset(element.original_tag.data);
        return element.children.length == 0 ? start + element.original_tag.length
                                            : static_cast<std::size_t>(bytes_.size());
    }

    void cutAttribute(const GumboAttribute& attribute) {
        std::size_t begin = offset(attribute.original_name.data);
        std::size_t end = begin + attribute.original_name.length;
        if (attribute.original_value.length > 0) {
            end = std::max(end,
                           offset(attribute.original_value.data) + attribute.original_value.length);
        }
        // The white space before the name goes with it.
        while (begin > 0) {
            const char c = bytes_.at(static_cast<qsizetype>(begin - 1));
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
                break;
            }
            --begin;
        }
        cut(begin, end);
    }

    void cut(std::size_t begin, std::size_t end) {
        const auto size = static_cast<std::size_t>(bytes_.size());
        begin = std::min(begin, size);
        end = std::min(std::max(end, begin), size);
        if (end > begin) {
            ranges.emplace_back(begin, end);
        }
    }

    const QByteArray& bytes_;
};

struct Parsed {
    QByteArray bytes;
    GumboOutput* output = nullptr;
    GumboOptions options = kGumboDefaultOptions;

    explicit Parsed(const QString& fragment) : bytes(fragment.toUtf8()) {
        options.fragment_context = GUMBO_TAG_DIV;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
        output = gumbo_parse_with_options(&options, bytes.constData(),
                                          static_cast<std::size_t>(bytes.size()));
    }
    ~Parsed() {
        if (output != nullptr) {
            gumbo_destroy_output(&options, output);
        }
    }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
};

// One pass; the text unchanged when nothing was cut.
QString pass(const QString& fragment, bool& changed) {
    const Parsed parsed(fragment);
    changed = false;
    if (parsed.output == nullptr) {
        return fragment;
    }
    Cutter cutter(parsed.bytes);
    cutter.walk(parsed.output->document);
    if (cutter.ranges.empty()) {
        return fragment;
    }
    std::sort(cutter.ranges.begin(), cutter.ranges.end());
    QByteArray out;
    out.reserve(parsed.bytes.size());
    std::size_t at = 0;
    for (const auto& [begin, end] : cutter.ranges) {
        if (begin > at) {
            out.append(parsed.bytes.constData() + at, static_cast<qsizetype>(begin - at));
        }
        at = std::max(at, end);
    }
    if (at < static_cast<std::size_t>(parsed.bytes.size())) {
        out.append(parsed.bytes.constData() + at,
                   static_cast<qsizetype>(static_cast<std::size_t>(parsed.bytes.size()) - at));
    }
    changed = true;
    return QString::fromUtf8(out);
}

// Elements that never have content or an end tag.
constexpr std::string_view voidElements[] = {
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",  "image",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr",
};

// Elements whose text is read as it stands, without entities or tags.
constexpr std::string_view rawTextElements[] = {
    "iframe", "noembed", "noframes", "noscript", "script", "style", "xmp",
};

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out.push_back(c);
        }
    }
}

// Writes a parsed fragment back in tree order: start tags as the author wrote them, text
// and comments from their decoded content, and an end tag for every element opened.
class Balancer {
  public:
    void writeChildren(const GumboVector& children, std::string_view parent) {
        for (unsigned i = 0; i < children.length; ++i) {
            write(static_cast<const GumboNode*>(children.data[i]), parent);
        }
    }

    std::string out;

  private:
    void write(const GumboNode* node, std::string_view parent) {
        switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
                if (among(parent, rawTextElements)) {
                    out += node->v.text.text;
                } else {
                    appendEscaped(out, node->v.text.text);
                }
                return;
            case GUMBO_NODE_CDATA:
                out += "<![CDATA[";
                out += node->v.text.text;
                out += "]]>";
                return;
            case GUMBO_NODE_COMMENT:
                out += "<!--";
                out += node->v.text.text;
                out += "-->";
                return;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                writeElement(node);
                return;
            case GUMBO_NODE_DOCUMENT:
                writeChildren(node->v.document.children, {});
                return;
        }
    }

    void writeElement(const GumboNode* node) {
        const GumboElement& element = node->v.element;
        const std::string name = elementName(element);
        const std::string_view tag(element.original_tag.data, element.original_tag.length);
        // Elements the tree builder implied ("tbody") or made of a closing tag that closed
        // nothing ("</p>", "</br>") are not the author's: their content stays, their tags go.
        if (name.empty() || (node->parse_flags & GUMBO_INSERTION_BY_PARSER) != 0 ||
            !tag.starts_with('<') || tag.starts_with("</")) {
            writeChildren(element.children, name);
            return;
        }
        if (name == "plaintext") {
            // Nothing ends it in a page; its text is what the author meant to show.
            out += "<pre>";
            for (unsigned i = 0; i < element.children.length; ++i) {
                const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                    appendEscaped(out, child->v.text.text);
                }
            }
            out += "</pre>";
            return;
        }
        out += tag;
        if (among(name, voidElements)) {
            writeChildren(element.children, name);
            return;
        }
        const bool selfClosing = tag.ends_with("/>");
        if (selfClosing && element.tag_namespace != GUMBO_NAMESPACE_HTML) {
            // Foreign content honours "/>": the element is already closed.
            writeChildren(element.children, name);
            return;
        }
        if (selfClosing) {
            // "<div h-3 />" reads as an open div in HTML; the author closed it.
            out += "</" + name + ">";
            writeChildren(element.children, {});
            return;
        }
        writeChildren(element.children, name);
        const std::string_view end(element.original_end_tag.data, element.original_end_tag.length);
        // An end tag the tree builder credited to this element may be another's ("</div>"
        // closing an open span too): only the element's own is kept as written.
        const bool ownEnd =
            end.starts_with("</") && end.size() > name.size() + 2 &&
            lowered(end.substr(2, name.size())) == name &&
            std::string_view(" \t\n\r\f/>").find(end[name.size() + 2]) != std::string_view::npos;
        if (ownEnd) {
            out += end;
        } else {
            out += "</" + name + ">";
        }
    }
};

bool containsHTMLSyntax(const QString& text) {
    return text.contains(u'<') || text.contains(u'&');
}

}  // namespace

QString sanitized(const QString& fragment) {
    if (!containsHTMLSyntax(fragment)) {
        return fragment;
    }
    // Cutting can join pieces into new markup ("<scr<script></script>ipt>"), and a second
    // copy of an attribute counts once the first is gone: cut again until nothing changes.
    QString current = fragment;
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        current = pass(current, changed);
        if (!changed) {
            return current;
        }
    }
    // Markup that keeps producing new active parts is shown as text.
    QString text = current;
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    return text;
}

QString balanced(const QString& fragment) {
    if (!fragment.contains(u'<')) {
        return fragment;
    }
    const Parsed parsed(fragment);
    if (parsed.output == nullptr) {
        return fragment;
    }
    Balancer balancer;
    const GumboNode* root = parsed.output->root;
    if (root->type == GUMBO_NODE_ELEMENT) {
        balancer.writeChildren(root->v.element.children, {});
    }
    return QString::fromStdString(balancer.out);
}

bool holdsActiveContent(const QString& fragment) {
    const Parsed parsed(fragment);
    if (parsed.output == nullptr) {
        return false;
    }
    bool found = false;
    const std::function<void(const GumboNode*)> visit = [&](const GumboNode* node) {
        if (found) {
            return;
        }
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const GumboElement& element = node->v.element;
            if (elementName(element) == "script") {
                found = true;
                return;
            }
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* attribute =
                    static_cast<const GumboAttribute*>(element.attributes.data[i]);
                if (lowered(attribute->name).starts_with("on")) {
                    found = true;
                    return;
                }
            }
            children = &element.children;
        }
        if (children != nullptr) {
            for (unsigned i = 0; i < children->length; ++i) {
                visit(static_cast<const GumboNode*>(children->data[i]));
            }
        }
    };
    visit(parsed.output->document);
    return found;
}

}  // namespace lumora::HTMLSanitizer
