#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <QFontInfo>
#include <QPainter>

#include "coralith/render/diagram_fonts.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/diagram_theme.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/text/ascii_renderer.h"
#include "render_fixtures.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

using DiagramRenderer::measure;

TEST(DiagramThemeTest, BuiltInFingerprintsAndPalette) {
    const std::string palette = "5B8FF9FF5AD8A6FFF6BD16FFE8684AFF6DC8ECFF9270CAFF";
    const std::string accent = DiagramTheme::builtInAccent().digest();
    EXPECT_EQ(DiagramTheme(false).fingerprint(),
              "1D1D1FFF1D1D1F8C1D1D1F61FFFFFFFF" + accent + "0000001F" + palette + "l");
    EXPECT_EQ(DiagramTheme(true).fingerprint(),
              "F2F2F4FFF2F2F48CF2F2F461"
              "1B1B1DFF" +
                  accent + "FFFFFF1F" + palette + "d");
    const DiagramTheme light(false);
    EXPECT_EQ(light.categoricalColor(-1).digest(), "9270CAFF");
    EXPECT_EQ(light.categoricalColor(6).digest(), "5B8FF9FF");
    EXPECT_EQ(light.resolved().palette.size(), 6u);
}

TEST(DiagramThemeTest, RolesKeepExactChannels) {
    const ThemeColor half(0.2, 0.4, 0.6, 0.5);
    EXPECT_EQ(half.digest().substr(6), "80");
    EXPECT_EQ(ThemeColor(1.4, -1, 0.5, 1).digest(), "FF0080FF");
    EXPECT_EQ(ThemeColor(QColor()).digest(), "(QColor(Invalid))");
    EXPECT_EQ(ThemeColor(QColor()).resolved(), DiagramColor(0, 0, 0, 1));
    EXPECT_EQ(ThemeColor(QColor(255, 0, 0)).digest(), "FF0000FF");
    EXPECT_NEAR(half.at(0.35).alphaF(), 0.35, 1e-4);
}

TEST(DiagramThemeTest, PaletteEdgeCases) {
    const ThemeColor ink = ThemeColor::rgb8(0, 0, 0);
    const DiagramTheme empty(ink, ink, ink, ink, ThemeColor::rgb8(1, 2, 3), ink, false, {});
    EXPECT_EQ(empty.categoricalColor(4), ThemeColor::rgb8(1, 2, 3));
    EXPECT_TRUE(empty.resolved().palette.empty());
    EXPECT_EQ(empty.fingerprint().size(), 6u * 8 + 1);
    const DiagramTheme one(ink, ink, ink, ink, ink, ink, true, {ThemeColor::rgb8(9, 9, 9)});
    for (const int index : {-7, -1, 0, 5}) {
        EXPECT_EQ(one.categoricalColor(index), ThemeColor::rgb8(9, 9, 9));
    }
    EXPECT_NE(DiagramTheme(ink, ink, ink, ink, ink, ink, false, {}).fingerprint(),
              DiagramTheme(ink, ink, ink, ink, ink, ink, true, {}).fingerprint());
}

TEST(DiagramTextTest, InterFacesAreRealAndDistinct) {
    ASSERT_TRUE(DiagramFonts::allFacesRegistered());
    const QFontInfo regular(DiagramFonts::font(FontWeight::regular));
    const QFontInfo medium(DiagramFonts::font(FontWeight::medium));
    const QFontInfo semibold(DiagramFonts::font(FontWeight::semibold));
    EXPECT_EQ(regular.family(), "Inter Literal");
    EXPECT_EQ(medium.styleName(), "Medium");
    EXPECT_EQ(semibold.styleName(), "Semi Bold");
    const double w1 = measure("Deploy to staging", 12, FontWeight::regular).width;
    const double w2 = measure("Deploy to staging", 12, FontWeight::medium).width;
    const double w3 = measure("Deploy to staging", 12, FontWeight::semibold).width;
    EXPECT_LT(w1, w2);
    EXPECT_LT(w2, w3);
    // Fractional sizes measure fractionally.
    EXPECT_LT(measure("Deploy", 10.5, FontWeight::regular).width,
              measure("Deploy", 10.75, FontWeight::regular).width);
}

