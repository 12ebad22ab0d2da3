#include "export/html/html_slide_context.h"
#include "export/html/native_html_export.h"

#include "base/json.h"
#include "base/numbers.h"
#include "base/printf_fixed.h"
#include "deck/deck.h"
#include "deck/deck_writer.h"
#include "deck/raw_enum.h"
#include "deck/slide_transition.h"
#include "engine/native_deck_report.h"
#include "engine/native_slide_asset_loader.h"
#include "engine/native_slide_timeline.h"
#include "export/html/native_inline_html.h"
#include "export/media/local_media_policy.h"
#include "look/document_visual_configuration.h"
#include "render/media/slide_layout.h"
#include "render/slide/appearance.h"
#include "render/slide/chrome.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"
#include "render/slide/section_numbering.h"
#include "render/text/style.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <future>
#include <vector>

namespace lumora {
namespace {

const QString fallbackAccent = QStringLiteral("#2DD4A8");

QString headerValue(const Deck& deck, const QString& key) {
    return deck.firstValue(key).value_or(QString());
}

// "07"; 123 stays "123".
QString twoDigits(qsizetype number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// A length of the footer in pixels, to a hundredth.
QString pixels(double value) {
    return QString::fromStdString(base::num::printfFixed(value, 2)) + QStringLiteral("px");
}

// A colour goes into a custom property that the style sheet uses only in colour
// properties; anything after a ";" would start a declaration of its own.
QString colorValue(const QString& value) {
    return value.section(u';', 0, 0);
}

struct RenderPass {
    std::optional<NativeExportLayout> layout;
    std::optional<NativeCodeContrast::Palette> palette;
};

// The render passes that give the element frames: one per written slide, spread over a few
// threads. The renderer keeps nothing between calls and only reads the deck.
// Each pass draws the slide's pictures as the stage does, prepared through the export's image
// cache (which the page's pictures then come from): a side picture narrows the text there
// too, a picture in text takes its room, and one that cannot be read shows its box.
std::vector<RenderPass> renderPasses(const Deck& deck, const std::vector<int>& visible,
                                     const std::optional<QString>& directory,
                                     NativeAssetStore& store,
                                     const CancellationToken& cancellation) {
    std::vector<RenderPass> passes(visible.size());
    std::atomic<std::size_t> next = 0;
    const std::optional<QUrl> directoryURL = LocalMediaPolicy::folderURL(directory);
    const auto work = [&] {
        const NativeSlideRenderer renderer;
        for (std::size_t i = next++; i < visible.size(); i = next++) {
            if (cancellation.isCancelled()) {
                return;
            }
            try {
                const Slide& slide = *deck.slides.get()[static_cast<std::size_t>(visible[i])];
                const NativeSlideAssets assets = NativeSlideAssetLoader::load(
                    NativeSlideAssetLoader::plan(
                        slide, directoryURL,
                        NativeSlideOptions::resolve(deck, slide).backgroundImage.value),
                    store, cancellation);
                const NativeSlideRenderResult result = renderer.render(
                    deck, visible[i], directory.value_or(QString()), {}, nullptr, &assets,
                    NativeHTMLExport::measuringWidth, NativeSlideRenderer::Layer::composite, {});
                passes[i] = {NativeExportLayout(result.elements), result.codeColors};
            } catch (const std::exception&) {
                // The slide is written without positions and without a code rule.
            }
        }
    };
    const int threads = static_cast<int>(
        std::min<std::size_t>(visible.size(), std::clamp(QThread::idealThreadCount(), 1, 4)));
    std::vector<std::future<void>> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.push_back(std::async(std::launch::async, work));
    }
    work();
    for (auto& helper : helpers) {
        helper.get();
    }
    cancellation.check();
    return passes;
}

// The number text of a style value: shortest round trip, whole numbers with ".0".
QString styleNumber(double value) {
    return QString::fromStdString(base::num::formatDescription(value));
}

}  // namespace

bool HTMLSlideContext::hides(SlideDetail detail) const {
    return slide.hidesDetails.get() || slide.individualEmptyDetails.get().contains(detail);
}

NativeHTMLExport::NativeHTMLExport(std::shared_ptr<const Deck> deck,
                                   std::optional<QString> directory, NativeAssetStore& store,
                                   CancellationToken cancellation)
    : deck_(std::move(deck)),
      directory_(std::move(directory)),
      store_(store),
      cancellation_(std::move(cancellation)),
      transitions_(
          DeckWriter::lines(*deck_).join(u'\n'),
          slideTransitionFromHeaderValue(headerValue(*deck_, QStringLiteral("slide-transition")))) {
}

NativeHTMLExport::Markup NativeHTMLExport::markup() const {
    const Deck& deck = *deck_;
    const SlideList& slides = deck.slides.get();
    std::vector<int> visible;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        if (!slides[i]->isHiddenInSource()) {
            visible.push_back(static_cast<int>(i));
        }
    }
    const std::vector<RenderPass> passes =
        renderPasses(deck, visible, directory_, store_, cancellation_);
    const NativeSlideSections sections(deck);
    const NativeSlideTimeline timeline(deck_, NativeSlideTimeline::Mode::presentation);
    Markup result;
    leftOut_.clear();
    for (std::size_t i = 0; i < visible.size(); ++i) {
        cancellation_.check();
        result.body += section(visible[i], visible, sections, timeline, passes[i].layout,
                               passes[i].palette, result.warnings);
    }
    result.title = NativeDeckReport::title(deck);
    result.leftOut = leftOut_;
    return result;
}

