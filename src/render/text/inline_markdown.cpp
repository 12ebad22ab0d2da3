#include "render/text/inline_markdown.h"

#include "deck/deck_parser.h"
#include "look/visual_palette.h"
#include "platform/resources.h"
#include "render/blocks/formula.h"
#include "render/formula/renderer.h"
#include "render/formula/source.h"
#include "render/media/image_placement.h"
#include "render/text/emoji.h"
#include "render/text/frame.h"
#include "render/text/html_text.h"
#include "render/text/line_breaks.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QUrl>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora::NativeMarkdownText {
namespace {

const QString kHeadingFamily = QStringLiteral("Press Start 2P");
const QString kBodyFamily = QStringLiteral("JetBrains Mono");

struct Faces {
    bool heading = false;
    bool body = false;
};

// The slide font files, in registration order, by name without extension; any of the
// extensions found in the fonts folder serves.
const char* const kFontFiles[] = {
    "PressStart2P-Regular", "PixelifySans-VariableFont_wght", "JetBrainsMono-Regular",
    "JetBrainsMono-Bold",   "JetBrainsMono-Italic",           "JetBrainsMono-BoldItalic",
};

struct Registration {
    int count = 0;
    Faces faces;
};

const Registration& registration() {
    static const Registration result = [] {
        Registration done;
        for (const char* name : kFontFiles) {
            for (const char* extension : {".ttf", ".otf", ".woff2", ".woff"}) {
                const QString path = Resources::path(
                    QStringLiteral("Web/fonts/") + QLatin1String(name) + QLatin1String(extension));
                if (QFileInfo::exists(path)) {
                    if (QFontDatabase::addApplicationFont(path) >= 0) {
                        ++done.count;
                    }
                    break;
                }
            }
        }
        const QStringList families = QFontDatabase::families();
        done.faces.heading = families.contains(kHeadingFamily);
        done.faces.body = families.contains(kBodyFamily);
        return done;
    }();
    return result;
}

QFont prepared(QFont font, double size) {
    // Emoji come from the colour emoji face before any other face the system would pick,
    // some of which draw a few of them in black and white.
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    if (!families.contains(NativeEmoji::family())) {
        families.append(NativeEmoji::family());
        font.setFamilies(families);
    }
    font.setPointSizeF(std::max(size, 0.01));
    // Metrics must not depend on the pixel size a slide is drawn at.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont systemFont(bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(bold);
    return font;
}

QFont monospacedSystemFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// Whether a family has a real face with the traits (bold, italic).
bool familyHas(const QString& family, bool bold, bool italic) {
    static std::mutex mutex;
    static QHash<QString, bool> known;
    const QString key = family + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
    const std::lock_guard lock(mutex);
    const auto found = known.constFind(key);
    if (found != known.constEnd()) {
        return *found;
    }
    bool has = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const bool styleBold = QFontDatabase::weight(family, style) >= QFont::DemiBold;
        const bool styleItalic = QFontDatabase::italic(family, style);
        if ((!bold || styleBold) && (!italic || styleItalic) && (bold || italic)) {
            has = true;
            break;
        }
    }
    known.insert(key, has);
    return has;
}

struct Traits {
    bool bold = false;
    bool italic = false;
    std::optional<QString> link;
    bool excludesCustomColor = false;
    bool struck = false;
};

std::optional<QColor> selectionColor(const CustomTextColors::Selection& selection) {
    if (!selection.isEnabled) {
        return std::nullopt;
    }
    const QString hex = VisualPalette::normalizedHex(selection.color, QString());
    if (hex.isEmpty()) {
        return std::nullopt;
    }
    const Float3 rgb = VisualPalette::sRGB(hex, QStringLiteral("#000000"));
    return QColor::fromRgbF(rgb.x, rgb.y, rgb.z, 1.0f);
}

QString literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// The description of a picture: the text of its children.
QString description(cmark_node* image) {
    QString text;
    for (cmark_node* child = cmark_node_first_child(image); child != nullptr;
         child = cmark_node_next(child)) {
        text += cmark_node_first_child(child) != nullptr ? description(child) : literal(child);
    }
    return text;
}

