#include "render/slide/renderer.h"

#include "base/text.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "render/blocks/flow.h"
#include "render/blocks/measurement.h"
#include "render/media/image_lookup.h"
#include "render/media/slide_layout.h"
#include "render/media/unavailable_box.h"
#include "render/slide/anchors.h"
#include "render/slide/appearance.h"
#include "render/slide/chrome.h"
#include "render/slide/composition.h"
#include "render/slide/content.h"
#include "render/slide/options.h"
#include "render/slide/screen_texture.h"
#include "render/text/style.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace lumora {
namespace {

namespace Composing = NativeSlideComposition;

int bitmapHeight(int pixels) {
    return std::max(1, static_cast<int>(std::round(pixels * 9 * 0.0625)));
}

QString decodedAnchor(const QString& rest) {
    const std::optional<std::string> decoded = base::text::percentDecode(rest.toStdString());
    return decoded ? QString::fromStdString(*decoded) : rest;
}

const Slide& slideAt(const Deck& deck, int slideIndex) {
    const SlideList& slides = deck.slides.get();
    if (slideIndex < 0 || static_cast<std::size_t>(slideIndex) >= slides.size()) {
        throw NativeSlideRenderError(
            1, QStringLiteral("O slide %1 não existe.").arg(static_cast<qint64>(slideIndex) + 1));
    }
    return *slides[static_cast<std::size_t>(slideIndex)];
}

constexpr QImage::Format bitmapFormat = QImage::Format_ARGB32_Premultiplied;

// The size of a bitmap `pixels` wide.
QSize bitmapSize(int pixels) {
    if (pixels < 1 || pixels > 8192) {
        throw NativeSlideRenderError(
            4, QStringLiteral("A largura da captura deve estar entre 1 e 8192 pixels."));
    }
    return QSize(pixels, bitmapHeight(pixels));
}

// `image` made ready to draw on: `size` (a new bitmap unless it has that size already),
// filled with the background (left transparent for the content layer).
void prepareBitmap(QImage& image, QSize size, NativeSlideRenderer::Layer layer,
                   const QColor& background) {
    if (image.size() != size || image.format() != bitmapFormat) {
        image = QImage(size, bitmapFormat);
    }
    if (image.isNull()) {
        throw NativeSlideRenderError(2,
                                     QStringLiteral("Não foi possível criar a superfície nativa."));
    }
    // 72 dots per inch, so that font point sizes are canvas points.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(layer == NativeSlideRenderer::Layer::content ? QColor(Qt::transparent) : background);
}

// The painter works in canvas points; the accent glow lies under everything else.
void startPainting(QPainter& painter, const QImage& image, NativeSlideRenderer::Screen screen,
                   const QColor& accent) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(image.width() / 1280.0, image.height() / 720.0);
    if (screen.themeLayers) {
        NativeScreenTexture::drawGlow(painter, accent);
    }
}

// Warnings about the slide as a whole: a header kept as written, a static preview of list
// builds and styles the renderer does not draw.
QStringList collectWarnings(const Deck& deck, const Slide& slide,
                            const NativeSlideAppearance& appearance,
                            const NativeSlideVisibility* visibility) {
    QStringList warnings;
    if (deck.firstValue(QStringLiteral("build-lists")) == QStringLiteral("true") &&
        visibility == nullptr) {
        warnings.append(
            QStringLiteral("Prévia estática: todos os passos da lista estão visíveis."));
    }
    // What the deck's header holds that the reader took no entry from belongs to the first
    // slide's warnings: it is never drawn.
    if (deck.headerUnread && !deck.slides.get().empty() &&
        deck.slides.get().front().get() == &slide) {
        warnings.append(QStringLiteral(
            "Cabeçalho mantido como escrito: há linhas nele que não são chaves conhecidas."));
    }
    warnings.append(appearance.styleSheet.warnings());
    const QStringList& implemented = NativeSlideRenderer::implementedStyleSelectors();
    for (const auto& entry : deck.meta.get()) {
        const QString key = entry->key.get();
        if (NativeStyleSheet::isSelector(key) && !implemented.contains(key)) {
            warnings.append(QStringLiteral("Estilo global não suportado: ") + key);
        }
    }
    for (const auto& entry : slide.styles.get()) {
        const QString key = entry->key.get();
        if (!implemented.contains(key)) {
            warnings.append(QStringLiteral("Estilo local não suportado: ") + key);
        }
    }
    return warnings;
}