// A label shows the characters its author wrote: drawn whole, it matches its characters
// drawn one by one where the whole text puts them, so no font feature turns "0x03" or "3x4"
// into a multiplication sign or "->" into an arrow.
TEST(DiagramTextTest, LabelsDrawTheCharactersWritten) {
    const double scale = 4;
    for (const std::string label : {"opcode 0x03 -> leitura", "3x4", "a --> b != c <= d"}) {
        const Size box = measure(label, 12, FontWeight::medium);
        const auto picture = [&](const std::function<void(QPainter&)>& paint) {
            return testing::drawn(box.width + 20, box.height + 20, scale, paint);
        };
        const QImage whole = picture([&](QPainter& painter) {
            DiagramRenderer::drawText(label, {10 + box.width / 2, 10 + box.height / 2}, 12,
                                      FontWeight::medium, Qt::black, painter);
        });
        const QImage oneByOne = picture([&](QPainter& painter) {
            for (std::size_t i = 0; i < label.size(); ++i) {
                const std::string glyph = label.substr(i, 1);
                const double before = measure(label.substr(0, i), 12, FontWeight::medium).width;
                const double own = measure(glyph, 12, FontWeight::medium).width;
                DiagramRenderer::drawText(glyph, {10 + before + own / 2, 10 + box.height / 2}, 12,
                                          FontWeight::medium, Qt::black, painter);
            }
        });
        testing::savePicture(whole, "label_as_written_" + std::to_string(label.size()) + ".png");
        testing::savePicture(oneByOne,
                             "label_glyph_by_glyph_" + std::to_string(label.size()) + ".png");
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (std::abs(qAlpha(whole.pixel(x, y)) - qAlpha(oneByOne.pixel(x, y))) > 96)
                    ++differing;
        EXPECT_LT(differing, 12) << label;
    }
}

TEST(DiagramTextTest, LineBreaks) {
    const Size a = measure("A", 12, FontWeight::regular);
    const Size wide = measure("Bbbbbb", 12, FontWeight::regular);
    for (const char* text : {"A<br>Bbbbbb", "A<br/>Bbbbbb", "A\\nBbbbbb", "A\nBbbbbb"}) {
        const Size two = measure(text, 12, FontWeight::regular);
        EXPECT_DOUBLE_EQ(two.width, wide.width) << text;
        EXPECT_DOUBLE_EQ(two.height, a.height + wide.height) << text;
    }
    EXPECT_EQ(measure("A<BR>B", 12, FontWeight::regular),
              measure("A<BR>B", 12, FontWeight::regular));
    EXPECT_DOUBLE_EQ(measure("A<BR>B", 12, FontWeight::regular).height, a.height);
    EXPECT_GT(measure("A<BR>B", 12, FontWeight::regular).width, wide.width / 2);
    EXPECT_EQ(measure("<br>", 12, FontWeight::regular), measure("", 12, FontWeight::regular));
    const QImage nothing = testing::drawn(60, 30, 2, [](QPainter& painter) {
        DiagramRenderer::drawText("<br>", {30, 15}, 12, FontWeight::regular, Qt::black, painter);
    });
    EXPECT_EQ(nothing, testing::drawn(60, 30, 2, [](QPainter&) {}));
}

// The ink of a drawn label stays inside its measured box, and fills most of its width, at
// every scale.
TEST(DiagramTextTest, DrawnTextFillsItsMeasuredBoxAtAnyScale) {
    const std::string label = "Promote to production";
    const Size box = measure(label, 12, FontWeight::medium);
    for (const double scale : {1.0, 2.0, 3.5, 8.0}) {
        const QImage image =
            testing::drawn(box.width + 20, box.height + 20, scale, [&](QPainter& painter) {
                DiagramRenderer::drawText(label, {10 + box.width / 2, 10 + box.height / 2}, 12,
                                          FontWeight::medium, Qt::black, painter);
            });
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 40) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        const double inkLeft = left / scale - 10, inkRight = (right + 1) / scale - 10;
        EXPECT_GT(inkLeft, -0.8) << scale;
        EXPECT_LT(inkRight, box.width + 0.8) << scale;
        EXPECT_GT(inkRight - inkLeft, box.width - 3) << scale;
    }
}

TEST(DiagramTextTest, EntityCodesAndMarkdownLabelsShowWhatTheyMean) {
    const auto width = [](std::string_view text, FontWeight weight = FontWeight::medium) {
        return measure(text, 12, weight).width;
    };
    // Codes measure (and so draw) as their characters, on one line or several.
    EXPECT_DOUBLE_EQ(width("say #quot;hi#quot;"), width("say \"hi\""));
    EXPECT_EQ(measure("I #9829; you<br>#infin;", 12, FontWeight::medium),
              measure("I \u2665 you<br>\u221e", 12, FontWeight::medium));
    // A Markdown label loses its backticks and markers, and bold text is wider than plain.
    const double plain = width("Plain and bold");
    EXPECT_GT(width("`Plain and **bold**`"), plain);
    EXPECT_LT(width("`Plain and **bold**`"), width("Plain and **bold**"));
    EXPECT_DOUBLE_EQ(width("`Plain and bold`"), plain);
    EXPECT_DOUBLE_EQ(measure("`one\ntwo`", 12, FontWeight::medium).height,
                     2 * measure("one", 12, FontWeight::medium).height);
    // Drawn, the bold run carries more ink than the same run in the label's own face.
    const auto ink = [](std::string_view text) {
        const QImage image = testing::drawn(160, 24, 2, [&](QPainter& painter) {
            DiagramRenderer::drawText(text, {80, 12}, 12, FontWeight::medium, Qt::black, painter);
        });
        long long total = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                total += qAlpha(image.pixel(x, y));
            }
        }
        return total;
    };
    EXPECT_GT(ink("`**Bold words**`"), ink("Bold words") * 11 / 10);
    EXPECT_GT(ink("`*Slanted*`"), 0);
}

