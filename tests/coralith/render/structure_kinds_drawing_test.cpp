// Drawing of the structure, tree and method kinds from hand-built records: fill densities
// by theme, shapes, label plates, dash patterns that must not leak, the palette falling
// back to the accent, records holding points that are not finite, and their render plans.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <QPainter>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_image.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/render_plan.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

using DiagramRenderer::draw;
using testing::alphaAt;
using testing::colorAt;
using testing::expectNear;

const DiagramTheme kLight(false);
const DiagramTheme kDark(true);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Black text and lines on white, a red accent and no palette.
const DiagramTheme kAccentOnly(ThemeColor(0, 0, 0), ThemeColor(0, 0, 0), ThemeColor(0, 0, 0),
                               ThemeColor(1, 1, 1), ThemeColor(1, 0, 0), ThemeColor(0, 0, 0), false,
                               {});

template <class Layout>
QImage drawnLayout(const Layout& layout, const DiagramTheme& theme, double width = 200,
                   double height = 120) {
    return testing::drawn(width, height, 4,
                          [&](QPainter& painter) { draw(layout, theme, painter); });
}

// Every sample along the segment is painted (a solid line), or some are not (a dashed one).
bool paintedAlong(const QImage& image, Point from, Point to) {
    for (double t = 0; t <= 1; t += 0.01) {
        if (alphaAt(image, 4, from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)) == 0) {
            return false;
        }
    }
    return true;
}

TEST(BlockDrawingTest, ShapesSpacesAndLabelsAtHalfTheLength) {
    EXPECT_EQ(DiagramRenderer::blockCornerRadius({0, 0, 80, 20}), 10);
    EXPECT_EQ(DiagramRenderer::blockCornerRadius({0, 0, 80, 60}), 16);
    EXPECT_EQ(DiagramRenderer::blockCircleSquare({0, 0, 100, 40}), (Rect{30, 0, 40, 40}));

    BlockLayout layout;
    layout.nodes.push_back({{10, 10, 60, 30}, "", BlockDiagram::Shape::space, 0});
    layout.nodes.push_back({{100, 10, 100, 40}, "", BlockDiagram::Shape::circle, 0});
    // The route's middle point is at x 20; half its length lies at x 105.
    layout.edges.push_back({{{10, 100}, {20, 100}, {200, 100}}, "L"});
    const QImage image = drawnLayout(layout, kLight);
    EXPECT_EQ(alphaAt(image, 4, 40, 25), 0);   // a space draws nothing
    EXPECT_EQ(alphaAt(image, 4, 105, 30), 0);  // outside the circle, inside the frame
    EXPECT_GT(alphaAt(image, 4, 150, 30), 0);
    EXPECT_EQ(alphaAt(image, 4, 105, 95), 255);  // the label's plate
    EXPECT_EQ(alphaAt(image, 4, 20, 95), 0);
}

// Fills are denser on dark themes; outlines keep their strength.
TEST(StructureDrawingTest, DarkThemesFillDenser) {
    ArchitectureLayout architecture;
    architecture.groups.push_back({{0, 0, 200, 120}, {8, 10}, "", "", 0});
    architecture.services.push_back({{120, 40, 60, 50}, "", "", false, 0});
    BlockLayout block;
    block.nodes.push_back({{20, 20, 60, 60}, "", BlockDiagram::Shape::rectangle, 0});
    SankeyLayout sankey;
    sankey.links.push_back({{0, 20}, {0, 80}, {200, 20}, {200, 80}, 0, {}});

    struct Case {
        const char* what;
        std::function<QImage(const DiagramTheme&)> image;
        Point inside;
        double light;
        double dark;
    };
    const Case cases[] = {
        {"group",
         [&](const DiagramTheme& t) { return drawnLayout(architecture, t); },
         {40, 60},
         0.08,
         0.12},
        {"service",
         [&](const DiagramTheme& t) { return drawnLayout(architecture, t); },
         {150, 65},
         // The service lies over its group: both tints add up.
         1 - (1 - 0.08) * (1 - 0.14),
         1 - (1 - 0.12) * (1 - 0.22)},
        {"block",
         [&](const DiagramTheme& t) { return drawnLayout(block, t); },
         {50, 50},
         0.13,
         0.22},
        {"ribbon",
         [&](const DiagramTheme& t) { return drawnLayout(sankey, t); },
         {100, 50},
         0.28,
         0.34},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(alphaAt(c.image(kLight), 4, c.inside.x, c.inside.y), c.light * 255, 2)
            << c.what;
        EXPECT_NEAR(alphaAt(c.image(kDark), 4, c.inside.x, c.inside.y), c.dark * 255, 2) << c.what;
    }
}

