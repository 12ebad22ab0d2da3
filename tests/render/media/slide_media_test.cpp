// Slide media: full-bleed images sharing the canvas, side images narrowing the text, the
// scrim over media behind text, and the background image.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "engine/renderer_media_resolution.h"
#include "render/media/slide_layout.h"
#include "render/media/slide_plan.h"
#include "render/slide/renderer.h"
#include "tests/render/test_images.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::near;

NativeSlideAssets quadrantAssets(const QStringList& paths) {
    NativeSlideAssets assets;
    for (const QString& path : paths) {
        assets.images[path] = testing::asset(testing::quadrants(800, 600));
    }
    return assets;
}

struct MediaDrawing {
    QImage canvas{1280, 720, QImage::Format_ARGB32_Premultiplied};
    NativeSlideMediaLayout::Result result;
    QStringList warnings;
    std::shared_ptr<Deck> deck;
};

// Draws only the slide media of the first slide of `markdown`.
MediaDrawing drawMedia(const QString& markdown, const NativeSlideAssets* assets,
                       const QString& backgroundImage = {}) {
    MediaDrawing drawing;
    drawing.deck = DeckParser::parse(markdown);
    const Slide& slide = *drawing.deck->slides.get().front();
    BlockList flowing;
    for (const auto& block : slide.contentBlocks()) {
        if (block->kind.get() != BlockKind::image) {
            flowing.push_back(block);
        }
    }
    drawing.canvas.fill(Qt::black);
    QPainter painter(&drawing.canvas);
    drawing.result =
        NativeSlideMediaLayout::draw(painter, slide, flowing, backgroundImage,
                                     NativeSlideAppearance(), {}, assets, drawing.warnings);
    return drawing;
}

std::vector<QRectF> frames(const NativeSlideMediaLayout::Result& result) {
    std::vector<QRectF> list;
    for (const auto& element : result.elements) {
        list.push_back(NativeSlideRendering::reportedFrame(element.frame));
    }
    return list;
}

NativeSlideRenderResult renderSlide(const Deck& deck, const NativeSlideAssets& assets,
                                    const std::string& picture) {
    NativeSlideRenderResult result = NativeSlideRenderer().render(
        deck, 0, QString(), {}, nullptr, &assets, 1280, NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(picture))));
    return result;
}

TEST(SlideMediaPlanTest, ListsImageBlocksAndRowImagesInOrder) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# T\n\n![capa](capa.png)\n\n![a](a.png) ![b inline](b.png)\n\nTexto ![c](c.png)\n"));
    const auto items = NativeSlideMediaPlan::items(*deck->slides.get().front());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].path, QStringLiteral("capa.png"));
    EXPECT_EQ(items[1].alt, QStringLiteral("a"));
    EXPECT_EQ(items[2].path, QStringLiteral("b.png"));
    EXPECT_EQ(items[1].blockID, items[2].blockID);
}

TEST(SlideMediaPlanTest, BlankPathsAreListedAndReportedEmpty) {
    const auto deck = DeckParser::parse(QStringLiteral("# T\n\n![a](   )\n"));
    const auto items = NativeSlideMediaPlan::items(*deck->slides.get().front());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].path, QStringLiteral("   "));

    NativeMediaSourceResolver::installInRenderer();
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, QString(), {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite, {});
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("O endereço da mídia está vazio.")});
}

