#include <gtest/gtest.h>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/requirement_layout.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/geometry/lines_apart.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Req = RequirementDiagram;

Req::Requirement requirement(std::string name, Req::Kind kind = Req::Kind::requirement) {
    return {std::move(name), kind, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

Req withBoxes(int count) {
    Req diagram;
    for (int i = 0; i < count; ++i)
        diagram.requirements.push_back(requirement(testing::numbered("r", i)));
    return diagram;
}

TEST(RequirementLayout, EmptyAndSingleBox) {
    const RequirementLayout none = layout(Req{}, testing::fixedMetrics());
    EXPECT_EQ(none.size, (Size{236, 33}));
    EXPECT_TRUE(none.boxes.empty());

    const RequirementLayout one = layout(withBoxes(1), testing::fixedMetrics());
    ASSERT_EQ(one.boxes.size(), 1u);
    EXPECT_EQ(one.boxes[0].frame, (Rect{16, 16, 204, 64}));
    EXPECT_EQ(one.boxes[0].stereotype, "\u00ABrequirement\u00BB");
    EXPECT_EQ(one.size, (Size{236, 96}));
}

TEST(RequirementLayout, GridColumnsAndRows) {
    const RequirementLayout five = layout(withBoxes(5), testing::fixedMetrics());
    EXPECT_EQ(five.size.width, 724);
    EXPECT_EQ(five.boxes[2].frame.x, 16 + 488);
    // Rows without relations between them stand the least corridor, 62, apart.
    EXPECT_EQ(five.boxes[3].frame, (Rect{16, 16 + 64 + 62, 204, 64}));
    EXPECT_EQ(layout(withBoxes(3), testing::fixedMetrics()).size.width, 480);
    // Many rows: the surface stops at 3990 while boxes go on below it.
    const RequirementLayout many = layout(withBoxes(200), testing::fixedMetrics());
    EXPECT_EQ(many.size.height, 3990);
    EXPECT_GT(many.boxes.back().frame.y, 3990);
}

TEST(RequirementLayout, DetailLinesAndWrapping) {
    Req diagram;
    Req::Requirement full = requirement("R", Req::Kind::performance);
    full.id = "1";
    // 7 points a character, 182 wide: 26 characters a line. The text is shown whole.
    full.text = "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb cccccccccccccccccccc dd ee ff";
    full.risk = "high";
    full.verifyMethod = "test";
    diagram.requirements = {full};
    // "ref: docs/…" is wider than 182: "ref:" closes the first line, the long word stands
    // alone on the next, and the words after it follow.
    diagram.elements = {{"E", "sim", "docs/a-rather-long-reference words after it"}};
    const RequirementLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].detailLines,
              (std::vector<std::string>{"id: 1", "aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb",
                                        "cccccccccccccccccccc dd ee", "ff", "risk: high",
                                        "verify: test"}));
    EXPECT_EQ(result.boxes[0].colorIndex, 2);
    EXPECT_EQ(result.boxes[1].detailLines,
              (std::vector<std::string>{"type: sim", "ref:", "docs/a-rather-long-reference",
                                        "words after it"}));
    EXPECT_EQ(result.boxes[1].colorIndex, 7);
    EXPECT_TRUE(result.boxes[1].isElement);
    // One row: both boxes as tall as the taller, 53 + 7 × 15 + 11.
    EXPECT_EQ(result.boxes[1].frame.height, 169);
}

bool onBorder(Point p, const Rect& r) {
    const bool level = (p.y == r.minY() || p.y == r.maxY()) && p.x > r.minX() && p.x < r.maxX();
    const bool upright = (p.x == r.minX() || p.x == r.maxX()) && p.y > r.minY() && p.y < r.maxY();
    return level || upright;
}

