// Image blocks in the flow: their box from the modifiers, the room and the slot; fitting,
// filling, alignment, absolute placement, opacity, corners and hiding.
#include "render/blocks/image.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "engine/renderer_media_resolution.h"
#include "render/blocks/measurement.h"
#include "render/slide/renderer.h"
#include "tests/render/test_images.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace lumora {
namespace {

using testing::near;

const QRectF kFlow(52, 124, 1176, 472);
const QString kPath = QStringLiteral("foto.png");

struct Drawing {
    QImage canvas{1280, 720, QImage::Format_ARGB32_Premultiplied};
    std::optional<NativeImageBlock::Drawn> drawn;
    QStringList warnings;
};

Drawing drawImage(const QString& alt, const QRectF& flow = kFlow,
                  std::optional<QSizeF> slot = std::nullopt,
                  std::optional<QPointF> position = std::nullopt,
                  const QImage& picture = testing::quadrants(1000, 500)) {
    Block block(BlockKind::image, QUuid::createUuid());
    block.imagePath.set(kPath);
    block.imageAlt.set(alt);
    NativeSlideAssets assets;
    assets.images[kPath] = testing::asset(picture);
    Drawing drawing;
    drawing.canvas.fill(Qt::black);
    QPainter painter(&drawing.canvas);
    drawing.drawn = NativeImageBlock::drawImageBlock(painter, block, flow, slot, position, {},
                                                     &assets, drawing.warnings);
    return drawing;
}

TEST(ImageBlockTest, BoxesFitFillAndAlign) {
    const struct {
        const char* alt;
        QRectF frame;
        double height;
    } cases[] = {
        {"Foto", {52, 144, 520, 260}, 300},         // fitted, centred in its 520 × 300 box
        {"Foto right", {708, 144, 520, 260}, 300},  // the box against the right edge
        {"Foto left", {52, 144, 520, 260}, 300},    // "left" changes nothing
        {"Foto fill", {52, 124, 520, 300}, 300},    // the element frame is the box
        {"Foto inline 50%", {52, 124 + 7.5, 240, 120}, 135},
        {"Foto fill fit", {52, 144, 520, 260}, 300},  // "fit" wins
    };
    for (const auto& c : cases) {
        const Drawing drawing = drawImage(QString::fromUtf8(c.alt));
        ASSERT_TRUE(drawing.drawn) << c.alt;
        EXPECT_EQ(drawing.drawn->frame, c.frame) << c.alt;
        EXPECT_DOUBLE_EQ(drawing.drawn->height, c.height) << c.alt;
        EXPECT_TRUE(drawing.warnings.isEmpty()) << c.alt;
    }
}

TEST(ImageBlockTest, FilledImageIsCroppedToItsBox) {
    const Drawing drawing = drawImage(QStringLiteral("Foto fill corner-radius(0)"));
    // Drawn 600 × 300 centred on the 520 × 300 box: 40 points cut off on each side.
    EXPECT_TRUE(near(drawing.canvas.pixelColor(54, 126), testing::kTopLeft));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(569, 420), testing::kBottomRight));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(576, 200), Qt::black));
    // Without the crop the left quadrant would reach 300 - 40 points into the box.
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 255, 200), testing::kTopLeft));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 265, 200), testing::kTopRight));
    drawing.canvas.save(QString::fromStdString(testing::outputPath("image_block_fill.png")));
}

TEST(ImageBlockTest, SlotDecidesTheBoxOverTheRoomLeft) {
    const QRectF lowFlow(52, 500, 1176, 96);
    const Drawing inSlot = drawImage(QStringLiteral("Foto"), lowFlow, QSizeF(1176, 472));
    ASSERT_TRUE(inSlot.drawn);
    EXPECT_DOUBLE_EQ(inSlot.drawn->height, 300);
    const Drawing inRoom = drawImage(QStringLiteral("Foto"), lowFlow);
    EXPECT_DOUBLE_EQ(inRoom.drawn->height, 96);
}

TEST(ImageBlockTest, AbsolutePositionsAreClampedAndValidated) {
    const Drawing placed =
        drawImage(QStringLiteral("Foto"), kFlow, std::nullopt, QPointF(100, 100));
    EXPECT_EQ(placed.drawn->frame, QRectF(100, 360, 520, 260));
    EXPECT_DOUBLE_EQ(placed.drawn->height, 300);

    const Drawing offCanvas =
        drawImage(QStringLiteral("Foto"), kFlow, std::nullopt, QPointF(-1000, 100));
    EXPECT_DOUBLE_EQ(offCanvas.drawn->frame.x(), -520);

    // The caller's position wins over the one written in the alternative text.
    const Drawing written = drawImage(QStringLiteral("Foto slide-origin(10,20)"));
    EXPECT_EQ(written.drawn->frame, QRectF(10, 440, 520, 260));
    const Drawing overridden = drawImage(QStringLiteral("Foto slide-origin(10,20)"), kFlow,
                                         std::nullopt, QPointF(100, 100));
    EXPECT_EQ(overridden.drawn->frame.topLeft(), QPointF(100, 360));

    const Drawing filled =
        drawImage(QStringLiteral("Foto fill"), kFlow, std::nullopt, QPointF(100, 100));
    EXPECT_EQ(filled.drawn->frame, QRectF(100, 320, 520, 300));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Drawing invalid = drawImage(QStringLiteral("Foto"), kFlow, std::nullopt, QPointF(nan, 5));
    EXPECT_EQ(invalid.drawn->frame, QRectF(52, 144, 520, 260));
    EXPECT_EQ(invalid.warnings, QStringList{QStringLiteral("Posição nativa de imagem inválida.")});
}

