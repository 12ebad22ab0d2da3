// Markdown as other slide tools write it, on the stage: a setext title, lazy list and quote
// lines and a front matter with nested keys draw as the dialect's own forms do; struck words
// are struck; a heading in a quote loses its marks; an icon in a title stays in its line.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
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
        {"header-comment",
         "---\n# vim: set spell spelllang=pt_br sw=4:\ntitle: Aula\nfooter: Matemática\n---\n\n"
         "# Primeiro\n",
         "---\ntitle: Aula\nfooter: Matemática\n---\n\n# Primeiro\n"},
        {"header-indented",
         "---\n    theme : \"night\"\n    footer : \"Matemática\"\n\n    slidenumbers: "
         "false\n---\n\n"
         "# Primeiro\n",
         "---\ntheme: night\nfooter: Matemática\nslidenumbers: false\n---\n\n# Primeiro\n"},
        {"header-slidev",
         "---\n# try also 'default' to start simple\ntheme: seriph\n# some information\n"
         "title: Bem-vindo\ninfo: |\n  ## Modelo\n\n  Texto\n---\n\n# Primeiro\n",
         "---\ntheme: seriph\ntitle: Bem-vindo\n---\n\n# Primeiro\n"},
        {"loose-list",
         "- Um\n\n  - aninhado\n\n    - mais fundo\n\n- Dois\n\n1. Passo\n\n   - detalhe\n",
         "- Um\n  - aninhado\n    - mais fundo\n- Dois\n\n1. Passo\n   - detalhe\n"},
        {"pre",
         "<pre><code class=\"language-python\">def f():\n    if __name__ == \"__main__\":\n\n"
         "        main() &lt;3\n</code></pre>\n",
         "```python\ndef f():\n    if __name__ == \"__main__\":\n\n        main() <3\n```\n"},
    };
    for (const Case& c : cases) {
        const QImage written = render(QString::fromUtf8(c.written), c.name);
        const QImage own = render(QString::fromUtf8(c.own), std::string(c.name) + "-own");
        EXPECT_EQ(written, own) << c.name;
    }
}

TEST(MarkdownForms, AHeaderNotReadIsKeptAndSaidSo) {
    const QString source = QStringLiteral(
        "---\n\"autor principal\": Ana\nsite.url: https://exemplo.org\n---\n\n# Primeiro\n");
    const auto deck = DeckParser::parse(source);
    const NativeSlideRenderResult result = NativeSlideRenderer().render(
        *deck, 0, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite, {});
    result.image.save(QString::fromStdString(testing::outputPath("header-unread.png")));
    EXPECT_EQ(result.image, render(QStringLiteral("# Primeiro\n"), "header-unread-own"));
    EXPECT_TRUE(result.warnings.contains(QStringLiteral(
        "Cabeçalho mantido como escrito: há linhas nele que não são chaves conhecidas.")))
        << result.warnings.join(u'|').toStdString();
}

TEST(MarkdownForms, AnEmptyHeadingIsAnEmptyLine) {
    // The room between the two paragraphs grows by one empty line of a heading; no marks
    // are drawn in it.
    const auto gapBetween = [](const QString& source, const std::string& name) {
        std::vector<NativeSlideElement> elements;
        render(source, name, {}, &elements);
        std::vector<QRectF> paragraphs;
        for (const auto& element : elements) {
            if (element.kind == BlockKind::paragraph) {
                paragraphs.push_back(element.frame);
            }
        }
        EXPECT_EQ(paragraphs.size(), 2u) << name;
        return paragraphs.size() == 2 ? paragraphs[0].top() - paragraphs[1].bottom() : 0.0;
    };
    const double with =
        gapBetween(QStringLiteral("# Título\n\nAntes\n\n##\n\nDepois\n"), "empty-heading");
    const double without =
        gapBetween(QStringLiteral("# Título\n\nAntes\n\nDepois\n"), "empty-heading-own");
    // A line of a level-two title and the room between blocks.
    EXPECT_GT(with - without, 40);
    EXPECT_LT(with - without, 120);
    // What the line shows is what an empty line shows: nothing between the top band and
    // the footer.
    const QImage image = render(QStringLiteral("##\n"), "empty-heading-alone");
    for (int y = 100; y < 620; ++y) {
        for (int x = 0; x < 1280; ++x) {
            ASSERT_LT(qGray(image.pixel(x, y)), 100) << x << "," << y;
        }
    }
}

// The bands of pixel rows with light ink between x0 and x1 and rows top to bottom.
int inkBands(const QImage& image, int x0, int x1, int top, int bottom) {
    int bands = 0;
    bool inBand = false;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        bool ink = false;
        for (int x = x0; x < x1 && !ink; ++x) {
            ink = qGray(image.pixel(x, y)) > 150;
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}

TEST(MarkdownForms, MatricesOfAnySizeShowEveryRow) {
    // As decks write them: the formula block over several lines, a "\\" closing the last row.
    const char* sources[] = {
        "$$\n\\begin{pmatrix}\n111 & 222 \\\\\n333 & 444 \\\\\n555 & 666 "
        "\\\\\n\\end{pmatrix}\n$$\n",
        "$$\nf(x) = \\left\\{ \\begin{array}{ll}\n111 & 222 \\\\\n333 & 444 \\\\\n555 & 666\n"
        "\\end{array} \\right.\n$$\n",
    };
    int n = 0;
    for (const char* source : sources) {
        std::vector<NativeSlideElement> elements;
        const auto deck = DeckParser::parse(QString::fromUtf8(source));
        EXPECT_EQ(DeckWriter::lines(*deck).join(u'\n'), QString::fromUtf8(source));
        const QImage image =
            render(QString::fromUtf8(source), "matrix-" + std::to_string(n++), {}, &elements);
        ASSERT_EQ(elements.size(), 1u);
        const QRectF frame = elements[0].frame;
        const int top = int(720 - frame.bottom());
        const int bottom = int(720 - frame.top());
        // The formula's ink, and in it the entries of the last column, left of the closing
        // delimiter.
        int left = 1280;
        int right = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, 720); ++y) {
            for (int x = int(frame.left()); x < int(frame.right()); ++x) {
                if (qGray(image.pixel(x, y)) > 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_LT(left, right) << source;
        const int width = right - left;
        EXPECT_EQ(inkBands(image, left + width * 6 / 10, left + width * 85 / 100, top, bottom), 3)
            << source;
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
