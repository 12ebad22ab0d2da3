#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>

#include "base/numbers.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

const DiagramColor kBlack(0, 0, 0, 1);
const DiagramColor kWhite(1, 1, 1, 1);

RenderScene workedExample() {
    RenderScene scene;
    scene.size = {120, 40.5};
    scene.background = kWhite;
    scene.elements.push_back(RenderScene::Shape{RenderScene::RoundedRect{{10, 5, 100, 30}, 6},
                                                kWhite, RenderScene::Stroke{kBlack, 1.5, true}});
    scene.elements.push_back(RenderScene::Polyline{
        {{10, 20}, {110, 20}}, RenderScene::Stroke{kBlack, 1, false}, false, true});
    scene.elements.push_back(RenderScene::Text{
        "A&B", {60, 20}, 12, RenderScene::FontWeight::semibold, kBlack, kWhite, 0});
    return scene;
}

TEST(SvgRendererTest, WritesTheDocumentByteForByte) {
    EXPECT_EQ(
        SVGRenderer::svg(workedExample()),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40.5\" "
        "viewBox=\"0 0 120 40.5\">\n"
        "<rect x=\"0\" y=\"0\" width=\"120\" height=\"40.5\" fill=\"rgba(255, 255, 255, 1)\"/>\n"
        "<rect x=\"10\" y=\"5\" width=\"100\" height=\"30\" rx=\"6\" ry=\"6\" "
        "fill=\"rgba(255, 255, 255, 1)\" stroke=\"rgba(0, 0, 0, 1)\" stroke-width=\"1.5\" "
        "stroke-dasharray=\"4 3\"/>\n"
        "<polyline points=\"10,20 110,20\" fill=\"none\" stroke=\"rgba(0, 0, 0, 1)\" "
        "stroke-width=\"1\"/>\n"
        "<polygon points=\"110,20 102.171,23.31 102.171,16.69\" fill=\"rgba(0, 0, 0, 1)\"/>\n"
        "<rect x=\"46.2\" y=\"9\" width=\"27.6\" height=\"22\" fill=\"rgba(255, 255, 255, 1)\"/>\n"
        "<text x=\"60\" y=\"20\" font-size=\"12\" font-weight=\"600\" text-anchor=\"middle\" "
        "dominant-baseline=\"central\" fill=\"rgba(0, 0, 0, 1)\">A&amp;B</text>\n"
        "</svg>");
    RenderScene empty;
    empty.size = {1, 2};
    EXPECT_EQ(SVGRenderer::svg(empty),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"2\" "
              "viewBox=\"0 0 1 2\">\n<rect x=\"0\" y=\"0\" width=\"1\" height=\"2\" "
              "fill=\"rgba(0, 0, 0, 1)\"/>\n</svg>");
}

TEST(SvgRendererTest, NumbersRoundToThousandthsAndNeverConvertUndefinedly) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> cases[] = {{12, "12"},
                                                    {12.5, "12.5"},
                                                    {0.1234, "0.123"},
                                                    {2.0004, "2"},
                                                    {-0.0004, "0"},
                                                    {3.14159, "3.142"},
                                                    {100.0 / 3, "33.333"},
                                                    {-2.0 / 3, "-0.667"},
                                                    {0.0005, "0.001"},
                                                    {-0.0005, "-0.001"},
                                                    {-0.0, "0"},
                                                    {inf, "0"},
                                                    {-inf, "0"},
                                                    {std::nan(""), "0"},
                                                    {1e17, "100000000000000000"},
                                                    {std::numeric_limits<double>::max(), "0"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(SVGRenderer::num(value), expected) << value;
    }
    EXPECT_EQ(SVGRenderer::rgba(DiagramColor(0.5, 0.25, 1, 0.333333)), "rgba(128, 64, 255, 0.333)");
    DiagramColor odd;
    odd.red = std::nan("");
    odd.green = 2;
    EXPECT_EQ(SVGRenderer::rgba(odd), "rgba(0, 510, 0, 1)");
}

// The integer fast path writes what the general fixed formatter writes, at every magnitude.
TEST(SvgRendererTest, NumbersMatchTheFixedFormatterAcrossMagnitudes) {
    const auto reference = [](double value) {
        const double r = std::round(value * 1000) / 1000;
        if (r == std::trunc(r)) {
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, "%.0f", r == 0 ? 0.0 : r);
            return std::string(buffer);
        }
        std::string text = base::num::formatFixed(r, 3);
        while (text.back() == '0')
            text.pop_back();
        return text;
    };
    std::uint64_t state = 88172645463325252u;  // xorshift: the same values on every run
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double unit = static_cast<double>(state % 2000001) / 1000000.0 - 1;  // -1 … 1
        const double value = unit * std::pow(10.0, static_cast<double>(i % 16) - 3);
        EXPECT_EQ(SVGRenderer::num(value), reference(value)) << value;
    }
}

