// Pictures a deck names wherever it names them: alone on a line with a comment or another
// tool's attribute list after them, in a list entry, a quote or a table cell, inside a link,
// and as HTML <img> tags alone, inside a div or in running text. Each is drawn where the
// render reports it, and no description or attribute list is drawn as text.
#include "render/text/text_pictures.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_asset_loader.h"
#include "engine/renderer_media_resolution.h"
#include "render/slide/renderer.h"
#include "tests/render/test_images.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_output.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QColor kPicture(30, 144, 255);

// A deck folder holding a plain blue picture under each name the cases use.
class TextPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        NativeMediaSourceResolver::installInRenderer();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("imagens")));
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(kPicture);
        for (const char* name :
             {"foto.png", "imagens/peso.png", "imagens/c4.png", "imagens/logo.png"}) {
            ASSERT_TRUE(picture.save(folder_.filePath(QString::fromUtf8(name))));
        }
    }

    NativeSlideRenderResult render(const QString& source, const std::string& name) const {
        const auto deck = DeckParser::parse(source);
        NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, 0, folder_.path(), {}, nullptr, nullptr, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        result.image.save(QString::fromStdString(testing::outputPath(name + ".png")));
        return result;
    }

    QTemporaryDir folder_;
};

// The frame of a reported element in layout coordinates (y downwards).
QRectF layoutFrame(const NativeSlideElement& element) {
    return {element.frame.x(), 720 - element.frame.bottom(), element.frame.width(),
            element.frame.height()};
}

bool bluish(const QColor& color) {
    // A picture behind the slide's text is dimmed there.
    return color.blue() > color.red() + 50 && color.blue() > 90;
}

// Light pixels of text below the title and above the footer, outside `pictures`.
int textPixelsOutside(const QImage& image, const std::vector<QRectF>& pictures) {
    int count = 0;
    for (int y = 190; y < 640; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const QPointF point(x + 0.5, y + 0.5);
            if (std::any_of(pictures.begin(), pictures.end(), [&](const QRectF& picture) {
                    return picture.adjusted(-2, -2, 2, 2).contains(point);
                })) {
                continue;
            }
            const QColor color = image.pixelColor(x, y);
            count += color.red() > 180 && color.green() > 180 && color.blue() > 180 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TextPictures, EveryPictureIsDrawnWhereTheRenderReportsIt) {
    struct Case {
        const char* name;
        const char* body;
        std::optional<double> width;  // the width the picture is drawn at, when fixed
        bool words;                   // the block shows words besides the picture
    };
    const Case cases[] = {
        {"comment-after", "![](imagens/peso.png) <!-- .element width=\"60%\" -->", {}, false},
        {"description-and-comment", "![texto alternativo](imagens/peso.png) <!-- c -->", {}, false},
        {"attribute-list", "![Sistema](imagens/c4.png){ width=70% }", {}, false},
        {"list-entry", "- ![pic_middle_med](foto.png)", {}, false},
        {"quote", "> ![foto](foto.png)", {}, false},
        {"table-cell", "| Foto |\n|---|\n| ![celula](foto.png) |", {}, false},
        {"linked", "[![](imagens/logo.png)](https://exemplo.org)", {}, false},
        {"img-alone", "<img src=\"foto.png\" width=\"200\">", 200, false},
        {"img-in-div", "<div>\n<img src=\"foto.png\" width=\"200\">\n</div>", 200, false},
        {"img-in-text", "Veja <img src=\"foto.png\" width=\"100\"> aqui", 100, true},
        {"text-and-attributes", "Veja ![grande](foto.png){ width=50% } e siga", {}, true},
    };
    for (const Case& c : cases) {
        const QString source = QStringLiteral("# Fotos\n\n") + QString::fromUtf8(c.body) + u'\n';
        const NativeSlideRenderResult result =
            render(source, std::string("text-picture-") + c.name);
        std::vector<QRectF> pictures;
        for (const NativeSlideElement& element : result.elements) {
            if (element.role == NativeSlideElement::Role::picture ||
                element.kind == BlockKind::image) {
                pictures.push_back(layoutFrame(element));
            }
        }
        ASSERT_EQ(pictures.size(), 1U) << c.name;
        const QRectF& frame = pictures.front();
        EXPECT_TRUE(bluish(result.image.pixelColor(frame.center().toPoint()))) << c.name;
        EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(frame)) << c.name;
        if (c.width) {
            EXPECT_NEAR(frame.width(), *c.width, 0.5) << c.name;
        }
        if (!c.words) {
            EXPECT_EQ(textPixelsOutside(result.image, pictures), 0) << c.name;
        }
    }
}