QString NativeHTMLExport::section(int index, const std::vector<int>& visible,
                                  const NativeSlideSections& sections,
                                  const NativeSlideTimeline& timeline,
                                  const std::optional<NativeExportLayout>& layout,
                                  const std::optional<NativeCodeContrast::Palette>& palette,
                                  QStringList& warnings) const {
    const Deck& deck = *deck_;
    const Slide& slide = *deck.slides.get()[static_cast<std::size_t>(index)];
    const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(deck, slide);
    HTMLSlideContext context{slide,
                             index,
                             options,
                             NativeSlideAppearance::make(deck, slide, options),
                             slide.effectiveLayout(index),
                             layout.value_or(NativeExportLayout()),
                             NativeFootnotes(deck, slide),
                             sections,
                             timeline.buildsLists(slide)};

    QStringList classes{QStringLiteral("slide"),
                        QStringLiteral("layout-") + rawValue(context.layout)};
    if (!visible.empty() && index == visible.front()) {
        classes << QStringLiteral("active");
    }
    if (headerValue(deck, QStringLiteral("slide-rules")) != u"false" &&
        !context.hides(SlideDetail::rules)) {
        classes << QStringLiteral("show-rules");
    }

    static const QRegularExpression accentPattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    QString accent = colorValue(slide.accent.get());
    if (accent.isEmpty()) {
        const QString deckAccent = headerValue(deck, QStringLiteral("accent"));
        accent = accentPattern.match(deckAccent).hasMatch() ? deckAccent : fallbackAccent;
    }
    const QString background = colorValue(slide.background.get().isEmpty()
                                              ? headerValue(deck, QStringLiteral("background"))
                                              : slide.background.get());
    QString style = QStringLiteral("--accent:") + accent;
    if (!background.isEmpty()) {
        style += QStringLiteral(";--bg:") + background;
    }

    const QString backdropMarkup = backdrop(context, warnings);
    const QString flowMarkup = flow(context, warnings);

    QString out = QStringLiteral("<section class=\"") + classes.join(u' ') +
                  QStringLiteral("\" data-id=\"") + QString::number(index) +
                  QStringLiteral("\" data-hidden=\"false\" data-build=\"") +
                  (context.buildsLists ? QStringLiteral("true") : QStringLiteral("false")) +
                  QStringLiteral("\" data-transition='") + transitionJSON(index) +
                  QStringLiteral("' data-end-transition='{}' style=\"") +
                  NativeInlineHTML::escape(style) + u'"';
    if (!background.isEmpty()) {
        out += QStringLiteral(" data-themed=\"true\"");
    }
    out += QStringLiteral("><div class=\"ambient\"></div><div class=\"crt\"></div>");
    out += backdropMarkup;
    out += QStringLiteral("<header>") + header(context) + QStringLiteral("</header><main></main>");
    out += QStringLiteral("<div class=\"flow placed\">") + flowMarkup;
    out += QStringLiteral("</div><footer>") + footer(context, visible) +
           QStringLiteral("</footer></section>");
    out += styleRules(slide, index);
    out += codeRule(palette, index);
    return out;
}