TEST(C4DrawingTest, ExternalBoxesAreLighterAndDashedAndLabelsAlwaysBacked) {
    C4Layout layout;
    C4Layout::Box internal;
    internal.frame = {10, 20, 80, 60};
    internal.isPerson = true;
    C4Layout::Box external = internal;
    external.frame = {110, 20, 80, 60};
    external.isPerson = false;
    external.external = true;
    layout.boxes = {internal, external};
    layout.edges.push_back({{}, std::string(), {100, 100}});
    const QImage image = drawnLayout(layout, kLight);
    EXPECT_NEAR(alphaAt(image, 4, 30, 70), 0.14 * 255, 2);
    EXPECT_NEAR(alphaAt(image, 4, 130, 70), 0.06 * 255, 2);
    EXPECT_TRUE(paintedAlong(image, {20, 19.7}, {80, 19.7}));     // solid
    EXPECT_FALSE(paintedAlong(image, {120, 19.7}, {180, 19.7}));  // dashed
    EXPECT_GT(alphaAt(image, 4, 50, 15), 0);      // the person's head above the top edge
    EXPECT_EQ(alphaAt(image, 4, 150, 15), 0);     // only persons have one
    EXPECT_EQ(alphaAt(image, 4, 100, 100), 255);  // an empty label keeps its plate
}

TEST(RequirementDrawingTest, RuleOpaqueHeadsAndOnePointRelations) {
    RequirementLayout layout;
    RequirementLayout::Box card;
    card.frame = {10, 10, 100, 60};
    layout.boxes.push_back(card);
    layout.edges.push_back({{{120, 100}, {190, 100}}, "", {155, 100}});
    layout.edges.push_back({{{150, 30}}, "x", {150, 30}});
    const QImage image = drawnLayout(layout, kAccentOnly);
    EXPECT_LT(colorAt(image, 4, 60, 59.1).red(), 40);  // the rule at minY + 49, no details
    EXPECT_NEAR(alphaAt(image, 4, 125, 100.1), 0.42 * 255, 3);
    EXPECT_EQ(alphaAt(image, 4, 187, 100.1), 255);  // the head hides the line beneath
    // A one-point relation points along +x: its head lies left of the point.
    EXPECT_GT(alphaAt(image, 4, 145, 30), 0);
    EXPECT_EQ(alphaAt(image, 4, 165, 30), 0);
    EXPECT_EQ(alphaAt(image, 4, 155, 97), 255);  // an empty label keeps its plate
}

TEST(SwimlaneDrawingTest, ADashEndsWithItsEdge) {
    SwimlaneLayout layout;
    layout.edges.push_back({{{10, 20}, {190, 20}}, std::nullopt, true, std::nullopt});
    layout.edges.push_back({{{10, 50}, {190, 50}}, std::nullopt, false, std::nullopt});
    layout.nodes.push_back({"n", "", Flowchart::NodeShape::hexagon, {20, 80, 160, 30}});
    const QImage image = drawnLayout(layout, kLight);
    EXPECT_FALSE(paintedAlong(image, {12, 20}, {175, 20}));
    EXPECT_TRUE(paintedAlong(image, {12, 50}, {175, 50}));
    EXPECT_TRUE(paintedAlong(image, {30, 80.1}, {170, 80.1}));  // the node outline
    // Hexagons become small-radius rectangles in this kind.
    EXPECT_GT(alphaAt(image, 4, 21, 95), 0);
}