TEST(SlideMediaTest, AutoscaledFormulasAfterAnInlinePictureAreDrawnInside) {
    QString markdown = QStringLiteral("# Fórmulas\n\n![inline](pic.png)\n\n");
    for (int i = 0; i < 3; ++i) {
        markdown += QStringLiteral("$$\\int_0^1 x^2\\,dx$$\n\n");
    }
    const auto deck = DeckParser::parse(markdown);
    const NativeSlideRenderResult result =
        renderSlide(*deck, quadrantAssets({"pic.png"}), "formulas-after-picture.png");
    std::vector<QRectF> formulas;
    for (const auto& element : result.elements) {
        if (element.kind == BlockKind::raw) {
            formulas.push_back(element.frame);
        }
    }
    EXPECT_LT(result.fit, 1);
    ASSERT_EQ(formulas.size(), 3u);
    for (const QRectF& frame : formulas) {
        // Frames are reported from the bottom-left corner: none below the text bounds.
        EXPECT_GE(frame.y(), 124 - 0.01);
    }
    EXPECT_FALSE(
        result.warnings.contains(QStringLiteral("Conteúdo excede a área visível do slide.")));
}

TEST(SlideMediaTest, FullBleedImagesShareTheCanvas) {
    const QString markdown = QStringLiteral("![a](a.png)\n\n![b](b.png)\n");
    const NativeSlideAssets both = quadrantAssets({"a.png", "b.png"});
    const MediaDrawing drawing = drawMedia(markdown, &both);
    EXPECT_EQ(frames(drawing.result), (std::vector<QRectF>{{0, 0, 640, 720}, {640, 0, 640, 720}}));
    EXPECT_EQ(drawing.result.textBounds, QRectF(52, 124, 1176, 472));

    // The first image missing: the second still takes the right slot.
    const NativeSlideAssets second = quadrantAssets({"b.png"});
    NativeSlideAssets withWarning = second;
    withWarning.warnings = QStringList{QStringLiteral("Aviso do carregador.")};
    const MediaDrawing missing = drawMedia(markdown, &withWarning);
    EXPECT_EQ(frames(missing.result), (std::vector<QRectF>{{640, 0, 640, 720}}));
    EXPECT_EQ(missing.warnings.first(), QStringLiteral("Aviso do carregador."));
    EXPECT_TRUE(near(missing.canvas.pixelColor(300, 300), Qt::black));
}

TEST(SlideMediaTest, SideImagesNarrowTheText) {
    const NativeSlideAssets assets = quadrantAssets({"l.png", "r.png"});
    const struct {
        const char* markdown;
        QRectF bounds;
    } cases[] = {
        {"Texto\n\n![l left](l.png)\n", {660, 124, 568, 472}},
        {"Texto\n\n![r right](r.png)\n", {52, 124, 568, 472}},
        {"Texto\n\n![l left](l.png)\n\n![r right](r.png)\n", {660, 124, 0, 472}},
        {"Texto\n\n![l left hide](l.png)\n", {660, 124, 568, 472}},
        {"Texto\n\n![z left](z.png)\n", {52, 124, 1176, 472}},  // not found: no narrowing
    };
    for (const auto& c : cases) {
        const MediaDrawing drawing = drawMedia(QString::fromUtf8(c.markdown), &assets);
        EXPECT_EQ(drawing.result.textBounds, c.bounds) << c.markdown;
    }
    const MediaDrawing left = drawMedia(QStringLiteral("Texto\n\n![l left](l.png)\n"), &assets);
    EXPECT_EQ(frames(left.result), (std::vector<QRectF>{{0, 0, 640, 720}}));
    // Filled and cropped to the left half, without a scrim: the pure colours show.
    EXPECT_TRUE(near(left.canvas.pixelColor(100, 100), testing::kTopLeft));
    EXPECT_TRUE(near(left.canvas.pixelColor(600, 700), testing::kBottomRight));
    EXPECT_TRUE(near(left.canvas.pixelColor(700, 300), Qt::black));

    const MediaDrawing hidden =
        drawMedia(QStringLiteral("Texto\n\n![l left hide](l.png)\n"), &assets);
    EXPECT_EQ(hidden.result.elements.size(), 1u);
    EXPECT_TRUE(near(hidden.canvas.pixelColor(100, 100), Qt::black));
}