TEST(ImageBlockTest, OpacityCornersAndHiding) {
    const Drawing half = drawImage(QStringLiteral("Foto alpha(0.5)"));
    const QColor blended = half.canvas.pixelColor(200, 200);
    EXPECT_NEAR(blended.red(), testing::kTopLeft.red() / 2, 3);

    const Drawing rounded = drawImage(QStringLiteral("Foto corner-radius(8)"));
    EXPECT_TRUE(near(rounded.canvas.pixelColor(52, 144), Qt::black));
    EXPECT_TRUE(near(rounded.canvas.pixelColor(62, 154), testing::kTopLeft));
    const Drawing square = drawImage(QStringLiteral("Foto corner-radius(0)"));
    EXPECT_TRUE(near(square.canvas.pixelColor(52, 144), testing::kTopLeft));

    const Drawing hidden = drawImage(QStringLiteral("Foto hide"));
    ASSERT_TRUE(hidden.drawn);
    EXPECT_DOUBLE_EQ(hidden.drawn->height, 300);
    EXPECT_TRUE(near(hidden.canvas.pixelColor(200, 200), Qt::black));
}

TEST(ImageBlockTest, MissingImageTakesNoRoomAndWarns) {
    NativeMediaSourceResolver::installInRenderer();
    Block block(BlockKind::image, QUuid::createUuid());
    block.imagePath.set(QStringLiteral("https://example.com/x.png"));
    block.imageAlt.set(QStringLiteral("Foto original"));
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QStringList warnings;
    EXPECT_FALSE(NativeImageBlock::drawImageBlock(painter, block, kFlow, std::nullopt, std::nullopt,
                                                  {}, nullptr, warnings));
    EXPECT_EQ(warnings,
              (QStringList{QStringLiteral("Modificador de imagem não suportado: original"),
                           QStringLiteral("Imagem remota ou incorporada exige carregamento "
                                          "prévio: https://example.com/x.png")}));
}

TEST(ImageBlockTest, MeasuredHeightFollowsScaleAndRoom) {
    Block block(BlockKind::image, QUuid::createUuid());
    block.imagePath.set(kPath);
    block.imageAlt.set(QStringLiteral("inline 50%"));
    EXPECT_DOUBLE_EQ(NativeImageBlock::measuredHeight(block, 400), 135);
    EXPECT_DOUBLE_EQ(NativeImageBlock::measuredHeight(block, 100), 50);
    EXPECT_DOUBLE_EQ(NativeImageBlock::measuredHeight(block, 0), 0);
}

TEST(ImageBlockTest, ImagesInColumnsAreLimitedByTheContentHeight) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Colunas\n\n[.column]\n\nTexto\n\n![Foto inline](foto.png)\n\n[.column]\n\nOutro\n"));
    const Slide& slide = *deck->slides.get().front();
    const std::vector<FlowSection> sections = flowSections(slide.contentBlocks());
    NativeSlideAppearance appearance;
    const CompositionHeights heights = NativeSlideMeasurement::measuredComposition(
        sections, QRectF(52, 124, 1176, 472), appearance, {});
    // The title run, then a column row whose image counts 270 whatever is above it.
    ASSERT_EQ(heights.heights.size(), 2u);
    EXPECT_GE(heights.heights[1], 270 + 18);
}

TEST(ImageBlockTest, PicturesOfFittedAndFilledImageSlides) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Ajustada\n\n![Quadrantes inline fit](foto.png)\n\n---\n\n"
        "# Preenchida\n\n![Quadrantes inline fill right corner-radius(16)](foto.png)\n"));
    NativeSlideAssets assets;
    assets.images[kPath] = testing::asset(testing::quadrants(1000, 500));
    for (int index = 0; index < 2; ++index) {
        const NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, index, QString(), {}, nullptr, &assets, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.image.save(QString::fromStdString(
            testing::outputPath("image_slide_" + std::to_string(index + 1) + ".png"))));
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
        const auto image =
            std::find_if(result.elements.begin(), result.elements.end(),
                         [](const auto& element) { return element.kind == BlockKind::image; });
        ASSERT_NE(image, result.elements.end());
        // Inline images stay in the flow: under the title, inside the content frame.
        const QRectF frame = NativeSlideRendering::reportedFrame(image->frame);
        EXPECT_GE(frame.top(), 124);
        EXPECT_LE(frame.bottom(), 596);
    }
}

}  // namespace
}  // namespace lumora