TEST_F(TextPictures, ALinkedPictureIsALinkArea) {
    const NativeSlideRenderResult result =
        render(QStringLiteral("# Logo\n\n[![](imagens/logo.png)](https://exemplo.org)\n"),
               "text-picture-link-area");
    std::optional<QRectF> picture;
    for (const NativeSlideElement& element : result.elements) {
        if (element.role == NativeSlideElement::Role::picture) {
            picture = element.frame;
            EXPECT_EQ(element.source, QStringLiteral("imagens/logo.png"));
        }
    }
    ASSERT_TRUE(picture);
    ASSERT_EQ(result.links.size(), 1U);
    EXPECT_EQ(result.links.front().url, QStringLiteral("https://exemplo.org"));
    EXPECT_TRUE(result.links.front().frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(*picture));
}

TEST_F(TextPictures, AMissingPictureShowsItsBoxAndAClipItsDescription) {
    // A file that is not there shows the box that says so in its place, not its description;
    // a clip, which does not stand in a line of text, keeps its description.
    const QColor boxFill(0x23, 0x1D, 0x12);
    const NativeSlideRenderResult missing =
        render(QStringLiteral("# Falta\n\n- ![descrição](falta.png)\n- <img src=\"falta.png\">\n"),
               "text-picture-missing");
    std::vector<QRectF> boxes;
    for (const NativeSlideElement& element : missing.elements) {
        if (element.role == NativeSlideElement::Role::picture) {
            EXPECT_EQ(element.source, QStringLiteral("falta.png"));
            boxes.push_back(layoutFrame(element));
            EXPECT_TRUE(testing::near(
                missing.image.pixelColor((boxes.back().topLeft() + QPointF(4, 4)).toPoint()),
                boxFill));
        }
    }
    EXPECT_EQ(boxes.size(), 2U);
    EXPECT_EQ(textPixelsOutside(missing.image, boxes), 0);

    const NativeSlideRenderResult clip =
        render(QStringLiteral("# Filme\n\n- ![descrição](filme.mp4)\n"), "text-picture-clip");
    for (const NativeSlideElement& element : clip.elements) {
        EXPECT_NE(element.role, NativeSlideElement::Role::picture);
    }
    EXPECT_GT(textPixelsOutside(clip.image, {}), 0);
}