QString NativeHTMLExport::backdrop(const HTMLSlideContext& context, QStringList& warnings) const {
    QString out;
    // The stage's boxes for pictures it cannot read, each taken by the first medium of its
    // block with its path.
    auto unavailable = context.frames.unavailableMedia;
    for (const auto& placed : NativeSlideMediaLayout::plan(
             context.slide, NativeSlideMediaLayout::flowingBlocks(context.slide),
             context.options.backgroundImage.value, context.appearance)) {
        cancellation_.check();
        std::optional<NativeExportLayout::Frame> box;
        auto& boxes = unavailable[placed.item.blockID];
        const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const auto& picture) {
            return picture.source == placed.item.path;
        });
        if (found != boxes.end()) {
            box = found->frame;
            boxes.erase(found);
        }
        out += backdropMedium(placed, box, warnings);
    }
    return out;
}

QString NativeHTMLExport::header(const HTMLSlideContext& context) const {
    QString out;
    QString crumb = context.hides(SlideDetail::crumb) ? QString() : context.options.details.crumb;
    if (crumb.isEmpty() && !context.hides(SlideDetail::crumb)) {
        crumb = context.sections.crumb(context.index);
    }
    if (!crumb.isEmpty()) {
        out += QStringLiteral("<div class=\"crumb\">&gt; ") + NativeInlineHTML::escape(crumb) +
               QStringLiteral("</div>");
    }
    QString badge = context.hides(SlideDetail::badge) ? QString() : context.options.details.badge;
    if (badge.isEmpty() && !context.hides(SlideDetail::badge)) {
        badge = context.sections.badge(context.index, context.layout);
    }
    if (!badge.isEmpty()) {
        out += QStringLiteral("<div class=\"badge\"><i></i>") + NativeInlineHTML::escape(badge) +
               QStringLiteral("</div>");
    }
    return out;
}