class InlineMarkdownWalker {
  public:
    InlineMarkdownWalker(const Options& options, NativeFormulaSource::Prepared formulaSource)
        : options_(options), formulaSource_(std::move(formulaSource)) {
        if (options.lineHeight) {
            paragraph_.minimumLineHeight = *options.lineHeight + options.font.pointSizeF();
            paragraph_.maximumLineHeight = paragraph_.minimumLineHeight;
        }
        paragraph_.alignment = options.alignment;
    }

    void walk(cmark_node* document) {
        alone_ = showsOnePicture(document);
        std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(document),
                                                                     &cmark_iter_free);
        cmark_event_type event;
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            const cmark_node_type type = cmark_node_get_type(node);
            const bool followsPicture = afterPicture_ && event == CMARK_EVENT_ENTER;
            if (event == CMARK_EVENT_ENTER) {
                afterPicture_ = false;
            }
            // A picture that can be read is drawn in place of its description.
            if (type == CMARK_NODE_IMAGE && event == CMARK_EVENT_ENTER) {
                const char* url = cmark_node_get_url(node);
                const double percent = NativeImagePlacement::parse(description(node)).scale;
                if (url != nullptr && appendPicture(QString::fromUtf8(url), {}, {}, percent)) {
                    cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);
                    afterPicture_ = true;
                    continue;
                }
            }
            const bool scoped = type == CMARK_NODE_EMPH || type == CMARK_NODE_STRONG ||
                                type == CMARK_NODE_LINK || type == CMARK_NODE_IMAGE ||
                                isStrikethrough(node);
            if (event == CMARK_EVENT_EXIT) {
                // A picture shown by its description is followed by its attribute list too.
                afterPicture_ = afterPicture_ || type == CMARK_NODE_IMAGE;
                if (scoped && !saved_.empty()) {
                    traits_ = saved_.back();
                    saved_.pop_back();
                }
                continue;
            }
            if (scoped) {
                saved_.push_back(traits_);
            }
            switch (type) {
                case CMARK_NODE_PARAGRAPH:
                    if (cmark_node_previous(node) != nullptr) {
                        breaks_.paragraphBreak();
                    }
                    break;
                case CMARK_NODE_TEXT:
                    appendText(followsPicture ? withoutAttributeList(literal(node))
                                              : literal(node));
                    break;
                case CMARK_NODE_SOFTBREAK:
                case CMARK_NODE_LINEBREAK:
                    breaks_.lineBreak();
                    break;
                case CMARK_NODE_EMPH:
                    traits_.italic = true;
                    break;
                case CMARK_NODE_STRONG:
                    traits_.bold = true;
                    break;
                case CMARK_NODE_CODE: {
                    const Traits before = traits_;
                    traits_.bold = false;
                    traits_.italic = false;
                    traits_.excludesCustomColor = true;
                    startContent();
                    append(literal(node), bodyFont(options_.font.pointSizeF()));
                    traits_ = before;
                    break;
                }
                case CMARK_NODE_LINK: {
                    const char* url = cmark_node_get_url(node);
                    traits_.link =
                        safeURL(url ? std::optional(QString::fromUtf8(url)) : std::nullopt);
                    traits_.excludesCustomColor = true;
                    break;
                }
                case CMARK_NODE_HTML_INLINE:
                    inlineHTML(literal(node));
                    break;
                case CMARK_NODE_HTML_BLOCK:
                    htmlBlock(literal(node));
                    break;
                default:
                    if (type == CMARK_NODE_IMAGE || isStrikethrough(node)) {
                        traits_.excludesCustomColor = true;
                    }
                    // Struck words are drawn struck, as the page draws them.
                    traits_.struck = traits_.struck || isStrikethrough(node);
                    break;
            }
        }
    }

    StyledText result;

  private:
    static bool isStrikethrough(cmark_node* node) {
        const char* name = cmark_node_get_type_string(node);
        return name != nullptr && std::strcmp(name, "strikethrough") == 0;
    }

    // A piece of text, after the line breaks due before it.
    void appendText(QString text) {
        const int breaks = breaks_.beforeText(text);
        if (text.isEmpty()) {
            return;
        }
        appendBreaks(breaks);
        append(text, std::nullopt);
    }

    // Something other than text follows: the line breaks due before it.
    void startContent() { appendBreaks(breaks_.beforeContent()); }

    void appendBreaks(int count) {
        for (int i = 0; i < count; ++i) {
            appendLiteral(QStringLiteral("\n"), std::nullopt);
        }
    }

    // A block of HTML shows its words on lines of their own, in the base colour, and its
    // pictures among them.
    void htmlBlock(const QString& markup) {
        const Traits before = traits_;
        traits_.excludesCustomColor = true;
        breaks_.blockEdge();
        const NativeHTMLText::Words words = NativeHTMLText::words(markup);
        const QStringList lines = words.text.split(u'\n');
        std::size_t picture = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                breaks_.hardBreak();
            }
            const QStringList pieces = lines[i].split(QChar::ObjectReplacementCharacter);
            for (qsizetype p = 0; p < pieces.size(); ++p) {
                if (p > 0 && picture < words.pictures.size()) {
                    appendPicture(words.pictures[picture++]);
                }
                appendText(pieces[p]);
            }
        }
        breaks_.blockEdge();
        traits_ = before;
    }

    bool appendPicture(const NativeHTMLText::Picture& tag) {
        return appendPicture(tag.source, NativeTextPictures::length(tag.width, 1280),
                             NativeTextPictures::length(tag.height, 720));
    }

    // Draws the picture of `source` in the line, when it can be read.
    bool appendPicture(const QString& source, std::optional<double> width,
                       std::optional<double> height, double percent = 100) {
        if (!options_.pictures || source.trimmed().isEmpty()) {
            return false;
        }
        const QString address = source.trimmed();
        const NativeTextPictures::Reading reading = options_.pictures->read(address);
        if (!reading.picture && !reading.unavailable) {
            return false;
        }
        startContent();
        auto image = std::make_shared<InlineImage>();
        if (const auto& picture = reading.picture; picture && options_.iconHeight) {
            image->image = picture->image;
            image->size = NativeTextPictures::drawnSize(
                picture->size, std::nullopt, *options_.iconHeight, false, options_.width);
            const QFontMetricsF metrics(styledFont(), canvasMetricsDevice());
            image->descent = std::max(0.0, (image->size.height() - metrics.capHeight()) / 2);
        } else if (picture) {
            image->image = picture->image;
            // Shrunk for the slide to hold its words, a picture keeps the height of its line's
            // letters, which leaves the line as tall as its words make it.
            const QFontMetricsF metrics(styledFont(), canvasMetricsDevice());
            image->size = NativeTextPictures::shrunk(
                NativeTextPictures::drawnSize(picture->size, width, height, alone_, options_.width,
                                              percent),
                options_.pictures->scale(), metrics.ascent());
        } else {
            // The box that says the picture is unavailable, drawn again at the scale shown.
            const NativeUnavailableBox::Colors colors = options_.pictures->unavailableColors();
            const QSizeF size = NativeUnavailableBox::size(address, options_.width.value_or(1280));
            image->size = size;
            image->image = NativeUnavailableBox::image(address, size, colors, 1);
            image->imageAt = [address, size, colors](double pixelsPerPoint) {
                return NativeUnavailableBox::image(address, size, colors, pixelsPerPoint);
            };
        }
        image->source = address;
        TextAttributes attributes = literalAttributes(styledFont());
        attributes.underline = false;
        attributes.strikeOut = false;
        attributes.inlineImage = std::move(image);
        result.append(QString(QChar::ObjectReplacementCharacter), attributes);
        return true;
    }

    // Whether the text shows one picture and no words (an attribute list after the picture
    // is no words).
    static bool showsOnePicture(cmark_node* document) {
        std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(document),
                                                                     &cmark_iter_free);
        int pictures = 0;
        bool afterPicture = false;
        cmark_event_type event;
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            if (event != CMARK_EVENT_ENTER) {
                continue;
            }
            cmark_node* node = cmark_iter_get_node(iter.get());
            const bool follows = afterPicture;
            afterPicture = false;
            switch (cmark_node_get_type(node)) {
                case CMARK_NODE_IMAGE:
                    ++pictures;
                    afterPicture = true;
                    cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);
                    break;
                case CMARK_NODE_TEXT: {
                    const QString text = literal(node);
                    if (!(follows ? withoutAttributeList(text) : text).trimmed().isEmpty()) {
                        return false;
                    }
                    break;
                }
                case CMARK_NODE_CODE:
                    return false;
                case CMARK_NODE_HTML_INLINE:
                    pictures += NativeHTMLText::picture(literal(node)) ? 1 : 0;
                    break;
                case CMARK_NODE_HTML_BLOCK: {
                    const NativeHTMLText::Words words = NativeHTMLText::words(literal(node));
                    QString text = words.text;
                    text.remove(QChar::ObjectReplacementCharacter);
                    if (!text.trimmed().isEmpty()) {
                        return false;
                    }
                    pictures += static_cast<int>(words.pictures.size());
                    break;
                }
                default:
                    break;
            }
        }
        return pictures == 1;
    }

    void inlineHTML(const QString& raw) {
        if (const auto picture = NativeHTMLText::picture(raw)) {
            appendPicture(*picture);
        }
        switch (NativeHTMLText::tagRole(raw)) {
            case NativeHTMLText::TagRole::lineBreak:
                breaks_.breakTag();
                break;
            case NativeHTMLText::TagRole::blockEdge:
                breaks_.blockEdge();
                break;
            case NativeHTMLText::TagRole::other:
                break;
        }
        const QString tag = raw.trimmed().toLower();
        if (tag.startsWith(u"</")) {
            htmlDepth_ = std::max(htmlDepth_ - 1, 0);
        } else if (tag.startsWith(u'<') && !tag.startsWith(u"<!") && !tag.endsWith(u"/>") &&
                   !tag.startsWith(u"<br") && !tag.startsWith(u"<img") && !tag.startsWith(u"<hr")) {
            ++htmlDepth_;
        }
    }

    // Text with formula markers in it: the formulas are typeset, the rest is literal text.
    void append(const QString& text, const std::optional<QFont>& font) {
        for (const auto& part : formulaSource_.parts(text)) {
            if (part.kind == NativeFormulaSource::Prepared::Part::Kind::formula) {
                appendFormula(part.text, font);
            } else {
                appendLiteral(part.text, font);
            }
        }
    }

    void appendFormula(QString latex, const std::optional<QFont>& font) {
        latex.remove(QChar(footnoteOpen));
        latex.remove(QChar(footnoteClose));
        const QFont formulaFont = font ? *font : styledFont();
        const double size = formulaFont.pointSizeF();
        const QColor color = options_.color;
        NativeFormulaRenderer::RenderResult typeset;
        try {
            typeset = NativeFormulaRenderer().render(latex, size, color, true);
        } catch (const NativeFormulaError&) {
            const Traits before = traits_;
            traits_.excludesCustomColor = true;
            appendLiteral(QStringLiteral("$$") + latex + QStringLiteral("$$"), formulaFont,
                          NativeFormulaBlock::invalidFormulaWarning());
            traits_ = before;
            return;
        }
        auto image = std::make_shared<InlineImage>();
        image->image = typeset.image;
        image->size = typeset.size;
        image->descent = typeset.descent;
        // Drawn larger, the formula is typeset again at the finer resolution (cached).
        image->imageAt = [latex, size, color](double pixelsPerPoint) {
            try {
                return NativeFormulaRenderer()
                    .render(latex, size, color, true, pixelsPerPoint)
                    .image;
            } catch (const NativeFormulaError&) {
                return QImage();
            }
        };
        TextAttributes attributes = literalAttributes(formulaFont);
        attributes.color = color;
        attributes.inlineImage = std::move(image);
        result.append(QString(QChar::ObjectReplacementCharacter), attributes);
    }

    void appendLiteral(const QString& text, const std::optional<QFont>& font,
                       const QString& diagnostic = QString()) {
        if (text.isEmpty()) {
            return;
        }
        TextAttributes attributes = literalAttributes(font ? *font : styledFont());
        attributes.formulaWarning = diagnostic;
        result.append(capitalized(text, options_.capitalization), attributes);
    }

    // Font, colour, paragraph, letter spacing and link of a piece of text in the current
    // traits.
    TextAttributes literalAttributes(const QFont& font) const {
        TextAttributes attributes;
        attributes.font = font;
        attributes.color = literalColor();
        attributes.paragraph = paragraph_;
        if (options_.kern) {
            if (traits_.bold && options_.strongStyle.kern) {
                attributes.kern = options_.strongStyle.kern;
            } else if (traits_.italic && options_.emphasisStyle.kern) {
                attributes.kern = options_.emphasisStyle.kern;
            } else {
                attributes.kern = options_.kern;
            }
        }
        if (traits_.link) {
            attributes.link = *traits_.link;
            attributes.underline = true;
        }
        attributes.strikeOut = traits_.struck;
        return attributes;
    }

    QFont styledFont() const {
        double factor = 1;
        if (traits_.bold && options_.strongStyle.scale) {
            factor *= *options_.strongStyle.scale;
        }
        if (traits_.italic && options_.emphasisStyle.scale) {
            factor *= *options_.emphasisStyle.scale;
        }
        const double size = factor * options_.font.pointSizeF();
        if (options_.font.family() == kBodyFamily) {
            return bodyFont(size, traits_.bold, traits_.italic);
        }
        // A trait the family has no face for is left out, not imitated: a pixel font stays
        // upright and regular.
        QFont font = options_.font;
        if (traits_.bold && familyHas(font.family(), true, false)) {
            font.setBold(true);
        }
        if (traits_.italic && familyHas(font.family(), font.bold(), true)) {
            font.setItalic(true);
        }
        return prepared(font, size);
    }

    QColor literalColor() const {
        if (traits_.excludesCustomColor || htmlDepth_ > 0) {
            return options_.color;
        }
        const CustomTextColors& custom = options_.customColors;
        if (traits_.bold) {
            if (const auto strong = selectionColor(custom.strong)) {
                return *strong;
            }
            if (traits_.italic) {
                if (const auto emphasis = selectionColor(custom.emphasis)) {
                    return *emphasis;
                }
            }
            return options_.color;
        }
        if (traits_.italic) {
            return selectionColor(custom.emphasis).value_or(options_.color);
        }
        return selectionColor(custom.text).value_or(options_.color);
    }

    const Options& options_;
    const NativeFormulaSource::Prepared formulaSource_;
    ParagraphStyle paragraph_;
    Traits traits_;
    std::vector<Traits> saved_;
    int htmlDepth_ = 0;
    TextLineBreaks breaks_;
    bool alone_ = false;         // the text shows one picture and no words
    bool afterPicture_ = false;  // the node before was a picture drawn as such
};

