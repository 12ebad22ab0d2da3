// Every kind whose texts can reach past its shapes holds them on its own surface: each text
// of the display list lies on the layout's area, the SVG's view box is that area, and the
// picture's ink stays within the canvas margin around it, so all three outputs show the
// same whole drawing. SVG and PNG pictures of every case go to the test output.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include <QPainter>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/drawn_bounds.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/render_plan.h"
#include "coralith/scene/svg_renderer.h"
#include "render_fixtures.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using testing::textFrame;
using testing::within;

struct Case {
    const char* name;
    const char* source;
};

const Case kCases[] = {
    {"timeline-title",
     "timeline\n    title History of Social Media Platform\n    2002 : LinkedIn\n"
     "    2004 : Facebook\n    2005 : YouTube\n    2006 : Twitter\n    2007 : Tumblr\n"},
    {"timeline-labels",
     "timeline\n    A period label far wider than the label column : An event text wider "
     "than the widest box the timeline ever draws for its events\n    2021 : B\n"},
    {"c4-lanes",
     "C4Context\nPerson(a, \"A\")\nSystem(b, \"B\")\nSystem(c, \"C\")\nSystem(d, \"D\")\n"
     "Rel(a, b, \"first step\")\nRel(b, c, \"second step\")\nRel(c, d, \"third step\")\n"
     "Rel(a, c, \"A long relation label on the left lane going down\")\n"
     "Rel(d, a, \"A long relation label going back up on a lane to the top\")\n"},
    {"c4-one-row",
     "C4Context\nPerson(a, \"A\")\nPerson(b, \"B\")\n"
     "Rel(a, b, \"A relation between the two cards of the only row\")\n"},
    {"c4-title",
     "C4Context\ntitle A C4 diagram whose title is far wider than its one single card\n"
     "Person(a, \"A\")\n"},
    {"state-transitions",
     "stateDiagram-v2\n[*] --> A\nA --> B : a transition label much wider than its states\n"
     "B --> A : and a very long description back to the first state here\nA --> C : third\n"
     "C --> A : a long description from C back to A that runs left\n"},
    {"gantt-task-labels",
     "gantt\n    title A Gantt chart whose title is wider than its whole schedule\n"
     "    dateFormat YYYY-MM-DD\n    section A section\n"
     "    A task label far wider than the widest gutter the chart allows :a1, 2026-01-01, 3d\n"
     "    T :a2, after a1, 2d\n"},
    {"journey-title",
     "journey\n    title A journey whose title is far wider than the only task below it\n"
     "    section S\n      T: 3: Me\n"},
    {"xychart-title",
     "xychart-beta\n    title \"An XY chart whose title is far wider than its two bars\"\n"
     "    x-axis [a, b]\n    bar [1, 2]\n"},
    {"radar-title",
     "radar-beta\n    title A radar chart whose title is wider than the whole chart and its "
     "legend\n    axis a, b, c\n    curve x{1, 2, 3}\n"},
    {"quadrant-title",
     "quadrantChart\n    title A quadrant chart whose title runs on and on and on, far wider "
     "than the square plot area it heads\n    A: [0.1, 0.1]\n"},
    {"zenuml-title",
     "zenuml\n    title A ZenUML diagram whose title is far wider than its participants\n"
     "    A->B: hi\n"},
    {"cynefin-title",
     "cynefin-beta\ntitle A Cynefin diagram whose title runs on far wider than its whole "
     "framework of five domains\ncomplex\n  \"A\"\n"},
    {"wardley-title",
     "wardley-beta\ntitle A Wardley map whose title runs on and on and on and on, far wider than "
     "the whole map area that is drawn below it\ncomponent A [0.5, 0.5]\n"},
    {"gitgraph-tag",
     "gitGraph\n    commit id: \"a\"\n    commit tag: \"a very long tag name v1.2.3-beta\"\n"},
    {"architecture-names",
     "architecture-beta\n    service a(server)[A service with a very long name here]\n"
     "    service b(server)[B]\n    a:R --> L:b\n"},
    {"kanban-column-titles",
     "kanban\n  todo[A column title far wider than the column it heads]\n    t1[A]\n"},
};

TEST(HeldLabelsTest, EveryTextLiesOnTheAreaTheSvgShows) {
    const DiagramTheme theme = testing::slideTheme();
    for (const Case& c : kCases) {
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram) << c.name;
        const RenderPlan plan =
            DiagramRenderer::renderPlan(*diagram, theme, DiagramSpacing::regular);
        const Rect area{0, 0, plan.size.width, plan.size.height};
        const auto scene = MermaidRenderer::renderScene(c.source, theme, DiagramSpacing::regular);
        ASSERT_TRUE(scene) << c.name;
        EXPECT_EQ(scene->size, plan.size) << c.name;
        const std::string svg = SVGRenderer::svg(*scene);
        EXPECT_NE(svg.find("viewBox=\"0 0 " + SVGRenderer::num(area.width) + " " +
                           SVGRenderer::num(area.height) + "\""),
                  std::string::npos)
            << c.name;
        for (const auto& element : scene->elements) {
            if (const auto* text = std::get_if<RenderScene::Text>(&element)) {
                const Rect frame = textFrame(*text);
                EXPECT_TRUE(within(frame, area))
                    << c.name << ": \"" << text->string << "\" at " << frame.minX() << ", "
                    << frame.minY() << " to " << frame.maxX() << ", " << frame.maxY() << " on "
                    << area.width << " × " << area.height;
            }
        }
        // The picture's ink, label plates included, within the canvas's 6-point margin.
        const auto ink = DiagramRenderer::drawnBounds(*plan.draw);
        ASSERT_TRUE(ink) << c.name;
        EXPECT_TRUE(within(*ink, area.outset(6, 6)))
            << c.name << ": ink " << ink->minX() << ", " << ink->minY() << " to " << ink->maxX()
            << ", " << ink->maxY() << " on " << area.width << " × " << area.height;
        EXPECT_TRUE(testing::saveAndCheckSvg(std::string("held-") + c.name, svg)) << c.name;
        const auto picture = MermaidRenderer::image(c.source, theme, DiagramSpacing::regular);
        ASSERT_TRUE(picture) << c.name;
        testing::savePicture(MermaidRenderer::outputBitmap(*picture),
                             std::string("held-") + c.name + "-picture.png");
    }
}

}  // namespace
}  // namespace coralith
