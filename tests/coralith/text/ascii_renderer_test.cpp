#include "coralith/text/ascii_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "base/text.h"
#include "coralith/text/ascii_metrics.h"
#include "tests/coralith/text/ascii_goldens.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

using ASCIIRenderer::asciiRenderFlowchart;
using Shape = Flowchart::NodeShape;

std::string plainText(std::string_view source) {
    return asciiRenderFlowchart(source, ASCIIColorMode::plain, TerminalBackground::dark)
        .value_or("<none>");
}

std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> rows;
    for (const std::string_view row : base::text::split(text, '\n')) {
        rows.emplace_back(row);
    }
    return rows;
}

// The character in a row at a column, counting characters.
std::string at(const std::vector<std::string>& rows, std::size_t row, std::size_t col) {
    if (row >= rows.size()) {
        return " ";
    }
    const auto characters = base::text::graphemes(rows[row]);
    return col < characters.size() ? std::string(characters[col]) : " ";
}

std::string drawn(const DiagramScene& scene,
                  const std::unordered_map<std::string, Shape>& shapes = {},
                  const std::unordered_map<std::string, std::string>& labels = {}) {
    return ASCIIRenderer::draw(scene, labels, shapes, ASCIIColorMode::plain,
                               TerminalBackground::dark);
}

DiagramScene sceneOf(Size size) {
    DiagramScene scene;
    scene.name = "flowchart";
    scene.size = size;
    return scene;
}

TEST(ASCIIMetricsTest, MeasuresWholeCells) {
    const TextMeasurer measure = ASCIIMetrics::measurer();
    EXPECT_EQ(measure("", 12), (Size{7, 14}));
    EXPECT_EQ(measure("ab\nabc", 10.5), (Size{21, 28}));
    EXPECT_EQ(measure("a\n", 99), (Size{7, 28}));
    EXPECT_EQ(displayColumns(""), 0);
    EXPECT_EQ(displayColumns("👍🏽é\n漢字x"), 3);  // characters, not display width
}

TEST(ASCIIRendererTest, GoldenDrawings) {
    for (const testing::AsciiGolden& golden : testing::asciiGoldens()) {
        const auto text = asciiRenderFlowchart(golden.source, golden.color, golden.background);
        ASSERT_TRUE(text) << golden.name;
        std::ofstream(lumora::testing::outputPath(golden.name + ".txt"), std::ios::binary) << *text;
        std::ifstream frozen(lumora::testing::fixturePath("ascii/" + golden.name + ".txt"),
                             std::ios::binary);
        std::stringstream expected;
        expected << frozen.rdbuf();
        EXPECT_TRUE(*text == expected.str()) << golden.name << " differs from its golden:\n"
                                             << *text;
    }
}

TEST(ASCIIRendererTest, TopDownArrowStopsAboveTheTargetOutline) {
    const std::vector<std::string> rows = rowsOf(plainText("flowchart TD\nA --> B"));
    std::size_t row = 0;
    while (row < rows.size() && rows[row].find("▼") == std::string::npos) {
        ++row;
    }
    ASSERT_LT(row + 1, rows.size());
    const std::size_t col = base::text::graphemeCount(rows[row].substr(0, rows[row].find("▼")));
    EXPECT_EQ(at(rows, row - 1, col), "│");
    EXPECT_EQ(at(rows, row + 1, col), "─") << "B's top outline shows no junction";
    EXPECT_NE(rows[row + 1].find("┌"), std::string::npos);
    for (const char* junction : {"┴", "┬", "┼"}) {
        EXPECT_EQ(rows[row + 1].find(junction), std::string::npos) << junction;
    }
}

TEST(ASCIIRendererTest, SubgraphOutlineTitleAndCrossingEdge) {
    DiagramScene scene = sceneOf({140, 100});
    scene.nodes.push_back({"Group", {7, 12, 84, 56}, true});
    scene.edges.push_back({{{49, 0}, {49, 98}}, std::nullopt});
    scene.labels.push_back({"Group", {28, 16, 35, 13}, std::nullopt, true});
    const std::vector<std::string> rows = rowsOf(drawn(scene));
    EXPECT_EQ(at(rows, 1, 1), "┌");  // frame from y 12: row 1
    EXPECT_EQ(at(rows, 1, 7), "┼");  // the edge crosses the top outline
    EXPECT_EQ(at(rows, 2, 5), "G");  // the title: y 16 + 6.5 → row 2, over the edge
    EXPECT_EQ(rows[2], " │   Group   │");
    EXPECT_EQ(at(rows, 5, 7), "┼");
    EXPECT_EQ(at(rows, 7, 7), "▼");
}