bool endsMarker(const QString& line, qsizetype at) {
    return at >= line.size() || line.at(at) == u' ' || line.at(at) == u'\t';
}

// Whether the rest of the line is one character repeated, with blanks between: a rule or
// a heading underline to the Markdown parser.
bool isRuleLine(const QString& line, qsizetype from, QChar mark, int least) {
    int count = 0;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line.at(i) == mark) {
            ++count;
        } else if (line.at(i) != u' ' && line.at(i) != u'\t') {
            return false;
        }
    }
    return count >= least;
}

}  // namespace

QString withoutAttributeList(const QString& text) {
    if (!text.startsWith(u'{')) {
        return text;
    }
    const qsizetype close = text.indexOf(u'}');
    return close < 0 ? text : text.mid(close + 1);
}

QString withQuoteHeadings(const QString& text) {
    if (!text.contains(u'#')) {
        return text;
    }
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        const auto level = DeckParser::headingLevel(line);
        if (!level) {
            continue;
        }
        QString words = line.trimmed().mid(*level).trimmed();
        // A closing run of "#" after a space is no part of the heading's words.
        qsizetype end = words.size();
        while (end > 0 && words.at(end - 1) == u'#') {
            --end;
        }
        if (end == 0 || words.at(end - 1) == u' ') {
            words = words.left(end).trimmed();
        }
        if (!words.isEmpty()) {
            line = QStringLiteral("**") + words + QStringLiteral("**");
        }
    }
    return lines.join(u'\n');
}