TEST(SwimlaneDrawingTest, LanesTakePaletteColoursByPositionAndTurnedTitles) {
    SwimlaneLayout layout;
    for (int i = 0; i < 4; ++i) {
        layout.lanes.push_back({i == 0 ? "Sales" : "", {0, 30.0 * i, 200, 30}});
    }
    const DiagramTheme three(ThemeColor(0, 0, 0), ThemeColor(0, 0, 0), ThemeColor(0, 0, 0),
                             ThemeColor(1, 1, 1), ThemeColor(1, 0, 0), ThemeColor(0, 0, 0, 0),
                             false,
                             {ThemeColor(0, 0, 1), ThemeColor(0, 1, 0), ThemeColor(1, 0, 0)});
    const QImage image = drawnLayout(layout, three);
    expectNear(colorAt(image, 4, 100, 15), ThemeColor(0, 0, 1).at(0.07), 12);
    expectNear(colorAt(image, 4, 100, 105), ThemeColor(0, 0, 1).at(0.07), 12);
    // The title reads upwards along the left edge: tall, not wide.
    int tall = 0;
    for (double y = 2; y < 28; y += 0.5) {
        tall += alphaAt(image, 4, 12, y) > 60 ? 1 : 0;
    }
    EXPECT_GT(tall, 10);
}

// The request for changes goes back from the decision to the application: with the signing
// step at the end of the flow, and with it signed first and so standing under the
// application, where the plain return would rise through it.
TEST(SwimlaneDrawingTest, TheApplicationFlowRoutesEveryEdgeAroundTheOtherBoxes) {
    constexpr const char* kLanes = R"(swimlane LR
subgraph Applicant
  apply[apply]
  sign[sign]
end
subgraph Reviewer
  screen[screen]
  decide{Approved?}
end
subgraph System
  create[create]
  notify[notify]
end
apply -->|Application received| screen
)";
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"application_flow_swimlane", std::string(kLanes) + "screen --> decide\n"
                                                            "decide -->|Approved| create\n"
                                                            "create --> notify\n"
                                                            "notify --> sign\n"
                                                            "decide -->|Needs changes| apply\n"},
        {"signed_first_swimlane", std::string(kLanes) + "sign --> screen\n"
                                                        "screen --> decide\n"
                                                        "decide -->|Approved| create\n"
                                                        "create --> notify\n"
                                                        "decide -->|Needs changes| apply\n"},
    };
    for (const auto& c : cases) {
        const auto parsed = MermaidParser::parse(c.source);
        ASSERT_TRUE(parsed.has_value()) << c.name;
        const auto* diagram = std::get_if<SwimlaneDiagram>(&parsed->value());
        ASSERT_NE(diagram, nullptr) << c.name;
        const SwimlaneLayout layout =
            DiagramLayoutEngine::layout(*diagram, MermaidRenderer::textMeasurer());
        ASSERT_EQ(layout.edges.size(), 6u) << c.name;
        for (std::size_t e = 0; e < layout.edges.size(); ++e) {
            const auto& edge = diagram->edges[e];
            const Route& route = layout.edges[e].points;
            for (const auto& node : layout.nodes) {
                if (node.id == edge.from || node.id == edge.to)
                    continue;
                const Rect inside = node.frame.outset(-0.5, -0.5);
                for (std::size_t k = 0; k + 1 < route.size(); ++k)
                    EXPECT_FALSE(std::max(route[k].x, route[k + 1].x) > inside.minX() &&
                                 std::min(route[k].x, route[k + 1].x) < inside.maxX() &&
                                 std::max(route[k].y, route[k + 1].y) > inside.minY() &&
                                 std::min(route[k].y, route[k + 1].y) < inside.maxY())
                        << c.name << ": " << edge.from << " to " << edge.to << " through "
                        << node.id;
            }
        }
        // Every label's plate, as drawn, stays on the surface, off the boxes and off the
        // other plates.
        std::vector<Rect> plates;
        for (const auto& placed : layout.edges)
            if (placed.label && placed.labelCenter) {
                const Size text = MermaidRenderer::textMeasurer()(*placed.label, 10.5);
                plates.push_back(
                    Rect::centeredAt(*placed.labelCenter, {text.width + 6, text.height + 6}));
            }
        const auto overlap = [](const Rect& a, const Rect& b) {
            return std::min(a.maxX(), b.maxX()) > std::max(a.minX(), b.minX()) &&
                   std::min(a.maxY(), b.maxY()) > std::max(a.minY(), b.minY());
        };
        for (std::size_t p = 0; p < plates.size(); ++p) {
            EXPECT_TRUE(plates[p].minX() >= 0 && plates[p].minY() >= 0 &&
                        plates[p].maxX() <= layout.size.width &&
                        plates[p].maxY() <= layout.size.height)
                << c.name << ": plate " << p;
            for (const auto& node : layout.nodes)
                EXPECT_FALSE(overlap(plates[p], node.frame))
                    << c.name << ": plate " << p << " over " << node.id;
            for (std::size_t q = 0; q < p; ++q)
                EXPECT_FALSE(overlap(plates[p], plates[q]))
                    << c.name << ": plates " << q << " and " << p;
        }
        // The return leaves the decision downwards and reaches the application from below.
        const Route& back = layout.edges[5].points;
        EXPECT_EQ(back[1].x, back[0].x) << c.name;
        EXPECT_GT(back[1].y, back[0].y) << c.name;
        EXPECT_EQ(back[back.size() - 2].x, back.back().x) << c.name;
        EXPECT_GT(back[back.size() - 2].y, back.back().y) << c.name;

        const auto image = MermaidRenderer::image(c.source, kLight, DiagramSpacing::regular);
        ASSERT_TRUE(image) << c.name;
        const QImage bitmap = image->rasterize(2);
        QImage backed(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        backed.fill(kLight.canvas().qcolor());
        QPainter(&backed).drawImage(0, 0, bitmap);
        testing::savePicture(backed, std::string(c.name) + ".png");
    }
}

