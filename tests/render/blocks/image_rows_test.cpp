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

TEST(ImageRowsTest, SecondRowStartsBelowTheFirstAndRowsShrinkWithThePictures) {
    const char* text = "![a inline](a.png) ![b inline](b.png)\n![c inline](c.png)";
    const NativeSlideAssets assets = assetsFor({"a.png", "b.png", "c.png"});
    // Every row is drawn, even past the flow: the render shrinks the rows to fit instead.
    const RowsDrawing drawing = draw(text, &assets);
    EXPECT_DOUBLE_EQ(drawing.drawn.height, 558);
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text)), 558);
    EXPECT_EQ(drawing.drawn.frame, QRectF(52, 124, 1176, 270 + 18 + 270));
    EXPECT_EQ(drawing.drawn.cells.size(), 3U);
    // Half their size, then no lower than a line of body text.
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text), 0.5), 135 * 2 + 18);
    const double line = NativeImageRowsBlock::rowHeight(0);
    EXPECT_GT(line, 20);
    EXPECT_LT(line, 40);
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf(text), 0), line * 2 + 18);
    drawing.canvas.save(QString::fromStdString(testing::outputPath("image_rows_two.png")));
}

TEST(ImageRowsTest, SlideMediaRowsAndMissingImagesTakeNoRoom) {
    const NativeSlideAssets assets = assetsFor({"a.png"});
    const RowsDrawing media = draw("![a](a.png) ![b](b.png)", &assets);
    EXPECT_DOUBLE_EQ(media.drawn.height, 0);
    EXPECT_FALSE(media.drawn.frame);
    EXPECT_TRUE(media.warnings.isEmpty());
    EXPECT_DOUBLE_EQ(imageRowsHeight(rowsOf("![a](a.png) ![b](b.png)")), 0);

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
    EXPECT_DOUBLE_EQ(one.drawn.height, 558);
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

// Small logos, each of its own colour, written two to four to a line.
struct Logos {
    NativeSlideAssets assets;
    QString paragraph;
    std::vector<QColor> colors;
};

Logos logos(const std::vector<int>& perLine) {
    Logos made;
    int n = 0;
    for (const int count : perLine) {
        for (int i = 0; i < count; ++i, ++n) {
            const QString path = QStringLiteral("logos/%1.png").arg(n);
            const QColor color = QColor::fromHsv((n * 45) % 360, 200, 230);
            QImage logo(64, 64, QImage::Format_ARGB32_Premultiplied);
            logo.fill(color);
            made.assets.images[path] = testing::asset(logo);
            made.colors.push_back(color);
            made.paragraph += QStringLiteral("![inline](") + path + (i + 1 < count ? ") " : ")\n");
        }
    }
    return made;
}

NativeSlideRenderResult renderWith(const QString& source, const NativeSlideAssets& assets,
                                   const std::string& name) {
    const auto deck = DeckParser::parse(source);
    NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, QString(), {}, nullptr, &assets, 1280, NativeSlideRenderer::Layer::composite, {});
    result.image.save(QString::fromStdString(testing::outputPath(name)));
    return result;
}

std::vector<QRectF> pictureFrames(const NativeSlideRenderResult& result) {
    std::vector<QRectF> frames;
    for (const NativeSlideElement& element : result.elements) {
        if (element.role == NativeSlideElement::Role::picture) {
            frames.emplace_back(element.frame.x(), 720 - element.frame.bottom(),
                                element.frame.width(), element.frame.height());
        }
    }
    return frames;
}

TEST(ImageRowsTest, EveryLogoOfARowParagraphIsDrawnOnTheSlide) {
    const std::vector<std::vector<int>> layouts{{2, 2, 4}, {3, 3, 2}, {2, 2, 2, 2}};
    for (const auto& layout : layouts) {
        const Logos made = logos(layout);
        const std::string name = "image_rows_logos_" + std::to_string(layout.size()) + ".png";
        const NativeSlideRenderResult result =
            renderWith(QStringLiteral("# Parceiros\n\n") + made.paragraph, made.assets, name);
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
        const std::vector<QRectF> frames = pictureFrames(result);
        ASSERT_EQ(frames.size(), made.colors.size()) << name;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Whole above the footer, and drawn there in its own colour.
            EXPECT_LE(frames[i].bottom(), 596.5) << name << " logo " << i;
            EXPECT_TRUE(near(result.image.pixelColor(frames[i].center().toPoint()), made.colors[i]))
                << name << " logo " << i;
        }
    }
}

TEST(ImageRowsTest, RowsPastTheSmallestSizeAreNamedInTheWarnings) {
    const std::vector<int> perLine(20, 2);
    const Logos made = logos(perLine);
    // Shrunk to a line of text each, twenty rows still need more than the slide.
    const NativeSlideRenderResult fixed =
        renderWith(QStringLiteral("---\nautoscale: false\n---\n\n# Muitas\n\n") + made.paragraph,
                   made.assets, "image_rows_too_many.png");
    QStringList named;
    for (const QString& warning : fixed.warnings) {
        if (warning.startsWith(QStringLiteral("Imagem fora da área visível do slide: "))) {
            named.append(warning);
        }
    }
    EXPECT_FALSE(named.isEmpty());
    EXPECT_TRUE(
        named.contains(QStringLiteral("Imagem fora da área visível do slide: logos/39.png")));
    EXPECT_FALSE(
        named.contains(QStringLiteral("Imagem fora da área visível do slide: logos/0.png")));
    // With autoscale, the whole slide shrinks and every logo is seen.
    const NativeSlideRenderResult scaled = renderWith(
        QStringLiteral("# Muitas\n\n") + made.paragraph, made.assets, "image_rows_scaled.png");
    const std::vector<QRectF> frames = pictureFrames(scaled);
    EXPECT_EQ(frames.size(), made.colors.size());
    for (const QRectF& frame : frames) {
        EXPECT_LE(frame.bottom(), 596.5);
    }
    EXPECT_FALSE(scaled.warnings.join(u'\n').contains(QStringLiteral("Imagem fora")));
}

}  // namespace
}  // namespace lumora