// The block drawn as the slide's title: its first title, else its first level-3 heading.
const Block* titleBlock(const BlockList& flowing) {
    const auto firstOf = [&flowing](BlockKind kind, std::optional<int> level) -> const Block* {
        for (const auto& block : flowing) {
            if (block->kind.get() == kind && !block->isEmpty() &&
                (!level || block->level.get() == *level)) {
                return block.get();
            }
        }
        return nullptr;
    };
    const Block* title = firstOf(BlockKind::title, std::nullopt);
    return title != nullptr ? title : firstOf(BlockKind::heading, 3);
}

// The fit: needed height over available height when the content does not fit, with the
// warnings that go with it.
double fitOf(const Composing::Composition& composition, const Composing::Fitting& fitting,
             const QRectF& bounds, bool autoscaleEnabled, QStringList& warnings) {
    const double needed = composition.needed;
    if (!(needed > 0 && bounds.height() / needed < 1)) {
        return 1;
    }
    const double fit = fitting.autoscaled ? fitting.scale : bounds.height() / needed;
    if (!autoscaleEnabled) {
        warnings.append(QStringLiteral("Conteúdo excede o slide com autoscale desativado."));
    } else if (fit < 0.72) {
        warnings.append(QStringLiteral("Muito conteúdo: considere dividir este slide."));
    }
    return fit;
}

// The pictures of the content drawn beyond the bounds, where the footer or the slide's edge
// hides them.
void warnUnseenPictures(const std::vector<NativeSlideElement>& elements, std::size_t first,
                        const QRectF& bounds, QStringList& warnings) {
    for (std::size_t i = first; i < elements.size(); ++i) {
        const NativeSlideElement& element = elements[i];
        const double bottom = 720 - element.frame.y();  // the frame's bottom, y downwards
        if (element.role == NativeSlideElement::Role::picture && bottom > bounds.bottom() + 1) {
            warnings.append(NativeBlockDrawing::leftOutPicture(element.source));
        }
    }
}

// Each warning once, in the order first met.
QStringList uniqueWarnings(const QStringList& warnings) {
    QStringList unique;
    for (const QString& warning : warnings) {
        if (!unique.contains(warning)) {
            unique.append(warning);
        }
    }
    return unique;
}

// The slide each "#name" link leads to, when the deck has such an anchor.
void resolveLinks(const Deck& deck, std::vector<NativeSlideLink>& links) {
    // The anchors are searched in every slide of the deck: only for a slide that links to one.
    std::optional<std::map<QString, int>> anchors;
    for (NativeSlideLink& link : links) {
        if (link.url.startsWith(u'#')) {
            if (!anchors) {
                anchors = NativeSlideAnchors::index(deck);
            }
            const auto found = anchors->find(decodedAnchor(link.url.mid(1)));
            link.target = found == anchors->end() ? std::nullopt : std::optional(found->second);
        }
    }
}

}  // namespace

const QStringList& NativeSlideRenderer::implementedStyleSelectors() {
    static const QStringList selectors{QStringLiteral("text"),
                                       QStringLiteral("text-emphasis"),
                                       QStringLiteral("text-strong"),
                                       QStringLiteral("header"),
                                       QStringLiteral("header-emphasis"),
                                       QStringLiteral("header-strong"),
                                       QStringLiteral("list"),
                                       QStringLiteral("quote"),
                                       QStringLiteral("table"),
                                       QStringLiteral("table-separator"),
                                       QStringLiteral("code"),
                                       QStringLiteral("formula")};
    return selectors;
}