TEST(WardleyDrawingTest, LabelsStagesAndDashesThatEnd) {
    WardleyLayout::Node kettle;
    kettle.name = "Kettle";
    kettle.decorator = "build";
    EXPECT_EQ(DiagramRenderer::wardleyNodeLabel(kettle), "Kettle (build)");
    kettle.decorator.reset();
    EXPECT_EQ(DiagramRenderer::wardleyNodeLabel(kettle), "Kettle");

    WardleyLayout layout;
    layout.plotFrame = {40, 10, 150, 80};
    const QImage bare = drawnLayout(layout, kLight);
    EXPECT_GT(alphaAt(bare, 4, 40, 50), 0);  // the frame
    int caption = 0;
    for (double y = 30; y < 70; y += 0.5) {
        caption += alphaAt(bare, 4, 28, y) > 60 ? 1 : 0;
    }
    EXPECT_GT(caption, 5);  // "Value Chain", turned
    EXPECT_EQ(alphaAt(bare, 4, 60, 100), 0);

    layout.bands = {{40, "Genesis"}};
    const QImage one = drawnLayout(layout, kLight);
    EXPECT_GT(alphaAt(one, 4, 55, 100), 0);  // the stage name under the frame
    EXPECT_EQ(alphaAt(one, 4, 115, 50), 0);  // no divider

    layout.bands.push_back({115, "Product"});
    layout.links.push_back({{50, 30}, {180, 30}, false});
    layout.evolves.push_back({{50, 60}, {1e12, 60}});
    layout.links.push_back({{50, 75}, {180, 75}, false});
    const QImage two = drawnLayout(layout, kLight);
    EXPECT_FALSE(paintedAlong(two, {115, 12}, {115, 88}));  // a dashed divider
    EXPECT_TRUE(paintedAlong(two, {52, 30}, {178, 30}));    // the link after it is solid
    EXPECT_FALSE(paintedAlong(two, {52, 60}, {190, 60}));   // the evolution is dashed
    EXPECT_TRUE(paintedAlong(two, {52, 75}, {178, 75}));    // and ends with itself
}

TEST(VennDrawingTest, TintsBeforeOutlines) {
    VennLayout layout;
    layout.circles.push_back({"A", std::nullopt, {50, 60}, 30, 0, {}});
    layout.circles.push_back({"B", std::string(), {80, 60}, 30, 1, {}});
    layout.regionLabels.push_back({"", {150, 60}});
    const QImage image = drawnLayout(layout, kLight);
    // A's outline runs through B's disc and keeps its full colour.
    expectNear(colorAt(image, 4, 80, 60), kLight.categoricalColor(0).qcolor(), 4);
    EXPECT_EQ(alphaAt(image, 4, 150, 60), round(0.88 * 255));  // an empty region label's plate
}