QString withLiteralLineStarts(const QString& text) {
    QStringList lines = text.contains(QLatin1String("<!--"))
                            ? DeckParser::visibleLines(text.split(u'\n'))
                            : text.split(u'\n');
    for (QString& line : lines) {
        qsizetype p = 0;
        while (p < line.size() && p < 3 && line.at(p) == u' ') {
            ++p;
        }
        if (p >= line.size()) {
            continue;
        }
        const QChar c = line.at(p);
        qsizetype escape = -1;
        if (c == u'#') {
            qsizetype end = p;
            while (end < line.size() && line.at(end) == u'#') {
                ++end;
            }
            if (end - p <= 6 && endsMarker(line, end)) {
                escape = p;
            }
        } else if (c == u'-' || c == u'+' || c == u'*') {
            if (endsMarker(line, p + 1) || (c != u'+' && isRuleLine(line, p, c, 3))) {
                escape = p;
            }
        } else if (c == u'_') {
            if (isRuleLine(line, p, c, 3)) {
                escape = p;
            }
        } else if (c == u'=') {
            if (isRuleLine(line, p, c, 1)) {
                escape = p;
            }
        } else if (c == u'>') {
            escape = p;
        } else if (c >= u'0' && c <= u'9') {
            qsizetype end = p;
            while (end < line.size() && end - p < 10 && line.at(end) >= u'0' &&
                   line.at(end) <= u'9') {
                ++end;
            }
            if (end - p <= 9 && end < line.size() &&
                (line.at(end) == u'.' || line.at(end) == u')') && endsMarker(line, end + 1)) {
                escape = end;
            }
        }
        if (escape >= 0) {
            line.insert(escape, u'\\');
        }
    }
    return lines.join(u'\n');
}

