// Image-row paragraphs in the flow: rows of equal cells for the inline images, the height
// the rows take, and what happens when images are missing.
#include "render/blocks/image_rows.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/renderer_media_resolution.h"
#include "render/slide/renderer.h"
#include "tests/render/test_images.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using NativeImageRowsBlock::drawImageRows;
using NativeImageRowsBlock::imageRowsHeight;
using testing::near;

const QRectF kFlow(52, 124, 1176, 472);

std::vector<NativeImageRow::Row> rowsOf(const char* text) {
    return NativeImageRow::rows(QString::fromUtf8(text)).value();
}

NativeSlideAssets assetsFor(const QStringList& paths) {
    NativeSlideAssets assets;
    for (const QString& path : paths) {
        assets.images[path] = testing::asset(testing::quadrants(400, 300));
    }
    return assets;
}

struct RowsDrawing {
    QImage canvas{1280, 720, QImage::Format_ARGB32_Premultiplied};
    NativeImageRowsBlock::Drawn drawn;
    QStringList warnings;
};

RowsDrawing draw(const char* text, const NativeSlideAssets* assets, const QRectF& flow = kFlow) {
    RowsDrawing drawing;
    drawing.canvas.fill(Qt::black);
    QPainter painter(&drawing.canvas);
    drawing.drawn = drawImageRows(painter, rowsOf(text), flow, {}, assets, drawing.warnings);
    return drawing;
}

TEST(ImageRowsTest, ThreeInlineImagesShareTheRow) {
    const NativeSlideAssets assets = assetsFor({"a.png", "b.png", "c.png"});
    const RowsDrawing drawing =
        draw("![a inline](a.png) ![b inline](b.png) ![c inline](c.png)", &assets);
    EXPECT_DOUBLE_EQ(drawing.drawn.height, 270);
    EXPECT_EQ(drawing.drawn.frame, QRectF(52, 124, 1176, 270));
    EXPECT_TRUE(drawing.warnings.isEmpty());
    // Cells 380 wide at 0, 398 and 796: each picture, fitted, is 360 × 270 in its cell.
    for (const double offset : {0.0, 398.0, 796.0}) {
        const double centre = 52 + offset + 190;
        EXPECT_TRUE(near(drawing.canvas.pixelColor(centre - 100, 150), testing::kTopLeft));
        EXPECT_TRUE(near(drawing.canvas.pixelColor(centre + 100, 370), testing::kBottomRight));
    }
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 389, 200), Qt::black));  // the gap
}

TEST(ImageRowsTest, SecondRowStartsBelowTheFirstAndHeightIsCut) {
    const char* text = "![a inline](a.png) ![b inline](b.png)\n![c inline](c.png)";
    const NativeSlideAssets assets = assetsFor({"a.png", "b.png", "c.png"});
    const RowsDrawing drawing = draw(text, &assets);
    EXPECT_DOUBLE_EQ(drawing.drawn.height, 472);
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text), 472), 472);
    EXPECT_EQ(drawing.drawn.frame, QRectF(52, 124, 1176, 270 + 18 + 270));
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text), 1000), 558);
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text), 0), 0);
    drawing.canvas.save(QString::fromStdString(testing::outputPath("image_rows_two.png")));
}

TEST(ImageRowsTest, SlideMediaRowsAndMissingImagesTakeNoRoom) {
    const NativeSlideAssets assets = assetsFor({"a.png"});
    const RowsDrawing media = draw("![a](a.png) ![b](b.png)", &assets);
    EXPECT_DOUBLE_EQ(media.drawn.height, 0);
    EXPECT_FALSE(media.drawn.frame);
    EXPECT_TRUE(media.warnings.isEmpty());
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf("![a](a.png) ![b](b.png)"), 472), 0);

    NativeMediaSourceResolver::installInRenderer();
    const RowsDrawing missing =
        draw("![x inline](https://example.com/x.mp4)\n![y inline](y.png)", nullptr);
    EXPECT_DOUBLE_EQ(missing.drawn.height, 0);
    EXPECT_FALSE(missing.drawn.frame);
    EXPECT_EQ(
        missing.warnings,
        (QStringList{
            QStringLiteral("Mídia ainda não reproduzida no renderizador nativo: "
                           "https://example.com/x.mp4"),
            QStringLiteral("Salve o documento para localizar a mídia pelo caminho relativo.")}));

    // One image found: every kept row takes its height.
    const RowsDrawing one = draw("![a inline](a.png)\n![y inline](y.png)", &assets);
    EXPECT_DOUBLE_EQ(one.drawn.height, 472);
    EXPECT_EQ(one.drawn.frame, QRectF(52, 124, 1176, 270));
}

TEST(ImageRowsTest, SidesHiddenImagesAndSlideOrigin) {
    const NativeSlideAssets assets = assetsFor({"a.png", "b.png"});
    const RowsDrawing drawing =
        draw("![a inline left corner-radius(0)](a.png) ![b inline hide slide-origin(10,20)](b.png)",
             &assets);
    EXPECT_EQ(drawing.warnings,
              QStringList{QStringLiteral("slide-origin não se aplica a imagens em grade: b.png")});
    // Two cells 579 wide; the hidden image's cell is still part of the frame.
    EXPECT_EQ(drawing.drawn.frame, QRectF(52, 124, 1176, 270));
    // "left" fills the left half of the cell (289.5 × 270); the image, 360 × 270, spills
    // over into the right half and stays visible up to the cell's edge.
    EXPECT_TRUE(near(drawing.canvas.pixelColor(54, 130), testing::kTopLeft));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 300, 380), testing::kBottomRight));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 460, 200), Qt::black));
    EXPECT_TRUE(near(drawing.canvas.pixelColor(52 + 597 + 290, 260), Qt::black));  // hidden
}

TEST(ImageRowsTest, PictureOfAnImageRowSlide) {
    const auto deck =
        DeckParser::parse(QStringLiteral("# Galeria\n\n"
                                         "![um inline](a.png) ![dois inline "
                                         "corner-radius(20)](b.png) ![três inline fill](c.png)\n"));
    const NativeSlideAssets assets = assetsFor({"a.png", "b.png", "c.png"});
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, QString(), {}, nullptr, &assets, 1280, NativeSlideRenderer::Layer::composite, {});
    EXPECT_TRUE(
        result.image.save(QString::fromStdString(testing::outputPath("image_row_slide.png"))));
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    const auto row = std::find_if(result.elements.begin(), result.elements.end(),
                                  [](const auto& e) { return e.kind == BlockKind::paragraph; });
    ASSERT_NE(row, result.elements.end());
    EXPECT_DOUBLE_EQ(row->frame.height(), 270);
}

}  // namespace
}  // namespace lumora