TEST(SlideMediaTest, ScrimCoversFullBleedMediaBehindText) {
    const NativeSlideAssets assets = quadrantAssets({"f.png"});
    const auto redAt = [&](const char* markdown, int x) {
        return drawMedia(QString::fromUtf8(markdown), &assets).canvas.pixelColor(x, 100).red();
    };
    const int pure = testing::kTopLeft.red();
    EXPECT_NEAR(redAt("![f](f.png)\n", 20), pure, 3);                    // no text: no scrim
    EXPECT_LT(redAt("Texto\n\n![f](f.png)\n", 20), pure * 0.25);         // 0.85 at the left
    EXPECT_NEAR(redAt("Texto\n\n![f original](f.png)\n", 20), pure, 3);  // "original"
    EXPECT_LT(redAt("![f filtered left](f.png)\n", 20), pure * 0.25);    // "filtered" side
    EXPECT_NEAR(redAt("Texto\n\n![f left](f.png)\n", 20), pure, 3);      // side: none
}

TEST(SlideMediaTest, DirectiveLinesAreNoTextUnderTheScrim) {
    const auto deck = DeckParser::parse(QStringLiteral("[.autoscale: false]\n\n![f](f.png)\n"));
    const NativeSlideAssets assets = quadrantAssets({"f.png"});
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, QString(), {}, nullptr, &assets, 1280, NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(near(result.image.pixelColor(20, 200), testing::kTopLeft));
}

TEST(SlideMediaTest, BackgroundImageDirective) {
    const NativeSlideAssets assets = quadrantAssets({"fundo.png", "f.png"});
    // Fitted, not filled: the 800 × 600 picture is 960 × 720 in the middle of the canvas.
    const MediaDrawing fitted =
        drawMedia(QStringLiteral("Texto\n"), &assets, QStringLiteral("  fundo.png   fit "));
    ASSERT_EQ(fitted.result.elements.size(), 1u);
    EXPECT_EQ(fitted.result.elements[0].id, fitted.deck->slides.get().front()->id);
    EXPECT_TRUE(near(fitted.canvas.pixelColor(100, 360), Qt::black));
    EXPECT_FALSE(near(fitted.canvas.pixelColor(200, 360), Qt::black));

    // A full-bleed image of the slide replaces the directive; a side image does not.
    const MediaDrawing replaced =
        drawMedia(QStringLiteral("![f](f.png)\n"), &assets, QStringLiteral("fundo.png"));
    EXPECT_EQ(replaced.result.elements.size(), 1u);
    EXPECT_NE(replaced.result.elements[0].id, replaced.deck->slides.get().front()->id);
    const MediaDrawing both =
        drawMedia(QStringLiteral("![f left](f.png)\n"), &assets, QStringLiteral("fundo.png"));
    ASSERT_EQ(both.result.elements.size(), 2u);
    EXPECT_EQ(both.result.elements[0].id, both.deck->slides.get().front()->id);

    // "inline": fitted, its corners rounded, nudged 0.35 % of its size per percent.
    const MediaDrawing nudged = drawMedia(QStringLiteral("Texto\n"), &assets,
                                          QStringLiteral("fundo.png inline position(100,50)"));
    // x = 320 (the free space to the right), then 50 × 960 × 0.0035 = 168 further right.
    EXPECT_TRUE(near(nudged.canvas.pixelColor(320 + 168 - 4, 360), Qt::black));
    EXPECT_FALSE(near(nudged.canvas.pixelColor(320 + 168 + 4, 360), Qt::black));
    EXPECT_TRUE(nudged.warnings.isEmpty()) << nudged.warnings.join(u'\n').toStdString();
}