namespace {

void applyFootnoteColors(StyledText& text, const QColor& color) {
    std::vector<std::pair<qsizetype, qsizetype>> markers;
    qsizetype p = 0;
    const QString& s = text.text();
    while (p < s.size()) {
        const qsizetype open = s.indexOf(QChar(footnoteOpen), p);
        if (open < 0) {
            break;
        }
        const qsizetype close = s.indexOf(QChar(footnoteClose), open + 1);
        if (close < 0) {
            break;
        }
        text.setColor(open + 1, close - open - 1, color);
        markers.push_back({open, 1});
        markers.push_back({close, 1});
        p = close + 1;
    }
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        text.remove(it->first, it->second);
    }
}

void applyDim(StyledText& text, const QColor& color) {
    const QString s = text.text();
    if (s.isEmpty()) {
        return;
    }
    std::vector<qsizetype> removals;
    qsizetype p = 0;
    while (p < s.size()) {
        const qsizetype open = s.indexOf(QChar(dimOpen), p);
        if (open < 0) {
            break;
        }
        const qsizetype close = s.indexOf(QChar(dimClose), open + 1);
        const qsizetype lineFeed = s.indexOf(u'\n', open + 1);
        qsizetype end = 0;
        if (close >= 0 && (lineFeed < 0 || close < lineFeed)) {
            end = close;
            removals.push_back(close);
        } else {
            end = lineFeed >= 0 ? lineFeed : s.size();
        }
        removals.push_back(open);
        if (end - open - 1 >= 1) {
            text.setColor(open + 1, end - open - 1, color);
        }
        p = end;
    }
    // Every other marker goes as well, without effect.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if ((s.at(i) == QChar(dimOpen) || s.at(i) == QChar(dimClose)) &&
            std::find(removals.begin(), removals.end(), i) == removals.end()) {
            removals.push_back(i);
        }
    }
    std::sort(removals.begin(), removals.end(), std::greater<>());
    for (const qsizetype position : removals) {
        text.remove(position, 1);
    }
}

}  // namespace