// The outputs that write text instead of drawing it say what the labels mean: codes as
// their characters, a Markdown label without its backticks and markers (in SVG its emphasis
// as styled spans), and a Markdown label written over several source lines read whole.
TEST(DiagramTextTest, EveryOutputShowsWhatALabelMeans) {
    const char* const source =
        "flowchart LR\n"
        "  A[\"`**Bold** and *slanted*`\"] -->|#quot;go#quot;| B[\"Tom #amp; Jerry #9829;\"]\n"
        "  B --> C[\"`first line\n"
        "      second line`\"]\n";
    const auto svg = MermaidRenderer::svg(source, DiagramTheme(false), DiagramSpacing::regular);
    ASSERT_TRUE(svg);
    std::ofstream(lumora::testing::outputPath("text_meaning.svg")) << *svg;  // for review
    EXPECT_NE(svg->find("<tspan font-weight=\"700\">Bold</tspan> and "
                        "<tspan font-style=\"italic\">slanted</tspan>"),
              std::string::npos);
    EXPECT_NE(svg->find("Tom &amp; Jerry \u2665"), std::string::npos);
    EXPECT_NE(svg->find("&quot;go&quot;"), std::string::npos);
    EXPECT_NE(svg->find(">first line</tspan>"), std::string::npos);
    EXPECT_NE(svg->find(">second line</tspan>"), std::string::npos);
    for (const char* raw : {"`", "**", "#amp;", "#quot;", "#9829;"})
        EXPECT_EQ(svg->find(raw), std::string::npos) << raw;

    const auto scene =
        MermaidRenderer::renderScene(source, DiagramTheme(false), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    std::vector<std::string> texts;
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            texts.push_back(text->string);
    for (const char* expected :
         {"Bold and slanted", "\"go\"", "Tom & Jerry \u2665", "first line\nsecond line"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    const auto ascii = ASCIIRenderer::asciiRenderFlowchart(source, ASCIIColorMode::plain,
                                                           TerminalBackground::dark);
    ASSERT_TRUE(ascii);
    for (const char* shown :
         {"Bold and slanted", "\"go\"", "Tom & Jerry \u2665", "first line", "second line"})
        EXPECT_NE(ascii->find(shown), std::string::npos) << shown << "\n" << *ascii;
    for (const char* raw : {"`", "**", "#amp;", "#quot;"})
        EXPECT_EQ(ascii->find(raw), std::string::npos) << raw << "\n" << *ascii;

    const auto alt = MermaidRenderer::altText(source);
    ASSERT_TRUE(alt);
    EXPECT_NE(alt->find("Bold and slanted, Tom & Jerry \u2665"), std::string::npos) << *alt;
    EXPECT_NE(alt->find("first line second line"), std::string::npos) << *alt;
}

TEST(DiagramTextTest, LabelTextPictures) {
    // For review: what the text fixes look like through the image front end.
    const std::pair<const char*, const char*> pictures[] = {
        {"text_entity_codes",
         "flowchart LR\n  A[\"A double quote:#quot;\"] --> B[\"A dec char:#9829;\"]\n"
         "  B -->|#lt;go#gt;| C[#aacute;gua #amp; sal]"},
        {"text_markdown_strings",
         "flowchart LR\n  A[\"`**Bold** and *italic*`\"] --> B[\"`plain`\"]\n"
         "  B --> C[\"`a Markdown label\n  over **two** lines`\"]"},
        {"text_participant_alias",
         "sequenceDiagram\n  participant API@{ \"type\": \"database\" } as Public API\n"
         "  Client->>API: GET /items\n  API-->>Client: 200"},
        {"text_gantt_hours",
         "gantt\n  dateFormat HH:mm\n  axisFormat %H:%M\n  section Morning\n"
         "  Setup :a1, 10:00, 30m\n  Talk :after a1, 1h\n  section Noon\n  Lunch :12:15, 13:00"},
    };
    for (const auto& [name, source] : pictures) {
        const auto png =
            MermaidRenderer::pngData(source, DiagramTheme(false), DiagramSpacing::regular);
        ASSERT_TRUE(png) << name;
        const QImage image = QImage::fromData(*png, "PNG");
        ASSERT_FALSE(image.isNull()) << name;
        testing::savePicture(image, std::string(name) + ".png");
    }
}

TEST(DiagramTextTest, ContentBounds) {
    EXPECT_EQ(DiagramRenderer::contentBounds({100, 50}, {}), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(DiagramRenderer::contentBounds({100, 50}, {{{-30, 5}}}), (Rect{-40, -5, 140, 55}));
}

}  // namespace
}  // namespace coralith