TEST(CynefinDrawingTest, TheCentreDiscCoversTheQuadrantCorners) {
    CynefinLayout layout;
    for (int i = 0; i < 4; ++i) {
        layout.quadrants.push_back({"", "", "", {100.0 * (i % 2), 60.0 * (i / 2), 100, 60}, i, {}});
    }
    CynefinLayout::Quadrant centre;
    centre.frame = {70, 30, 60, 60};
    layout.center = centre;
    layout.transitions.push_back({{10, 10}, {10, 10}, std::nullopt, {}});
    const QImage image = drawnLayout(layout, kLight);
    expectNear(colorAt(image, 4, 95, 55), kLight.canvas().qcolor());
    EXPECT_NEAR(alphaAt(image, 4, 20, 40), 0.14 * 255, 2);
    // Coinciding ends: the head opens towards negative x.
    EXPECT_GT(alphaAt(image, 4, 5, 10), 0.14 * 255 + 10);
    EXPECT_NEAR(alphaAt(image, 4, 15, 10), 0.14 * 255, 2);
}

TEST(EventModelingDrawingTest, EverySecondLaneIsTinted) {
    EventModelingLayout layout;
    for (int i = 0; i < 3; ++i) {
        layout.lanes.push_back({"", {0, 40.0 * i, 200, 40}});
    }
    const QImage image = drawnLayout(layout, kLight);
    EXPECT_EQ(alphaAt(image, 4, 100, 20), 0);
    EXPECT_GT(alphaAt(image, 4, 100, 60), 0);
    EXPECT_EQ(alphaAt(image, 4, 100, 100), 0);
}

TEST(TreeViewDrawingTest, TheFolderFillsItsTabAndBodyAsOneShape) {
    const QPainterPath folder = DiagramRenderer::treeFolderPath({0, 0, 13, 13});
    EXPECT_TRUE(folder.contains(QPointF(2, 3.5)));  // where tab and body overlap
    EXPECT_TRUE(folder.contains(QPointF(2, 1.5)));
    EXPECT_FALSE(folder.contains(QPointF(10, 1.5)));  // right of the tab
}

TEST(ZenUMLDrawingTest, SelfMessagesHaveNoPlateAndLifelineDashesEnd) {
    ZenUMLLayout layout;
    ZenUMLLayout::Participant participant;
    participant.frame = {20, 10, 60, 30};
    participant.centerX = 50;
    participant.lifelineTop = 40;
    participant.lifelineBottom = 115;
    layout.participants.push_back(participant);
    layout.arrows.push_back({50, 76, 60, "loop", true, 18});
    layout.arrows.push_back({10, 190, 100, "", false, 0});
    const QImage image = drawnLayout(layout, kLight);
    EXPECT_EQ(alphaAt(image, 4, 80, 69), 0);    // between the loop and its label
    EXPECT_GT(alphaAt(image, 4, 50.2, 78), 0);  // the head at the sender's lifeline
    EXPECT_TRUE(paintedAlong(image, {12, 100}, {180, 100}));
    EXPECT_FALSE(paintedAlong(image, {50.2, 42}, {50.2, 58}));  // the lifeline is dashed
}

