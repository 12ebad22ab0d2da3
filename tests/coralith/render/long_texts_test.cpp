// Every kind drawn with each kind of text it shows at a long length (titles of 200
// characters, labels, captions, legends, notes, branch and axis names of 40 to 100): the
// picture's ink keeps clear of its border, so the slide and the PNG lose nothing, and every
// text of the display list lies within its SVG's view box. PNG and SVG pictures of every
// case go to the test output.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include <QPainter>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/drawn_bounds.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/scene/svg_renderer.h"
#include "long_text_cases.h"
#include "render_fixtures.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using testing::textFrame;
using testing::within;

TEST(LongTextsTest, EveryKindHoldsItsLongTextsInEveryOutput) {
    const DiagramTheme theme = testing::slideTheme();
    for (const testing::LongTextCase& c : testing::kLongTextCases) {
        const std::string source =
            testing::expandedTexts(c.source, [](std::size_t length) { return length; });
        ASSERT_TRUE(MermaidParser::parse(source)) << c.name << ":\n" << source;
        // The picture of the slide and the PNG: ink clear of the border.
        const auto picture = MermaidRenderer::image(source, theme, DiagramSpacing::regular);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(testing::pictureFault(*picture), "") << c.name;
        testing::savePicture(MermaidRenderer::outputBitmap(*picture),
                             std::string("long-") + c.name + ".png");
        // The SVG: every text's frame within the view box.
        const auto scene = MermaidRenderer::renderScene(source, theme, DiagramSpacing::regular);
        ASSERT_TRUE(scene) << c.name;
        const Rect box{0, 0, scene->size.width, scene->size.height};
        const std::string svg = SVGRenderer::svg(*scene);
        EXPECT_NE(svg.find("viewBox=\"0 0 " + SVGRenderer::num(box.width) + " " +
                           SVGRenderer::num(box.height) + "\""),
                  std::string::npos)
            << c.name;
        for (const auto& element : scene->elements) {
            if (const auto* text = std::get_if<RenderScene::Text>(&element)) {
                const Rect frame = textFrame(*text);
                EXPECT_TRUE(within(frame, box))
                    << c.name << ": \"" << text->string << "\" at " << frame.minX() << ", "
                    << frame.minY() << " to " << frame.maxX() << ", " << frame.maxY() << " on "
                    << box.width << " × " << box.height;
            }
        }
        EXPECT_TRUE(testing::saveAndCheckSvg(std::string("long-") + c.name, svg)) << c.name;
    }
}

}  // namespace
}  // namespace coralith