TEST(SlideMediaTest, ScaleAndWarningsLeaveTheFrameAlone) {
    const NativeSlideAssets assets = quadrantAssets({"f.png"});
    const MediaDrawing tiny =
        drawMedia(QStringLiteral("![f 1% slide-origin(3,4) inline-ish (c)](f.png)\n"), &assets);
    EXPECT_EQ(frames(tiny.result), (std::vector<QRectF>{{0, 0, 1280, 720}}));
    EXPECT_TRUE(tiny.warnings.contains(
        QStringLiteral("slide-origin só posiciona imagens inseridas no conteúdo: f.png")));
    EXPECT_TRUE(tiny.warnings.contains(QStringLiteral("Modificador de imagem não suportado: (c)")));
    // Drawn at 1 % of 1280 × 960 around the canvas centre.
    EXPECT_FALSE(near(tiny.canvas.pixelColor(638, 358), Qt::black));
    EXPECT_TRUE(near(tiny.canvas.pixelColor(600, 360), Qt::black));
}

TEST(SlideMediaTest, PicturesOfSlidesWithMedia) {
    const NativeSlideAssets assets = quadrantAssets({"foto.png", "a.png", "b.png"});
    const auto fullBleed = DeckParser::parse(QStringLiteral(
        "# Sobre a imagem\n\nO texto fica legível sobre o véu.\n\n![Fundo](foto.png)\n"));
    const auto result = renderSlide(*fullBleed, assets, "media_full_bleed_scrim.png");
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();

    const auto side = DeckParser::parse(QStringLiteral(
        "# Ao lado\n\n- Texto à direita\n- Imagem à esquerda\n\n![Foto left](foto.png)\n"));
    const auto sideResult = renderSlide(*side, assets, "media_side_left.png");
    for (const auto& element : sideResult.elements) {
        if (element.kind != BlockKind::image) {
            EXPECT_GE(element.frame.left(), 660) << static_cast<int>(element.kind);
        }
    }

    // Images on both sides leave the text no width; the slide still renders.
    const auto bothSides = DeckParser::parse(QStringLiteral(
        "# Sem espaço\n\n- item\n\nTexto\n\n![a left](a.png)\n\n![b right](b.png)\n"));
    const auto bothResult = renderSlide(*bothSides, assets, "media_both_sides.png");
    EXPECT_EQ(std::count_if(bothResult.elements.begin(), bothResult.elements.end(),
                            [](const auto& element) { return element.kind == BlockKind::image; }),
              2);

    const auto shared = DeckParser::parse(
        QStringLiteral("# Duas imagens\n\n![a filtered](a.png)\n\n![b original](b.png)\n"));
    renderSlide(*shared, assets, "media_shared_slots.png");

    const auto background = DeckParser::parse(QStringLiteral(
        "[.background-image: foto.png alpha(0.4)]\n\n# Com fundo\n\nParágrafo sobre o fundo.\n"));
    const auto backgroundResult = renderSlide(*background, assets, "media_background_image.png");
    EXPECT_TRUE(std::any_of(backgroundResult.elements.begin(), backgroundResult.elements.end(),
                            [](const auto& element) { return element.kind == BlockKind::image; }));
}