// Each relation leaves and enters its boxes at ends of its own, runs square through the
// corridor between their rows (or round through the one below a row, from a box to one
// beside it or to itself), and down a lane beside the grid between rows further apart; its
// label stands on its last level run.
TEST(RequirementLayout, RoutesThroughCorridorsAndLanes) {
    Req diagram = withBoxes(6);                         // rows 0 and 1 of three columns
    diagram.requirements.push_back(requirement("r0"));  // a later box takes the name
    diagram.relations = {
        {"r1", "r2", Req::RelationKind::traces},    {"r1", "r4", Req::RelationKind::satisfies},
        {"r1", "ghost", Req::RelationKind::copies}, {"r3", "r2", Req::RelationKind::derives},
        {"r2", "r2", Req::RelationKind::refines},   {"r0", "r1", Req::RelationKind::contains}};
    const RequirementLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.edges.size(), 5u);
    const auto box = [&](std::size_t i) { return result.boxes[i].frame; };
    const std::pair<std::size_t, std::size_t> ends[] = {{1, 2}, {1, 4}, {3, 2}, {2, 2}, {6, 1}};
    const char* const labels[] = {"traces", "satisfies", "derives", "refines", "contains"};
    std::vector<Point> allEnds;
    for (std::size_t e = 0; e < result.edges.size(); ++e) {
        const auto& edge = result.edges[e];
        EXPECT_EQ(edge.label, labels[e]);
        EXPECT_TRUE(onBorder(edge.from(), box(ends[e].first))) << edge.label;
        EXPECT_TRUE(onBorder(edge.to(), box(ends[e].second))) << edge.label;
        for (std::size_t k = 0; k + 1 < edge.points.size(); ++k)
            EXPECT_TRUE(edge.points[k].x == edge.points[k + 1].x ||
                        edge.points[k].y == edge.points[k + 1].y)
                << edge.label << " " << k;
        // The label on the last level run.
        const Point a = edge.points[edge.points.size() - 3];
        const Point b = edge.points[edge.points.size() - 2];
        EXPECT_EQ(edge.labelPoint.y, a.y) << edge.label;
        EXPECT_EQ(a.y, b.y) << edge.label;
        EXPECT_GE(edge.labelPoint.x, std::min(a.x, b.x) - 1e-9) << edge.label;
        EXPECT_LE(edge.labelPoint.x, std::max(a.x, b.x) + 1e-9) << edge.label;
        allEnds.push_back(edge.from());
        allEnds.push_back(edge.to());
    }
    // No two ends at one point.
    for (std::size_t i = 0; i < allEnds.size(); ++i)
        for (std::size_t j = i + 1; j < allEnds.size(); ++j)
            EXPECT_FALSE(allEnds[i] == allEnds[j]) << i << " " << j;
    // Within a row, round through the corridor below it: down from both boxes.
    EXPECT_EQ(result.edges[0].points.size(), 4u);
    EXPECT_EQ(result.edges[0].from().y, box(1).maxY());
    EXPECT_GT(result.edges[0].points[1].y, box(1).maxY());
    EXPECT_LT(result.edges[0].points[1].y, box(4).minY());
    // The loop of r2 leaves and enters its bottom side at two places.
    EXPECT_EQ(result.edges[3].from().y, box(2).maxY());
    EXPECT_EQ(result.edges[3].to().y, box(2).maxY());
    // From row 2 to row 0, down a lane in the gap between their columns; the grid keeps its
    // width.
    ASSERT_EQ(result.edges[4].points.size(), 6u);
    EXPECT_GT(result.edges[4].points[2].x, box(0).maxX());
    EXPECT_LT(result.edges[4].points[2].x, box(1).minX());
    EXPECT_EQ(result.size.width, 724);
    EXPECT_EQ(result.edges[4].points[2].x, result.edges[4].points[3].x);
    EXPECT_EQ(RequirementLayout::Edge{}.to(), (Point{0, 0}));
}

// A relation passing a label on its way down or up keeps some room from the label's plate:
// four requirements containing the next row's, each tracing one of the last row.
TEST(RequirementLayout, LegsPassLabelsWithRoomToSpare) {
    std::string text = "requirementDiagram\n";
    for (const char* name :
         {"RV", "SV", "HV", "DV", "SD", "CL", "DD", "BL", "FT", "SP", "LP", "DP"})
        text += std::string("requirement ") + name + " {\nid: 1\ntext: t\nrisk: low\n}\n";
    text +=
        "RV - contains -> SV\nRV - contains -> HV\nRV - contains -> DV\n"
        "SV - contains -> SD\nHV - contains -> CL\nHV - contains -> BL\n"
        "DV - contains -> DD\nDV - contains -> FT\nSV - traces -> SP\n"
        "HV - traces -> LP\nDV - traces -> DP\n";
    const auto parsed = MermaidParser::parse(text);
    ASSERT_TRUE(parsed);
    const auto measure = testing::fixedMetrics();
    const RequirementLayout result = layout(std::get<Req>(*parsed), measure);
    ASSERT_EQ(result.edges.size(), 11u);
    for (std::size_t e = 0; e < result.edges.size(); ++e) {
        const auto& labelled = result.edges[e];
        const Size text = measure(labelled.label, 10.5);
        const Rect plate = Rect::centeredAt(labelled.labelPoint, text).outset(3, 3);
        for (std::size_t f = 0; f < result.edges.size(); ++f) {
            const Route& other = result.edges[f].points;
            for (std::size_t k = 0; f != e && k + 1 < other.size(); ++k) {
                const Point a = other[k];
                const Point b = other[k + 1];
                if (a.x != b.x || std::max(a.y, b.y) <= plate.minY() ||
                    std::min(a.y, b.y) >= plate.maxY())
                    continue;
                EXPECT_FALSE(a.x > plate.minX() - 3 && a.x < plate.maxX() + 3)
                    << "relation " << f << " passes " << labelled.label << " " << e << " at x "
                    << a.x << ", its plate from " << plate.minX() << " to " << plate.maxX();
            }
        }
    }
}