int registeredFonts() {
    return registration().count;
}

QFont font(double size, bool heading) {
    const Faces& faces = registration().faces;
    if (heading) {
        return prepared(faces.heading ? QFont(kHeadingFamily) : systemFont(true), size);
    }
    return bodyFont(size);
}

QFont bodyFont(double size, bool bold, bool italic) {
    const Faces& faces = registration().faces;
    QFont font = faces.body ? QFont(kBodyFamily) : monospacedSystemFont();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return prepared(font, size);
}

std::optional<QString> safeURL(const std::optional<QString>& destination) {
    if (!destination) {
        return std::nullopt;
    }
    QString text = *destination;
    text.remove(QChar(footnoteOpen));
    text.remove(QChar(footnoteClose));
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        return std::nullopt;
    }
    if (text.startsWith(u'#')) {
        return text;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || scheme == u"http" || scheme == u"mailto") {
        return text;
    }
    return std::nullopt;
}

QString capitalized(const QString& text, NativeStyleValues::Capitalization capitalization) {
    using Capitalization = NativeStyleValues::Capitalization;
    if (capitalization == Capitalization::upper) {
        return text.toUpper();
    }
    if (capitalization != Capitalization::title) {
        return text;
    }
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            wordStart = true;
            result += c;
        } else {
            result += wordStart ? QString(c).toUpper() : QString(c).toLower();
            wordStart = false;
        }
    }
    return result;
}