// Hand-built records of each kind with one tinted element at colour index -3: with an empty
// palette it takes the accent.
TEST(StructureDrawingTest, AnEmptyPaletteGivesEveryKindTheAccent) {
    const Rect area{40, 30, 120, 60};
    const Point inside{60, 70};
    struct Case {
        const char* kind;
        std::function<void(QPainter&)> paint;
    };
    C4Layout c4;
    c4.boxes.push_back({area, "", {}, {}, false, false, -3});
    ArchitectureLayout architecture;
    architecture.services.push_back({area, "", "", false, -3});
    BlockLayout block;
    block.nodes.push_back({area, "", BlockDiagram::Shape::rectangle, -3});
    RequirementLayout requirement;
    requirement.boxes.push_back({area, "", "", {}, false, -3});
    IshikawaLayout ishikawa;
    ishikawa.ribs.push_back({"", {0, 70}, {200, 70}, {-50, -50}, false, -3, {}});
    EventModelingLayout events;
    events.frames.push_back({"", "event", area, -3});
    SwimlaneLayout swimlane;
    swimlane.lanes = {{"", {}}, {"", {}}, {"", {}}, {"", {}}, {"", area}};
    VennLayout venn;
    venn.circles.push_back({"A", std::nullopt, {100, 60}, 50, -3, {}});
    CynefinLayout cynefin;
    cynefin.quadrants.push_back({"", "", "", area, -3, {}});
    ZenUMLLayout zenuml;
    zenuml.participants.push_back({area, "", std::nullopt, 0, -10, -10, -3});
    SankeyLayout sankey;
    sankey.nodes.push_back({"", area, -3, {}});
    PacketLayout packet;
    packet.segments.push_back({"", PacketLayout::LabelMode::none, area, 99, 99, -3});
    XYChartLayout xy;
    xy.bars.push_back({area, -3});
    TreemapLayout treemap;
    treemap.cells.push_back({"", 1, area, -3, true, 2});
    MindmapLayout mindmap;
    mindmap.nodes.push_back({"", area, 1, -3});
    GanttLayout gantt;
    gantt.sections.push_back({"", area, -3});
    const Case cases[] = {
        {"c4", [&](QPainter& p) { draw(c4, kAccentOnly, p); }},
        {"architecture", [&](QPainter& p) { draw(architecture, kAccentOnly, p); }},
        {"block", [&](QPainter& p) { draw(block, kAccentOnly, p); }},
        {"requirement", [&](QPainter& p) { draw(requirement, kAccentOnly, p); }},
        {"ishikawa", [&](QPainter& p) { draw(ishikawa, kAccentOnly, p); }},
        {"event modelling", [&](QPainter& p) { draw(events, kAccentOnly, p); }},
        {"swimlane", [&](QPainter& p) { draw(swimlane, kAccentOnly, p); }},
        {"venn", [&](QPainter& p) { draw(venn, kAccentOnly, p); }},
        {"cynefin", [&](QPainter& p) { draw(cynefin, kAccentOnly, p); }},
        {"zenuml", [&](QPainter& p) { draw(zenuml, kAccentOnly, p); }},
        {"sankey", [&](QPainter& p) { draw(sankey, kAccentOnly, p); }},
        {"packet", [&](QPainter& p) { draw(packet, kAccentOnly, p); }},
        {"xy chart", [&](QPainter& p) { draw(xy, kAccentOnly, p); }},
        {"treemap", [&](QPainter& p) { draw(treemap, kAccentOnly, p); }},
        {"mindmap", [&](QPainter& p) { draw(mindmap, kAccentOnly, p); }},
        {"gantt", [&](QPainter& p) { draw(gantt, kAccentOnly, p); }},
    };
    for (const Case& c : cases) {
        const QColor pixel = colorAt(testing::drawn(200, 120, 4, c.paint), 4, inside.x, inside.y);
        EXPECT_GT(pixel.alpha(), 0) << c.kind;
        EXPECT_GT(pixel.red(), 240) << c.kind;
        EXPECT_LT(pixel.green(), 15) << c.kind;
        EXPECT_LT(pixel.blue(), 15) << c.kind;
    }
}