TEST(SvgRendererTest, EscapesTheFiveAndReplacesWhatXmlCannotHold) {
    EXPECT_EQ(SVGRenderer::escape("A<B \"C\" it's"), "A&lt;B &quot;C&quot; it&#39;s");
    EXPECT_EQ(SVGRenderer::escape("a\tb\nc\rd é"), "a\tb\nc\rd é");
    EXPECT_EQ(SVGRenderer::escape(std::string("x\0y\x1F\xEF\xBF\xBE\xFFz", 9)),
              "x\uFFFDy\uFFFD\uFFFD\uFFFDz");
}

TEST(SvgRendererTest, ShapesArrowsAndTextsFollowTheirOptions) {
    RenderScene scene;
    scene.size = {50, 50};
    const RenderScene::Stroke dashed{kBlack, 2, true};
    scene.elements = {
        RenderScene::Shape{RenderScene::RoundedRect{{30, 5, -20, 10}, 0}, std::nullopt,
                           std::nullopt},
        RenderScene::Shape{RenderScene::Ellipse{{0, 0, 10, 4}}, kWhite, std::nullopt},
        RenderScene::Shape{
            RenderScene::Path{{RenderScene::Move{{0, 0}}, RenderScene::Quad{{4, 4}, {2, 0}},
                               RenderScene::Close{}}},
            kWhite, std::nullopt},
        RenderScene::Polyline{{{0, 0}, {10, 0}}, dashed, true, true},
        RenderScene::Polyline{{{5, 5}}, dashed, true, true},
        RenderScene::Polyline{{}, dashed, true, true},
        RenderScene::Text{"",
                          {10, 10},
                          10,
                          RenderScene::FontWeight::medium,
                          kBlack,
                          kWhite,
                          -std::numbers::pi / 2},
    };
    const std::string svg = SVGRenderer::svg(scene);
    for (const char* expected :
         {"<rect x=\"10\" y=\"5\" width=\"20\" height=\"10\" fill=\"none\"/>\n",
          "<ellipse cx=\"5\" cy=\"2\" rx=\"5\" ry=\"2\" fill=\"rgba(255, 255, 255, 1)\"/>\n",
          "<path d=\"M 0 0 Q 2 0 4 4 Z\" fill=\"rgba(255, 255, 255, 1)\"/>\n",
          "<polyline points=\"0,0 10,0\" fill=\"none\" stroke=\"rgba(0, 0, 0, 1)\" "
          "stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n"
          "<polygon points=\"10,0 2.171,3.31 2.171,-3.31\" fill=\"rgba(0, 0, 0, 1)\"/>\n"
          "<polygon points=\"0,0 7.829,-3.31 7.829,3.31\" fill=\"rgba(0, 0, 0, 1)\"/>\n",
          "<polyline points=\"5,5\" fill=\"none\" stroke=\"rgba(0, 0, 0, 1)\" "
          "stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n<polyline points=\"\"",
          "<rect x=\"4\" y=\"0\" width=\"12\" height=\"20\" fill=\"rgba(255, 255, 255, 1)\"/>\n"
          "<text x=\"10\" y=\"10\" font-size=\"10\" font-weight=\"500\" text-anchor=\"middle\" "
          "dominant-baseline=\"central\" transform=\"rotate(-90 10 10)\" "
          "fill=\"rgba(0, 0, 0, 1)\"></text>\n"}) {
        EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n---\n" << svg;
    }
    EXPECT_EQ(svg.find("<polygon", svg.find("<polyline points=\"5,5\"")), std::string::npos);
}

// Hostile texts still give a document that XML and SVG readers take.
TEST(SvgRendererTest, HostileTextsStayWellFormed) {
    RenderScene scene = workedExample();
    for (const std::string& text :
         {std::string("]]><!--&\x01\x7F\xC3"), std::string("\xED\xA0\x80 <script>"),
          std::string("a\0b", 3), std::string("\xEF\xBF\xBF\xF4\x90\x80\x80'\"")}) {
        scene.elements.push_back(RenderScene::Text{
            text, {20, 20}, 9, RenderScene::FontWeight::regular, kBlack, kWhite, 0.3});
    }
    EXPECT_TRUE(testing::saveAndCheckSvg("hostile", SVGRenderer::svg(scene)));
}

}  // namespace
}  // namespace coralith