TEST(ASCIIRendererTest, EdgesIntoASubgraphReachTheirNodes) {
    // X --> Y and W --> Z are laid out as edges to the group's box; drawn, they cross its
    // frame (a junction, the frame whole) and end with an arrowhead beside their node.
    const std::vector<std::string> rows = rowsOf(
        plainText("flowchart TD\nX --> Y\nsubgraph S [Group]\nY --> Z\nend\nX --> W\nW --> Z"));
    const auto rowHolding = [&](std::string_view text) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].find(text) != std::string::npos) {
                return r;
            }
        }
        return rows.size();
    };
    const std::size_t top = rowHolding("Group") - 1;
    ASSERT_LT(top + 1, rows.size());
    const std::string frameTop = rows[top];
    EXPECT_NE(frameTop.find("┌"), std::string::npos);
    EXPECT_NE(frameTop.find("┐"), std::string::npos);
    EXPECT_EQ(frameTop.find("▼"), std::string::npos) << frameTop;
    std::size_t junctions = 0;
    for (std::size_t at = frameTop.find("┼"); at != std::string::npos;
         at = frameTop.find("┼", at + 1)) {
        ++junctions;
    }
    EXPECT_EQ(junctions, 2u) << frameTop;
    // Each node inside has an arrowhead in a cell touching its outline.
    for (const char* node : {"Y", "Z"}) {
        const std::string box = std::string("│   ") + node + "   │";
        const std::size_t labelRow = rowHolding(box);
        ASSERT_LT(labelRow + 1, rows.size()) << node;
        const std::size_t left =
            base::text::graphemeCount(rows[labelRow].substr(0, rows[labelRow].find(box)));
        const std::size_t right = left + 8;
        bool reached = false;
        for (std::size_t col = left; col <= right; ++col) {
            reached = reached || at(rows, labelRow - 2, col) == "▼";
        }
        reached = reached || (left > 0 && at(rows, labelRow, left - 1) == "▶") ||
                  at(rows, labelRow, right + 1) == "◀";
        EXPECT_TRUE(reached) << node;
    }
}

// `depth` subgraphs each inside the one before, subgraph k holding the edge n<k> --> n<k+1>:
// every edge enters the next subgraph's box and goes on to its node.
std::string nestedChart(int depth) {
    std::string source = "flowchart TD\n";
    for (int k = 0; k < depth; ++k) {
        source += "subgraph s" + std::to_string(k) + " [Level " + std::to_string(k) + "]\n";
        source += "n" + std::to_string(k) + " --> n" + std::to_string(k + 1) + "\n";
    }
    for (int k = 0; k < depth; ++k) {
        source += "end\n";
    }
    return source;
}

TEST(ASCIIRendererTest, EdgesIntoDeeplyNestedSubgraphsReachTheirNodes) {
    constexpr int kDepth = 12;
    const std::string text = plainText(nestedChart(kDepth));
    std::ofstream(lumora::testing::outputPath("nested_subgraphs.txt"), std::ios::binary) << text;
    const std::vector<std::string> rows = rowsOf(text);
    // Each node but the first has an arrowhead in a cell touching its outline.
    for (int k = 1; k <= kDepth; ++k) {
        const std::string label = " n" + std::to_string(k) + " ";
        std::size_t row = 0;
        while (row < rows.size() && rows[row].find(label) == std::string::npos) {
            ++row;
        }
        ASSERT_LT(row + 2, rows.size()) << label;
        if (rows[row - 2].find("Level") != std::string::npos) {
            // A node right under its subgraph's title: the title, drawn last, covers the
            // arrowhead in the row above the node.
            continue;
        }
        const std::size_t labelAt =
            base::text::graphemeCount(rows[row].substr(0, rows[row].find(label)));
        std::size_t left = labelAt;
        while (left > 0 && at(rows, row, left) != "│") {
            --left;
        }
        std::size_t right = labelAt + label.size();
        while (right < labelAt + 40 && at(rows, row, right) != "│") {
            ++right;
        }
        bool reached =
            (left > 0 && at(rows, row, left - 1) == "▶") || at(rows, row, right + 1) == "◀";
        for (std::size_t col = left; col <= right; ++col) {
            reached = reached || at(rows, row - 2, col) == "▼" || at(rows, row + 2, col) == "▲";
        }
        EXPECT_TRUE(reached) << label << "\n" << text;
    }
    // As deep as the fuzz seed (it used to take minutes): the drawing comes back, cut to
    // the canvas limit, with the outermost frames' corners nested at its top left.
    const std::vector<std::string> deep = rowsOf(plainText(nestedChart(300)));
    ASSERT_GT(deep.size(), 4u);
    EXPECT_LE(deep.size(), static_cast<std::size_t>(ASCIIRenderer::maxCells) + 1);
    EXPECT_EQ(at(deep, 0, 0), "┌");
    std::size_t second = 1;
    while (second < deep.size() &&
           (at(deep, second, 0) != "│" || deep[second].find("┌") == std::string::npos ||
            base::text::graphemeCount(deep[second].substr(0, deep[second].find("┌"))) > 8)) {
        ++second;
    }
    EXPECT_LT(second, deep.size()) << "the second frame's corner";
}