QString NativeHTMLExport::footer(const HTMLSlideContext& context,
                                 const std::vector<int>& visible) const {
    const Deck& deck = *deck_;
    const bool paginationHidden = context.hides(SlideDetail::pagination);
    const bool showNumber = context.options.slideNumbers.value &&
                            headerValue(deck, QStringLiteral("slidenumbers")) != u"false" &&
                            !paginationHidden;
    const auto number =
        std::count_if(visible.begin(), visible.end(), [&](int v) { return v <= context.index; });
    QString counter = showNumber ? twoDigits(number) : QString();
    if (context.options.slideCount.value && !paginationHidden) {
        const bool hadNumber = !counter.isEmpty();
        if (hadNumber) {
            counter += u' ';
        }
        counter += QStringLiteral("<span>");
        if (hadNumber) {
            counter += QStringLiteral("/ ");
        }
        counter += twoDigits(static_cast<qsizetype>(visible.size())) + QStringLiteral("</span>");
    }
    QString out = QStringLiteral("<div class=\"counter\">") + counter + QStringLiteral("</div>");

    if (headerValue(deck, QStringLiteral("slide-progress")) != u"false" &&
        !context.hides(SlideDetail::progress)) {
        out += progressOpening(context, number, static_cast<qsizetype>(visible.size()));
        const SlideList& slides = deck.slides.get();
        for (const int v : visible) {
            QString kind;
            if (v == context.index) {
                kind = QStringLiteral("active");
            } else if (slides[static_cast<std::size_t>(v)]->effectiveLayout(v) ==
                       SlideLayout::section) {
                kind = QStringLiteral("section");
            }
            out += QStringLiteral("<button aria-label=\"Slide ") + QString::number(v + 1) +
                   QStringLiteral("\" data-target=\"") + QString::number(v) +
                   QStringLiteral("\" class=\"") + kind + QStringLiteral("\"></button>");
        }
        out += QStringLiteral("</nav>");
    } else {
        out += QStringLiteral("<div></div>");
    }

    const QString hint = context.options.details.footerVisible && !context.hides(SlideDetail::hint)
                             ? context.options.details.hint
                             : QString();
    out += QStringLiteral("<div class=\"hint\">") +
           NativeInlineHTML::render(hint, CustomTextColors()) + QStringLiteral("</div>");
    return out;
}

// The navigation's start tag. Where full-size dots do not fit between the counter and the
// hint, the row takes the stage's form: closer, smaller dots, or a bar lit up to the slide.
QString NativeHTMLExport::progressOpening(const HTMLSlideContext& context, qsizetype position,
                                          qsizetype count) const {
    const NativeSlideChrome::Layout chrome = NativeSlideChrome::layout(
        *deck_, context.slide, context.index, context.appearance, context.options);
    const std::vector<NativeSlideChrome::Dot>& marks = chrome.progress;
    QString classes = QStringLiteral("dots");
    QString style;
    if (chrome.progressIsBar) {
        classes += QStringLiteral(" bar");
        style = QStringLiteral("width:") +
                pixels(marks.back().frame.right() - marks.front().frame.x()) +
                QStringLiteral(";--done:") +
                QString::fromStdString(base::num::printfFixed(
                    100.0 * static_cast<double>(position) / static_cast<double>(count), 2)) +
                u'%';
    } else if (marks.size() > 1 && marks.front().frame.width() < 7) {
        style = QStringLiteral("--dot:") + pixels(marks.front().frame.width()) +
                QStringLiteral(";--pitch:") + pixels(marks[1].frame.x() - marks[0].frame.x());
    }
    QString out =
        QStringLiteral("<nav class=\"") + classes + QStringLiteral("\" aria-label=\"Slides\"");
    if (!style.isEmpty()) {
        out += QStringLiteral(" style=\"") + style + u'"';
    }
    return out + u'>';
}

QString NativeHTMLExport::transitionJSON(int index) const {
    const auto& list = transitions_.transitions;
    const SlideTransition transition = index >= 0 && static_cast<std::size_t>(index) < list.size()
                                           ? list[static_cast<std::size_t>(index)]
                                           : SlideTransition::none;
    base::json::Value object = base::json::Value::object();
    object["color"] = "#000000";
    object["direction"] = "horizontal";
    if (transition == SlideTransition::none) {
        object["duration"] = 0;
    } else {
        object["duration"] = std::round(standardSeconds(transition) * 1000) / 1000;
    }
    object["type"] = rawValue(transition).toStdString();
    const auto text = base::json::write(object);
    if (!text) {
        return QStringLiteral("{}");
    }
    return QString::fromStdString(*text).replace(u'\'', QStringLiteral("&#39;"));
}