NativeSlideRenderResult NativeSlideRenderer::render(
    const Deck& deck, int slideIndex, const QString& directory,
    const std::map<QUuid, QPointF>& imagePositions, const NativeSlideVisibility* visibility,
    const NativeSlideAssets* assets, int pixels, Layer layer, Screen screen, QImage* canvas) const {
    const Slide& slide = slideAt(deck, slideIndex);
    const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(deck, slide);
    NativeSlideAppearance appearance = NativeSlideAppearance::make(deck, slide, options);
    appearance.pictures = std::make_shared<const NativeTextPictures>(
        [&directory, assets](const QString& source) -> NativeTextPictures::Reading {
            // A picture in text whose file could not be read or whose address could not be
            // fetched shows that it is unavailable, as a slide's picture does; no warning. One
            // the document may not read keeps its description.
            QStringList unused;
            const NativeMediaImages::Lookup found =
                NativeMediaImages::lookUp(source, directory, assets, unused);
            if (!found.image) {
                return {std::nullopt, found.unreadable};
            }
            return {NativeTextPictures::Picture{
                found.image->image, NativeMediaImages::drawableSize(found.image->size)}};
        },
        NativeUnavailableBox::Colors{appearance.foreground, appearance.accent});
    NativeSlideRenderResult result;
    const QSize size = bitmapSize(pixels);
    // The caller's canvas is drawn on while nothing else shares it, so that painting does
    // not copy it; the result shares it once drawn.
    const bool onCanvas =
        canvas != nullptr && canvas->size() == size && canvas->format() == bitmapFormat;
    QImage& image = onCanvas ? *canvas : result.image;
    prepareBitmap(image, size, layer, appearance.background);
    if (layer == Layer::background) {
        result.image = image;
        return result;
    }
    QPainter painter(&image);
    startPainting(painter, image, screen, appearance.accent);

    const Composing::LayoutParameters parameters =
        Composing::layoutParameters(slide.effectiveLayout(static_cast<qsizetype>(slideIndex)));
    QStringList warnings = collectWarnings(deck, slide, appearance, visibility);
    const BlockList flowing = NativeSlideMediaLayout::flowingBlocks(slide);
    if (const Block* title = titleBlock(flowing)) {
        appearance.titleBlockID = title->id;
    }
    // Slide media are drawn first and narrow the text bounds.
    NativeSlideMediaLayout::Result media =
        NativeSlideMediaLayout::draw(painter, slide, flowing, options.backgroundImage.value,
                                     appearance, directory, assets, warnings);
    const QRectF bounds = media.textBounds;
    std::vector<NativeSlideElement> elements = std::move(media.elements);
    std::vector<NativeSlideLink> links;

    const Composing::Composition composition = Composing::fitPictures(
        Composing::measure(slide, flowing, options, appearance, parameters, bounds), slide, flowing,
        options, appearance, parameters, bounds);
    const Composing::Fitting fitting =
        Composing::autoscale(composition, bounds, options.autoscale.value, appearance);
    BlockDrawingContext context{painter,    appearance, directory, imagePositions, assets,
                                visibility, elements,   links,     warnings};
    const std::size_t firstContent = elements.size();
    NativeSlideContent::draw(composition, fitting, bounds, parameters, slide.id, context);
    warnUnseenPictures(elements, firstContent, bounds, warnings);
    NativeSlideMediaLayout::drawUnavailable(painter, media.unavailable, appearance, elements,
                                            firstContent);

    NativeSlideChrome::drawChrome(painter, deck, slide, slideIndex, appearance, options);
    NativeScreenTexture::drawScreenTexture(painter, screen);
    painter.end();
    result.image = image;

    const double fit = fitOf(composition, fitting, bounds, options.autoscale.value, warnings);
    resolveLinks(deck, links);
    result.elements = std::move(elements);
    result.warnings = uniqueWarnings(warnings);
    result.links = std::move(links);
    result.fit = std::round(fit * 100) / 100;
    result.titleShrunk = NativeSlideMeasurement::titleShrunk(flowing, appearance,
                                                             parameters.titleBase, bounds.width());
    result.codeColors = appearance.codeColors;
    return result;
}

}  // namespace lumora