TEST(ASCIIRendererTest, BoxLabelsAreCutToTheInterior) {
    const struct {
        Rect frame;
        const char* label;
        std::vector<std::string> rows;
    } cases[] = {
        // Interior 3 columns: a longer line keeps two characters and "…".
        {{0, 0, 28, 28}, "Hello", {"┌───┐", "│He…│", "└───┘"}},
        // Interior 1 column: only the first character.
        {{0, 0, 14, 28}, "Hello", {"┌─┐", "│H│", "└─┘"}},
        // No inner row: the first line sits on the top outline.
        {{0, 0, 42, 14}, "ab\ncd", {"┌─ab──┐", "└─────┘"}},
        // Three lines in two inner rows: the first two.
        {{0, 0, 42, 42}, "one\ntwo\nsix", {"┌─────┐", "│ one │", "│ two │", "└─────┘"}},
        // An empty line leaves its row alone; the label is centred per line.
        {{0, 0, 42, 56}, "\nx", {"┌─────┐", "│     │", "│     │", "│  x  │", "└─────┘"}},
    };
    for (const auto& c : cases) {
        DiagramScene scene = sceneOf({c.frame.width, c.frame.height});
        scene.nodes.push_back({"n", c.frame, false});
        EXPECT_EQ(rowsOf(drawn(scene, {}, {{"n", c.label}})), c.rows) << c.label;
    }
    DiagramScene thin = sceneOf({40, 40});
    thin.nodes.push_back({"n", {0, 0, 3, 40}, false});             // one column wide
    thin.nodes.push_back({"m", {14, 0, 28, 6}, false});            // one row high
    thin.edges.push_back({{{0, 20}}, std::nullopt});               // a single point
    thin.edges.push_back({{{20, 20}, {22, 20.5}}, std::nullopt});  // one cell
    EXPECT_EQ(drawn(thin), "");
}

TEST(ASCIIRendererTest, ShapeGlyphs) {
    const struct {
        Shape shape;
        std::vector<std::string> rows;
    } cases[] = {
        {Shape::rectangle, {"┌──┐", "│  │", "└──┘"}},  {Shape::stateEnd, {"┌──┐", "│  │", "└──┘"}},
        {Shape::rounded, {"╭──╮", "│  │", "╰──╯"}},    {Shape::stadium, {"╭──╮", "(  )", "╰──╯"}},
        {Shape::diamond, {"╱──╲", "│  │", "╲──╱"}},    {Shape::circle, {"◜──◝", "(  )", "◟──◞"}},
        {Shape::cylinder, {"╒══╕", "│  │", "╘══╛"}},   {Shape::hexagon, {"╲──╱", "│  │", "╱──╲"}},
        {Shape::subroutine, {"┌──┐", "║  ║", "└──┘"}},
    };
    for (const auto& c : cases) {
        DiagramScene scene = sceneOf({21, 28});
        scene.nodes.push_back({"n", {0, 0, 21, 28}, false});
        EXPECT_EQ(rowsOf(drawn(scene, {{"n", c.shape}}, {{"n", ""}})), c.rows)
            << static_cast<int>(c.shape);
    }
    // A container is a rectangle whatever its id maps to, and carries no text.
    DiagramScene container = sceneOf({21, 28});
    container.nodes.push_back({"n", {0, 0, 21, 28}, true});
    EXPECT_EQ(rowsOf(drawn(container, {{"n", Shape::circle}}, {{"n", "xy"}})),
              (std::vector<std::string>{"┌──┐", "│  │", "└──┘"}));
}

