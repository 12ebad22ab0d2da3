// Markdown as other slide tools write it, on the stage: a setext title, lazy list and quote
// lines and a front matter with nested keys draw as the dialect's own forms do; struck words
// are struck; a heading in a quote loses its marks; an icon in a title stays in its line.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/renderer_media_resolution.h"
#include "render/slide/renderer.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

QImage render(const QString& source, const std::string& name, const QString& folder = {},
              std::vector<NativeSlideElement>* elements = nullptr) {
    const auto deck = DeckParser::parse(source);
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, folder, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite, {});
    result.image.save(QString::fromStdString(testing::outputPath(name + ".png")));
    if (elements != nullptr) {
        *elements = result.elements;
    }
    return result.image;
}

// The rows in which the two pictures differ.
std::pair<int, int> differingRows(const QImage& a, const QImage& b) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(MarkdownForms, OtherToolsFormsDrawAsTheDialectsOwn) {
    struct Case {
        const char* name;
        const char* written;
        const char* own;
    };
    const Case cases[] = {
        {"setext-title", "Objetivos\n=========\n\nTexto.\n", "# Objetivos\n\nTexto.\n"},
        {"lazy-list", "- Um item que o editor\nquebrou\n  - aninhado\n- Outro\n",
         "- Um item que o editor\n  quebrou\n  - aninhado\n- Outro\n"},
        {"lazy-quote", "> Uma citação\nque continua\n", "> Uma citação\n> que continua\n"},
        {"front-matter",
         "---\ntheme: seriph\ninfo: |\n  ## Sobre\n\n  Texto\ndrawings:\n  persist: false\n---\n\n"
         "# Primeiro\n",
         "---\ntheme: seriph\n---\n\n# Primeiro\n"},
        {"quote-heading", "> ### Uma frase\n> e o resto\n", "> **Uma frase**\n> e o resto\n"},
    };
    for (const Case& c : cases) {
        const QImage written = render(QString::fromUtf8(c.written), c.name);
        const QImage own = render(QString::fromUtf8(c.own), std::string(c.name) + "-own");
        EXPECT_EQ(written, own) << c.name;
    }
}

TEST(MarkdownForms, StruckWordsAreStruck) {
    const StyledText text = NativeMarkdownText::attributed(
        QStringLiteral("fez ~~quase~~ a mesma"),
        NativeMarkdownText::Options{.font = NativeMarkdownText::bodyFont(20), .color = Qt::white});
    EXPECT_EQ(text.text(), QStringLiteral("fez quase a mesma"));
    EXPECT_FALSE(text.attributesAt(2).strikeOut);
    EXPECT_TRUE(text.attributesAt(4).strikeOut);
    EXPECT_FALSE(text.attributesAt(10).strikeOut);

    // On the stage the line runs through the middle of the words, not under them.
    const QImage struck =
        render(QStringLiteral("Alguém já fez ~~quase~~ a mesma coisa.\n"), "strikethrough");
    const QImage plain =
        render(QStringLiteral("Alguém já fez quase a mesma coisa.\n"), "strikethrough-plain");
    const auto [first, last] = differingRows(struck, plain);
    ASSERT_GE(first, 0);
    EXPECT_LE(last - first, 4);
    // The word's own height, as drawn without the line.
    int top = 720;
    int bottom = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 52; x < 1228; ++x) {
            if (qGray(plain.pixel(x, y)) > 150 && y > 100 && y < 620) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(first, top + 3);
    EXPECT_LT(last, bottom - 3);
}

TEST(MarkdownForms, AnIconInATitleStaysInItsLine) {
    NativeMediaSourceResolver::installInRenderer();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage icon(512, 512, QImage::Format_RGB32);
    icon.fill(QColor(30, 144, 255));
    ASSERT_TRUE(icon.save(folder.filePath(QStringLiteral("icone.png"))));

    std::vector<NativeSlideElement> elements;
    const QImage image = render(QStringLiteral("## ![inline 5%](icone.png) Seguindo em frente\n\n"
                                               "Texto do slide.\n"),
                                "title-icon", folder.path(), &elements);
    const auto picture = std::find_if(elements.begin(), elements.end(), [](const auto& e) {
        return e.role == NativeSlideElement::Role::picture;
    });
    const auto title = std::find_if(elements.begin(), elements.end(), [](const auto& e) {
        return e.kind == BlockKind::title && e.role == NativeSlideElement::Role::block;
    });
    ASSERT_NE(picture, elements.end());
    ASSERT_NE(title, elements.end());
    ASSERT_TRUE(title->fontSize);
    // An icon's size: as high as the title's letters are set, inside the title's frame and
    // below the breadcrumb's band.
    EXPECT_LE(picture->frame.height(), *title->fontSize + 0.5);
    EXPECT_GE(picture->frame.height(), *title->fontSize * 0.8);
    EXPECT_TRUE(title->frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(picture->frame));
    const double top = 720 - picture->frame.bottom();
    EXPECT_GT(top, 84);

    // No blue above the title's line: nothing of it reaches the top band.
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_FALSE(c.blue() > c.red() + 80 && c.blue() > c.green() + 60) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace lumora
