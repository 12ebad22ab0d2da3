// Flowcharts written as other projects write them, read as their authors meant them and
// drawn whole: every edge of the source runs from the node or box it names to the node or
// box it names, and every node sits inside the boxes of the subgraphs that hold it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

struct Case {
    const char* name;
    std::string source;
    std::vector<std::pair<std::string, std::string>> edges;  // from, to as written
    // Node or subgraph → the subgraph whose box must hold it.
    std::vector<std::pair<std::string, std::string>> inside;
};

bool onBorder(Point p, const Rect& r) {
    const bool within =
        p.x >= r.minX() - 1 && p.x <= r.maxX() + 1 && p.y >= r.minY() - 1 && p.y <= r.maxY() + 1;
    const bool deepInside =
        p.x > r.minX() + 1 && p.x < r.maxX() - 1 && p.y > r.minY() + 1 && p.y < r.maxY() - 1;
    return within && !deepInside;
}

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// The node or box whose outline the point lies on, "?" when none or several do.
std::string endAt(Point p, const std::map<std::string, Rect>& frames) {
    std::string found = "?";
    for (const auto& [id, frame] : frames) {
        if (onBorder(p, frame)) {
            if (found != "?")
                return "?";
            found = id;
        }
    }
    return found;
}

TEST(StatementsAsWritten, EveryEdgeDrawnFromWhatItNamesToWhatItNames) {
    const Case cases[] = {
        {"ids_with_dots",
         "flowchart LR\nApp.Core --> B\nB --> plex.tv\n"
         "GameDB.Editor.Standalone{{Editor}} --> App.Core\n",
         {{"App.Core", "B"}, {"B", "plex.tv"}, {"GameDB.Editor.Standalone", "App.Core"}},
         {}},
        {"link_at_line_end",
         "flowchart LR\nColetar -->\nValidar -->\nPublicar\n",
         {{"Coletar", "Validar"}, {"Validar", "Publicar"}},
         {}},
        {"byte_order_mark",
         "\xEF\xBB\xBF"
         "flowchart TD\nA --> B\n",
         {{"A", "B"}},
         {}},
        {"open_links_with_text",
         "flowchart LR\nA-- texto ---B\nB -. outro .- C\nC == forte === D\n",
         {{"A", "B"}, {"B", "C"}, {"C", "D"}},
         {}},
        {"directory_tree",
         "flowchart TD\nsubgraph PKG[pkg]\nsubgraph API[api]\nsubgraph HND[handlers]\n"
         "h1[users.go]\nh2[orders.go]\nend\nr[router.go]\nend\nm[main.go]\nend\n"
         "PKG --> API\nAPI --> HND\nPKG --> m\nHND --> h1\nh2 --> HND\nAPI --> r\n",
         {{"PKG", "API"}, {"API", "HND"}, {"PKG", "m"}, {"HND", "h1"}, {"h2", "HND"}, {"API", "r"}},
         {{"h1", "HND"},
          {"h2", "HND"},
          {"HND", "API"},
          {"r", "API"},
          {"API", "PKG"},
          {"m", "PKG"}}},
        {"named_before_written",
         "flowchart LR\nsubgraph Backend\nC[Cliente] <==> R\nsubgraph Cache\n"
         "R[(\"Redis\")]\nend\nend\n",
         {{"C", "R"}},
         {{"R", "Cache"}, {"C", "Backend"}, {"Cache", "Backend"}}},
        {"named_shape",
         "flowchart LR\nsubgraph Filas\nA@{ shape: hex, label: \"Fila\" }\nend\nP --> A\n",
         {{"P", "A"}},
         {{"A", "Filas"}}},
        {"double_circle", "flowchart LR\nuser(((Usuário))) --> S[Sistema]\n", {{"user", "S"}}, {}},
    };
    const TextMeasurer measure = DiagramRenderer::textMeasurer();
    for (const Case& c : cases) {
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram) << c.name;
        const auto* chart = std::get_if<Flowchart>(&*diagram);
        ASSERT_TRUE(chart) << c.name;
        std::vector<std::pair<std::string, std::string>> written;
        for (const auto& edge : chart->edges)
            written.emplace_back(edge.from, edge.to);
        EXPECT_EQ(written, c.edges) << c.name;

        const FlowchartLayout laid =
            DiagramLayoutEngine::layout(*chart, measure, DiagramSpacing::regular);
        std::map<std::string, Rect> frames;
        for (const auto& node : laid.nodes)
            frames.emplace(node.id, node.frame);
        for (const auto& box : laid.containers)
            frames.emplace(box.id, box.frame);
        std::multiset<std::pair<std::string, std::string>> drawn,
            wanted(c.edges.begin(), c.edges.end());
        for (const auto& edge : laid.edges)
            drawn.emplace(endAt(edge.points.front(), frames), endAt(edge.points.back(), frames));
        EXPECT_EQ(drawn, wanted) << c.name;
        for (const auto& [member, box] : c.inside) {
            ASSERT_TRUE(frames.contains(member) && frames.contains(box)) << c.name << " " << member;
            EXPECT_TRUE(holds(frames[box], frames[member])) << c.name << ": " << member;
        }

        // The drawn scene holds one line per written edge, and the picture is whole.
        const auto scene =
            MermaidRenderer::renderScene(c.source, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(scene) << c.name;
        std::size_t lines = 0;
        for (const auto& element : scene->elements)
            lines += std::holds_alternative<RenderScene::Polyline>(element) ? 1 : 0;
        EXPECT_EQ(lines, c.edges.size()) << c.name;
        const auto image =
            MermaidRenderer::image(c.source, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(testing::pictureFault(*image), "") << c.name;
        testing::savePicture(image->rasterize(2), std::string("as_written_") + c.name + ".png");
    }
}

}  // namespace
}  // namespace coralith