// All requirements first, then the elements, each element satisfying a requirement some
// rows above it: every relation runs down a lane.
std::string elementsBelow(int requirements, int elements) {
    std::string text = "requirementDiagram\n";
    for (int r = 0; r < requirements; ++r)
        text += "requirement " + testing::numbered("r", r) + " {\nid: " + std::to_string(r) +
                "\nrisk: low\n}\n";
    for (int e = 0; e < elements; ++e)
        text += "element " + testing::numbered("e", e) + " {\ntype: sim\n}\n" +
                testing::numbered("e", e) + " - satisfies -> " + testing::numbered("r", 2 * e) +
                "\n";
    return text;
}

// Requirements only, each third one tracing the one two rows below it: each relation's
// corridors meet only those of the relations from the rows next to its own.
std::string chainTwoRowsDown(int rows) {
    std::string text = "requirementDiagram\n";
    for (int r = 0; r < 3 * rows; ++r)
        text +=
            "requirement " + testing::numbered("r", r) + " {\nid: " + std::to_string(r) + "\n}\n";
    for (int r = 0; r + 6 < 3 * rows; r += 3)
        text += testing::numbered("r", r) + " - traces -> " + testing::numbered("r", r + 6) + "\n";
    return text;
}

// Vertical stretches of two relations on one x that overlap.
std::vector<std::string> lanesMeeting(const RequirementLayout& layout) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < layout.edges.size(); ++i)
        for (std::size_t j = i + 1; j < layout.edges.size(); ++j) {
            const Route& p = layout.edges[i].points;
            const Route& q = layout.edges[j].points;
            for (std::size_t s = 0; s + 1 < p.size(); ++s)
                for (std::size_t t = 0; t + 1 < q.size(); ++t) {
                    if (p[s].x != p[s + 1].x || q[t].x != q[t + 1].x || p[s].x != q[t].x)
                        continue;
                    const double lo =
                        std::max({std::min(p[s].y, p[s + 1].y), std::min(q[t].y, q[t + 1].y), 0.0});
                    const double hi = std::min({std::max(p[s].y, p[s + 1].y),
                                                std::max(q[t].y, q[t + 1].y), layout.size.height});
                    if (hi - lo > 2)
                        found.push_back(std::to_string(i) + " and " + std::to_string(j) + " at x " +
                                        std::to_string(p[s].x));
                }
        }
    return found;
}

// Relations between rows far apart run down the gaps between the columns while they have
// room and share a lane with relations whose rows they do not reach; the picture widens
// only for what the gaps cannot hold, and many lanes side by side stand closer together.
TEST(RequirementLayout, LongRelationsShareLanesAndKeepThePictureNarrow) {
    struct Case {
        std::string text;
        std::size_t relations;
        double widest;
    };
    const Case cases[] = {
        // Six lanes pass the fifth row: the two gaps hold them.
        {elementsBelow(12, 6), 6, 724},
        // Thirty lanes, each beside at most two others: they share a few.
        {chainTwoRowsDown(32), 30, 724},
        // Forty-five pass the middle rows: twenty in the gaps, the rest beside the grid 3 apart.
        {elementsBelow(90, 45), 45, 900},
    };
    const auto measure = testing::fixedMetrics();
    for (const Case& c : cases) {
        const std::string& text = c.text;
        const auto diagram = MermaidParser::parse(text);
        ASSERT_TRUE(diagram);
        const auto* record = std::get_if<RequirementDiagram>(&diagram->value());
        ASSERT_TRUE(record);
        const RequirementLayout result = layout(*record, measure);
        ASSERT_EQ(result.edges.size(), c.relations);
        EXPECT_LE(result.size.width, c.widest) << text;
        EXPECT_EQ(lanesMeeting(result), std::vector<std::string>{}) << text;
        // Past the surface's bound the scene holds labels at its edge: checked within it.
        if (result.size.height < 3990) {
            EXPECT_EQ(testing::linesApartFindings(DiagramScene::lower(*diagram, measure), 6, 10, 1),
                      std::vector<std::string>{})
                << text;
        }
    }
}

}  // namespace
}  // namespace coralith