TEST(StructureDrawingTest, NonFiniteAndFarOffRecordsDrawTheirFiniteParts) {
    const Rect nanRect{kNaN, 0, 10, 10};
    const Rect farRect{-1e12, 0, 2e12, 1e12};
    const Point nan{kNaN, 1};
    const Point inf{kInf, -kInf};
    const Point far{1e12, -1e12};

    C4Layout c4;
    c4.size = {kNaN, kInf};
    c4.title = "T";
    c4.boxes.push_back({nanRect, "s", {"a", ""}, {"d"}, true, true, 1});
    c4.boxes.push_back({farRect, "s", {"a"}, {}, true, false, -1});
    c4.edges.push_back({{nan, far, inf, {0, 0}}, "l", inf});

    ArchitectureLayout architecture;
    architecture.groups.push_back({farRect, inf, "g", "cloud", 2});
    architecture.services.push_back({nanRect, "s", "db", false, 0});
    architecture.services.push_back({farRect, "", "", true, 0});
    architecture.edges.push_back({{far, nan, {0, 0}, inf}, true});

    BlockLayout block;
    block.nodes.push_back({farRect, "b", BlockDiagram::Shape::circle, 0});
    block.nodes.push_back({nanRect, "b", BlockDiagram::Shape::rounded, 0});
    block.edges.push_back({{far, {0, 0}, nan}, "e"});

    RequirementLayout requirement;
    requirement.boxes.push_back({farRect, "s", "n", {"a", "b"}, true, 0});
    requirement.edges.push_back({{inf, far, nan}, "r"});

    SwimlaneLayout swimlane;
    swimlane.lanes.push_back({"L", farRect});
    swimlane.nodes.push_back({"a", "A", Flowchart::NodeShape::diamond, nanRect});
    swimlane.edges.push_back({{far, {0, 0}, {1e12, 0}}, "e", true, inf});

    SankeyLayout sankey;
    sankey.nodes.push_back({"n", farRect, 0, nan});
    sankey.links.push_back({nan, far, inf, {0, 0}, 1, {}});
    sankey.links.push_back({{0, 0}, {0, 1e12}, far, {1e12, 1e12}, 1, {}});

    TreeViewLayout tree;
    tree.connectors.push_back({nan, far, {0, 0}});
    tree.rows.push_back({"r", std::string("d"), true, 0, farRect, inf, far, {}});
    tree.rows.push_back({"f", std::nullopt, false, 1, nanRect, nan, std::nullopt, {}});

    VennLayout venn;
    venn.circles.push_back({"a", std::string("A"), {0, 0}, 1e12, 0, inf});
    venn.circles.push_back({"b", std::string("B"), nan, kInf, 1, far});
    venn.regionLabels.push_back({"r", far});

    CynefinLayout cynefin;
    cynefin.title = "C";
    cynefin.size = {kInf, 0};
    cynefin.quadrants.push_back({"", "n", "h", farRect, 0, {{"i", nan}}});
    cynefin.center = CynefinLayout::Quadrant{"", "n", "h", nanRect, 0, {{"i", far}}};
    cynefin.transitions.push_back({far, nan, std::string("t"), inf});

    WardleyLayout wardley;
    wardley.plotFrame = farRect;
    wardley.bands = {{kNaN, "a"}, {1e12, "b"}};
    wardley.nodes.push_back({"n", far, true, true, std::string("build"), nanRect});
    wardley.links.push_back({nan, far, true});
    wardley.evolves.push_back({{-1e12, 5}, {1e12, 5}});
    wardley.notes.push_back({"note", inf});

    IshikawaLayout ishikawa;
    ishikawa.spineStart = nan;
    ishikawa.spineEnd = far;
    ishikawa.headFrame = farRect;
    ishikawa.ribs.push_back({"r", far, nan, inf, true, 0, {{far, nan, "t", inf}}});

    EventModelingLayout events;
    events.lanes.push_back({"l", farRect});
    events.frames.push_back({"f", "ui", nanRect, 0});
    events.connectors.push_back({far, {0, 0}, nan});

    ZenUMLLayout zenuml;
    zenuml.title = "Z";
    zenuml.size = {kNaN, 0};
    zenuml.participants.push_back({farRect, "p", std::string("s"), 1e12, -1e12, 1e12, 0});
    zenuml.arrows.push_back({kNaN, 1e12, 5, "m", false, 0});
    zenuml.arrows.push_back({-1e12, kInf, 5, "s", true, 1e12});

    BlockLayout finite;
    finite.nodes.push_back({{10, 10, 30, 20}, "", BlockDiagram::Shape::rectangle, 0});

    const QImage image = testing::drawn(100, 60, 2, [&](QPainter& painter) {
        draw(c4, kLight, painter);
        draw(architecture, kLight, painter);
        draw(block, kLight, painter);
        draw(requirement, kLight, painter);
        draw(swimlane, kLight, painter);
        draw(sankey, kLight, painter);
        draw(tree, kLight, painter);
        draw(venn, kLight, painter);
        draw(cynefin, kLight, painter);
        draw(wardley, kLight, painter);
        draw(ishikawa, kLight, painter);
        draw(events, kLight, painter);
        draw(zenuml, kLight, painter);
        draw(finite, kDark, painter);
    });
    EXPECT_GT(alphaAt(image, 2, 20, 20), 0);
    testing::savePicture(image, "non_finite_structure_records.png");
}

RenderPlan planFor(const char* source, const DiagramSpacing& spacing = DiagramSpacing::regular) {
    const auto diagram = MermaidParser::parse(source);
    EXPECT_TRUE(diagram) << source;
    return diagram ? DiagramRenderer::renderPlan(*diagram, kLight, spacing) : RenderPlan{};
}