// Pictures at an address are fetched before the slide is drawn, like the slide's own media,
// and drawn in the text; one that cannot be fetched shows the box that says so in its place,
// and its description is not drawn.
TEST_F(TextPictures, RemotePicturesInTextAreFetchedOrShownUnavailable) {
    testing::LoopbackHTTPServer server;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(kPicture);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    server.answer(QStringLiteral("/foto.png"), {200, "image/png", png});
    const QString found = server.url(QStringLiteral("/foto.png")).toString();
    const QString missing = server.url(QStringLiteral("/falta.png")).toString();
    const QColor boxFill(0x23, 0x1D, 0x12);

    struct Case {
        const char* name;
        const char* body;  // %1: the address
        std::optional<double> width;
        bool words;
    };
    const Case cases[] = {
        {"paragraph", "Veja ![descrição](%1) aqui", {}, true},
        {"list-entry", "- ![descrição](%1)", {}, false},
        {"quote", "> ![descrição](%1)", {}, false},
        {"table-cell", "| Foto |\n|---|\n| ![descrição](%1) |", {}, false},
        {"img-in-text", "Veja <img src=\"%1\" width=\"100\"> aqui", 100, true},
    };
    NativeSlideAssetLoader loader;
    for (const Case& c : cases) {
        for (const bool fetched : {true, false}) {
            const QString address = fetched ? found : missing;
            const std::string name =
                std::string("text-picture-remote-") + c.name + (fetched ? "" : "-unavailable");
            const auto deck = DeckParser::parse(QStringLiteral("# Fotos\n\n") +
                                                QString::fromUtf8(c.body).arg(address) + u'\n');
            const Slide& slide = *deck->slides.get().front();
            const NativeSlideAssets assets = loader.load(
                NativeSlideAssetLoader::plan(slide, QUrl::fromLocalFile(folder_.path()), {}), {});
            const NativeSlideRenderResult result =
                NativeSlideRenderer().render(*deck, 0, folder_.path(), {}, nullptr, &assets, 1280,
                                             NativeSlideRenderer::Layer::composite, {});
            result.image.save(QString::fromStdString(testing::outputPath(name + ".png")));
            std::vector<QRectF> pictures;
            for (const NativeSlideElement& element : result.elements) {
                if (element.role == NativeSlideElement::Role::picture) {
                    EXPECT_EQ(element.source, address) << name;
                    pictures.push_back(layoutFrame(element));
                }
            }
            ASSERT_EQ(pictures.size(), 1U) << name;
            const QRectF& frame = pictures.front();
            EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(frame)) << name;
            if (fetched) {
                EXPECT_TRUE(bluish(result.image.pixelColor(frame.center().toPoint()))) << name;
                if (c.width) {
                    EXPECT_NEAR(frame.width(), *c.width, 0.5) << name;
                }
            } else {
                EXPECT_TRUE(testing::near(
                    result.image.pixelColor((frame.topLeft() + QPointF(4, 4)).toPoint()), boxFill))
                    << name;
            }
            if (!c.words) {
                // Nothing but the picture, or its box: no description.
                EXPECT_EQ(textPixelsOutside(result.image, pictures), 0) << name;
            }
        }
    }
    // Each address was fetched once, whatever the number of slides naming it.
    EXPECT_EQ(server.hits(QStringLiteral("/foto.png")), 1);
}

// The slide with every Markdown picture taken out of its text.
QString withoutPictures(const QString& source) {
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\([^)]*\\)\\s?"));
    return QString(source).remove(picture);
}

TEST_F(TextPictures, PicturesInTextGiveUpTheirSizeBeforeTheWords) {
    struct Case {
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"list",
         "- ![](foto.png) Base dez\n- ![](imagens/peso.png) Unidades\n"
         "- ![](imagens/c4.png) Dezenas\n- ![](imagens/logo.png) Centenas\n"},
        {"table",
         "| Figura | Nome |\n|---|---|\n| ![](foto.png) | Base dez |\n"
         "| ![](imagens/peso.png) | Unidades |\n| ![](imagens/c4.png) | Dezenas |\n"},
        {"paragraph",
         "Veja ![](foto.png) e também ![](imagens/peso.png) e ainda ![](imagens/c4.png) e por "
         "fim ![](imagens/logo.png) no meio do texto corrido.\n"},
        {"quote",
         "> ![](foto.png) Uma citação\n> ![](imagens/peso.png) com figuras\n"
         "> ![](imagens/c4.png) em cada linha\n\nE um parágrafo depois dela.\n"},
    };
    for (const Case& c : cases) {
        const QString source = QStringLiteral("## Base dez\n\n") + QString::fromUtf8(c.body);
        const std::string name = std::string("text-picture-fit-") + c.name;
        const NativeSlideRenderResult pictured = render(source, name);
        const NativeSlideRenderResult words = render(withoutPictures(source), name + "-words");
        // The words keep the size they have without the pictures.
        EXPECT_GE(pictured.fit, words.fit - 0.005) << c.name;
        EXPECT_FALSE(pictured.warnings.contains(
            QStringLiteral("Muito conteúdo: considere dividir este slide.")))
            << c.name;
        // Every picture is drawn, whole above the footer, at least a line of text tall.
        int count = 0;
        for (const NativeSlideElement& element : pictured.elements) {
            if (element.role != NativeSlideElement::Role::picture) {
                continue;
            }
            ++count;
            const QRectF frame = layoutFrame(element);
            EXPECT_LE(frame.bottom(), 596.5) << c.name;
            EXPECT_GE(frame.height(), 14) << c.name;
            EXPECT_LT(frame.height(), 200) << c.name;  // shrunk
            EXPECT_TRUE(bluish(pictured.image.pixelColor(frame.center().toPoint()))) << c.name;
        }
        EXPECT_EQ(count, QString::fromUtf8(c.body).count(QStringLiteral("![]"))) << c.name;
    }
}