TEST(ASCIIRendererTest, EdgesTurnHorizontalFirstAndLabelsKeepAGap) {
    DiagramScene slanted = sceneOf({42, 42});
    slanted.edges.push_back({{{0, 0}, {28, 28}}, std::nullopt});
    EXPECT_EQ(rowsOf(drawn(slanted)), (std::vector<std::string>{"────┐", "    │", "    ▼"}));

    DiagramScene upward = sceneOf({42, 42});
    upward.edges.push_back({{{28, 42}, {28, 0}}, std::nullopt});
    upward.edges.push_back({{{42, 14}, {0, 14}}, std::nullopt});
    EXPECT_EQ(rowsOf(drawn(upward)),
              (std::vector<std::string>{"    ▲", "◀───┼──", "    │", "    │"}));

    DiagramScene labelled = sceneOf({98, 14});
    labelled.edges.push_back({{{0, 0}, {98, 0}}, std::string("yes")});
    labelled.labels.push_back({"yes", {38.5, -7, 21, 14}, std::int64_t{0}, true});
    labelled.labels.push_back({"two\nlines", {70, -7, 14, 14}, std::nullopt, false});
    // One blank cell each side of the edge's own label; none for a free label.
    EXPECT_EQ(drawn(labelled), "───── yes two─▶");
}

TEST(ASCIIRendererTest, ColoursFollowTheBackground) {
    const std::string source = "flowchart TD\nA --> B";
    const auto light =
        asciiRenderFlowchart(source, ASCIIColorMode::truecolor, TerminalBackground::light);
    const auto dark =
        asciiRenderFlowchart(source, ASCIIColorMode::truecolor, TerminalBackground::dark);
    ASSERT_TRUE(light && dark);
    EXPECT_NE(light->find("\x1b[38;2;18;60;74m│"), std::string::npos);
    EXPECT_NE(dark->find("\x1b[38;2;47;163;155m│"), std::string::npos);
    EXPECT_NE(dark->find("\x1b[38;2;57;214;197m┌"), std::string::npos);   // seafoam boxes
    EXPECT_NE(dark->find("\x1b[38;2;255;143;163m▼"), std::string::npos);  // coral arrowhead
    const auto diamond = asciiRenderFlowchart("flowchart TD\nA{Q} --> B", ASCIIColorMode::truecolor,
                                              TerminalBackground::light);
    EXPECT_NE(diamond->find("\x1b[38;2;201;182;255m╱"), std::string::npos);  // lavender
    EXPECT_EQ(plainText(source).find('\x1b'), std::string::npos);
}

TEST(ASCIIRendererTest, SourceEntry) {
    const std::string body = "flowchart TD\nA --> B\n%%";
    EXPECT_NE(plainText(body + std::string(50000 - body.size(), 'x')), "<none>");
    EXPECT_EQ(plainText(body + std::string(50001 - body.size(), 'x')), "<none>");
    EXPECT_EQ(plainText("sequenceDiagram\nA->>B: hi"), "<none>");
    EXPECT_EQ(plainText("A --> B"), "<none>");
    EXPECT_EQ(plainText("---\ntitle: T\n---\nflowchart LR\naccTitle: x\nA --> B"),
              plainText("flowchart LR\nA --> B"));
    // Lines without arrowheads or dotted still end in one arrowhead.
    for (const char* source : {"flowchart LR\nA --- B", "flowchart LR\nA -.-> B"}) {
        const std::string text = plainText(source);
        EXPECT_EQ(text.find("▶"), text.rfind("▶")) << source;
        EXPECT_NE(text.find("▶"), std::string::npos) << source;
    }
    EXPECT_EQ(ASCIIRenderer::asciiRenderFlowchart(Flowchart{}, ASCIIColorMode::truecolor,
                                                  TerminalBackground::dark),
              "");
}

TEST(ASCIIRendererTest, HugeAndNonFiniteGeometryIsCutNotWrapped) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DiagramScene scene = sceneOf({1e12, 1e12});
    scene.nodes.push_back({"n", {-1e15, 14, 2e15, 1e300}, false});
    scene.nodes.push_back({"m", {nan, nan, inf, inf}, false});
    scene.edges.push_back({{{-inf, 0}, {1e18, 1e18}, {nan, 3}}, std::nullopt});
    scene.labels.push_back({std::string(5000, 'x'), {-1e20, 0, 1e21, 14}, std::int64_t{7}, false});
    const std::vector<std::string> rows = rowsOf(drawn(scene));
    EXPECT_LE(rows.size(), 400u);
    for (const std::string& row : rows) {
        EXPECT_LE(base::text::graphemeCount(row), 400u);
    }
}

}  // namespace
}  // namespace coralith