TEST(StructureRenderPlanTest, PolylinesAsEachKindGivesThem) {
    const RenderPlan cynefin = planFor(testing::kIncidentCynefin);
    ASSERT_EQ(cynefin.edgePolylines.size(), 3u);
    for (const Route& line : cynefin.edgePolylines) {
        EXPECT_EQ(line.size(), 2u);
    }
    const RenderPlan swimlane = planFor(testing::kHiringSwimlane);
    EXPECT_EQ(swimlane.edgePolylines.size(), 7u);
    for (const char* source :
         {testing::kShopContainers, testing::kServiceArchitecture, testing::kPipelineBlocks,
          testing::kLoginRequirements, testing::kEnergySankey, testing::kRepositoryTree,
          testing::kSkillsVenn, testing::kTeaShopWardley, testing::kOutageFishbone,
          testing::kCartEvents, testing::kCheckoutZenUML}) {
        const RenderPlan plan = planFor(source);
        EXPECT_GT(plan.size.width, 0) << source;
        EXPECT_TRUE(plan.edgePolylines.empty()) << source;
    }
    // Only the architecture layout of these kinds takes the spacing.
    EXPECT_NE(planFor(testing::kServiceArchitecture, DiagramSpacing::compact).size,
              planFor(testing::kServiceArchitecture, DiagramSpacing::comfortable).size);
    EXPECT_EQ(planFor(testing::kPipelineBlocks, DiagramSpacing::compact).size,
              planFor(testing::kPipelineBlocks, DiagramSpacing::comfortable).size);
}

// Diagrams shaped like real ones, drawn through the front end: a quoted git history running
// down the page, a block grid with groups, spans and a label over two lines, and a state
// chart with a note over several lines. Each picture is whole and saved for review.
TEST(StructureRenderPlanTest, SourceShapedPicturesAreWhole) {
    const struct {
        const char* name;
        const char* source;
        bool tall;  // the picture is taller than wide
    } cases[] = {
        {"git_top_down.png", R"(gitGraph TB:
  commit id: 'Initial'
  branch "pet feature"
  checkout "pet feature"
  commit id: "add pets" tag: 'v0.1'
  commit
  checkout main
  branch time
  checkout "time"
  commit id: "clock"
  checkout main
  merge "pet feature" id: 'merge pets' tag: "v1.0"
  merge time
  commit
)",
         true},
        {"git_bottom_up.png", R"(gitGraph BT:
  commit
  branch dev
  commit id: "a"
  checkout main
  merge dev tag: "v1"
  commit
)",
         true},
        {"block_groups_spans.png", R"(block-beta
  columns 3
  cabecalho["Título da página"]:3
  block
    menu["Menu"]
  end
  conteudo["Conteúdo"]:2
  nota["Um rótulo longo
    escrito em duas linhas"] rodape["Rodapé"]:2
  menu --> conteudo
)",
         false},
        {"state_notes.png", R"(stateDiagram-v2
  [*] --> Aberto
  Aberto : Aguardando pagamento
  note right of Aberto
    Expira em 24 horas
    sem pagamento
  end note
  Aberto --> Pago : aprovado
  Pago --> [*]
)",
         true},
    };
    for (const auto& c : cases) {
        const auto picture = MermaidRenderer::image(c.source, kLight, DiagramSpacing::regular);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(testing::pictureFault(*picture), "") << c.name;
        EXPECT_EQ(picture->size().height > picture->size().width, c.tall) << c.name;
        testing::savePicture(picture->rasterize(2), c.name);
    }
}

TEST(StructureRenderPlanTest, OwnTitlesTakeNoCaptionBand) {
    for (const char* source : {testing::kIncidentCynefin, testing::kTeaShopWardley,
                               testing::kCheckoutZenUML, testing::kShopContainers}) {
        const std::string text = std::string("---\ntitle: Front matter\n---\n") + source;
        const auto parsed = MermaidParser::parseWithMetadata(text);
        ASSERT_TRUE(parsed) << source;
        const RenderPlan plan =
            DiagramRenderer::renderPlan(parsed->diagram, kLight, DiagramSpacing::regular);
        EXPECT_EQ(
            DiagramRenderer::captionedPlan(plan, "Front matter", parsed->diagram, kLight).size,
            plan.size)
            << source;
    }
    // A kind without a title of its own gets the band.
    const auto venn = MermaidParser::parseWithMetadata(std::string("---\ntitle: Sets\n---\n") +
                                                       testing::kSkillsVenn);
    ASSERT_TRUE(venn);
    const RenderPlan plan =
        DiagramRenderer::renderPlan(venn->diagram, kLight, DiagramSpacing::regular);
    EXPECT_GT(DiagramRenderer::captionedPlan(plan, "Sets", venn->diagram, kLight).size.height,
              plan.size.height);
}

}  // namespace
}  // namespace coralith