TEST_F(TextPictures, ASizeWrittenOnAPictureIsKeptAmongWords) {
    struct Case {
        const char* name;
        const char* body;
        QSizeF size;
    };
    const Case cases[] = {
        {"list-percent", "- ![icone 20%](foto.png) Base dez\n- Unidades\n", {80, 40}},
        {"paragraph-percent", "![icone 50%](foto.png) e as palavras depois\n", {200, 100}},
        {"cell-percent", "| A | B |\n|---|---|\n| ![icone 25%](foto.png) um | dois |\n", {100, 50}},
        {"list-width", "- <img src=\"foto.png\" width=\"200\"> Base dez\n", {200, 100}},
    };
    for (const Case& c : cases) {
        const NativeSlideRenderResult result =
            render(QStringLiteral("## Tamanhos\n\n") + QString::fromUtf8(c.body),
                   std::string("text-picture-written-") + c.name);
        const auto picture = std::find_if(
            result.elements.begin(), result.elements.end(),
            [](const auto& element) { return element.role == NativeSlideElement::Role::picture; });
        ASSERT_NE(picture, result.elements.end()) << c.name;
        EXPECT_NEAR(picture->frame.width(), c.size.width(), 0.5) << c.name;
        EXPECT_NEAR(picture->frame.height(), c.size.height(), 0.5) << c.name;
    }
}

TEST(TextPictureSize, WrittenSizesAndTheBoxesOfText) {
    const QSizeF natural(400, 200);
    using Size = NativeTextPictures;
    EXPECT_EQ(Size::drawnSize(natural, 200, {}, false, {}), QSizeF(200, 100));
    EXPECT_EQ(Size::drawnSize(natural, {}, 50, false, {}), QSizeF(100, 50));
    EXPECT_EQ(Size::drawnSize(natural, 30, 40, true, {}), QSizeF(30, 40));
    // Never enlarged; shrunk into the box of its place.
    EXPECT_EQ(Size::drawnSize(natural, {}, {}, true, {}), natural);
    EXPECT_EQ(Size::drawnSize(QSizeF(1040, 300), {}, {}, true, {}), QSizeF(520, 150));
    EXPECT_EQ(Size::drawnSize(QSizeF(960, 300), {}, {}, false, {}), QSizeF(480, 150));
    // Never wider than the text.
    EXPECT_EQ(Size::drawnSize(natural, 800, {}, false, 300.0), QSizeF(300, 150));
    // A percentage written in the description.
    EXPECT_EQ(Size::drawnSize(natural, {}, {}, false, {}, 20), QSizeF(80, 40));
    // Shrunk for the slide, down to the line's height and no further; never enlarged.
    EXPECT_EQ(Size::shrunk(natural, 0.5, 30), QSizeF(200, 100));
    EXPECT_EQ(Size::shrunk(natural, 0, 30), QSizeF(60, 30));
    EXPECT_EQ(Size::shrunk(QSizeF(20, 10), 0, 30), QSizeF(20, 10));
    EXPECT_EQ(Size::length(QStringLiteral("60%"), 1280), 768);
    EXPECT_EQ(Size::length(QStringLiteral(" 120px "), 1280), 120);
    EXPECT_EQ(Size::length(QStringLiteral("auto"), 1280), std::nullopt);
    EXPECT_EQ(Size::length(QStringLiteral("-4"), 1280), std::nullopt);
}

}  // namespace
}  // namespace lumora