StyledText attributed(const QString& markdown, const Options& options) {
    registeredFonts();
    QString prepared = markdown;
    prepared.replace(QStringLiteral("[dim]"), QString(QChar(dimOpen)));
    prepared.replace(QStringLiteral("[/dim]"), QString(QChar(dimClose)));

    // Formulas become marker tokens so that the Markdown parser cannot touch their text.
    NativeFormulaSource::Prepared formulas = NativeFormulaSource::protectInline(prepared);
    const QString protectedText = formulas.markdown;
    InlineMarkdownWalker walker(options, std::move(formulas));
    cmark_node* document = parseDocument(withLiteralLineStarts(protectedText));
    if (document != nullptr) {
        // The parser may split a marker over several text nodes (at a hyphen, say).
        cmark_consolidate_text_nodes(document);
        walker.walk(document);
        cmark_node_free(document);
    }
    applyFootnoteColors(walker.result, options.color);
    applyDim(walker.result, options.dimColor);
    return std::move(walker.result);
}

QStringList pictureSources(const QString& markdown) {
    QStringList sources;
    const auto add = [&sources](const QString& source) {
        if (!source.trimmed().isEmpty()) {
            sources.append(source.trimmed());
        }
    };
    cmark_node* document = parseDocument(withLiteralLineStarts(markdown));
    if (document == nullptr) {
        return sources;
    }
    std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(document),
                                                                 &cmark_iter_free);
    cmark_event_type event;
    while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
        if (event != CMARK_EVENT_ENTER) {
            continue;
        }
        cmark_node* node = cmark_iter_get_node(iter.get());
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_IMAGE:
                if (const char* url = cmark_node_get_url(node)) {
                    add(QString::fromUtf8(url));
                }
                break;
            case CMARK_NODE_HTML_INLINE:
                if (const auto picture = NativeHTMLText::picture(literal(node))) {
                    add(picture->source);
                }
                break;
            case CMARK_NODE_HTML_BLOCK:
                for (const auto& picture : NativeHTMLText::words(literal(node)).pictures) {
                    add(picture.source);
                }
                break;
            default:
                break;
        }
    }
    iter.reset();
    cmark_node_free(document);
    return sources;
}

cmark_node* parseDocument(const QString& text) {
    static std::once_flag registered;
    std::call_once(registered, [] { cmark_gfm_core_extensions_ensure_registered(); });
    std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(
        cmark_parser_new(CMARK_OPT_SMART), &cmark_parser_free);
    for (const char* name : {"table", "strikethrough", "tasklist"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
            cmark_parser_attach_syntax_extension(parser.get(), extension);
        }
    }
    const QByteArray utf8 = text.toUtf8();
    cmark_parser_feed(parser.get(), utf8.constData(), static_cast<size_t>(utf8.size()));
    return cmark_parser_finish(parser.get());
}

}  // namespace lumora::NativeMarkdownText