QString NativeHTMLExport::styleRules(const Slide& slide, int index) const {
    struct Selector {
        const char* key;
        std::vector<const char*> parts;
    };
    static const std::vector<Selector> table{
        {"header", {".flow h1", ".flow h2", ".flow h3", ".flow h4"}},
        {"text", {".flow p"}},
        {"list", {".flow ul", ".flow ol"}},
        {"quote", {".flow blockquote p"}},
        {"quote-author", {".flow .quote-author"}},
        {"code", {".flow pre"}},
        {"table", {".flow td", ".flow th"}},
        {"footnote", {".flow .footnotes"}},
    };
    const NativeStyleSheet sheet(*deck_, slide);
    const QString scope =
        QStringLiteral(".slide[data-id=\"") + QString::number(index) + QStringLiteral("\"] ");
    QString rules;
    for (const Selector& selector : table) {
        const QString key = QString::fromLatin1(selector.key);
        const auto found = sheet.sources.find(key);
        if (found == sheet.sources.end()) {
            continue;
        }
        const NativeStyleValues values(found->second);
        QStringList declarations;
        if (values.alignment) {
            const char* align = *values.alignment == TextAlignment::center  ? "center"
                                : *values.alignment == TextAlignment::right ? "right"
                                                                            : "left";
            declarations << QStringLiteral("text-align:") + QString::fromLatin1(align);
        }
        // The page's style sheet sizes each kind of text from the renderer's size for it times
        // the kind's own scale property; a font size in em would scale from whatever the
        // parent's size is, and would reach the paragraphs inside lists, quotes and notes.
        if (values.scale && key != u"header") {
            declarations << QStringLiteral("--") + key + QStringLiteral("-scale:") +
                                styleNumber(*values.scale);
        }
        if (values.lineHeight) {
            declarations << QStringLiteral("line-height:calc(1em + ") +
                                styleNumber(*values.lineHeight) + QStringLiteral("px)");
        }
        if (values.kern) {
            declarations << QStringLiteral("letter-spacing:") + styleNumber(*values.kern) +
                                QStringLiteral("px");
        }
        if (values.capitalization) {
            using Capitalization = NativeStyleValues::Capitalization;
            const char* transform = *values.capitalization == Capitalization::upper   ? "uppercase"
                                    : *values.capitalization == Capitalization::title ? "capitalize"
                                                                                      : "none";
            declarations << QStringLiteral("text-transform:") + QString::fromLatin1(transform);
        }
        if (values.margin) {
            declarations << (key == u"table"
                                 ? QStringLiteral("padding:") + styleNumber(*values.margin) +
                                       QStringLiteral("px")
                                 : QStringLiteral("margin:") + styleNumber(*values.margin) +
                                       QStringLiteral("px 0"));
        }
        if (declarations.isEmpty()) {
            continue;
        }
        QStringList scoped;
        for (const char* part : selector.parts) {
            scoped << scope + QString::fromLatin1(part);
        }
        rules += scoped.join(u',') + u'{' + declarations.join(u';') + u'}';
    }
    return rules.isEmpty() ? QString()
                           : QStringLiteral("<style>") + rules + QStringLiteral("</style>");
}

QString NativeHTMLExport::codeRule(const std::optional<NativeCodeContrast::Palette>& palette,
                                   int index) {
    if (!palette || !palette->inverted) {
        return {};
    }
    return QStringLiteral("<style>.slide[data-id=\"") + QString::number(index) +
           QStringLiteral("\"] .code-block{--accent:") + NativeCodeContrast::hex(palette->accent) +
           QStringLiteral(";--muted:") + NativeCodeContrast::hex(palette->muted) +
           QStringLiteral(";color:") + NativeCodeContrast::hex(palette->ink) +
           QStringLiteral("}</style>");
}

CustomTextColors NativeHTMLExport::deckColors() const {
    for (const auto& entry : deck_->meta.get()) {
        if (entry->key.get() != u"lumora-visual") {
            continue;
        }
        const auto decoded = DocumentVisualConfiguration::decodeMetadata(entry->value.get());
        if (const auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded)) {
            return configuration->customTextColors;
        }
        return {};
    }
    return {};
}

}  // namespace lumora