// A picture that cannot be fetched keeps its slot: the box that says so stands in it, clear
// of the slide's text, and is reported with its path for the page to draw the same box.
TEST(SlideMediaTest, AnUnavailablePictureShowsItsBoxInItsSlot) {
    NativeMediaSourceResolver::installInRenderer();
    const QString address = QStringLiteral("https://127.0.0.1:9/foto.png");
    NativeSlideAssets assets;
    assets.unloadedPaths.insert(address);
    assets.warnings.append(
        QStringLiteral("Não foi possível baixar a imagem. Verifique o endereço e a conexão."));
    const QColor boxFill(0x23, 0x1D, 0x12);
    const struct {
        const char* name;
        const char* body;
        QRectF slot;
    } cases[] = {
        // The cover centres its title where the slot's middle is.
        {"cover", "# Capa do curso\n\n![](%1)\n", {0, 0, 1280, 720}},
        {"behind-text", "# Sobre\n\nUm texto.\n\n- item\n\n![](%1)\n", {0, 0, 1280, 720}},
        {"left", "# Ao lado\n\nTexto à direita.\n\n![left](%1)\n", {0, 0, 640, 720}},
    };
    for (const auto& c : cases) {
        const auto deck = DeckParser::parse(QString::fromUtf8(c.body).arg(address));
        const NativeSlideRenderResult result =
            renderSlide(*deck, assets, std::string("media_unavailable_") + c.name + ".png");
        std::optional<QRectF> box;
        std::vector<QRectF> text;
        for (const NativeSlideElement& element : result.elements) {
            const QRectF frame = NativeSlideRendering::reportedFrame(element.frame);
            if (element.role == NativeSlideElement::Role::unavailableMedium) {
                EXPECT_FALSE(box) << c.name;
                box = frame;
                EXPECT_EQ(element.source, address);
            } else {
                text.push_back(frame);
                // A side picture that cannot be read still narrows the text.
                if (c.slot.width() < 1280) {
                    EXPECT_GE(frame.left(), 660) << c.name;
                }
            }
        }
        ASSERT_TRUE(box) << c.name;
        EXPECT_TRUE(c.slot.contains(*box)) << c.name;
        EXPECT_NEAR(box->center().x(), c.slot.center().x(), 0.5) << c.name;
        ASSERT_FALSE(text.empty()) << c.name;
        for (const QRectF& frame : text) {
            EXPECT_FALSE(frame.intersects(*box)) << c.name;
        }
        // Its ground, its accent border, and words inside.
        EXPECT_TRUE(
            near(result.image.pixelColor((box->topLeft() + QPointF(4, 4)).toPoint()), boxFill))
            << c.name;
        const QColor border = result.image.pixelColor(int(box->center().x()), int(box->top()));
        EXPECT_GT(border.green(), border.red() + 40) << c.name;
        int light = 0;
        for (int y = int(box->top()) + 13; y < int(box->bottom()) - 13; ++y) {
            for (int x = int(box->left()) + 17; x < int(box->right()) - 17; ++x) {
                const QColor color = result.image.pixelColor(x, y);
                light += color.red() > 150 && color.green() > 150 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 20) << c.name;
    }

    // Hidden, or a reference that names no picture at all: no box.
    for (const QString& body : {QStringLiteral("# T\n\n![hide](%1)\n").arg(address),
                                QStringLiteral("# T\n\n![](ftp://x/y.png)\n")}) {
        const auto deck = DeckParser::parse(body);
        NativeSlideAssets failed = assets;
        failed.unloadedPaths.insert(QStringLiteral("ftp://x/y.png"));
        const NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, 0, QString(), {}, nullptr, &failed, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        for (const NativeSlideElement& element : result.elements) {
            EXPECT_NE(element.role, NativeSlideElement::Role::unavailableMedium)
                << body.toStdString();
        }
    }
}

TEST(SlideMediaTest, AnUnavailableBoxTakesTheRoomNearestItsSlotsMiddle) {
    using NativeSlideMediaLayout::unavailableBoxFrame;
    const QRectF canvas(0, 0, 1280, 720);
    const QSizeF size(300, 48);
    // Nothing in the way: the slot's middle.
    EXPECT_EQ(unavailableBoxFrame(canvas, size, {}), QRectF(490, 336, 300, 48));
    // Text across the middle: the nearest room above or below it, a gap apart.
    EXPECT_EQ(unavailableBoxFrame(canvas, size, {{52, 300, 1176, 100}}), QRectF(490, 412, 300, 48));
    // Text beside the box's column does not move it.
    EXPECT_EQ(unavailableBoxFrame(canvas, size, {{52, 300, 300, 100}}), QRectF(490, 336, 300, 48));
    // No room between the header and the footer.
    EXPECT_EQ(unavailableBoxFrame(canvas, size, {{52, 124, 1176, 230}, {52, 380, 1176, 216}}),
              std::nullopt);
}

}  // namespace
}  // namespace lumora
