// Diagrams written as other projects write them, read as their authors meant them and drawn
// whole: every edge of the source runs from the node or box it names to the node or box it
// names, every node sits inside the boxes that hold it, and every text it says is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/label_text.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/markdown_label.h"
#include "coralith/layout/methods/wardley_layout.h"
#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"
#include "tests/coralith/geometry/lines_apart.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

struct Case {
    const char* name;
    std::string source;
    std::vector<std::pair<std::string, std::string>> edges;  // from, to as written
    // Node or subgraph → the subgraph whose box must hold it.
    std::vector<std::pair<std::string, std::string>> inside;
    // Texts the picture must show, each as a reader reads it (lines apart by "\n").
    std::vector<std::string> shown = {};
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

// Whether the point lies on the outline of the diamond drawn in `r`, within about a point:
// edges meet a decision diamond anywhere on its faces, not only at its corners.
bool onDiamond(Point p, const Rect& r) {
    const double along =
        std::abs(p.x - r.midX()) / (r.width / 2) + std::abs(p.y - r.midY()) / (r.height / 2);
    return std::abs(along - 1) * std::min(r.width, r.height) / 2 <= 1;
}

// Whether the point lies on the circle drawn in `r`, within about a point and a half.
bool onCircle(Point p, const Rect& r) {
    const double radius = std::min(r.width, r.height) / 2;
    return std::abs(std::hypot(p.x - r.midX(), p.y - r.midY()) - radius) <= 1.5;
}

// The node or box whose outline the point lies on, "?" when none or several do; the ids in
// `diamonds` are drawn as diamonds in their frames, those in `circles` as circles.
std::string endAt(Point p, const std::map<std::string, Rect>& frames,
                  const std::set<std::string>& diamonds,
                  const std::set<std::string>& circles = {}) {
    std::string found = "?";
    for (const auto& [id, frame] : frames) {
        if (diamonds.count(id)  ? onDiamond(p, frame)
            : circles.count(id) ? onCircle(p, frame)
                                : onBorder(p, frame)) {
            if (found != "?")
                return "?";
            found = id;
        }
    }
    return found;
}

bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.01 &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.01;
}

// A loop (an edge from a node or box to itself) goes round the outside of what it joins: every
// corner between its ends lies off that frame. Every edge label lies clear of the others, of
// the nodes and of the boxes' titles.
void expectLoopsOutsideAndLabelsClear(const std::string& name, const FlowchartLayout& laid,
                                      const std::map<std::string, Rect>& frames,
                                      const std::set<std::string>& diamonds) {
    for (const auto& edge : laid.edges) {
        const std::string from = endAt(edge.points.front(), frames, diamonds);
        if (from == "?" || from != endAt(edge.points.back(), frames, diamonds))
            continue;
        const Rect frame = frames.at(from).outset(1, 1);
        EXPECT_GE(edge.points.size(), 4u) << name << ": the loop on " << from;
        for (std::size_t k = 1; k + 1 < edge.points.size(); ++k) {
            const Point p = edge.points[k];
            EXPECT_FALSE(p.x >= frame.minX() && p.x <= frame.maxX() && p.y >= frame.minY() &&
                         p.y <= frame.maxY())
                << name << ": the loop on " << from << " turns inside it at corner " << k;
        }
    }
    const auto measure = DiagramRenderer::textMeasurer();
    std::vector<std::pair<std::string, Rect>> labels;
    for (const auto& edge : laid.edges)
        if (edge.label && !edge.label->empty() && edge.labelPoint)
            labels.emplace_back(
                *edge.label,
                Rect::centeredAt(*edge.labelPoint,
                                 measure(*edge.label, DiagramLayoutEngine::labelFontSize)));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(overlap(labels[i].second, labels[j].second))
                << name << ": " << labels[i].first << " / " << labels[j].first;
        for (const auto& node : laid.nodes)
            EXPECT_FALSE(overlap(labels[i].second, node.frame))
                << name << ": " << labels[i].first << " on " << node.id;
        for (const auto& box : laid.containers)
            EXPECT_FALSE(
                !box.label.empty() &&
                overlap(labels[i].second, DiagramLayoutEngine::containerTitleFrame(box, measure)))
                << name << ": " << labels[i].first << " on the title of " << box.id;
    }
}

// The line labels whose plates stand across the outline of a box: a plate hides the stretch
// of the outline under it, so a label stands wholly inside a box or wholly outside it.
std::vector<std::string> labelsAcrossOutlines(const DiagramScene& scene) {
    std::vector<std::string> found;
    for (const auto& label : scene.labels) {
        if (!label.anchorEdge)
            continue;
        const Rect plate =
            label.backed ? DiagramLayoutEngine::labelPlate(label.frame.center(), label.frame.size())
                         : label.frame;
        for (const auto& node : scene.nodes) {
            const Rect& f = node.frame;
            if (node.isContainer && testing::framesMeet(plate, f) &&
                !(plate.minX() >= f.minX() - 0.5 && plate.maxX() <= f.maxX() + 0.5 &&
                  plate.minY() >= f.minY() - 0.5 && plate.maxY() <= f.maxY() + 0.5))
                found.push_back("label \"" + label.text + "\" stands across the outline of " +
                                node.id);
        }
    }
    return found;
}

// The edges of `source` as its parse reads them and as its layout draws them, set against
// the edges its author wrote, and the boxes that must hold each node. Returns how many of the
// written edges are drawn from the right node or box to the right one. A chart with an
// expected gap has its lines through box titles reported rather than failed.
std::size_t expectDrawnWhole(const std::string& name, const std::string& source,
                             const std::vector<std::pair<std::string, std::string>>& edges,
                             const std::vector<std::pair<std::string, std::string>>& inside,
                             const std::vector<std::string>& shown = {},
                             bool titlesChecked = true) {
    const auto diagram = MermaidParser::parse(source);
    const auto* chart = diagram ? std::get_if<Flowchart>(&*diagram) : nullptr;
    EXPECT_TRUE(chart) << name;
    if (!chart)
        return 0;
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& edge : chart->edges)
        written.emplace_back(edge.from, edge.to);
    EXPECT_EQ(written, edges) << name;

    const FlowchartLayout laid = DiagramLayoutEngine::layout(
        *chart, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
    std::map<std::string, Rect> frames;
    std::set<std::string> diamonds, circles;
    for (const auto& node : laid.nodes) {
        frames.emplace(node.id, node.frame);
        if (node.shape == Flowchart::NodeShape::diamond)
            diamonds.insert(node.id);
        if (node.shape == Flowchart::NodeShape::circle)
            circles.insert(node.id);
    }
    std::map<std::string, Rect> titled;  // boxes by their titles, as anonymous ones are known
    for (const auto& box : laid.containers) {
        frames.emplace(box.id, box.frame);
        titled.emplace(box.label, box.frame);
    }
    std::multiset<std::pair<std::string, std::string>> drawn, wanted(edges.begin(), edges.end());
    for (const auto& edge : laid.edges)
        drawn.emplace(endAt(edge.points.front(), frames, diamonds, circles),
                      endAt(edge.points.back(), frames, diamonds, circles));
    EXPECT_EQ(drawn, wanted) << name;
    std::size_t matched = 0;
    for (const auto& pair : wanted) {
        if (const auto at = drawn.find(pair); at != drawn.end()) {
            drawn.erase(at);
            ++matched;
        }
    }
    const auto frameOf = [&](const std::string& id) -> std::optional<Rect> {
        if (const auto found = frames.find(id); found != frames.end())
            return found->second;
        if (const auto found = titled.find(id); found != titled.end())
            return found->second;
        return std::nullopt;
    };
    for (const auto& [member, box] : inside) {
        const auto outer = frameOf(box), held = frameOf(member);
        EXPECT_TRUE(outer && held) << name << ": " << member;
        if (outer && held) {
            EXPECT_TRUE(holds(*outer, *held)) << name << ": " << member << " in " << box;
        }
    }

    expectLoopsOutsideAndLabelsClear(name, laid, frames, diamonds);
    // Every line of a box's title stands inside the box, below its top side.
    for (const auto& box : laid.containers)
        if (!box.label.empty()) {
            EXPECT_GE(DiagramLayoutEngine::containerTitleFrame(box, DiagramRenderer::textMeasurer())
                          .minY(),
                      box.frame.minY())
                << name << ": " << box.label;
        }
    // No line runs through a box's title or along it: every line keeps a little clear of it.
    for (const auto& box : laid.containers) {
        if (box.label.empty())
            continue;
        const Rect title =
            DiagramLayoutEngine::containerTitleFrame(box, DiagramRenderer::textMeasurer());
        for (const auto& edge : laid.edges)
            for (std::size_t k = 0; k + 1 < edge.points.size(); ++k) {
                if (!testing::segmentMeets(title.outset(2, 2), edge.points[k], edge.points[k + 1],
                                           0))
                    continue;
                if (titlesChecked)
                    ADD_FAILURE() << name << ": a line through the title of " << box.label;
                else
                    std::cout << name << ": a line through the title of " << box.label << "\n";
            }
    }

    // The drawn scene holds one line per written edge and the texts asked for, and the picture
    // is whole.
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    EXPECT_TRUE(scene) << name;
    if (scene) {
        // A subroutine's two bars are lines of its own box, top to bottom: not edges.
        std::vector<Rect> boxes;
        for (const auto& element : scene->elements)
            if (const auto* shape = std::get_if<RenderScene::Shape>(&element))
                if (const auto* box = std::get_if<RenderScene::RoundedRect>(&shape->path))
                    boxes.push_back(box->rect);
        const auto barOfABox = [&](const RenderScene::Polyline& line) {
            return line.points.size() == 2 && line.points[0].x == line.points[1].x &&
                   std::any_of(boxes.begin(), boxes.end(), [&](const Rect& box) {
                       return line.points[0].y == box.minY() && line.points[1].y == box.maxY() &&
                              box.minX() < line.points[0].x && line.points[0].x < box.maxX();
                   });
        };
        std::size_t lines = 0;
        std::set<std::string> texts;
        for (const auto& element : scene->elements) {
            if (const auto* line = std::get_if<RenderScene::Polyline>(&element))
                lines += barOfABox(*line) ? 0 : 1;
            if (const auto* text = std::get_if<RenderScene::Text>(&element))
                texts.insert(DiagramLayoutEngine::plainLabel(text->string));
        }
        EXPECT_EQ(lines, edges.size()) << name;
        for (const std::string& text : shown)
            EXPECT_TRUE(texts.count(text)) << name << ": " << text << " not drawn";
    }
    const auto image =
        MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    EXPECT_TRUE(image) << name;
    if (image) {
        EXPECT_EQ(testing::pictureFault(*image), "") << name;
        testing::savePicture(image->rasterize(2), name + ".png");
    }
    return matched;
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
        {"label_then_attributes",
         "flowchart LR\nsubgraph Fila\nok[\"AND\"]@{shape: delay} --> |cancelado| fim\nend\n",
         {{"ok", "fim"}},
         {{"ok", "Fila"}, {"fim", "Fila"}}},
        {"long_link_with_text", "flowchart TD\nC{Decide} -- Não ----> E[Fim]\n", {{"C", "E"}}, {}},
        {"comment_after_statement", "flowchart LR\nA --> B %% por quê\n", {{"A", "B"}}, {}},
        {"slanted_and_flag_boxes",
         "flowchart LR\nA[/Entrada/] --> B[\\Saída\\]\nB --> C>Bandeira]\n",
         {{"A", "B"}, {"B", "C"}},
         {}},
        // Loops, with and without subgraphs, on nodes inside a box and outside, and on a box.
        {"self_loop",
         "flowchart TD\nA[Tentar] -->|repete| A\nA --> B{Deu certo?}\nB -->|não| B\n",
         {{"A", "A"}, {"A", "B"}, {"B", "B"}},
         {},
         {"repete", "não"}},
        {"self_loop_in_subgraphs",
         "flowchart LR\nsubgraph S[Fila]\nA[Receber] -->|repete| A\nA --> C\nend\n"
         "A --> B[Enviar]\nB -->|de novo| B\nS -->|volta| S\n",
         {{"A", "A"}, {"A", "C"}, {"A", "B"}, {"B", "B"}, {"S", "S"}},
         {{"A", "S"}, {"C", "S"}},
         {"repete", "de novo", "volta"}},
        {"class_then_attributes",
         "flowchart LR\nsubgraph Filas\nq:::classe@{ shape: hex, label: \"Fila\" }\nend\n"
         "P --> q\nclassDef classe fill:#f96\n",
         {{"P", "q"}},
         {{"q", "Filas"}},
         {"Fila"}},
        {"open_link_text_against", "flowchart LR\nA--texto---B\n", {{"A", "B"}}, {}, {"texto"}},
        {"link_text_over_lines",
         "flowchart TD\nA[\"Início\"]--\n\"Para cada módulo\n• aguarda…\"--> B\n",
         {{"A", "B"}},
         {},
         {"Para cada módulo\n• aguarda…"}},
        {"labels_as_their_tool_shows",
         "flowchart LR\nA[\"Passo&nbsp1\"] -->|<a href=\"https://exemplo.org\">site</a>| "
         "B[\"linha</br>outra\"]\n",
         {{"A", "B"}},
         {},
         {"Passo\u00A01", "site", "linha\noutra"}},
    };
    for (const Case& c : cases)
        expectDrawnWhole(std::string("as_written_") + c.name, c.source, c.edges, c.inside, c.shown);
}

// "A ~~~ B" places B after A as a link would and draws no line: a chart of nodes placed in
// rows by invisible links reads as rows, not as one strip of every node.
TEST(StatementsAsWritten, InvisibleLinksPlaceTheirEnds) {
    const std::string source =
        "flowchart TD\nA[Entrada] ~~~ B[Processo] ~~~ C[Saída]\nD[Log] ~~~ E[Métricas]\n"
        "F[Fila] ~~~ G[Trabalho]\nA --> D\nsubgraph S[Guardados]\nH[Disco] ~~~ I[Nuvem]\nend\n"
        "C ~~~ S\n";
    expectDrawnWhole("as_written_invisible_links", source, {{"A", "D"}}, {{"H", "S"}, {"I", "S"}});
    const auto diagram = MermaidParser::parse(source);
    ASSERT_TRUE(diagram);
    const auto& chart = std::get<Flowchart>(*diagram);
    const FlowchartLayout laid = DiagramLayoutEngine::layout(chart, DiagramRenderer::textMeasurer(),
                                                             DiagramSpacing::regular);
    std::map<std::string, Rect> frames;
    for (const auto& node : laid.nodes)
        frames.emplace(node.id, node.frame);
    for (const auto& box : laid.containers)
        frames.emplace(box.id, box.frame);
    ASSERT_EQ(chart.invisibleLinks.size(), 6u);
    for (const auto& link : chart.invisibleLinks)
        EXPECT_GT(frames.at(link.to).minY(), frames.at(link.from).maxY())
            << link.from << " ~~~ " << link.to;
    EXPECT_LT(laid.size.width, 3 * laid.size.height);
}

// A node's caption written over several lines without quotes, its bracket closed on a later
// line, is the node's caption line by line, not a statement left unread and the node shown by
// its id; a shape's "@{ … }" written one entry a line reads as the same entries on one line.
TEST(StatementsAsWritten, CaptionsOverSeveralLinesWithoutQuotesRead) {
    const std::string source =
        "flowchart LR\n  D(\"Target:\n  httpbin.konghq.com\")\n  F(Service application:\n"
        "  httpbin.konghq.com)\n  G{Retry\n  now?}\n  Q@{\n    shape: hex\n    label: \"Fila\"\n"
        "  }\n  D --> F\n  F --> G\n  G --> Q\n";
    EXPECT_TRUE(MermaidParser::unreadStatements(source).empty());
    expectDrawnWhole("as_written_captions_over_lines", source, {{"D", "F"}, {"F", "G"}, {"G", "Q"}},
                     {}, {"Fila"});
    const auto diagram = MermaidParser::parse(source);
    ASSERT_TRUE(diagram);
    const auto& chart = std::get<Flowchart>(*diagram);
    ASSERT_EQ(chart.nodes.size(), 4u);
    EXPECT_EQ(chart.nodes[3].shape, Flowchart::NodeShape::hexagon);
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    std::string drawn;
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            drawn += text->string + "\n";
    for (const char* text : {"Service application:", "httpbin.konghq.com", "Retry", "now?"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text;
    EXPECT_EQ(drawn.find("F\n"), std::string::npos);
}

// Expected gaps: fixtures that still read or draw other than their reading, each for a fault
// being mended on its own; such a fixture's picture is saved and its checks wait. Remove an
// entry once its mending is in.
struct ExpectedGap {
    const char* fixture;  // "kind/file"
    const char* what;
    const char* mending;  // the fault being mended, or "open" where nobody mends it yet
};
const std::vector<ExpectedGap> expectedGaps = {
    // A line out of a box's node to a node outside leaves the node's top and turns right
    // within the box, in the band of the box's title.
    {"flowchart/syncstorage_payload_offload_halves",
     "the line syncserver > spanner \"step 2: commit the link\" leaves syncserver upwards and "
     "runs right just under the title \"Request path, synchronous\", and its label stands "
     "across the box's right side (its plate hides a stretch of the outline)",
     "open"},
    {"flowchart/fleet_runner_how_it_fits",
     "the line I > C (iOS runner) runs right along the underside of the label \"long-poll, "
     "claim, report\" of A > C, hidden under it from its bend to the label's end; the label "
     "of I > C stands across the right side of box \"the shelf\" (its plate hides a stretch "
     "of the outline), its own line having no stretch clear of the lines into C as long as the "
     "label; the words written bold and italic with <b> and <i> are drawn plain, as inline "
     "tags are shown as their text",
     "open"},
};

const ExpectedGap* expectedGap(const std::string& kind, const std::string& file) {
    for (const auto& gap : expectedGaps)
        if (kind + "/" + file == gap.fixture)
            return &gap;
    return nullptr;
}

// A chart from another project's documentation and its reading by hand.
struct WrittenChart {
    const char* file;   // under fixtures/other_projects (SOURCES.md there names its package)
    std::size_t nodes;  // subgraphs not counted
    // One edge a line, in the order written: "from>to" or "from>to|label".
    const char* edges;
    // One box a line: "box: member member …", the box named by its id or its title.
    const char* inside = "";
};

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (const auto piece : base::text::split(text, '\n'))
        if (const auto line = base::text::trimWhitespace(piece); !line.empty())
            lines.emplace_back(line);
    return lines;
}

// Text a reader should not see: a tag or a character code left as written.
bool showsMarkup(std::string_view shown) {
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const char next = shown[i + 1];
        if (shown[i] == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/'))
            return true;
        if (shown[i] == '&' && (std::isalpha(static_cast<unsigned char>(next)) || next == '#') &&
            shown.find(';', i) != std::string_view::npos)
            return true;
    }
    return false;
}

// Every edge of real flowcharts from other projects, read by hand from their sources: each is
// read with its label, drawn from the node or box it names to the one it names, every node
// sits in its boxes, no statement is skipped and no label shows its markup.
TEST(StatementsAsWritten, ChartsFromOtherProjectsDrawnWhole) {
    const WrittenChart charts[] = {
        {"mermaid_demos_1871_flowchart", 2, "A>B|marker should be blue"},
        {"mermaid_demos_1871_graph", 4, "A>B\nB>C\nC>D"},
        {"asyncapi_asyncapi_document", 5,
         "E>B\nB>C|asyncapiString\nC>A|asyncapi -> AsyncAPIDocument type\n"
         "B>A|originalAsyncAPI -> Stringified document\nA>D",
         "Generator: A B C D"},
        {"asyncapi_index", 11,
         "E>B\nF>B\nB>C|asyncapiString\nC>A|asyncapi\nB>A|originalAsyncAPI\nB>A|params\nA>D\n"
         "B>D|Template Files\nD>O\nD>M\nD>N\nD>J\nD>K",
         "Generator Library: A B C D"},
        {"asyncapi_parser", 6,
         "A>B\nB>C|asyncapiString\nC>D\nD>B|invalid\nD>E|asyncapi -> helper functions\nE>F"},
        {"asyncapi_template_context", 7,
         "E>B\nF>B\nG>B\nB>A|params\nB>C|asyncapiString\nB>A|originalAsyncAPI\n"
         "C>A|asyncapi -> AsyncAPIDocument type\nB>D|Template Files\nA>D",
         "Generator: A B C D"},
        {"asyncapi_template", 4, "F>B\nB>A|asyncapi\nB>A|params\nA>D\nB>D|Template Files",
         "Generator Library: A B D"},
        {"ax_flow_1", 4,
         "classify>supportReply|support\nclassify>salesReply|sales\nsupportReply>send\n"
         "salesReply>send"},
        {"ax_flow_2", 3, "draft>review\nreview>publish|publish\nreview>draft|revise, max 2"},
        {"ax_flow_3", 4, "outline>proponent\noutline>skeptic\nproponent>judge\nskeptic>judge"},
        {"ax_flow_6", 5,
         "outline>draftA\noutline>draftB\noutline>draftC\ndraftA>judge\ndraftB>judge\n"
         "draftC>judge"},
        {"ax_flow_7", 4,
         "l1Answer>qualityGate\nqualityGate>send|pass\nqualityGate>l2Answer|escalate\n"
         "l2Answer>send"},
        {"ax_flow_9", 6,
         "outline>sectionA\noutline>sectionB\nsectionA>assemble\nsectionB>assemble\n"
         "assemble>review\nreview>publish|approve\nreview>assemble|revise, max 2"},
        {"convex_workpool_states", 7,
         "Client>pendingStart|enqueue\nClient>pendingCancelation|cancel\n"
         "complete>pendingCompletion|success or failure\npendingCompletion>pendingStart|retry\n"
         "pendingStart>workerRunning\nworkerRunning>complete|worker finished\n"
         "workerRunning>complete|recovery\nsuccessfulCancel>complete|canceled\n"
         "pendingStart>successfulCancel\npendingCancelation>successfulCancel"},
        {"gemini_cli_context", 17,
         "A>CtxSession\nA>CtxVim\nA>CtxSettings\nB>CtxApp\nB>CtxConfig\nB>CtxUIState\n"
         "B>CtxUIActions\nB>CtxSettings\nCtxSession>ConsumerAppContainer\nCtxSession>ConsumerApp\n"
         "CtxVim>ConsumerAppContainer\nCtxVim>ConsumerComposer\nCtxVim>ConsumerApp\n"
         "CtxSettings>ConsumerAppContainer\nCtxSettings>ConsumerAppHeader\n"
         "CtxSettings>ConsumerDialogManager\nCtxSettings>ConsumerApp\nCtxApp>ConsumerAppHeader\n"
         "CtxApp>ConsumerNotifications\nCtxConfig>ConsumerAppHeader\n"
         "CtxConfig>ConsumerHistoryItem\nCtxConfig>ConsumerComposer\n"
         "CtxConfig>ConsumerDialogManager\nCtxUIState>ConsumerApp\nCtxUIState>ConsumerMainContent\n"
         "CtxUIState>ConsumerComposer\nCtxUIState>ConsumerDialogManager\n"
         "CtxUIActions>ConsumerComposer\nCtxUIActions>ConsumerDialogManager",
         "Context Providers: A B\n"
         "Contexts: CtxSession CtxVim CtxSettings CtxApp CtxConfig CtxUIState CtxUIActions\n"
         "Component Consumers: ConsumerApp ConsumerAppContainer ConsumerAppHeader "
         "ConsumerDialogManager ConsumerHistoryItem ConsumerComposer ConsumerMainContent "
         "ConsumerNotifications"},
        {"gemini_cli_render_path", 13,
         "A>B\nB>C\nC>D\nC>G\nC>F\nC>E\nD>H\nD>I\nD>L\nG>K_Prompt\nG>K_Footer\nF>J",
         "Entry Point: A\nState & Logic Wrapper: B\nPrimary Layout: C\nUI Containers: D G F E\n"
         "MainContent: H I L\nComposer: K_Prompt K_Footer\nDialogManager: J"},
        {"inngest_agent_kit_network", 5,
         "state>systemp\nstate>tools\nstate>lifecycle\nstate>router",
         "Network: state router Agent\nAgent: systemp tools lifecycle"},
        {"trigger_chat_anatomy", 4,
         "FE>IN|user messages\nIN>AGENT\nAGENT>OUT\nOUT>FE|streamed response"},
        {"trigger_chat_sessions", 4,
         "C>IN|user messages\nIN>R\nR>OUT|text, reasoning, tool calls,<br/>data parts\nOUT>C"},
        {"trigger_chat_side_channels", 4,
         "A>OUT|frames\nOUT>C\nC>IN|control (pause, viewport)\nIN>A|observed, no run wake"},
        {"trigger_prisma_modes", 11,
         "Start>Q1\nQ1>Modern|Yes\nQ1>Q2|No\nQ2>Modern|Yes\nQ2>Q3|No\nQ3>Q4|Yes\nQ4>Engine|Yes\n"
         "Q4>Legacy|No\nQ3>Legacy|No\nModern>ModernFeatures|Features\n"
         "Engine>EngineFeatures|Features\nLegacy>LegacyFeatures|Features"},
        {"trigger_kubernetes", 9,
         "webapp>pg\nwebapp>redis\nwebapp>ch\nwebapp>obj\nwebapp>s2\n"
         "webapp>supervisor|worker token\nsupervisor>workers\nworkers>reg"},
        {"voltagent_actions_triggers", 4, "A>B|detects\nB>C|executes\nC>D|calls"},
        {"voltagent_message_types", 12,
         "User>Agent|string / UIMessage array / ModelMessage array\nAgent>UIMsg|normalizes to\n"
         "UIMsg>Memory|stored in\nUIMsg>Hooks|passed to\nHooks>Transform|onPrepareMessages\n"
         "Transform>Convert|UIMessage array\nConvert>LLM|ModelMessage with MessageContent\n"
         "LLM>Stream|streaming response\nStream>UI|VoltAgentTextStreamPart\n"
         "Stream>Response|on finish\nResponse>Memory|UIMessage\nSubAgent>Stream|add metadata"},
        {"voltagent_rag", 7,
         "USER>QUERY\nQUERY>LLM\nKB>RETRIEVER\nQUERY>RETRIEVER\nRETRIEVER>CONTEXT\nCONTEXT>LLM\n"
         "LLM>RESPONSE\nRESPONSE>USER"},
        {"voltagent_react_loop", 6,
         "A>B\nB>C|Thought\nC>D\nD>E|Observation\nE>B\nB>F|Final Answer"},
        {"voltagent_approaches", 16,
         "A>B\nA>C\nA>D\nB>B1\nB>B2\nB>B3\nB>B4\nC>C1\nC>C2\nC>C3\nC>C4\nD>D1\nD>D2\nD>D3\nD>D4"},
        {"voltagent_supervisor", 15,
         "A>B\nB>C\nC>D\nC>E\nC>F\nD>G\nE>H\nF>I\nG>J\nH>K\nI>L\nJ>M\nK>M\nL>M\nM>N\nN>O\nO>A"},
        {"voltagent_observability_layer", 13,
         "A>B\nB>C\nC>D\nD>E\nE>F\nF>G\nG>H\nC>I\nD>J\nE>K\nF>L\nG>M",
         "Observability Layer: B C D E F G"},
        {"voltagent_analysis_tools", 10, "A>B\nB>C\nC>D\nD>E\nE>F\nB>B1\nB>B2\nB>B3\nB>B4",
         "Analysis Tools: B1 B2 B3 B4 B"},
        {"voltagent_workflow_data", 6, "A>B\nB>C\nC>D\nD>E\nE>F"},
        {"voltagent_ai_sdk_features", 16,
         "VAISDK>MODELS\nVAISDK>FEATURES\nVAISDK>UI\nMODELS>OPENAI\nMODELS>ANTHROPIC\n"
         "MODELS>GOOGLE\nMODELS>HF\nFEATURES>STREAM\nFEATURES>TOOLS\nFEATURES>SPEECH\n"
         "FEATURES>AGENTIC\nFEATURES>GLOBAL\nFEATURES>SCHEMA\nUI>USECHAT\nUI>USECOMPLETION"},
        {"claude_flow_layers", 15,
         "WEB>GATEWAY\nMOB>GATEWAY\nAPI_CLIENT>GATEWAY\nGATEWAY>AUTH_SVC\nGATEWAY>USER_SVC\n"
         "AUTH_SVC>POSTGRES\nAUTH_SVC>REDIS\nUSER_SVC>POSTGRES\nUSER_SVC>S3\nAUTH_SVC>QUEUE\n"
         "USER_SVC>QUEUE\nQUEUE>NOTIF_SVC",
         "Client Layer: WEB MOB API_CLIENT\nAPI Gateway: GATEWAY RATE_LIMIT AUTH_FILTER\n"
         "Application Layer: AUTH_SVC USER_SVC NOTIF_SVC\nData Layer: POSTGRES REDIS S3\n"
         "Infrastructure: QUEUE MONITOR LOGS"},
        {"claude_flow_guidance_phases", 31,
         "CLAUDE>GC\nGC>PB\nPB>CONST\nPB>SHARDS\nPB>MANIFEST\nSHARDS>SR\nCONST>SR\nSR>EG\nEG>DTG\n"
         "EG>CG\nDTG>MWG\nMWG>CS\nCS>EGov\nEG>TS\nTS>AG\nAG>IC\nMWG>TAS\nTAS>TR\nMWG>UL\n"
         "UL>TempS\nEG>TD\nTD>CD\nMWG>MQ\nCD>MG\nEG>PC\nPC>PL\nPL>AL\nPL>EP\nEP>CA\nEP>MV\nMV>CR",
         "Compile: CLAUDE GC PB CONST SHARDS MANIFEST\nRetrieve: SR\n"
         "Enforce: EG DTG CG MWG CS EGov\nTrust: TS AG IC TAS TR UL TempS\n"
         "Adversarial: TD CD MQ MG\nProve: PC PL AL\nEvolve: EP CA MV CR"},
        {"claude_flow_guidance_pipeline", 13,
         "A>C\nB>C\nC>D\nC>E\nC>F\nG>H\nE>H\nD>H\nH>I\nI>J\nJ>K\nL>M\nM>A|promote\nM>A|demote",
         "Your repo: A B\nCompile (once per session): C D E F\nRun (per task): G H I J K\n"
         "Evolve (periodic): L M"},
        {"agentic_flow_goap_plan", 14,
         "A>B\nB>C\nC>D\nD>E\nE>F\nF>G\nG>H\nH>I\nI>J\nJ>K\nK>L\nL>M\nM>N"},
        {"ruv_swarm_agent_pool", 15,
         "A>B\nA>C\nA>D\nA>E\nA>F\nA>G\nA>H\nA>I\nA>J\nB>K\nC>L\nD>M\nE>N\nF>O"},
        {"wireit_parallel", 3, "A>B\nA>C", "parallel: B C"},
        {"workflow_chat_sdk", 6,
         "A>B\nB>C|no runId in thread state\nB>D|runId in thread state\nC>E\nD>E\nE>F"},
        {"workflow_code_transform", 9, "A>B\nA>C\nA>D\nB>E\nB>G\nC>F\nE>H\nF>H\nD>I"},
        {"workflow_event_sourcing_0", 6,
         "A>B|run_created\nB>C|run_started\nC>D|run_completed\nC>E|run_failed\n"
         "C>F|run_cancelled\nB>F|run_cancelled"},
        {"workflow_event_sourcing_1", 5,
         "A>B|step_created\nB>C|step_started\nC>D|step_completed\nC>E|step_failed\n"
         "C>B|step_retrying"},
        {"workflow_event_sourcing_2", 4,
         "A>B|hook_created\nA>D|hook_conflict\nB>B|hook_received\nB>C|hook_disposed"},
        {"workflow_event_sourcing_3", 3, "A>B|wait_created\nB>C|wait_completed"},
        {"workflow_framework_integrations", 8, "A>B\nB>C\nB>D\nD>E\nC>E\nB>F\nE>G\nF>H"},
        {"workflow_tracing", 4, "A>O|link\nB>O|link\nC>O|link\nB>A|link\nC>B|link"},
        {"nao1215_markdown_flowchart", 4,
         "A>B\nB>D|send original data\nB>C\nC>D|send filtered data"},
        {"mermaid_examples2_checkout", 9,
         "Start>Browse\nBrowse>Cart\nCart>Decide\nDecide>Browse|Keep shopping\nDecide>Pay|Yes\n"
         "Pay>Valid\nValid>Retry|No\nRetry>Pay\nValid>Confirm|Yes\nConfirm>Done"},
        {"mermaid_examples2_pipeline", 8,
         "Code>PR\nBuild>Test\nTest>Gate\nStage>Approve\nApprove>Prod\nPR>Build\n"
         "Gate>Stage|Yes\nGate>Code|No",
         "dev: Code PR\nci: Build Test Gate\ncd: Stage Approve Prod"},
        {"beautiful_mermaid_disconnected_test_52", 7, "A>B\nB>C\nC>D\nE>F\nF>G",
         "Today: A B C D\nTomorrow: E F G"},
        {"beautiful_mermaid_disconnected_test_155", 6, "A1>A2\nB1>B2\nC1>C2",
         "Alpha: A1 A2\nBeta: B1 B2\nGamma: C1 C2"},
        {"beautiful_mermaid_disconnected_test_181", 5, ""},
        {"beautiful_mermaid_disconnected_test_213", 6, "FE1>FE2\nBE1>BE2\nI1>I2\nFE2>BE1",
         "Frontend: FE1 FE2\nBackend: BE1 BE2\nIsolated: I1 I2"},
        // An empty box "Empty" beside A and B.
        {"beautiful_mermaid_disconnected_test_319", 2, "A>B"},
        {"beautiful_mermaid_disconnected_test_332", 5, "A>B\nB>C\nD>E", "Component1: A B C"},
        {"beautiful_mermaid_approach_test_140", 5,
         "Input>Processor\nConfig>Processor\nProcessor>Output\nProcessor>Log"},
        {"beautiful_mermaid_edge_styles_test_107", 4, "A>B\nB>C\nC>D"},
        {"beautiful_mermaid_multiline_test_shapes", 4, ""},
        {"beautiful_mermaid_multiline_test_group", 1, "", "sg1: A"},
        {"beautiful_mermaid_multiline_test_bare_group", 1, "", "Line1<br>Line2: A"},
        {"beautiful_mermaid_multiline_test_nodes", 3, "A>B\nB>C"},
        {"merval_integration_test_auth", 6, "A>B\nB>C|Yes\nB>D|No\nC>E\nD>F\nF>A"},
        {"merval_integration_test_checkout", 12,
         "A>B\nB>C\nC>D|No\nC>E|Yes\nE>F\nF>G\nG>H\nH>I|No\nH>J|Yes\nJ>K\nK>L\nI>G\nD>A"},
        {"merval_integration_test_api", 13,
         "A>B\nB>C\nC>D|No\nC>E|Yes\nE>F\nF>G|No\nF>H|Yes\nH>I\nI>J\nJ>K|No\nJ>L|Yes\nD>M\nG>M\n"
         "K>M\nL>M"},
        {"merval_integration_test_styled", 6, "A>B\nB>C|Yes\nB>D|No\nC>E\nD>F"},
        {"merval_integration_test_decisions", 12,
         "A>B\nB>C|Option 1\nB>D|Option 2\nB>E|Option 3\nC>F|Yes\nC>G|No\nD>H|Yes\nD>I|No\n"
         "E>J|Yes\nE>K|No\nF>L\nG>L\nH>L\nI>L\nJ>L\nK>L"},
        {"merval_flowchart_test", 3, "A>B\nB>C"},
        {"cherry_markdown_readme", 5, "A>B|Off work\nB>C\nC>D|Yes\nC>E|No"},
        {"theguild_remark_mermaid_readme", 7, "A>Z\nB>Z\nC>Z\nZ>E\nZ>F\nZ>G",
         "Consumers: A B C\nServices: E F G"},
        // "gerador" names both a box and, as B's caption, a node inside it.
        {"er_generator_readme", 8,
         "A>gerador\nC>B|extract <br/>entity description\ngerador>D|extract <br />description\n"
         "D>E\nD>F\nD>G\nD>H",
         "gerador: C B"},
        {"mermaid_cli_readme", 2, "A>B"},
        {"mermaid_examples2_shapes", 6,
         "Form>Docs\nDocs>Check\nCheck>Decision\nDecision>DB|Yes\nDecision>Form|No\nDB>Letter"},
        // Fresh batch A: torc, Simon SmartHome iOS and temporal.
        // A label holding brackets of its own: "job_ids: [A, B]".
        {"torc_recovery_actions", 5, "A>C\nB>C",
         "Original Workflow: A C B\nRecovery Actions: RA RC"},
        {"torc_scheduler_groups", 7, "A>G1\nB>G1\nC>G2\nD>G3",
         "Pending Jobs: A B C D\nScheduler Groups: G1 G2 G3"},
        // Two-way links chained through a node to a subgraph.
        {"simon_ios_app_structure", 7,
         "WV>BUS\nBUS>Native\nWV>HA|HTTPS / WebSocket\nSEN>HA|REST webhook",
         "iPhone: WV BUS Native\nNative: OB SEN DL WID"},
        // Only invisible links, each chain broken over lines after its "~~~".
        {"temporal_activity_started", 11, "",
         "left: ms transferQ timerQ\nms: ms1 ms2\ntransferQ: transfer1\n"
         "timerQ: timer1 timer2\nhistory: e1 e2 e3 e4 e5 e6"},
        // Fresh batch C: stateflow and ASW.
        // A label holding a call's parentheses inside square brackets.
        {"stateflow_gate_evaluation", 13,
         "Start>GateType\nGateType>TransitionGate|Transition\nGateType>ActionGate|Action\n"
         "TransitionGate>CreateContext\nActionGate>CreateContext\nCreateContext>DispatchBefore\n"
         "DispatchBefore>Evaluate\nEvaluate>DispatchAfter\nDispatchAfter>RecordTrace\n"
         "RecordTrace>CheckResult\nCheckResult>Allow|ALLOW\n"
         "CheckResult>TransitionDeny|DENY + Transition\nCheckResult>ActionDeny|DENY + Action"},
        // Nodes named by links before their shapes are written.
        {"stateflow_decision_tree", 22,
         "Start>Lock\nLock>TryLock|Yes\nLock>Gates|No\nTryLock>Gates|Yes\n"
         "TryLock>Exception|No - FAIL\nTryLock>SkipCtx|No - SKIP\nGates>GateLoop\n"
         "GateLoop>EvalGate|Yes\nGateLoop>Actions|No\nEvalGate>GateOk\nGateOk>GateLoop|Yes\n"
         "GateOk>StopGate|No\nActions>ActionLoop\nActionLoop>CheckGuard|Yes\n"
         "ActionLoop>Complete|No\nCheckGuard>EvalGuard|Yes\nCheckGuard>ExecAction|No\n"
         "EvalGuard>GuardOk\nGuardOk>ExecAction|Yes\nGuardOk>ActionLoop|No\n"
         "ExecAction>ActionRes\nActionRes>ActionLoop|CONTINUE\nActionRes>PauseCtx|PAUSE\n"
         "ActionRes>StopAction|STOP\nComplete>ReleaseLock\nStopGate>ReleaseLock\n"
         "StopAction>ReleaseLock\nReleaseLock>Return\nPauseCtx>Return\nSkipCtx>Return\n"
         "Exception>Return"},
        // A circle written as "@{ shape: circle, label: … }" twice, two-way links.
        {"asw_pages_flow", 13,
         "A>Play|auto login\nA>Landing\nLanding>Login\nLanding>Register\nLanding>Tutorial\n"
         "Landing>Match|play bot\nRegister>Login|registration completed\nLogin>Play\n"
         "Play>Tutorial\nPlay>MatchMaking|play online\nPlay>Match|play bot\nPlay>Profile\n"
         "Tutorial>MatchMaking|play online\nTutorial>Match|play bot\n"
         "MatchMaking>Match|opponent found\nMatch>Play|quit\nMatch>GameEnd|game over\n"
         "GameEnd>Match|play again\nGameEnd>Play\nGameEnd>Leaderboard\nGameEnd>Profile\n"
         "Leaderboard>Profile\nProfile>MatchHistory\nMatchHistory>Replay"},
        // Fresh batch G: GitLab Shell, Kong, RegistryManager and PyPort.
        {"gitlab_shell_push", 5,
         "A>B|via SSH\nB>C|establish Gitaly session\nC>D|API auth call\nD>E",
         "User initiates: A B\nGitaly: C D E"},
        // Edges written before the nodes and boxes they join.
        {"gitlab_shell_saas", 11,
         "a2>b2\na2>b3\na2>b4\nb2>c1\nb3>c1\nb4>c1\nc2>d1\nc2>d2\nc2>d3\nd1>e1\nd2>e1\nd3>e1\n"
         "a1>a2\nc1>c2",
         "HAProxy Fleet: b2 b3 b4\nGKE: c1 c2\nGitaly: d1 d2 d3"},
        // Captions over two lines, quoted and not; "D & E" alone puts both in the inner box.
        {"kong_upstreams_targets", 7, "A>B\nB>C\nC>D\nC>E\nD>F\nE>G",
         "id1: B C id3\nid3: D E\nid2: F G"},
        // Indented throughout; "%%{relationship}%%" is a remark.
        {"registry_manager_image_list", 6,
         "start1>Image1|List\nImage1>termination1\nstart2>Image2|List\nImage2>termination2",
         "List: start1 Image1 termination1\nList2: start2 Image2 termination2"},
        {"pyport_error_handling", 15,
         "API>RequestManager|Error Response\nRequestManager>ErrorHandling|Handle Error\n"
         "ErrorHandling>MapError|4xx/5xx Status Code\nMapError>PortAuthError|401\n"
         "MapError>PortResourceNotFoundError|404\nMapError>PortValidationError|400, 422\n"
         "MapError>PortServerError|5xx\nMapError>PortNetworkError|Network Error\n"
         "MapError>PortTimeoutError|Timeout\nMapError>PortApiError|Other\n"
         "PortAuthError>Service|Propagate\nPortResourceNotFoundError>Service|Propagate\n"
         "PortValidationError>Service|Propagate\nPortServerError>RetryLogic|Retry?\n"
         "PortNetworkError>RetryLogic|Retry?\nPortTimeoutError>RetryLogic|Retry?\n"
         "RetryLogic>Service|Max Retries Exceeded\nRetryLogic>RequestManager|Retry\n"
         "Service>Client|Propagate\nClient>User|Propagate"},
        // Fresh batch F.
        {"bindy_reconciliation_loop", 18,
         "Start>CheckType\nCheckType>GetResource|Added/Modified\nCheckType>Cleanup|Deleted\n"
         "CheckType>RefreshAll|Restarted\nGetResource>CheckGen\nCheckGen>SkipRecon|Yes\n"
         "CheckGen>ValidateSettings|No\nValidateSettings>CheckValid\nCheckValid>UpdateFailed|No\n"
         "CheckValid>Reconcile|Yes\nReconcile>ReconcileResult\nReconcileResult>UpdateReady|Yes\n"
         "ReconcileResult>CheckRetry|No\nCheckRetry>Requeue|Yes\nCheckRetry>UpdateError|No\n"
         "UpdateReady>UpdateGen\nUpdateError>Requeue\nUpdateFailed>End\nUpdateGen>End\n"
         "Cleanup>End\nRefreshAll>End\nSkipRecon>End\nRequeue>End"},
        {"bindy_multi_cluster", 13,
         "BC1>BI1\nBI1>DZ1\nDZ1>P1\nBC2>BI2\nBI2>DZ2\nDZ2>S1\nBC3>BI3\nBI3>DZ3\nDZ3>S2\n"
         "P1>S1|AXFR/IXFR\nP1>S2|AXFR/IXFR\nLB>P1|US Traffic\nLB>S1|US Traffic\n"
         "LB>S2|EU Traffic",
         "Cluster: us-east-1: BC1 BI1 DZ1 P1\nCluster: us-west-2: BC2 BI2 DZ2 S1\n"
         "Cluster: eu-central-1: BC3 BI3 DZ3 S2"},
        // Fresh batch J: gostint and ReFormer. Thick links with text on both sides, one "="
        // inside such a text, icons before node texts, a node declared after its links; "&"
        // on either end of a link; five labelled links fanned out of "running" into one layer.
        {"gostint_job_states", 9,
         "POST>queued|submits job\nqueued>running|popped off queue (atomic op)\n"
         "running>notauthorised|authentication failed\nrunning>failed|job failed rc!=0\n"
         "running>success|job completes rc=0\nrunning>stopping|kill requested\n"
         "running>unknown|goswim node failed\nstopping>failed\nnotauthorised>fini\n"
         "failed>fini\nsuccess>fini\nunknown>fini"},
        {"reformer_signal_flow", 8, "A>B\nB>C\nB>D\nB>E\nC>F\nD>G\nE>H\nF>H\nG>H",
         "Input: A\nFieldNode: B C D\nGroupNode: E F G\nOutput: H"},
        {"reformer_node_creation", 5,
         "A>B\nB>C|isFieldConfig\nB>D|isArrayConfig\nB>E|isGroupConfig\nE>B|recursive\n"
         "D>E|for items"},
        // Fresh batch N: sds-replicated-volume, OpenTelemetry and Gateway API. A node written
        // again after its links, end nodes of the same text, an empty box that links reach as
        // a node, invisible links, titles of a non-breaking space, class lines; "<br />" in
        // edge texts, a node named before it is written.
        {"sds_rv_controller_flow", 26,
         "Start>GetRV\nGetRV>CheckOrphanedRVAs|NotFound\nCheckOrphanedRVAs>Done1|No\n"
         "CheckOrphanedRVAs>OrphanedWaiting|Yes\nOrphanedWaiting>OrphanedFinalizers\n"
         "OrphanedFinalizers>Done1\nGetRV>LoadDeps\nLoadDeps>CheckDelete\n"
         "CheckDelete>Deletion|Yes\nDeletion>RVAFinDel\nRVAFinDel>MetaDel\nMetaDel>Done3\n"
         "CheckDelete>Meta|No\nMeta>CheckConfigNil\nCheckConfigNil>InitConfig|Yes\n"
         "InitConfig>EnsurePending\nCheckConfigNil>EnsurePending|No\nEnsurePending>CheckConfig\n"
         "CheckConfig>Finalizers|No\nCheckConfig>CheckForming|Yes\n"
         "CheckForming>Formation|Yes\nFormation>FormingRVAWaiting\n"
         "FormingRVAWaiting>Finalizers\nCheckForming>UpdateConfig|No\nUpdateConfig>NormalOp\n"
         "NormalOp>Finalizers\nFinalizers>PatchDecision\nPatchDecision>Patch|Yes\n"
         "PatchDecision>EndNode|No\nPatch>EndNode"},
        {"otel_collector_agent", 13,
         "PR>AB|Push sample spans, metrics\nAB>PR|Push configs\nAC>AS\nAS>AC\nAPP1>AD\n"
         "APP2>AD\nAPP4>AD\nAPP6>AD\nAB>BE\nAS>PRM\nAS>JA\nAD>JA",
         "S1: S2 Backends\nS2: VM K8s-pod K8s-node\nVM: PR AB\nK8s-pod: AC AS\n"
         "K8s-node: Pod1 Pod2 Pod3 AD\nPod1: APP1 APP2\nPod2: APP3 APP4\nPod3: APP5 APP6\n"
         "Backends: BE PRM JA"},
        {"gateway_api_gep_process", 7,
         "D>C\nC>Provisional\nProvisional>Implementable|GEP Doc PR<br />done\n"
         "Provisional>Prototyping|If practical <br /> work needed\n"
         "Prototyping>Implementable|GEP Doc PR<br />done\n"
         "Implementable>Experimental|Gateway API<br />work completed\n"
         "Experimental>Standard|Implemented in<br />controllers"},
        // Fresh batch P: Istio and Konflux. A chart drawn bottom to top, boxes titled with a
        // space and no id, a link with arrowheads at both ends and text, open dotted links,
        // nodes linked to nothing; a node named in a later box stays in the box that wrote it
        // first; dotted and plain links with quoted text; two nodes of the same text; an init
        // directive after a blank first line, "---->" with its text written after it apart.
        {"istio_pilot_controllers", 26,
         "ksd>asd|Join\nsesd>asd|Join\nmsd>asd|Join\nksd>sesd|Data Sharing\nccs>acs|Join\n"
         "xcs>acs|Join\nfcs>acs|Join\nmcs>acs|Join\ntwc>gdc|Depends\ngdc>gcc\nic>isc\n"
         "mcsc>scr|1 per cluster\nmcsc>ksd|1 per cluster\ncrd>ccs|Depends\n"
         "ksd>nsc|External Istiod\nksd>iwhc|External Istiod",
         "Service Discovery: ksd sesd msd asd\nConfigStore: ccs xcs fcs mcs acs\nVMs: vmhc vmar\n"
         "Gateway: twc gdc gcc\nIngress: ic isc"},
        {"istio_pilot_config_flow", 6,
         "cu>db\ndb>pc|Trigger Once Steady\npc>pq|Enqueue All Clients\npj>pq|read\npj>c|trigger",
         "Config Flow: cu db pc pq\nProxy: c\nPusher: pj"},
        {"istio_ztunnel_hbone", 4,
         "Client>CZ|Plain\nCZ>Server|HBONE (target)\nCZ>SZ|HBONE (actual)\nSZ>Server|Plain",
         "Client Node: Client CZ\nServer Node: Server SZ"},
        {"konflux_scenario_controller", 10,
         "predicate>remove_historical_finalizer|EnsureCreatedScenarioIsValid()\n"
         "remove_historical_finalizer>application_exists\n"
         "application_exists>update_scenario_status_invalid|No\n"
         "application_exists>set_owner_reference|Yes\nset_owner_reference>environment_defined\n"
         "environment_defined>environment_exists|Yes\n"
         "environment_defined>update_scenario_status_valid|No\n"
         "environment_exists>update_scenario_status_invalid|No\n"
         "environment_exists>update_scenario_status_valid|Yes\n"
         "update_scenario_status_valid>complete_reconciliation\n"
         "complete_reconciliation>continue_reconciliation\n"
         "update_scenario_status_invalid>continue_reconciliation"},
        // Fresh batch T: Crossplane. Boxes titled in quotes with no id, texts of links in
        // quotes, a caption holding a written "\n", two links with arrowheads at both ends
        // and texts of their own between the same two nodes, a node named in a later box
        // staying in the box that wrote it first.
        {"crossplane_cli_diff_data_flow", 12,
         "A>B\nB>C\nC>D\nD>E|For each XR\nE>F\nF>M|Discover Requirements\n"
         "M>F|Additional Resources\nF>G\nG>H\nI>H|Get Current State\nI>H|DryRun Apply\n"
         "I>M|Fetch Resources\nH>K\nK>L",
         "Input: A B C\nProcessing: D E F M G H\nExternal Systems: I\nOutput: K L"},
        // Fresh batch S: Pierre MCP Server and GreptimeDB. Boxes titled in quotes, two of them
        // nested in a third, node texts over two and three lines; a loop round a chart of two
        // decisions answered "Yes" and "No".
        {"pierre_network_flow", 13,
         "CLIENT>INTERNET|WSS\nAGENT>INTERNET|HTTPS\nINTERNET>CDN\nCDN>ALB\n"
         "ALB>WS1|Round Robin\nALB>HTTP1|Round Robin\nALB>WS2|Round Robin\n"
         "ALB>HTTP2|Round Robin\nWS1>REDIS\nHTTP1>REDIS\nWS2>REDIS\nHTTP2>REDIS\nWS1>DB\n"
         "HTTP1>DB\nWS2>DB\nHTTP2>DB\nHTTP1>STRAVA_API|OAuth Flow\nHTTP1>FITBIT_API|OAuth Flow\n"
         "HTTP2>STRAVA_API|OAuth Flow\nHTTP2>FITBIT_API|OAuth Flow",
         "Client Network: CLIENT AGENT\nInternet: INTERNET\nCDN/Edge: CDN\nLoad Balancer: ALB\n"
         "Pierre Server Cluster: WS1 HTTP1 WS2 HTTP2 REDIS\nServer 1: WS1 HTTP1\n"
         "Server 2: WS2 HTTP2\nShared State: REDIS\nExternal APIs: STRAVA_API FITBIT_API\n"
         "Database: DB"},
        {"greptimedb_gc_worker", 16,
         "A>B\nB>C\nC>D\nD>E\nD>F\nE>G\nF>G\nG>H\nH>I|No\nH>J|Yes\nJ>K\nK>L|Yes\nK>M|No\n"
         "I>N\nL>N\nM>O\nO>N\nN>P\nP>A"},
        // Fresh batch W: gitops-reverser and NGINX Gateway Fabric. A dotted link with text back
        // to where the chain starts, a cylinder, lines of blanks holding spaces; boxes titled
        // with spaces and no id, two of them inside a third, a node written first outside any
        // box and named again in one, links written "--1-->" and "-- 2. text -->".
        {"gitops_reverser_webhook_correlation", 7,
         "USER>ADM\nADM>CORR|ONLY Store Correlation\nADM>USER|Return Allowed\n"
         "USER>ETCD|etcd write\nETCD>WATCH|Watch Event\nWATCH>CORR|Enrich from Correlation\n"
         "WATCH>EQ|Enqueue Event ONCE\nEQ>GIT|Process"},
        {"ngf_inference_flow", 6,
         "A>B\nB>C|1\nC>D|2. subrequest\nD>E|3. gRPC ext_proc protocol\n"
         "E>D|4. Endpoint in Header\nD>C|5\nC>B|6\nB>F|7",
         "NGINX Container: B C\nGo Application Container: D\nNGINX Pod: B C D"},
        // Fresh batch Z: Pagoda and Flyte. Four boxes titled in quotes with no id, texts of
        // nodes over two lines holding slashes, dots and underscores, three decisions each
        // answered two ways and three failures joining into one end; a chart of workflow
        // states whose links are written "-->|text|" and "--> |text|" glued to the node before,
        // two of them loops back into the same state.
        {"pagoda_operation_id_validation", 16,
         "START>JOB_APP\nJOB_APP>LOAD_ENV\nLOAD_ENV>GET_PLUGINS\nGET_PLUGINS>CHECK_RANGES\n"
         "CHECK_RANGES>RANGE_CHECK\nRANGE_CHECK>FAIL_RANGE|Invalid\n"
         "RANGE_CHECK>CHECK_OFFSETS|Valid\nCHECK_OFFSETS>OFFSET_CHECK\n"
         "OFFSET_CHECK>FAIL_OFFSET|Exceeds\nOFFSET_CHECK>CHECK_CONFLICTS|Valid\n"
         "CHECK_CONFLICTS>CONFLICT_CHECK\nCONFLICT_CHECK>FAIL_CONFLICT|Conflict\n"
         "CONFLICT_CHECK>BUILD_MAPS|No conflict\nBUILD_MAPS>SUCCESS\nFAIL_RANGE>ABORT\n"
         "FAIL_OFFSET>ABORT\nFAIL_CONFLICT>ABORT",
         "Django Startup: START JOB_APP\n"
         "PluginTaskRegistry.validate_all: LOAD_ENV GET_PLUGINS CHECK_RANGES CHECK_OFFSETS "
         "CHECK_CONFLICTS BUILD_MAPS\n"
         "Validation Checks: RANGE_CHECK OFFSET_CHECK CONFLICT_CHECK\n"
         "Results: SUCCESS FAIL_RANGE FAIL_OFFSET FAIL_CONFLICT ABORT"},
        {"flyte_workflow_states", 10,
         "Queued>Aborted|On system errors more than threshold\nQueued>Ready\n"
         "Ready>Running|Write inputs to workflow\nRunning>Running|On system error\n"
         "Running>Succeeding|On all Nodes Success\n"
         "Succeeding>Succeeded|On successful event send to Admin\n"
         "Succeeding>Succeeding|On system error\nReady>Failing|On precondition failure\n"
         "Running>Failing|On any Node Failure\nReady>Aborting|On user initiated abort\n"
         "Running>Aborting|On user initiated abort\n"
         "Succeeding>Aborting|On user initiated abort\n"
         "Failing>HandleFailureNode|If Failure node exists\n"
         "Failing>Aborting|On user initiated abort\n"
         "HandleFailureNode>Failed|On completing failure node\n"
         "HandleFailureNode>Aborting|On user initiated abort\n"
         "Failing>Failed|On successful send of Failure node\n"
         "Aborting>Aborted|On successful event send to Admin"},
        // Fresh batch Y: syncstorage-rs, Fleet Runner and Ensign. Quoted node texts broken
        // over indented lines, a stadium and cylinders, quoted link texts between bars; texts
        // in quotes between "--" and "-->", a link to a box, an open link, bold and italic
        // words; the same link written twice, links both ways, dotted links with and without
        // text.
        {"syncstorage_payload_offload_halves", 8,
         "client>syncserver|BSO read and write\nsyncserver>gcs|step 1: upload payload\n"
         "syncserver>spanner|step 2: commit the link\ngcs>syncserver|resolve payload on read\n"
         "spanner>stream\nstream>dataflow\ndataflow>topic\ntopic>reconciler\n"
         "reconciler>gcs|finalize or delete",
         "request: syncserver\ncleanup: stream dataflow topic reconciler"},
        {"fleet_runner_how_it_fits", 6,
         "A>C|long-poll, claim, report\nI>C|long-poll, claim, report\n"
         "M>C|long-poll, claim, report\nX>C|claims host jobs\nX>shelf|drives from outside\nC>D",
         "shelf: A I\nhost: X"},
        {"ensign_broker_publish", 13,
         "PubStream1>Pub|event\nPubStream2>Pub|event\nPubStream2>Pub|event\n"
         "PubStream3>Pub|event\nPub>Consensus\nConsensus>Follower1\nConsensus>Follower2\n"
         "Consensus>Pub|commit\nConsensus>Disk|write\nConsensus>CG1\nConsensus>CG2\n"
         "CG1>SubStream1\nCG1>SubStream2\nCG2>SubStream3"},
    };
    std::size_t edgesWritten = 0, edgesDrawn = 0, whole = 0;
    for (const WrittenChart& c : charts) {
        std::ifstream file(
            lumora::testing::fixturePath(std::string("other_projects/") + c.file + ".mmd"),
            std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        const std::string source = read.str();
        ASSERT_FALSE(source.empty()) << c.file;

        std::vector<std::pair<std::string, std::string>> edges;
        std::vector<std::optional<std::string>> labels;
        for (const std::string& line : linesOf(c.edges)) {
            const std::size_t arrow = line.find('>');
            const std::size_t bar = line.find('|');
            edges.emplace_back(line.substr(0, arrow), line.substr(arrow + 1, bar - arrow - 1));
            labels.push_back(bar == std::string::npos ? std::nullopt
                                                      : std::optional(line.substr(bar + 1)));
        }
        std::vector<std::pair<std::string, std::string>> inside;
        for (const std::string& line : linesOf(c.inside)) {
            const std::size_t colon = line.rfind(':');
            const std::string members = line.substr(colon + 1);
            for (const auto member : base::text::split(members, ' '))
                if (!member.empty())
                    inside.emplace_back(member, line.substr(0, colon));
        }
        const auto* gap = expectedGap("flowchart", c.file);
        const std::size_t drawn = expectDrawnWhole(std::string("npm_chart_") + c.file, source,
                                                   edges, inside, {}, gap == nullptr);
        edgesWritten += edges.size();
        edgesDrawn += drawn;

        const auto diagram = MermaidParser::parse(source);
        const auto* chart = diagram ? std::get_if<Flowchart>(&*diagram) : nullptr;
        if (!chart)
            continue;
        EXPECT_EQ(chart->nodes.size(), c.nodes) << c.file;
        std::vector<std::optional<std::string>> readLabels;
        for (const auto& edge : chart->edges) {
            readLabels.push_back(
                edge.label ? std::optional(std::string(base::text::trimWhitespace(*edge.label)))
                           : std::nullopt);
            if (edge.label) {
                EXPECT_FALSE(showsMarkup(DiagramLayoutEngine::plainLabel(*edge.label)))
                    << c.file << ": " << *edge.label;
            }
        }
        EXPECT_EQ(readLabels, labels) << c.file;
        for (const auto& node : chart->nodes) {
            EXPECT_FALSE(showsMarkup(DiagramLayoutEngine::plainLabel(node.label)))
                << c.file << ": " << node.label;
        }
        EXPECT_TRUE(MermaidParser::unreadStatements(source).empty()) << c.file;
        whole += drawn == edges.size() ? 1 : 0;
        // Each link's label stands by its own line, clear of the other lines and labels.
        if (gap) {
            std::cout << "expected gap, " << gap->fixture << ": " << gap->what << " ("
                      << gap->mending << ")\n";
            continue;
        }
        const DiagramScene scene = DiagramScene::lower(*diagram, DiagramRenderer::textMeasurer());
        for (const auto& finding : testing::labelFindings(scene))
            ADD_FAILURE() << c.file << ": " << finding;
        for (const auto& finding : labelsAcrossOutlines(scene))
            ADD_FAILURE() << c.file << ": " << finding;
    }
    std::cout << std::size(charts) << " charts, " << whole << " drawn whole; " << edgesDrawn
              << " of " << edgesWritten << " edges drawn end to end\n";
}

// ---- Diagrams of the other kinds from other projects ----
//
// Each is read by hand into lines of facts ("p: id=label", "m: from>to|text", …) in the order
// the source writes them; the parsed record is set out as the same lines and must match. The
// texts of the facts must all be drawn, the pictures are saved, and what the drawing leaves
// out must be what the reading says it leaves out.

std::string fixtureText(const std::string& kind, const std::string& file) {
    std::ifstream in(lumora::testing::fixturePath("other_projects/" + kind + "/" + file + ".mmd"),
                     std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// Text with every white space and line break left out, as drawn texts wrap anywhere.
std::string squeezed(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Every text of the scene, squeezed and run together in drawing order: a label wrapped into
// several runs reads whole again.
std::string drawnTexts(const RenderScene& scene) {
    std::string all;
    for (const auto& element : scene.elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            all += squeezed(text->string);
    return all;
}

// Whether `text` is drawn whole, or its first half or more followed by "…": a card or box
// that cannot hold a long text marks where it is cut.
bool drawnWholeOrMarkedCut(const std::string& drawn, const std::string& text) {
    if (drawn.find(text) != std::string::npos)
        return true;
    for (std::size_t kept = text.size() - 1; kept * 2 >= text.size(); --kept)
        if (drawn.find(text.substr(0, kept) + "\u2026") != std::string::npos)
            return true;
    return false;
}

// A diagram read by hand: the facts of its record and the texts its picture must show.
struct KindReading {
    const char* file;
    const char* facts;
    // Left out of the drawing on purpose and named in the warnings, as "what@line" words.
    const char* leftOut = "";
};

std::string leftOutWords(std::string_view source) {
    std::string words;
    for (const auto& part : MermaidParser::leftOutOfDrawing(source))
        words += (words.empty() ? "" : " ") + std::to_string(static_cast<int>(part.what)) + "@" +
                 std::to_string(part.line);
    return words;
}

// The texts of fact lines that a picture shows: of "kind: ends|text|text" the texts, of
// "kind: id=label" the label, of "kind: text" the text.
std::vector<std::string> textsOfFacts(const std::vector<std::string>& facts) {
    std::vector<std::string> texts;
    for (const auto& fact : facts) {
        const std::size_t colon = fact.find(": ");
        if (colon == std::string::npos)
            continue;
        const auto pieces = base::text::split(std::string_view(fact).substr(colon + 2), '|');
        if (pieces.size() == 1) {
            const std::size_t equals = pieces[0].find('=');
            texts.emplace_back(DiagramLayoutEngine::plainLabel(
                equals == std::string_view::npos ? pieces[0] : pieces[0].substr(equals + 1)));
        }
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (const auto text = base::text::trimWhitespace(pieces[i]); !text.empty())
                texts.emplace_back(DiagramLayoutEngine::plainLabel(text));
    }
    return texts;
}

// Saves the picture of `source` under `name`; when `checked`, it must be whole.
void expectWholePicture(std::string_view source, const std::string& name, bool checked) {
    const auto image =
        MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    EXPECT_TRUE(image || !checked) << name;
    if (!image)
        return;
    if (checked) {
        EXPECT_EQ(testing::pictureFault(*image), "") << name;
    }
    testing::savePicture(image->rasterize(2), name);
}

// Every line label of `source` stands by its own line, clear of the other lines and labels;
// the picture is saved as `name`.
void expectLabelsClear(const std::string& source, const std::string& name) {
    const auto parsed = MermaidParser::parse(source);
    ASSERT_TRUE(parsed) << source;
    for (const auto& finding :
         testing::labelFindings(DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
        ADD_FAILURE() << name << ": " << finding << "\n" << source;
    expectWholePicture(source, name, true);
}

// The reading against the record's facts and the drawn scene; saves the picture.
template <typename Record>
const Record* expectReadAndDrawn(const std::string& kind, const KindReading& reading,
                                 std::vector<std::string> (*factsOf)(const Record&),
                                 const std::vector<std::string>& drawnToo,
                                 std::optional<MermaidDiagram>& parsed) {
    const std::string source = fixtureText(kind, reading.file);
    EXPECT_FALSE(source.empty()) << reading.file;
    if (const auto* gap = expectedGap(kind, reading.file)) {
        std::cout << "expected gap, " << gap->fixture << ": " << gap->what << " (" << gap->mending
                  << ")\n";
        expectWholePicture(source, "npm_" + kind + "_" + reading.file + ".png", false);
        return nullptr;
    }
    parsed = MermaidParser::parse(source);
    const auto* record = parsed ? std::get_if<Record>(&*parsed) : nullptr;
    EXPECT_TRUE(record) << reading.file;
    if (!record)
        return nullptr;
    const auto wanted = linesOf(reading.facts);
    std::vector<std::string> read;
    for (const auto& fact : factsOf(*record))
        read.emplace_back(base::text::trimWhitespace(fact));
    EXPECT_EQ(read, wanted) << reading.file;
    EXPECT_EQ(leftOutWords(source), reading.leftOut) << reading.file;

    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    EXPECT_TRUE(scene) << reading.file;
    if (scene) {
        const std::string drawn = drawnTexts(*scene);
        auto texts = textsOfFacts(wanted);
        texts.insert(texts.end(), drawnToo.begin(), drawnToo.end());
        for (const auto& text : texts) {
            EXPECT_TRUE(drawnWholeOrMarkedCut(drawn, squeezed(text)))
                << reading.file << ": \"" << text << "\" not drawn";
        }
    }
    expectWholePicture(source, "npm_" + kind + "_" + reading.file + ".png", true);
    return record;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : std::string(separator)) + item;
    return out;
}

std::vector<std::string> sequenceFacts(const SequenceDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& p : diagram.participants)
        facts.push_back("p: " + p.id + (p.label == p.id ? "" : "=" + p.label));
    for (const auto& box : diagram.boxes)
        facts.push_back("b: " + joined(box.memberIDs, " ") + "|" + box.label.value_or(""));
    for (const auto& event : diagram.events) {
        using Case = SequenceDiagram::Event::Case;
        if (event.kind == Case::message) {
            const auto& m = diagram.messages[event.index];
            facts.push_back("m: " + m.from + ">" + m.to + "|" + m.text);
        } else if (event.kind == Case::note) {
            const auto& n = diagram.notes[event.index];
            facts.push_back("n: " + joined(n.ids, ",") + "|" + n.text);
        } else if (event.kind == Case::open) {
            // A highlighted region's "label" is its colour, which is not text on the picture.
            const auto& f = diagram.fragments[event.index];
            facts.push_back(f.kind == SequenceDiagram::Fragment::Kind::rect
                                ? "f: rect " + f.label.value_or("") + "|"
                                : "f: " + std::string(rawValue(f.kind)) + "|" +
                                      f.label.value_or(""));
        } else if (event.kind == Case::divider) {
            facts.push_back("else: " + event.label.value_or(""));
        }
    }
    return facts;
}

// Real sequence diagrams: every participant, message, note and fragment as written, each
// message drawn from the lifeline of its sender to the lifeline of its receiver, every text
// on the picture. Facts: "p: id[=label]", "b: ids|label", "m: from>to|text", "n: ids|text",
// "f: kind|label", "else: label", in the order written.
TEST(StatementsAsWritten, SequenceDiagramsFromOtherProjectsDrawnWhole) {
    const KindReading readings[] = {
        // Fresh batch G: Cluster API, Kueue, GitLab Shell and PyPort.
        {"cluster_api_machinedeployment_updates",
         "p: Operator\np: apiserver=kube-api server\np: capi=MD controller\n"
         "p: msc=MachineSet Controller\np: mach=Machine Controller\np: hook=External updater\n"
         "b: apiserver capi msc mach hook|Management Cluster\n"
         "m: Operator>apiserver|make changes to MD <br>(ExternalUpdate strategy)\n"
         "m: apiserver>capi|Notify changes\nm: apiserver>Operator|OK\n"
         "m: capi>capi|Define Update Plan\nm: capi>apiserver|Create new MachineSet\n"
         "f: loop|For all machines\n"
         "m: capi>apiserver|Add Update Plan to Machine<br> and move to new Machine Set\n"
         "m: apiserver>msc|Notify changes\nm: msc>apiserver|Update Machine Settings\n"
         "m: apiserver>mach|Notify changes\nf: loop|For all updaters in plan\n"
         "m: mach>hook|Run updater\nm: mach>apiserver|Mark Machine as updated"},
        {"cluster_api_machine_updates",
         "p: apiserver=kube-api server\np: capi=CAPI\np: mach=Machine Controller\n"
         "p: hook=External updater 1\np: hook2=External updater 2\np: infra=Infrastructure\n"
         "b: apiserver capi mach hook hook2|Management Cluster\nb: infra|Workload Cluster\n"
         "m: capi>apiserver|Define Update Plan<br>and new Machine Settings\n"
         "m: apiserver>mach|Notify changes\nm: mach>hook|Start update\n"
         "m: hook>infra|Update components\nf: loop|Until finished\nm: mach>hook|finished?\n"
         "m: hook>mach|try in X secs\nm: mach>apiserver|Remove Updater 1 from plan\n"
         "m: mach>hook2|Start update\nm: hook2>infra|Update components\n"
         "f: loop|Until finished\nm: mach>hook2|finished?\nm: hook2>mach|try in X secs\n"
         "m: mach>apiserver|Remove Updater 2 from plan\n"
         "m: mach>apiserver|Mark Machine as up to date"},
        // Numbered messages, an actor, activations, plain lines ("->") and a lost one ("-x").
        {"kueue_delayed_retries",
         "p: user=User\np: kueue=Kueue\np: kube=Kube API Server\np: ac1=Admission Check 1\n"
         "p: ac2=Admission Check 2\nm: user>kube|Create Workload\nm: kube>kueue|New WL event\n"
         "m: kueue>kueue|Reserve Quota\nm: kueue>kueue|Attach admission check information\n"
         "m: kueue>kube|Push WL update\nm: kube>ac1|WL update event\n"
         "m: kube>ac2|WL update event\nm: ac1>ac1|Perform checks\nm: ac2>ac2|Perform checks\n"
         "m: ac2>kube|Set AC to retry with 1m delay\nm: kube>kueue|WL update event\n"
         "m: kueue>kube|Reset admission check states\nm: kueue>kube|Evict Workload\n"
         "m: ac1>kube|Try set AC to retry with 2m delay\nm: kueue>kueue|Wait for 1m\n"
         "m: kueue>kueue|Requeue Workload\nm: kueue>kueue|Reserve Quota\n"
         "m: kueue>kube|Push WL update"},
        // Participants named with spaces, written without "as".
        {"gitlab_shell_architecture",
         "p: Git on client\np: SSH server\np: AuthorizedKeysCommand\np: GitLab Shell\n"
         "p: Rails\np: Gitaly\np: Git on server\nn: Git on client|git fetch\n"
         "m: Git on client>SSH server|ssh git fetch-pack request\n"
         "m: SSH server>AuthorizedKeysCommand|gitlab-shell-authorized-keys-check git AAAA...\n"
         "m: AuthorizedKeysCommand>Rails|GET /internal/api/authorized_keys?key=AAAA...\n"
         "n: Rails|Lookup key ID\n"
         "m: Rails>AuthorizedKeysCommand|200 OK, command=\"gitlab-shell upload-pack key_id=1\"\n"
         "m: AuthorizedKeysCommand>SSH server|command=\"gitlab-shell upload-pack key_id=1\"\n"
         "m: SSH server>GitLab Shell|gitlab-shell upload-pack key_id=1\n"
         "m: GitLab Shell>Rails|GET /internal/api/allowed?action=upload_pack&key_id=1\n"
         "n: Rails|Auth check\nm: Rails>GitLab Shell|200 OK, { gitaly: ... }\n"
         "m: GitLab Shell>Gitaly|SSHService.SSHUploadPack request\n"
         "m: Gitaly>Git on server|git upload-pack request\n"
         "n: Git on client,Git on server|Bidirectional communication between Git client and "
         "server\n"
         "m: Git on server>Gitaly|git upload-pack response\n"
         "m: Gitaly>GitLab Shell|SSHService.SSHUploadPack response\n"
         "m: GitLab Shell>SSH server|gitlab-shell upload-pack response\n"
         "m: SSH server>Git on client|ssh git fetch-pack response"},
        // An alternative inside an alternative.
        {"pyport_request_sequence",
         "p: User=User Code\np: Client=PortClient\np: Service=API Service\n"
         "p: Base=BaseAPIService\np: Request=RequestManager\np: Auth=AuthManager\n"
         "p: API=Port API\nm: User>Client|client.blueprints.get_blueprint(\"service\")\n"
         "m: Client>Service|get_blueprint(\"service\")\n"
         "m: Service>Base|_build_endpoint(\"blueprints\", \"service\")\n"
         "m: Base>Service|\"/blueprints/service\"\n"
         "m: Service>Base|_make_request_with_params(\"GET\", endpoint)\n"
         "m: Base>Request|make_request(\"GET\", endpoint)\nm: Request>Auth|get_token()\n"
         "f: alt|Token is valid\nm: Auth>Request|Existing token\n"
         "else: Token is expired or missing\nm: Auth>API|Request new token\n"
         "m: API>Auth|New token\nm: Auth>Request|New token\n"
         "m: Request>API|HTTP request with token\nf: alt|Request succeeds (200 OK)\n"
         "m: API>Request|Response with data\nm: Request>Base|Response\n"
         "m: Base>Base|_extract_response_data(response)\nm: Base>Service|Blueprint data\n"
         "m: Service>Client|Blueprint object\nm: Client>User|Blueprint object\n"
         "else: Request fails (4xx/5xx)\nm: API>Request|Error response\nf: alt|Retryable error\n"
         "m: Request>Request|Apply retry logic\nm: Request>API|Retry request\n"
         "m: API>Request|Response\nelse: Non-retryable error\n"
         "m: Request>Request|_handle_error(response)\nm: Request>Base|PortApiError\n"
         "m: Base>Service|PortApiError\nm: Service>Client|PortApiError\n"
         "m: Client>User|PortApiError"},
        // Fresh batch F.
        {"bindy_rndc_protocol",
         "p: BM=Bind9Manager<br/>(Rust)\np: RC=RNDC Client<br/>(rndc-rs)\n"
         "p: Net=TCP Socket<br/>:9530\np: BIND=BIND9 Server<br/>(rndc daemon)\n"
         "n: BM,BIND|RNDC Key Setup (One-time)\nm: BM>BM|generate_rndc_key()\n"
         "m: BM>BM|Create HMAC-SHA256 key\nm: BM>BM|Store in K8s Secret\n"
         "n: BM,BIND|RNDC Command Execution\nm: BM>RC|new(server, algorithm, secret)\n"
         "m: RC>RC|Parse RNDC key\nm: RC>RC|Prepare TSIG signature\n"
         "m: BM>RC|rndc_command(\"reload zone\")\nm: RC>Net|Connect to server:9530\n"
         "m: Net>BIND|TCP handshake\nm: RC>RC|Create RNDC message\n"
         "m: RC>RC|Sign with HMAC-SHA256\nm: RC>Net|Send signed message\n"
         "m: Net>BIND|Forward RNDC message\nm: BIND>BIND|Verify TSIG signature\n"
         "m: BIND>BIND|Execute: reload zone\nm: BIND>BIND|Reload zone file\n"
         "m: BIND>Net|Response + TSIG\nm: Net>RC|Receive response\n"
         "m: RC>RC|Verify response TSIG\nm: RC>RC|Parse result\nm: RC>BM|Ok(result.text)\n"
         "f: alt|Authentication Failed\nm: BIND>Net|Error: TSIG verification failed\n"
         "m: Net>RC|Error response\nm: RC>BM|Err(\"RNDC authentication failed\")\n"
         "f: alt|Command Failed\nm: BIND>Net|Error: Zone not found\nm: Net>RC|Error response\n"
         "m: RC>BM|Err(\"Zone not found\")"},
        {"bindy_zone_transfer",
         "p: Ctl=Bindy Controller\np: Pri=Primary BIND9<br/>(us-east)\n"
         "p: Sec1=Secondary BIND9<br/>(us-west)\np: Sec2=Secondary BIND9<br/>(eu)\n"
         "n: Ctl,Sec2|Initial Zone Setup\nm: Ctl>Pri|RNDC addzone example.com\n"
         "m: Pri>Pri|Create zone file\nm: Pri>Ctl|Zone added\n"
         "m: Ctl>Sec1|RNDC addzone example.com (type secondary)\n"
         "m: Sec1>Sec1|Configure as secondary\nm: Sec1>Ctl|Zone added as secondary\n"
         "m: Ctl>Sec2|RNDC addzone example.com (type secondary)\n"
         "m: Sec2>Sec2|Configure as secondary\nm: Sec2>Ctl|Zone added as secondary\n"
         "n: Pri,Sec2|Initial Zone Transfer\nm: Sec1>Pri|SOA query (get serial)\n"
         "m: Pri>Sec1|SOA serial=2024010101\nm: Sec1>Pri|AXFR request (full transfer)\n"
         "m: Pri>Sec1|Complete zone data\nm: Sec1>Sec1|Write zone file\n"
         "m: Sec2>Pri|SOA query (get serial)\nm: Pri>Sec2|SOA serial=2024010101\n"
         "m: Sec2>Pri|AXFR request (full transfer)\nm: Pri>Sec2|Complete zone data\n"
         "m: Sec2>Sec2|Write zone file\nn: Ctl,Sec2|Record Update\n"
         "m: Ctl>Ctl|User adds new ARecord\nm: Ctl>Pri|Update zone + reload\n"
         "m: Pri>Pri|Update zone file\nm: Pri>Pri|Increment serial to 2024010102\n"
         "m: Pri>Ctl|Zone reloaded\nn: Pri,Sec2|NOTIFY and Incremental Transfer\n"
         "m: Pri>Sec1|NOTIFY (zone updated)\nm: Pri>Sec2|NOTIFY (zone updated)\n"
         "m: Sec1>Pri|SOA query (check serial)\nm: Pri>Sec1|SOA serial=2024010102\n"
         "m: Sec1>Sec1|Compare: 2024010102 > 2024010101\n"
         "m: Sec1>Pri|IXFR request (incremental)\nm: Pri>Sec1|Only changed records\n"
         "m: Sec1>Sec1|Apply changes\nm: Sec1>Pri|ACK\nm: Sec2>Pri|SOA query (check serial)\n"
         "m: Pri>Sec2|SOA serial=2024010102\nm: Sec2>Sec2|Compare: 2024010102 > 2024010101\n"
         "m: Sec2>Pri|IXFR request (incremental)\nm: Pri>Sec2|Only changed records\n"
         "m: Sec2>Sec2|Apply changes\nm: Sec2>Pri|ACK\nn: Pri,Sec2|All zones synchronized"},
        {"mermaid_demos_1871", "p: Alice\np: Bob\nm: Alice>Bob|Hello Bob, how are you?"},
        {"agents_mcp_client",
         "p: Client\np: Agent\np: MCPServer\nm: Client>Agent|addMcpServer(name, url)\n"
         "m: Agent>MCPServer|Connect\nm: MCPServer>Agent|Requires OAuth\n"
         "m: Agent>Client|state: authenticating, authUrl\nm: Client>MCPServer|User authorizes\n"
         "m: MCPServer>Agent|Callback with code\nm: Agent>MCPServer|Exchange for token\n"
         "m: Agent>Client|onMcpUpdate (ready)"},
        {"docsify_mermaid_zoom_demo",
         "p: Alice\np: John\nm: Alice>John|Hello John, how are you?\n"
         "m: Alice>John|John, can you hear me?\nm: John>Alice|Hi Alice, I can hear you!\n"
         "m: John>Alice|I feel great!"},
        {"ds_markdown_mermaid_plugin_readme",
         "p: 用户\np: 系统\np: 数据库\nm: 用户>系统|登录请求\nm: 系统>数据库|验证用户\n"
         "m: 数据库>系统|返回结果\nm: 系统>用户|登录响应"},
        {"ds_markdown_mermaid_plugin_readme_en",
         "p: User\np: System\np: Database\nm: User>System|Login Request\n"
         "m: System>Database|Verify User\nm: Database>System|Return Result\n"
         "m: System>User|Login Response"},
        {"vitepress_mermaid_preview_readme", "p: A\np: B\nm: A>B|Hello\nm: B>A|Hi"},
        {"agentic_flow_quic_research",
         "p: Client=Agent Client\np: Server=Proxy Server\n"
         "n: Client,Server|0-RTT Connection (Cached Keys)\n"
         "m: Client>Server|Initial Packet + Application Data\n"
         "m: Server>Client|Response + Server Config\n"
         "n: Client,Server|Connection Established (0-RTT!)\n"
         "n: Client,Server|Stream Multiplexing\nf: par|Stream 1 (Agent Commands)\n"
         "m: Client>Server|STREAM_FRAME[1]: spawn_agent\n"
         "m: Server>Client|STREAM_FRAME[1]: agent_spawned\n"
         "else: Stream 2 (Memory Operations)\nm: Client>Server|STREAM_FRAME[2]: memory_store\n"
         "m: Server>Client|STREAM_FRAME[2]: stored\nelse: Stream 3 (Task Orchestration)\n"
         "m: Client>Server|STREAM_FRAME[3]: orchestrate_task\n"
         "m: Server>Client|STREAM_FRAME[3]: task_assigned\n"
         "n: Client,Server|Connection Migration\n"
         "m: Client>Server|PATH_CHALLENGE (new network)\nm: Server>Client|PATH_RESPONSE\n"
         "n: Client,Server|Connection continues seamlessly"},
        {"mermaid_readme",
         "p: Alice\np: John\np: Bob\nm: Alice>John|Hello John, how are you?\n"
         "f: loop|HealthCheck\nm: John>John|Fight against hypochondria\n"
         "n: John|Rational thoughts!\nm: John>Alice|Great!\nm: John>Bob|How about you?\n"
         "m: Bob>John|Jolly good!"},
        {"react_markdown_mermaid_readme",
         "p: User\np: System\np: Database\nm: User>System|Login request\n"
         "m: System>Database|Verify user\nm: Database>System|Return result\n"
         "m: System>User|Login response"},
        {"react_markdown_mermaid_readme_2",
         "p: User\np: System\nm: User>System|Request\nm: System>User|Response"},
        {"react_markdown_mermaid_readme_3",
         "p: U=User\np: F=Frontend\np: A=API\np: D=Database\nm: U>F|Enter credentials\n"
         "m: F>A|Send login request\nm: A>D|Query user info\nm: D>A|Return user data\n"
         "m: A>F|Return login result\nm: F>U|Show login status"},
        {"react_markdown_mermaid_readme_zh",
         "p: 用户\np: 系统\nm: 用户>系统|请求\nm: 系统>用户|响应"},
        {"trigger_dev_sdk_atomic_deployment",
         "p: CI=Your CI\np: App=Your app (release abc123)\np: T=Trigger.dev\n"
         "p: D=Deployment abc123\nm: CI>T|trigger deploy --external-id abc123\n"
         "m: T>D|Start building\n"
         "m: CI>App|Deploy app with TRIGGER_EXTERNAL_DEPLOYMENT_ID=abc123\n"
         "m: App>T|myTask.trigger(payload) carrying id abc123\n"
         "n: T|No deployment with abc123 is live yet<br/>Run status: Pending version\n"
         "m: D>T|Build finishes, deployment is live\n"
         "m: T>D|Release the run, pinned to abc123\nm: D>T|Run completes"},
        {"trigger_dev_sdk_client_protocol",
         "p: Client\np: API=Trigger.dev API\np: Agent=Chat Agent Run\n"
         "m: Client>API|POST /api/v1/sessions { type: \"chat.agent\", externalId, "
         "taskIdentifier, triggerConfig.basePayload }\n"
         "m: API>Client|{ id: sessionId, runId, publicAccessToken, ... }\n"
         "m: Client>API|GET /realtime/v1/sessions/{sessionId}/out (SSE subscribe)\n"
         "m: Agent>Client|UIMessageChunk stream...\nm: Agent>Client|turn-complete control record\n"
         "m: Client>API|POST /realtime/v1/sessions/{sessionId}/in/append { kind: \"message\", "
         "payload: { message, ... } }\n"
         "m: Agent>Client|UIMessageChunk stream...\nm: Agent>Client|turn-complete control record"},
        {"trigger_dev_sdk_code_sandbox",
         "p: TurnStart=onTurnStart\np: Run=run / streamText\np: TurnDone=onTurnComplete\n"
         "p: Idle=Idle window\np: Suspend=onChatSuspend\np: Sleep=suspended\n"
         "m: TurnStart>Run|warm sandbox (async)\nm: Run>TurnDone|persist / inject / etc.\n"
         "m: TurnDone>Idle|still running\nm: Idle>Suspend|dispose sandbox\n"
         "m: Suspend>Sleep|waiting for next message"},
        {"trigger_dev_sdk_fast_starts",
         "p: B=Browser\np: H=Route handler<br/>(your warm server)\n"
         "p: T=chat.agent run<br/>(Trigger.dev)\nm: B>H|POST first message<br/>(headStart URL)\n"
         "f: par|Step 1 + agent boot in parallel\n"
         "m: H>H|streamText step 1<br/>(your model, schema-only tools)\n"
         "m: H>B|SSE: step 1 chunks\nelse: \nm: H>T|createSession + trigger run\n"
         "m: T>T|boot → wait on session.in\nf: alt|finishReason: tool-calls\n"
         "m: H>T|handover signal<br/>(partial assistant message)\n"
         "m: T>T|execute tools, run step 2 LLM\nm: T>H|chunks via session.out\n"
         "m: H>B|SSE: step 2 chunks\nm: T>H|trigger:turn-complete\n"
         "else: finishReason: stop (pure text)\nm: H>T|handover-skip signal\n"
         "m: T>T|exit (no LLM call)\nm: H>B|SSE close\n"
         "n: B,T|Subsequent turns bypass the handler:<br/>browser writes directly to session.in"},
        {"trigger_dev_sdk_how_it_works",
         "p: App\np: Trigger.dev\np: Task Worker\nm: App>Trigger.dev|Trigger task\n"
         "m: Trigger.dev>App|Task handle\nm: Trigger.dev>Task Worker|Run task\n"
         "m: Task Worker>Trigger.dev|Task completed"},
        {"trigger_dev_sdk_how_it_works_2",
         "p: App\np: Trigger.dev\np: Parent Task\np: Child Task\np: CR System\np: Storage\n"
         "m: App>Trigger.dev|Trigger parent task\nm: Trigger.dev>Parent Task|Start execution\n"
         "m: Parent Task>Child Task|Trigger child task\n"
         "m: Parent Task>CR System|Request snapshot\nm: CR System>Storage|Store snapshot\n"
         "m: CR System>Parent Task|Confirm snapshot stored\n"
         "m: Parent Task>Trigger.dev|Release resources\n"
         "m: Child Task>Trigger.dev|Complete execution\n"
         "m: Trigger.dev>CR System|Request parent task restoration\n"
         "m: CR System>Storage|Retrieve snapshot\nm: CR System>Parent Task|Restore state\n"
         "m: Parent Task>Trigger.dev|Resume execution\n"
         "m: Parent Task>Trigger.dev|Complete execution"},
        {"trigger_dev_sdk_how_it_works_3",
         "p: Main=Main Task\np: Process=Process Video\np: Upload=Upload to S3\n"
         "p: DB=Update Database\np: Email=Send Email\n"
         "m: Main>Process|triggerAndWait (1st attempt)\nm: Process>Main|Return result\n"
         "m: Main>Upload|triggerAndWait (1st attempt)\nm: Upload>Main|Return result\n"
         "m: Main>DB|Update\nm: Main>Email|triggerAndWait (1st attempt)\nm: Email>Main|Fail\n"
         "m: Main>Main|Schedule retry\nm: Main>Process|triggerAndWait (2nd attempt)\n"
         "m: Process>Main|Return cached result\nm: Main>Upload|triggerAndWait (2nd attempt)\n"
         "m: Upload>Main|Return cached result\nm: Main>DB|Update (idempotent)\n"
         "m: Main>Email|triggerAndWait (2nd attempt)\nm: Email>Main|Success"},
        {"trigger_dev_sdk_how_it_works_4",
         "p: Browser\np: API=Trigger.dev API\np: S2_in=S2 .in\np: S2_out=S2 .out\n"
         "p: Agent=chat.agent task\np: S3=S3 snapshot\nn: Agent|Cold start\n"
         "m: Browser>API|POST /sessions/:id/in/append\nm: API>S2_in|append(message)\n"
         "m: API>Agent|trigger run (continuation: false)\n"
         "m: Browser>API|GET /sessions/:id/out (SSE)\nm: API>S2_out|read stream\n"
         "m: Agent>S2_in|read message (waitpoint)\nm: Agent>S2_out|append chunk(s)\n"
         "m: S2_out>Browser|SSE chunks\nm: Agent>S2_out|append turn-complete (control)\n"
         "m: Agent>S2_out|trim < previous turn-complete\nm: Agent>S3|write snapshot\n"
         "n: Agent|Idle on waitpoint\nn: Agent|...time passes...\nn: Agent|Suspended\n"
         "m: Browser>API|POST /sessions/:id/in/append\nm: API>S2_in|append(message)\n"
         "m: API>Agent|restore from suspend\nm: Agent>S2_in|read message\n"
         "m: Agent>S2_out|append chunk(s)\nm: S2_out>Browser|SSE chunks\n"
         "m: Agent>S2_out|append turn-complete\nm: Agent>S3|write snapshot\nn: Agent|Idle again"},
        {"trigger_dev_sdk_human_in_the_loop",
         "p: U=User\np: S=Slack\np: A=Agent run\nm: U>S|Message in a thread\n"
         "m: S>A|Verified delivery starts a turn\n"
         "m: A>A|Model calls requestApproval (no execute)\n"
         "m: A>S|renderInteraction posts Approve and Deny\n"
         "n: A|Turn completes, run suspends (no compute while waiting)\n"
         "m: U>S|Clicks a button\n"
         "m: S>A|Signed block_actions callback to the same webhook URL\n"
         "m: A>A|onInteraction resolves the pending tool\n"
         "m: A>S|finalizeInteraction collapses the buttons\n"
         "m: A>A|Run resumes, model continues\nm: A>S|Reply posts back to the thread"},
        {"trigger_dev_sdk_human_in_the_loop_2",
         "p: Agent\np: UI=Your frontend\np: User\n"
         "m: Agent>UI|askUser tool call (input-available)\n"
         "m: UI>User|Show question and options\nm: User>UI|Choose an option\n"
         "m: UI>Agent|addToolOutput + automatic send\nm: Agent>UI|Continue with the answer"},
        {"trigger_dev_sdk_idempotency",
         "p: Parent=Parent Task\np: SDK=Trigger.dev\np: Child=Child Task\n"
         "n: Parent|Attempt 1\nm: Parent>SDK|trigger(childTask, {idempotencyKey})\n"
         "m: SDK>Child|Creates child run\nm: Child>SDK|Running...\n"
         "m: Parent>Parent|Fails, will retry\nn: Parent|Attempt 2 (retry)\n"
         "m: Parent>SDK|trigger(childTask, {idempotencyKey})\n"
         "n: SDK|Same key, returns existing run\nm: SDK>Parent|Returns original child run\n"
         "n: Child|Child task only runs once"},
        {"trigger_dev_sdk_oom_resilience",
         "p: User\np: Run=chat.agent run\np: SessionIn=session.in\np: SessionOut=session.out\n"
         "m: User>SessionIn|u2 (turn 2)\nm: Run>SessionIn|read u2\n"
         "m: Run>SessionOut|turn-complete (T1)\nm: User>SessionIn|u3 (turn 3)\n"
         "m: Run>SessionIn|read u3\nm: Run>SessionOut|turn-complete (T2)\n"
         "m: User>SessionIn|u4 (turn 4)\nm: Run>SessionIn|read u4\nn: Run|OOM mid-turn\n"
         "m: Run>Run|⚠️ killed\nn: Run|Attempt 2 boots on oomMachine\n"
         "m: Run>SessionOut|scan → T_last_complete = T2\n"
         "m: Run>SessionIn|read with filter (ts > T2)\n"
         "m: SessionIn>Run|u2 (filtered, ts < T2)\nm: SessionIn>Run|u3 (filtered, ts < T2)\n"
         "m: SessionIn>Run|u4 (passes — the OOM'd turn)\nm: Run>SessionOut|turn 4 complete"},
        {"trigger_dev_sdk_persistence_and_replay",
         "p: User\np: Run1=Run 1 (turn 1)\np: Snapshot=Object storage\n"
         "p: SessionOut=session.out\np: Run2=Run 2 (turn 2+)\nm: User>Run1|u1\n"
         "m: Run1>SessionOut|assistant chunks for a1\nm: Run1>Run1|onTurnComplete\n"
         "m: Run1>Snapshot|write { messages: [u1, a1], lastOutEventId, lastInEventId }\n"
         "n: Run1|idle suspend (or exit)\nm: User>Run2|u2 (delta only)\n"
         "m: Run2>Snapshot|read snapshot\nm: Run2>SessionOut|subscribe(lastEventId, wait=0)\n"
         "m: SessionOut>Run2|(empty — nothing since snapshot)\n"
         "n: Run2|accumulator = [u1, a1]\nm: Run2>Run2|append u2 from wire\n"
         "m: Run2>SessionOut|assistant chunks for a2\nm: Run2>Run2|onTurnComplete\n"
         "m: Run2>Snapshot|write { messages: [u1, a1, u2, a2], ... }"},
        {"trigger_dev_sdk_trusted_edge_signals",
         "p: Browser\np: Edge=Edge Proxy (CF Worker)\np: Trigger=trigger.dev API\n"
         "p: Agent=chat.agent run\n"
         "m: Browser>Edge|POST /api/v1/sessions { triggerConfig.basePayload.metadata: {...} }\n"
         "m: Edge>Edge|strip body.triggerConfig.basePayload.metadata.__cf<br/>inject "
         "body.triggerConfig.basePayload.metadata.__cf = { botScore, ja4, asn }\n"
         "m: Edge>Trigger|POST /api/v1/sessions (rewritten body)\n"
         "m: Trigger>Agent|run boots with payload.metadata.__cf\n"
         "m: Browser>Edge|POST /realtime/v1/sessions/{id}/in/append { kind: \"message\", "
         "payload: {...} }\n"
         "m: Edge>Edge|strip payload.metadata.__cf<br/>inject payload.metadata.__cf\n"
         "m: Edge>Trigger|POST /in/append (rewritten body)\n"
         "m: Trigger>Agent|chat.messages.wait() resolves with payload.metadata.__cf"},
        {"trigger_dev_sdk_vercel_integration",
         "p: Dev=Developer\np: GH=GitHub\np: V=Vercel\np: TD=Trigger.dev\nm: Dev>GH|Push code\n"
         "m: GH>V|Webhook: new commit\nm: V>V|Start deployment\nm: V>TD|Deployment created\n"
         "m: Dev>GH|Create pull request\nm: GH>TD|Pull request created\n"
         "m: TD>TD|Start task build\nm: V>TD|Deployment check\n"
         "m: TD>V|Check pending (gate deployment)\nm: TD>TD|Build completes\n"
         "m: TD>V|Set TRIGGER_VERSION env var\nm: TD>V|Trigger redeployment\n"
         "m: V>V|Redeploy with correct TRIGGER_VERSION\n"
         "m: V>TD|Deployment check (redeployment)\nm: TD>V|Check passed\n"
         "m: V>V|Promote deployment\nm: V>TD|Deployment promoted\nm: TD>TD|Promote build"},
        {"trigger_dev_sdk_version_upgrades",
         "p: User\np: Transport\np: Session=session.in\np: RunV1=Run (v1)\np: RunV2=Run (v2)\n"
         "m: User>Transport|send message\nm: Transport>Session|append message\n"
         "m: Session>RunV1|input stream\nm: RunV1>RunV1|onTurnStart → requestUpgrade()\n"
         "m: RunV1>RunV2|end-and-continue triggers the successor\n"
         "m: RunV1>Transport|trigger:upgrade-required (filtered, no re-send)\n"
         "m: RunV1>RunV1|exit (run() never called, message left unacknowledged)\n"
         "m: Session>RunV2|same message, replayed on boot\n"
         "m: RunV2>Transport|response stream (same session.out)\n"
         "m: Transport>User|response (seamless)"},
        {"voltagent_core_2026_01_28_agent_middleware",
         "p: C=Caller\np: IM=Input Middleware\np: IG=Input Guardrails\np: H=Hooks\np: M=Model\n"
         "p: OM=Output Middleware\np: OG=Output Guardrails\nm: C>IM|input\n"
         "m: IM>IG|sanitized input\nm: IG>H|onStart\nm: H>M|call\nm: M>OM|output\n"
         "m: OM>OG|validated output\nm: OG>H|onEnd\nm: H>C|response"},
        {"voltagent_core_mental_model",
         "p: U=User\np: T=Trace (traceId)\np: A=Agent span\np: L=LLM span\np: O=Tool span\n"
         "m: U>T|Send request\nm: T>A|Start agent step\nm: A>L|Generate response\n"
         "m: L>O|Call tool (if needed)\nm: O>A|Return tool result\n"
         "m: A>T|Complete execution\nm: T>U|Final response"},
        {"vuepress_plugin_mermaidjs_readme",
         "p: Alice\np: John\nm: Alice>John|Hello John, how are you?\nf: loop|every minute\n"
         "m: John>Alice|Great!"},
        {"nao1215_markdown",
         "p: Sophia\np: David\np: Subaru\nm: Sophia>David|Please wake up Subaru\n"
         "m: David>Sophia|OK\nf: loop|until Subaru wake up\nm: David>Subaru|Wake up!\n"
         "m: Subaru>David|zzz\nm: David>Subaru|Hey!!!\nf: break|if Subaru wake up\n"
         "m: Subaru>David|......\nm: David>Sophia|wake up, wake up"},
        {"mermaid_examples2_payment",
         "p: Customer\np: Shop=Web Shop\np: Pay=Payment Service\np: Bank\n"
         "m: Customer>Shop|Place order\nm: Shop>Pay|Create payment request\n"
         "m: Pay>Bank|Authorize card\nm: Bank>Pay|Authorization result\nf: alt|Payment approved\n"
         "m: Pay>Shop|Payment confirmed\nm: Shop>Customer|Show receipt\n"
         "else: Payment declined\nm: Pay>Shop|Payment failed\n"
         "m: Shop>Customer|Ask for another card"},
        {"mermaid_examples2_delivery",
         "p: App=Mobile App\np: API=Order Service\np: Kitchen\np: Courier\n"
         "m: App>API|Submit order\nn: API|Validate items,<br/>charge payment\n"
         "f: par|Notify kitchen\nm: API>Kitchen|New order ticket\nelse: Confirm to customer\n"
         "m: API>App|Order accepted, ETA 30 min\nm: Kitchen>API|Order ready\n"
         "m: API>Courier|Request pickup\nf: loop|Until delivered\n"
         "m: Courier>App|Share live location\nm: Courier>App|Order delivered"},
        {"beautiful_mermaid_test_login",
         "p: C=Client\np: S=Server\np: DB=Database\nm: C>S|POST /login\nm: S>DB|SELECT user\n"
         "f: alt|User found\nm: DB>S|User record\nm: S>C|200 OK + token\nelse: Not found\n"
         "m: DB>S|null\nm: S>C|401 Unauthorized"},
        {"merval_integration_test",
         "p: Frontend\np: Backend\np: Database\np: Cache\np: ExternalAPI\n"
         "m: Frontend>Backend|User Login Request\nm: Backend>Database|Validate Credentials\n"
         "m: Database>Backend|User Data\nm: Backend>Cache|Store Session\n"
         "m: Cache>Backend|Session Stored\nm: Backend>Frontend|Login Success\n"
         "m: Frontend>Backend|Request Protected Data\nm: Backend>Cache|Check Session\n"
         "m: Cache>Backend|Session Valid\nm: Backend>Database|Query Data\n"
         "m: Database>Backend|Data Retrieved\nm: Backend>ExternalAPI|Enrich Data\n"
         "m: ExternalAPI>Backend|Enriched Data\nm: Backend>Frontend|Complete Response\n"
         "n: Frontend,ExternalAPI|All systems operational"},
        // Participants named with spaces, each its own lifeline.
        {"merval_integration_test_2",
         "p: Client\np: API Gateway\np: Auth Service\np: User Service\np: Notification Service\n"
         "p: Database\nm: Client>API Gateway|Request User Data\n"
         "m: API Gateway>Auth Service|Validate Token\nm: Auth Service>API Gateway|Token Valid\n"
         "m: API Gateway>User Service|Get User Data\nm: User Service>Database|Query User\n"
         "m: Database>User Service|User Data\nm: User Service>API Gateway|User Response\n"
         "m: API Gateway>Notification Service|Log Access\n"
         "m: Notification Service>API Gateway|Logged\nm: API Gateway>Client|User Data"},
        {"merval_integration_test_3",
         "p: A=Alice\np: B=Bob\np: C=Charlie\np: D=David\np: E=Eve\np: F=Frank\np: G=Grace\n"
         "p: H=Henry\nm: A>B|Message 1\nm: B>C|Message 2\nm: C>D|Message 3\nm: D>E|Message 4\n"
         "m: E>F|Message 5\nm: F>G|Message 6\nm: G>H|Message 7\nm: H>A|Final Response"},
        {"slidev_template",
         "p: Alice\np: John\nm: Alice>John|Hello John, how are you?\n"
         "n: Alice,John|A typical interaction"},
        {"merval_integration_test_payment",
         "p: User\np: WebApp\np: PaymentGateway\np: Bank\np: Database\n"
         "m: User>WebApp|Submit Payment Form\nm: WebApp>Database|Validate User\n"
         "m: Database>WebApp|User Valid\nm: WebApp>PaymentGateway|Process Payment\n"
         "m: PaymentGateway>Bank|Authorize Transaction\nm: Bank>PaymentGateway|Authorization Code\n"
         "m: PaymentGateway>WebApp|Payment Success\nm: WebApp>Database|Update Order Status\n"
         "m: Database>WebApp|Order Updated\nm: WebApp>User|Payment Confirmation\n"
         "n: User,Database|Payment processed successfully"},
        {"beautiful_mermaid_layout_test",
         "p: C\np: S\nm: C>S|Login\nf: alt|Valid credentials\nm: S>C|200 OK\nelse: Invalid\n"
         "m: S>C|401 Unauthorized\nelse: Account locked\nm: S>C|403 Forbidden"},
        {"beautiful_mermaid_layout_test_2",
         "p: C=Client\np: S=Server\nm: C>S|Login\nf: alt|Valid credentials\nm: S>C|200 OK\n"
         "else: Account locked\nm: S>C|403 Forbidden"},
        {"beautiful_mermaid_layout_test_3",
         "p: A\np: B\nf: alt|Case 1\nm: A>A|handle()\nn: A|Handled\nelse: Case 2\n"
         "m: B>B|process()\nn: B|Processed"},
        {"md_editor_v3_template", "p: A\np: B\nm: A>B|hello!\nm: B>A|hi!"},
        {"beautiful_mermaid_multiline_test", "p: A\np: B\nm: A>B|Hello<br>World"},
        {"beautiful_mermaid_multiline_test_2", "p: A=First<br>Line\nm: A>A|test"},
        {"beautiful_mermaid_multiline_test_3", "p: A\np: B\nm: A>B|msg\nn: A,B|Note<br>Text"},
        {"beautiful_mermaid_ascii_multiline_test", "p: A=Actor<br>One\nm: A>A|msg"},
        {"beautiful_mermaid_ascii_multiline_test_2", "p: A\np: B\nm: A>B|Line1<br>Line2"},
        {"beautiful_mermaid_ascii_multiline_test_3",
         "p: A\nm: A>A|self\nn: A|Note line 1<br>Note line 2"},
        {"beautiful_mermaid_layout_test_110",
         "p: G\np: A\np: U\np: O\nm: G>A|Validate\nf: par|Fetch user\nm: G>U|Get user\n"
         "else: Fetch orders\nm: G>O|Get orders"},
        {"beautiful_mermaid_layout_test_130",
         "p: A\np: B\nm: A>B|Request\nf: opt|Cache available\nm: B>A|Cached response"},
        {"beautiful_mermaid_layout_test_142",
         "p: A\np: DB\nm: A>DB|BEGIN\nf: critical|Transaction\nm: A>DB|UPDATE"},
        {"beautiful_mermaid_layout_test_154",
         "p: A\np: B\nm: A>B|Before\nf: loop|Retry\nm: A>B|Attempt\nm: A>B|After"},
        {"beautiful_mermaid_layout_test_274",
         "p: A\np: B\nm: A>B|M1\nf: alt|Case1\nm: B>A|M2\nelse: Case2\nm: A>B|M3\nelse: Case3\n"
         "m: B>A|M4"},
        {"beautiful_mermaid_layout_test_509",
         "p: A\np: B\nm: A>B|Hello\nn: A|Left note\nn: B|Right note\nm: B>A|Hi"},
        {"beautiful_mermaid_layout_test_523",
         "p: A\np: B\nm: A>B|Hello\nn: A|Centered note\nm: B>A|Hi"},
        {"beautiful_mermaid_layout_test_538",
         "p: A\np: B\nm: A>B|Hello\nn: A|This shifts everything\nm: B>A|Reply"},
        {"beautiful_mermaid_layout_test_580",
         "p: A\np: B\nm: A>B|Hello\nn: B|Extra wide note text here\nm: B>A|Hi"},
        {"beautiful_mermaid_layout_test_641",
         "p: A\np: B\nm: A>B|Hello\nn: A|First\nn: A|Second\nn: A|Third"},
        {"beautiful_mermaid_layout_test_676",
         "p: A\np: B\nm: A>A|Self\nn: A|Note 1\nn: A|Note 2\nn: A|Note 3\nm: A>B|Next"},
        {"beautiful_mermaid_layout_test_496",
         "p: A\np: B\nm: A>B|Hello\nn: A|Left-side note\nm: B>A|Hi"},
        {"claude_skills_docs_1",
         "p: User\np: API\np: Auth\np: DB\nm: User>API|POST /login\n"
         "m: API>Auth|Validate credentials\nm: Auth>DB|Query user\nf: alt|User found\n"
         "m: DB>Auth|User data\nm: Auth>Auth|Verify password\nf: alt|Password valid\n"
         "m: Auth>API|Token\nm: API>User|200 OK + Token\nelse: Invalid password\n"
         "m: Auth>API|Error\nm: API>User|401 Unauthorized\nelse: User not found\n"
         "m: DB>Auth|null\nm: Auth>API|Error\nm: API>User|401 Unauthorized"},
        {"claude_skills_docs_2",
         "p: Client\np: Server\nm: Client>Server|Start job\nn: Server|Processing...\n"
         "m: Server>Client|Job complete (callback)"},
        {"claude_skills_docs_3",
         "p: A\np: B\nf: critical|Establish connection\nm: A>B|Connect\nelse: Timeout\n"
         "m: A>A|Retry\nelse: Error\nm: A>A|Log"},
        {"claude_skills_docs_4",
         "p: Alice\np: Bob\np: Carl\nm: Alice>Bob|Hello\nm: Alice>Carl|Hi\n"
         "m: Alice>Carl|End"},
        {"kdense_docs_1",
         "p: U=👤 User Browser\np: A=🖥️ App Server\np: I=🔐 Identity Provider\n"
         "m: U>A|Click Sign in\nm: A>U|Redirect to IdP\nm: U>I|Enter credentials\n"
         "m: I>I|🔍 Validate credentials\nf: alt|✅ Valid credentials\n"
         "m: I>U|Redirect with auth code\nm: U>A|Send auth code\n"
         "m: A>I|Exchange code for token\nm: I>A|🔐 Access token (optional refresh token)\n"
         "m: A>U|✅ Set session cookie\nn: U,A|🔒 User is now authenticated\n"
         "else: ❌ Invalid credentials\nm: I>U|⚠️ Show error message"},
        {"kdense_docs_2",
         "p: browser=👤 Browser\np: gw=🌐 API Gateway\np: order=📋 Order Service\n"
         "p: inventory=📦 Inventory\np: payment=💰 Payment\np: notify=📤 Notifications\n"
         "b: browser|🌐 Client Layer\nb: gw order|🖥️ API Layer\n"
         "b: inventory payment notify|⚙️ Backend Services\n"
         "m: browser>gw|🛒 Submit checkout\nm: gw>gw|🔐 Validate JWT token\n"
         "m: gw>order|📋 Create order\nn: order|📊 Order status: PENDING\n"
         "f: par|⚡ Parallel validation\nm: order>inventory|📦 Reserve items\n"
         "m: inventory>order|✅ Items reserved\nelse: \nm: order>payment|💰 Authorize card\n"
         "m: payment>order|✅ Payment authorized\nf: alt|✅ Both succeeded\n"
         "m: order>payment|💰 Capture payment\nm: payment>order|✅ Payment captured\n"
         "m: order>inventory|📦 Confirm reservation\nn: order|📊 Order status: CONFIRMED\n"
         "f: par|📤 Async notifications\nm: order>notify|📧 Send confirmation email\n"
         "else: \nm: order>notify|📱 Send push notification\n"
         "m: order>gw|✅ Order confirmed\nm: gw>browser|✅ Show confirmation page\n"
         "else: ❌ Inventory unavailable\nm: order>payment|🔄 Void authorization\n"
         "m: order>gw|⚠️ Items out of stock\nm: gw>browser|⚠️ Show stock error\n"
         "else: ❌ Payment declined\nm: order>inventory|🔄 Release reservation\n"
         "f: loop|🔄 Retry up to 2 times\nm: order>payment|💰 Retry authorization\n"
         "m: payment>order|❌ Still declined\nm: order>gw|❌ Payment failed\n"
         "m: gw>browser|❌ Show payment error"},
        {"kdense_docs_3",
         "p: A=👤 Actor\np: B=🖥️ System\np: C=💾 Database\nm: A>B|📤 Request action\n"
         "m: B>C|🔍 Query data\nm: C>B|📥 Return results\nm: B>A|✅ Deliver response"},
        // Fresh batch A: projects not read before (torc, oqtopus-cloud, Simon SmartHome iOS,
        // kubernaut, temporal).
        {"torc_recovery_claim",
         "p: R=regenerate\np: S=Server\np: A=workflow_action table\n"
         "m: R>S|get_workflow_actions(workflow_id)\nm: S>R|[action1, action2, ...]\n"
         "f: loop|For each schedule_nodes action\nm: R>S|claim_action(action_id)\n"
         "m: S>A|UPDATE executed=1, executed_at=NOW()"},
        // "<task ID-1>" is a placeholder written in angle brackets, not markup.
        {"oqtopus_task_failure",
         "p: User=User (alice)\np: Cloud=Cloud (Backend)\n"
         "p: Provider=Provider (Device ID is 'SVSim')\n"
         "m: User>Cloud|POST /tasks { \"code\": \"OPENQASM ...\", ... }\n"
         "n: User|User submits a task\nn: Cloud|A new task is created.\n"
         "m: Cloud>User|HTTP 200 OK { \"taskId\": <task ID-1> }\n"
         "m: User>Cloud|GET /tasks/<task ID-1>/status\n"
         "m: Cloud>User|HTTP 200 OK { \"taskId\": <task ID-1>, \"status\": \"QUEUED\" }\n"
         "n: Provider|Provider starts execution of the tasks<br>and sends requests to update "
         "their statuses to RUNNING.\n"
         "m: Provider>Cloud|PATCH /tasks/<task ID-1> { \"status\": \"RUNNING\" }\n"
         "n: Cloud|The task status is updated to RUNNING.\nm: Cloud>Provider|HTTP 200 OK\n"
         "m: Provider>Cloud|PATCH /tasks/<task ID-N> { \"status\": \"RUNNING\" }\n"
         "n: Cloud|The task status is updated to RUNNING.\nm: Cloud>Provider|HTTP 200 OK\n"
         "m: User>Cloud|GET /tasks/<task ID-1>/status\n"
         "m: Cloud>User|HTTP 200 OK { \"taskId\": <task ID-1>, \"status\": \"RUNNING\" }\n"
         "f: rect rgb(255, 240, 240)|\nn: Provider|The execution of the task <task ID-1> is "
         "failed.\n"
         "m: Provider>Cloud|POST /results { \"taskId\": <task ID-1>, \"status\": \"FAILURE\", "
         "\"reason\": ... }\n"
         "n: Cloud|The received result of the task is inserted to the DB,<br> then the task "
         "status is changed to FAILED (via a DB trigger).\n"
         "m: Cloud>Provider|HTTP 200 OK\nm: User>Cloud|GET /tasks/<task ID-1>/status\n"
         "m: Cloud>User|HTTP 200 OK { \"taskId\": <task ID-1>, \"status\": \"FAILED\" }\n"
         "m: User>Cloud|GET /results/<task ID-1>\n"
         "m: Cloud>User|HTTP 200 OK { \"taskId\": <task ID-1>, \"status\": \"FAILED\", "
         "\"reason\": ...}"},
        // The page answers with an HTML tag written out as text over two lines.
        {"simon_ios_oauth",
         "p: App=Simon app\np: HA=HA server\np: Page=client_id page<br/>(woowtech.github.io)\n"
         "m: App>HA|authorize?client_id=\u2026/Woow_simon_ha_app/android\n"
         "m: HA>Page|fetch client_id page (IndieAuth)\n"
         "m: Page>HA|<link rel=\"redirect_uri\"<br/>href=\"simonhome://auth-callback\">\n"
         "m: HA>App|login form \u2192 user signs in\n"
         "m: HA>App|redirect simonhome://auth-callback?code=\u2026\n"
         "m: App>HA|exchange code \u2192 tokens"},
        {"kubernaut_approval",
         "p: AR=RemediationRequest\np: AIA=AIAnalysis CRD\np: Ctrl=AIAnalysis<br/>Reconciler\n"
         "p: HG=HolmesGPT-API\np: Rego=Rego Engine\np: App=AIApprovalRequest<br/>CRD\n"
         "p: Not=Notification<br/>Service\nm: AR>AIA|Create AIAnalysis CRD\n"
         "m: AIA>Ctrl|Watch triggers reconciliation\nn: Ctrl|Phase: Investigating\n"
         "m: Ctrl>HG|POST /api/v1/investigate<br/>(alert + context)\n"
         "m: HG>Ctrl|Return analysis + recommendations<br/>(confidence >80%)\n"
         "n: Ctrl|Phase: Approving\n"
         "m: Ctrl>Rego|Evaluate approval policy<br/>(action, environment, confidence)\n"
         "f: alt|Auto-Approve (non-production, high confidence)\nm: Rego>Ctrl|AUTO_APPROVE\n"
         "m: Ctrl>AIA|Status.ApprovalStatus = \"Approved\"\nn: AIA|Skip to Ready\n"
         "else: Manual Approval Required\nm: Rego>Ctrl|MANUAL_APPROVAL_REQUIRED\n"
         "m: Ctrl>App|Create AIApprovalRequest CRD\nm: Ctrl>App|Watch for approval decision\n"
         "f: alt|Approved by Operator\nm: App>App|Status.Decision = \"Approved\"\n"
         "m: App>Ctrl|Watch triggers reconciliation\n"
         "m: Ctrl>AIA|Status.ApprovalStatus = \"Approved\"\nelse: Rejected by Operator\n"
         "m: App>App|Status.Decision = \"Rejected\"\nm: App>Ctrl|Watch triggers reconciliation\n"
         "m: Ctrl>Not|Send escalation notification\n"
         "m: Ctrl>AIA|Status.ApprovalStatus = \"Rejected\"\nn: Ctrl|Phase: Ready\n"
         "m: Ctrl>AIA|Status.Phase = \"Ready\"\nm: AIA>AR|Status change triggers parent\n"
         "n: AR|Create WorkflowExecution CRD"},
        {"kubernaut_step_orchestration",
         "p: AR=RemediationRequest\np: WE=WorkflowExecution<br/>CRD\n"
         "p: Ctrl=WorkflowExecution<br/>Reconciler\np: KE1=KubernetesExecution<br/>Step 1\n"
         "p: KE2=KubernetesExecution<br/>Step 2 (parallel)\n"
         "p: KE3=KubernetesExecution<br/>Step 3 (parallel)\n"
         "p: KE4=KubernetesExecution<br/>Step 4 (depends on 2,3)\n"
         "m: AR>WE|Create WorkflowExecution CRD<br/>(with workflow definition)\n"
         "m: WE>Ctrl|Watch triggers reconciliation\nn: Ctrl|Phase: Executing\n"
         "n: Ctrl|Resolve step dependencies\nm: Ctrl>KE1|Create Step 1 KubernetesExecution\n"
         "m: KE1>Ctrl|Watch for completion\nm: KE1>KE1|Execute (restart pod)\n"
         "m: KE1>KE1|Status = \"Completed\"\nn: Ctrl|Step 1 completed, start parallel steps\n"
         "f: par|Parallel Execution\nm: Ctrl>KE2|Create Step 2 KubernetesExecution\n"
         "m: KE2>Ctrl|Watch for completion\nm: KE2>KE2|Execute (scale deployment)\n"
         "m: KE2>KE2|Status = \"Completed\"\nelse: \n"
         "m: Ctrl>KE3|Create Step 3 KubernetesExecution\nm: KE3>Ctrl|Watch for completion\n"
         "m: KE3>KE3|Execute (patch configmap)\nm: KE3>KE3|Status = \"Completed\"\n"
         "n: Ctrl|Steps 2 & 3 completed, start Step 4\n"
         "m: Ctrl>KE4|Create Step 4 KubernetesExecution\nm: KE4>Ctrl|Watch for completion\n"
         "m: KE4>KE4|Execute (verify deployment)\nm: KE4>KE4|Status = \"Completed\"\n"
         "n: Ctrl|All steps completed\nm: Ctrl>WE|Update Status.Phase = \"Completed\"\n"
         "m: WE>AR|Status change triggers parent"},
        // Participants named by their first messages, one of them two words long.
        {"temporal_start_workflow",
         "p: User Application\np: Frontend\np: History\np: Persistence\np: Matching\n"
         "m: User Application>Frontend|StartWorkflowExecution\n"
         "m: Frontend>History|StartWorkflowExecution\n"
         "m: History>Persistence|CreateWorkflowExecution\n"
         "n: Persistence|Initialize History:<br>[WorkflowExecutionStarted, "
         "WorkflowTaskScheduled]<br>persist MutableState and Transfer Task\n"
         "m: Persistence>History|Create Succeed\nm: History>Frontend|Start Succeed\n"
         "m: Frontend>User Application|Start Succeed\nf: loop|QueueProcessor\n"
         "m: History>Persistence|GetHistoryTasks\nm: History>History|ProcessTask\n"
         "m: History>Matching|AddWorkflowTask<br>"},
        // Fresh batch C: Powertools, stateflow, system-designer, CS3332 library and ASW.
        {"powertools_batch_sqs",
         "p: SQS queue\np: Lambda service\np: Lambda function\n"
         "m: Lambda service>SQS queue|Poll\nm: Lambda service>Lambda function|Invoke (batch "
         "event)\n"
         "m: Lambda function>Lambda service|Report some failed messages\n"
         "m: Lambda service>SQS queue|Delete successful messages\n"
         "m: SQS queue>SQS queue|Failed messages return\n"
         "n: SQS queue,Lambda service|Process repeat"},
        // Open and crossed messages to oneself ("-->", "--x").
        {"powertools_batch_fifo_skip",
         "p: SQS queue\np: Lambda service\np: Lambda function\n"
         "m: Lambda service>SQS queue|Poll\nm: Lambda service>Lambda function|Invoke (batch "
         "event)\n"
         "m: Lambda function>Lambda function|Process 2 out of 10 batch items\n"
         "m: Lambda function>Lambda function|Fail on 3rd batch item\n"
         "m: Lambda function>Lambda function|Process messages from another MessageGroupID\n"
         "m: Lambda function>Lambda service|Report 3rd batch item and all messages within the "
         "same MessageGroupID as failure\n"
         "m: Lambda service>SQS queue|Delete successful messages processed\n"
         "m: SQS queue>SQS queue|Failed messages return"},
        {"stateflow_pause_resume",
         "p: User\np: Machine\np: Worker=StateWorker\np: Action1\np: Action2\np: Action3\n"
         "p: Storage\nf: rect rgb(240, 248, 255)|\nn: User,Action3|Initial Transition\n"
         "m: User>Machine|transition(state, ['status' => 'published'])\n"
         "m: Machine>User|StateWorker\nm: User>Worker|execute()\nm: Worker>Action1|execute()\n"
         "m: Action1>Worker|ActionResult::continue(newState)\nn: Worker|State updated\n"
         "m: Worker>Action2|execute()\n"
         "n: Action2|Async operation needed<br/>(e.g., video processing)\n"
         "m: Action2>Worker|ActionResult::pause(metadata: {jobId: 123})\n"
         "n: Worker|Context marked as PAUSED<br/>Lock STILL HELD\n"
         "m: Worker>User|TransitionContext (paused=true)\n"
         "m: User>Storage|save(context.serialize())\n"
         "n: Storage|Stores:<br/>- Current state<br/>- Remaining actions<br/>- Lock state<br/>- "
         "Execution trace\n"
         "f: rect rgb(255, 250, 240)|\nn: User,Action3|Hours/Days Later\n"
         "n: Storage|External event triggers resume<br/>(e.g., job completed)\n"
         "m: User>Storage|load context\nm: Storage>User|serialized context\n"
         "m: User>Machine|fromContext(context)\nm: Machine>User|new StateWorker\n"
         "m: User>Worker|execute()\nn: Worker|Verify lock still held\n"
         "m: Worker>Action3|execute()\nm: Action3>Worker|ActionResult::continue(finalState)\n"
         "n: Worker|No more actions<br/>Mark as COMPLETED<br/>Release lock\n"
         "m: Worker>User|TransitionContext (completed=true)\nm: User>Storage|delete context"},
        // Participants named with spaces, fragments nested three deep.
        {"stateflow_race_condition",
         "p: Process A\np: Process B\np: LockProvider=Lock Provider<br/>(Redis/DB)\n"
         "p: Order=Order State<br/>(status: draft)\nf: par|Concurrent Requests\n"
         "m: Process A>LockProvider|acquire(\"order:123\")\n"
         "m: Process B>LockProvider|acquire(\"order:123\")\n"
         "f: alt|Process A acquires lock first\n"
         "m: LockProvider>Process A|true (lock acquired)\n"
         "m: LockProvider>Process B|false (lock held)\nf: rect rgb(230, 255, 230)|\n"
         "n: Process A|Process A proceeds\nm: Process A>Process A|Evaluate gates\n"
         "m: Process A>Process A|Execute actions\n"
         "m: Process A>Order|Update status to \"published\"\n"
         "m: Process A>LockProvider|release(\"order:123\")\nn: Process A|Transition complete\n"
         "f: rect rgb(255, 230, 230)|\nn: Process B|Process B behavior depends on strategy\n"
         "f: alt|Strategy: FAIL_FAST\nm: Process B>Process B|Throw LockAcquisitionException\n"
         "n: Process B|User receives 409 Conflict\nelse: Strategy: WAIT\n"
         "m: Process B>LockProvider|retry acquire(\"order:123\")\n"
         "n: Process B|Wait up to timeout\nm: LockProvider>Process B|true (lock now available)\n"
         "m: Process B>Process B|Execute transition\n"
         "n: Process B|May fail if already published<br/>(idempotency check in gate)\n"
         "else: Strategy: SKIP\nm: Process B>Process B|Return context(skippedDueToLock=true)\n"
         "n: Process B|User receives \"already processing\"\n"
         "n: Process A,Process B|Result: Only one process executes transition<br/>No duplicate "
         "state changes<br/>No race conditions"},
        {"system_designer_generation",
         "p: User\np: Frontend=React App (Bun)\np: Backend=Axum Server (Rust)\n"
         "n: User,Frontend|User completes the 8-Step Wizard\n"
         "m: User>Frontend|Fills Input Fields (Purpose, Model, Tools...)\n"
         "m: User>Frontend|Clicks \"Generate Design\"\nf: rect rgb(240, 248, 255)|\n"
         "n: Frontend|Data Transformation\nm: Frontend>Frontend|Split Strings to Arrays\n"
         "m: Frontend>Frontend|Clean & Validate Inputs\n"
         "m: Frontend>Backend|POST /generate (JSON Payload)\nn: Backend|Processing\n"
         "m: Backend>Backend|Deserialize JSON to Rust Struct\n"
         "m: Backend>Backend|Map Fields to Markdown Template\n"
         "m: Backend>Frontend|200 OK (JSON { \"markdown\": \"...\" })\n"
         "m: Frontend>User|Display Generated Markdown\n"
         "m: User>Frontend|Download \"DESIGN_SPEC.md\""},
        // A title in front matter; activations written on the arrows ("->>+", "->>-").
        {"library_cs3332_login",
         "p: User\np: Client\np: Server\np: Database\nm: User>Client|Click Login Button\n"
         "m: Client>Server|Send request to login\nm: Server>Client|Redirect to /login\n"
         "m: User>Client|Input user info (username, password,...)\n"
         "m: Client>Server|Send user info (username, password,...)\n"
         "m: Server>Database|Get user with username, password\n"
         "m: Database>Server|Send a Record or None\nf: alt|incorrect info\n"
         "m: Server>Client|Send not correct info\n"
         "m: Client>User|Show incorrect info message or Create New Account\n"
         "else: correct info\nm: Server>Client|Redirect to /index page\n"
         "m: Client>User|Show Success message"},
        // Arrows written with spaces round them ("User ->>+ Client").
        {"asw_account_login",
         "p: User\np: Client\np: Server\nm: User>Client|Insert username and password\n"
         "m: Client>Server|Login (username, password)\n"
         "m: Server>Server|Check if username exists\nm: Server>Client|Username does not exist\n"
         "m: Client>User|Username does not exist\nm: Server>Server|Hash password\n"
         "m: Server>Server|Check if password is correct\n"
         "m: Server>Client|Password is incorrect\nm: Client>User|Password is incorrect\n"
         "m: Server>Server|Sanitize username and password\nm: Server>Server|Generate JWT\n"
         "m: Server>Client|Login successful (JWT)\nm: Client>Client|Store JWT\n"
         "m: Client>User|Login successful"},
        // Fresh batch J: gostint and ReFormer. Aliases with a slash, a commented-out message,
        // a message to itself; highlighted regions each opened by a note over two lifelines.
        {"gostint_job_sequence",
         "p: requestor=trusted requestor / poster\np: od=deployment orchestrator\np: goswim\n"
         "p: vault\np: queues\np: docker\n"
         "m: od>vault|create AppRole for goswim\nm: od>goswim|deploys with Vault AppRoleID\n"
         "m: requestor>vault|authenticates (token, own approle, etc...)\n"
         "m: requestor>vault|requests secretId for AppRole\nm: vault>requestor|secretID\n"
         "m: requestor>goswim|POST job with secretId\n"
         "m: goswim>vault|authenticate poster (approle: secretId)\n"
         "m: vault>goswim|token (discarded/revoked)\nm: goswim>queues|push to a queue\n"
         "m: goswim>goswim|process queues\nm: queues>goswim|pop next from a queue\n"
         "m: goswim>vault|authenticate requestor (approle: secretId)\nm: vault>goswim|token\n"
         "m: goswim>vault|get requested secrets for job\n"
         "m: goswim>docker|runs requested job with secrets from vault\n"
         "m: docker>goswim|job completes\nm: goswim>queues|job status/results are saved\n"
         "m: goswim>vault|revoke token\nm: requestor>goswim|polls for results\n"
         "m: goswim>queues|get job results\nm: queues>goswim|return job results\n"
         "m: goswim>requestor|return job results"},
        {"reformer_schema_application",
         "p: User\np: GroupNode\np: Registry\np: FieldPath\np: Field\n"
         "m: User>GroupNode|new GroupNode(config)\nf: rect rgb(240, 248, 255)|\n"
         "n: GroupNode,Field|Validation Schema\nm: GroupNode>Registry|beginRegistration()\n"
         "m: GroupNode>FieldPath|schemaFn(path)\nm: FieldPath>Registry|registerSync/Async()\n"
         "m: GroupNode>Registry|endRegistration()\nm: Registry>Field|apply validators\n"
         "f: rect rgb(255, 248, 240)|\nn: GroupNode,Field|Behavior Schema\n"
         "m: GroupNode>Registry|beginRegistration()\nm: GroupNode>FieldPath|schemaFn(path)\n"
         "m: FieldPath>Registry|register(handler)\nm: GroupNode>Registry|endRegistration()\n"
         "m: Registry>GroupNode|create effects"},
        // Fresh batch N: DKLs23 and OpenMRN. Numbered messages in parallel blocks, a note's
        // text holding a colon, "::" in a message; an actor, an alias, activations, an arrow
        // ("->") inside a message's text, replies without text.
        {"dkls23_dkg",
         "p: App=Client App\np: Orchestrator=Message Orchestrator\np: P1=Party 1 (DkgSession)\n"
         "p: P2=Party 2 (DkgSession)\np: P3=Party 3 (DkgSession)\np: P4=Party 4 (DkgSession)\n"
         "p: P5=Party 5 (DkgSession)\n"
         "m: App>P1|new(parameters, party_index=1, session_id)\n"
         "m: App>P2|new(parameters, party_index=2, session_id)\n"
         "m: App>P3|new(parameters, party_index=3, session_id)\n"
         "m: App>P4|new(parameters, party_index=4, session_id)\n"
         "m: App>P5|new(parameters, party_index=5, session_id)\n"
         "f: par|Phase 1\nm: App>P1|phase1()\nm: App>P2|phase1()\nm: App>P3|phase1()\n"
         "m: App>P4|phase1()\nm: App>P5|phase1()\n"
         "m: App>Orchestrator|Route polynomial fragments to each receiver\n"
         "f: par|Phase 2\nm: App>P1|phase2(fragments_for_1)\nm: App>P2|phase2(fragments_for_2)\n"
         "m: App>P3|phase2(fragments_for_3)\nm: App>P4|phase2(fragments_for_4)\n"
         "m: App>P5|phase2(fragments_for_5)\n"
         "m: App>Orchestrator|Route zero-share 2to4 + collect derivation broadcasts\n"
         "f: par|Phase 3\nm: App>P1|phase3()\nm: App>P2|phase3()\nm: App>P3|phase3()\n"
         "m: App>P4|phase3()\nm: App>P5|phase3()\n"
         "m: App>Orchestrator|Route zero-share 3to4 + mul 3to4 + collect broadcasts\n"
         "f: par|Phase 4\nm: App>P1|phase4(all required messages)\n"
         "m: App>P2|phase4(all required messages)\nm: App>P3|phase4(all required messages)\n"
         "m: App>P4|phase4(all required messages)\nm: App>P5|phase4(all required messages)\n"
         "m: P1>App|Party + PublicKeyPackage\nm: P2>App|Party + PublicKeyPackage\n"
         "m: P3>App|Party + PublicKeyPackage\nm: P4>App|Party + PublicKeyPackage\n"
         "m: P5>App|Party + PublicKeyPackage\n"
         "n: App|Keep one Party per participant for future Sign/Refresh sessions"},
        {"dkls23_sign",
         "p: App=Client App\np: Orchestrator=Message Orchestrator\n"
         "p: S1=Signer 1 (SignSession)\np: S2=Signer 2 (SignSession)\n"
         "p: S3=Signer 3 (SignSession)\n"
         "n: App|Input: Party states from DKG (or re_key), SignData per signer\n"
         "m: App>S1|SignSession::new(party1, sign_data1)\n"
         "m: App>S2|SignSession::new(party2, sign_data2)\n"
         "m: App>S3|SignSession::new(party3, sign_data3)\n"
         "m: S1>App|transmit 1to2 messages\nm: S2>App|transmit 1to2 messages\n"
         "m: S3>App|transmit 1to2 messages\nm: App>Orchestrator|Route 1to2 by receiver\n"
         "m: App>S1|phase2(received_1to2_for_1)\nm: App>S2|phase2(received_1to2_for_2)\n"
         "m: App>S3|phase2(received_1to2_for_3)\n"
         "m: S1>App|transmit 2to3 messages\nm: S2>App|transmit 2to3 messages\n"
         "m: S3>App|transmit 2to3 messages\nm: App>Orchestrator|Route 2to3 by receiver\n"
         "m: App>S1|phase3(received_2to3_for_1)\nm: App>S2|phase3(received_2to3_for_2)\n"
         "m: App>S3|phase3(received_2to3_for_3)\n"
         "m: S1>App|broadcast 3to4\nm: S2>App|broadcast 3to4\nm: S3>App|broadcast 3to4\n"
         "m: App>S1|phase4(all broadcasts, normalize=true)\n"
         "m: S1>App|EcdsaSignature (r,s,recovery_id)\n"
         "n: App|Optionally verify signature against group public key"},
        {"openmrn_memory_space_calls",
         "p: User\np: MemorySpace\np: LinkObject=Link\np: TxFlow\np: RxFlow\n"
         "m: LinkObject>TxFlow|ping\nm: RxFlow>LinkObject|pong\nm: LinkObject>TxFlow|ping\n"
         "m: RxFlow>LinkObject|pong\nm: User>MemorySpace|write()\n"
         "m: MemorySpace>LinkObject|link_->send_packet()\n"
         "m: LinkObject>TxFlow|txFlow_->send_packet()\nm: RxFlow>LinkObject|dispatcher_.send()\n"
         "m: LinkObject>MemorySpace|dispatcher_.send()\nm: MemorySpace>User|\n"
         "m: LinkObject>TxFlow|ping\nm: RxFlow>LinkObject|pong\nm: LinkObject>TxFlow|ping\n"
         "m: RxFlow>LinkObject|pong\nm: User>MemorySpace|read()\n"
         "m: MemorySpace>LinkObject|link_->send_packet()\n"
         "m: LinkObject>TxFlow|txFlow_->send_packet()\nm: RxFlow>LinkObject|dispatcher_.send()\n"
         "m: LinkObject>MemorySpace|dispatcher_.send()\nm: MemorySpace>User|\n"
         "m: LinkObject>TxFlow|ping\nm: RxFlow>LinkObject|pong\nm: LinkObject>TxFlow|ping\n"
         "m: RxFlow>LinkObject|pong"},
        // Fresh batch P: the Matrix proposal for signing in by QR code. Activations by "+" and
        // "-" and by lines of their own, loops holding alternatives, options; a "title:" line,
        // lines commented out with "#", highlighted regions of rgba colours, one inside
        // another; parallel blocks whose second half is an "and" without text; texts with
        // braces, quotes and words in angle brackets.
        {"matrix_msc4108_rendezvous",
         "p: A=Device A\np: HS=Homeserver\np: R=Rendezvous Server<br>https://rz.example.com\n"
         "p: B=Device B\nn: A|Device A determines which rendezvous server to use\n"
         "m: A>HS|POST /_matrix/client/v1/rendezvous<br>Content-Type: text/plain<br>\"Hello "
         "from A\"\n"
         "m: HS>A|307 Temporary Redirect<br>Location: https://rz.example.com/foo\n"
         "m: A>R|POST /foo<br>Content-Type: text/plain<br>\"Hello from A\"\n"
         "m: R>A|201 Created<br>ETag: 1<br>{\"url\":\"https://rz.example.com/abc-def-123-456\"}\n"
         "m: A>B|Rendezvous URL shared out of band as QR code: e.g. "
         "https://rz.example.com/abc-def-123-456\n"
         "n: A|Device A starts polling for new payloads at the<br>rendezvous session using the "
         "returned ETag\n"
         "m: B>R|GET /abc-def-123-456\n"
         "m: R>B|200 OK<br>ETag: 1<br>Content-Type: text/plain<br>\"Hello from A\"\n"
         "f: loop|Device A polls the rendezvous session for a new payload\n"
         "m: A>R|GET /abc-def-123-456<br>If-None-Match: 1\nf: alt|is not modified\n"
         "m: R>A|304 Not Modified\nn: B|Device B sends a new payload\n"
         "m: B>R|PUT /abc-def-123-456<br>If-Match: 1<br>Content-Type: text/plain<br>\"Hello "
         "from B\"\n"
         "m: R>B|202 Accepted<br>ETag: 2\n"
         "n: B|Device B starts polling for new payloads at the<br>rendezvous session using the "
         "new ETag\n"
         "f: loop|Device B polls the rendezvous session for a new payload\n"
         "m: B>R|GET /abc-def-123-456<br>If-None-Match: 2\nf: alt|is not modified\n"
         "m: R>B|304 Not Modified\nn: A|Device A then receives the new payload\n"
         "f: opt|modified\n"
         "m: R>A|200 OK<br>ETag: 2<br>Content-Type: text/plain<br>\"Hello from B\"\n"
         "n: A|Device A sends a new payload\n"
         "m: A>R|PUT /abc-def-123-456<br>If-None-Match: 2<br>Content-Type: text/plain<br>"
         "\"Hello again from A\"\n"
         "m: R>A|202 Accepted<br>ETag: 3\nn: B|Device B then receives the new payload\n"
         "f: opt|modified\nm: R>B|200 OK<br>ETag: 3<br>Content-Type: text/plain<br>..."},
        {"matrix_msc4108_new_device_scanned",
         "p: E=Existing device <br>already signed in\np: Z=Rendezvous server\n"
         "p: N=New device <br>wanting to sign in\np: OP=OIDC Provider\np: HS=Homeserver\n"
         "f: rect rgba(255,0,0, 0.1)|\n"
         "n: N|New device completes checks from secure channel establishment step 6 - it now "
         "trusts the channel\n"
         "n: N|1) New device got Homeserver base URL from QR code\n"
         "f: rect rgba(0,255,0, 0.1)|\n"
         "n: N|2) New device checks if it can use an available protocol:\n"
         "m: N>HS|GET /_matrix/client/v1/auth_issuer\n"
         "m: HS>N|200 OK {\"issuer\": \"https://id.matrix.org\"}\n"
         "n: N|New device checks that it can communicate<br> with the issuer (OIDC Provider). "
         "Completing dynamic registration if needed\n"
         "m: N>OP|GET /.well-known/openid-configuration\n"
         "m: OP>N|200 OK {..., \"device_authorization_endpoint\":<br> "
         "\"https://id.matrix.org/auth/device\", ...}\n"
         "n: N|Device now knows the OP and what the endpoint is, so then attempts to start the "
         "login\n"
         "m: N>OP|POST /auth/device "
         "client_id=xyz&scope=openid+urn:matrix:api:*+urn:matrix:device:ABCDEFGH...\n"
         "m: OP>N|200 OK {\"user_code\": \"123456\",<br>\"verification_uri_complete\": "
         "\"https://id.matrix.org/device/abcde\",<br>\"expires_in_ms\": 120000, "
         "\"device_code\": \"XYZ\", \"interval\": 1}\n"
         "n: N|3) New device informs existing device of choice of protocol:\n"
         "m: N>Z|SecureSend({\"type\": \"m.login.protocol\", \"protocol\": "
         "\"device_authorization_grant\",<br> \"device_authorization_grant\":{<br>"
         "\"verification_uri_complete\": \"https://id.matrix.org/device/abcde\",<br>"
         "\"verification_uri\": ...}, \"device_id\": \"ABCDEFGH\"})\n"
         "f: rect rgba(255,0,0, 0.1)|\nn: N|New device displays checkmark and CheckCode\n"
         "n: E|Existing device waits for user to enter CheckCode<br>and confirm secure channel "
         "from step 7\n"
         "f: rect rgba(0,255,0, 0.1)|\n"
         "m: Z>E|SecureReceive() => {\"type\": \"m.login.protocol\", \"protocol\": "
         "\"device_authorization_grant\",<br> \"device_authorization_grant\":{<br>"
         "\"verification_uri_complete\": \"https://id.matrix.org/device/abcde\",<br>"
         "\"verification_uri\": ...}, \"device_id\": \"ABCDEFGH\"}\n"
         "f: rect rgba(255,0,0, 0.1)|\n"
         "n: E|If user entered correct CheckCode<br>and confirms checkmark then existing device "
         "now trusts the channel\n"
         "f: rect rgba(0,255,0, 0.1)|\n"
         "n: E|Existing device checks that requested protocol is supported\n"
         "f: alt|if requested protocol is not valid\n"
         "m: E>N|SecureSend({\"type\":\"m.login.failure\", \"reason\":\"unsupported_protocol\","
         "<br>\"homeserver\": \"https://matrix-client.matrix.org})"},
        {"matrix_msc4108_login_consent",
         "p: E=Existing device <br>already signed in\np: UA=Web Browser\n"
         "p: N=New device <br>wanting to sign in\np: OP=OIDC Provider\np: HS=Homeserver\n"
         "f: rect rgba(0,255,0, 0.1)|\nm: E>HS|GET /_matrix/client/v3/devices/{device_id}\n"
         "f: alt|device already exists\nm: HS>E|200 OK\n"
         "m: E>N|SecureSend({ \"type\": \"m.login.failure\", \"reason\": "
         "\"device_already_exists\" })\n"
         "else: device not found\nm: HS>E|404 Not Found\nf: par|\n"
         "m: E>N|SecureSend({\"type\":\"m.login.protocol_accepted\"})\n"
         "n: N|4) New device polls the OIDC Provider awaiting the outcome as per RFC8628 OIDC\n"
         "f: loop|Poll for result at interval <interval> seconds\n"
         "m: N>OP|POST /token client_id=xyz<br>&grant_type=urn:ietf:params:oauth:grant-type:"
         "device_code<br>&device_code=XYZ\n"
         "f: alt|pending\nm: OP>N|400 Bad Request {\"error\": \"authorization_pending\"}\n"
         "else: granted\n"
         "m: OP>N|200 OK {\"access_token\": \"...\", \"token_type\": \"Bearer\", ...}\n"
         "m: N>E|SecureSend({ \"type\": \"m.login.success\" })\n"
         "n: N|Device now has an access_token and can start to talk to the homeserver\n"
         "else: denied\nm: OP>N|400 Bad Request {\"error\": \"authorization_declined\"}\n"
         "m: N>E|SecureSend({\"type\":\"m.login.declined\"})\n"
         "else: expired\nm: OP>N|400 Bad Request {\"error\": \"expired_token\"}\n"
         "m: N>E|SecureSend({\"type\":\"m.login.failure\", \"reason\": "
         "\"authorization_expired\"})\n"
         "else:\n"
         "m: E>UA|5) Existing device opens <br>verification_uri_complete (with fallback to "
         "verification_uri)<br> in the system web browser/ASWebAuthenticationSession:\n"
         "n: E|n.b. in the case of a Web Browser the user needs to have<br> clicked a button in "
         "order for the navigation to happen\n"
         "f: rect rgba(240,240,240,0.5)|\nm: UA>OP|GET https://id.matrix.org/device/abcde\n"
         "m: OP>UA|<html/> consent screen showing the user_code\nm: UA>OP|POST /allow or /deny\n"
         "n: UA|User closes browser"},
        // Fresh batch T: Netbox Operator Framework. A participant created in the middle and
        // destroyed in a "break", a participant named only by a message, names with a space,
        // a message with arrowheads at both ends, one ending in a cross, activations by lines
        // of their own inside a parallel block.
        {"nopf_lifecycle",
         "p: Netbox\np: Controller\np: Background Task\np: External System\n"
         "m: Controller>Netbox|Fetch API Schema\nm: Netbox>Controller|200 OK\n"
         "m: Controller>Controller|Generate HTTP client\n"
         "m: Controller>Netbox|Create (or replace) webhooks\nm: Netbox>Controller|201 Created\n"
         "m: Controller>Background Task|Start background tasks\n"
         "m: Controller>Controller|Start HTTP server\nf: par|Webhook Control Loop\n"
         "m: Netbox>Controller|Notify events via webhook\nm: Controller>Netbox|200 OK\n"
         "else: Background Tasks\n"
         "m: Background Task>External System|Observe External Systems\n"
         "m: Background Task>Controller|Notify events via internal channel\n"
         "m: Controller>Background Task|Reply via internal channel\n"
         "f: break|CTRL+C received\nm: Controller>Controller|Stop HTTP server\n"
         "m: Controller>Background Task|Cancel background tasks"},
        // Fresh batch S: Envoy AI Gateway. A participant indented by two tabs, a loop, notes
        // over one lifeline; replies written ": ;" whose ";" ends the statement, leaving the
        // reply without text, and one text ended by ";".
        {"ai_gateway_inference_pool_request",
         "p: Client=Client (OpenAI SDK)\np: Envoy=Envoy Proxy\np: RLS=Rate Limit Service\n"
         "p: Processor=AI Gateway External Processor\np: EPP=EndpointPicker\n"
         "p: SelfHosted=Self-Hosted Models\nm: Client>Envoy|Request\n"
         "m: Envoy>RLS|Check Rate Limit\nm: RLS>Envoy|\n"
         "m: Envoy>Processor|Router-level ExtProc Request\n"
         "n: Processor|Extract Model Name & Routing\nm: Processor>Envoy|ClearRouteCache\n"
         "m: Envoy>EPP|Router-level ExtProc Request\nn: EPP|Pick Endpoint in InferencePool\n"
         "m: EPP>Envoy|Add Picked Endpoint in Header and Metadata\nf: loop|Retry/Fallback loop\n"
         "n: Envoy|Forward Based on Picked Endpoint (Original Dst or HostOverride LbPolicy)\n"
         "m: Envoy>Processor|Upstream level ExtProc Request\nn: Processor|Request-Transform\n"
         "m: Processor>Envoy|\nm: Envoy>SelfHosted|Forward Request\n"
         "m: SelfHosted>Envoy|Response\nm: Envoy>Processor|Process Response\n"
         "n: Processor|Response Transform & Extract Token Usage\n"
         "m: Processor>Envoy|Add Usage Metadata\nm: Envoy>RLS|Reduce Rate Limit budget\n"
         "m: RLS>Envoy|\nm: Envoy>Client|Response"},
        // Fresh batch W: Neon. Numbered messages, participants given by alias with a blank line
        // between each, two boxes of two, activations opened again on a participant already
        // active, a message to oneself over two lines, one ending in a cross, a note over one.
        {"neon_compute_rolling_restart",
         "p: proxy=Neon proxy\np: cplane=Control plane\np: primary=Compute (primary)\n"
         "p: ctl=compute_ctl\np: pg=Postgres\np: s3proxy=Object storage proxy\n"
         "p: s3=S3/ABS/etc\nb: ctl pg|Compute (replica)\n"
         "b: s3proxy s3|Endpoint unlogged storage\n"
         "m: cplane>primary|POST /store_lfc_state\nm: primary>cplane|200 OK\n"
         "m: cplane>ctl|POST /restore_lfc_state\nm: ctl>cplane|202 Accepted\n"
         "m: cplane>ctl|GET /status: poll prewarm status\nm: ctl>s3proxy|GET /read_file\n"
         "m: s3proxy>s3|read file\nm: s3>s3proxy|file content\n"
         "m: s3proxy>ctl|200 OK: file content\nm: proxy>cplane|GET /proxy_wake_compute\n"
         "m: cplane>proxy|200 OK: old primary conninfo\nm: ctl>pg|prewarm LFC\n"
         "m: pg>ctl|prewarm is completed\nm: ctl>cplane|200 OK: prewarm is completed\n"
         "m: cplane>cplane|reassign replica compute to endpoint,<br>start terminating the old "
         "primary compute\n"
         "m: cplane>proxy|invalidate caches\nm: proxy>cplane|GET /proxy_wake_compute\n"
         "m: cplane>primary|POST /terminate\nm: primary>cplane|200 OK\n"
         "n: primary|old primary<br>compute terminated\nm: cplane>ctl|POST /promote\n"
         "m: ctl>pg|pg_ctl promote\nm: pg>ctl|done\nm: ctl>cplane|200 OK\n"
         "m: cplane>cplane|finalize operation\nm: cplane>proxy|200 OK: new primary conninfo"},
        // Fresh batch Y: Twilio Webchat and Gorev. Numbered messages, two actors, a remark
        // before the header, notes ending in a space, "->>" written with spaces round it and
        // before the colon, activations by lines of their own opened inside one option and
        // closed inside another or after it, texts with braces; a note over two holding braces,
        // brackets, quotes and line breaks, an arrow in a note, an alternative inside a loop.
        {"twilio_webchat_refresh_token_failed",
         "p: C=Customer\np: B=Browser\np: S=Starship\np: FWO=FlexWebchatOrchestratorService\n"
         "p: FAS=FederatedAuthService\np: SAS=ScopedAuthService\n"
         "m: C>B|Guest User using existing session\nm: C>B|Refreshes Customer app\n"
         "n: B|Webchat has deploymentKey\nn: B|Webchat has conversationSID & token\n"
         "m: B>FWO|POST /V2/Webchat/Token/Refresh req.body.deploymentKey=deployment_key "
         "<br/>req.body.token=existing_token\n"
         "m: FWO>FWO|Fetches accountSid with Deployment Key\n"
         "m: FWO>FWO|Fetches Account Configurations along with AllowedOrigins, AddressSid, "
         "DeploymentKeys, FingerprintSensitivity, Conversation SID\n"
         "m: FWO>FAS|/v1/Accounts/ACXXXXX/Tokens/refresh <br/>req.body.fingerprint="
         "generated_finger_print <br/>req.body.token=token\n"
         "m: FAS>SAS|POST /v1/ScopedAuthTokens/validate <br/>req.body.token=generated_token "
         "<br/>req.body.fingerprint=generated_finger_print\n"
         "f: opt|Valid token, invalid fingerprint\nm: SAS>SAS|Validates token and fingerprint\n"
         "m: SAS>FAS|{authorized: false, message: fingerprint_validation_failed}\n"
         "m: FAS>FWO|{valid:false, code:new_code_indicates_fingerprint_invalid, "
         "message:failed_msg }\n"
         "m: FWO>S|{valid:false, code:new_code_indicates_fingerprint_invalid, "
         "message:failed_msg}\n"
         "f: opt|Invalid token\nm: SAS>SAS|Validates token and fingerprint\n"
         "m: SAS>FAS|{authorized: false, message: token_validation_failed}\n"
         "m: FAS>FWO|{valid:false, code:invalid_token_code, message:failed_msg}\n"
         "m: FWO>S|{valid:false, code:invalid_token_code, message:failed_msg}\n"
         "m: S>S|If ACAO header exists, then passes through, else sets to *\n"
         "m: S>B|Starship sends the response to browser\n"
         "m: B>B|Browser shows failure from response.code\nn: B|Retrives all the messages\n"
         "m: B>C|User Session interrupted.\nm: C>C|Refreshes Customer app"},
        {"gorev_bulk_update",
         "p: Client\np: Handler=gorev_bulk\np: Transform=Parameter Transform\np: DB=SQLite\n"
         "p: WS=WebSocket Hub\nm: Client>Handler|gorev_bulk\n"
         "n: Client,Handler|{operation: \"update\",<br/>ids: [a,b,c],<br/>data: {oncelik: "
         "\"yuksek\"}}\n"
         "m: Handler>Transform|Transform params\n"
         "n: Transform|{ids, data} \u2192<br/>{updates: [{id:a,...},{id:b,...}]}\n"
         "m: Transform>Handler|Transformed\nm: Handler>DB|BEGIN TRANSACTION\n"
         "f: loop|For each task\nm: Handler>DB|UPDATE gorevler SET...\n"
         "m: DB>Handler|Rows affected\nf: alt|Update succeeded\n"
         "m: Handler>WS|Broadcast(\"task_updated\")\nelse: Update failed\n"
         "m: Handler>Handler|Log error\nm: Handler>DB|COMMIT\nm: DB>Handler|TX committed\n"
         "m: Handler>Client|{success: 3, failed: 0}"},
        // Fresh batch AD: LightyLauncherLib. Participants given by alias with a space and a
        // slash, an alternative with an "else", a note over one participant inside it.
        {"lighty_launcher_silent_reauth",
         "p: User\np: Storage=Keyring / Disk\np: MicrosoftAuth\np: MS=Microsoft OAuth\n"
         "p: Xbox\np: Minecraft\nm: User>Storage|load_profile()\n"
         "m: Storage>User|UserProfile (provider has refresh_token)\n"
         "m: User>MicrosoftAuth|authenticate_with_refresh_token(rt)\n"
         "m: MicrosoftAuth>MS|POST /token (grant_type=refresh_token)\n"
         "f: alt|Refresh token still valid\n"
         "m: MS>MicrosoftAuth|new access_token + rotated refresh_token\n"
         "m: MicrosoftAuth>Xbox|Authenticate (silent)\nm: Xbox>MicrosoftAuth|xbox_token, UHS\n"
         "m: MicrosoftAuth>Xbox|XSTS\nm: Xbox>MicrosoftAuth|xsts_token\n"
         "m: MicrosoftAuth>Minecraft|login_with_xbox\nm: Minecraft>MicrosoftAuth|new mc_token\n"
         "m: MicrosoftAuth>Minecraft|get profile\nm: Minecraft>MicrosoftAuth|username, uuid\n"
         "m: MicrosoftAuth>User|UserProfile (refresh_token rotated)\n"
         "m: User>Storage|save_profile() (persist the new rt)\n"
         "else: Refresh token expired (~90d) or revoked\nm: MS>MicrosoftAuth|4xx\n"
         "m: MicrosoftAuth>User|AuthError::InvalidToken\n"
         "n: User|Fall back to authenticate() (device-code)"},
    };
    for (const KindReading& reading : readings) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram =
            expectReadAndDrawn<SequenceDiagram>("sequence", reading, sequenceFacts, {}, parsed);
        if (!diagram)
            continue;
        // Each message runs from its sender's lifeline to its receiver's (an activation bar
        // moves an end by half its width at most).
        const SequenceLayout laid =
            DiagramLayoutEngine::layout(*diagram, DiagramRenderer::textMeasurer());
        ASSERT_EQ(laid.heads.size(), diagram->participants.size()) << reading.file;
        ASSERT_EQ(laid.arrows.size(), diagram->messages.size()) << reading.file;
        const auto lifeline = [&](const std::string& id) {
            for (std::size_t i = 0; i < diagram->participants.size(); ++i)
                if (diagram->participants[i].id == id)
                    return laid.heads[i].lifelineX();
            return -1000.0;
        };
        for (std::size_t i = 0; i < laid.arrows.size(); ++i) {
            const auto& message = diagram->messages[i];
            EXPECT_NEAR(laid.arrows[i].fromX, lifeline(message.from), 8)
                << reading.file << ": " << message.text;
            if (message.from != message.to) {
                EXPECT_NEAR(laid.arrows[i].toX, lifeline(message.to), 8)
                    << reading.file << ": " << message.text;
            }
        }
        // A frame round a message to oneself holds the text beside its loop.
        for (const auto& arrow : laid.arrows) {
            if (!arrow.isSelfMessage)
                continue;
            const double textEnd =
                arrow.toX + 8 + DiagramRenderer::textMeasurer()(arrow.text, 10.5).width;
            for (const auto& frame : laid.frames)
                if (frame.rect.minY() < arrow.y && arrow.y < frame.rect.maxY() &&
                    frame.rect.minX() < arrow.fromX && arrow.fromX < frame.rect.maxX()) {
                    EXPECT_LE(textEnd, frame.rect.maxX()) << reading.file << ": " << arrow.text;
                }
        }
    }
}

std::string cardinality(ERDiagram::Cardinality card) {
    switch (card) {
        case ERDiagram::Cardinality::one:
            return "1";
        case ERDiagram::Cardinality::zeroOrOne:
            return "0..1";
        case ERDiagram::Cardinality::oneOrMore:
            return "1..*";
        case ERDiagram::Cardinality::zeroOrMore:
            return "0..*";
    }
    return "?";
}

std::vector<std::string> erFacts(const ERDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& entity : diagram.entities) {
        facts.push_back("e: " + entity.name + (entity.alias.empty() ? "" : "=" + entity.alias));
        for (const auto& attribute : entity.attributes)
            facts.push_back("a: " + entity.name + "|" + attribute.type + "|" +
                            DiagramLayoutEngine::erAttributeShownName(attribute.name) +
                            (attribute.keys.empty() ? "" : "|" + attribute.keyBadge()));
    }
    for (const auto& r : diagram.relations)
        facts.push_back("r: " + r.from + " " + cardinality(r.fromCard) +
                        (r.identifying ? " -- " : " .. ") + cardinality(r.toCard) + " " + r.to +
                        "|" + r.label);
    return facts;
}

// Real ER diagrams: every entity with its attributes (type, name, keys) and every relation
// with its cardinalities and label, drawn from the box of one entity to the box of the other.
// Facts: "e: entity", "a: entity|type|name[|keys]" (the name as its box shows it),
// "r: from card -- card to|label" (cardinalities
// as 1, 0..1, 1..*, 0..*).
TEST(StatementsAsWritten, ERDiagramsFromOtherProjectsDrawnWhole) {
    const KindReading readings[] = {
        // Fresh batch G: pear and FlowG. Entities with empty braces; types "str[]" and
        // "map[string]string", a name "password[1]"; attributes indented by tabs.
        {"pear_hyperdb_schema",
         "e: node\na: node|string|host\na: node|unit|port\ne: dht\ne: keyPair\n"
         "a: keyPair|fixed32|publicKey\na: keyPair|fixed32|secretKey\ne: identity\n"
         "r: dht 1 -- 0..* node|nodes\nr: identity 1 -- 1 keyPair|keyPair",
         "2@3"},
        {"flowg_jetstream",
         "e: Configuration\na: Configuration|str[]|servers\na: Configuration|str|subject\n"
         "a: Configuration|str|body\na: Configuration|str|message_id\n"
         "a: Configuration|str|expected_stream\na: Configuration|int|publish_timeout\n"
         "a: Configuration|map[string]string|headers\na: Configuration|str|auth_mode\n"
         "a: Configuration|str|username\na: Configuration|str|password\n"
         "a: Configuration|str|token\na: Configuration|str|credentials\n"
         "a: Configuration|str|tls_ca\na: Configuration|str|tls_certificate\n"
         "a: Configuration|str|tls_private_key\na: Configuration|str|tls_server_name\n"
         "a: Configuration|bool|tls_insecure_skip_verify",
         "2@5"},
        {"flowg_clickhouse",
         "e: Configuration\na: Configuration|str|address\na: Configuration|str|username\n"
         "a: Configuration|str|password[1]\na: Configuration|bool|tls\n"
         "a: Configuration|str|db\na: Configuration|str|table",
         "2@5"},
        {"mermaid_demos_1871", "e: A\ne: B\nr: A 1 -- 0..* B|label"},
        {"docsify_mermaid_zoom_demo",
         "e: CUSTOMER\ne: DELIVERY-ADDRESS\ne: ORDER\ne: INVOICE\ne: ORDER-ITEM\n"
         "e: PRODUCT-CATEGORY\ne: PRODUCT\nr: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|has\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: CUSTOMER 1 -- 0..* INVOICE|liable for\n"
         "r: DELIVERY-ADDRESS 1 -- 0..* ORDER|receives\nr: INVOICE 1 -- 1..* ORDER|covers\n"
         "r: ORDER 1 -- 1..* ORDER-ITEM|includes\n"
         "r: PRODUCT-CATEGORY 1 -- 1..* PRODUCT|contains\n"
         "r: PRODUCT 1 -- 0..* ORDER-ITEM|ordered in"},
        {"prisma_erd_generator_readme",
         "e: Article\na: Article|String|id\na: Article|String|title\na: Article|String|body",
         "2@3"},
        {"prisma_erd_generator_readme_2",
         "e: User\na: User|Int|id\na: User|String|email\na: User|String|firstName\n"
         "a: User|String|lastName\na: User|Int|tenantId",
         "2@3"},
        {"typeorm_erd_readme",
         "e: cart_item\na: cart_item|bigint|id|PK\na: cart_item|bigint|productId|FK\n"
         "a: cart_item|bigint|cartId|FK\na: cart_item|varchar|sku\na: cart_item|float|price\n"
         "a: cart_item|float|discount\na: cart_item|smallint|quantity\n"
         "a: cart_item|tinyint|active\na: cart_item|datetime|createdAt\n"
         "a: cart_item|datetime|updatedAt\na: cart_item|text|content\n"
         "e: category\na: category|bigint|id|PK\na: category|bigint|parentId|FK\n"
         "a: category|varchar|title\na: category|varchar|metaTitle\na: category|varchar|slug\n"
         "a: category|text|content\n"
         "e: product_meta\na: product_meta|bigint|id|PK\na: product_meta|bigint|productId|FK\n"
         "a: product_meta|varchar|key\na: product_meta|text|content\n"
         "e: product_review\na: product_review|bigint|id|PK\n"
         "a: product_review|bigint|productId|FK\na: product_review|bigint|parentId|FK\n"
         "a: product_review|varchar|title\na: product_review|smallint|rating\n"
         "a: product_review|tinyint|published\na: product_review|datetime|createdAt\n"
         "a: product_review|datetime|publishedAt\na: product_review|text|content\n"
         "e: tag\na: tag|bigint|id|PK\na: tag|varchar|title\na: tag|varchar|metaTitle\n"
         "a: tag|varchar|slug\na: tag|text|content\n"
         "e: product\na: product|bigint|id|PK\na: product|bigint|userId|FK\n"
         "a: product|varchar|title\na: product|varchar|metaTitle\na: product|varchar|slug\n"
         "a: product|tinytext|summary\na: product|smallint|type\na: product|varchar|sku\n"
         "a: product|float|price\na: product|float|discount\na: product|smallint|quantity\n"
         "a: product|tinyint|shop\na: product|datetime|createdAt\n"
         "a: product|datetime|updatedAt\na: product|datetime|publishedAt\n"
         "a: product|datetime|startsAt\na: product|datetime|endsAt\na: product|text|content\n"
         "e: order_item\na: order_item|bigint|id|PK\na: order_item|bigint|productId|FK\n"
         "a: order_item|bigint|orderId|FK\na: order_item|varchar|sku\n"
         "a: order_item|float|price\na: order_item|float|discount\n"
         "a: order_item|smallint|quantity\na: order_item|datetime|createdAt\n"
         "a: order_item|datetime|updatedAt\na: order_item|text|content\n"
         "e: transaction\na: transaction|bigint|id|PK\na: transaction|bigint|userId|FK\n"
         "a: transaction|bigint|orderId|FK\na: transaction|varchar|code\n"
         "a: transaction|smallint|type\na: transaction|smallint|mode\n"
         "a: transaction|smallint|status\na: transaction|datetime|createdAt\n"
         "a: transaction|datetime|updatedAt\na: transaction|text|content\n"
         "e: order\na: order|bigint|id|PK\na: order|bigint|userId|FK\n"
         "a: order|varchar|sessionId\na: order|varchar|token\na: order|smallint|status\n"
         "a: order|float|subTotal\na: order|float|itemDiscount\na: order|float|tax\n"
         "a: order|float|shipping\na: order|float|total\na: order|varchar|promo\n"
         "a: order|float|discount\na: order|float|grandTotal\na: order|varchar|firstName\n"
         "a: order|varchar|middleName\na: order|varchar|lastName\na: order|varchar|mobile\n"
         "a: order|varchar|email\na: order|varchar|line1\na: order|varchar|line2\n"
         "a: order|varchar|city\na: order|varchar|province\na: order|varchar|country\n"
         "a: order|datetime|createdAt\na: order|datetime|updatedAt\na: order|text|content\n"
         "e: user\na: user|bigint|id|PK\na: user|enum|role\na: user|varchar|firstName\n"
         "a: user|varchar|middleName\na: user|varchar|lastName\na: user|varchar|mobile\n"
         "a: user|varchar|email\na: user|varchar|passwordHash\na: user|tinyint|admin\n"
         "a: user|tinyint|vendor\na: user|datetime|registeredAt\n"
         "a: user|datetime|lastLogin\na: user|tinytext|intro\na: user|text|profile\n"
         "e: cart\na: cart|bigint|id|PK\na: cart|bigint|userId|FK\na: cart|varchar|sessionId\n"
         "a: cart|varchar|token\na: cart|smallint|status\na: cart|varchar|firstName\n"
         "a: cart|varchar|middleName\na: cart|varchar|lastName\na: cart|varchar|mobile\n"
         "a: cart|varchar|email\na: cart|varchar|line1\na: cart|varchar|line2\n"
         "a: cart|varchar|city\na: cart|varchar|province\na: cart|varchar|country\n"
         "a: cart|datetime|createdAt\na: cart|datetime|updatedAt\na: cart|text|content\n"
         "e: product_category\na: product_category|bigint|categoryId|PK\n"
         "a: product_category|bigint|productId|PK\n"
         "e: product_tag\na: product_tag|bigint|productId|PK\na: product_tag|bigint|tagId|PK\n"
         "r: cart_item 1..* -- 1 cart|cart\nr: cart_item 1..* -- 1 product|product\n"
         "r: category 1..* -- 1 category|parent\n"
         "r: category 1 -- 1..* product_category|products\n"
         "r: product_meta 1..* -- 1 product|product\n"
         "r: product_review 1..* -- 1 product_review|parent\n"
         "r: product_review 1..* -- 1 product|product\nr: tag 1 -- 1..* product_tag|products\n"
         "r: product 1..* -- 1 user|user\nr: product 1 -- 1..* product_category|categories\n"
         "r: product 1 -- 1..* product_tag|tags\nr: order_item 1..* -- 1 order|order\n"
         "r: order_item 1..* -- 1 product|product\nr: transaction 1..* -- 1 order|order\n"
         "r: transaction 1..* -- 1 user|user\nr: order 1..* -- 1 user|user\nr: cart 1..* -- 1 "
         "user|user"},
        {"zenstack_markdown_readme",
         "e: Post\na: Post|String|id|PK\na: Post|DateTime|createdAt\n"
         "a: Post|DateTime|updatedAt\na: Post|String|title\na: Post|Boolean|published\n"
         "a: Post|String|authorId|FK\ne: User\nr: Post 0..* -- 1 User|author"},
        {"zenstack_markdown_readme_2",
         "e: User\na: User|String|id|PK\na: User|String|name\na: User|String|email\n"
         "a: User|DateTime|emailVerified\na: User|String|password\na: User|String|image\n"
         "e: Post\nr: User 1 -- 0..* Post|posts",
         "2@4"},
        {"mermaid_examples_1",
         "e: CUSTOMER\na: CUSTOMER|string|id\na: CUSTOMER|string|name\na: CUSTOMER|string|email\n"
         "e: ORDER\na: ORDER|string|id\na: ORDER|date|orderDate\na: ORDER|string|status\n"
         "e: ORDER_ITEM\na: ORDER_ITEM|int|quantity\na: ORDER_ITEM|float|price\ne: PRODUCT\n"
         "a: PRODUCT|string|id\na: PRODUCT|string|name\na: PRODUCT|float|price\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* ORDER_ITEM|contains\n"
         "r: PRODUCT 1 -- 0..* ORDER_ITEM|includes"},
        {"mermaid_examples_2",
         "e: USER\na: USER|string|id|PK\na: USER|string|email|UK\na: USER|string|country\n"
         "e: SUBSCRIPTION\na: SUBSCRIPTION|string|id|PK\na: SUBSCRIPTION|string|userId|FK\n"
         "a: SUBSCRIPTION|string|planId|FK\na: SUBSCRIPTION|date|startedAt\n"
         "a: SUBSCRIPTION|bool|autoRenew\ne: PLAN\na: PLAN|string|id|PK\na: PLAN|string|name\n"
         "a: PLAN|float|monthlyPrice\ne: WATCH_HISTORY\na: WATCH_HISTORY|string|userId|FK\n"
         "a: WATCH_HISTORY|string|episodeId|FK\na: WATCH_HISTORY|date|watchedAt\n"
         "a: WATCH_HISTORY|int|secondsWatched\ne: EPISODE\na: EPISODE|string|id|PK\n"
         "a: EPISODE|string|showId|FK\na: EPISODE|int|seasonNumber\na: EPISODE|int|episodeNumber\n"
         "e: SHOW\na: SHOW|string|id|PK\na: SHOW|string|title\na: SHOW|string|genre\n"
         "r: USER 1 -- 0..* SUBSCRIPTION|has\nr: PLAN 1 -- 0..* SUBSCRIPTION|subscribed via\n"
         "r: USER 1 -- 0..* WATCH_HISTORY|logs\nr: EPISODE 1 -- 0..* WATCH_HISTORY|appears in\n"
         "r: SHOW 1 -- 1..* EPISODE|contains",
         "2@9"},
        {"beautiful_mermaid_readme",
         "e: CUSTOMER\ne: ORDER\ne: LINE_ITEM\ne: PRODUCT\nr: CUSTOMER 1 -- 0..* ORDER|places\n"
         "r: ORDER 1 -- 1..* LINE_ITEM|contains\nr: PRODUCT 1 -- 0..* LINE_ITEM|is in"},
        {"reveal_js_mermaid_plugin_index",
         "e: CUSTOMER\ne: ORDER\ne: LINE-ITEM\ne: DELIVERY-ADDRESS\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains\n"
         "r: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|uses"},
        {"bytemd_plugin_mermaid",
         "e: CUSTOMER\ne: ORDER\ne: LINE-ITEM\ne: DELIVERY-ADDRESS\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains\n"
         "r: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|uses"},
        {"merval_other_diagrams_test",
         "e: CUSTOMER\ne: ORDER\ne: LINE-ITEM\ne: DELIVERY-ADDRESS\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains\n"
         "r: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|uses"},
        {"reveal_js_mermaid_plugin_index_2",
         "e: Client\ne: Order\nr: Client 1 -- 0..* Order|places"},
        {"blocknote_mermaid_example",
         "e: CUSTOMER\ne: DELIVERY-ADDRESS\ne: ORDER\ne: INVOICE\ne: ORDER-ITEM\n"
         "e: PRODUCT-CATEGORY\ne: PRODUCT\nr: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|has\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: CUSTOMER 1 -- 0..* INVOICE|liable for\n"
         "r: DELIVERY-ADDRESS 1 -- 0..* ORDER|receives\nr: INVOICE 1 -- 1..* ORDER|covers\n"
         "r: ORDER 1 -- 1..* ORDER-ITEM|includes\n"
         "r: PRODUCT-CATEGORY 1 -- 1..* PRODUCT|contains\n"
         "r: PRODUCT 1 -- 0..* ORDER-ITEM|ordered in"},
        {"monadic_chat_er_doc",
         "e: CAR\na: CAR|string|registrationNumber|PK\na: CAR|string|make\na: CAR|string|model\n"
         "a: CAR|string[]|parts\ne: NAMED-DRIVER\na: "
         "NAMED-DRIVER|string|carRegistrationNumber|PK,FK\n"
         "a: NAMED-DRIVER|string|driverLicence|PK,FK\ne: PERSON\n"
         "a: PERSON|string|driversLicense|PK\na: PERSON|string(99)|firstName\n"
         "a: PERSON|string|lastName\na: PERSON|string|phone|UK\na: PERSON|int|age\ne: "
         "MANUFACTURER\n"
         "r: CAR 1 -- 0..* NAMED-DRIVER|allows\nr: PERSON 1 -- 0..* NAMED-DRIVER|is\n"
         "r: MANUFACTURER 1 -- 0..* CAR|makes",
         "2@11"},
        {"monadic_chat_er_doc_2",
         "e: p=Person\na: p|string|firstName\na: p|string|lastName\ne: a=Customer Account\n"
         "a: a|string|email\n"
         "r: p 1 -- 0..1 a|has"},
        {"monadic_chat_er_doc_3",
         "e: CUSTOMER\na: CUSTOMER|string|name\na: CUSTOMER|string|custNumber\n"
         "a: CUSTOMER|string|sector\ne: ORDER\na: ORDER|int|orderNumber\n"
         "a: ORDER|string|deliveryAddress\ne: LINE-ITEM\na: LINE-ITEM|string|productCode\n"
         "a: LINE-ITEM|int|quantity\na: LINE-ITEM|float|pricePerUnit\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains"},
        {"monadic_chat_er_doc_4",
         "e: CUSTOMER\ne: ORDER\ne: LINE-ITEM\ne: DELIVERY-ADDRESS\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains\n"
         "r: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|uses"},
        {"monadic_chat_er_doc_5",
         "e: CAR\ne: NAMED-DRIVER\ne: PERSON\nr: CAR 1 -- 0..* NAMED-DRIVER|allows\n"
         "r: PERSON 1 -- 0..* NAMED-DRIVER|is"},
        {"nao1215_markdown",
         "e: teachers\na: teachers|int|id|PK,UK\na: teachers|string|name\ne: students\n"
         "a: students|int|id|PK,UK\na: students|string|name\na: students|int|teacher_id|FK,UK\n"
         "e: schools\na: schools|int|id|PK,UK\na: schools|string|name\n"
         "a: schools|int|teacher_id|FK,UK\n"
         "r: teachers 1 -- 0..* students|Teacher has many students\n"
         "r: teachers 1..* .. 1 schools|School has many teachers",
         "2@5"},
        {"beautiful_mermaid_test_keys",
         "e: CUSTOMER\na: CUSTOMER|int|id|PK\na: CUSTOMER|string|name\na: "
         "CUSTOMER|string|email|UK\n"
         "e: ORDER\na: ORDER|int|id|PK\na: ORDER|date|created\na: ORDER|int|customer_id|FK\n"
         "e: LINE_ITEM\na: LINE_ITEM|int|id|PK\na: LINE_ITEM|int|quantity\n"
         "a: LINE_ITEM|int|order_id|FK\na: LINE_ITEM|int|product_id|FK\ne: PRODUCT\n"
         "a: PRODUCT|int|id|PK\na: PRODUCT|string|name\na: PRODUCT|float|price\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE_ITEM|contains\n"
         "r: PRODUCT 1 -- 0..* LINE_ITEM|includes"},
        {"beautiful_mermaid_test_dotted",
         "e: ORDER\ne: LINE_ITEM\ne: SHIPMENT\ne: PRODUCT\ne: REVIEW\n"
         "r: ORDER 1 -- 1..* LINE_ITEM|contains\nr: ORDER 1 .. 0..* SHIPMENT|ships-via\n"
         "r: PRODUCT 1 -- 0..* LINE_ITEM|includes\nr: PRODUCT 1 .. 0..* REVIEW|receives"},
        {"beautiful_mermaid_test_attributes",
         "e: CUSTOMER\na: CUSTOMER|string|name\na: CUSTOMER|int|age\na: CUSTOMER|string|email"},
        {"beautiful_mermaid_test_foreign_key",
         "e: ORDER\na: ORDER|int|id|PK\na: ORDER|int|customer_id|FK"},
        {"md_editor_v3_template", "e: CAR\ne: NAMED-DRIVER\nr: CAR 1 -- 0..* NAMED-DRIVER|allows"},
        {"beautiful_mermaid_multiline_test",
         "e: CUSTOMER\ne: ORDER\nr: CUSTOMER 1 -- 0..* ORDER|places<br>orders"},
        {"beautiful_mermaid_ascii_multiline_test",
         "e: Entity<br>Name\na: Entity<br>Name|string|id"},
        {"beautiful_mermaid_ascii_multiline_test_2", "e: A\ne: B\nr: A 1 -- 0..* B|has<br>many"},
        {"kdense_docs_1",
         "e: TEAM\na: TEAM|uuid|id|PK\na: TEAM|string|name\na: TEAM|string|department\n"
         "e: PROJECT\na: PROJECT|uuid|id|PK\na: PROJECT|uuid|team_id|FK\n"
         "a: PROJECT|string|title\na: PROJECT|string|status\na: PROJECT|date|deadline\n"
         "e: TASK\na: TASK|uuid|id|PK\na: TASK|uuid|project_id|FK\n"
         "a: TASK|uuid|assignee_id|FK\na: TASK|string|title\na: TASK|string|priority\n"
         "a: TASK|string|status\ne: COMMENT\na: COMMENT|uuid|id|PK\n"
         "a: COMMENT|uuid|task_id|FK\na: COMMENT|uuid|author_id|FK\na: COMMENT|text|body\n"
         "a: COMMENT|timestamp|created_at\ne: MEMBER\na: MEMBER|uuid|id|PK\n"
         "a: MEMBER|uuid|team_id|FK\na: MEMBER|string|name\na: MEMBER|string|email\n"
         "a: MEMBER|string|role\nr: TEAM 1 .. 0..* PROJECT|owns\n"
         "r: PROJECT 1 .. 0..* TASK|contains\nr: TASK 1 .. 0..* COMMENT|has\n"
         "r: TEAM 1 .. 0..* MEMBER|includes\nr: MEMBER 1 .. 0..* TASK|assigned to\n"
         "r: MEMBER 1 .. 0..* COMMENT|writes",
         "2@13"},
        {"kdense_docs_2",
         "e: TENANT\na: TENANT|uuid|id|PK\na: TENANT|string|name\n"
         "a: TENANT|string|subdomain\na: TENANT|string|tier\na: TENANT|boolean|active\n"
         "a: TENANT|timestamp|created_at\ne: ORGANIZATION\na: ORGANIZATION|uuid|id|PK\n"
         "a: ORGANIZATION|uuid|tenant_id|FK\na: ORGANIZATION|string|name\n"
         "a: ORGANIZATION|string|billing_email\na: ORGANIZATION|int|seat_count\ne: USER\n"
         "a: USER|uuid|id|PK\na: USER|uuid|org_id|FK\na: USER|string|email\n"
         "a: USER|string|display_name\na: USER|string|status\n"
         "a: USER|timestamp|last_login\ne: SUBSCRIPTION\na: SUBSCRIPTION|uuid|id|PK\n"
         "a: SUBSCRIPTION|uuid|org_id|FK\na: SUBSCRIPTION|uuid|plan_id|FK\n"
         "a: SUBSCRIPTION|string|status\na: SUBSCRIPTION|date|current_period_start\n"
         "a: SUBSCRIPTION|date|current_period_end\ne: ROLE\na: ROLE|uuid|id|PK\n"
         "a: ROLE|uuid|tenant_id|FK\na: ROLE|string|name\na: ROLE|string|description\n"
         "a: ROLE|boolean|system_role\ne: PERMISSION\na: PERMISSION|uuid|id|PK\n"
         "a: PERMISSION|uuid|role_id|FK\na: PERMISSION|string|resource\n"
         "a: PERMISSION|string|action\na: PERMISSION|string|scope\ne: PLAN\n"
         "a: PLAN|uuid|id|PK\na: PLAN|string|name\na: PLAN|int|price_cents\n"
         "a: PLAN|int|seat_limit\na: PLAN|jsonb|features\na: PLAN|boolean|active\n"
         "e: INVOICE\na: INVOICE|uuid|id|PK\na: INVOICE|uuid|subscription_id|FK\n"
         "a: INVOICE|int|amount_cents\na: INVOICE|string|currency\n"
         "a: INVOICE|string|status\na: INVOICE|timestamp|issued_at\ne: AUDIT_LOG\n"
         "a: AUDIT_LOG|uuid|id|PK\na: AUDIT_LOG|uuid|tenant_id|FK\n"
         "a: AUDIT_LOG|uuid|user_id|FK\na: AUDIT_LOG|string|action\n"
         "a: AUDIT_LOG|string|resource_type\na: AUDIT_LOG|uuid|resource_id\n"
         "a: AUDIT_LOG|jsonb|metadata\na: AUDIT_LOG|timestamp|created_at\ne: API_KEY\n"
         "a: API_KEY|uuid|id|PK\na: API_KEY|uuid|user_id|FK\na: API_KEY|string|prefix\n"
         "a: API_KEY|string|hash\na: API_KEY|string|name\n"
         "a: API_KEY|timestamp|expires_at\na: API_KEY|boolean|revoked\n"
         "r: TENANT 1 .. 0..* ORGANIZATION|contains\n"
         "r: ORGANIZATION 1 .. 0..* USER|employs\n"
         "r: ORGANIZATION 1 .. 1 SUBSCRIPTION|holds\nr: USER 0..* .. 0..* ROLE|assigned\n"
         "r: ROLE 1 .. 0..* PERMISSION|grants\n"
         "r: SUBSCRIPTION 0..* .. 1 PLAN|subscribes to\n"
         "r: SUBSCRIPTION 1 .. 0..* INVOICE|generates\n"
         "r: USER 1 .. 0..* AUDIT_LOG|produces\nr: TENANT 1 .. 0..* AUDIT_LOG|scoped to\n"
         "r: USER 1 .. 0..* API_KEY|owns",
         "2@17"},
        {"kdense_docs_3",
         "e: ENTITY_A\na: ENTITY_A|uuid|id|PK\na: ENTITY_A|string|name\ne: ENTITY_B\n"
         "a: ENTITY_B|uuid|id|PK\na: ENTITY_B|uuid|entity_a_id|FK\n"
         "a: ENTITY_B|string|value\ne: ENTITY_C\nr: ENTITY_A 1 .. 0..* ENTITY_B|has many\n"
         "r: ENTITY_B 1 .. 1 ENTITY_C|belongs to",
         "2@9"},
        // Fresh batch A (hail): primary keys written in bold (read as the box shows them, a
        // Markdown label), empty comments, relations written with no space round them and
        // entities named only by their relations.
        {"hail_billing_projects",
         "e: billing_project_users\n"
         "a: billing_project_users|varchar(100)|`**billing_project**`|FK\n"
         "a: billing_project_users|varchar(100)|`**user**`\n"
         "a: billing_project_users|varchar(100)|user_cs\ne: billing_projects\n"
         "a: billing_projects|varchar(100)|`**name**`\na: billing_projects|enum|status\n"
         "a: billing_projects|double|limit\na: billing_projects|bigint|msec_mcpu\n"
         "a: billing_projects|varchar(100)|name_cs\n"
         "e: aggregated_billing_project_user_resources_v3\n"
         "a: aggregated_billing_project_user_resources_v3|VARCHAR(100)|`**billing_project**`|FK\n"
         "a: aggregated_billing_project_user_resources_v3|VARCHAR(100)|`**user**`\n"
         "a: aggregated_billing_project_user_resources_v3|INT|`**resource_id**`\n"
         "a: aggregated_billing_project_user_resources_v3|INT|`**token**`\n"
         "a: aggregated_billing_project_user_resources_v3|BIGINT|usage\ne: resources\n"
         "a: resources|varchar(100)|`**resource**`\na: resources|double|rate\n"
         "a: resources|int|resource_id\na: resources|int|deduped_resource_id\n"
         "r: billing_projects 1 -- 0..* aggregated_billing_project_user_resources_v3|name\n"
         "r: resources 1 -- 0..* aggregated_billing_project_user_resources_v3|resource_id\n"
         "r: billing_projects 1 -- 0..* billing_project_users|name"},
        {"hail_job_groups",
         "e: job_group_attributes\na: job_group_attributes|bigint|`**batch_id**`|FK\n"
         "a: job_group_attributes|int|`**job_group_id**`|FK\n"
         "a: job_group_attributes|varchar(100)|`**key**`\na: job_group_attributes|text|value\n"
         "e: job_groups\na: job_groups|bigint|`**batch_id**`|FK\n"
         "a: job_groups|int|`**job_group_id**`\na: job_groups|varchar(100)|user\n"
         "a: job_groups|text|attributes\na: job_groups|int|cancel_after_n_failures\n"
         "a: job_groups|enum|state\na: job_groups|int|n_jobs\n"
         "a: job_groups|bigint|time_created\na: job_groups|bigint|time_completed\n"
         "a: job_groups|varchar(255)|callback\na: job_groups|int|update_id\ne: batches\n"
         "e: batch_updates\ne: jobs\nr: batches 1 -- 0..* job_groups|id\n"
         "r: batch_updates 1 -- 0..* job_groups|batch_id,update_id\n"
         "r: job_groups 1 -- 0..* job_group_attributes|batch_id,job_group_id\n"
         "r: job_groups 1 -- 0..* jobs|batch_id, job_group_id"},
        // Fresh batch C: CS3332 library and kodiak.
        // "NOT NULL" written after an attribute's name; keys "PK,FK"; comments in and between
        // the entities; a relation's colon against the entity's name.
        {"library_cs3332_database",
         "e: GENRE\na: GENRE|VARCHAR(50)|genre|PK\na: GENRE|TEXT|description\n"
         "e: MEMBERSHIP_TYPE\na: MEMBERSHIP_TYPE|VARCHAR(50)|type|PK\n"
         "a: MEMBERSHIP_TYPE|TEXT|description\ne: USER_ROLE\na: USER_ROLE|VARCHAR(50)|role|PK\n"
         "a: USER_ROLE|TEXT|description\ne: BOOK_STATUS\na: BOOK_STATUS|VARCHAR(50)|status|PK\n"
         "a: BOOK_STATUS|TEXT|description\ne: RESERVATION_STATUS\n"
         "a: RESERVATION_STATUS|VARCHAR(50)|status|PK\na: RESERVATION_STATUS|TEXT|description\n"
         "e: RENEWAL_STATUS\na: RENEWAL_STATUS|VARCHAR(50)|status|PK\n"
         "a: RENEWAL_STATUS|TEXT|description\ne: USER\na: USER|INTEGER|ID|PK\n"
         "a: USER|TEXT|name\na: USER|TEXT|address\na: USER|TEXT|phone_number\n"
         "a: USER|TEXT|email_address\na: USER|VARCHAR(50)|membership_type|FK\n"
         "a: USER|VARCHAR(50)|user_role|FK\na: USER|VARCHAR(50)|account_status\n"
         "a: USER|TEXT|password\ne: AUTHOR\na: AUTHOR|INTEGER|ID|PK\na: AUTHOR|TEXT|name\n"
         "e: BOOK\na: BOOK|VARCHAR(13)|ISBN|PK\na: BOOK|TEXT|title\na: BOOK|TEXT|publisher\n"
         "a: BOOK|INTEGER|edition\na: BOOK|DATE|publication_date\na: BOOK|TEXT|language\n"
         "a: BOOK|INTEGER|number_of_copies_available\na: BOOK|TEXT|book_cover_image\n"
         "a: BOOK|TEXT|description\ne: BOOK_GENRES\na: BOOK_GENRES|VARCHAR(13)|ISBN|PK,FK\n"
         "a: BOOK_GENRES|VARCHAR(50)|genre|PK,FK\ne: BOOK_AUTHOR\n"
         "a: BOOK_AUTHOR|VARCHAR(13)|ISBN|PK,FK\na: BOOK_AUTHOR|INTEGER|author_id|PK,FK\n"
         "e: BOOK_COPY\na: BOOK_COPY|INTEGER|ID|PK\na: BOOK_COPY|VARCHAR(13)|ISBN|FK\n"
         "a: BOOK_COPY|TEXT|shelf_location\na: BOOK_COPY|VARCHAR(50)|book_status|FK\n"
         "e: RESERVATION\na: RESERVATION|INTEGER|reservation_id|PK\n"
         "a: RESERVATION|INTEGER|book_id|FK\na: RESERVATION|INTEGER|borrower_id|FK\n"
         "a: RESERVATION|DATE|reservation_date\na: RESERVATION|DATE|expiration_date\n"
         "a: RESERVATION|VARCHAR(50)|reservation_status|FK\ne: DEPOSIT\n"
         "a: DEPOSIT|INTEGER|borrower_id|PK,FK\na: DEPOSIT|INTEGER|book_id|PK,FK\n"
         "a: DEPOSIT|DATE|issue_date\na: DEPOSIT|DATE|due_date\na: DEPOSIT|DATE|return_date\n"
         "a: DEPOSIT|INTEGER|overdue_fines\na: DEPOSIT|VARCHAR(50)|renewal_status|FK\n"
         "r: USER 1 -- 0..* MEMBERSHIP_TYPE|membership_type\n"
         "r: USER 1 -- 0..* USER_ROLE|user_role\nr: BOOK_GENRES 0..* -- 1 BOOK|genre\n"
         "r: BOOK_GENRES 0..* -- 1 GENRE|ISBN\nr: BOOK_AUTHOR 0..* -- 1 BOOK|ISBN\n"
         "r: BOOK_AUTHOR 0..* -- 1 AUTHOR|author_id\nr: BOOK_COPY 0..* -- 1 BOOK|ISBN\n"
         "r: BOOK_COPY 0..* -- 1 BOOK_STATUS|book_status\n"
         "r: RESERVATION 0..* -- 1 BOOK_COPY|book_id\n"
         "r: RESERVATION 0..* -- 1 USER|borrower_id\nr: DEPOSIT 0..* -- 1 USER|borrower_id\n"
         "r: DEPOSIT 0..* -- 1 BOOK_COPY|book_id\n"
         "r: DEPOSIT 0..* -- 1 RENEWAL_STATUS|renewal_status\n"
         "r: RESERVATION 0..* -- 1 RESERVATION_STATUS|reservation_status",
         "2@13"},
        // Five relations leaving one entity; a relation written with no space before an
        // entity's name.
        {"kodiak_model",
         "e: NAMESPACE\ne: CONCEPT\ne: FEATURE\ne: ENTITY\ne: DATA_IDENTIFIER\n"
         "e: DATA_REF_CONCEPT\nr: NAMESPACE 1 -- 0..* CONCEPT|contains\n"
         "r: NAMESPACE 1 -- 0..* FEATURE|contains\nr: NAMESPACE 1 -- 0..* ENTITY|contains\n"
         "r: NAMESPACE 1 -- 0..* DATA_IDENTIFIER|contains\n"
         "r: NAMESPACE 1 -- 0..* DATA_REF_CONCEPT|contains\n"
         "r: CONCEPT 0..* .. 0..* FEATURE|has\nr: CONCEPT 1 -- 0..* ENTITY|has\n"
         "r: ENTITY 1 -- 1..* DATA_IDENTIFIER|has\nr: ENTITY 1 -- 0..* DATA_REF_CONCEPT|has"},
        {"kodiak_namespace",
         "e: NAMESPACE\na: NAMESPACE|int|id|PK\na: NAMESPACE|string|uuid|UK\n"
         "a: NAMESPACE|string|name",
         "2@6"},
        // Fresh batch Q: prisma-erd-generator-markdown and Material for MkDocs. Attributes
        // indented by tabs with two spaces before their comments; a dashed relation of one or
        // more at both ends between entities named only by their relations.
        {"prisma_erd_generator_markdown_readme",
         "e: User\na: User|Int|id|PK\na: User|String|email\na: User|String|name\ne: Post\n"
         "a: Post|Int|id|PK\na: Post|String|title\na: Post|String|content\n"
         "a: Post|Boolean|published\na: Post|Int|authorId|FK\nr: Post 0..* -- 1 User|author",
         "2@3"},
        {"mkdocs_material_diagrams",
         "e: CUSTOMER\ne: ORDER\ne: LINE-ITEM\na: LINE-ITEM|string|name\n"
         "a: LINE-ITEM|int|pricePerUnit\ne: DELIVERY-ADDRESS\n"
         "r: CUSTOMER 1 -- 0..* ORDER|places\nr: ORDER 1 -- 1..* LINE-ITEM|contains\n"
         "r: CUSTOMER 1..* .. 1..* DELIVERY-ADDRESS|uses"},
        // Fresh batch S: Pierre MCP Server. Eight entities of seven to twelve attributes, keys
        // PK and FK, types "jsonb", "enum" and "bytes"; ten relations of one to none or more.
        {"pierre_database_architecture",
         "e: TENANTS\na: TENANTS|uuid|id|PK\na: TENANTS|string|name\na: TENANTS|string|plan_type\n"
         "a: TENANTS|jsonb|settings\na: TENANTS|timestamp|created_at\n"
         "a: TENANTS|timestamp|updated_at\ne: USERS\na: USERS|uuid|id|PK\n"
         "a: USERS|uuid|tenant_id|FK\na: USERS|string|email\na: USERS|string|provider_id\n"
         "a: USERS|enum|provider\na: USERS|boolean|is_active\na: USERS|timestamp|created_at\n"
         "a: USERS|timestamp|last_login\ne: API_KEYS\na: API_KEYS|string|id|PK\n"
         "a: API_KEYS|uuid|user_id|FK\na: API_KEYS|uuid|tenant_id|FK\na: API_KEYS|string|name\n"
         "a: API_KEYS|text|description\na: API_KEYS|enum|tier\na: API_KEYS|string|key_prefix\n"
         "a: API_KEYS|bytes|key_hash\na: API_KEYS|boolean|is_active\n"
         "a: API_KEYS|timestamp|expires_at\na: API_KEYS|timestamp|last_used_at\n"
         "a: API_KEYS|timestamp|created_at\ne: USER_TOKENS\na: USER_TOKENS|uuid|id|PK\n"
         "a: USER_TOKENS|uuid|user_id|FK\na: USER_TOKENS|uuid|tenant_id|FK\n"
         "a: USER_TOKENS|enum|provider\na: USER_TOKENS|bytes|encrypted_access_token\n"
         "a: USER_TOKENS|bytes|encrypted_refresh_token\na: USER_TOKENS|timestamp|expires_at\n"
         "a: USER_TOKENS|timestamp|created_at\na: USER_TOKENS|timestamp|updated_at\n"
         "e: OAUTH_CONFIGS\na: OAUTH_CONFIGS|uuid|id|PK\na: OAUTH_CONFIGS|uuid|tenant_id|FK\n"
         "a: OAUTH_CONFIGS|enum|provider\na: OAUTH_CONFIGS|bytes|encrypted_client_id\n"
         "a: OAUTH_CONFIGS|bytes|encrypted_client_secret\na: OAUTH_CONFIGS|string|redirect_uri\n"
         "a: OAUTH_CONFIGS|jsonb|scopes\na: OAUTH_CONFIGS|boolean|is_active\n"
         "a: OAUTH_CONFIGS|timestamp|created_at\ne: RATE_LIMIT_RECORDS\n"
         "a: RATE_LIMIT_RECORDS|string|id|PK\na: RATE_LIMIT_RECORDS|uuid|tenant_id|FK\n"
         "a: RATE_LIMIT_RECORDS|string|resource_type\na: RATE_LIMIT_RECORDS|string|resource_id\n"
         "a: RATE_LIMIT_RECORDS|integer|tokens_remaining\n"
         "a: RATE_LIMIT_RECORDS|timestamp|last_refill\n"
         "a: RATE_LIMIT_RECORDS|timestamp|created_at\ne: A2A_AGENTS\n"
         "a: A2A_AGENTS|string|agent_id|PK\na: A2A_AGENTS|uuid|user_id|FK\n"
         "a: A2A_AGENTS|uuid|tenant_id|FK\na: A2A_AGENTS|string|name\n"
         "a: A2A_AGENTS|jsonb|capabilities\na: A2A_AGENTS|jsonb|metadata\n"
         "a: A2A_AGENTS|boolean|is_active\na: A2A_AGENTS|timestamp|registered_at\n"
         "a: A2A_AGENTS|timestamp|last_seen\ne: AUDIT_LOGS\na: AUDIT_LOGS|uuid|id|PK\n"
         "a: AUDIT_LOGS|uuid|tenant_id|FK\na: AUDIT_LOGS|uuid|user_id|FK\n"
         "a: AUDIT_LOGS|string|action\na: AUDIT_LOGS|jsonb|details\n"
         "a: AUDIT_LOGS|string|ip_address\na: AUDIT_LOGS|string|user_agent\n"
         "a: AUDIT_LOGS|timestamp|created_at\nr: TENANTS 1 -- 0..* USERS|contains\n"
         "r: TENANTS 1 -- 0..* API_KEYS|owns\nr: TENANTS 1 -- 0..* OAUTH_CONFIGS|configures\n"
         "r: TENANTS 1 -- 0..* RATE_LIMIT_RECORDS|manages\nr: TENANTS 1 -- 0..* A2A_AGENTS|hosts\n"
         "r: TENANTS 1 -- 0..* AUDIT_LOGS|tracks\nr: USERS 1 -- 0..* API_KEYS|creates\n"
         "r: USERS 1 -- 0..* USER_TOKENS|owns\nr: USERS 1 -- 0..* A2A_AGENTS|registers\n"
         "r: USERS 1 -- 0..* AUDIT_LOGS|performs"},
        // Fresh batch Z: Any Auth. Nine entities of four to seven attributes with PK and FK
        // keys, types "json" and "array", comments between them; nineteen relations with
        // quoted texts, many of them written again from the other end, one from an entity to
        // itself of none or more to none or one.
        {"any_auth_relationship_map",
         "e: User\na: User|string|id|PK\na: User|string|username\na: User|string|email\n"
         "a: User|string|hashed_password\na: User|boolean|email_verified\n"
         "a: User|boolean|disabled\na: User|json|metadata\n"
         "e: Organization\na: Organization|string|id|PK\na: Organization|string|name\n"
         "a: Organization|string|full_name\na: Organization|boolean|disabled\n"
         "a: Organization|json|metadata\n"
         "e: Project\na: Project|string|id|PK\na: Project|string|organization_id|FK\n"
         "a: Project|string|name\na: Project|string|full_name\na: Project|boolean|disabled\n"
         "a: Project|string|created_by|FK\na: Project|json|metadata\n"
         "e: Role\na: Role|string|id|PK\na: Role|string|name\na: Role|array|permissions\n"
         "a: Role|string|parent_id|FK\na: Role|boolean|disabled\n"
         "e: OrganizationMember\na: OrganizationMember|string|id|PK\n"
         "a: OrganizationMember|string|organization_id|FK\n"
         "a: OrganizationMember|string|user_id|FK\na: OrganizationMember|json|metadata\n"
         "e: ProjectMember\na: ProjectMember|string|id|PK\n"
         "a: ProjectMember|string|project_id|FK\na: ProjectMember|string|user_id|FK\n"
         "a: ProjectMember|json|metadata\n"
         "e: RoleAssignment\na: RoleAssignment|string|id|PK\n"
         "a: RoleAssignment|string|target_id|FK\na: RoleAssignment|string|role_id|FK\n"
         "a: RoleAssignment|string|resource_id|FK\n"
         "e: APIKey\na: APIKey|string|id|PK\na: APIKey|string|resource_id|FK\n"
         "a: APIKey|string|name\na: APIKey|string|hashed_key\na: APIKey|string|created_by|FK\n"
         "e: Invite\na: Invite|string|id|PK\na: Invite|string|resource_id|FK\n"
         "a: Invite|string|email\na: Invite|string|invited_by|FK\n"
         "a: Invite|string|temporary_token\n"
         "r: User 1 -- 0..* OrganizationMember|belongs to\n"
         "r: User 1 -- 0..* ProjectMember|belongs to\nr: User 1 -- 0..* RoleAssignment|has\n"
         "r: User 1 -- 0..* APIKey|creates\nr: User 1 -- 0..* Invite|creates\n"
         "r: Organization 1 -- 0..* OrganizationMember|contains\n"
         "r: Organization 1 -- 0..* Project|owns\n"
         "r: Project 1 -- 0..* ProjectMember|contains\nr: Project 1 -- 0..* APIKey|has\n"
         "r: Project 0..* -- 1 Organization|belongs to\nr: Role 0..* -- 0..1 Role|inherits from\n"
         "r: Role 1 -- 0..* RoleAssignment|referenced by\n"
         "r: RoleAssignment 0..* -- 1 User|user target\n"
         "r: RoleAssignment 0..* -- 1 APIKey|API key target\n"
         "r: OrganizationMember 0..* -- 1 Organization|in\n"
         "r: OrganizationMember 0..* -- 1 User|is\nr: ProjectMember 0..* -- 1 Project|in\n"
         "r: ProjectMember 0..* -- 1 User|is\nr: Invite 0..* -- 1 User|for"},
    };
    for (const KindReading& reading : readings) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram = expectReadAndDrawn<ERDiagram>("er", reading, erFacts, {}, parsed);
        if (!diagram)
            continue;
        const ERLayout laid = DiagramLayoutEngine::layout(*diagram, DiagramRenderer::textMeasurer(),
                                                          DiagramSpacing::regular);
        ASSERT_EQ(laid.edges.size(), diagram->relations.size()) << reading.file;
        ASSERT_EQ(laid.boxes.size(), diagram->entities.size()) << reading.file;
        // Boxes come in entity order, each titled with its entity's alias or name.
        std::map<std::string, Rect> frames;
        for (std::size_t i = 0; i < laid.boxes.size(); ++i) {
            EXPECT_EQ(laid.boxes[i].name, diagram->entities[i].title()) << reading.file;
            frames.emplace(diagram->entities[i].name, laid.boxes[i].frame);
        }
        for (std::size_t i = 0; i < laid.edges.size(); ++i) {
            const auto& relation = diagram->relations[i];
            EXPECT_TRUE(onBorder(laid.edges[i].start, frames[relation.from]))
                << reading.file << ": " << relation.from << " " << relation.label;
            EXPECT_TRUE(onBorder(laid.edges[i].end, frames[relation.to]))
                << reading.file << ": " << relation.to << " " << relation.label;
        }
    }
}

// An attribute name written in bold, as some schemas mark their keys ("**id**"), is drawn in
// bold without its markers; an empty comment ("") leaves nothing out, so the slide says
// nothing of it, while a comment with words is still named.
TEST(StatementsAsWritten, ERAttributeEmphasisDrawnAndEmptyCommentsUnnamed) {
    const std::string source =
        "erDiagram\n\tjobs {\n\t\tbigint **batch_id** FK \"\"\n\t\tint n_jobs  \"\"\n\t}\n";
    EXPECT_TRUE(MermaidParser::leftOutOfDrawing(source).empty());
    EXPECT_EQ(leftOutWords("erDiagram\nT {\nint a \"\"\nint b \"a note\"\n}\n"), "2@4");

    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const RenderScene::Text* key = nullptr;
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element)) {
            EXPECT_EQ(text->string.find('*'), std::string::npos) << text->string;
            if (text->string == "batch_id")
                key = text;
        }
    ASSERT_TRUE(key);
    ASSERT_EQ(key->styled.size(), 1u);
    ASSERT_EQ(key->styled[0].size(), 1u);
    EXPECT_TRUE(key->styled[0][0].bold);
    expectWholePicture(source, "as_written_er_bold_key.png", true);
}

// "NOT NULL" written after an attribute's name, as a schema writes a column, stays with that
// attribute: it is named in the warnings with its line, and no attribute "NOT NULL" is drawn.
TEST(StatementsAsWritten, ERNotNullAfterANameStaysWithItsAttribute) {
    const std::string source =
        "erDiagram\n    AUTHOR {\n        INTEGER ID PK\n        TEXT name NOT NULL\n    }\n";
    const auto parsed = MermaidParser::parse(source);
    const auto* diagram = parsed ? std::get_if<ERDiagram>(&*parsed) : nullptr;
    ASSERT_TRUE(diagram);
    EXPECT_EQ(erFacts(*diagram), (std::vector<std::string>{"e: AUTHOR", "a: AUTHOR|INTEGER|ID|PK",
                                                           "a: AUTHOR|TEXT|name"}));
    EXPECT_EQ(leftOutWords(source), "2@4");
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element)) {
            EXPECT_NE(text->string, "NOT");
            EXPECT_NE(text->string, "NULL");
        }
    expectWholePicture(source, "as_written_er_not_null.png", true);
}

std::string classRelationWord(ClassDiagram::RelationKind kind) {
    switch (kind) {
        case ClassDiagram::RelationKind::inheritance:
            return "inherits";
        case ClassDiagram::RelationKind::realization:
            return "realizes";
        case ClassDiagram::RelationKind::composition:
            return "composes";
        case ClassDiagram::RelationKind::aggregation:
            return "aggregates";
        case ClassDiagram::RelationKind::association:
            return "uses";
        case ClassDiagram::RelationKind::dependency:
            return "depends";
        case ClassDiagram::RelationKind::link:
            return "links";
    }
    return "?";
}

std::vector<std::string> classFacts(const ClassDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& c : diagram.classes) {
        facts.push_back("c: " + c.name + (c.label.empty() ? "" : "=" + c.label));
        for (const auto& attribute : c.attributes)
            facts.push_back("attr: " + c.name + "|" + attribute);
        for (const auto& method : c.methods)
            facts.push_back("op: " + c.name + "|" + method);
    }
    for (const auto& r : diagram.relations) {
        const std::string startMark = r.startKind && *r.startKind != r.kind
                                          ? " (" + classRelationWord(*r.startKind) + ")"
                                          : "";
        facts.push_back("r: " + r.from + startMark + " " + classRelationWord(r.kind) +
                        (r.startKind == r.kind ? " both ways " : " ") + r.to + "|" +
                        r.label.value_or("") +
                        (r.fromMultiplicity.empty() && r.toMultiplicity.empty()
                             ? ""
                             : "|" + r.fromMultiplicity + "|" + r.toMultiplicity));
    }
    return facts;
}

std::string stateEnd(const StateDiagram& scope, const std::string& id) {
    for (const auto& node : scope.nodes) {
        using Case = StateDiagram::Kind::Case;
        if (node.id == id &&
            (node.kind.kindCase() == Case::start || node.kind.kindCase() == Case::end))
            return "[*]";
    }
    return id;
}

void addStateFacts(const StateDiagram& scope, std::vector<std::string>& facts) {
    for (const auto& node : scope.nodes) {
        using Case = StateDiagram::Kind::Case;
        if (node.kind.kindCase() == Case::start || node.kind.kindCase() == Case::end)
            continue;
        // A choice, fork or join is drawn as a mark without its name.
        if (node.kind.kindCase() == Case::choice || node.kind.kindCase() == Case::fork ||
            node.kind.kindCase() == Case::join) {
            facts.push_back(std::string(node.kind.kindCase() == Case::choice ? "choice" : "bar") +
                            ": " + node.id + "|");
            continue;
        }
        // A state described over several lines reads as one fact, its lines apart by "<br/>".
        std::string label;
        for (const auto piece : base::text::split(node.label, '\n'))
            label += (label.empty() ? "" : "<br/>") + std::string(piece);
        facts.push_back("s: " + node.id + (node.label == node.id ? "" : "=" + label));
        if (const auto* inner = node.kind.inner())
            addStateFacts(*inner, facts);
    }
    // A transition drawn to a state inside a composite names that state.
    for (const auto& edge : scope.edges)
        facts.push_back(
            "t: " + (edge.innerFrom.empty() ? stateEnd(scope, edge.from) : edge.innerFrom) + ">" +
            (edge.innerTo.empty() ? stateEnd(scope, edge.to) : edge.innerTo) + "|" +
            edge.label.value_or(""));
}

// The transitions of every level as the layout draws them: those inside a composite before
// the rest of its level.
void stateEdgesInDrawingOrder(const StateDiagram& scope,
                              std::vector<const StateDiagram::Edge*>& edges) {
    for (const auto& node : scope.nodes)
        if (const auto* inner = node.kind.inner())
            stateEdgesInDrawingOrder(*inner, edges);
    for (const auto& edge : scope.edges)
        edges.push_back(&edge);
}

std::vector<std::string> stateFacts(const StateDiagram& diagram) {
    std::vector<std::string> facts;
    addStateFacts(diagram, facts);
    return facts;
}

// Real class and state diagrams: classes with their members and relations, states with
// their transitions; every relation drawn from the box it names to the box it names.
// Facts: "c: class", "attr: class|member", "op: class|method", "r: from kind to|label" ("r:
// from (kind) kind to|label" when the start carries a marker of its own kind);
// "s: state[=label]", "t: from>to|label" ("[*]" for the start and end).
TEST(StatementsAsWritten, ClassAndStateDiagramsFromOtherProjectsDrawnWhole) {
    const KindReading classes[] = {
        // Fresh batch G: PyPort and RegistryManager. Members ending "..."; front matter;
        // stereotypes of the author's own; relations with both multiplicities and no spaces.
        {"pyport_classes",
         "c: PortClient\nattr: PortClient|+AuthManager _auth_manager\n"
         "attr: PortClient|+RequestManager _request_manager\n"
         "attr: PortClient|+Blueprints _blueprints\nattr: PortClient|+Entities _entities\n"
         "attr: PortClient|+Actions _actions\nattr: PortClient|+Other services...\n"
         "attr: PortClient|+Other service properties...\n"
         "op: PortClient|+__init__(client_id, client_secret, ...)\n"
         "op: PortClient|+blueprints() Blueprints\nop: PortClient|+entities() Entities\n"
         "op: PortClient|+actions() Actions\n"
         "c: AuthManager\nattr: AuthManager|-str client_id\nattr: AuthManager|-str client_secret\n"
         "attr: AuthManager|-str token\nattr: AuthManager|-datetime token_expiry\n"
         "op: AuthManager|+__init__(client_id, client_secret)\nop: AuthManager|+get_token() str\n"
         "op: AuthManager|+refresh_token() str\nop: AuthManager|+is_token_valid() bool\n"
         "c: RequestManager\nattr: RequestManager|-AuthManager auth_manager\n"
         "attr: RequestManager|-str base_url\nattr: RequestManager|-RetryConfig retry_config\n"
         "op: RequestManager|+__init__(auth_manager, base_url, ...)\n"
         "op: RequestManager|+make_request(method, endpoint, ...) Response\n"
         "op: RequestManager|+_handle_response(response) Response\n"
         "op: RequestManager|+_handle_error(response) Exception\n"
         "c: BaseAPIService\nattr: BaseAPIService|-ApiClient _client\n"
         "attr: BaseAPIService|-str _resource_name\nattr: BaseAPIService|-str _response_key\n"
         "op: BaseAPIService|+__init__(client, resource_name, response_key)\n"
         "op: BaseAPIService|+_build_endpoint(*parts) str\n"
         "op: BaseAPIService|+_make_request_with_params(method, endpoint, ...) dict\n"
         "op: BaseAPIService|+_extract_response_data(response, key) dict\n"
         "op: BaseAPIService|+_handle_pagination_params(page, per_page) dict\n"
         "c: Blueprints\nop: Blueprints|+__init__(client)\n"
         "op: Blueprints|+get_blueprints(page, per_page, ...) List[Blueprint]\n"
         "op: Blueprints|+get_blueprint(blueprint_id, ...) Blueprint\n"
         "op: Blueprints|+create_blueprint(blueprint_data, ...) Blueprint\n"
         "op: Blueprints|+update_blueprint(blueprint_id, data, ...) Blueprint\n"
         "op: Blueprints|+delete_blueprint(blueprint_id, ...) bool\n"
         "c: Entities\nop: Entities|+__init__(client)\n"
         "op: Entities|+get_entities(blueprint_id, page, per_page, ...) List[Entity]\n"
         "op: Entities|+get_entity(blueprint_id, entity_id, ...) Entity\n"
         "op: Entities|+create_entity(blueprint_id, entity_data, ...) Entity\n"
         "op: Entities|+update_entity(blueprint_id, entity_id, data, ...) Entity\n"
         "op: Entities|+delete_entity(blueprint_id, entity_id, ...) bool\n"
         "op: Entities|+search_entities(query, ...) List[Entity]\n"
         "c: RetryConfig\nattr: RetryConfig|+int max_retries\nattr: RetryConfig|+float "
         "retry_delay\n"
         "attr: RetryConfig|+float max_delay\nattr: RetryConfig|+RetryStrategy retry_strategy\n"
         "attr: RetryConfig|+bool retry_jitter\nattr: RetryConfig|+Set[int] retry_status_codes\n"
         "attr: RetryConfig|+Set[Exception] retry_on\n"
         "op: RetryConfig|+__init__(max_retries, retry_delay, ...)\n"
         "r: PortClient uses AuthManager|\nr: PortClient uses RequestManager|\n"
         "r: PortClient uses Blueprints|\nr: PortClient uses Entities|\n"
         "r: RequestManager uses AuthManager|\nr: RequestManager uses RetryConfig|\n"
         "r: Blueprints inherits BaseAPIService|\nr: Entities inherits BaseAPIService|\n"
         "r: BaseAPIService uses RequestManager|"},
        {"registry_manager_domain_image",
         "c: RepositoryImage\nattr: RepositoryImage|+ Name: string\nc: Tag\nattr: Tag|+ Name: "
         "string\n"
         "c: Digest\nattr: Digest|+ Code: string\nc: ImageWithTags\n"
         "op: ImageWithTags|+ LoadTags(ImageName: string): List<Tag>\n"
         "r: RepositoryImage composes ImageWithTags||1|1\n"
         "r: Tag aggregates ImageWithTags||0..*|1\nr: Tag uses Digest||1|0..1"},
        {"registry_manager_app_service",
         "c: AppRequest\nc: AppResponse\nattr: AppResponse|+ Success: bool\n"
         "attr: AppResponse|+ ErrorMessage: string\nc: ImageListFullRequest\n"
         "c: ImageListWithTagsRequest\nattr: ImageListWithTagsRequest|+ Image: RepositryImage\n"
         "c: ImageListFullResponse\nattr: ImageListFullResponse|+ Images: IList<RepositryImage>\n"
         "c: ImageListWithTagsResponse\nattr: ImageListWithTagsResponse|+ Image: ImageWithTags\n"
         "r: ImageListFullRequest inherits AppRequest|\n"
         "r: ImageListFullResponse inherits AppResponse|\n"
         "r: ImageListWithTagsRequest inherits AppRequest|\n"
         "r: ImageListWithTagsResponse inherits AppResponse|"},
        // Fresh batch F.
        {"documentor_order_service",
         "c: OrderService\nattr: OrderService|-orderRepository: OrderRepository\n"
         "attr: OrderService|-paymentService: PaymentService\n"
         "op: OrderService|+processOrder(order: Order): OrderResult\n"
         "op: OrderService|+cancelOrder(orderId: Long): void\n"
         "op: OrderService|#validateOrder(order: Order): boolean\n"
         "op: OrderService|-calculateTotal(items: List<OrderItem>): BigDecimal\n"
         "c: OrderRepository\nop: OrderRepository|+save(order: Order): Order\n"
         "op: OrderRepository|+findById(id: Long): Optional<Order>\n"
         "op: OrderRepository|+findByCustomerId(customerId: Long): List<Order>\n"
         "c: PaymentService\nop: PaymentService|+processPayment(amount: BigDecimal): "
         "PaymentResult\n"
         "op: PaymentService|+refund(transactionId: String): RefundResult\n"
         "op: PaymentService|-validateCard(cardInfo: CardInfo): boolean\nc: Order\n"
         "attr: Order|-id: Long\nattr: Order|-customerId: Long\n"
         "attr: Order|-items: List<OrderItem>\nattr: Order|-status: OrderStatus\n"
         "attr: Order|-total: BigDecimal\nr: OrderService uses OrderRepository|uses\n"
         "r: OrderService uses PaymentService|delegates to\n"
         "r: OrderService uses Order|processes"},
        {"documentor_user_profile",
         "c: User\nattr: User|- id: Long\nattr: User|- email: String\n"
         "op: User|+ getProfile(): UserProfile\nc: UserProfile\nattr: UserProfile|- bio: String\n"
         "attr: UserProfile|- avatar: String\nop: UserProfile|+ update(bio: String): void\n"
         "r: User uses UserProfile||1|1"},
        {"remark_kroki_a11y_strategy",
         "c: Woordenlijst\nattr: Woordenlijst|-String[] woorden\n"
         "op: Woordenlijst|+sorteer() void\n"
         "op: Woordenlijst|+setSorteerStrategie(strategie) void\nc: SorteerStrategie\n"
         "op: SorteerStrategie|+sorteer(woorden) void\nc: MergeSort\n"
         "op: MergeSort|+sorteer(woorden) void\nc: ShellSort\n"
         "op: ShellSort|+sorteer(woorden) void\nc: QuickSort\n"
         "op: QuickSort|+sorteer(woorden) void\n"
         "r: Woordenlijst uses SorteerStrategie|huidigeStrategie\n"
         "r: MergeSort realizes SorteerStrategie|\nr: ShellSort realizes SorteerStrategie|\n"
         "r: QuickSort realizes SorteerStrategie|"},
        {"remark_kroki_a11y_ecommerce",
         "c: Customer\nattr: Customer|-String id\nattr: Customer|-String name\n"
         "attr: Customer|-String email\nop: Customer|+placeOrder(items) Order\nc: Order\n"
         "attr: Order|-String orderId\nattr: Order|-Date orderDate\n"
         "attr: Order|-OrderStatus status\nop: Order|+calculateTotal() Money\n"
         "op: Order|+ship() void\nc: OrderLine\nattr: OrderLine|-int quantity\n"
         "attr: OrderLine|-Money unitPrice\nop: OrderLine|+getSubtotal() Money\nc: Product\n"
         "attr: Product|-String sku\nattr: Product|-String name\nattr: Product|-Money price\n"
         "attr: Product|-int stockQuantity\nr: Customer uses Order|places|1|*\n"
         "r: Order uses OrderLine|contains|1|*\nr: OrderLine uses Product|refers to|*|1"},
        {"mermaid_demos_1871",
         "c: A\nc: B\nc: C\nc: D\nc: E\nc: F\nc: G\nc: H\nr: A inherits both ways B|\n"
         "r: C uses both ways D|\nr: E composes both ways F|\n"
         "r: G aggregates both ways H|"},
        {"docsify_mermaid_zoom_demo",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"ds_markdown_mermaid_plugin_readme_en",
         "c: Animal\nattr: Animal|+String name\nattr: Animal|+int age\n"
         "op: Animal|+makeSound()\nc: Dog\nop: Dog|+bark()\nc: Cat\nop: Cat|+meow()\n"
         "r: Dog inherits Animal|\nr: Cat inherits Animal|"},
        {"mermaid_readme",
         "c: Class01\nattr: Class01|int chimp\nattr: Class01|int gorilla\n"
         "op: Class01|size()\nc: AveryLongClass\nc: Class09\nc: C2\nc: C3\nc: Class07\n"
         "attr: Class07|Object[] elementData\nop: Class07|equals()\nc: Class10\n"
         "attr: Class10|int id\nop: Class10|size()\nr: AveryLongClass inherits Class01|Cool\n"
         "r: Class09 uses C2|Where am I?\nr: Class09 composes C3|\n"
         "r: Class09 inherits Class07|"},
        {"react_markdown_mermaid_readme",
         "c: Animal\nattr: Animal|+String name\nattr: Animal|+int age\n"
         "op: Animal|+makeSound()\nc: Dog\nop: Dog|+bark()\nr: Dog inherits Animal|"},
        {"mermaid_examples_1",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\nop: Animal|+isMammal()\n"
         "op: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\nop: Duck|+swim()\n"
         "op: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\nop: Fish|-canEat()\nc: Zebra\n"
         "attr: Zebra|+bool is_wild\nop: Zebra|+run()\nr: Duck inherits Animal|\n"
         "r: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"mermaid_examples_2",
         "c: Customer\nattr: Customer|+String name\nattr: Customer|+String email\n"
         "op: Customer|+register()\nop: Customer|+placeOrder() Order\nc: Order\n"
         "attr: Order|+Date createdAt\nattr: Order|+List<OrderItem> items\n"
         "op: Order|+addItem(Product product, int quantity)\nop: Order|+total() float\n"
         "c: OrderItem\nattr: OrderItem|+int quantity\nattr: OrderItem|+float unitPrice\n"
         "c: Product\nattr: Product|+String name\nattr: Product|+float price\nc: PaymentMethod\n"
         "op: PaymentMethod|+authorize(float amount) bool\nc: CreditCard\n"
         "attr: CreditCard|+String maskedNumber\nop: CreditCard|+authorize(float amount) bool\n"
         "c: GiftCard\nattr: GiftCard|+float balance\nop: GiftCard|+authorize(float amount) bool\n"
         "r: Customer uses Order|places|1|0..*\nr: OrderItem composes Order|contains|1..*|1\n"
         "r: OrderItem uses Product|refers to|0..*|1\nr: CreditCard realizes PaymentMethod|\n"
         "r: GiftCard realizes PaymentMethod|\nr: Order uses PaymentMethod|paid via",
         "22@2 0@43"},
        {"beautiful_mermaid_readme",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal() bool\nc: Duck\nattr: Duck|+String beakColor\nop: Duck|+swim()\n"
         "op: Duck|+quack()\nc: Fish\nr: Duck inherits Animal|\nr: Fish inherits Animal|"},
        {"hexo_filter_mermaid_diagrams_readme",
         "c: Class01\nattr: Class01|int chimp\nattr: Class01|int gorilla\nop: Class01|size()\n"
         "c: AveryLongClass\nc: Class03\nc: Class04\nc: Class05\nc: Class06\nc: Class07\n"
         "attr: Class07|Object[] elementData\nop: Class07|equals()\nc: Class08\nc: Class09\n"
         "c: C2\nc: C3\nr: AveryLongClass inherits Class01|Cool\nr: Class04 composes Class03|\n"
         "r: Class06 aggregates Class05|\nr: Class07 links Class08|\n"
         "r: Class09 uses C2|Where am i?\nr: Class09 composes C3|\nr: Class09 inherits Class07|\n"
         "r: Class08 uses both ways C2|Cool label"},
        {"reveal_js_mermaid_plugin_index",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"react_mermaid2_collection",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"blocknote_mermaid_example",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"bytemd_plugin_mermaid",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|"},
        {"pi_mermaid_readme",
         "c: Animal\nattr: Animal|+String name\nop: Animal|+eat() void\nc: Dog\n"
         "attr: Dog|+String breed\nop: Dog|+bark() void\nc: Cat\nattr: Cat|+bool isIndoor\n"
         "op: Cat|+meow() void\nr: Dog inherits Animal|\nr: Cat inherits Animal|"},
        {"merval_other_diagrams_test",
         "c: Animal\nattr: Animal|+String name\nattr: Animal|+int age\nop: Animal|+makeSound()\n"
         "c: Dog\nattr: Dog|+String breed\nop: Dog|+bark()\nr: Dog inherits Animal|"},
        {"merval_other_diagrams_test_2",
         "c: Animal\nattr: Animal|+String name\nop: Animal|+makeSound()"},
        {"monadic_chat_class_doc",
         "c: Animal\nattr: Animal|+int age\nattr: Animal|+String gender\n"
         "op: Animal|+isMammal()\nop: Animal|+mate()\nc: Duck\nattr: Duck|+String beakColor\n"
         "op: Duck|+swim()\nop: Duck|+quack()\nc: Fish\nattr: Fish|-int sizeInFeet\n"
         "op: Fish|-canEat()\nc: Zebra\nattr: Zebra|+bool is_wild\nop: Zebra|+run()\n"
         "r: Duck inherits Animal|\nr: Fish inherits Animal|\nr: Zebra inherits Animal|",
         "0@5"},
        {"monadic_chat_class_doc_2",
         "c: BankAccount\nattr: BankAccount|+String owner\nattr: BankAccount|+Bigdecimal balance\n"
         "op: BankAccount|+deposit(amount)\nop: BankAccount|+withdrawal(amount)"},
        {"monadic_chat_class_doc_3", "c: Animal\nc: Vehicle\nc: Car\nr: Car inherits Vehicle|"},
        {"monadic_chat_class_doc_4",
         "c: Animal=Animal with a label\nc: Car=Car with *! symbols\nr: Animal uses Car|"},
        {"monadic_chat_class_doc_5",
         "c: Animal Class!\nc: Car Class\nr: Animal Class! uses Car Class|"},
        {"monadic_chat_class_doc_6",
         "c: Square\nattr: Square|int id\nattr: Square|List<int> position\n"
         "attr: Square|-List<string> messages\nop: Square|setPoints(List<int> points)\n"
         "op: Square|getPoints() List<int>\nop: Square|+setMessages(List<string> messages)\n"
         "op: Square|+getMessages() List<string>\nop: Square|+getDistanceMatrix() List<List<int>>"},
        {"monadic_chat_class_doc_7",
         "c: classA\nc: classB\nc: classC\nc: classD\nc: classE\nc: classF\nc: classG\nc: classH\n"
         "c: classI\nc: classJ\nc: classK\nc: classL\nc: classM\nc: classN\nc: classO\nc: classP\n"
         "r: classB inherits classA|\nr: classD composes classC|\nr: classF aggregates classE|\n"
         "r: classH uses classG|\nr: classI links classJ|\nr: classL depends classK|\n"
         "r: classN realizes classM|\nr: classO links classP|"},
        {"monadic_chat_class_doc_8",
         "c: classA\nc: classB\nc: classC\nc: classD\nc: classE\nc: classF\nc: classG\nc: classH\n"
         "c: classI\nc: classJ\nc: classK\nc: classL\nc: classM\nc: classN\nc: classO\nc: classP\n"
         "r: classA inherits classB|Inheritance\nr: classC composes classD|Composition\n"
         "r: classE aggregates classF|Aggregation\nr: classG uses classH|Association\n"
         "r: classI links classJ|Link(Solid)\nr: classK depends classL|Dependency\n"
         "r: classM realizes classN|Realization\nr: classO links classP|Link(Dashed)"},
        {"monadic_chat_class_doc_9", "c: Animal\nc: Zebra\nr: Animal inherits both ways Zebra|"},
        {"monadic_chat_class_doc_10",
         "c: Triangle\nc: Rectangle\nattr: Rectangle|double width\nattr: Rectangle|double height",
         "1@2"},
        {"monadic_chat_class_doc_11",
         "c: Customer\nc: Ticket\nc: Student\nc: Course\nc: Galaxy\nc: Star\n"
         "r: Customer uses Ticket||1|*\nr: Student uses Course||1|1..*\n"
         "r: Galaxy uses Star|Contains||many"},
        {"monadic_chat_class_doc_12",
         "c: Shape\nattr: Shape|noOfVertices\nop: Shape|draw()\nc: Color\nattr: Color|RED\n"
         "attr: Color|BLUE\nattr: Color|GREEN\nattr: Color|WHITE\nattr: Color|BLACK"},
        {"monadic_chat_class_doc_13",
         "c: Student\nattr: Student|-idCard : IdCard\nc: IdCard\nattr: IdCard|-id : int\n"
         "attr: IdCard|-name : string\nc: Bike\nattr: Bike|-id : int\nattr: Bike|-name : string\n"
         "r: Student aggregates IdCard|carries|1|1\nr: Student aggregates Bike|rides|1|1",
         "22@2"},
        {"monadic_chat_class_doc_14", "c: Shape\nattr: Shape|noOfVertices\nop: Shape|draw()"},
        {"monadic_chat_class_doc_15", "c: MyClass", "0@2"},
        {"nao1215_markdown",
         "c: Order\nattr: Order|+string id\nop: Order|+Create(items []LineItem) error\n"
         "op: Order|+Pay() error\nc: LineItem\nattr: LineItem|+string sku\n"
         "attr: LineItem|+int quantity\nop: LineItem|+Subtotal() int\nc: PaymentGateway\n"
         "r: LineItem composes Order|contains|many|1\nr: Order uses PaymentGateway|uses",
         "22@5 0@21"},
        {"beautiful_mermaid_test_visibility",
         "c: MyClass\nattr: MyClass|+String publicField\nattr: MyClass|-int privateField\n"
         "attr: MyClass|#double protectedField\nattr: MyClass|~bool packageField"},
        // Animal is marked abstract.
        {"beautiful_mermaid_test_inheritance",
         "c: Animal\nattr: Animal|+String name\nop: Animal|+eat() void\nop: Animal|+sleep() void\n"
         "c: Dog\nattr: Dog|+String breed\nop: Dog|+bark() void\nc: Cat\n"
         "attr: Cat|+bool isIndoor\nop: Cat|+meow() void\nr: Dog inherits Animal|\n"
         "r: Cat inherits Animal|"},
        {"beautiful_mermaid_test_members",
         "c: Animal\nattr: Animal|+String name\nattr: Animal|+int age\nop: Animal|+eat() void\n"
         "op: Animal|+sleep()"},
        // Flyable is marked an interface.
        {"beautiful_mermaid_test_interface", "c: Flyable\nop: Flyable|+fly() void"},
        {"beautiful_mermaid_test_colon_members",
         "c: Animal\nattr: Animal|+String name\nattr: Animal|+int age"},
        {"beautiful_mermaid_test_relations",
         "c: Animal\nc: Dog\nc: Cat\nc: Leg\nr: Dog inherits Animal|\nr: Cat inherits Animal|\n"
         "r: Leg composes Dog|"},
        {"beautiful_mermaid_multiline_test", "c: A\nc: B\nr: A uses B|uses<br>data"},
        {"beautiful_mermaid_multiline_test_2", "c: A\nc: B\nr: A uses B||one<br>to|"},
        // MyService takes a type parameter, drawn as MyService<T>.
        {"beautiful_mermaid_multiline_test_3",
         "c: MyService\nc: Handler\nr: MyService uses Handler|uses"},
        {"beautiful_mermaid_ascii_multiline_test", "c: MyClass=Long<br>Name"},
        {"kdense_docs_1",
         "c: PaymentProcessor\nop: PaymentProcessor|+processPayment(amount) bool\n"
         "op: PaymentProcessor|+refund(transactionId) bool\n"
         "op: PaymentProcessor|+getStatus(transactionId) string\nc: BaseProcessor\n"
         "attr: BaseProcessor|#apiKey: string\nattr: BaseProcessor|#timeout: int\n"
         "op: BaseProcessor|+validateAmount(amount) bool\n"
         "op: BaseProcessor|#logTransaction(tx) void\nc: CreditCardProcessor\n"
         "attr: CreditCardProcessor|-gateway: string\n"
         "op: CreditCardProcessor|+processPayment(amount) bool\n"
         "op: CreditCardProcessor|+refund(transactionId) bool\n"
         "op: CreditCardProcessor|-tokenizeCard(card) string\nc: DigitalWalletProcessor\n"
         "attr: DigitalWalletProcessor|-provider: string\n"
         "op: DigitalWalletProcessor|+processPayment(amount) bool\n"
         "op: DigitalWalletProcessor|+refund(transactionId) bool\n"
         "op: DigitalWalletProcessor|-initiateHandshake() void\n"
         "r: BaseProcessor realizes PaymentProcessor|implements\n"
         "r: CreditCardProcessor inherits BaseProcessor|extends\n"
         "r: DigitalWalletProcessor inherits BaseProcessor|extends"},
        {"kdense_docs_2",
         "c: NotificationService\nattr: NotificationService|-queue: NotificationQueue\n"
         "attr: NotificationService|-registry: ChannelRegistry\n"
         "op: NotificationService|+dispatch(notification) bool\n"
         "op: NotificationService|+scheduleDelivery(notification, time) void\n"
         "op: NotificationService|+getDeliveryStatus(id) DeliveryStatus\n"
         "c: NotificationQueue\nattr: NotificationQueue|-pending: List<Notification>\n"
         "attr: NotificationQueue|-maxRetries: int\n"
         "op: NotificationQueue|+enqueue(notification) void\n"
         "op: NotificationQueue|+dequeue() Notification\n"
         "op: NotificationQueue|+retry(attempt) bool\nc: ChannelRegistry\n"
         "attr: ChannelRegistry|-channels: Map<string, Channel>\n"
         "op: ChannelRegistry|+register(name, channel) void\n"
         "op: ChannelRegistry|+resolve(type) Channel\n"
         "op: ChannelRegistry|+healthCheck() Map<string, bool>\nc: Channel\n"
         "op: Channel|+send(notification, recipient) DeliveryAttempt\n"
         "op: Channel|+getStatus(attemptId) DeliveryStatus\n"
         "op: Channel|+validateRecipient(recipient) bool\nc: EmailChannel\n"
         "attr: EmailChannel|-smtpHost: string\n"
         "attr: EmailChannel|-templateEngine: TemplateEngine\n"
         "op: EmailChannel|+send(notification, recipient) DeliveryAttempt\n"
         "op: EmailChannel|+getStatus(attemptId) DeliveryStatus\n"
         "op: EmailChannel|+validateRecipient(recipient) bool\nc: SMSChannel\n"
         "attr: SMSChannel|-provider: string\nattr: SMSChannel|-rateLimit: int\n"
         "op: SMSChannel|+send(notification, recipient) DeliveryAttempt\n"
         "op: SMSChannel|+getStatus(attemptId) DeliveryStatus\n"
         "op: SMSChannel|+validateRecipient(recipient) bool\nc: PushChannel\n"
         "attr: PushChannel|-firebaseKey: string\nattr: PushChannel|-apnsKey: string\n"
         "op: PushChannel|+send(notification, recipient) DeliveryAttempt\n"
         "op: PushChannel|+getStatus(attemptId) DeliveryStatus\n"
         "op: PushChannel|+validateRecipient(recipient) bool\nc: WebhookChannel\n"
         "attr: WebhookChannel|-signingSecret: string\n"
         "attr: WebhookChannel|-timeout: int\n"
         "op: WebhookChannel|+send(notification, recipient) DeliveryAttempt\n"
         "op: WebhookChannel|+getStatus(attemptId) DeliveryStatus\n"
         "op: WebhookChannel|+validateRecipient(recipient) bool\nc: Notification\n"
         "attr: Notification|+id: uuid\nattr: Notification|+channel: string\n"
         "attr: Notification|+subject: string\nattr: Notification|+body: string\n"
         "attr: Notification|+priority: string\nattr: Notification|+createdAt: timestamp\n"
         "c: Recipient\nattr: Recipient|+id: uuid\nattr: Recipient|+email: string\n"
         "attr: Recipient|+phone: string\nattr: Recipient|+deviceTokens: List<string>\n"
         "attr: Recipient|+preferences: Map<string, bool>\nc: DeliveryAttempt\n"
         "attr: DeliveryAttempt|+id: uuid\nattr: DeliveryAttempt|+notificationId: uuid\n"
         "attr: DeliveryAttempt|+recipientId: uuid\n"
         "attr: DeliveryAttempt|+status: DeliveryStatus\n"
         "attr: DeliveryAttempt|+attemptNumber: int\n"
         "attr: DeliveryAttempt|+sentAt: timestamp\nc: DeliveryStatus\n"
         "attr: DeliveryStatus|QUEUED\nattr: DeliveryStatus|SENDING\n"
         "attr: DeliveryStatus|DELIVERED\nattr: DeliveryStatus|FAILED\n"
         "attr: DeliveryStatus|BOUNCED\n"
         "r: NotificationQueue composes NotificationService|contains\n"
         "r: ChannelRegistry composes NotificationService|contains\n"
         "r: ChannelRegistry uses Channel|resolves\n"
         "r: EmailChannel realizes Channel|implements\n"
         "r: SMSChannel realizes Channel|implements\n"
         "r: PushChannel realizes Channel|implements\n"
         "r: WebhookChannel realizes Channel|implements\n"
         "r: Channel depends Notification|receives\n"
         "r: Channel depends Recipient|delivers to\n"
         "r: Channel depends DeliveryAttempt|produces\n"
         "r: DeliveryAttempt uses DeliveryStatus|has",
         "1@5"},
        {"kdense_docs_3",
         "c: InterfaceName\nop: InterfaceName|+methodOne() ReturnType\n"
         "op: InterfaceName|+methodTwo(param) ReturnType\nc: ConcreteClass\n"
         "attr: ConcreteClass|-privateField: Type\n"
         "op: ConcreteClass|+methodOne() ReturnType\n"
         "op: ConcreteClass|+methodTwo(param) ReturnType\n"
         "r: ConcreteClass realizes InterfaceName|implements"},
        // Fresh batch C: Powertools, ASW and relati.
        {"powertools_custom_processor",
         "c: BasePartialProcessor\nop: BasePartialProcessor|+prepare()\n"
         "op: BasePartialProcessor|+clean()\n"
         "op: BasePartialProcessor|+processRecord(record: BaseRecord)\n"
         "op: BasePartialProcessor|+processRecordSync(record: BaseRecord)\n"
         "c: YourCustomProcessor\nop: YourCustomProcessor|+prepare()\n"
         "op: YourCustomProcessor|+clean()\n"
         "op: YourCustomProcessor|+processRecord(record: BaseRecord)\n"
         "op: YourCustomProcessor|+processRecordSyc(record: BaseRecord)\n"
         "r: YourCustomProcessor inherits BasePartialProcessor|extends",
         "22@2"},
        // Comments between the members, generics, a body of one blank line.
        {"asw_match",
         "c: Move\nattr: Move|+x: int\nattr: Move|+y: int\nc: Match\n"
         "attr: Match|+player1: string\nattr: Match|+player2: string\n"
         "attr: Match|+creationDate: Date\nattr: Match|+initialState: BoardState\n"
         "attr: Match|+moves: List<Move>\nc: Database\nc: MatchRepository\n"
         "attr: MatchRepository|+matchesInProgress: List<Match>\n"
         "op: MatchRepository|+createMatch(player1: string, player2: string, creationDate: Date) "
         "string\n"
         "op: MatchRepository|+findMatch(matchId: string) Match?\n"
         "op: MatchRepository|+updateMatch(newMatchData: Match) void\n"
         "op: MatchRepository|+deleteMatch(matchId: string) void\nc: MatchService\n"
         "op: MatchService|+newMatch(player1: string, player2: string, creationDate: Date?) "
         "string\n"
         "op: MatchService|+addMove(matchId: string, movingPlayer: string, move: Move) void\n"
         "op: MatchService|+getMatch(matchId: string) Match?\n"
         "op: MatchService|+getMatchesByPlayer(player: string) List<string>\n"
         "op: MatchService|+deleteMatch(matchId: string) void\nc: BoardState\n"
         "r: MatchRepository depends Database|\nr: MatchService depends MatchRepository|\n"
         "r: MatchRepository depends Match|\nr: MatchService depends Match|\n"
         "r: Match depends Move|"},
        // Three relations between Game and Player, two of them labelled.
        {"relati_classic",
         "c: Game\nattr: Game|+ended : boolean\nop: Game|+execute(): void\nc: Player\n"
         "op: Player|+takeTurn(): void\nop: Player|+canPlacePiece(board : Board): boolean\n"
         "c: Board\nop: Board|+squareAt(position : Position): Square\nc: Square\n"
         "op: Square|+placePiece(piece : Piece): void\n"
         "op: Square|+squareTo(direction : Direction): Square\nc: Piece\nc: Mark\n"
         "attr: Mark|O\nattr: Mark|X\nc: Position\nattr: Position|+x : number\n"
         "attr: Position|+y : number\nop: Position|+to(direction : Direction): Position\n"
         "c: Direction\nattr: Direction|+x : number\nattr: Direction|+y : number\n"
         "r: Board composes Game||1|1\nr: Player composes Game||2|1\n"
         "r: Player aggregates Game|turnPlayer|1|1\nr: Player aggregates Game|winner|0..1|1\n"
         "r: Mark aggregates Player||1|1\nr: Square composes Board||25|1\n"
         "r: Piece composes Square||0..1|1\nr: Mark aggregates Piece||1|1\n"
         "r: Board depends Position|\nr: Square depends Direction|"},
        // Fresh batch J: ReFormer. Classes with a type parameter, members whose types take
        // type parameters, abstract members marked "*", annotations of the author's own.
        {"reformer_node_hierarchy",
         "c: FormNode\nattr: FormNode|#_touched: Signal<boolean>\n"
         "attr: FormNode|#_dirty: Signal<boolean>\nattr: FormNode|#_status: Signal<FieldStatus>\n"
         "attr: FormNode|+value: ReadonlySignal<T>*\nattr: FormNode|+valid: "
         "ReadonlySignal<boolean>*\n"
         "attr: FormNode|+errors: ReadonlySignal<ValidationError[]>*\nop: FormNode|+getValue() T\n"
         "op: FormNode|+setValue(value, options?) void\nop: FormNode|+validate() Promise<boolean>\n"
         "op: FormNode|+markAsTouched() void\nop: FormNode|+disable() void\n"
         "op: FormNode|+dispose() void\n"
         "c: FieldNode\nattr: FieldNode|-_value: Signal<T>\n"
         "attr: FieldNode|-_errors: Signal<ValidationError[]>\n"
         "attr: FieldNode|-_pending: Signal<boolean>\nattr: FieldNode|-initialValue: T\n"
         "attr: FieldNode|+value: ReadonlySignal<T>\nattr: FieldNode|+valid: "
         "ReadonlySignal<boolean>\n"
         "attr: FieldNode|+shouldShowError: ReadonlySignal<boolean>\n"
         "op: FieldNode|+validate() Promise<boolean>\nop: FieldNode|+watch(callback) Function\n"
         "c: GroupNode\nattr: GroupNode|-_fields: Map<keyof T, FormNode>\n"
         "attr: GroupNode|-_submitting: Signal<boolean>\n"
         "attr: GroupNode|-_formErrors: Signal<ValidationError[]>\n"
         "attr: GroupNode|+value: ReadonlySignal<T>\n"
         "attr: GroupNode|+submitting: ReadonlySignal<boolean>\n"
         "op: GroupNode|+getField(key) FormNode\nop: GroupNode|+getProxy() FormProxy<T>\n"
         "op: GroupNode|+submit(onSubmit) Promise<R>\n"
         "op: GroupNode|+applyValidationSchema(schemaFn) void\n"
         "op: GroupNode|+applyBehaviorSchema(schemaFn) Function\n"
         "op: GroupNode|-buildProxy() FormProxy<T>\n"
         "c: ArrayNode\nattr: ArrayNode|-items: Signal<FormNode[]>\n"
         "attr: ArrayNode|-itemSchema: FormSchema<T>\nattr: ArrayNode|+length: "
         "ReadonlySignal<number>\n"
         "op: ArrayNode|+push(initialValue?) void\nop: ArrayNode|+removeAt(index) void\n"
         "op: ArrayNode|+at(index) FormProxy<T>\nop: ArrayNode|+forEach(callback) void\n"
         "op: ArrayNode|+map(callback) R[]\n"
         "r: FieldNode inherits FormNode|\nr: GroupNode inherits FormNode|\n"
         "r: ArrayNode inherits FormNode|"},
        {"reformer_group_composition",
         "c: GroupNode\nattr: GroupNode|-_fields: Map\nattr: GroupNode|-validationRegistry\n"
         "attr: GroupNode|-behaviorRegistry\nattr: GroupNode|-validationApplicator\n"
         "attr: GroupNode|-pathNavigator\nattr: GroupNode|-nodeFactory\n"
         "attr: GroupNode|-disposers\n"
         "c: ValidationRegistry\nop: ValidationRegistry|+beginRegistration()\n"
         "op: ValidationRegistry|+endRegistration(form)\n"
         "op: ValidationRegistry|+registerSync(path, validator)\n"
         "op: ValidationRegistry|+registerAsync(path, validator)\n"
         "op: ValidationRegistry|+registerTree(validator)\n"
         "c: BehaviorRegistry\nop: BehaviorRegistry|+beginRegistration()\n"
         "op: BehaviorRegistry|+endRegistration(form)\n"
         "op: BehaviorRegistry|+register(handler, options)\n"
         "c: ValidationApplicator\nop: ValidationApplicator|+apply(form, validators)\n"
         "c: FieldPathNavigator\nop: FieldPathNavigator|+parse(path) PathSegment[]\n"
         "op: FieldPathNavigator|+getFieldByPath(form, path)\n"
         "c: NodeFactory\nop: NodeFactory|+create(config, key) FormNode\n"
         "c: SubscriptionManager\nop: SubscriptionManager|+add(key, dispose) Function\n"
         "op: SubscriptionManager|+clear() void\n"
         "r: ValidationRegistry composes GroupNode|\nr: BehaviorRegistry composes GroupNode|\n"
         "r: ValidationApplicator composes GroupNode|\n"
         "r: FieldPathNavigator composes GroupNode|\nr: NodeFactory composes GroupNode|\n"
         "r: SubscriptionManager composes GroupNode|",
         "22@2"},
        {"reformer_proxy_types",
         "c: GroupNode\nop: GroupNode|+getProxy()\n"
         "c: FormProxy\nattr: FormProxy|GroupNode + field accessors\n"
         "c: ArrayNode\nop: ArrayNode|+at(index)\n"
         "c: FormArrayProxy\nattr: FormArrayProxy|ArrayNode + item accessors\n"
         "r: GroupNode depends FormProxy|getProxy()\nr: ArrayNode depends FormArrayProxy|at()",
         "22@2"},
        // Fresh batch N: OpenMRN. Members given by "class : member" lines after the relations,
        // a type parameter on a relation's end, nested type parameters, pure virtual methods
        // ("virtual void = 0"); a class name misspelt on one relation (its own empty class).
        {"openmrn_message_classes",
         "c: RxInterface\nop: RxInterface|+register_handler(PacketFlowInterface *, ...) void "
         "override\n"
         "c: RxFlow\nattr: RxFlow|-DispatchFlow<Buffer<Message>> dispatcher_\n"
         "c: Link\nattr: Link|-TxFlow *txFlow_\nattr: Link|-RxFlow *rxFlow_\n"
         "attr: Link|-DispatchFlow<Buffer<Message>> dispatcher_\n"
         "attr: Link|vector<LinkInterface*> linkInterfaces_\n"
         "op: Link|+Link(Service*, TxInterface*, RxInterface*, bool)\n"
         "op: Link|+send_packet(payload) void override\n"
         "op: Link|-send(MessageType*, unsigned) void override\n"
         "op: Link|-link_down() void override\nop: Link|-link_up() void override\n"
         "c: LinkInterface\nop: LinkInterface|+link_up() virtual void = 0\n"
         "op: LinkInterface|+link_down() virtual void = 0\n"
         "c: PacketFlowInterface\n"
         "op: PacketFlowInterface|+send(MessageType*, unsigned) virtual void = 0\n"
         "c: TxInterface\nop: TxInterface|+send_packet(Payload) virtual void = 0\n"
         "c: TxFlow\nop: TxFlow|+send_packet(Payload) void override\n"
         "r: RxFlow inherits RxInterface|\nr: Link inherits RxInterface|\n"
         "r: Link inherits LinkInterface|\nr: Link inherits PacketFlowInterface|\n"
         "r: Link inherits TxInterface|\nr: TxFlow inherits TxInterface|"},
        {"openmrn_memory_space_classes",
         "c: PacketFlowInterface\n"
         "op: PacketFlowInterface|+send(MessageType*, unsigned) virtual void = 0\n"
         "c: MemorySpace\nattr: MemorySpace|Link *link_\n"
         "op: MemorySpace|+MemorySpace(Service*, Link*)\nop: MemorySpace|+write() size_t\n"
         "op: MemorySpace|+read() size_t\n"
         "op: MemorySpace|-send(MessageType*, unsigned) void override\n"
         "op: MemorySpace|-link_up() void override\nop: MemorySpace|-link_down() void override\n"
         "c: LinkInterface\nop: LinkInterface|+link_up() virtual void = 0\n"
         "op: LinkInterface|+link_down() virtual void = 0\nc: MemorySapce\n"
         "r: MemorySpace inherits PacketFlowInterface|\nr: MemorySapce inherits LinkInterface|"},
        // Fresh batch Q: tgbot and Design Patterns in Java. Members whose types take two type
        // parameters ("Map~string, any~"), methods returning a type parameter, labelled
        // relations of two words; a package-private method ("~changeState") and a relation
        // with a marker at each end, each of its own kind ("o-->": the diamond at the machine,
        // the arrowhead at its state), read "from (start marker) kind to".
        {"tgbot_service_factory",
         "c: Container\nattr: Container|-services: Map<string, any>\n"
         "attr: Container|-factories: Map<string, Function>\n"
         "op: Container|+register(name, factory)\n"
         "op: Container|+get(name) T\nop: Container|+getAsync(name) Promise<T>\n"
         "op: Container|+initialize()\nop: Container|+start()\nop: Container|+stop()\n"
         "op: Container|+dispose()\n"
         "c: IService\nop: IService|+initialize() Promise<void>\n"
         "op: IService|+start() Promise<void>\n"
         "op: IService|+stop() Promise<void>\nop: IService|+dispose() Promise<void>\n"
         "c: Application\nattr: Application|-container: Container\nop: Application|+initialize()\n"
         "op: Application|+start()\nop: Application|+stop()\n"
         "op: Application|+registerCoreServices()\nop: Application|+registerBusinessServices()\n"
         "op: Application|+registerWebServices()\n"
         "c: TelegramBotService\nattr: TelegramBotService|-bot: Bot\n"
         "attr: TelegramBotService|-captchaService: CaptchaService\n"
         "attr: TelegramBotService|-antiSpamService: AntiSpamService\n"
         "attr: TelegramBotService|-aiChatService: AIChatService\n"
         "op: TelegramBotService|+initialize()\nop: TelegramBotService|+start()\n"
         "op: TelegramBotService|+stop()\nop: TelegramBotService|+handleMessage()\n"
         "op: TelegramBotService|+handleCaptcha()\n"
         "c: CaptchaService\nattr: CaptchaService|-restrictedUsers: Map\n"
         "op: CaptchaService|+generateCaptcha()\nop: CaptchaService|+validateAnswer()\n"
         "op: CaptchaService|+addRestrictedUser()\nop: CaptchaService|+startTimeoutMonitoring()\n"
         "c: AntiSpamService\nattr: AntiSpamService|-userChecks: Map\n"
         "op: AntiSpamService|+checkMessage()\nop: AntiSpamService|+performBasicChecks()\n"
         "op: AntiSpamService|+checkWithAI()\n"
         "c: AIChatService\nattr: AIChatService|-chatContexts: Map\n"
         "attr: AIChatService|-messageQueue: Array\nop: AIChatService|+processMessage()\n"
         "op: AIChatService|+isBotMention()\nop: AIChatService|+startQueueProcessor()\n"
         "r: Container uses Application|uses\nr: Application uses IService|creates\n"
         "r: TelegramBotService realizes IService|\nr: CaptchaService realizes IService|\n"
         "r: AntiSpamService realizes IService|\nr: AIChatService realizes IService|\n"
         "r: TelegramBotService uses CaptchaService|depends on\n"
         "r: TelegramBotService uses AntiSpamService|depends on\n"
         "r: TelegramBotService uses AIChatService|depends on"},
        {"design_patterns_vending_machine",
         "c: VendingMachine\nattr: VendingMachine|-VendingState state\n"
         "op: VendingMachine|+insertCoin(int cents) String\n"
         "op: VendingMachine|+select(String slot) String\nop: VendingMachine|+refund() int\n"
         "op: VendingMachine|+restock(String slot, int count) String\n"
         "op: VendingMachine|~changeState(VendingState next)\n"
         "c: VendingState\nop: VendingState|+insertCoin(VendingMachine, int) String\n"
         "op: VendingState|+select(VendingMachine, String) String\n"
         "op: VendingState|+refund(VendingMachine) int\n"
         "op: VendingState|+restock(VendingMachine, String, int) String\n"
         "c: IdleState\nc: HasCreditState\nattr: HasCreditState|-int credit\nc: SoldOutState\n"
         "r: VendingMachine (aggregates) uses VendingState|current\n"
         "r: IdleState realizes VendingState|\nr: HasCreditState realizes VendingState|\n"
         "r: SoldOutState realizes VendingState|"},
        // Fresh batch S: Hollywood-JS. Classes in three namespaces (drawn without the
        // namespaces' frames, as the warning says), comments inside a class's braces and
        // between the classes, members whose types take type parameters written with "~" and a
        // choice of two types ("object|DomainEvent"), labelled relations of four kinds.
        {"hollywood_read_model_layer",
         "c: Projector\nop: Projector|+Promise<void> on(DomainMessage message)\n"
         "c: InMemoryReadModelRepository\nattr: InMemoryReadModelRepository|-Object collection\n"
         "op: InMemoryReadModelRepository|+void save(string id, any data)\n"
         "op: InMemoryReadModelRepository|+any oneOrFail(string id)\n"
         "op: InMemoryReadModelRepository|+any find(Function criteria)\n"
         "c: ReadModel\nattr: ReadModel|+string id\nattr: ReadModel|+any data\n"
         "c: EventSubscriber\nop: EventSubscriber|+Promise<void> on(DomainMessage message)\n"
         "c: DomainMessage\nattr: DomainMessage|+string eventType\n"
         "attr: DomainMessage|+object|DomainEvent event\n"
         "attr: DomainMessage|+AggregateRootId uuid\nattr: DomainMessage|+Date occurred\n"
         "attr: DomainMessage|+number playhead\n"
         "c: EventBus\nop: EventBus|+EventBus attach(any event, EventSubscriber subscriber)\n"
         "c: IQuery\nc: IQueryHandler\n"
         "op: IQueryHandler|+Promise<IAppResponse|IAppError> handle(IQuery request)\n"
         "c: IAppResponse\nattr: IAppResponse|+any data\nattr: IAppResponse|+any[] meta\n"
         "r: Projector inherits EventSubscriber|extends\n"
         "r: InMemoryReadModelRepository composes Projector|uses\n"
         "r: Projector depends DomainMessage|receives\nr: EventBus depends Projector|notifies\n"
         "r: InMemoryReadModelRepository depends ReadModel|stores\n"
         "r: IQueryHandler depends InMemoryReadModelRepository|queries\n"
         "r: IQueryHandler depends IAppResponse|returns",
         "1@2"},
        // Fresh batch W: Semantic Kernel. Front matter with a title, a comment, "direction LR"
        // and five namespaces (named in the warnings: the classes are drawn, top to bottom);
        // members written "+Name : Type", methods named "string", a class with an empty body,
        // a class both composed into one class and aggregated into another.
        {"semantic_kernel_chat_text_models",
         "c: ContentBase\nattr: ContentBase|+InnerContent : Object\n"
         "attr: ContentBase|+ModelId : String\nattr: ContentBase|+Metadata : IDictionary\n"
         "op: ContentBase|+string(modelContent : ContentBase)\n"
         "c: StreamingContentBase\nattr: StreamingContentBase|+ChoiceIndex : Integer\n"
         "attr: StreamingContentBase|+InnerContent : Object\n"
         "attr: StreamingContentBase|+Metadata : IDictionary\n"
         "op: StreamingContentBase|+ToString()\nop: StreamingContentBase|+ToByteArray()\n"
         "op: StreamingContentBase|+string(modelContent : StreamingContentBase)\n"
         "c: TextContent\nattr: TextContent|+Text : String\n"
         "attr: TextContent|+Encoding : Encoding\nop: TextContent|+ToString()\n"
         "c: StreamingTextContent\nattr: StreamingTextContent|+Text : String\n"
         "attr: StreamingTextContent|+Encoding : Encoding\n"
         "op: StreamingTextContent|+ToString()\nop: StreamingTextContent|+ToByteArray()\n"
         "c: ChatMessageContent\nattr: ChatMessageContent|+Role : AuthorRole\n"
         "attr: ChatMessageContent|+Content : String\n"
         "attr: ChatMessageContent|+Items : ChatMessageContentItemCollection\n"
         "attr: ChatMessageContent|+Encoding : Encoding\nop: ChatMessageContent|+ToString()\n"
         "c: ChatMessageContentItemCollection\nattr: ChatMessageContentItemCollection|+Count\n"
         "op: ChatMessageContentItemCollection|+Add(item: ContentBase)\n"
         "c: StreamingChatMessageContent\nattr: StreamingChatMessageContent|+Content : String\n"
         "attr: StreamingChatMessageContent|+Role : AuthorRole\n"
         "attr: StreamingChatMessageContent|+Encoding : Encoding\n"
         "op: StreamingChatMessageContent|+ToString()\n"
         "op: StreamingChatMessageContent|+ToByteArray()\n"
         "c: ChatHistory\nop: ChatHistory|+AddMessage(chatMessageContent : ChatMessageContent)\n"
         "op: ChatHistory|+AddMessage(authorRole : AuthorRole, item : ChatMessageContentItem, "
         "encoding : Encoding, metadata : IDictionary)\n"
         "op: ChatHistory|+AddUserMessage(item : ChatMessageContentItem)\n"
         "op: ChatHistory|+AddAssistantMessage(item : ChatMessageContentItem)\n"
         "op: ChatHistory|+AddSystemMessage(item : ChatMessageContentItem)\n"
         "c: ImageContent\nattr: ImageContent|+Uri : Uri\nop: ImageContent|+ToString()\n"
         "c: OpenAIChatMessageContent\nattr: OpenAIChatMessageContent|+FunctionCall : "
         "FunctionCall\n"
         "attr: OpenAIChatMessageContent|+Name : Name\n"
         "op: OpenAIChatMessageContent|+GetOpenAIFunctionResponse()\n"
         "c: AzureOpenAIWithDataChatMessageContent\n"
         "attr: AzureOpenAIWithDataChatMessageContent|+ToolContent : String\n"
         "c: OpenAIStreamingTextContent\nop: OpenAIStreamingTextContent|+ToByteArray()\n"
         "op: OpenAIStreamingTextContent|+ToString()\n"
         "c: OpenAIStreamingChatMessageContent\n"
         "attr: OpenAIStreamingChatMessageContent|+Name : String\n"
         "attr: OpenAIStreamingChatMessageContent|+FunctionName : String\n"
         "attr: OpenAIStreamingChatMessageContent|+FunctionArgument : String\n"
         "op: OpenAIStreamingChatMessageContent|+ToByteArray()\n"
         "op: OpenAIStreamingChatMessageContent|+ToString()\n"
         "op: OpenAIStreamingChatMessageContent|+GetOpenAIStreamingFunctionResponse(fullContent "
         ": OpenAIStreamingChatMessageContent[])\n"
         "c: AzureOpenAIWithDataStreamingChatMessageContent\n"
         "attr: AzureOpenAIWithDataStreamingChatMessageContent|+FunctionName : String\n"
         "attr: AzureOpenAIWithDataStreamingChatMessageContent|+FunctionArgument : String\n"
         "op: AzureOpenAIWithDataStreamingChatMessageContent|-IsValidMessage(message : "
         "ChatWithDataStreamingMessage)\n"
         "c: OpenAIChatHistory\n"
         "r: TextContent inherits ContentBase|\nr: ImageContent inherits ContentBase|\n"
         "r: ChatMessageContent inherits ContentBase|\n"
         "r: ChatMessageContentItemCollection composes ContentBase|\n"
         "r: OpenAIChatMessageContent inherits ChatMessageContent|\n"
         "r: AzureOpenAIWithDataChatMessageContent inherits ChatMessageContent|\n"
         "r: StreamingTextContent inherits StreamingContentBase|\n"
         "r: OpenAIStreamingTextContent inherits StreamingTextContent|\n"
         "r: StreamingChatMessageContent inherits StreamingContentBase|\n"
         "r: OpenAIStreamingChatMessageContent inherits StreamingChatMessageContent|\n"
         "r: AzureOpenAIWithDataStreamingChatMessageContent inherits "
         "StreamingChatMessageContent|\n"
         "r: OpenAIChatHistory inherits ChatHistory|\n"
         "r: ChatMessageContentItemCollection aggregates ChatMessageContent|",
         "22@6 1@8"},
        // Fresh batch Z: EasyDiary. Nine classes each marked by an annotation of the author's
        // own ("<<Entity>>", "<<Embedded>>", "<<Projection>>"), members ending in such a mark
        // ("<<PK>>", "<<FK>>", "<<UNIQUE>>"), nullable types ending "?", type parameters;
        // relations carrying multiplicities at both ends and texts with slashes, parentheses
        // and Korean words.
        {"easydiary_room_models",
         "c: DiaryEntity\nattr: DiaryEntity|+Long diaryId <<PK>>\n"
         "attr: DiaryEntity|+Long originDiaryId\nattr: DiaryEntity|+Long currentTimeMillis\n"
         "attr: DiaryEntity|+String? title\nattr: DiaryEntity|+String? contents\n"
         "attr: DiaryEntity|+String? dateString\nattr: DiaryEntity|+Int symbolSequence\n"
         "attr: DiaryEntity|+List<Long> linkedDiaries\nattr: DiaryEntity|+String? fontName\n"
         "attr: DiaryEntity|+Float fontSize\nattr: DiaryEntity|+Boolean isAllDay\n"
         "attr: DiaryEntity|+Boolean isEncrypt\nattr: DiaryEntity|+String? encryptKeyHash\n"
         "attr: DiaryEntity|+Boolean isSelected\nattr: DiaryEntity|+Boolean isHoliday\n"
         "attr: DiaryEntity|+LocationEntity? location <<Embedded>>\n"
         "c: LocationEntity\nattr: LocationEntity|+String? address\n"
         "attr: LocationEntity|+Double latitude\nattr: LocationEntity|+Double longitude\n"
         "c: PhotoUriEntity\nattr: PhotoUriEntity|+Int id <<PK>>\n"
         "attr: PhotoUriEntity|+Long diaryId <<FK>>\nattr: PhotoUriEntity|+String? photoUri\n"
         "attr: PhotoUriEntity|+String? mimeType\n"
         "c: TagEntity\nattr: TagEntity|+Long tagId <<PK>>\nattr: TagEntity|+String name\n"
         "attr: TagEntity|+String normalizedName <<UNIQUE>>\n"
         "c: DiaryTagCrossRefEntity\nattr: DiaryTagCrossRefEntity|+Long diaryId <<PK>>\n"
         "attr: DiaryTagCrossRefEntity|+Long tagId <<PK>>\n"
         "c: AlarmEntity\nattr: AlarmEntity|+Int alarmId <<PK>>\n"
         "attr: AlarmEntity|+Int timeInMinutes\nattr: AlarmEntity|+Int days\n"
         "attr: AlarmEntity|+Boolean isEnabled\nattr: AlarmEntity|+Boolean vibrate\n"
         "attr: AlarmEntity|+String? soundTitle\nattr: AlarmEntity|+String? soundUri\n"
         "attr: AlarmEntity|+String? label\nattr: AlarmEntity|+Int workMode\n"
         "attr: AlarmEntity|+Int retryCount\n"
         "c: ActionLogEntity\nattr: ActionLogEntity|+Int id <<PK>>\n"
         "attr: ActionLogEntity|+String? className\nattr: ActionLogEntity|+String? signature\n"
         "attr: ActionLogEntity|+String? key\nattr: ActionLogEntity|+String? value\n"
         "c: DDayEntity\nattr: DDayEntity|+Int id <<PK>>\n"
         "attr: DDayEntity|+Long targetTimeStamp\nattr: DDayEntity|+String? title\n"
         "c: DiaryWithPhotos\nattr: DiaryWithPhotos|+DiaryEntity diary <<Embedded>>\n"
         "attr: DiaryWithPhotos|+List<PhotoUriEntity> photoUris <<Relation>>\n"
         "attr: DiaryWithPhotos|+List<TagEntity> tags <<Relation>>\n"
         "r: LocationEntity composes DiaryEntity|loc_address / loc_latitude / "
         "loc_longitude|0..1|1\n"
         "r: DiaryEntity uses PhotoUriEntity|photoUris (FK ON DELETE CASCADE)|1|0..*\n"
         "r: DiaryEntity uses DiaryTagCrossRefEntity|일기의 태그 연결|1|0..*\n"
         "r: TagEntity uses DiaryTagCrossRefEntity|태그를 단 일기 연결|1|0..*\n"
         "r: DiaryWithPhotos depends DiaryEntity|읽기\n"
         "r: DiaryWithPhotos depends PhotoUriEntity|읽기\n"
         "r: DiaryWithPhotos depends TagEntity|읽기"},
        // Fresh batch AD: GistGet. Three namespaces (named in the warnings: the classes are
        // drawn), interfaces with no members, return types taking a type parameter written
        // with "~", realizations written "..|>" from the class to its interface, blank lines
        // indented by four spaces between the relations.
        {"gistget_design",
         "c: Program\nop: Program|+Main(args) Task<int>\n"
         "c: CliCommandBuilder\nop: CliCommandBuilder|+Build() RootCommand\n"
         "c: IAuthService\nc: AuthService\nop: AuthService|+LoginAsync() Task\n"
         "c: IGistService\nc: GistService\nop: GistService|+GetPackagesAsync() Task<Dictionary>\n"
         "c: IPackageService\nc: PackageService\nop: PackageService|+SyncAsync() Task<SyncResult>\n"
         "c: ICredentialService\nc: CredentialService\nop: CredentialService|+SaveCredential() "
         "bool\n"
         "c: IWinGetRepository\n"
         "op: IWinGetRepository|+GetInstalledPackagesAsync() Task<Dictionary>\n"
         "c: WinGetRepository\n"
         "op: WinGetRepository|+GetInstalledPackagesAsync() Task<Dictionary>\n"
         "c: IWinGetExecutor\nop: IWinGetExecutor|+InstallPackageAsync() Task<bool>\n"
         "c: WinGetExecutor\nop: WinGetExecutor|+InstallPackageAsync() Task<bool>\n"
         "c: IProcessRunner\nc: ProcessRunner\nop: ProcessRunner|+RunAsync() Task<Result>\n"
         "r: Program depends CliCommandBuilder|\nr: CliCommandBuilder depends IPackageService|\n"
         "r: CliCommandBuilder depends IGistService|\nr: CliCommandBuilder depends IAuthService|\n"
         "r: AuthService realizes IAuthService|\nr: AuthService uses ICredentialService|\n"
         "r: GistService realizes IGistService|\nr: GistService uses IAuthService|\n"
         "r: PackageService realizes IPackageService|\n"
         "r: PackageService uses IWinGetRepository|\nr: PackageService uses IWinGetExecutor|\n"
         "r: WinGetRepository realizes IWinGetRepository|\n"
         "r: WinGetExecutor realizes IWinGetExecutor|\nr: WinGetExecutor uses IProcessRunner|\n"
         "r: CredentialService realizes ICredentialService|\n"
         "r: ProcessRunner realizes IProcessRunner|",
         "1@2"},
    };
    for (const KindReading& reading : classes) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram =
            expectReadAndDrawn<ClassDiagram>("class", reading, classFacts, {}, parsed);
        if (!diagram)
            continue;
        const ClassLayout laid = DiagramLayoutEngine::layout(
            *diagram, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
        ASSERT_EQ(laid.edges.size(), diagram->relations.size()) << reading.file;
        ASSERT_EQ(laid.boxes.size(), diagram->classes.size()) << reading.file;
        // Boxes come in class order, each titled as its class is drawn.
        std::map<std::string, Rect> frames;
        for (std::size_t i = 0; i < laid.boxes.size(); ++i) {
            EXPECT_EQ(laid.boxes[i].name, diagram->classes[i].title()) << reading.file;
            frames.emplace(diagram->classes[i].name, laid.boxes[i].frame);
        }
        for (std::size_t i = 0; i < laid.edges.size(); ++i) {
            const auto& relation = diagram->relations[i];
            EXPECT_TRUE(onBorder(laid.edges[i].start, frames[relation.from]))
                << reading.file << ": " << relation.from;
            EXPECT_TRUE(onBorder(laid.edges[i].end, frames[relation.to]))
                << reading.file << ": " << relation.to;
        }
        // Each relation's label stands by its own line, clear of the other lines and labels.
        for (const auto& finding :
             testing::labelFindings(DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
            ADD_FAILURE() << reading.file << ": " << finding;
    }

    const KindReading states[] = {
        // Fresh batch G: mcad and gif-next. States described over two lines; a box of its
        // own states left by transitions to states outside it; a loop; class lines.
        {"mcad_appwrapper_states",
         "s: fc=Failed<br/>Creating\ns: fcd=Failed<br/>Created\ns: fd=Failed<br/>Deleting\n"
         "s: ff=Failed<br/>Deleted\ns: fi=Failed<br/>Idle\ns: HappyPath=Happy Path\ns: e=Empty\n"
         "s: qi=Pending<br/>Idle\ns: ri=Running<br/>Dispatching\ns: ra=Running<br/>Accepting\n"
         "s: rc=Running<br/>Creating\ns: rcd=Running<br/>Created\ns: rd=Running<br/>Deleting\n"
         "s: rf=Running<br/>Deleted\ns: si=Completed<br/>Idle\n"
         "t: e>qi|\nt: qi>ri|\nt: ri>ra|\nt: ra>rc|\nt: rc>rcd|\nt: rcd>si|\n"
         "t: rc>rd|requeueOrFail\nt: rcd>rd|requeueOrFail\nt: rd>rf|\nt: rf>qi|\n"
         "t: rc>fc|requeueOrFail\nt: rc>fd|requeueOrFail\nt: rcd>fcd|requeueOrFail\n"
         "t: rcd>fd|requeueOrFail\nt: fd>ff|\nt: ff>fi|",
         "8@59"},
        {"gif_next_release_lifecycle",
         "s: INITIAL\ns: SCHEDULED\ns: DEPLOYING\ns: ACTIVE\nt: [*]>INITIAL|\n"
         "t: INITIAL>SCHEDULED|\nt: SCHEDULED>DEPLOYING|\nt: DEPLOYING>SCHEDULED|\n"
         "t: DEPLOYING>DEPLOYING|\nt: DEPLOYING>ACTIVE|\nt: ACTIVE>SCHEDULED|\n"
         "t: ACTIVE>[*]|\nt: SCHEDULED>[*]|"},
        {"gif_next_bundle_lifecycle",
         "s: ACTIVE\ns: PAUSED\ns: CLOSED\nt: [*]>ACTIVE|\nt: ACTIVE>PAUSED|\n"
         "t: ACTIVE>CLOSED|\nt: PAUSED>ACTIVE|\nt: PAUSED>CLOSED|\nt: CLOSED>[*]|"},
        {"gif_next_request_lifecycle",
         "s: ACTIVE\ns: FULFILLED\ns: FAILED\ns: CANCELLED\nt: [*]>ACTIVE|\n"
         "t: ACTIVE>FULFILLED|\nt: ACTIVE>FAILED|\nt: ACTIVE>CANCELLED|\n"
         "t: FAILED>FULFILLED|\nt: FULFILLED>[*]|\nt: CANCELLED>[*]|\nt: FAILED>[*]|"},
        // Fresh batch F.
        {"bindy_zone_creation",
         "s: ZoneCreated\ns: Validating\ns: ValidatingInstance\ns: ValidatingCluster\n"
         "s: GeneratingConfig\ns: CreatingRNDCKey\ns: StoringSecret\ns: AddingZone\n"
         "s: ConnectingRNDC\ns: ExecutingCommand\ns: VerifyingZone\ns: Ready\ns: Failed\n"
         "t: [*]>ZoneCreated|User creates DNSZone\n"
         "t: ZoneCreated>Validating|Controller watches event\n"
         "t: Validating>ValidatingInstance|Validate zone settings\n"
         "t: ValidatingInstance>ValidatingCluster|Find Bind9Instance\n"
         "t: ValidatingCluster>GeneratingConfig|Find Bind9Cluster\n"
         "t: GeneratingConfig>CreatingRNDCKey|Generate zone config\n"
         "t: CreatingRNDCKey>StoringSecret|Generate RNDC key\n"
         "t: StoringSecret>AddingZone|Store in Secret\n"
         "t: AddingZone>ConnectingRNDC|Call rndc addzone\n"
         "t: ConnectingRNDC>ExecutingCommand|Connect via port 9530\n"
         "t: ExecutingCommand>VerifyingZone|Execute addzone command\n"
         "t: VerifyingZone>Ready|Verify zone exists\nt: Ready>[*]|Update status to Ready\n"
         "t: ValidatingInstance>Failed|Instance not found\n"
         "t: ValidatingCluster>Failed|Cluster not found\n"
         "t: AddingZone>Failed|RNDC command failed\n"
         "t: ConnectingRNDC>Failed|Connection failed\nt: Failed>[*]|Update status conditions",
         "6@28"},
        {"mermaid_demos_1871",
         "s: First\ns: second\nt: [*]>second|\nt: second>[*]|\nt: [*]>First|"},
        {"ds_markdown_mermaid_plugin_readme",
         "s: 待机\ns: 运行\ns: 暂停\nt: [*]>待机|\nt: 待机>运行|启动\nt: 运行>暂停|暂停\n"
         "t: 暂停>运行|恢复\nt: 运行>待机|停止\nt: 暂停>待机|停止"},
        {"ds_markdown_mermaid_plugin_readme_en",
         "s: Idle\ns: Running\ns: Paused\nt: [*]>Idle|\nt: Idle>Running|Start\n"
         "t: Running>Paused|Pause\nt: Paused>Running|Resume\nt: Running>Idle|Stop\n"
         "t: Paused>Idle|Stop"},
        {"mermaid_readme",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"react_markdown_mermaid_readme",
         "s: Idle\ns: Running\ns: Paused\nt: [*]>Idle|\nt: Idle>Running|Start\n"
         "t: Running>Paused|Pause\nt: Paused>Running|Resume"},
        {"react_markdown_mermaid_readme_zh",
         "s: 待机\ns: 运行\ns: 暂停\nt: [*]>待机|\nt: 待机>运行|启动\nt: 运行>暂停|暂停\n"
         "t: 暂停>运行|恢复"},
        {"mermaid_examples_1",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"mermaid_examples_2",
         "s: Placed\ns: Paid\ns: Cancelled\ns: Fulfilment\ns: Packing\ns: Shipped\n"
         "t: [*]>Packing|\nt: Packing>Shipped|handed to courier\nt: Shipped>[*]|\ns: Delivered\n"
         "t: [*]>Placed|\nt: Placed>Paid|payment received\nt: Placed>Cancelled|customer cancels\n"
         "t: Paid>Fulfilment|\nt: Fulfilment>Delivered|courier confirms\nt: Delivered>[*]|\n"
         "t: Cancelled>[*]|",
         "36@2 6@18"},
        {"mermaid_examples_3",
         "choice: battery_check|\ns: PowerOn\ns: LowPowerMode\ns: Active\ns: Playing\ns: Paused\n"
         "s: ScreenOn\ns: ScreenDimmed\nt: [*]>Playing|\nt: Playing>Paused|pause\n"
         "t: Paused>Playing|play\nt: [*]>ScreenOn|\nt: ScreenOn>ScreenDimmed|idle 30s\n"
         "t: ScreenDimmed>ScreenOn|touch\nt: [*]>PowerOn|\nt: PowerOn>battery_check|\n"
         "t: battery_check>LowPowerMode|battery < 20%\nt: battery_check>Active|battery >= 20%\n"
         "t: LowPowerMode>[*]|power off\nt: Active>[*]|power off",
         "7@12"},
        {"beautiful_mermaid_readme",
         "s: Idle\ns: Processing\ns: Complete\nt: [*]>Idle|\nt: Idle>Processing|start\n"
         "t: Processing>Complete|done\nt: Complete>[*]|"},
        {"reveal_js_mermaid_plugin_index",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"react_mermaid2_collection",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"blocknote_mermaid_example",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"bytemd_plugin_mermaid",
         "s: Still\ns: Moving\ns: Crash\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|\n"
         "t: Moving>Still|\nt: Moving>Crash|\nt: Crash>[*]|"},
        {"merval_other_diagrams_test",
         "s: Still\ns: Moving\nt: [*]>Still|\nt: Still>[*]|\nt: Still>Moving|"},
        {"merval_other_diagrams_test_2", "s: Still\nt: [*]>Still|\nt: Still>[*]|"},
        {"nao1215_markdown",
         "s: Pending=Order received\ns: Processing=Preparing order\n"
         "s: Shipped=Order in transit\ns: Delivered=Order completed\nt: [*]>Pending|\n"
         "t: Pending>Processing|payment confirmed\nt: Processing>Shipped|items packed\n"
         "t: Shipped>Delivered|customer received\nt: Delivered>[*]|",
         "6@15"},
        {"beautiful_mermaid_test_composite",
         "s: Idle\ns: Processing\ns: parse\ns: validate\ns: execute\nt: parse>validate|\n"
         "t: validate>execute|\ns: Complete\nt: [*]>Idle|\nt: Idle>Processing|submit\n"
         "t: Processing>Complete|done\nt: Complete>[*]|"},
        {"beautiful_mermaid_test_pause",
         "s: Ready\ns: Running\ns: Paused\ns: Stopped\nt: [*]>Ready|\nt: Ready>Running|start\n"
         "t: Running>Paused|pause\nt: Paused>Running|resume\nt: Running>Stopped|stop\n"
         "t: Stopped>[*]|"},
        // Three composites, one inside the other.
        {"beautiful_mermaid_test_nested",
         "s: Active\ns: Processing\ns: Validating\ns: check\ns: verify\nt: check>verify|\n"
         "t: [*]>Active|\nt: Active>[*]|"},
        {"beautiful_mermaid_multiline_test", "s: s1=First<br>Second\nt: [*]>s1|"},
        // "s1 : First<br>Second" describes s1.
        {"beautiful_mermaid_multiline_test_2", "s: s1=First<br>Second\nt: [*]>s1|"},
        {"beautiful_mermaid_multiline_test_3", "s: s1\ns: s2\nt: s1>s2|Event<br>Action"},
        {"kdense_docs_1",
         "s: Placed\ns: PaymentPending\ns: PaymentFailed\ns: Confirmed\ns: Cancelled\n"
         "s: Picking\ns: Shipped\ns: Delivered\nt: [*]>Placed|📋 Customer submits\n"
         "t: Placed>PaymentPending|💰 Initiate payment\n"
         "t: PaymentPending>PaymentFailed|❌ Declined\n"
         "t: PaymentPending>Confirmed|✅ Payment received\n"
         "t: PaymentFailed>Placed|🔄 Retry payment\n"
         "t: PaymentFailed>Cancelled|🚫 Customer cancels\n"
         "t: Confirmed>Picking|📦 Warehouse picks\nt: Picking>Shipped|🚚 Carrier collected\n"
         "t: Shipped>Delivered|✅ Proof of delivery\nt: Delivered>[*]|🏁 Complete\n"
         "t: Cancelled>[*]|🏁 Closed",
         "6@21"},
        {"kdense_docs_2",
         "s: Source=📥 Source\ns: Idle\ns: Fetching\ns: Validating\nt: [*]>Idle|\n"
         "t: Idle>Fetching|🔄 Poll detected change\n"
         "t: Fetching>Validating|📋 Checkout complete\nt: Validating>[*]|✅ Config valid\n"
         "s: Build=🔧 Build & Test\ns: Compiling\ns: UnitTests\ns: IntegrationTests\n"
         "s: SecurityScan\nt: [*]>Compiling|\n"
         "t: Compiling>UnitTests|✅ Build artifact ready\n"
         "t: UnitTests>IntegrationTests|✅ Unit tests pass\n"
         "t: IntegrationTests>SecurityScan|✅ Integration pass\n"
         "t: SecurityScan>[*]|✅ No vulnerabilities\ns: Deploy=🚀 Deployment\ns: Staging\n"
         "s: WaitApproval\ns: Production\ns: Cancelled\ns: Monitoring\nt: [*]>Staging|\n"
         "t: Staging>WaitApproval|✅ Staging healthy\n"
         "t: WaitApproval>Production|✅ Approved\nt: WaitApproval>Cancelled|🚫 Rejected\n"
         "t: Production>Monitoring|🚀 Deployed\nt: Monitoring>[*]|✅ Stable 30 min\n"
         "s: Failed\ns: AnalyzeFailure\ns: NotifyTeam\nt: [*]>AnalyzeFailure|\n"
         "t: AnalyzeFailure>NotifyTeam|📤 Alert sent\nt: NotifyTeam>[*]|\ns: Rollback\n"
         "s: RevertArtifact\ns: RestorePrevious\ns: VerifyRollback\n"
         "t: [*]>RevertArtifact|\nt: RevertArtifact>RestorePrevious|🔄 Previous version\n"
         "t: RestorePrevious>VerifyRollback|🔍 Health check\nt: VerifyRollback>[*]|\n"
         "s: Complete\nt: [*]>Source|⚡ Commit pushed\n"
         "t: Source>Build|⚙️ Pipeline triggered\nt: Build>Deploy|📦 Artifact published\n"
         "t: Build>Failed|❌ Build or test failure\n"
         "t: Deploy>Rollback|❌ Health check failed\n"
         "t: Rollback>Deploy|🔄 Revert to previous\n"
         "t: Deploy>Complete|🏁 Pipeline finished\nt: Failed>Source|🔧 Fix pushed\n"
         "t: Cancelled>[*]|🏁 Pipeline aborted\nt: Complete>[*]|🏁 Done",
         "6@23"},
        {"kdense_docs_3",
         "s: InitialState\ns: ActiveState\ns: CompleteState\ns: FailedState\n"
         "t: [*]>InitialState|⚡ Trigger event\n"
         "t: InitialState>ActiveState|▶️ Action taken\n"
         "t: ActiveState>CompleteState|✅ Success\nt: ActiveState>FailedState|❌ Error\n"
         "t: CompleteState>[*]|🏁 Done\nt: FailedState>[*]|🏁 Closed"},
        // Fresh batch A: torc, oqtopus-cloud, kubernaut and temporal.
        {"torc_job_states",
         "s: uninitialized\ns: ready\ns: blocked\ns: pending\ns: running\ns: completed\n"
         "s: failed\ns: pending_failed\ns: canceled\ns: terminated\nt: [*]>uninitialized|\n"
         "t: uninitialized>ready|initialize_jobs\nt: uninitialized>blocked|has dependencies\n"
         "t: blocked>ready|dependencies met\nt: ready>pending|runner claims\n"
         "t: pending>running|execution starts\nt: running>completed|exit 0\n"
         "t: running>failed|exit != 0 (handler match + max retries)\n"
         "t: running>pending_failed|exit != 0 (no handler match)\n"
         "t: running>ready|exit != 0 (failure handler retry)\n"
         "t: running>canceled|user cancels\nt: running>terminated|system terminates\n"
         "t: pending_failed>failed|AI classifies as permanent\n"
         "t: pending_failed>ready|AI classifies as transient\n"
         "t: pending_failed>uninitialized|reset-status\nt: completed>[*]|\nt: failed>[*]|\n"
         "t: canceled>[*]|\nt: terminated>[*]|",
         "8@26"},
        {"torc_recovery_lifecycle",
         "s: Created\ns: Executed\ns: Deleted\nt: [*]>Created|regenerate creates action\n"
         "t: Created>Executed|Jobs become ready, action triggers\n"
         "t: Executed>Deleted|Workflow reinitialized\nt: Created>Deleted|Workflow reinitialized"},
        // One bar declared twice, as a join and then as a fork, that gathers and parts the runs.
        {"oqtopus_job_states",
         "s: submitted\ns: ready\ns: running\nbar: join_state|\ns: succeeded\ns: failed\n"
         "s: cancelled\nt: [*]>submitted|job submitted\nt: submitted>ready|job readying\n"
         "t: ready>running|execution started\nt: running>join_state|\n"
         "t: join_state>succeeded|execution succeeded\nt: join_state>failed|execution failed\n"
         "t: join_state>cancelled|cancel requested\nt: succeeded>[*]|deleted\n"
         "t: failed>[*]|deleted\n"
         "t: submitted>cancelled|cancel requested (cancelled in the cloud PF)\n"
         "t: ready>cancelled|cancel requested\nt: cancelled>[*]|deleted"},
        {"kubernaut_processing_phases",
         "s: Pending\ns: Enriching\ns: Classifying\ns: Degraded\ns: Ready\nt: [*]>Pending|\n"
         "t: Pending>Enriching|Reconcile triggered\nt: Enriching>Classifying|Context enriched\n"
         "t: Enriching>Degraded|Context Service unavailable\n"
         "t: Classifying>Ready|Environment classified\n"
         "t: Degraded>Ready|Fallback to alert labels\nt: Ready>[*]|RemediationRequest proceeds",
         "6@10"},
        {"temporal_update_states",
         "s: Created\ns: ProvisionallyAdmitted\ns: Admitted\ns: Sent\ns: ProvisionallyCompleted\n"
         "s: ProvisionallyAccepted\ns: Accepted\ns: ProvisionallyCompletedAfterAccepted\n"
         "s: Completed\nt: [*]>Created|New()\nt: Created>ProvisionallyAdmitted|Admit()\n"
         "t: ProvisionallyAdmitted>Admitted|OnAfterCommit in Admit()\nt: Admitted>Sent|Send()\n"
         "t: Sent>Sent|Send(includeAlreadySent=true)\n"
         "t: Sent>ProvisionallyCompleted|onRejectionMsg()\n"
         "t: Sent>ProvisionallyAccepted|onAcceptanceMsg()\n"
         "t: ProvisionallyAccepted>Accepted|OnAfterCommit in onAcceptanceMsg()\n"
         "t: Accepted>ProvisionallyCompleted|onResponseMsg()\n"
         "t: ProvisionallyAccepted>ProvisionallyCompleted|onResponseMsg()\n"
         "t: ProvisionallyCompleted>ProvisionallyCompletedAfterAccepted|OnAfterCommit in "
         "onAcceptanceMsg()\n"
         "t: ProvisionallyCompleted>Completed|OnAfterCommit in onResponseMsg()\n"
         "t: ProvisionallyCompletedAfterAccepted>Completed|OnAfterCommit in onResponseMsg()"},
        // Fresh batch C: Powertools, stateflow and HAPI FHIR.
        // States described at the top and then placed inside a composite; a transition from
        // the composite to a state inside it and back.
        {"powertools_batch_flow",
         "s: BatchSource=Amazon SQS <br/><br/> Amazon Kinesis Data Streams <br/><br/> Amazon "
         "DynamoDB Streams <br/><br/>\ns: LambdaInit=Lambda invocation\n"
         "s: BatchProcessor=Batch Processor\ns: RecordHandler=Record Handler function\n"
         "s: YourLogic=Your logic to process each batch item\n"
         "t: [*]>RecordHandler|Your function\nt: RecordHandler>YourLogic|\n"
         "s: LambdaResponse=Lambda response\nt: BatchSource>LambdaInit|\n"
         "t: LambdaInit>BatchProcessor|\nt: BatchProcessor>RecordHandler|\n"
         "t: RecordHandler>BatchProcessor|Collect results\n"
         "t: BatchProcessor>LambdaResponse|Report items that failed processing",
         "36@2"},
        // Labels holding a colon of their own ("Event: TransitionStarting").
        {"stateflow_transition_lifecycle",
         "s: Initializing\ns: LockAcquisition\ns: ConfigurationLoading\ns: Failed\n"
         "s: TransitionGateEvaluation\ns: ActionExecution\ns: Stopped\ns: ActionGateCheck\n"
         "s: ActionGateEvaluation\ns: ExecuteAction\ns: Paused\ns: Completed\ns: LockRelease\n"
         "t: [*]>Initializing|worker.execute()\n"
         "t: Initializing>LockAcquisition|Event: TransitionStarting\n"
         "t: LockAcquisition>ConfigurationLoading|Lock Acquired\n"
         "t: LockAcquisition>Failed|Lock Failed\n"
         "t: ConfigurationLoading>TransitionGateEvaluation|Config Loaded\n"
         "t: TransitionGateEvaluation>TransitionGateEvaluation|Evaluate Each Gate<br/>Event: "
         "GateEvaluating/GateEvaluated\n"
         "t: TransitionGateEvaluation>ActionExecution|All Gates ALLOW\n"
         "t: TransitionGateEvaluation>Stopped|Any Gate DENY\n"
         "t: ActionExecution>ActionGateCheck|Next Action\n"
         "t: ActionGateCheck>ActionGateEvaluation|Action has Gate\n"
         "t: ActionGateCheck>ExecuteAction|No Gate\n"
         "t: ActionGateEvaluation>ExecuteAction|Gate ALLOW\n"
         "t: ActionGateEvaluation>ActionExecution|Gate DENY (skip action)\n"
         "t: ExecuteAction>ActionExecution|Result: CONTINUE\n"
         "t: ExecuteAction>Paused|Result: PAUSE\nt: ExecuteAction>Stopped|Result: STOP\n"
         "t: ExecuteAction>Completed|No More Actions\n"
         "t: Completed>LockRelease|Event: TransitionCompleted\n"
         "t: Stopped>LockRelease|Event: TransitionStopped\n"
         "t: Paused>[*]|Lock Held<br/>Event: TransitionPaused\nt: LockRelease>[*]|\n"
         "t: Failed>[*]|Event: TransitionFailed",
         "6@35"},
        // A choice declared after the transitions that use it; a choice nothing joins; labels
        // broken with "\n".
        {"hapi_fhir_batch2_instance",
         "s: QUEUED\ns: IN_PROGRESS\nchoice: first_step_finished|\ns: COMPLETED\n"
         "choice: in_progress_poll|\ns: ERRORED\ns: FINALIZE\ns: CANCELLED\n"
         "choice: error_progress_poll|\ns: FAILED\nchoice: do_report|\ns: do_reduction\n"
         "t: [*]>QUEUED|on db create and first chunk queued on kakfa\n"
         "t: QUEUED>IN_PROGRESS|on any work-chunk received by worker\n"
         "t: IN_PROGRESS>first_step_finished|When 1st step finishes\n"
         "t: first_step_finished>COMPLETED|if no chunks produced\n"
         "t: first_step_finished>IN_PROGRESS|chunks produced\n"
         "t: IN_PROGRESS>in_progress_poll|on poll \\n(count acomplete/failed/errored chunks)\n"
         "t: in_progress_poll>COMPLETED|0 failures, errored, or incomplete\\n AND at least 1 "
         "chunk complete\n"
         "t: in_progress_poll>ERRORED|no failed but errored chunks\n"
         "t: in_progress_poll>FINALIZE|none failed, gated execution\\n last step\\n queue "
         "REDUCER chunk\n"
         "t: in_progress_poll>IN_PROGRESS|still work to do\n"
         "t: in_progress_poll>CANCELLED|user requested cancel.\n"
         "t: ERRORED>error_progress_poll|on poll \\n(count acomplete/failed/errored chunks)\n"
         "t: error_progress_poll>FAILED|any failed chunks\n"
         "t: error_progress_poll>ERRORED|no failed but errored chunks\n"
         "t: error_progress_poll>FINALIZE|none failed, gated execution\\n last step\\n queue "
         "REDUCER chunk\n"
         "t: error_progress_poll>COMPLETED|0 failures, errored, or incomplete AND at least 1 "
         "chunk complete\n"
         "t: error_progress_poll>CANCELLED|user requested cancel.\n"
         "t: FINALIZE>do_reduction|poll util worker marks REDUCER chunk yes or no.\n"
         "t: do_reduction>COMPLETED|success\nt: do_reduction>FAILED|fail\n"
         "t: in_progress_poll>FAILED|any failed chunks\nt: COMPLETED>[*]|\nt: FAILED>[*]|\n"
         "t: CANCELLED>[*]|",
         "6@20"},
        // Every state declared first; two transitions from the start.
        {"hapi_fhir_batch2_chunk",
         "s: GATE_WAITING\ns: READY\ns: REDUCTION_READY\ns: QUEUED\nchoice: on_receive|\n"
         "s: IN_PROGRESS\ns: ERROR\ns: POLL_WAITING\nchoice: execute|\ns: FAILED\n"
         "s: COMPLETED\n"
         "t: [*]>READY|on create - non-gated jobs, or gated jobs targeting the current step\n"
         "t: [*]>GATE_WAITING|on create - gated jobs targeting a future step\n"
         "t: GATE_WAITING>READY|on gate release - gated\n"
         "t: GATE_WAITING>REDUCTION_READY|on gate release for the final reduction step (all "
         "reduction jobs are gated)\n"
         "t: QUEUED>READY|on gate release - gated (for compatibility with legacy QUEUED state up "
         "to Hapi-fhir version 7.1)\n"
         "t: READY>QUEUED|placed on kafka (maint.)\n"
         "t: POLL_WAITING>READY|after a poll delay on a POLL_WAITING work chunk has elapsed\n"
         "t: QUEUED>on_receive|on deque by worker\n"
         "t: on_receive>IN_PROGRESS|start execution\nt: IN_PROGRESS>execute|execute\n"
         "t: execute>ERROR|on re-triable error\n"
         "t: execute>COMPLETED|success\\n maybe trigger instance first_step_finished\n"
         "t: execute>FAILED|on unrecoverable \\n or too many errors\n"
         "t: execute>POLL_WAITING|job step has throw a RetryChunkLaterException and must be "
         "tried again after the provided poll delay\n"
         "t: ERROR>on_receive|exception rollback\\n triggers redelivery\n"
         "t: COMPLETED>[*]|\nt: FAILED>[*]|",
         "36@16"},
        // Fresh batch J: gadget. Two handshake and message state machines, every transition
        // labelled, two transitions sharing one label into the end.
        {"gadget_handshake_states",
         "s: Connected\ns: OutboundPending\ns: InboundPending\ns: Verified\ns: Failed\n"
         "t: [*]>Connected|Connection Established\nt: Connected>OutboundPending|Send Handshake\n"
         "t: Connected>InboundPending|Receive Handshake\n"
         "t: OutboundPending>Verified|Valid Response\nt: OutboundPending>Failed|Invalid/Timeout\n"
         "t: InboundPending>Verified|Valid Request\nt: InboundPending>Failed|Invalid/Timeout\n"
         "t: Verified>[*]|Connection Closed\nt: Failed>[*]|Connection Closed"},
        {"gadget_message_flow_states",
         "s: Handshaked\ns: RequestPending\ns: Processing\ns: ResponseSent\ns: ErrorSent\n"
         "t: [*]>Handshaked|Peers Verified\nt: Handshaked>RequestPending|Send Request\n"
         "t: RequestPending>Processing|Request Received\n"
         "t: Processing>ResponseSent|Success/Protocol\nt: Processing>ErrorSent|Error\n"
         "t: ResponseSent>Handshaked|Complete\nt: ErrorSent>Handshaked|Complete\n"
         "t: Handshaked>[*]|Connection Closed"},
        // Fresh batch N: WE BUILD and OpenMRN. States named by "state \"…\" as id", a long
        // transition text; the first header form, "id: text" descriptions, seven choices, two
        // labelled transitions between the same two states.
        {"webuild_adr_process",
         "s: pr=Pull request (PR) with new ADR\ns: ready=PR ready to merge\n"
         "s: merged=Consortium decision\ns: rejected=Proposal rejected\n"
         "t: [*]>pr|Any consortium participant proposes\n"
         "t: pr>ready|Consortium participants review and share advice, authors improve the ADR "
         "including summarised advice\n"
         "t: ready>merged|WP4 Architecture group merges the PR\nt: merged>[*]|\n"
         "t: ready>rejected|WP4 Architecture group closes the PR\nt: rejected>[*]|"},
        {"openmrn_link_states",
         "s: Ping=Ping (Link Down)\ns: BaudRateQuery=Baud Rate Query\n"
         "s: PingBaudRateChange=Baud Rate Request\ns: Write\ns: LinkUp=Link Up\n"
         "s: LinkDown=Link Down\nchoice: PongState|\nchoice: DefaultBaudState|\n"
         "choice: BaudRateQueryResponseState|\nchoice: PongBaudRateChangeState|\n"
         "choice: WriteResponseState|\nchoice: WriteResponseRepeatState|\n"
         "choice: LinkTimeoutState|\n"
         "t: [*]>Ping|\nt: Ping>PongState|\nt: PongState>Ping|if (1 second timeout)\n"
         "t: PongState>DefaultBaudState|if (pong received)\n"
         "t: DefaultBaudState>LinkUp|if (use default baud)\n"
         "t: DefaultBaudState>BaudRateQuery|if (not default baud)\n"
         "t: BaudRateQuery>BaudRateQueryResponseState|\n"
         "t: BaudRateQueryResponseState>Ping|if (1 second timeout)\n"
         "t: BaudRateQueryResponseState>LinkUp|if (use current baud)\n"
         "t: BaudRateQueryResponseState>PingBaudRateChange|if (change baud)\n"
         "t: PingBaudRateChange>PongBaudRateChangeState|\n"
         "t: PongBaudRateChangeState>Ping|if (1 second timeout)\n"
         "t: PongBaudRateChangeState>Write|if (pong received)\nt: Write>WriteResponseState|\n"
         "t: WriteResponseState>Ping|if (1 second timeout)\n"
         "t: WriteResponseState>Ping|if (error returned)\n"
         "t: WriteResponseState>WriteResponseRepeatState|if (success)\n"
         "t: WriteResponseRepeatState>Write|if (count < 5)\n"
         "t: WriteResponseRepeatState>LinkUp|if (count == 5)\nt: LinkUp>LinkTimeoutState|\n"
         "t: LinkTimeoutState>LinkDown|if (3 second timeout)\n"
         "t: LinkTimeoutState>LinkUp|if (no timeout)\nt: LinkDown>Ping|"},
        // Fresh batch Q: Crisp, tgbot and LoudTruth. A fork and a choice declared before the
        // states named by "state \"…\" as id"; four composites in a row, each entered and
        // left through its own start and end, one with a loop; states named inside a composite
        // by "state \"…\" as id", transitions whose text holds parentheses.
        {"crisp_reader",
         "bar: fork_state|\nchoice: if_stdin|\ns: s1=Read from CLI argument\n"
         "s: s2=Read from STDIN\ns: s3=Read from pipe\ns: s4=Read from file\ns: Parser\n"
         "s: Validator\nt: [*]>fork_state|\nt: fork_state>s1|\nt: fork_state>s2|\n"
         "t: s1>Parser|\nt: s2>if_stdin|\nt: if_stdin>s3|if content is piped\n"
         "t: if_stdin>s4|if content is not piped\nt: s3>Parser|\nt: s4>Parser|\n"
         "t: Parser>Validator|\nt: Validator>[*]|"},
        {"tgbot_lifecycle",
         "s: Created\ns: Initializing\ns: RegisteringServices\ns: CreatingInstances\n"
         "s: InitializingServices\nt: [*]>RegisteringServices|Application.initialize()\n"
         "t: RegisteringServices>CreatingInstances|Container.initialize()\n"
         "t: CreatingInstances>InitializingServices|service.initialize()\n"
         "t: InitializingServices>[*]|\n"
         "s: Starting\ns: StartingServices\ns: ServiceRunning\n"
         "t: [*]>StartingServices|Container.start()\n"
         "t: StartingServices>ServiceRunning|service.start()\nt: ServiceRunning>[*]|\n"
         "s: Running\ns: ProcessingEvents\ns: GracefulShutdown\nt: [*]>ProcessingEvents|\n"
         "t: ProcessingEvents>ProcessingEvents|Handle events\n"
         "t: ProcessingEvents>GracefulShutdown|SIGINT/SIGTERM\n"
         "s: Stopping\ns: StoppingServices\ns: DisposingServices\n"
         "t: [*]>StoppingServices|Container.stop()\n"
         "t: StoppingServices>DisposingServices|Container.dispose()\n"
         "t: DisposingServices>[*]|\n"
         "t: [*]>Created|new App()\nt: Created>Initializing|app.run()\n"
         "t: Initializing>Starting|Application.start()\nt: Starting>Running|All services started\n"
         "t: Running>Stopping|app.stop()\nt: Stopping>[*]|Process exit"},
        {"loudtruth_states",
         "s: Initialization\ns: Running\ns: Sampling\ns: Processing\ns: LED=LED Update\n"
         "s: DU=Display Update\ns: DL=Data Logging\nt: [*]>Sampling|\n"
         "t: Sampling>Processing|SAMPLE_INTERVAL (10ms)\nt: Processing>Sampling|\n"
         "t: Sampling>LED|LED_UPDATE_INTERVAL (50ms)\nt: LED>Sampling|\n"
         "t: Sampling>DU|DISPLAY_INTERVAL (500ms)\nt: DU>Sampling|\n"
         "t: Sampling>DL|LOG_INTERVAL (60s)\nt: DL>Sampling|\ns: Error\n"
         "t: [*]>Initialization|\nt: Initialization>Running|begin() successful\n"
         "t: Initialization>Error|begin() failed\nt: Error>[*]|\n"
         "t: Running>Error|Hardware failure"},
        // Fresh batch T: shirakami and apalis-diesel-postgres. Eight states each named alone on
        // a line and given a note over several lines, left or right, some lines ending in a
        // space (the notes are left out of the picture and named in the warnings); three starts
        // into two states, transitions between the same two states written twice with the same
        // text. Six states with two or three transitions each way between some, texts holding
        // commas, parentheses and dots; two states ending in their own end.
        {"shirakami_transaction_states",
         "s: WAITING_START\ns: STARTED\ns: WAITING_CC_COMMIT\ns: COMMITTABLE\n"
         "s: CC_COMMITTED\ns: ABORTED\ns: WAITING_DURABLE\ns: DURABLE\nt: [*]>STARTED|STX\n"
         "t: [*]>WAITING_START|LTX\nt: [*]>WAITING_START|RTX\nt: WAITING_START>STARTED|\n"
         "t: STARTED>WAITING_DURABLE|LTX\nt: STARTED>WAITING_CC_COMMIT|LTX\n"
         "t: WAITING_CC_COMMIT>COMMITTABLE|\nt: WAITING_CC_COMMIT>CC_COMMITTED|\n"
         "t: WAITING_CC_COMMIT>ABORTED|\nt: COMMITTABLE>WAITING_DURABLE|\n"
         "t: CC_COMMITTED>WAITING_DURABLE|\nt: STARTED>WAITING_DURABLE|STX\n"
         "t: STARTED>WAITING_DURABLE|LTX\nt: STARTED>WAITING_DURABLE|RTX\n"
         "t: STARTED>ABORTED|STX\nt: STARTED>ABORTED|LTX\nt: STARTED>ABORTED|RTX\n"
         "t: COMMITTABLE>ABORTED|\nt: WAITING_DURABLE>DURABLE|",
         "6@3"},
        {"apalis_task_states",
         "s: Pending\ns: Queued\ns: Failed\ns: Running\ns: Done\ns: Killed\n"
         "t: [*]>Pending|enqueue\nt: Pending>Queued|claim (poll, notify, apalis.get_jobs)\n"
         "t: Failed>Queued|claim\nt: Queued>Running|start by the owner, or lock\n"
         "t: Pending>Running|lock\nt: Failed>Running|lock\n"
         "t: Queued>Pending|recovery, nothing charged\n"
         "t: Queued>Done|ack Ok by a stream consumer\n"
         "t: Queued>Failed|undecodable payload or ack Err, budget left\n"
         "t: Queued>Killed|undecodable or malformed payload, ack Err, budget exhausted\n"
         "t: Running>Done|ack Ok\nt: Running>Failed|ack Err, budget left\n"
         "t: Running>Killed|ack Err, budget exhausted\n"
         "t: Running>Pending|recovery, budget left\n"
         "t: Running>Killed|recovery, budget exhausted\nt: Done>[*]|purge\n"
         "t: Killed>[*]|purge"},
        // Fresh batch W: flagd. Transitions whose texts hold commas, "==", "<" and ">=", two
        // with the same text out of one state; notes over several lines whose lines end in
        // "*" and "**" (left out of the picture and named in the warnings), comments after the
        // last note.
        {"flagd_provider_lifecycle",
         "s: NOT_READY\ns: READY\ns: ERROR\ns: STALE\nt: [*]>NOT_READY|\n"
         "t: NOT_READY>READY|initialize\nt: NOT_READY>ERROR|initialize\n"
         "t: READY>ERROR|disconnected, disconnected period == 0\n"
         "t: READY>STALE|disconnected, disconnect period < retry grace period\n"
         "t: STALE>ERROR|disconnect period >= retry grace period\nt: ERROR>READY|reconnected\n"
         "t: ERROR>[*]|shutdown",
         "6@11"},
        // Fresh batch Z: Rituals. "direction LR" (drawn top to bottom and named in the
        // warnings); seven composites named by "state \"…\" as id" and linked in a chain, each
        // holding states described by "id: text" with "|", "+" and "!" in their texts, one
        // entered from its own start; notes inside two composites, one holding an emoji (left
        // out of the picture and named in the warnings); blank lines of four spaces.
        {"rituals_badge_progression",
         "s: NoTotem=No Badge\ns: Tier0=Tier 0 | 0 Rituals\nt: [*]>Tier0|\n"
         "s: WoodTier=Wood Badge\ns: Wood0=Tier 1 | 0 Rituals\ns: Wood1=Tier 1 | 1 Ritual\n"
         "s: Wood2=Tier 1 | 2 Rituals\ns: Wood8=Tier 1 | 8 Rituals\n"
         "t: Wood0>Wood1|Activate Ritual\nt: Wood1>Wood2|Activate Ritual\n"
         "t: Wood2>Wood8|Continue...\n"
         "s: CopperTier=Copper Badge\ns: Copper0=Tier 2 | 0+ Rituals\n"
         "s: CopperX=Tier 2 | X Rituals\nt: Copper0>CopperX|Complete Rituals\n"
         "s: IronTier=Iron Badge\ns: Iron0=Tier 3 | 0+ Rituals\ns: IronX=Tier 3 | X Rituals\n"
         "t: Iron0>IronX|Complete Rituals\n"
         "s: GoldTier=Gold Badge\ns: Gold0=Tier 4 | 0+ Rituals\ns: GoldX=Tier 4 | X Rituals\n"
         "t: Gold0>GoldX|Complete Rituals\n"
         "s: DiamondTier=Diamond Badge\ns: Diamond0=Tier 5 | 0+ Rituals\n"
         "s: DiamondX=Tier 5 | X Rituals\nt: Diamond0>DiamondX|Complete Rituals\n"
         "s: NetheriteTier=Master Badge\ns: Neth0=Tier 6 | 0+ Rituals\n"
         "s: NethX=Tier 6 | X Rituals\ns: Neth8=MASTER RITUALIST\n"
         "t: Neth0>NethX|Complete Rituals\nt: NethX>Neth8|Complete All 8!\n"
         "t: [*]>NoTotem|Start Game\nt: NoTotem>WoodTier|Craft Wood Totem\n"
         "t: WoodTier>CopperTier|Craft Copper Totem\nt: CopperTier>IronTier|Craft Iron Totem\n"
         "t: IronTier>GoldTier|Craft Gold Totem\nt: GoldTier>DiamondTier|Craft Diamond Totem\n"
         "t: DiamondTier>NetheriteTier|Craft Netherite Totem",
         "36@2 6@9"},
        // Fresh batch AD: GNAT Foundry intersection. Sixteen phases in a ring with a fault
        // state every green phase can fall to; labels holding a guard in brackets and a "!".
        {"gnat_intersection_phases",
         "s: Startup\ns: NS_Left_Green\ns: NS_Left_Yellow\ns: AllRed_1\ns: NS_Through_Green\n"
         "s: NS_Through_Yellow\ns: AllRed_2\ns: EW_Left_Green\ns: EW_Left_Yellow\ns: AllRed_3\n"
         "s: EW_Through_Green\ns: EW_Through_Yellow\ns: AllRed_4\ns: Fault\n"
         "t: [*]>Startup|\nt: Startup>NS_Left_Green|T_startup elapsed\n"
         "t: NS_Left_Green>NS_Left_Yellow|T_lt_g elapsed [NS_left_demand]\n"
         "t: NS_Left_Green>AllRed_1|!NS_left_demand\nt: NS_Left_Yellow>AllRed_1|T_y elapsed\n"
         "t: AllRed_1>NS_Through_Green|T_ar elapsed\n"
         "t: NS_Through_Green>NS_Through_Yellow|green_done\n"
         "t: NS_Through_Yellow>AllRed_2|T_y elapsed\nt: AllRed_2>EW_Left_Green|T_ar elapsed\n"
         "t: EW_Left_Green>EW_Left_Yellow|T_lt_g elapsed [EW_left_demand]\n"
         "t: EW_Left_Green>AllRed_3|!EW_left_demand\nt: EW_Left_Yellow>AllRed_3|T_y elapsed\n"
         "t: AllRed_3>EW_Through_Green|T_ar elapsed\n"
         "t: EW_Through_Green>EW_Through_Yellow|green_done\n"
         "t: EW_Through_Yellow>AllRed_4|T_y elapsed\nt: AllRed_4>NS_Left_Green|T_ar elapsed\n"
         "t: Startup>Fault|self_test_failed\nt: NS_Left_Green>Fault|MMU_fault\n"
         "t: NS_Through_Green>Fault|MMU_fault\nt: EW_Left_Green>Fault|MMU_fault\n"
         "t: EW_Through_Green>Fault|MMU_fault\nt: Fault>[*]|manual_reset"},
    };
    for (const KindReading& reading : states) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram =
            expectReadAndDrawn<StateDiagram>("state", reading, stateFacts, {}, parsed);
        if (!diagram)
            continue;
        const StateLayout laid = DiagramLayoutEngine::layout(
            *diagram, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
        std::vector<const StateDiagram::Edge*> edges;
        stateEdgesInDrawingOrder(*diagram, edges);
        ASSERT_EQ(laid.edges.size(), edges.size()) << reading.file;
        std::map<std::string, Rect> frames;
        std::set<std::string> choices;  // a transition meets a choice on its diamond
        for (const auto& node : laid.nodes) {
            frames.emplace(node.id, node.frame);
            if (node.kind == StateLayout::NodeKind::choice)
                choices.insert(node.id);
        }
        for (const auto& container : laid.containers)
            frames.emplace(container.id, container.frame);
        for (std::size_t i = 0; i < laid.edges.size(); ++i) {
            const auto& edge = *edges[i];
            EXPECT_EQ(endAt(laid.edges[i].start, frames, choices),
                      edge.innerFrom.empty() ? edge.from : edge.innerFrom)
                << reading.file;
            EXPECT_EQ(endAt(laid.edges[i].end, frames, choices),
                      edge.innerTo.empty() ? edge.to : edge.innerTo)
                << reading.file;
        }
        // Each transition's label lies on no other transition's line.
        for (const auto& labelled : laid.edges) {
            if (!labelled.label || !labelled.labelAnchor)
                continue;
            const Rect plate = Rect::centeredAt(
                *labelled.labelAnchor, DiagramRenderer::textMeasurer()(*labelled.label, 10.5));
            for (const auto& other : laid.edges) {
                if (&other == &labelled)
                    continue;
                for (std::size_t k = 1; k < other.points.size(); ++k)
                    EXPECT_FALSE(testing::segmentMeets(plate, other.points[k - 1], other.points[k]))
                        << reading.file << ": \"" << *labelled.label << "\" on another line";
            }
        }
    }
}

// Transitions from states inside a composite to states outside it are drawn through the
// composite after the labels inside it were placed: no label is left lying on such a line, nor
// on a composite's outline. The mcad chart, and the part of it that shows how: the lines carried
// down out of rc pass the labels of rc > rd and rcd > rd, the latter on a run that other lines
// cross too close together for it, and must leave rc where they miss them.
TEST(StatementsAsWritten, StateLabelsClearOfLinesCarriedOutOfComposites) {
    struct Chart {
        std::string source;
        std::size_t labels;
        const char* picture;
    };
    const Chart charts[] = {
        {fixtureText("state", "mcad_appwrapper_states"), 6,
         "as_written_state_labels_off_carried_lines.png"},
        {"stateDiagram-v2\n"
         "    state HappyPath {\n"
         "        e --> qi\n"
         "        qi --> ri\n"
         "        ri --> ra\n"
         "        ra --> rc\n"
         "        rc --> rcd\n"
         "        rcd --> si\n"
         "        rc --> rd : requeueOrFail\n"
         "        rcd --> rd : requeueOrFail\n"
         "        rd --> rf\n"
         "        rf --> qi\n"
         "    }\n"
         "    rc --> fd : requeueOrFail\n"
         "    rcd --> fd : requeueOrFail\n",
         4, "as_written_state_labels_off_carried_lines_reduced.png"},
    };
    for (const Chart& chart : charts) {
        const auto parsed = MermaidParser::parse(chart.source);
        const auto* diagram = parsed ? std::get_if<StateDiagram>(&*parsed) : nullptr;
        ASSERT_TRUE(diagram) << chart.picture;
        const StateLayout laid = DiagramLayoutEngine::layout(
            *diagram, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
        std::size_t labels = 0;
        for (const auto& labelled : laid.edges) {
            if (!labelled.label || !labelled.labelAnchor)
                continue;
            ++labels;
            const Rect plate = Rect::centeredAt(
                *labelled.labelAnchor, DiagramRenderer::textMeasurer()(*labelled.label, 10.5));
            for (const auto& other : laid.edges)
                for (std::size_t k = 1; &other != &labelled && k < other.points.size(); ++k)
                    EXPECT_FALSE(testing::segmentMeets(plate, other.points[k - 1], other.points[k]))
                        << chart.picture << ": \"" << *labelled.label << "\" at "
                        << labelled.labelAnchor->x << ", " << labelled.labelAnchor->y
                        << " on another line";
            for (const auto& box : laid.containers) {
                const Rect& f = box.frame;
                const Point corners[] = {{f.minX(), f.minY()},
                                         {f.maxX(), f.minY()},
                                         {f.maxX(), f.maxY()},
                                         {f.minX(), f.maxY()}};
                for (std::size_t k = 0; k < 4; ++k)
                    EXPECT_FALSE(testing::segmentMeets(plate, corners[k], corners[(k + 1) % 4]))
                        << chart.picture << ": \"" << *labelled.label << "\" at "
                        << labelled.labelAnchor->x << ", " << labelled.labelAnchor->y
                        << " on the outline of " << box.id;
            }
        }
        EXPECT_EQ(labels, chart.labels) << chart.picture;
        const auto scene = MermaidRenderer::renderScene(chart.source, testing::slideTheme(),
                                                        DiagramSpacing::regular);
        ASSERT_TRUE(scene) << chart.picture;
        const std::string drawn = drawnTexts(*scene);
        std::size_t shown = 0;
        for (std::size_t at = drawn.find("requeueOrFail"); at != std::string::npos;
             at = drawn.find("requeueOrFail", at + 1))
            ++shown;
        EXPECT_EQ(shown, chart.labels) << chart.picture;
        expectWholePicture(chart.source, chart.picture, true);
    }
}

// Five labelled links fanned out of one node into the next layer: each label stands by its own
// line, clear of the other lines, of the other labels and of every arrowhead, its own included.
TEST(StatementsAsWritten, FannedFlowchartLabelsClearOfOtherLinesAndArrowheads) {
    std::ifstream file(lumora::testing::fixturePath("other_projects/gostint_job_states.mmd"),
                       std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    const std::string source = read.str();
    const auto parsed = MermaidParser::parse(source);
    const auto* chart = parsed ? std::get_if<Flowchart>(&*parsed) : nullptr;
    ASSERT_TRUE(chart);
    for (const auto& finding :
         testing::labelFindings(DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
        ADD_FAILURE() << finding;
    const FlowchartLayout laid = DiagramLayoutEngine::layout(
        *chart, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
    std::size_t labels = 0;
    for (const auto& labelled : laid.edges) {
        if (!labelled.label || !labelled.labelPoint)
            continue;
        ++labels;
        const Rect text = Rect::centeredAt(
            *labelled.labelPoint,
            DiagramRenderer::textMeasurer()(*labelled.label, DiagramLayoutEngine::labelFontSize));
        for (std::size_t k = 0; k < laid.edges.size(); ++k) {
            const auto& other = laid.edges[k];
            if (!other.hasArrow || other.points.size() < 2)
                continue;
            // The last stretch of the line, as long as its arrowhead.
            const Point tip = other.points.back();
            const Point from = other.points[other.points.size() - 2];
            const double length = std::hypot(tip.x - from.x, tip.y - from.y);
            const double t = std::min(1.0, DiagramLayoutEngine::arrowheadLength / length);
            const Point base{tip.x + (from.x - tip.x) * t, tip.y + (from.y - tip.y) * t};
            EXPECT_FALSE(testing::segmentMeets(text, base, tip))
                << "\"" << *labelled.label << "\" over the arrowhead of line " << k;
        }
    }
    EXPECT_EQ(labels, 7u);
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string drawn = drawnTexts(*scene);
    for (const char* text : {"authentication failed", "job failed rc!=0", "job completes rc=0",
                             "kill requested", "goswim node failed"})
        EXPECT_NE(drawn.find(squeezed(text)), std::string::npos) << text;
    expectWholePicture(source, "as_written_flowchart_fanned_labels.png", true);
}

// Lines carried out of a box from a node there stand beside the lines laid out inside the box
// from the same node no nearer than the labels of those lines need: each label keeps a place
// by its own line that no other line passes.
TEST(StatementsAsWritten, LabelsInsideABoxClearOfLinesCarriedOutOfIt) {
    const std::string source =
        "graph TB\n  subgraph Service Discovery\n    ksd(\"Kubernetes Controller\")\n"
        "    sesd(\"Service Entry Controller\")\n    msd(\"Memory Controller\")\n"
        "    asd(\"Aggregate\")\n    ksd--Join-->asd\n    sesd--Join-->asd\n    msd--Join-->asd\n"
        "    ksd<--\"Data Sharing\"-->sesd\n  end\n  iwhc(\"Injection Webhook\")\n"
        "  nsc(\"Namespace Controller\")\n  ksd--\"External Istiod\"-->nsc\n"
        "  ksd--\"External Istiod\"-->iwhc\n";
    const auto parsed = MermaidParser::parse(source);
    ASSERT_TRUE(parsed && std::holds_alternative<Flowchart>(*parsed));
    for (const auto& finding :
         testing::linesApartFindings(DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
        ADD_FAILURE() << finding;
    expectWholePicture(source, "as_written_flowchart_labels_clear_of_carried_lines.png", true);
}

// A label stands wholly inside a box or wholly outside it: a plate across an outline hides a
// stretch of it. A link out of one box into another, with links back beside it, whose label
// found its least crowded place where its line crosses into the second box.
TEST(StatementsAsWritten, LabelsClearOfBoxOutlines) {
    const std::string source =
        "flowchart TD\n  A[Client] --> B[NGINX]\n  subgraph NGINX Pod\n"
        "    subgraph NGINX Container\n      B --1--> C[NJS Module: Subrequest to Go App]\n"
        "    end\n    subgraph Go Application Container\n      D[Go Application]\n    end\n"
        "    C -- 2. subrequest --> D\n  end\n  D -- 3. gRPC ext_proc protocol --> E[Endpoint]\n"
        "  E -- 4. Endpoint in Header --> D\n  D --5--> C\n  C --6--> B\n";
    const auto parsed = MermaidParser::parse(source);
    ASSERT_TRUE(parsed && std::holds_alternative<Flowchart>(*parsed));
    for (const auto& finding :
         labelsAcrossOutlines(DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
        ADD_FAILURE() << finding;
    expectWholePicture(source, "as_written_flowchart_labels_clear_of_outlines.png", true);
}

// Labels crowded by the lines beside their own find a stretch of their own line clear of the
// others where the gap opens at the right height: links fanned out of one node closer together
// than their labels are wide, once the lines beside have stepped away; a link with a link back
// beside it, above where a third line comes in; a link into a node many lines come into, where
// its own line steps aside.
TEST(StatementsAsWritten, CrowdedLabelsFindStretchesOfTheirOwnLines) {
    const std::string sources[] = {
        "flowchart TD\n  B[pending] --> C[running]\n  C -->|run_completed| D[completed]\n"
        "  C -->|run_failed| E[failed]\n  C -->|run_cancelled| F[cancelled]\n  B --> F\n",
        "flowchart TD\n  Play -->|play bot| Match\n  MatchMaking -->|opponent found| Match\n"
        "  Match -->|game over| GameEnd(\"Game End (stats)\")\n  GameEnd -->|play again| Match\n"
        "  GameEnd --> Play\n",
        "flowchart TD\n  Landing -->|play bot| Match\n  Tutorial -->|play bot| Match\n"
        "  MatchMaking -->|opponent found| Match\n  GameEnd -->|play again| Match\n",
    };
    std::size_t n = 0;
    for (const std::string& source : sources) {
        expectLabelsClear(source,
                          "as_written_crowded_label_stretch_" + std::to_string(n++) + ".png");
    }
}

// A label whose own line runs between two others closer together than the label is wide, at
// every height of its gap, gets room across the flow: the drawing opens between its line and
// the one in the way, and the label stands by its own line clear of both, in a flat chart (a
// line on to a lower layer on one side, a line into the same node on the other) and in a box
// (a link back between two lines out of one node).
TEST(StatementsAsWritten, LabelsHemmedInAcrossTheFlowGetRoom) {
    const struct {
        const char* source;
        const char* picture;
    } charts[] = {
        {"flowchart TD\n  Landing <--> Login\n  Landing <--> Register\n  Landing <--> Tutorial\n"
         "  Landing -->|play bot| Match\n  Register -->|registration completed| Login\n"
         "  Login --> Play\n  Play <--> Tutorial\n  Play -->|play bot| Match\n",
         "as_written_hemmed_label_flat.png"},
        {"flowchart TD\n  subgraph Processing\n"
         "    E[Find Matching Composition] --> F[Render Resources\\nwith Functions]\n"
         "    F -->|\"Discover Requirements\"| M[RequirementsProvider]\n"
         "    M -->|\"Additional Resources\"| F\n    F --> G[Validate Resources]\n  end\n",
         "as_written_hemmed_label_in_a_box.png"},
    };
    for (const auto& chart : charts)
        expectLabelsClear(chart.source, chart.picture);
}

// A link back beside a link between the same two nodes, closer to it than its label is tall:
// the label stands beside its own line on the side away from the other, its plate clear of
// that line by more than a hair, as are the labels of the links crowding into the first node,
// left-right and top-down alike.
TEST(StatementsAsWritten, LabelOfLinkBackKeepsOffTheLineBesideIt) {
    const struct {
        const char* source;
        const char* picture;
    } charts[] = {
        {"flowchart LR\n  P1[Publisher Stream] -- event --> Pub[Broker Publish]\n"
         "  P2[Publisher Stream] -- event --> Pub\n  P2 -- event --> Pub\n"
         "  P3[Publisher Stream] -- event --> Pub\n  Pub --> Consensus\n"
         "  Consensus -. commit .-> Pub\n",
         "as_written_link_back_label_lr.png"},
        {"flowchart TD\n  P1 -- event --> Pub\n  P2 -- event --> Pub\n  P2 -- event --> Pub\n"
         "  P3 -- event --> Pub\n  Pub --> Consensus\n  Consensus -. commit .-> Pub\n",
         "as_written_link_back_label_td.png"},
    };
    for (const auto& chart : charts) {
        const auto parsed = MermaidParser::parse(chart.source);
        ASSERT_TRUE(parsed);
        const DiagramScene scene = DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer());
        for (const auto& finding : testing::labelFindings(scene))
            ADD_FAILURE() << chart.picture << ": " << finding;
        for (const auto& label : scene.labels) {
            if (!label.anchorEdge)
                continue;
            // The plate grown by two points: no other line passes within it.
            const Rect plate =
                DiagramLayoutEngine::labelPlate(label.frame.center(), label.frame.size());
            for (std::size_t e = 0; e < scene.edges.size(); ++e) {
                if (e == static_cast<std::size_t>(*label.anchorEdge))
                    continue;
                const Route& route = scene.edges[e].polyline;
                for (std::size_t k = 0; k + 1 < route.size(); ++k)
                    EXPECT_FALSE(testing::segmentMeets(plate, route[k], route[k + 1], -2))
                        << chart.picture << ": \"" << label.text << "\" touches line " << e;
            }
        }
        expectWholePicture(chart.source, chart.picture, true);
    }
}

// Two labelled links between the same two nodes, one each way, run side by side closer than
// their labels are wide: each label stands beside its own line on the side away from the
// other, the drawing grown to the left where that side is the outermost, in a flat chart, in
// a box and between a nested box and a node outside it.
TEST(StatementsAsWritten, LabelsOfLinksBothWaysBesideTheirOwnLines) {
    const struct {
        const char* source;
        const char* picture;
    } charts[] = {
        {"flowchart TD\nA-->B\nB-->|long label one|C\nC-->|long label two|B\nC-->D\n",
         "as_written_flowchart_both_ways_flat.png"},
        {"flowchart TD\nsubgraph S\nA-->B\nB-->|long label one|C\nC-->|long label two|B\n"
         "C-->D\nend\n",
         "as_written_flowchart_both_ways_in_a_box.png"},
        {"flowchart TD\nA-->B\nsubgraph P\nsubgraph Q\nB-->C\nend\nsubgraph R\nD\nend\n"
         "C-- 2. subrequest -->D\nend\nD-- 3. gRPC ext_proc protocol -->E\n"
         "E-- 4. Endpoint in Header -->D\nD-->C\n",
         "as_written_flowchart_both_ways_out_of_a_box.png"},
    };
    for (const auto& chart : charts) {
        const auto parsed = MermaidParser::parse(chart.source);
        ASSERT_TRUE(parsed);
        for (const auto& finding : testing::linesApartFindings(
                 DiagramScene::lower(*parsed, DiagramRenderer::textMeasurer())))
            ADD_FAILURE() << chart.picture << ": " << finding;
        const FlowchartLayout laid = DiagramLayoutEngine::layout(
            std::get<Flowchart>(*parsed), DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
        for (const auto& edge : laid.edges) {
            if (!edge.labelPoint)
                continue;
            const Size text =
                DiagramRenderer::textMeasurer()(*edge.label, DiagramLayoutEngine::labelFontSize);
            EXPECT_GE(edge.labelPoint->x - text.width / 2, 0)
                << chart.picture << ": " << *edge.label;
            EXPECT_LE(edge.labelPoint->x + text.width / 2, laid.size.width)
                << chart.picture << ": " << *edge.label;
        }
        expectWholePicture(chart.source, chart.picture, true);
    }
}

// A composite described before its block keeps that label as its title, and a transition
// between a composite and a state inside it runs from the composite's box to that state.
TEST(StatementsAsWritten, StateTransitionsBetweenACompositeAndItsOwnStatesDrawn) {
    const std::string source =
        "stateDiagram-v2\n    Proc: Batch Processor\n    Src --> Proc\n    Proc --> Handler\n"
        "    state Proc {\n        [*] --> Handler\n        Handler --> Logic\n    }\n"
        "    Handler --> Proc: Collect results\n";
    const auto parsed = MermaidParser::parse(source);
    const auto* diagram = parsed ? std::get_if<StateDiagram>(&*parsed) : nullptr;
    ASSERT_TRUE(diagram);
    EXPECT_EQ(
        stateFacts(*diagram),
        (std::vector<std::string>{"s: Proc=Batch Processor", "s: Handler", "s: Logic",
                                  "t: [*]>Handler|", "t: Handler>Logic|", "s: Src", "t: Src>Proc|",
                                  "t: Proc>Handler|", "t: Handler>Proc|Collect results"}));
    const StateLayout laid = DiagramLayoutEngine::layout(*diagram, DiagramRenderer::textMeasurer(),
                                                         DiagramSpacing::regular);
    std::map<std::string, Rect> frames;
    for (const auto& node : laid.nodes)
        frames.emplace(node.id, node.frame);
    for (const auto& container : laid.containers)
        frames.emplace(container.id, container.frame);
    std::vector<const StateDiagram::Edge*> edges;
    stateEdgesInDrawingOrder(*diagram, edges);
    ASSERT_EQ(laid.edges.size(), edges.size());
    for (std::size_t i = 0; i < laid.edges.size(); ++i) {
        const auto& edge = *edges[i];
        EXPECT_EQ(endAt(laid.edges[i].start, frames, {}),
                  edge.innerFrom.empty() ? edge.from : edge.innerFrom);
        EXPECT_EQ(endAt(laid.edges[i].end, frames, {}),
                  edge.innerTo.empty() ? edge.to : edge.innerTo);
    }
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string drawn = drawnTexts(*scene);
    EXPECT_NE(drawn.find("BatchProcessor"), std::string::npos);
    EXPECT_NE(drawn.find("Collectresults"), std::string::npos);
    expectWholePicture(source, "as_written_state_composite_own_states.png", true);
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::vector<std::string> ganttFacts(const GanttChart& chart) {
    std::vector<std::string> facts;
    if (chart.title)
        facts.push_back("title: " + *chart.title);
    // Days to the millisecond: a date counted from a far-off epoch is exact to no finer.
    const auto days = [](double value) {
        return number(std::round(value * 86'400'000) / 86'400'000);
    };
    for (const auto& task : chart.tasks)
        facts.push_back("t: " + task.section + " " + days(task.start) + "+" + days(task.length) +
                        "|" + task.label);
    return facts;
}

std::vector<std::string> pieFacts(const PieChart& chart) {
    std::vector<std::string> facts;
    if (chart.title)
        facts.push_back("title: " + *chart.title);
    for (const auto& slice : chart.slices)
        facts.push_back("s: " + number(slice.value) + "|" + slice.label);
    return facts;
}

std::vector<std::string> journeyFacts(const UserJourney& journey) {
    std::vector<std::string> facts;
    if (journey.title)
        facts.push_back("title: " + *journey.title);
    std::string section;
    for (const auto& task : journey.tasks) {
        if (task.section != section)
            facts.push_back("sec: " + (section = task.section));
        facts.push_back("t: " + std::to_string(task.score) + "|" + task.label + "|" +
                        joined(task.actors, ","));
    }
    // Sections without tasks yet, after those with tasks.
    for (const auto& name : journey.sections)
        if (std::none_of(journey.tasks.begin(), journey.tasks.end(),
                         [&](const auto& task) { return task.section == name; }))
            facts.push_back("sec: " + name);
    return facts;
}

std::vector<std::string> gitFacts(const GitGraph& graph) {
    std::vector<std::string> facts;
    for (const auto& branch : graph.branches)
        facts.push_back("b: " + branch);
    for (std::size_t i = 0; i < graph.commits.size(); ++i) {
        const auto& commit = graph.commits[i];
        std::string parents;
        for (const auto parent : commit.parents)
            parents += " " + std::to_string(parent);
        facts.push_back("c: #" + std::to_string(i) + " " + commit.branch + " <-" + parents +
                        (commit.isMerge ? " merge" : "") + "|" + commit.tag.value_or(""));
    }
    return facts;
}

std::vector<std::string> c4Facts(const C4Diagram& diagram) {
    std::vector<std::string> facts;
    if (diagram.title)
        facts.push_back("title: " + *diagram.title);
    for (const auto& e : diagram.elements) {
        const char* kinds[] = {"person", "system", "container", "component"};
        facts.push_back("e: " + std::string(kinds[static_cast<int>(e.kind)]) +
                        (e.external ? "_ext " : " ") + e.alias + "|" + e.label);
        if (e.technology)
            facts.push_back("tech: " + e.alias + "|" + *e.technology);
        if (e.descr)
            facts.push_back("d: " + e.alias + "|" + *e.descr);
    }
    for (const auto& r : diagram.relations)
        facts.push_back("r: " + r.from + (r.bothWays ? "<>" : ">") + r.to + "|" + r.label +
                        (r.technology ? "|" + *r.technology : ""));
    return facts;
}

std::vector<std::string> architectureFacts(const ArchitectureDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& group : diagram.groups)
        facts.push_back("g: " + group.id + (group.parent ? "@" + *group.parent : "") + "=" +
                        group.label);
    for (const auto& service : diagram.services)
        facts.push_back("s: " + service.id + "@" + service.group.value_or("") + "=" +
                        service.label);
    for (const auto& edge : diagram.edges) {
        const char* heads = edge.arrowAtFrom ? (edge.arrowAtTo ? " <-> " : " <- ")
                                             : (edge.arrowAtTo ? " -> " : " ");
        facts.push_back("e: " + edge.from + ":" +
                        std::string(edge.fromSide ? rawValue(*edge.fromSide) : "") + heads +
                        edge.to + ":" + std::string(edge.toSide ? rawValue(*edge.toSide) : "") +
                        "|" + edge.label);
    }
    return facts;
}

// Real charts and the smaller kinds: gantt tasks with their days (from the earliest start),
// pie slices, journey tasks with their scores and actors, git commits with their parents,
// C4 elements and relations, architecture services in their groups with the sides their
// edges leave from. Every text of the reading is drawn.
TEST(StatementsAsWritten, ChartsOfOtherKindsFromOtherProjectsDrawnWhole) {
    const KindReading gantts[] = {
        // Fresh batch F.
        {"ukdri_git_issues",
         "title: Git Issues - days since last update\nt: Issue19062 0+0.000821759|71\n"
         "t: Issue19401 0+0.000416667|36\nt: Issue193 0+0.000393519|34\n"
         "t: Issue7441 0+0.000104167|9\nt: Issue1300 0+5.78704e-05|5",
         "4@6"},
        {"mermaid_demos_1871",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in sec\nt: Another 23+24|another task",
         "4@5"},
        {"docsify_mermaid_zoom_demo",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in sec\nt: Another 23+24|another task",
         "4@4"},
        {"ds_markdown_mermaid_plugin_readme",
         "title: 项目计划\nt: 设计 0+9|需求分析\nt: 设计 10+14|系统设计\nt: 开发 25+20|编码实现\n"
         "t: 开发 46+12|测试调试",
         "4@4"},
        {"ds_markdown_mermaid_plugin_readme_en",
         "title: Project Plan\nt: Design 0+9|Requirements Analysis\n"
         "t: Design 10+14|System Design\nt: Development 25+20|Coding Implementation\n"
         "t: Development 46+12|Testing & Debugging",
         "4@4"},
        {"mermaid_readme",
         "t: Section 0+2|Completed\nt: Section 1+3|Active\nt: Section 2+1|Parallel 1\n"
         "t: Section 2+1|Parallel 2\nt: Section 3+1|Parallel 3\nt: Section 3+1|Parallel 4",
         "4@2"},
        // dateFormat X: the times are seconds, so each task lasts its label's seconds.
        {"mermaid_readme_2",
         "title: Git Issues - days since last update\nt: Issue19062 0+0.000821759|71\n"
         "t: Issue19401 0+0.000416667|36\nt: Issue193 0+0.000393519|34\n"
         "t: Issue7441 0+0.000104167|9\nt: Issue1300 0+5.78704e-05|5",
         "4@6"},
        {"react_markdown_mermaid_readme",
         "title: Project Plan\nt: Design 0+9|Requirements Analysis\n"
         "t: Design 10+14|System Design",
         "4@3"},
        {"react_markdown_mermaid_readme_2",
         "title: Project Development Plan\nt: Design Phase 0+9|Requirements Analysis\n"
         "t: Design Phase 10+14|System Design\nt: Development Phase 25+20|Implementation\n"
         "t: Development Phase 46+12|Testing & Debugging",
         "4@4"},
        {"react_markdown_mermaid_readme_zh",
         "title: 项目计划\nt: 设计 0+9|需求分析\nt: 设计 10+14|系统设计", "4@3"},
        {"vitepress_mermaid_preview_readme",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in Another\nt: Another 23+24|another task",
         "4@4"},
        {"mermaid_examples_1",
         "title: Product Launch Plan\nt: Planning 0+10|Market research\n"
         "t: Planning 10+7|Define requirements\nt: Build 17+14|Design prototype\n"
         "t: Build 31+7|User testing\nt: Launch 31+14|Marketing campaign\n"
         "t: Launch 38+0|Release day",
         "4@4"},
        {"mermaid_examples_2",
         // Weekends excluded: a task's days are working days.
         "title: Website Redesign Project\nt: Discovery 0+5|Stakeholder interviews\n"
         "t: Discovery 2+6|Competitive analysis\nt: Design 5+11|Wireframes\n"
         "t: Design 16+14|Visual design\nt: Design 30+0|Design sign-off\n"
         "t: Development 30+21|Frontend build\nt: Development 16+16|CMS integration\n"
         "t: Development 32+7|Content migration\nt: Launch 51+7|QA testing\nt: Launch 58+0|Go live",
         "4@6"},
        {"hexo_filter_mermaid_diagrams_readme",
         "title: Adding GANTT diagram to mermaid\nt: A section 0+2|Completed task\n"
         "t: A section 3+3|Active task\nt: A section 6+5|Future task\n"
         "t: A section 11+5|Future task2",
         "4@5"},
        {"reveal_js_mermaid_plugin_index",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in sec\nt: Another 23+24|another task",
         "4@5"},
        {"bytemd_plugin_mermaid",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in sec\nt: Another 23+24|another task",
         "4@4"},
        {"blocknote_mermaid_example",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in sec\nt: Another 23+24|another task",
         "4@4"},
        {"merval_other_diagrams_test",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task", "4@4"},
        {"monadic_chat_gantt_doc",
         "title: A Gantt Diagram\nt: Section 0+30|A task\nt: Section 30+20|Another task\n"
         "t: Another 11+12|Task in Another\nt: Another 23+24|another task",
         "4@4"},
        // cherry starts after the later of b and a: a ends a week after 2017-07-20.
        {"monadic_chat_gantt_doc_2", "t:  0+7|apple\nt:  3+1|banana\nt:  7+1|cherry"},
        // Times of day: a milestone stands in the middle of its span (17:49 + 2 minutes, so
        // at 17:50) and the next task starts at the span's end, 17:51; the last at 18:10.
        {"monadic_chat_gantt_doc_3",
         "t:  0+0|Initial milestone\nt:  0.000694444+0.00694444|Task A\n"
         "t:  0.00763889+0.00347222|Task B\nt:  0.0138889+0|Final milestone"},
        // 2014-01-10 is excluded, so the active task runs a day longer and the later ones
        // start a day later.
        {"react_mermaid2_collection",
         "title: Adding GANTT diagram to mermaid\nt: A section 0+2|Completed task\n"
         "t: A section 3+4|Active task\nt: A section 7+5|Future task\n"
         "t: A section 12+5|Future task2",
         "4@6"},
        {"nao1215_markdown",
         "title: Software Development Schedule\nt: Planning 0+7|Requirements Analysis\n"
         "t: Planning 7+5|System Design\nt: Development 14+14|Backend Development\n"
         "t: Development 14+14|Frontend Development\nt: Development 28+5|Integration\n"
         "t: Testing 33+3|Unit Testing\nt: Testing 36+4|Integration Testing\n"
         "t: Testing 40+5|UAT\nt: Deployment 45+2|Staging Deploy\n"
         "t: Deployment 60+0|Production Release",
         "4@4"},
        {"kdense_docs_1",
         "title: 🚀 Q1 Product Launch Roadmap\nt: 📋 Discovery 0+7|User research\n"
         "t: 📋 Discovery 0+5|Competitive analysis\nt: 📋 Discovery 5+3|Requirements doc\n"
         "t: 🎨 Design 8+5|Wireframes\nt: 🎨 Design 13+7|Visual design\n"
         "t: 🎨 Design 20+0|🏁 Design review\nt: 🔧 Build 20+10|Core features\n"
         "t: 🔧 Build 20+8|API integration\nt: 🔧 Build 30+5|Testing\n"
         "t: 🚀 Launch 35+3|Staging deploy\nt: 🚀 Launch 38+0|🏁 Go / no-go\n"
         "t: 🚀 Launch 38+2|Production release",
         "4@9"},
        {"kdense_docs_2",
         "title: 📋 Your Roadmap Title\nt: 📋 Phase 1 0+5|Task one\n"
         "t: 📋 Phase 1 5+3|Task two\nt: 🔧 Phase 2 8+7|Task three\n"
         "t: 🔧 Phase 2 15+0|🏁 Milestone",
         "4@9"},
        {"kdense_docs_3",
         "title: 🚀 Platform Migration — Q1/Q2 2026\nt: 📋 Planning 0+2|Kickoff meeting\n"
         "t: 📋 Planning 2+5|Architecture review\n"
         "t: 📋 Planning 7+5|Migration plan document\nt: 📋 Planning 7+3|Risk assessment\n"
         "t: 📋 Planning 12+0|🏁 Planning complete\nt: 🔧 Backend Team 12+12|API redesign\n"
         "t: 🔧 Backend Team 12+10|Data migration scripts\n"
         "t: 🔧 Backend Team 24+8|New service deployment\n"
         "t: 🔧 Backend Team 24+6|Backward compatibility layer\n"
         "t: 🎨 Frontend Team 12+10|Component library update\n"
         "t: 🎨 Frontend Team 32+12|Page migration\n"
         "t: 🎨 Frontend Team 44+5|A/B testing setup\n"
         "t: 🎨 Frontend Team 44+4|Feature parity validation\n"
         "t: 🗄️ Data Team 22+8|Schema migration\n"
         "t: 🗄️ Data Team 30+7|ETL pipeline update\n"
         "t: 🗄️ Data Team 37+5|Data validation suite\n"
         "t: 🗄️ Data Team 30+4|Rollback scripts\nt: 🧪 QA Team 12+7|Test plan creation\n"
         "t: 🧪 QA Team 32+10|Regression suite\nt: 🧪 QA Team 42+7|Performance testing\n"
         "t: 🧪 QA Team 49+5|UAT coordination\nt: 🧪 QA Team 54+0|🏁 QA sign-off\n"
         "t: 🚀 Launch 54+3|Staging deploy\nt: 🚀 Launch 57+0|🏁 Go / no-go decision\n"
         "t: 🚀 Launch 57+2|Production cutover\nt: 🚀 Launch 59+10|Post-launch monitoring\n"
         "t: 🚀 Launch 69+5|Legacy system decommission",
         "4@9"},
        // Fresh batch A (team-compass): durations in weeks, months (30 days) and years (365).
        {"team_compass_timeline",
         "title: Continuously Updated DEMs Project Timeline\n"
         "t: Docs 49+14|Web contributor docs\nt: Docs 0+90|Web docs for every project\n"
         "t: Docs 90+90|Add tutorials\nt: Outreach 90+540|Community meetings, bimonthly\n"
         "t: Outreach 0+730|Continuous Zulip support\nt: Outreach 59+60|Website\n"
         "t: Governance 49+14|Team compass\nt: Governance 49+60|Document governance\n"
         "t: Governance 59+90|Transparent decision records\n"
         "t: Governance 151+90|Participative decision-making\n"
         "t: Code Quality 31+14|Static analysis (fetchez)\n"
         "t: Code Quality 49+60|Static analysis (everything)\n"
         "t: Code Quality 49+90|Unit tests\nt: Sustainability 0+365|POSE phase 1\n"
         "t: Sustainability 365+365|POSE phase 2 (\U0001f64f)",
         "4@21"},
        // Fresh batch D (CCF, Epiphany, Gunj Operator): times of day in a year-less date
        // format, "start, end" spans, and tasks that follow the one before.
        {"ccf_node_certificates",
         "t: Members 0.625+0|Service Open By Members + set_all_nodes_certificate_validity\n"
         "t: Members 2.625+0|Members trust new node 3 (transition_node_to_trusted)\n"
         "t: Members 4.625+1|Members must renew certs before expiry "
         "(set_all_nodes_certificate_validity)\n"
         "t: Node 0 0+1|Initial Validity Period (24h default)\n"
         "t: Node 0 0.625+5|Post Service Open Validity Period\n"
         "t: Node 1 0.0416667+1|Initial Validity Period (24h default)\n"
         "t: Node 1 0.625+5|Post Service Open Validity Period\n"
         "t: Node 2 0.0833333+1|Initial Validity Period (24h default)\n"
         "t: Node 2 0.625+5|Post Service Open Validity Period\n"
         "t: Node 3 2+1|Initial Validity Period (24h default)\n"
         "t: Node 3 2.625+4|New Joiner Validity Period",
         "4@7"},
        {"ccf_service_certificate",
         "t: Members 0.625+0|Service Open By Members + set_service_certificate_validity (and "
         "set_pq_service_certificate_validity)\n"
         "t: Members 4.625+1|Members must renew each cert before its expiry "
         "(set_service_certificate_validity and set_pq_service_certificate_validity)\n"
         "t: Service Certificate 0+1|Initial Validity Period (24h default)\n"
         "t: Service Certificate 0.625+5|Post Service Open Validity Period\n"
         "t: ML-DSA Service <br> Certificate (if any) 0+1|Initial Validity Period (24h default)\n"
         "t: ML-DSA Service <br> Certificate (if any) 0.625+5|Post Service Open Validity Period",
         "4@7"},
        {"epiphany_lifecycle",
         "title: Epiphany Platform lifecycle\nt: 0.2.x 0+412|0.2.x support cycle\n"
         "t: 0.3.x 164+334|0.3.x support cycle\nt: 0.4.x 234+377|0.4.x support cycle\n"
         "t: 0.5.x 332+351|0.5.x support cycle\nt: 0.6.x 412+360|0.6.x support cycle\n"
         "t: 0.7.x 498+365|0.7.x support cycle\nt: 0.8.x 611+344|0.8.x support cycle\n"
         "t: 0.9.x 700+347|0.9.x support cycle\n"
         "t: 1.0.x 772+1096|1.0.x support cycle (LTS - 3 years)\n"
         "t: 1.1.x 862+183|1.1.x - 6 months\nt: 1.2.x 954+181|1.2.x - 6 months\n"
         "t: 1.3.x 1045+182|1.3.x - 6 months\n"
         "t: 2.0.x 1135+1096|2.0.x support cycle (LTS - 3 years)",
         "4@4"},
        // "deprecated" after a tag is the task's id, written again on every task.
        {"gunj_field_deprecation",
         "title: Field Deprecation Timeline\nt: Critical Fields 0+366|customConfig\n"
         "t: Critical Fields 0+366|globalConfig\nt: Critical Fields 0+366|legacyConfig\n"
         "t: Resource Fields 0+458|cpuRequest\nt: Resource Fields 0+458|cpuLimit\n"
         "t: Resource Fields 0+458|memoryRequest\nt: Resource Fields 0+458|memoryLimit\n"
         "t: Storage Fields 0+550|storageSize\nt: Storage Fields 0+550|storageClass\n"
         "t: Configuration Fields 0+550|retentionDays\n"
         "t: Configuration Fields 0+550|ingressEnabled\n"
         "t: Configuration Fields 0+550|ingressHost\nt: Configuration Fields 0+550|ingressTLS\n"
         "t: Future Deprecations 366+365|experimentalFeatures\n"
         "t: Future Deprecations 366+365|betaFeatures",
         "4@6"},
        {"gunj_maturity_roadmap",
         "title: Cloud Native Maturity Implementation Timeline\n"
         "t: Level 1 BUILD 0+30|Basic CRD Development\n"
         "t: Level 1 BUILD 30+30|Container Management\n"
         "t: Level 1 BUILD 60+15|Health Monitoring\nt: Level 1 BUILD 75+15|Documentation\n"
         "t: Level 2 DEPLOY 45+45|GitOps Integration\nt: Level 2 DEPLOY 90+30|Backup/Restore\n"
         "t: Level 2 DEPLOY 120+30|CI/CD Templates\nt: Level 3 SCALE 92+45|Auto-scaling\n"
         "t: Level 3 SCALE 137+45|Multi-tenancy\nt: Level 3 SCALE 182+30|HA Features\n"
         "t: Level 4 OPTIMIZE 153+60|Cost Engine\n"
         "t: Level 4 OPTIMIZE 213+45|Performance Tuning\nt: Level 4 OPTIMIZE 258+30|Analytics\n"
         "t: Level 5 INNOVATE 215+90|AI/ML Features\nt: Level 5 INNOVATE 305+60|Plugin System\n"
         "t: Level 5 INNOVATE 365+60|Advanced Features",
         "4@4"},
        // Fresh batch H.
        {"jerry_feat_timeline",
         "title: FEAT-002 Timeline\nt: Research 0+2|Synthesis Document\n"
         "t: Research 2+1|Agent Design\nt: Implementation 3+3|EN-001 Agents\n"
         "t: Implementation 6+2|EN-002 Testing\nt: Verification 8+1|AC Validation",
         "4@5"},
        {"fawkes_platform_roadmap",
         "title: Fawkes Platform Roadmap (Example Quarter)\nt: Discovery 0+14|Developer "
         "Interviews\n"
         "t: Discovery 14+7|Survey Deployment\nt: Discovery 21+7|Data Analysis\n"
         "t: Delivery 31+21|GitOps Auto-Deploy Alpha\nt: Delivery 52+28|Vault Auto-Rotation Beta\n"
         "t: Delivery 80+14|Backstage Templates GA\nt: Measurement 0+84|DORA Metrics Dashboard\n"
         "t: Measurement 31+28|NPS Survey Monthly",
         "4@4"},
        // Weekends excluded: a week of work runs over its weekends, two weeks over four.
        {"ai_governance_ten_weeks",
         "title: Part B Project Plan (Weeks 1-10)\n"
         "t: 1. Discovery 0+9|1.1 Review A1/A2 evidence (Kumar)\n"
         "t: 1. Discovery 9+20|1.2 Draft four checkpoints (Reejan)\n"
         "t: 1. Discovery 29+18|1.3 Design bias-audit protocol (Reejan)\n"
         "t: 2. Build 29+18|2.1 Build checkpoint templates (Kumar)\n"
         "t: 2. Build 47+20|2.2 Build protocol template (Reejan)\n"
         "t: 2. Build 47+11|2.3 Build evaluation framework (Kumar)\n"
         "t: 3. Validate 47+11|3.1 Ethics application (Reejan)\n"
         "t: 3. Validate 58+9|3.2 Internal review vs NIST RMF (Kumar)\n"
         "t: 3. Validate 67+20|3.3 External desk review 1 (Reejan)\n"
         "t: 3. Validate 67+20|3.4 External desk review 2 (Kumar)\n"
         "t: 4. Document 87+9|4.1 Evaluation report (Kumar)\n"
         "t: 4. Document 87+9|4.2 Handover document (Reejan)\n"
         "t: 4. Document 96+11|4.3 Final submission (Kumar)\n"
         "t: Milestones 14+0|Four checkpoints drafted\n"
         "t: Milestones 35+0|Ethics application submitted\nt: Milestones 63+0|Validation complete",
         "4@8"},
        // The milestones' ids are written ":start" and ":demo"; "after start" and "after demo"
        // name them: E1 and E2 both begin at Start, the three Security tasks at Demo.
        {"edge_node_agents_timeline",
         "title: TC2Go Project Timeline and Resources: Tiber A/B update focus\n"
         "t: Dev 0+0|Start\nt: Dev 0+7|E1 Foundation\nt: Dev 0+7|E2 INBC\n"
         "t: Dev 7+14|E3 SOTA & Demo (Gavin/YL)\nt: Dev 21+14|TiberOS integrate (Gavin/YL)\n"
         "t: Dev 35+0|Demo\nt: Dev 7+28|Ongoing Unit Tests (BLR)\n"
         "t: CICD and UQRC 7+15|CI/CD with Integration Test (BLR)\n"
         "t: Security 35+7|Fuzz Testing (Val)\nt: Security 35+14|OSPDT (Nat)\n"
         "t: Security 35+14|SAFE (Nat/Gavin)",
         "4@6"},
        // Fresh batch K (PushKB): weekends excluded, tasks that begin on a Saturday after the
        // one they follow, a milestone indented with tabs, a comma in a task's name.
        {"pushkb_roadmap",
         "title: PushKB Roadmap\nt: Development 0+11|Make Release R1\nt: Development 11+0|R1\n"
         "t: Development 11+7|Vault\nt: Development 18+7|Scaling\nt: Development 25+7|Keycloak\n"
         "t: Development 25+7|API\nt: Development 32+0|V1\n"
         "t: Devops 11+1|Devops accounts EF, OS\nt: Devops 12+5|Install R1\n"
         "t: Testing 12+14|QA R1\nt: Testing 26+14|holidays\nt: Testing 40+28|UAT R1",
         "4@6"},
        // Fresh batch R: CIA Compliance Manager. Spans from one date to another over eight years,
        // tasks tagged both "crit" and "active", milestones of no length in their own section,
        // an arrow in a task's name.
        {"cia_compliance_manager_eol_timeline",
         "title: CIA Compliance Manager Technology End-of-Life Timeline (2025-2031)\n"
         "t: Runtime & Core 0+919|Node.js 20.x LTS\n"
         "t: Runtime & Core 371+913|Node.js 22.x LTS\n"
         "t: Runtime & Core 735+915|Node.js 24.x LTS\n"
         "t: Runtime & Core 736+174|Node.js 25.x Current\n"
         "t: Runtime & Core 910+1105|Node.js 26.x (Current→LTS)\n"
         "t: Runtime & Core 1438+942|Node.js 27.x LTS (New Sched)\n"
         "t: Runtime & Core 1804+941|Node.js 28.x LTS (New Sched)\n"
         "t: Frontend Framework 408+1121|React 19.x\n"
         "t: Frontend Framework 769+1126|React 20.x (Future)\n"
         "t: Frontend Framework 1134+1126|React 21.x (Future)\n"
         "t: Build & Tooling 800+516|Vite 8.x\nt: Build & Tooling 1165+517|Vite 9.x (Future)\n"
         "t: Build & Tooling 859+395|TypeScript 6.x / 7.x RC\n"
         "t: Build & Tooling 1224+396|TypeScript 7.x RC (migration started)\n"
         "t: Visualization & UI 69+1460|Chart.js 4.x\n"
         "t: Visualization & UI 435+730|TailwindCSS 4.x\nt: Testing 586+578|Vitest 4.x\n"
         "t: Testing 435+516|Cypress 15.x\n"
         "t: Critical Milestones 910+0|Node.js 25 EOL/Node 26 Release\n"
         "t: Critical Milestones 919+0|Node.js 20 EOL\n"
         "t: Critical Milestones 1073+0|New Node.js Schedule Start\n"
         "t: Critical Milestones 1284+0|Node.js 22 EOL\n"
         "t: Critical Milestones 1165+0|Major Stack Review",
         "4@6"},
        // Fresh batch U: Ruralz. Times in seconds from 0 ("dateFormat X") with lengths in days,
        // every later task placed "after" another, a second section of tracks run beside them.
        {"ruralz_milestone_sequencing",
         "title: Relative sequencing of M1 to M6\n"
         "t: Milestones 0+8|M1 Core gateway\nt: Milestones 8+8|M2 WASM + Control/GitOps\n"
         "t: Milestones 16+9|M3 AI gateway + gRPC/GraphQL/WS/SSE + HTTP/3\n"
         "t: Milestones 25+6|M4 Event protocols + multi-region\n"
         "t: Milestones 31+5|M5 Enterprise hardening\n"
         "t: Milestones 36+3|M6 Reference hardware benchmarks\n"
         "t: Parallel tracks 0+4|Plugin ABI and wazero spikes\n"
         "t: Parallel tracks 8+4|gRPC and GraphQL spikes only (R-1)\n"
         "t: Parallel tracks 8+10|FIPS G3 evidence\n"
         "t: Parallel tracks 25+4|SAML library research",
         "4@6"},
        // Fresh batch AA: maestro. A task spanning from one date to another, "after" chains
        // across two sections, a critical task and a milestone with no id after the same task.
        {"maestro_mvp_roadmap",
         "title: maestro MVP\nt: MVP 0+3|M1 Foundation on AWS\nt: MVP 4+28|M2 work-service v1\n"
         "t: MVP 32+21|M3 Agent runs\nt: MVP 53+21|M4 Use case 1 on app1\n"
         "t: After 74+14|Backlog (intake agent, customer tenants)\n"
         "t: After 74+0|Branch R forks here",
         "4@5"},
    };
    for (const KindReading& reading : gantts) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<GanttChart>("gantt", reading, ganttFacts, {}, parsed);
    }

    const KindReading pies[] = {
        // Fresh batch F.
        {"ukdri_task_distribution",
         "title: Task Distribution\ns: 50|Completed\ns: 30|In Progress\ns: 20|Pending"},
        {"remark_kroki_a11y_languages",
         "title: Programming Languages Used\ns: 40|JavaScript\ns: 30|Python\ns: 20|TypeScript\n"
         "s: 10|Other"},
        {"remark_kroki_a11y_time",
         "title: Developer Time Allocation\ns: 35|Writing Code\ns: 25|Debugging\ns: 20|Meetings\n"
         "s: 15|Code Review\ns: 5|Documentation"},
        {"docsify_mermaid_zoom_demo",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"ds_markdown_mermaid_plugin_readme",
         "title: 浏览器市场份额\ns: 65.5|Chrome\ns: 15.2|Firefox\ns: 12.3|Safari\ns: 7|Edge"},
        {"ds_markdown_mermaid_plugin_readme_en",
         "title: Browser Market Share\ns: 65.5|Chrome\ns: 15.2|Firefox\ns: 12.3|Safari\n"
         "s: 7|Edge"},
        {"mermaid_readme", "s: 386|Dogs\ns: 85.9|Cats\ns: 15|Rats"},
        {"mermaid_readme_zh_cn", "s: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"react_markdown_mermaid_readme",
         "title: Browser Market Share\ns: 65.5|Chrome\ns: 15.2|Firefox\ns: 12.3|Safari"},
        {"react_markdown_mermaid_readme_zh",
         "title: 浏览器市场份额\ns: 65.5|Chrome\ns: 15.2|Firefox\ns: 12.3|Safari"},
        {"mermaid_examples_1",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"mermaid_examples_2",
         "title: Where the workday goes (minutes)\ns: 210|Focused work\ns: 120|Meetings\n"
         "s: 90|Email and chat\ns: 45|Breaks\ns: 15|Context switching"},
        {"probelabs_maid_readme", "s: 10|Dogs"},
        {"reveal_js_mermaid_plugin_index",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"bytemd_plugin_mermaid",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"blocknote_mermaid_example",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"merval_other_diagrams_test",
         "title: Pets adopted by volunteers\ns: 386|Dogs\ns: 85|Cats\ns: 15|Rats"},
        {"react_mermaid2_collection",
         "title: Key elements in Product X\ns: 42.96|Calcium\ns: 50.05|Potassium\n"
         "s: 10.01|Magnesium\ns: 5|Iron"},
        {"nao1215_markdown", "title: mermaid pie chart builder\ns: 10|A\ns: 20.1|B\ns: 30|C"},
        {"kdense_docs_1",
         "title: 📊 Engineering Time Allocation\ns: 45|🔧 Feature development\n"
         "s: 20|🔄 Tech debt reduction\ns: 20|🐛 Bug fixes\ns: 10|📱 On-call & support\n"
         "s: 5|📚 Learning & growth"},
        {"kdense_docs_2",
         "title: 📊 Your Chart Title\ns: 40|📋 Category A\ns: 30|🔧 Category B\n"
         "s: 20|📦 Category C\ns: 10|🗂️ Other"},
        // Fresh batch D (obsidian-blocks): an init directive before the header, values shown.
        {"bityoungjae_server_usage",
         "title: Server Usage (GB)\ns: 120|Database\ns: 80|Application\ns: 40|Cache"},
        // Fresh batch H: values shown; a slice of 256 beside one of 65278.
        {"jerry_progress",
         "title: FEAT-002 Progress\ns: 45|Completed\ns: 30|In Progress\ns: 25|Pending"},
        {"kubernetes_cluster_ip_24", "title: 10.96.0.0/24\ns: 16|Static\ns: 238|Dynamic"},
        {"kubernetes_cluster_ip_16", "title: 10.96.0.0/16\ns: 256|Static\ns: 65278|Dynamic"},
        // Fresh batch X: Jake Lee's cheatsheets (JakeSteam/Mermaid).
        {"jakesteam_fruits",
         "title: Fruits\ns: 50|Apples\ns: 20|Oranges\ns: 9.99|Grapes\ns: 12.5|Passionfruits"},
        // Fresh batch AC: multimodal-discord-bot. No space before the colons, parentheses in
        // every label.
        {"multimodal_discord_bot_providers",
         "title: Modality Providers\ns: 25|Local (Ollama)\ns: 25|Cloud (OpenRouter)\n"
         "s: 15|Local (Stable Diffusion)\ns: 15|Local (ACE-Step)\ns: 15|Cloud (ElevenLabs)\n"
         "s: 5|Cloud (Tavily)"},
    };
    for (const KindReading& reading : pies) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<PieChart>("pie", reading, pieFacts, {}, parsed);
    }

    const KindReading journeys[] = {
        {"mermaid_platform", "title: My working day\nsec: Go to work\nt: 5|Make tea|Me"},
        {"mermaid_rendering_1",
         "title: Adding journey diagram functionality to mermaid\n"
         "sec: Order from website"},
        {"mermaid_rendering_2",
         "title: E-Commerce\nsec: Order from website\nt: 5|Add to cart|Me\n"
         "sec: Checkout from website\nt: 5|Add payment details|Me"},
        {"mermaid_rendering_3",
         "title: Web hook life cycle\nsec: Darkoob\nt: 5|Make preBuilt|Darkoob user\n"
         "t: 5|register slug|Darkoob userf deliberately increasing the size of this label to check "
         "if distance between legend and diagram is  maintained\n"
         "t: 5|Map slug to a Prebuilt Job|Darkoob user\nsec: External Service\n"
         "t: 5|set Darkoob slug as hook for an Event|admin Exjjjnjjjj qwerty\n"
         "t: 5|listen to the events|External Service\n"
         "t: 5|call darkoob endpoint|External Service\nsec: Darkoob\n"
         "t: 5|check for inputs|DarkoobAPI\nt: 5|run the prebuilt job|DarkoobAPI"},
        {"mermaid_rendering_4",
         "title: Long Word Test\nsec: Test\n"
         "t: 5|VeryLongWord|Supercalifragilisticexpialidocious"},
        {"mermaid_rendering_5",
         "title: Whitespace Test\nsec: Test\n"
         "t: 5|TextWithSpaces|Gustavo Fring is played by Giancarlo Esposito and is a character in "
         "Breaking Bad."},
        {"mermaid_rendering_6",
         "title: User Journey Example\nsec: Onboarding\n"
         "t: 5|Sign Up|This is a long label that will be split into multiple lines to test the "
         "wrapping functionality\n"
         "t: 3|Browse Features|This is another long label that will be split into multiple lines "
         "to test the wrapping functionality\n"
         "t: 4|Use Core Functionality|This is yet another long label that will be split into "
         "multiple lines to test the wrapping functionality\n"
         "sec: Engagement\nt: 3|Browse Features|\nt: 4|Use Core Functionality|"},
        {"kdense_docs_1",
         "title: 👤 New Developer Onboarding\nsec: 📋 Day 1 Setup\n"
         "t: 3|Read onboarding doc|New Dev\nt: 4|Clone repositories|New Dev\n"
         "t: 2|Configure local env|New Dev\nt: 1|Run into setup issues|New Dev\n"
         "sec: 🤝 Week 1 Integration\nt: 5|Meet the team|New Dev\n"
         "t: 4|Pair program on first PR|New Dev,Mentor\nt: 2|Navigate codebase|New Dev\n"
         "t: 5|First PR merged|New Dev\nsec: 🚀 Month 1 Productivity\n"
         "t: 4|Own a small feature|New Dev\nt: 4|Participate in code review|New Dev\n"
         "t: 5|Ship to production|New Dev"},
        {"kdense_docs_2",
         "title: 👤 Journey Title\nsec: 📋 Phase 1\nt: 3|Step one|Actor\n"
         "t: 4|Step two|Actor\nsec: 🔧 Phase 2\nt: 2|Step three|Actor\n"
         "t: 5|Step four|Actor"},
        {"kdense_docs_3",
         "title: 👤 E-Commerce Customer Journey Comparison\nsec: 🔍 Discovery\n"
         "t: 3|Find the product|New Customer,Returning Customer\n"
         "t: 4|Read reviews|New Customer,Returning Customer\n"
         "t: 3|Compare alternatives|New Customer\n"
         "t: 5|Go to saved favorite|Returning Customer\nsec: 🛒 Shopping\n"
         "t: 4|Add to cart|New Customer,Returning Customer\n"
         "t: 2|Apply coupon code|New Customer\nt: 5|Use stored coupon|Returning Customer\n"
         "t: 3|Choose shipping option|New Customer,Returning Customer\nsec: 💰 Checkout\n"
         "t: 2|Enter payment details|New Customer\n"
         "t: 5|Use saved payment|Returning Customer\n"
         "t: 4|Review and confirm|New Customer,Returning Customer\n"
         "t: 5|Receive confirmation|New Customer,Returning Customer\nsec: 📦 Fulfillment\n"
         "t: 3|Track shipment|New Customer,Returning Customer\n"
         "t: 5|Receive delivery|New Customer,Returning Customer\n"
         "t: 5|Unbox product|New Customer,Returning Customer\nsec: 🔄 Post-Purchase\n"
         "t: 2|Leave a review|New Customer\nt: 1|Contact support|New Customer\n"
         "t: 5|Reorder same item|Returning Customer\n"
         "t: 3|Recommend to friend|Returning Customer"},
        {"mermaid_demos",
         "title: My day\nsec: Go to work\nt: 5|Make tea|Me\nt: 3|Go upstairs|Me\n"
         "t: 1|Do work|Me,Cat\nsec: Go home\nt: 5|Go downstairs|Me\nt: 5|Sit down|Me"},
        {"mermaid_readme",
         "title: My working day\nsec: Go to work\nt: 5|Make tea|Me\n"
         "t: 3|Go upstairs|Me\nt: 1|Do work|Me,Cat\nsec: Go home\n"
         "t: 5|Go downstairs|Me\nt: 3|Sit down|Me"},
        {"mermaid_examples_1",
         "title: My working day\nsec: Go to work\nt: 5|Make tea|Me\nt: 3|Go upstairs|Me\n"
         "t: 1|Do work|Me,Cat\nsec: Go home\nt: 5|Go downstairs|Me\nt: 5|Sit down|Me"},
        // Scores of 6 and 7 are written; a journey's scores run from 1 to 5, so they are 5,
        // and the slide says so at the first of them.
        {"mermaid_examples_2",
         "title: Ordering groceries online\nsec: Browse and select\n"
         "t: 5|Search for items|Customer\nt: 4|Compare prices|Customer\n"
         "t: 5|Add to basket|Customer\nsec: Checkout\nt: 5|Choose delivery slot|Customer\n"
         "t: 3|Pay for order|Customer\nsec: Fulfilment\nt: 4|Pick items in store|Store staff\n"
         "t: 5|Deliver groceries|Driver\nt: 5|Unpack at home|Customer",
         "40@4"},
        {"xtil_docs",
         "title: Customer Purchase Flow\nsec: Discovery\nt: 4|Visit website|Customer\n"
         "t: 3|Browse products|Customer\nt: 4|Read reviews|Customer\nsec: Purchase\n"
         "t: 5|Add to cart|Customer\nt: 2|Enter payment|Customer,System\n"
         "t: 4|Confirm order|Customer,System\nsec: Delivery\nt: 3|Track shipment|Customer\n"
         "t: 5|Receive package|Customer,Courier"},
        {"nao1215_markdown",
         "title: Checkout Journey\nsec: Discover\nt: 5|Browse products|Customer\n"
         "t: 4|Add item to cart|Customer\nsec: Checkout\nt: 3|Enter shipping details|Customer\n"
         "t: 4|Complete payment|Customer,Payment Service"},
        {"merval_integration_test",
         "title: Customer Journey\nsec: Discovery\nt: 5|Visit Website|Customer\n"
         "t: 4|Browse Products|Customer\nt: 3|Read Reviews|Customer\nsec: Consideration\n"
         "t: 4|Compare Products|Customer\nt: 5|Check Prices|Customer\n"
         "t: 3|Add to Wishlist|Customer\nsec: Purchase\nt: 4|Add to Cart|Customer\n"
         "t: 3|Checkout|Customer\nt: 5|Complete Payment|Customer\nsec: Post-Purchase\n"
         "t: 5|Receive Confirmation|Customer\nt: 4|Track Shipment|Customer\n"
         "t: 5|Receive Product|Customer\nt: 3|Leave Review|Customer"},
        // Fresh batch D (Web Development for Beginners, obsidian-blocks): five actors, and
        // comment lines among a section's tasks.
        {"webdev_programming_journey",
         "title: Your Programming Journey Today\nsec: Discover\nt: 5|What is Programming|You\n"
         "t: 4|Programming Languages|You\nt: 5|Tools Overview|You\nsec: Explore\n"
         "t: 4|Code Editors|You\nt: 5|Browsers & DevTools|You\nt: 3|Command Line|You\n"
         "sec: Practice\nt: 4|Language Detective|You\nt: 5|Tool Exploration|You\n"
         "t: 5|Community Connection|You"},
        {"bityoungjae_bug_report",
         "title: Bug Report Lifecycle\nsec: Report\nt: 1|Encounter bug|QA Tester\n"
         "t: 3|Document issue|QA Tester\nt: 3|Submit report|QA Tester\nsec: Triage\n"
         "t: 3|Receive notification|Developer\nt: 2|Reproduce bug|Developer\n"
         "t: 3|Estimate effort|Developer\nsec: Development\nt: 4|Implement fix|Developer\n"
         "t: 4|Write tests|Developer\nt: 4|Submit PR|Developer\nsec: Review\n"
         "t: 3|Code review|Code Reviewer\nt: 2|Provide feedback|Code Reviewer\n"
         "t: 5|Approve PR|Code Reviewer\nsec: Release\nt: 5|Merge changes|Developer\n"
         "t: 4|Deploy to production|DevOps Engineer\nt: 5|Confirm fix|QA Tester"},
        {"bityoungjae_commented",
         "title: Commented Journey\nsec: Setup\nt: 4|Create account|User\nsec: Usage\n"
         "t: 3|Use feature|User"},
        // Fresh batch H, second part: sections written at three indents (one with a space
        // after its name), no space before the scores; scores of 6 and 9 are read as the
        // top of the scale, 5, and the slide says so at the first of them.
        {"tractusx_dcm_basic_journey",
         "title: Basic DCM User Journey\nsec: Exchange demand\nt: 3|Manage demand|Customer\n"
         "t: 3|Provide demand data|Customer\nt: 3|Consume demand data|Supplier\n"
         "sec: Exchange capacities\nt: 3|Manage capacity|Supplier\n"
         "t: 3|Link demand and capacity|Supplier\nt: 3|Provide capacity data|Supplier\n"
         "t: 3|Consume capacity data|Customer\nsec: Match and Compare\n"
         "t: 4|Match and compare demand and capacity|Customer,Supplier\n"
         "t: 5|Identify problems|Customer,Supplier\nsec: Collaborate\n"
         "t: 5|Propose solutions|Customer,Supplier\nt: 5|Evaluate solutions|Customer,Supplier\n"
         "t: 5|Simulate solutions|Customer,Supplier\nt: 5|Decide on Measures|Customer,Supplier\n"
         "t: 5|Solve problems|Customer,Supplier",
         "40@16"},
        // Fresh batch X: Jake Lee's cheatsheets (JakeSteam/Mermaid). Five actors on one task,
        // and a task with no actor at all.
        {"jakesteam_users",
         "title: Users\nsec: Section One\nt: 5|Task 1|User1,User2,User3,User4,User5\n"
         "t: 5|Task 2|User1,User2,User99\nt: 5|Task 3|\nt: 5|Task 4|User99"},
        // Fresh batch AC: Check It Out (checkitout-frontend). Two actors, quotes and a plus
        // sign in task names, a Polish letter.
        {"checkitout_company_onboarding",
         "title: Company onboarding\nsec: Discovery\nt: 5|Click \"Sign up as Company\"|Company\n"
         "sec: Registration\nt: 4|Enter NIP|Company\nt: 4|System verifies via GUS/CEIDG|System\n"
         "t: 5|Auto-fill registered name + address|Company\nt: 4|Confirm + accept ToS|Company\n"
         "sec: Verification\nt: 4|Email verify|Company\n"
         "t: 5|BiałaLista VAT cross-check|System\nsec: Ready\n"
         "t: 5|Land on company dashboard|Company"},
    };
    for (const KindReading& reading : journeys) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<UserJourney>("journey", reading, journeyFacts, {}, parsed);
    }
    const KindReading gits[] = {
        {"mermaid_demos_1871", "b: main\nb: A\nc: #0 main <-|\nc: #1 A <- 0|"},
        {"mermaid_demos_2",
         "b: main\nb: feature1\nb: feature2\nb: feature3\nc: #0 main <-|\n"
         "c: #1 feature1 <- 0|\nc: #2 feature2 <- 0|\nc: #3 feature3 <- 0|\n"
         "c: #4 feature3 <- 3|\nc: #5 main <- 0|\nc: #6 main <- 5 1 2 4 merge|"},
        {"mermaid_demos_3",
         "b: main\nb: newbranch\nc: #0 main <-|\nc: #1 newbranch <- 0|\nc: #2 main <- 0|\n"
         "c: #3 newbranch <- 1|\nc: #4 main <- 2|cherry-pick: Pick me\n"
         "c: #5 main <- 4 3 merge|"},
        {"mermaid_demos_4",
         "b: main\nb: develop\nb: featureA\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 main <- 0|\nc: #3 develop <- 1|\nc: #4 featureA <- 3|\n"
         "c: #5 featureA <- 4|\nc: #6 main <- 2|\nc: #7 main <- 6|cherry-pick: A\n"
         "c: #8 main <- 7|\nc: #9 main <- 8|cherry-pick: FIX\nc: #10 develop <- 3|\n"
         "c: #11 develop <- 10 5 merge|"},
        {"mermaid_demos_5",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 main <- 0 1 merge|\nc: #3 main <- 2|\nc: #4 develop <- 1 3 merge|\n"
         "c: #5 develop <- 4|\nc: #6 main <- 3 5 merge|"},
        {"mermaid_readme",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 develop <- 2|\n"
         "c: #4 main <- 1 3 merge|\nc: #5 main <- 4|\nc: #6 main <- 5|"},
        {"mermaid_examples_1",
         "b: main\nb: develop\nb: feature\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 main <- 0 2 merge|\nc: #4 main <- 3|\nc: #5 feature <- 4|\n"
         "c: #6 feature <- 5|\nc: #7 main <- 4 6 merge|"},
        {"mermaid_examples_2",
         "b: main\nb: develop\nb: hotfix\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 main <- 0 2 merge|v1.0.0\nc: #4 develop <- 2|\n"
         "c: #5 hotfix <- 3|\nc: #6 main <- 3 5 merge|v1.0.1\n"
         "c: #7 develop <- 4|cherry-pick: fix: crash on load\nc: #8 develop <- 7|\n"
         "c: #9 main <- 6 8 merge|v1.1.0"},
        {"mermaid_examples_3",
         "b: main\nc: #0 main <-|\nc: #1 main <- 0|\nc: #2 main <- 1|\nc: #3 main <- 2|v2.0.0-rc1",
         "9@3"},
        {"hexo_filter_mermaid_diagrams_readme",
         "b: main\nb: newbranch\nc: #0 main <-|\nc: #1 newbranch <- 0|\nc: #2 newbranch <- 1|\n"
         "c: #3 main <- 0|\nc: #4 main <- 3|\nc: #5 main <- 4 2 merge|"},
        {"mermaid_examples_v1_1",
         "b: main\nb: develop\nb: feature\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 main <- 0 2 merge|\nc: #4 main <- 3|\nc: #5 feature <- 4|\n"
         "c: #6 feature <- 5|\nc: #7 main <- 4 6 merge|"},
        {"reveal_js_mermaid_plugin_index",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 develop <- 2|\n"
         "c: #4 main <- 1 3 merge|\nc: #5 main <- 4|\nc: #6 main <- 5|"},
        {"blocknote_mermaid_example",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 develop <- 2|\n"
         "c: #4 main <- 1 3 merge|\nc: #5 main <- 4|\nc: #6 main <- 5|"},
        {"monadic_chat_gitgraph_doc",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 develop <- 2|\n"
         "c: #4 main <- 1 3 merge|\nc: #5 main <- 4|\nc: #6 main <- 5|"},
        {"react_mermaid2_collection",
         "b: main\nb: newbranch\nc: #0 main <-|\nc: #1 newbranch <- 0|\nc: #2 newbranch <- 1|\n"
         "c: #3 main <- 0|\nc: #4 main <- 3|\nc: #5 main <- 4 2 merge|"},
        {"merval_other_diagrams_test",
         "b: main\nb: feature\nc: #0 main <-|\nc: #1 feature <- 0|\nc: #2 main <- 0 1 merge|Merge"},
        {"gamedb_git_workflow",
         "b: master\nb: v0.1/master\nb: v0.1/task/GDB-1\nb: v0.1/task/GDB-2\nb: v0.1/task/GDB-3\n"
         "b: v0.2/master\nb: v0.2/task/GDB-4\nb: v0.1/task/GDB-5\nb: v0.2/task/GDB-6\n"
         "c: #0 master <-|\nc: #1 v0.1/task/GDB-1 <- 0|\nc: #2 v0.1/task/GDB-1 <- 1|\n"
         "c: #3 v0.1/master <- 0 2 merge|\nc: #4 v0.1/task/GDB-2 <- 3|\n"
         "c: #5 v0.1/task/GDB-2 <- 4|\nc: #6 v0.1/task/GDB-3 <- 3|\nc: #7 v0.1/task/GDB-3 <- 6|\n"
         "c: #8 v0.1/task/GDB-3 <- 7|\nc: #9 v0.1/master <- 3 5 merge|\n"
         "c: #10 v0.1/task/GDB-3 <- 8 9 merge|\nc: #11 v0.1/task/GDB-3 <- 10|\n"
         "c: #12 v0.1/master <- 9 11 merge|v0.1.0\nc: #13 master <- 0 12 merge|\n"
         "c: #14 v0.2/task/GDB-4 <- 13|\nc: #15 v0.2/master <- 13 14 merge|\n"
         "c: #16 v0.1/task/GDB-5 <- 12|\nc: #17 v0.1/master <- 12 16 merge|v0.1.1\n"
         "c: #18 master <- 13 17 merge|\nc: #19 v0.2/master <- 15 17 merge|\n"
         "c: #20 v0.2/task/GDB-6 <- 19|\nc: #21 v0.2/master <- 19 20 merge|v0.2.0\n"
         "c: #22 master <- 18 21 merge|"},
        {"monadic_chat_gitgraph_doc_2",
         "b: main\nc: #0 main <-|\nc: #1 main <- 0|v1.0.0\nc: #2 main <- 1|\nc: #3 main <- 2|RC_1\n"
         "c: #4 main <- 3|\nc: #5 main <- 4|8.8.4\nc: #6 main <- 5|",
         "9@5"},
        {"monadic_chat_gitgraph_doc_3",
         "b: main\nb: nice_feature\nb: very_nice_feature\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 nice_feature <- 1|\nc: #3 main <- 1|\nc: #4 very_nice_feature <- 2|\n"
         "c: #5 main <- 3|\nc: #6 nice_feature <- 2|\nc: #7 main <- 5 6 merge|customTag\n"
         "c: #8 very_nice_feature <- 4|\nc: #9 main <- 7|",
         "9@18"},
        {"monadic_chat_gitgraph_doc_4",
         "b: main\nb: develop\nb: release\nc: #0 main <-|\nc: #1 release <- 0|\nc: #2 main <- 0|\n"
         "c: #3 develop <- 0|\nc: #4 main <- 2 3 merge|\nc: #5 main <- 4|\n"
         "c: #6 release <- 1|cherry-pick: MERGE\nc: #7 release <- 6|\nc: #8 develop <- 3|"},
        {"monadic_chat_gitgraph_doc_5",
         "b: main\nb: develop\nc: #0 main <-|\nc: #1 main <- 0|\nc: #2 develop <- 1|\n"
         "c: #3 develop <- 2|\nc: #4 develop <- 3|\nc: #5 main <- 1|\nc: #6 main <- 5|\n"
         "c: #7 main <- 6 4 merge|\nc: #8 main <- 7|\nc: #9 main <- 8|"},
        {"nao1215_markdown",
         "b: main\nb: develop\nc: #0 main <-|v0.1.0\nc: #1 develop <- 0|\n"
         "c: #2 main <- 0 1 merge|v1.0.0",
         "10@6 9@8"},
        {"kdense_docs_1",
         "b: main\nb: feature/auth\nb: feature/dashboard\nc: #0 main <-|\n"
         "c: #1 main <- 0|\nc: #2 feature/auth <- 1|\nc: #3 feature/auth <- 2|\n"
         "c: #4 main <- 1 3 merge|v1.0\nc: #5 main <- 4|\nc: #6 feature/dashboard <- 5|\n"
         "c: #7 feature/dashboard <- 6|\nc: #8 main <- 5 7 merge|\nc: #9 main <- 8|v1.1"},
        {"kdense_docs_2",
         "b: main\nb: feature/your-feature\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 feature/your-feature <- 1|\nc: #3 feature/your-feature <- 2|\n"
         "c: #4 main <- 1 3 merge|v1.0"},
        // Fresh batch A (Simon SmartHome iOS): a branch taken from a branch.
        {"simon_ios_fork_topology",
         "b: main\nb: woow_ha_ios\nb: Woow_simon_ha_ios\nc: #0 main <-|\nc: #1 main <- "
         "0|2026.2546\n"
         "c: #2 woow_ha_ios <- 1|\nc: #3 Woow_simon_ha_ios <- 2|\n"
         "c: #4 Woow_simon_ha_ios <- 3|\nc: #5 Woow_simon_ha_ios <- 4|"},
        // Fresh batch D (claude-code-tools): feature branches taken from a branch, and a
        // branch merged again into a branch that already holds it.
        {"nilpath_git_flow",
         "b: main\nb: develop\nb: feature/login\nb: feature/api\nc: #0 main <-|\n"
         "c: #1 develop <- 0|\nc: #2 feature/login <- 1|\nc: #3 feature/login <- 2|\n"
         "c: #4 develop <- 1 3 merge|\nc: #5 feature/api <- 4|\nc: #6 develop <- 4 5 merge|\n"
         "c: #7 main <- 0 6 merge|v1.0"},
        {"nilpath_hotfix",
         "b: main\nb: hotfix\nb: develop\nc: #0 main <-|v1.0\nc: #1 hotfix <- 0|\n"
         "c: #2 main <- 0 1 merge|v1.0.1\nc: #3 develop <- 2 1 merge|",
         "9@5"},
        // Fresh batch H: front matter with settings, a "gitGraph:" header, highlighted commits.
        {"pycabbage_release_workflow",
         "b: main\nb: develop\nb: releases/v0.0.0\nc: #0 main <-|\nc: #1 develop <- 0|\n"
         "c: #2 develop <- 1|\nc: #3 releases/v0.0.0 <- 2|\nc: #4 main <- 0 3 merge|\n"
         "c: #5 main <- 4|v0.0.0",
         "9@12"},
        // Cherry-picks: without a tag of their own they carry "cherry-pick: <id>".
        {"grafana_agent_release_branch",
         "b: main\nb: release-v0.31\nc: #0 main <-|\nc: #1 main <- 0|\n"
         "c: #2 release-v0.31 <- 1|cherry-pick: 2\nc: #3 main <- 1|\nc: #4 main <- 3|\n"
         "c: #5 release-v0.31 <- 2|cherry-pick: 4"},
        {"cozystack_regular_release",
         "b: main\nb: release-1.2\nb: release-1.2.0\nc: #0 main <-|\nc: #1 main <- 0|v1.2.0-rc.1\n"
         "c: #2 main <- 1|\nc: #3 release-1.2 <- 1|v1.2.0-rc.2\nc: #4 release-1.2.0 <- 3|\n"
         "c: #5 release-1.2 <- 3 4 merge|v1.2.0"},
        {"cozystack_patch_release",
         "b: main\nb: release-1.2\nb: release-1.2.1\nc: #0 main <-|v1.2.0-rc.1\n"
         "c: #1 release-1.2 <- 0|v1.2.0\nc: #2 main <- 0|\nc: #3 main <- 2|\nc: #4 main <- 3|\n"
         "c: #5 main <- 4|\nc: #6 release-1.2 <- 1|cherry-pick: patch 1\n"
         "c: #7 release-1.2 <- 6|v1.2.1-rc.1\nc: #8 release-1.2.1 <- 7|\n"
         "c: #9 release-1.2 <- 7 8 merge|"},
        // Fresh batch K (childcare entitlement checker): blank lines between the steps, a
        // commit named like its branch, a cherry-pick onto a branch merged back with a tag.
        {"childcare_checker_development_flow",
         "b: main\nb: feature/add-checker-logic\nc: #0 main <-|\n"
         "c: #1 feature/add-checker-logic <- 0|\nc: #2 feature/add-checker-logic <- 1|\n"
         "c: #3 main <- 0 2 merge|PR merged\nc: #4 main <- 3|"},
        {"childcare_checker_release_flow",
         "b: main\nb: release/v1.2\nc: #0 main <-|\nc: #1 main <- 0|\nc: #2 main <- 1|\n"
         "c: #3 release/v1.2 <- 2|\nc: #4 release/v1.2 <- 3|\nc: #5 main <- 2|\n"
         "c: #6 main <- 5|"},
        {"childcare_checker_hotfix_flow",
         "b: main\nb: release/v1.2\nb: hotfix/fix-timeout\nb: hotfix/cherry-pick-fix\n"
         "c: #0 main <-|\nc: #1 release/v1.2 <- 0|\nc: #2 hotfix/fix-timeout <- 1|\n"
         "c: #3 release/v1.2 <- 1 2 merge|PR merged\nc: #4 main <- 0|\n"
         "c: #5 hotfix/cherry-pick-fix <- 4|cherry-pick: Fix production issue\n"
         "c: #6 main <- 4 5 merge|PR merged"},
        // Fresh batch R: pummit. Two init directives, the second over three lines, naming the
        // main branch "master"; nine branches, one of them taken from master after a release,
        // a hotfix merged into master and then into develop, two merges in a row.
        {"pummit_branch_rules",
         "b: master\nb: develop\nb: feature/feat-1\nb: feature/feat-2\nb: fix/feat-2\n"
         "b: refactor/feat-1\nb: hotfix/feat-1\nb: test/feat-1\nb: docs/readme\n"
         "c: #0 master <-|\nc: #1 develop <- 0|\nc: #2 feature/feat-1 <- 1|\n"
         "c: #3 feature/feat-1 <- 2|\nc: #4 feature/feat-1 <- 3|\nc: #5 develop <- 1 4 merge|\n"
         "c: #6 develop <- 5|\nc: #7 feature/feat-2 <- 6|\nc: #8 feature/feat-2 <- 7|\n"
         "c: #9 feature/feat-2 <- 8|\nc: #10 develop <- 6 9 merge|\nc: #11 develop <- 10|\n"
         "c: #12 fix/feat-2 <- 11|\nc: #13 fix/feat-2 <- 12|\nc: #14 develop <- 11 13 merge|\n"
         "c: #15 master <- 0 14 merge|v0.0.1\nc: #16 master <- 15|\n"
         "c: #17 refactor/feat-1 <- 16|\nc: #18 develop <- 14 17 merge|\n"
         "c: #19 develop <- 18|\nc: #20 hotfix/feat-1 <- 19|\nc: #21 hotfix/feat-1 <- 20|\n"
         "c: #22 master <- 16 21 merge|\nc: #23 develop <- 19 21 merge|\n"
         "c: #24 develop <- 23|\nc: #25 test/feat-1 <- 24|\nc: #26 test/feat-1 <- 25|\n"
         "c: #27 develop <- 24|\nc: #28 docs/readme <- 27|\nc: #29 docs/readme <- 28|\n"
         "c: #30 develop <- 27 26 merge|\nc: #31 develop <- 30 29 merge|\n"
         "c: #32 master <- 22 31 merge|v0.0.2"},
        // Fresh batch U: BPDM. Front matter with a title; branch names in quotes, with slashes
        // and parentheses; a fix branch taken from a release branch, a cherry-pick onto it and
        // its merge back; commits without ids among commits with ids and tags.
        {"bpdm_branching_strategy",
         "b: main\nb: release/1.0.x\nb: fix/1.0.x/A\nb: release/1.1.x\nb: feat(B)\nb: fix/C\n"
         "c: #0 main <-|\nc: #1 main <- 0|\nc: #2 release/1.0.x <- 1|1.0.0\n"
         "c: #3 main <- 1|\nc: #4 main <- 3|\nc: #5 main <- 4|\n"
         "c: #6 fix/1.0.x/A <- 2|cherry-pick: fix(A)\nc: #7 release/1.0.x <- 2 6 merge|\n"
         "c: #8 release/1.0.x <- 7|1.0.1\nc: #9 main <- 5|\nc: #10 main <- 9|\n"
         "c: #11 release/1.1.x <- 10|1.1.0\nc: #12 main <- 10|\nc: #13 main <- 12|\n"
         "c: #14 main <- 13|\nc: #15 feat(B) <- 14|\nc: #16 fix/C <- 14|"},
        // Fresh batch AA: HydroMT. Branch names in quotes, merges given long ids with an arrow
        // in them, one commit cherry-picked onto two release branches, a highlighted commit.
        {"hydromt_release_families",
         "b: main\nb: release/v1.4\nb: record-release/v1.4.0\nb: release/v1.5\n"
         "b: record-release/v1.5.0\nb: record-release/v1.5.1\nb: record-release/v1.4.1\n"
         "c: #0 main <-|\nc: #1 release/v1.4 <- 0|v1.4.0\nc: #2 record-release/v1.4.0 <- 1|\n"
         "c: #3 main <- 0 2 merge|\nc: #4 main <- 3|\nc: #5 main <- 4|\n"
         "c: #6 release/v1.5 <- 5|v1.5.0\nc: #7 record-release/v1.5.0 <- 6|\n"
         "c: #8 main <- 5 7 merge|\nc: #9 main <- 8|\nc: #10 main <- 9|\n"
         "c: #11 release/v1.5 <- 6|cherry-pick: Bugfix PR\nc: #12 main <- 10|\n"
         "c: #13 release/v1.5 <- 11|v1.5.1\nc: #14 record-release/v1.5.1 <- 13|\n"
         "c: #15 release/v1.4 <- 1|cherry-pick: Bugfix PR\nc: #16 main <- 12|\n"
         "c: #17 release/v1.4 <- 15|v1.4.1\nc: #18 record-release/v1.4.1 <- 17|\n"
         "c: #19 main <- 16 14 merge|\nc: #20 main <- 19 18 merge|",
         "9@18"},
    };
    for (const KindReading& reading : gits) {
        std::optional<MermaidDiagram> parsed;
        const auto* graph = expectReadAndDrawn<GitGraph>("git", reading, gitFacts, {}, parsed);
        if (!graph)
            continue;
        // The ids the source gives its commits label them.
        const std::string source = fixtureText("git", reading.file);
        const auto scene =
            MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(scene) << reading.file;
        const std::string drawn = drawnTexts(*scene);
        for (const auto& commit : graph->commits)
            if (source.find("id: \"" + commit.id + "\"") != std::string::npos) {
                EXPECT_NE(drawn.find(squeezed(commit.id)), std::string::npos)
                    << reading.file << ": " << commit.id;
            }
    }
    const KindReading c4s[] = {
        {"mermaid_readme",
         "title: System Context diagram for Internet Banking System\n"
         "e: person customerA|Banking Customer A\n"
         "d: customerA|A customer of the bank, with personal bank accounts.\n"
         "e: person customerB|Banking Customer B\ne: person_ext customerC|Banking Customer C\n"
         "e: system SystemAA|Internet Banking System\n"
         "d: SystemAA|Allows customers to view information about their bank accounts, and "
         "make payments.\n"
         "e: person customerD|Banking Customer D\n"
         "d: customerD|A customer of the bank, <br/> with personal bank accounts.\n"
         "e: system_ext SystemE|Mainframe Banking System\n"
         "d: SystemE|Stores all of the core banking information about customers, accounts, "
         "transactions, etc.\n"
         "e: system SystemA|Banking System A\ne: system SystemB|Banking System B\n"
         "d: SystemB|A system of the bank, with personal bank accounts.\n"
         "e: system_ext SystemC|E-mail system\n"
         "d: SystemC|The internal Microsoft Exchange e-mail system.\n"
         "e: system SystemD|Banking System D Database\n"
         "d: SystemD|A system of the bank, with personal bank accounts.\n"
         "e: system SystemF|Banking System F Queue\n"
         "d: SystemF|A system of the bank, with personal bank accounts.\n"
         "e: system_ext SystemG|Banking System G Queue\n"
         "d: SystemG|A system of the bank, with personal bank accounts.\n"
         "r: customerA<>SystemAA|Uses\nr: SystemAA<>SystemE|Uses\n"
         "r: SystemAA>SystemC|Sends e-mails|SMTP\nr: SystemC>customerA|Sends e-mails to",
         "3@11"},
        {"mermaid_examples_1",
         "title: System Context diagram for Internet Banking System\n"
         "e: person customerA|Banking Customer A\n"
         "d: customerA|A customer of the bank, with personal bank accounts.\n"
         "e: person customerB|Banking Customer B\ne: person_ext customerC|Banking Customer C\n"
         "d: customerC|desc\ne: person customerD|Banking Customer D\n"
         "d: customerD|A customer of the bank, <br/> with personal bank accounts.\n"
         "e: system SystemAA|Internet Banking System\n"
         "d: SystemAA|Allows customers to view information about their bank accounts, and make"
         " payments.\ne: system_ext SystemE|Mainframe Banking System\n"
         "d: SystemE|Stores all of the core banking information about customers, accounts,"
         " transactions, etc.\ne: system SystemA|Banking System A\n"
         "e: system SystemB|Banking System B\n"
         "d: SystemB|A system of the bank, with personal bank accounts. next line.\n"
         "e: system_ext SystemC|E-mail system\n"
         "d: SystemC|The internal Microsoft Exchange e-mail system.\n"
         "e: system SystemD|Banking System D Database\n"
         "d: SystemD|A system of the bank, with personal bank accounts.\n"
         "e: system SystemF|Banking System F Queue\nd: SystemF|A system of the bank.\n"
         "e: system_ext SystemG|Banking System G Queue\n"
         "d: SystemG|A system of the bank, with personal bank accounts.\n"
         "r: customerA<>SystemAA|Uses\nr: SystemAA<>SystemE|Uses\n"
         "r: SystemAA>SystemC|Sends e-mails|SMTP\nr: SystemC>customerA|Sends e-mails to",
         "3@3"},
        {"mermaid_examples_2",
         "title: Container diagram for Internet Banking System\n"
         "e: person customer|Banking Customer\n"
         "d: customer|A customer of the bank, with personal bank accounts\n"
         "e: system_ext email_system|E-Mail System\n"
         "d: email_system|The internal Microsoft Exchange system\n"
         "e: container web_app|Web Application\ntech: web_app|JavaScript, React\n"
         "d: web_app|Delivers the static content and the SPA\ne: container spa|Single-Page App\n"
         "tech: spa|JavaScript, React\n"
         "d: spa|Provides all banking functionality via the browser\n"
         "e: container mobile_app|Mobile App\ntech: mobile_app|C#, Xamarin\n"
         "d: mobile_app|Provides a subset of banking functionality\n"
         "e: container database|Database\ntech: database|SQL Database\n"
         "d: database|Stores user registration, hashed auth credentials, access logs\n"
         "e: container backend_api|API Application\ntech: backend_api|Java, Docker\n"
         "d: backend_api|Provides banking functionality via JSON/HTTPS API\n"
         "r: customer>web_app|Uses|HTTPS\nr: customer>spa|Uses|HTTPS\n"
         "r: customer>mobile_app|Uses\nr: web_app>spa|Delivers\n"
         "r: spa>backend_api|Makes API calls to|JSON/HTTPS\n"
         "r: mobile_app>backend_api|Makes API calls to|JSON/HTTPS\n"
         "r: backend_api>database|Reads from and writes to|JDBC\n"
         "r: email_system>customer|Sends e-mails to\n"
         "r: backend_api>email_system|Sends e-mails using|SMTP",
         "3@7"},
        {"xtil_docs_1",
         "e: person customerA|Customer A\nd: customerA|A customer of the system\n"
         "e: person_ext customerB|Customer B\nd: customerB|External customer\n"
         "e: system systemA|System A\nd: systemA|Main system\n"
         "e: system_ext systemB|System B\nd: systemB|External system\n"
         "e: system dbA|Database A\nd: dbA|Stores data\ne: system queueA|Queue A\n"
         "d: queueA|Message queue\ne: system internalA|Internal System\n"
         "d: internalA|Description\nr: customerA>systemA|Uses|HTTPS\nr: systemA>dbA|Reads/Writes",
         "3@10"},
        {"xtil_docs_2",
         "e: container webapp|Web App\ntech: webapp|Java/Spring\nd: webapp|Delivers content\n"
         "e: container db|Database\ntech: db|PostgreSQL\nd: db|Stores data\n"
         "e: container queue|Message Queue\ntech: queue|RabbitMQ\n"
         "e: container_ext extApi|External API\ntech: extApi|REST\n"
         "e: container svc|Service\ntech: svc|Node.js",
         "3@6"},
        {"xtil_docs_3",
         "e: component comp|Component\ntech: comp|Technology\nd: comp|Description\n"
         "e: component compDb|DB Component\ntech: compDb|Technology\n"
         "e: component compQ|Queue Component\ntech: compQ|Technology\n"
         "e: component_ext extComp|External\ntech: extComp|Technology"},
        // Deployment nodes are frames: the container inside is drawn, the nodes are named.
        {"xtil_docs_4", "e: container app|Application\ntech: app|Java", "3@2"},
        // Named arguments ($sprite=…, $tags=…) after the description are not part of it.
        {"mermaid_docs_1",
         "title: Container diagram for Internet Banking System\ne: person customer|Customer\n"
         "d: customer|A customer of the bank.\ne: container spa|Single-Page App\n"
         "tech: spa|Angular\nd: spa|Banking UI.\ne: container api|API Application\n"
         "tech: api|Java, Spring\nd: api|Banking API.\ne: container files|File Store\n"
         "tech: files|Amazon S3\nd: files|Stores documents.\ne: container database|Database\n"
         "tech: database|Oracle 12c\nd: database|Stores user info.\nr: customer>spa|Uses|HTTPS\n"
         "r: spa>api|Calls|JSON/HTTPS\nr: api>database|Reads from and writes to|SQL/TCP\n"
         "r: api>files|Stores files in",
         "3@4"},
        // Rel_Back(a, b): b acts on a, its head at a.
        {"mermaid_docs_2",
         "title: Container diagram for Internet Banking System\n"
         "e: system_ext email_system|E-Mail System\n"
         "d: email_system|The internal Microsoft Exchange system\ne: person customer|Customer\n"
         "d: customer|A customer of the bank, with personal bank accounts\n"
         "e: container spa|Single-Page App\ntech: spa|JavaScript, Angular\n"
         "d: spa|Provides all the Internet banking functionality to customers via their web "
         "browser\ne: container_ext mobile_app|Mobile App\ntech: mobile_app|C#, Xamarin\n"
         "d: mobile_app|Provides a limited subset of the Internet banking functionality to "
         "customers via their mobile device\ne: container web_app|Web Application\n"
         "tech: web_app|Java, Spring MVC\n"
         "d: web_app|Delivers the static content and the Internet banking SPA\n"
         "e: container database|Database\ntech: database|SQL Database\n"
         "d: database|Stores user registration information, hashed auth credentials, access "
         "logs, etc.\ne: container_ext backend_api|API Application\n"
         "tech: backend_api|Java, Docker Container\n"
         "d: backend_api|Provides Internet banking functionality via API\n"
         "e: system_ext banking_system|Mainframe Banking System\n"
         "d: banking_system|Stores all of the core banking information about customers, "
         "accounts, transactions, etc.\nr: customer>web_app|Uses|HTTPS\n"
         "r: customer>spa|Uses|HTTPS\nr: customer>mobile_app|Uses\nr: web_app>spa|Delivers\n"
         "r: spa>backend_api|Uses|async, JSON/HTTPS\n"
         "r: mobile_app>backend_api|Uses|async, JSON/HTTPS\n"
         "r: backend_api>database|Reads from and writes to|sync, JDBC\n"
         "r: email_system>customer|Sends e-mails to\n"
         "r: backend_api>email_system|Sends e-mails using|sync, SMTP\n"
         "r: backend_api>banking_system|Uses|sync/async, XML/HTTPS",
         "3@7 19@19"},
        {"mermaid_demos_1",
         "title: System Context diagram for Internet Banking System\n"
         "e: person customerA|Banking Customer A\n"
         "d: customerA|A customer of the bank, with personal bank accounts.\n"
         "e: person customerB|Banking Customer B\n"
         "e: person_ext customerC|Banking Customer C\nd: customerC|desc\n"
         "e: person customerD|Banking Customer D\n"
         "d: customerD|A customer of the bank, <br/> with personal bank accounts.\n"
         "e: system SystemAA|Internet Banking System\n"
         "d: SystemAA|Allows customers to view information about their bank accounts, and make "
         "payments.\n"
         "e: system_ext SystemE|Mainframe Banking System\n"
         "d: SystemE|Stores all of the core banking information about customers, accounts, "
         "transactions, etc.\n"
         "e: system SystemA|Banking System A\ne: system SystemB|Banking System B\n"
         "d: SystemB|A system of the bank, with personal bank accounts. next line.\n"
         "e: system_ext SystemC|E-mail system\n"
         "d: SystemC|The internal Microsoft Exchange e-mail system.\n"
         "e: system SystemD|Banking System D Database\n"
         "d: SystemD|A system of the bank, with personal bank accounts.\n"
         "e: system SystemF|Banking System F Queue\nd: SystemF|A system of the bank.\n"
         "e: system_ext SystemG|Banking System G Queue\n"
         "d: SystemG|A system of the bank, with personal bank accounts.\n"
         "r: customerA<>SystemAA|Uses\nr: SystemAA<>SystemE|Uses\n"
         "r: SystemAA>SystemC|Sends e-mails|SMTP\nr: SystemC>customerA|Sends e-mails to",
         "3@7 19@40 20@46"},
        {"mermaid_demos_2",
         "title: Container diagram for Internet Banking System\n"
         "e: person customer|Customer\nd: customer|A bank user\n"
         "e: system_ext email_system|E-Mail System\nd: email_system|Exchange\n"
         "e: system_ext banking_system|Mainframe Banking System\n"
         "d: banking_system|Core banking\ne: container web_app|Web Application\n"
         "tech: web_app|Java, Spring MVC\nd: web_app|Delivers SPA\n"
         "e: container spa|Single-Page App\ntech: spa|Angular\nd: spa|Browser UI\n"
         "e: container mobile_app|Mobile App\ntech: mobile_app|Xamarin\n"
         "d: mobile_app|Mobile access\ne: container api|API Application\n"
         "tech: api|Java, Docker\nd: api|Backend logic\ne: container db|Database\n"
         "tech: db|SQL\nd: db|Stores data\nr: customer>web_app|Uses\n"
         "r: customer>spa|Uses\nr: customer>mobile_app|Uses\nr: web_app>spa|Delivers\n"
         "r: spa>api|Calls API\nr: mobile_app>api|Calls API\nr: api>db|Reads/Writes\n"
         "r: api>banking_system|Uses\nr: api>email_system|Sends emails\n"
         "r: email_system>customer|Emails user",
         "3@9"},
        // Rel_Back(spa, sign, …): the sign-in controller acts on the page.
        {"mermaid_demos_3",
         "title: Component diagram for Internet Banking System - API Application\n"
         "e: container spa|Single Page Application\ntech: spa|javascript and angular\n"
         "d: spa|Provides all the internet banking functionality to customers via their web "
         "browser.\n"
         "e: container ma|Mobile App\ntech: ma|Xamarin\n"
         "d: ma|Provides a limited subset ot the internet banking functionality to customers via "
         "their mobile device.\n"
         "e: container db|Database\ntech: db|Relational Database Schema\n"
         "d: db|Stores user registration information, hashed authentication credentials, access "
         "logs, etc.\n"
         "e: system_ext mbs|Mainframe Banking System\n"
         "d: mbs|Stores all of the core banking information about customers, accounts, "
         "transactions, etc.\n"
         "e: component sign|Sign In Controller\ntech: sign|MVC Rest Controller\n"
         "d: sign|Allows users to sign in to the internet banking system\n"
         "e: component accounts|Accounts Summary Controller\n"
         "tech: accounts|MVC Rest Controller\n"
         "d: accounts|Provides customers with a summary of their bank accounts\n"
         "e: component security|Security Component\ntech: security|Spring Bean\n"
         "d: security|Provides functionality related to singing in, changing passwords, etc.\n"
         "e: component mbsfacade|Mainframe Banking System Facade\n"
         "tech: mbsfacade|Spring Bean\n"
         "d: mbsfacade|A facade onto the mainframe banking system.\n"
         "r: sign>security|Uses\nr: accounts>mbsfacade|Uses\n"
         "r: security>db|Read & write to|JDBC\nr: mbsfacade>mbs|Uses|XML/HTTPS\n"
         "r: sign>spa|Uses|JSON/HTTPS\nr: spa>accounts|Uses|JSON/HTTPS\n"
         "r: ma>sign|Uses|JSON/HTTPS\nr: ma>accounts|Uses|JSON/HTTPS",
         "3@9 19@27"},
        {"mermaid_demos_4",
         "title: Dynamic diagram for Internet Banking System - API Application\n"
         "e: container c4|Database\ntech: c4|Relational Database Schema\n"
         "d: c4|Stores user registration information, hashed authentication credentials, access "
         "logs, etc.\n"
         "e: container c1|Single-Page Application\ntech: c1|JavaScript and Angular\n"
         "d: c1|Provides all of the Internet banking functionality to customers via their web "
         "browser.\n"
         "e: component c3|Security Component\ntech: c3|Spring Bean\n"
         "d: c3|Provides functionality Related to signing in, changing passwords, etc.\n"
         "e: component c2|Sign In Controller\ntech: c2|Spring MVC Rest Controller\n"
         "d: c2|Allows users to sign in to the Internet Banking System.\n"
         "r: c1>c2|Submits credentials to|JSON/HTTPS\n"
         "r: c2>c3|Calls isAuthenticated() on\n"
         "r: c3>c4|select * from users where username = ?|JDBC",
         "3@6 19@14"},
        {"mermaid_demos_5",
         "title: Deployment Diagram for Internet Banking System - Live\n"
         "e: container mobile|Mobile App\ntech: mobile|Xamarin\n"
         "d: mobile|Provides a limited subset of the Internet Banking functionality to customers "
         "via their mobile device.\n"
         "e: container spa|Single Page Application\ntech: spa|JavaScript and Angular\n"
         "d: spa|Provides all of the Internet Banking functionality to customers via their web "
         "browser.\n"
         "e: container api|API Application\ntech: api|Java and Spring MVC\n"
         "d: api|Provides Internet Banking functionality via a JSON/HTTPS API.\n"
         "e: container web|Web Application\ntech: web|Java and Spring MVC\n"
         "d: web|Delivers the static content and the Internet Banking single page application.\n"
         "e: container db|Database\ntech: db|Relational Database Schema\n"
         "d: db|Stores user registration information, hashed authentication credentials, access "
         "logs, etc.\n"
         "e: container db2|Database\ntech: db2|Relational Database Schema\n"
         "d: db2|Stores user registration information, hashed authentication credentials, access "
         "logs, etc.\n"
         "r: mobile>api|Makes API calls to|json/HTTPS\n"
         "r: spa>api|Makes API calls to|json/HTTPS\n"
         "r: web>spa|Delivers to the customer's web browser\n"
         "r: api>db|Reads from and writes to|JDBC\n"
         "r: api>db2|Reads from and writes to|JDBC\nr: db>db2|Replicates data to",
         "3@4 19@44"},
        // The $tags argument names a style, not a text.
        {"mermaid_cypress_1",
         "title: Container diagram for Internet Banking System\n"
         "e: system_ext email_system|E-Mail System\n"
         "d: email_system|The internal Microsoft Exchange system\n"
         "e: person customer|Customer\n"
         "d: customer|A customer of the bank, with personal bank accounts\n"
         "e: container spa|Single-Page App\ntech: spa|JavaScript, Angular\n"
         "d: spa|Provides all the Internet banking functionality to customers via their web "
         "browser\n"
         "r: customer>spa|Uses|HTTPS\nr: email_system>customer|Sends e-mails to",
         "3@8"},
        {"mermaid_cypress_2",
         "title: System Context diagram with ComponentQueue_Ext\n"
         "e: person customerA|Banking Customer A\n"
         "d: customerA|A customer of the bank, with personal bank accounts.\n"
         "e: system SystemAA|Internet Banking System\n"
         "d: SystemAA|Allows customers to view information about their bank accounts, and make "
         "payments.\n"
         "e: component_ext msgQueue|Message Queue\ntech: msgQueue|RabbitMQ\n"
         "d: msgQueue|External message queue system for processing banking transactions\n"
         "e: system_ext SystemC|E-mail system\n"
         "d: SystemC|The internal Microsoft Exchange e-mail system.\n"
         "r: customerA<>SystemAA|Uses\nr: SystemAA>msgQueue|Sends messages to\n"
         "r: SystemAA>SystemC|Sends e-mails|SMTP",
         "3@5"},
        {"nao1215_markdown",
         "title: System Context: Internet Banking\ne: person customer|Personal Banking Customer\n"
         "d: customer|A customer of the bank.\ne: system web|Internet Banking System\n"
         "d: web|Shows account information.\ne: system accounts|Accounts Database\n"
         "e: system_ext mail|E-mail System\nd: mail|The internal Microsoft Exchange system.\n"
         "r: customer>web|Views balances|HTTPS\n"
         "r: web<>accounts|Reads from and writes to|SQL/TCP\n"
         "r: web>mail|Sends e-mail using|SMTP",
         "3@3"},
        // A later batch, from projects not read before: docs of a pytest plugin, an alert
        // triager and a knowledge base, in English and Portuguese.
        {"beehave_c4_context",
         "title: System Context — pytest-beehave\ne: person developer|Developer\n"
         "d: developer|Python developer using the Beehave workflow to write BDD-style acceptance "
         "tests\ne: person ci|CI Pipeline\n"
         "d: ci|Automated environment (GitHub Actions, etc.) that runs pytest on every push\n"
         "e: system beehave|pytest-beehave\n"
         "d: beehave|pytest plugin that syncs test stubs from Gherkin feature files before "
         "collection, assigns IDs, manages markers, surfaces acceptance criteria in reports, and "
         "generates bee-themed example feature files on demand\n"
         "e: system_ext pytest|pytest\n"
         "d: pytest|Python test framework that discovers, runs, and reports on tests; provides the "
         "plugin hook lifecycle\ne: system_ext gherkin|gherkin-official\n"
         "d: gherkin|Gherkin parser that reads .feature files and produces an AST; supports 70+ "
         "human languages\ne: system_ext pytest_html|pytest-html\n"
         "d: pytest_html|Optional pytest plugin that generates an HTML test report; beehave adds "
         "an Acceptance Criteria column when installed\ne: system_ext fs|Filesystem\n"
         "d: fs|docs/features/ tree (feature files) and tests/features/ tree (test stubs)\n"
         "r: developer>pytest|Runs|uv run pytest / uv run task test\n"
         "r: developer>pytest|Runs with --beehave-hatch to seed example features|pytest "
         "--beehave-hatch\nr: ci>pytest|Runs|uv run pytest (read-only environment)\n"
         "r: pytest>beehave|Loads via pytest11 entry point|pytest_configure hook\n"
         "r: beehave>gherkin|Parses .feature files via|gherkin-official Python API\n"
         "r: beehave>pytest_html|Injects Acceptance Criteria column into|pytest-html report "
         "hooks (optional)\nr: beehave>fs|Writes test stubs, @id tags, and hatch example files to\n"
         "r: beehave>ci|Fails run with descriptive error when @id tags are missing in|read-only CI "
         "environment"},
        // An empty description ("") says nothing; braces inside a quoted text of a boundary
        // do not close it.
        {"beehave_container",
         "title: Container Diagram — beehave\ne: person developer|Developer\n"
         "e: person ci|CI Pipeline\ne: container cli|CLI\ntech: cli|Python / fire\n"
         "d: cli|Entry points: nest, sync, status, hatch, version. Composition root — wires all "
         "other modules together.\ne: container config|Config\ntech: config|Python\n"
         "d: config|Reads [tool.beehave] from pyproject.toml; applies defaults; merges CLI "
         "overrides into BeehaveConfig.\ne: container parsing|Parsing\n"
         "tech: parsing|Python / gherkin-official\n"
         "d: parsing|Parses .feature files into Feature/Rule/Example graph; assigns @id tags via "
         "surgical line insertion; manages incremental cache.\ne: container sync|Sync\n"
         "tech: sync|Python\n"
         "d: sync|Computes SyncPlan from parsed features vs. existing test stubs; executes "
         "create/update/move/warn operations.\ne: container adapters|Adapters\n"
         "tech: adapters|Python\n"
         "d: adapters|FrameworkAdapter Protocol + PytestAdapter. Renders framework-specific stub "
         "text (skip marker, parametrize, header).\ne: container nest|Nest\ntech: nest|Python\n"
         "d: nest|Creates docs/features/{backlog,in-progress,completed}/ and tests/features/ "
         "directory structure; injects [tool.beehave] into pyproject.toml.\n"
         "e: system_ext feature_files|Feature Files\n"
         "d: feature_files|.feature files — source of truth\n"
         "e: system_ext test_suite|Test Suite\nd: test_suite|tests/features/**/*_test.py\n"
         "e: system_ext pyproject|pyproject.toml\nd: pyproject|Project config\n"
         "e: system_ext cache_store|.beehave_cache/\n"
         "d: cache_store|Incremental sync cache (JSON)\n"
         "r: developer>cli|runs commands|CLI / Python API\nr: ci>cli|runs status --json|CLI\n"
         "r: cli>config|reads config\nr: cli>parsing|triggers parse + id assignment\n"
         "r: cli>sync|triggers sync/status\nr: cli>nest|triggers nest command\n"
         "r: cli>adapters|selects adapter via config\n"
         "r: config>pyproject|reads [tool.beehave]|filesystem\n"
         "r: nest>feature_files|creates directory structure|filesystem\n"
         "r: nest>pyproject|injects [tool.beehave] snippet|filesystem\n"
         "r: parsing>feature_files|reads + writes @id tags|filesystem\n"
         "r: parsing>cache_store|reads/writes incremental cache|filesystem\n"
         "r: sync>test_suite|creates, updates, moves stubs|filesystem\n"
         "r: sync>parsing|reads parsed Feature graph\nr: sync>adapters|renders stub text",
         "3@7"},
        // Two relations between the same two systems, one each way.
        {"signalman_context",
         "title: System context for signalman\ne: person oncall|On-call engineer\n"
         "d: oncall|Receives pages and tickets through incident.io; reads notifications in "
         "Backstage\ne: person operator|Platform engineer\n"
         "d: operator|Runs signalman, tunes the policy, maintains the catalog\n"
         "e: system signalman|signalman\n"
         "d: signalman|Triages alerts: asks a decision model narrow questions, decides in code, "
         "writes the result back\ne: system_ext monitoring|Monitoring\n"
         "d: monitoring|Datadog, Alertmanager and other alert sources\n"
         "e: system_ext incidentio|incident.io\n"
         "d: incidentio|Alert and incident hub: alerts, alert routes, incidents, escalations\n"
         "e: system_ext typesafe|TypeSafe System One API\n"
         "d: typesafe|Calibrated typed judgments (Jev)\ne: system_ext backstage|Backstage\n"
         "d: backstage|Software catalog, TechDocs, Notifications\n"
         "r: monitoring>incidentio|sends alerts\n"
         "r: incidentio>signalman|alert created webhook|HTTPS, Svix-signed\n"
         "r: signalman>incidentio|reads alert and live incidents; writes tags and "
         "attachments|REST, bearer token\n"
         "r: signalman>typesafe|one fan-out request per alert|REST, bearer token\n"
         "r: signalman>backstage|reads catalog and TechDocs; sends notifications|REST, static "
         "token\nr: incidentio>oncall|escalates by alert route\n"
         "r: backstage>oncall|shows the decision as a notification\n"
         "r: operator>signalman|configures, runs the CLI",
         "20@18"},
        {"signalman_container",
         "title: Containers of signalman\ne: person oncall|On-call engineer\n"
         "e: person operator|Platform engineer\ne: container serve|Webhook receiver\n"
         "tech: serve|Rust, axum, tokio\n"
         "d: serve|POST /webhooks/incidentio: verifies, deduplicates, acknowledges, runs the "
         "triage in the background. GET /healthz.\ne: container cli|CLI\ntech: cli|Rust, clap\n"
         "d: cli|triage, incidentio, backstage and models commands for operators and "
         "evaluation\ne: container lib|Triage library\ntech: lib|Rust crate\n"
         "d: lib|Typed TypeSafe client, triage questions and policy, incident.io and Backstage "
         "bridges, shared retry loop\ne: system_ext incidentio|incident.io\n"
         "d: incidentio|Alerts, incidents, alert routes\n"
         "e: system_ext typesafe|TypeSafe System One API\nd: typesafe|Jev\n"
         "e: system_ext backstage|Backstage\nd: backstage|Catalog, TechDocs, Notifications\n"
         "r: incidentio>serve|alert created webhook|HTTPS\nr: operator>cli|runs|shell\n"
         "r: serve>lib|calls Triager\nr: cli>lib|calls Triager, Enricher, clients\n"
         "r: lib>incidentio|REST v2|HTTPS, API key\n"
         "r: lib>typesafe|POST /v1/systemone|HTTPS, API key\n"
         "r: lib>backstage|catalog, techdocs, notifications|HTTPS, static token\n"
         "r: incidentio>oncall|escalates\nr: backstage>oncall|notifies",
         "3@5 20@22"},
        // Fifteen components, one hub with eight relations out of it.
        {"signalman_component",
         "title: Components of the signalman library\ne: component triager|Triager\n"
         "tech: triager|incidentio::sync\n"
         "d: triager|Fetch fresh state, enrich, ask, decide, write back; builds the Outcome\n"
         "e: component outcome|Outcome\ntech: outcome|outcome\n"
         "d: outcome|The versioned JSON contract of one triage; schema v1, drift-tested; the "
         "inverse that replays a decision\ne: component enricher|Enricher\n"
         "tech: enricher|backstage::enrich\n"
         "d: enricher|Resolve component, assemble owner candidates, select runbook, notify "
         "owner\ne: component changelog|ChangeLog\ntech: changelog|changes\n"
         "d: changelog|Bounded in-memory window of pushed changes; Argo CD and GitLab adapters\n"
         "e: component questions|TriageQuestions\ntech: questions|triage::questions\n"
         "d: questions|Build the fan-out with typed handles; read answers\n"
         "e: component policy|Policy / decide\ntech: policy|triage::policy\n"
         "d: policy|Thresholds that turn answers into one Decision\n"
         "e: component note|Qualification note\ntech: note|incidentio::note\n"
         "d: note|Fixed template over typed answers; marker line; replaced in place\n"
         "e: component mcpsrv|MCP server\ntech: mcpsrv|mcp, mcp::http\n"
         "d: mcpsrv|Six tools over one dry-run Triager; stdio or Streamable HTTP behind a token\n"
         "e: component readiness|Readiness probe\ntech: readiness|readiness\n"
         "d: readiness|Cheapest authenticated call per upstream, concurrent, cached\n"
         "e: component telemetry|Telemetry\ntech: telemetry|telemetry\n"
         "d: telemetry|Subscriber, OTLP export, every instrument name\n"
         "e: component tsclient|TypeSafe client\ntech: tsclient|client, question, answer\n"
         "d: tsclient|Wire contract, Handle<A>, Probability, Confidence\n"
         "e: component ioclient|incident.io client\ntech: ioclient|incidentio::client\n"
         "d: ioclient|Incidents, alerts, tags, attachments, notes, alert events\n"
         "e: component bsclient|Backstage client\ntech: bsclient|backstage::client\n"
         "d: bsclient|by-name, by-query, by-refs, TechDocs index, notifications\n"
         "e: component webhook|Webhook verifier\ntech: webhook|incidentio::webhook\n"
         "d: webhook|Svix HMAC-SHA256, tolerance, envelope parsing\n"
         "e: component http|Retry loop\ntech: http|http\n"
         "d: http|RetryPolicy, backoff, Retry-After; counts failed attempts\n"
         "e: system_ext incidentio|incident.io\ne: system_ext typesafe|TypeSafe\n"
         "e: system_ext backstage|Backstage\n"
         "r: triager>ioclient|get alert, list incidents and alerts, add tags, attach, notes\n"
         "r: triager>enricher|enrich(hints, text); notify_owner\n"
         "r: triager>changelog|recent(hints, window)\n"
         "r: triager>questions|for_alert_with(alert, candidates); read(response)\n"
         "r: triager>policy|decide(answers)\nr: triager>note|render(input)\n"
         "r: triager>outcome|Outcome::build\nr: triager>tsclient|system_one(state, questions)\n"
         "r: mcpsrv>triager|dry-run triage, candidates, incidents\n"
         "r: mcpsrv>outcome|validate, decision, answers, expected_tags\n"
         "r: readiness>ioclient|identity\nr: readiness>tsclient|models\n"
         "r: readiness>bsclient|one by-query\n"
         "r: enricher>bsclient|catalog, techdocs, notifications\n"
         "r: questions>tsclient|Questions, Handle<A>\nr: tsclient>http|send_with_retries\n"
         "r: ioclient>http|send_with_retries\nr: bsclient>http|send_with_retries\n"
         "r: http>telemetry|upstream error counter\nr: ioclient>incidentio|REST v2\n"
         "r: tsclient>typesafe|REST v1\nr: bsclient>backstage|REST",
         "3@3 20@45"},
        // A label of two lines written with "\n".
        {"pkd_context",
         "title: Context Diagram — PKD Personal Knowledge Management System\n"
         "e: person user|Usuário\n"
         "d: user|Único usuário autenticado. Acessa o PKD pelo navegador (desktop ou celular).\n"
         "e: person_ext public|Visitante público\n"
         "d: public|Acessa documentos compartilhados via link público, sem autenticação.\n"
         "e: system pkd|PKD\n"
         "d: pkd|Sistema PKM auto-hospedado. Armazena documentos, links bidirecionais, tags e "
         "anexos. Expõe API REST + SPA Svelte. Entregue como imagem Docker.\n"
         "e: system_ext mobile_os|SO Mobile (Android/iOS)\n"
         "d: mobile_os|Envia conteúdo ao PKD via menu 'Compartilhar' usando o PWA "
         "share_target.\ne: system_ext agents|Agentes externos (Hermes)\n"
         "d: agents|Hermes cria e corrige Memórias e Notas e cria Documentos via /api/import. "
         "Autenticado por Bearer PKD_IMPORT_TOKEN. O app Notas, que também usava /api/import, "
         "foi migrado para a Nota nativa e desligado em 2026-09-26.\n"
         "e: system_ext ghcr|GitHub Container Registry\\nghcr.io/edalcin/pkd\n"
         "d: ghcr|Hospeda a imagem Docker publicada pelo CI/CD a cada push em main.\n"
         "e: system_ext og_sites|Sites externos\n"
         "d: og_sites|Consultados pelo servidor PKD para extração de metadados Open Graph quando "
         "uma URL é capturada.\n"
         "r: user>pkd|Usa|HTTPS — autenticado via cookie de sessão\n"
         "r: public>pkd|Acessa documentos compartilhados|HTTPS — sem autenticação\n"
         "r: mobile_os>pkd|Envia conteúdo compartilhado|POST /api/capture via PWA share_target\n"
         "r: agents>pkd|Cria Memórias/Notas/Documentos|POST/GET/PATCH /api/memories, "
         "/api/notes, POST /api/import — Bearer token\n"
         "r: pkd>og_sites|Busca metadados Open Graph|HTTP GET (best-effort, timeout 5s)\n"
         "r: ghcr>pkd|Fornece imagem Docker|OCI pull pelo Docker runtime",
         "20@21"},
        {"pkd_container",
         "title: Container Diagram — PKD\ne: person user|Usuário\nd: user|Acessa via navegador\n"
         "e: person_ext public|Visitante público\nd: public|Acessa link compartilhado\n"
         "e: person_ext mobile|Mobile OS\nd: mobile|Share target via PWA\n"
         "e: container go_server|Go HTTP Server\n"
         "tech: go_server|Go 1.25, chi router, CGO disabled\n"
         "d: go_server|Gerencia autenticação, sessões, CSRF, CSP, rate limiting, todos os "
         "endpoints REST, sanitização HTML, extração Open Graph. Expõe porta 8080.\n"
         "e: container svelte_spa|Svelte 5 SPA\n"
         "tech: svelte_spa|Svelte 5 + Vite + TipTap v2 + D3.js\n"
         "d: svelte_spa|Single-page application compilada em build-time pelo Vite e incorporada "
         "ao binário Go via //go:embed. Provê toda a UI: editor com toolbar completa, cards de "
         "sub-documentos, grafo, sidebar com tags coloridas, busca, admin, PWA.\n"
         "e: container sqlite_db|SQLite Database\ntech: sqlite_db|SQLite 3.40+, WAL, FTS5\n"
         "d: sqlite_db|Armazena todos os dados: documents, document_links, tags, document_tags, "
         "attachments (metadados), share_links. Arquivo único fora do container em volume "
         "montado.\ne: container att_vol|Attachments Volume\n"
         "tech: att_vol|Sistema de arquivos do host\n"
         "d: att_vol|Armazena arquivos binários (imagens, PDFs, etc.) enviados como anexos. "
         "Referenciados por metadados no SQLite. Volume montado pelo Docker.\n"
         "r: user>go_server|Requisições HTTP/HTTPS|Navegador, porta 8080\n"
         "r: public>go_server|Acessa link público|GET /public/{token}\n"
         "r: mobile>go_server|POST share_target|POST /api/capture\n"
         "r: go_server>svelte_spa|Serve SPA embutida|//go:embed web/dist/ em build-time\n"
         "r: go_server>sqlite_db|Lê/escreve dados|SQL via modernc.org/sqlite (pure Go)\n"
         "r: go_server>att_vol|Lê/escreve arquivos|os.ReadFile / os.WriteFile",
         "3@8 20@25"},
        // Fresh batch E: a crypto account service and a clinical extraction pipeline, each
        // with a context, container or component view; long descriptions, boundaries and
        // relation styles.
        {"digitlock_context",
         "title: System Context — Crypto Account Service\n"
         "e: system_ext proc|Issuer processor\n"
         "d: proc|Sends authorizations, reversals and refunds. Simulated.\n"
         "e: system_ext partner|Partner backend\n"
         "d: partner|Tenant. Registers cards and wallets, reads statuses.\n"
         "e: system et|Expense Tracker\n"
         "d: et|Consumer of balances and ledger.\n"
         "e: system crs|Currency Rate Service\n"
         "d: crs|Rates for quotes.\n"
         "e: system cas|Crypto Account Service\n"
         "d: cas|One view of crypto accounts. Card spend from a self-custody wallet.\n"
         "e: system_ext kyc|KYC provider\n"
         "d: kyc|KYC status. Design only.\n"
         "e: person holder|Cardholder\n"
         "d: holder|Owns the wallet. Grants and revokes the token allowance.\n"
         "e: system_ext chain|EVM network\n"
         "d: chain|Executes transactions. Holds the cardholder wallet and the settlement "
         "treasury.\n"
         "e: system_ext binance|Binance\n"
         "d: binance|Exchange balances and history.\n"
         "r: proc>cas|Authorization, reversal, refund|HTTP/JSON\n"
         "r: partner>cas|Cards, limits, statuses|gRPC\n"
         "r: et>cas|Balances, ledger|gRPC\n"
         "r: cas>crs|Rates|gRPC\n"
         "r: cas>kyc|KYC status|design only\n"
         "r: cas>chain|Debit, refund, events|JSON-RPC, WebSocket\n"
         "r: cas>binance|Read-only account data|HTTPS, WebSocket\n"
         "r: holder>chain|Sets, revokes allowance|ERC-20 approve",
         "19@25 20@33"},
        {"digitlock_container",
         "title: Container diagram — Crypto Account Service\n"
         "e: system_ext proc|Issuer processor\n"
         "d: proc|Simulated by the CLI.\n"
         "e: system crs|Currency Rate Service\n"
         "d: crs|Rates for quotes.\n"
         "e: system_ext consumers|Consumer systems\n"
         "d: consumers|Partner backends, Expense Tracker.\n"
         "e: container auth|card-auth\n"
         "tech: auth|Go\n"
         "d: auth|Authorization decision. Sends debits and refunds. Holds the operator key.\n"
         "e: container db|Database\n"
         "tech: db|PostgreSQL\n"
         "d: db|Authorizations, cards, connections, ledger. One role per binary.\n"
         "e: container server|server\n"
         "tech: server|Go\n"
         "d: server|Connections, balances, ledger, sync engine, indexer, card registry.\n"
         "e: container ctrl|CardSpendController\n"
         "tech: ctrl|Solidity on EVM: Anvil, Base Sepolia\n"
         "d: ctrl|Pulls tokens wallet → treasury. Refunds. Limits, roles, pause.\n"
         "e: system_ext binance|Binance API\n"
         "d: binance|Balances, history, account events.\n"
         "r: proc>auth|Authorize, return, status|HTTP/JSON\n"
         "r: auth>crs|Rates|gRPC\n"
         "r: consumers>server|Connections, balances, ledger, cards|gRPC\n"
         "r: auth>db|Reads, writes|SQL\n"
         "r: server>db|Reads, writes|SQL\n"
         "r: auth>ctrl|Debit, refund, state|JSON-RPC, WebSocket\n"
         "r: server>ctrl|Event logs|JSON-RPC\n"
         "r: server>binance|Read-only requests, events|HTTPS, WebSocket",
         "3@8 19@29 20@37"},
        {"clinical_gliner_context",
         "title: Clinical-GLiNER-KG — System Context\n"
         "e: person analyst|Clinical informaticist / NLP engineer\n"
         "d: analyst|Runs the cascade on notes, literature, or FHIR text.\n"
         "e: person reviewer|Clinician / HIM reviewer\n"
         "d: reviewer|Inspects NEEDS_REVIEW assertions. Not in the runtime today.\n"
         "e: system cgk|Clinical-GLiNER-KG\n"
         "d: cgk|Reference extraction plane: GLiNER sensing → PHI gate → terminology + schema "
         "rules → optional LLM → Cypher/JSON-LD/Turtle.\n"
         "e: system_ext notes|Clinical / literature text\n"
         "d: notes|Synthetic notes in-repo; NCBI Disease, BC5CDR; DUA corpora stay off GitHub.\n"
         "e: system_ext gliner|GLiNER 2.5\n"
         "d: gliner|Local AutoExtractor weights, or Pioneer / Hugging Face Inference APIs.\n"
         "e: system_ext oak|oaklib + ontologies\n"
         "d: oak|Local OBO/SQLite (default). Optional OLS or BioPortal.\n"
         "e: system_ext llm|LLM providers\n"
         "d: llm|OpenAI, Gemini API key, OpenAI-compatible base_url, or Vertex ADC.\n"
         "e: system_ext graph|Graph / RDF store\n"
         "d: graph|Neo4j, RDFLib file, or downstream KG. Not bundled.\n"
         "e: system_ext stream|Event bus (planned)\n"
         "d: stream|FHIR Subscription / Kafka / Pub/Sub. Not implemented.\n"
         "r: analyst>cgk|Configures pipeline.yaml and runs process_document()\n"
         "r: cgk>notes|Reads documents\n"
         "r: cgk>gliner|Entity + relation candidates\n"
         "r: cgk>oak|Grounds spans to CURIEs\n"
         "r: cgk>llm|Adjudicates only ambiguous / low-confidence relations\n"
         "r: cgk>graph|Emits Cypher, JSON-LD, Turtle\n"
         "r: reviewer>graph|Reviews NEEDS_REVIEW assertions\n"
         "r: stream>cgk|Future event envelope"},
        {"clinical_gliner_container",
         "title: Clinical-GLiNER-KG — Container view\n"
         "e: person analyst|NLP engineer\n"
         "e: container cli|CLI / examples\n"
         "tech: cli|Python\n"
         "d: cli|clinical-gliner, examples/run_*.py\n"
         "e: container pipe|Extraction pipeline\n"
         "tech: pipe|Python\n"
         "d: pipe|ClinicalSemanticExtractionPipeline.process_document\n"
         "e: container cfg|Config + secrets\n"
         "tech: cfg|YAML + env\n"
         "d: cfg|pipeline.yaml; API keys never in YAML; GCP ADC optional\n"
         "e: container mini|Mini OBO + catalogs\n"
         "tech: mini|Files\n"
         "d: mini|data/ontologies/mini_clinical.obo, terminology_catalog.json, "
         "ontology_rules.json\n"
         "e: container emit|Graph serializers\n"
         "tech: emit|Python\n"
         "d: emit|Cypher, JSON-LD, Turtle; drops PHI and rejected relations\n"
         "e: system_ext weights|GLiNER checkpoints / Pioneer / HF\n"
         "e: system_ext llm|OpenAI / Gemini / OpenAI-compat / Vertex\n"
         "e: system_ext ols|OLS / BioPortal (optional)\n"
         "e: system_ext store|Neo4j or RDF store\n"
         "r: analyst>cli|Runs\n"
         "r: cli>cfg|load_settings()\n"
         "r: cli>pipe|process_document\n"
         "r: pipe>mini|Catalog + domain-range rules + oaklib simpleobo\n"
         "r: pipe>weights|NER / RelEx / optional PII\n"
         "r: pipe>llm|Only if llm.enable and a key/ADC is present\n"
         "r: pipe>ols|If oaklib.mode is ols or bioportal\n"
         "r: pipe>emit|ClinicalKnowledgeGraph\n"
         "r: emit>store|Artifacts under outputs/",
         "3@6"},
        {"clinical_gliner_system",
         "title: Clinical-GLiNER-KG — Extraction plane (components)\n"
         "e: component be|Backends\n"
         "tech: be|heuristic / gliner25 / gliner_spacy\n"
         "d: be|High-recall entity + relation candidates. RelEx binds arguments by span when "
         "offsets exist.\n"
         "e: component phi|PHI policy gate\n"
         "tech: phi|regex + optional GLiNER PII\n"
         "d: phi|Offset mask, overlap dedupe. Not a HIPAA program.\n"
         "e: component oak|Grounder + catalog\n"
         "tech: oak|oaklib + JSON catalog\n"
         "d: oak|LINKED or UNLINKED. Does not auto-VALIDATED.\n"
         "e: component schema|Schema validator\n"
         "tech: schema|ontology_rules.json\n"
         "d: schema|Domain-range allow/deny. Not OWL/SHACL.\n"
         "e: component router|Confidence router\n"
         "tech: router|Python\n"
         "d: router|valid+high → VALIDATED; forbidden → REJECTED; else escalate\n"
         "e: component llm|LLM adjudicator\n"
         "tech: llm|OpenAI-compat HTTP or Vertex ADC\n"
         "d: llm|LLM_VALIDATED / LLM_REJECTED. If no LLM: NEEDS_REVIEW. Does not inflate "
         "confidence.\n"
         "e: component emit|Graph emitter\n"
         "tech: emit|Cypher / JSON-LD / Turtle\n"
         "d: emit|Drops PHI nodes and relations whose endpoints were suppressed.\n"
         "r: be>phi|entities, relations, spans\n"
         "r: phi>oak|non-PHI spans\n"
         "r: oak>schema|linked entities\n"
         "r: schema>router|is_valid, comment\n"
         "r: router>llm|ambiguous / low-confidence only\n"
         "r: router>emit|VALIDATED / REJECTED\n"
         "r: llm>emit|LLM_* or NEEDS_REVIEW",
         "3@4"},
        // Fresh batch I: an operator charm whose boundary is written with a stray ")" and whose
        // relations carry empty labels.
        {"motd_server_deployment",
         "title: Typical deployment for the Ubuntu MOTD server charm\n"
         "e: component lego|Lego\n"
         "d: lego|Provides SSL certificates\n"
         "e: component traefik|Traefik\n"
         "d: traefik|Handles incoming traffic and SSL termination\n"
         "e: component charm|ubuntu-motd-server-app\n"
         "d: charm|Serves HTTP requests\n"
         "r: lego>traefik|'certificates' integration\n"
         "r: traefik>charm|'ingress' integration",
         "3@9 20@18 19@20"},
        {"motd_server_charm",
         "title: Component diagram for Ubuntu MOTD server charm\n"
         "e: component client|MOTD client\n"
         "e: component traefik|Traefik\n"
         "d: traefik|Handles incoming traffic and SSL termination\n"
         "e: component charm|ubuntu-motd-server-app\n"
         "d: charm|Serves HTTP requests\n"
         "e: component lego|Lego\n"
         "d: lego|Provides SSL certificates\n"
         "r: traefik>charm|\n"
         "r: client>traefik|Get MOTD\n"
         "r: lego>traefik|",
         "3@6"},
        // Fresh batch K (childcare entitlement checker): containers in deployment nodes nested
        // three deep, a node holding two containers, a blank line indented in a node.
        {"childcare_checker_deployment",
         "title: [Deployment] Childcare Entitlement Checker - UK South\n"
         "e: container browser|Web Browser\ntech: browser|Interacts with the application\n"
         "e: container fd|Azure Front Door\ntech: fd|WAF\n"
         "e: container app|Web App\ntech: app|ASP.NET Core 10\nd: app|ACEC Application\n"
         "e: container zip|Deployment Package\ntech: zip|ZIP file\n"
         "d: zip|Run-from-package artifact\n"
         "e: container ai|App Insights\ntech: ai|Telemetry\n"
         "e: container law|LAW\ntech: law|Logs\n"
         "r: browser>fd|Uses|HTTPS\nr: fd>app|Routes to|HTTPS (IP Restricted)\n"
         "r: app>zip|Mounts from|ZipDeploy\nr: app>ai|Sends telemetry to\n"
         "r: app>law|Sends logs to",
         "3@4"},
        // Fresh batch R: Ya OK. Three boundaries, databases in two of them, a relation from a
        // container to itself both ways, descriptions broken with "<br/>", an external system
        // whose fourth argument (a sprite) is left unread, the boundaries laid one per row.
        {"ya_ok_container",
         "title: Container Diagram - Ya OK System\ne: person user|User\n"
         "d: user|Mobile app user\ne: container android_app|Android App\n"
         "tech: android_app|Kotlin, Jetpack\n"
         "d: android_app|Native Android UI,<br/>permissions,<br/>lifecycle management\n"
         "e: container ios_app|iOS App\ntech: ios_app|Swift, SwiftUI\n"
         "d: ios_app|Native iOS UI,<br/>permissions,<br/>lifecycle management\n"
         "e: container core|Ya OK Core\ntech: core|Rust\n"
         "d: core|Cryptography, message<br/>routing, transport<br/>abstraction, storage\n"
         "e: container android_db|Android DB\ntech: android_db|SQLCipher\n"
         "d: android_db|Encrypted message<br/>history, contacts\ne: container ios_db|iOS DB\n"
         "tech: ios_db|SQLCipher\nd: ios_db|Encrypted message<br/>history, contacts\n"
         "e: container android_keystore|Android Keystore\n"
         "tech: android_keystore|Hardware-backed\n"
         "d: android_keystore|Identity keys,<br/>contact keys\n"
         "e: container ios_keychain|iOS Keychain\ntech: ios_keychain|Secure Enclave\n"
         "d: ios_keychain|Identity keys,<br/>contact keys\n"
         "e: system_ext relay_server|Relay Server\nd: relay_server|Rust, Actix\n"
         "r: user>android_app|Uses|Touch, gestures\nr: user>ios_app|Uses|Touch, gestures\n"
         "r: android_app>core|Calls|FFI (JNI)\nr: ios_app>core|Calls|FFI (Swift)\n"
         "r: core>android_db|Reads/writes|SQL\nr: core>ios_db|Reads/writes|SQL\n"
         "r: core>android_keystore|Stores/retrieves keys|Android Keystore API\n"
         "r: core>ios_keychain|Stores/retrieves keys|iOS Keychain API\n"
         "r: core>relay_server|Sends/receives messages|UDP (encrypted)\n"
         "r: core<>core|P2P messaging|BLE, WiFi Direct",
         "3@6 20@40"},
        // Fresh batch T: EdsDcfNet. A person, the system and five external systems with no
        // boundary, a title holding "--", relations between two external systems and from an
        // external system back to another.
        {"eds_dcf_net_business_context",
         "title: Business Context -- EdsDcfNet\ne: person developer|Application Developer\n"
         "d: developer|Uses the library to process EDS/DCF files\n"
         "e: system edsdcfnet|EdsDcfNet\n"
         "d: edsdcfnet|C# library for reading and writing CiA DS 306 EDS, DCF and CPJ files\n"
         "e: system_ext eds_files|EDS Files\n"
         "d: eds_files|Device descriptions per CiA DS 306 (INI format)\n"
         "e: system_ext dcf_files|DCF Files\n"
         "d: dcf_files|Configured device instances per CiA DS 306 (INI format)\n"
         "e: system_ext cpj_files|CPJ Files\n"
         "d: cpj_files|Nodelist projects per CiA 306-3 (INI format, network topologies)\n"
         "e: system_ext canopen_tools|CANopen Configuration Tools\n"
         "d: canopen_tools|e.g. CANopen Architect, Lenze Engineer, Vector CANopen\n"
         "e: system_ext canopen_devices|CANopen Devices\n"
         "d: canopen_devices|Physical devices on the CAN network\n"
         "r: developer>edsdcfnet|Uses API\nr: edsdcfnet>eds_files|Reads\n"
         "r: edsdcfnet>dcf_files|Reads / Writes\nr: edsdcfnet>cpj_files|Reads / Writes\n"
         "r: canopen_tools>eds_files|Creates / Exports\n"
         "r: canopen_tools>cpj_files|Creates / Exports\n"
         "r: canopen_devices>eds_files|Described by\nr: dcf_files>canopen_devices|Configures"},
        // Fresh batch AD: JobSync. A person, three containers in a system boundary (named in
        // the warnings: its elements are drawn), eight external systems, long descriptions and
        // technologies holding commas and brackets, eleven relations from one container.
        {"jobsync_container",
         "title: Container Diagram \u2014 JobSync Self-Hosted Job Application Tracker\n"
         "e: person user|Job Seeker\n"
         "d: user|Self-hosted user managing job applications via web browser\n"
         "e: container app|JobSync Application\n"
         "tech: app|Node.js 20, Next.js 15, NextAuth.js, Prisma\n"
         "d: app|Serves React SPA, REST API routes, authentication, background job scheduler, "
         "and connector layer. Exposed on port 3737.\n"
         "e: container sqlite|SQLite Database\ntech: sqlite|SQLite 3 via Prisma ORM\n"
         "d: sqlite|Persistent application database. Single .db file on host bind mount at "
         "/data/dev.db. Migrated automatically on startup.\n"
         "e: container filestore|Resume File Store\ntech: filestore|Host filesystem bind mount\n"
         "d: filestore|Uploaded PDF and DOCX resume files stored at /data/files/resumes/\n"
         "e: system_ext eures|EURES Job Portal\n"
         "d: eures|European job vacancy search API (europa.eu/eures). No API key required.\n"
         "e: system_ext eurostat|Eurostat API\n"
         "d: eurostat|EU NUTS region name and code lookup (ec.europa.eu/eurostat). No API key "
         "required.\n"
         "e: system_ext esco|ESCO API\n"
         "d: esco|European occupation taxonomy search and detail (ec.europa.eu/esco). No API "
         "key required.\n"
         "e: system_ext arbeitsagentur|Bundesagentur API\n"
         "d: arbeitsagentur|German federal employment agency job board "
         "(rest.arbeitsagentur.de). Static public API key.\n"
         "e: system_ext jsearch|JSearch / RapidAPI\n"
         "d: jsearch|Google Jobs aggregator via RapidAPI (jsearch.p.rapidapi.com). Requires "
         "RAPIDAPI_KEY.\n"
         "e: system_ext ollama|Ollama\n"
         "d: ollama|Local LLM inference server. Typically runs on Docker host at "
         "host.docker.internal:11434. Optional.\n"
         "e: system_ext openai|OpenAI API\n"
         "d: openai|Cloud LLM inference for resume review and job matching. Optional, requires "
         "API key.\n"
         "e: system_ext deepseek|DeepSeek API\n"
         "d: deepseek|Cloud LLM inference for resume review and job matching. Optional, "
         "requires API key.\n"
         "r: user>app|Uses|HTTPS, port 3737\n"
         "r: app>sqlite|Reads and writes all application data|Prisma ORM, SQLite file I/O\n"
         "r: app>filestore|Reads and writes uploaded resume files|Node.js fs module\n"
         "r: app>eures|Job vacancy search and detail (Automation Runner + EU taxonomy "
         "proxy)|HTTPS, JSON\n"
         "r: app>eurostat|NUTS region names for location picker|HTTPS, SDMX/JSON\n"
         "r: app>esco|Occupation search and taxonomy detail|HTTPS, JSON\n"
         "r: app>arbeitsagentur|German job vacancy search and detail (Automation "
         "Runner)|HTTPS, JSON\n"
         "r: app>jsearch|Google Jobs search (Automation Runner)|HTTPS, JSON, X-RapidAPI-Key\n"
         "r: app>ollama|Local LLM inference for resume review and job matching|HTTP, JSON "
         "(Ollama REST API)\n"
         "r: app>openai|Cloud LLM inference for resume review and job matching|HTTPS, JSON "
         "(OpenAI API)\n"
         "r: app>deepseek|Cloud LLM inference for resume review and job matching|HTTPS, JSON "
         "(DeepSeek API)",
         "3@6"},
    };
    for (const KindReading& reading : c4s) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<C4Diagram>("c4", reading, c4Facts, {}, parsed);
        // Relations apart: no two share a stretch or an end, and every label stands by its
        // own line with no other line under it.
        if (parsed) {
            EXPECT_EQ(testing::linesApartFindings(
                          DiagramScene::lower(*parsed, MermaidRenderer::textMeasurer())),
                      std::vector<std::string>{})
                << reading.file;
        }
    }
    const KindReading architectures[] = {
        {"mermaid_examples_2",
         "g: frontend=Frontend\ng: backend=Backend\ns: web@frontend=Website\n"
         "s: mobile@frontend=Mobile App\ns: api@backend=API Server\n"
         "s: auth@backend=Auth Service\ns: db@backend=Database\ns: files@backend=File Storage\n"
         "e: web:R -> api:L|\ne: mobile:R -> api:L|\ne: api:R -> auth:L|\ne: api:B -> db:T|\n"
         "e: db:R files:L|"},
        // A junction is a service without a label.
        {"mermaid_examples_3",
         "s: user@=User\ns: lb@=Load Balancer\ns: app1@=App Server 1\ns: app2@=App Server 2\n"
         "s: fanout@=\ne: user:R lb:L|\ne: lb:R fanout:L|\ne: app1:B fanout:T|\n"
         "e: app2:T fanout:B|"},
        {"mermaid_docs_1",
         "s: left_disk@=Disk\ns: top_disk@=Disk\ns: bottom_disk@=Disk\n"
         "s: top_gateway@=Gateway\ns: bottom_gateway@=Gateway\ns: junctionCenter@=\n"
         "s: junctionRight@=\ne: left_disk:R junctionCenter:L|\n"
         "e: top_disk:B junctionCenter:T|\ne: bottom_disk:T junctionCenter:B|\n"
         "e: junctionCenter:R junctionRight:L|\ne: top_gateway:B junctionRight:T|\n"
         "e: bottom_gateway:T junctionRight:B|"},
        {"mermaid_docs_2",
         "g: api=API\ns: db@api=Database\ns: server@api=Server\ne: db:R -> server:L|"},
        {"mermaid_docs_3", "s: a@=A\ns: b@=B\ns: c@=C\ne: a:R -> b:L|\ne: b:R -> c:L|"},
        {"mermaid_docs_4",
         "g: api=API\ns: db@api=Database\ns: disk1@api=Storage\ns: disk2@api=Storage\n"
         "s: server@api=Server\ne: db:L server:R|\ne: disk1:T server:B|\ne: disk2:T db:B|"},
        {"mermaid_demos_1",
         "g: api=API\ns: db@api=Database\ns: disk1@api=Storage\ns: disk2@api=Storage\n"
         "s: server@api=Server\ns: gateway@=Gateway\ne: db:L server:R|\n"
         "e: disk1:T server:B|\ne: disk2:T db:B|\ne: server:T gateway:B|"},
        // Groups inside a group, framed inside it.
        {"mermaid_demos_2",
         "g: api=API\ng: public@api=Public API\ng: private@api=Private API\n"
         "s: serv1@public=Server\ns: serv2@private=Server\ns: db@private=Database\n"
         "s: gateway@api=Gateway\ne: serv1:B serv2:T|\ne: serv2:L db:R|\n"
         "e: serv1:L gateway:R|"},
        {"mermaid_demos_3",
         "s: db@=Database\ns: s3@=Storage\ns: serv1@=Server 1\ns: serv2@=Server 2\n"
         "s: disk@=Disk\ne: db:L s3:R|\ne: serv1:L s3:T|\ne: serv2:L s3:B|\n"
         "e: serv1:T disk:B|"},
        // Arrowheads at both ends.
        {"mermaid_demos_4",
         "s: servC@=Server 1\ns: servL@=Server 2\ns: servR@=Server 3\ns: servT@=Server 4\n"
         "s: servB@=Server 5\ne: servC:L <-> servL:R|\ne: servC:R <-> servR:L|\n"
         "e: servC:T <-> servT:B|\ne: servC:B <-> servB:T|\ne: servL:T <-> servT:L|\n"
         "e: servL:B <-> servB:L|\ne: servR:T <-> servT:R|\ne: servR:B <-> servB:R|"},
        // "{group}" on an end: the edge leaves the group of that service.
        {"mermaid_demos_5",
         "g: left_group=Left\ng: right_group=Right\ng: top_group=Top\n"
         "g: bottom_group=Bottom\ng: center_group=Center\ns: left_disk@left_group=Disk\n"
         "s: right_disk@right_group=Disk\ns: top_disk@top_group=Disk\n"
         "s: bottom_disk@bottom_group=Disk\ns: center_disk@center_group=Disk\n"
         "e: left_disk:R <-> center_disk:L|\ne: right_disk:L <-> center_disk:R|\n"
         "e: top_disk:B <-> center_disk:T|\ne: bottom_disk:T <-> center_disk:B|"},
        // Edges with their labels written inside the line.
        {"mermaid_demos_6",
         "s: servC@=Server 1\ns: servL@=Server 2\ns: servR@=Server 3\ns: servT@=Server 4\n"
         "s: servB@=Server 5\ne: servC:L servL:R|Label\ne: servC:R servR:L|Label\n"
         "e: servC:T servT:B|Label\ne: servC:B servB:T|Label\ne: servL:T servT:L|Label\n"
         "e: servL:B servB:L|Label\ne: servR:T servT:R|Label\ne: servR:B servB:R|Label"},
        {"mermaid_demos_7",
         "g: left=left\ng: right=right\ns: left_disk@left=Disk\ns: top_disk@left=Disk\n"
         "s: bottom_disk@left=Disk\ns: top_gateway@right=Gateway\n"
         "s: bottom_gateway@right=Gateway\ns: juncC@left=\ns: juncR@right=\n"
         "e: left_disk:R juncC:L|\ne: top_disk:B juncC:T|\ne: bottom_disk:T juncC:B|\n"
         "e: top_gateway:B <- juncR:T|\ne: bottom_gateway:T <- juncR:B|\n"
         "e: juncC:R -> juncR:L|"},
        {"mermaid_demos_8",
         "s: s3@=Cloud Store\ns: ec2@=Server\ns: api@=Api Gateway\n"
         "s: fa@=Font Awesome Icon"},
        // A later batch: a project's README, groups inside a group and a service outside
        // them all.
        {"minecraft_server_readme",
         "g: vpc=Main VPC\ng: public_subnet@vpc=Public Subnet\n"
         "g: private_subnet@vpc=Private Subnet\ns: proxy@public_subnet=Proxy Server\n"
         "s: mc_server@private_subnet=Minecraft EC2\ns: internet@=Internet Gateway\n"
         "e: internet:B proxy:T|\ne: proxy:R mc_server:L|"},
        // Fresh batch E: a group and a service written without an icon, two edges
        // leaving one side; an edge written before the service it joins is declared.
        {"elm_ordinance_gpt_architecture",
         "g: model=OrdinanceGPT\n"
         "s: input@=User Input\n"
         "s: scraper@model=Web Scraper\n"
         "s: llm@=LLM Service\n"
         "s: web@=Web\n"
         "s: ds@=Document Storage\n"
         "s: parser@model=Document Parser\n"
         "s: out@=Ordinance CSV\n"
         "e: input:R -> scraper:L|\n"
         "e: scraper:T -> llm:L|\n"
         "e: scraper:T -> web:R|\n"
         "e: scraper:B -> ds:T|\n"
         "e: scraper:R -> parser:L|\n"
         "e: parser:T -> llm:B|\n"
         "e: parser:B -> out:T|"},
        {"understack_runbook_sync",
         "g: argo=ArgoCD\n"
         "g: k8s=Kubernetes\n"
         "g: os=Openstack Ironic\n"
         "s: repo@argo=Git Repo\n"
         "s: api@k8s=API\n"
         "s: operator@k8s=Operator\n"
         "s: crd@k8s=Runbook CRD\n"
         "s: ironic@os=API\n"
         "s: ir@os=Runbook\n"
         "e: repo:B -> api:T|\n"
         "e: api:R -> crd:L|\n"
         "e: crd:R <-> operator:L|\n"
         "e: operator:T -> ironic:B|\n"
         "e: ironic:L -> ir:R|"},
        // Fresh batch I: services with no group and edges leaving bottom to left; groups with
        // icons named from an icon set and a service no edge reaches.
        {"trustmanager_readme",
         "s: db@=Database\n"
         "s: api@=API\n"
         "s: batch@=Batch Jobs\n"
         "s: gui@=GUI\n"
         "s: oidc@=OIDC IdP\n"
         "e: db:R api:L|\n"
         "e: db:B batch:L|\n"
         "e: api:R gui:L|\n"
         "e: oidc:B api:T|"},
        {"zdots_system_overview",
         "g: host=Bare Metal macOS\n"
         "g: colima=Colima Stack\n"
         "s: zsh@host=Zsh Shell\n"
         "s: collector@host=OTel Collector\n"
         "s: brain@host=Postgres Brain\n"
         "s: ai@host=llama.cpp\n"
         "s: grafana@colima=Grafana\n"
         "s: tempo@colima=Tempo\n"
         "s: loki@colima=Loki\n"
         "e: zsh:R collector:L|\n"
         "e: collector:B tempo:T|\n"
         "e: collector:B loki:T|\n"
         "e: zsh:B brain:T|\n"
         "e: zsh:L ai:R|\n"
         "e: brain:R ai:L|"},
        // Fresh batch V: Teaching Vacancies. Groups three deep, junctions inside groups and
        // outside them, edges with a head at either end or both, edges leaving a group
        // ("{group}", drawn from the service itself), comment lines and a front matter that
        // names an icon pack.
        {"teaching_vacancies_service_overview",
         "g: azure=Azure Platform Identity\n"
         "g: azurerg@azure=Azure Resource Group\n"
         "g: azureredis@azurerg=Azure Cache for Redis\n"
         "g: azuredb@azurerg=Azure DB for PostgreSQL flexible server\n"
         "g: azureks@azure=Azure Kubernetes\n"
         "g: web@azureks=Web\n"
         "g: worker@azureks=Worker\n"
         "g: aws=AWS\n"
         "g: googlecloud=Google Cloud\n"
         "g: monitoring=Monitoring Services\n"
         "g: govuk=Gov UK\n"
         "g: dfe@govuk=DfE\n"
         "g: ats=ATS providers\n"
         "s: db@azuredb=Backend DB\n"
         "s: rediscache@azureredis=Cache\n"
         "s: redisqueue@azureredis=Background Jobs Queue\n"
         "s: rails@web=Ruby on Rails pods\n"
         "s: workerpod@worker=Sidekiq pods\n"
         "s: junctionAzure@azure=\n"
         "s: junctionAzureRedis@azureredis=\n"
         "s: junctionAzureResources@azurerg=\n"
         "s: junctionAzureKubernetes@azure=\n"
         "s: route53@aws=Route 53\n"
         "s: parameterstore@aws=Parameter Store\n"
         "s: s3@aws=s3\n"
         "s: junctionAws@aws=\n"
         "s: googledrive@googlecloud=Drive\n"
         "s: bigquery@googlecloud=BigQuery\n"
         "s: geocoding@googlecloud=Geocoding\n"
         "s: places@googlecloud=Places\n"
         "s: recaptcha@googlecloud=Recaptcha\n"
         "s: junctionGoogleBottom@googlecloud=\n"
         "s: junctionGoogleTop@googlecloud=\n"
         "s: sentry@monitoring=Sentry error tracking\n"
         "s: logit@monitoring=Logit Kibana\n"
         "s: zendesk@monitoring=Zendesk support\n"
         "s: grafana@monitoring=Grafana service namespace and pods dashboards\n"
         "s: skylight@monitoring=Skylight performance monitoring\n"
         "s: junctionMonitoringTop@monitoring=\n"
         "s: junctionMonitoringBottom@monitoring=\n"
         "s: dfesignin@dfe=DfE Sign in\n"
         "s: gias@dfe=DfE Gias\n"
         "s: govukonelogin@govuk=GovUK One Login\n"
         "s: govuknotify@govuk=GovUK Notify\n"
         "s: dwpfindajob@govuk=DWP Find a Job\n"
         "s: onspolygonsapi@govuk=ONS Polygons Apis\n"
         "s: junctionGovukTop@govuk=\n"
         "s: junctionGovukBottom@govuk=\n"
         "s: junctionDfe@dfe=\n"
         "s: atsfeeds@ats=ATS Feeds Legacy\n"
         "s: atsclients@ats=ATS Clients\n"
         "s: junctionAts@ats=\n"
         "s: junctionLeft@=\n"
         "s: junctionCenter@=\n"
         "s: junctionRight@=\n"
         "s: junctionRight2@=\n"
         "s: junctionRight3@=\n"
         "s: junctionRight4@=\n"
         "s: junctionRight5@=\n"
         "e: workerpod:R junctionAzureKubernetes:L|\n"
         "e: rails:L junctionAzureKubernetes:R|\n"
         "e: redisqueue:R junctionAzureRedis:L|\n"
         "e: rediscache:L junctionAzureRedis:R|\n"
         "e: junctionAzureResources:T junctionAzureRedis:B|\n"
         "e: db:L junctionAzureResources:R|\n"
         "e: junctionAzureResources:B junctionAzureKubernetes:T|\n"
         "e: route53:T -> junctionAws:B|\n"
         "e: s3:R <-> junctionAws:L|\n"
         "e: parameterstore:L -> junctionAws:R|\n"
         "e: junctionGoogleBottom:T junctionGoogleTop:B|\n"
         "e: recaptcha:R junctionGoogleBottom:L|\n"
         "e: bigquery:L <- junctionGoogleBottom:R|\n"
         "e: places:R -> junctionGoogleTop:L|\n"
         "e: geocoding:L -> junctionGoogleTop:R|\n"
         "e: googledrive:B <- junctionGoogleTop:T|\n"
         "e: junctionMonitoringTop:B junctionMonitoringBottom:T|\n"
         "e: logit:L <- junctionMonitoringTop:R|\n"
         "e: skylight:R <- junctionMonitoringTop:L|\n"
         "e: sentry:R <- junctionMonitoringBottom:L|\n"
         "e: zendesk:L <- junctionMonitoringBottom:R|\n"
         "e: grafana:T <- junctionMonitoringBottom:B|\n"
         "e: dfesignin:L junctionDfe:R|\n"
         "e: gias:R -> junctionDfe:L|\n"
         "e: junctionDfe:B junctionGovukTop:T|\n"
         "e: junctionGovukBottom:T junctionGovukTop:B|\n"
         "e: govukonelogin:L junctionGovukTop:R|\n"
         "e: govuknotify:R <- junctionGovukTop:L|\n"
         "e: dwpfindajob:R <- junctionGovukBottom:L|\n"
         "e: onspolygonsapi:L -> junctionGovukBottom:R|\n"
         "e: atsfeeds:R -> junctionAts:L|\n"
         "e: atsclients:L -> junctionAts:R|\n"
         "e: rails:B <- junctionAts:T|\n"
         "e: rails:R junctionLeft:L|\n"
         "e: junctionLeft:R junctionCenter:L|\n"
         "e: junctionCenter:R junctionRight:L|\n"
         "e: junctionRight:R junctionRight2:L|\n"
         "e: junctionRight2:R junctionRight3:L|\n"
         "e: junctionRight3:R junctionRight4:L|\n"
         "e: junctionRight4:R junctionRight5:L|\n"
         "e: junctionGovukBottom:B junctionCenter:T|\n"
         "e: junctionAws:T junctionCenter:B|\n"
         "e: junctionMonitoringTop:T <- junctionRight5:B|\n"
         "e: junctionGoogleBottom:B junctionRight5:T|"},
        // Fresh batch AC: ISIC skin cancer classification. A junction outside the group its
        // edges lead into, two spaces before "in" and around the arrows.
        {"isic_kafka_streaming",
         "g: deployment_package=deployment_package\n"
         "s: user@=user\n"
         "s: backend@deployment_package=backend\n"
         "s: KAFKA@deployment_package=KAFKA\n"
         "s: data_persistance@deployment_package=data_persistance\n"
         "s: inference@deployment_package=inference\n"
         "s: bottomcenter@=\n"
         "e: user:B -> backend:T|\n"
         "e: backend:B -> KAFKA:T|\n"
         "e: KAFKA:B -> bottomcenter:T|\n"
         "e: bottomcenter:L -> inference:R|\n"
         "e: bottomcenter:R -> data_persistance:L|"},
    };
    for (const KindReading& architecture : architectures) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram = expectReadAndDrawn<ArchitectureDiagram>(
            "architecture", architecture, architectureFacts, {}, parsed);
        if (diagram) {
            const ArchitectureLayout laid = DiagramLayoutEngine::layout(
                *diagram, DiagramRenderer::textMeasurer(), DiagramSpacing::regular);
            EXPECT_EQ(laid.edges.size(), diagram->edges.size()) << architecture.file;
            if (laid.edges.size() != diagram->edges.size())
                continue;
            std::map<std::string, Rect> frames;
            for (std::size_t i = 0; i < laid.services.size(); ++i)
                frames.emplace(diagram->services[i].id, laid.services[i].frame);
            for (std::size_t i = 0; i < laid.edges.size(); ++i) {
                EXPECT_EQ(endAt(laid.edges[i].points.front(), frames, {}), diagram->edges[i].from);
                EXPECT_EQ(endAt(laid.edges[i].points.back(), frames, {}), diagram->edges[i].to);
            }
            // Each edge label lies clear of the boxes and of the other labels.
            std::vector<Rect> labels;
            for (const auto& edge : laid.edges)
                if (!edge.label.empty())
                    labels.push_back(Rect::centeredAt(
                        edge.labelCenter, DiagramRenderer::textMeasurer()(edge.label, 10.5)));
            for (std::size_t i = 0; i < labels.size(); ++i) {
                for (const auto& service : laid.services)
                    EXPECT_FALSE(overlap(labels[i], service.frame))
                        << architecture.file << ": label " << i << " on " << service.label;
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(overlap(labels[i], labels[j]))
                        << architecture.file << ": labels " << i << " and " << j;
            }
            // Measured with the slide fonts, every route still runs level and upright, and no
            // line passes through a group's title.
            for (std::size_t i = 0; i < laid.edges.size(); ++i) {
                const Route& route = laid.edges[i].points;
                for (std::size_t k = 0; k + 1 < route.size(); ++k) {
                    EXPECT_TRUE(route[k].x == route[k + 1].x || route[k].y == route[k + 1].y)
                        << architecture.file << ": line " << i << " piece " << k;
                    for (const auto& group : laid.groups)
                        EXPECT_FALSE(
                            !group.label.empty() &&
                            testing::segmentMeets(DiagramLayoutEngine::architecture::titleFrame(
                                                      group, DiagramRenderer::textMeasurer()),
                                                  route[k], route[k + 1], 0))
                            << architecture.file << ": line " << i << " on " << group.label;
                }
            }
            // Each service's name stands inside its box, and each group's title row inside
            // its frame, so that no name runs into a neighbour's.
            const TextMeasurer measure = DiagramRenderer::textMeasurer();
            for (const auto& service : laid.services) {
                if (service.isJunction)
                    continue;
                for (const auto& line : DiagramLayoutEngine::architecture::nameLines(service))
                    EXPECT_LE(measure(line, 11.5).width, service.frame.width)
                        << architecture.file << ": " << line;
            }
            for (const auto& group : laid.groups)
                EXPECT_LE(DiagramLayoutEngine::architecture::titleFrame(group, measure).maxX(),
                          group.frame.maxX())
                    << architecture.file << ": " << group.label;
        }
    }
}

std::vector<std::string> timelineFacts(const Timeline& timeline) {
    std::vector<std::string> facts;
    if (timeline.title)
        facts.push_back("title: " + *timeline.title);
    std::string section;
    for (const auto& period : timeline.periods) {
        if (period.section != section)
            facts.push_back("sec: " + (section = period.section));
        std::string events;
        for (const auto& event : period.events)
            events += "|" + event;
        facts.push_back("p: |" + period.label + events);
    }
    return facts;
}

void addMindmapFacts(const MindmapNode& node, int depth, std::vector<std::string>& facts) {
    facts.push_back("n" + std::to_string(depth) + ": " + node.label);
    for (const auto& child : node.children)
        addMindmapFacts(child, depth + 1, facts);
}

std::vector<std::string> mindmapFacts(const Mindmap& mindmap) {
    std::vector<std::string> facts;
    addMindmapFacts(mindmap.root, 0, facts);
    return facts;
}

std::vector<std::string> xyFacts(const XYChart& chart) {
    std::vector<std::string> facts;
    if (chart.title)
        facts.push_back("title: " + *chart.title);
    facts.push_back("x: " + chart.xAxisTitle.value_or("") + "|" + joined(chart.categories, "|"));
    facts.push_back("y: " + (chart.yMin ? number(*chart.yMin) : "") + ".." +
                    (chart.yMax ? number(*chart.yMax) : "") + "|" + chart.yAxisTitle.value_or(""));
    for (const auto& series : chart.series) {
        std::vector<std::string> values;
        for (const double value : series.values)
            values.push_back(number(value));
        facts.push_back(std::string(series.kind == XYChart::SeriesKind::bar ? "bar" : "line") +
                        ": " + joined(values, " ") + "|");
    }
    return facts;
}

std::vector<std::string> quadrantFacts(const QuadrantChart& chart) {
    std::vector<std::string> facts;
    if (chart.title)
        facts.push_back("title: " + *chart.title);
    facts.push_back("x: |" + chart.xAxisLeft.value_or("") + "|" + chart.xAxisRight.value_or(""));
    facts.push_back("y: |" + chart.yAxisBottom.value_or("") + "|" + chart.yAxisTop.value_or(""));
    for (std::size_t i = 0; i < chart.quadrants.size(); ++i)
        facts.push_back("q" + std::to_string(i + 1) + ": |" + chart.quadrants[i].value_or(""));
    for (const auto& point : chart.points) {
        // The style as written: " r=radius fill=colour stroke=colour/width", each when given.
        std::string style;
        if (point.radius)
            style += " r=" + number(*point.radius);
        if (point.color)
            style += " fill=" + *point.color;
        if (point.strokeColor || point.strokeWidth)
            style += " stroke=" + point.strokeColor.value_or("") + "/" +
                     (point.strokeWidth ? number(*point.strokeWidth) : "");
        facts.push_back("pt: " + number(point.x) + "," + number(point.y) + style + "|" +
                        point.label);
    }
    return facts;
}

std::vector<std::string> sankeyFacts(const SankeyDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& link : diagram.links)
        facts.push_back("l: " + number(link.value) + "|" + link.source + "|" + link.target);
    return facts;
}

std::vector<std::string> blockFacts(const BlockDiagram& diagram) {
    std::vector<std::string> facts;
    facts.push_back("cols: " + std::to_string(diagram.columns) + "|");
    const char* shapes[] = {"rect", "round", "circle", "space", "cyl", "arrow"};
    for (std::size_t i = 0; i < diagram.blocks.size(); ++i) {
        const auto& block = diagram.blocks[i];
        std::string groups;
        for (const auto& group : diagram.groups)
            if (i >= group.first && i < group.end)
                groups += " in " + (group.id.empty() ? std::string("block") : group.id);
        facts.push_back("b: " + std::string(shapes[static_cast<int>(block.shape)]) + " " +
                        block.id + " *" + std::to_string(block.span) + groups + "|" + block.label);
    }
    for (const auto& edge : diagram.edges)
        facts.push_back("e: " + edge.from + ">" + edge.to + "|" + edge.label.value_or(""));
    return facts;
}

std::vector<std::string> requirementFacts(const RequirementDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& r : diagram.requirements)
        facts.push_back("req: " + std::string(rawValue(r.kind)) + "|" + r.name + "|" +
                        r.id.value_or("") + "|" + r.text.value_or("") + "|" + r.risk.value_or("") +
                        "|" + r.verifyMethod.value_or(""));
    for (const auto& e : diagram.elements)
        facts.push_back("el: |" + e.name + "|" + e.type.value_or("") + "|" + e.docRef.value_or(""));
    for (const auto& r : diagram.relations)
        facts.push_back("r: " + r.source + ">" + r.dest + "|" + std::string(rawValue(r.kind)));
    return facts;
}

std::vector<std::string> kanbanFacts(const KanbanBoard& board) {
    std::vector<std::string> facts;
    for (const auto& column : board.columns) {
        facts.push_back("col: " + column.title);
        for (const auto& card : column.cards)
            facts.push_back("card: " + card.priority.value_or("") + "|" + card.text + "|" +
                            card.ticket.value_or("") + (card.assigned ? "|" + *card.assigned : ""));
    }
    return facts;
}

// Real charts, maps, boards and flows of the newer kinds: timeline periods with their events,
// mindmap nodes at their depths, xychart axes and series, quadrant axes, quadrants and
// points, sankey links, blocks with their shapes, spans and groups, requirements, elements
// and their relations, kanban columns and cards. Every text of the reading is drawn.
TEST(StatementsAsWritten, ChartsMapsAndBoardsFromOtherProjectsDrawnWhole) {
    const KindReading timelines[] = {
        {"mermaid_examples_1",
         "title: History of Social Media Platform\np: |2002|LinkedIn\np: |2004|Facebook|Google\n"
         "p: |2005|YouTube\np: |2006|Twitter"},
        {"mermaid_examples_2",
         "title: Product Roadmap 2024\nsec: Q1 Foundations\n"
         "p: |January|Team hired|Tech stack chosen\np: |February|MVP scoped\n"
         "p: |March|Alpha release\nsec: Q2 Growth\np: |April|Beta program opens\n"
         "p: |May|Mobile app|Public API\np: |June|v1.0 launch"},
        {"xtil_docs_1",
         "title: History of CSS\np: |2000|CSS1 released\np: |2004|CSS2 released|Flexbox proposed\n"
         "p: |2012|CSS3 modules\np: |2020|CSS Grid widespread"},
        {"xtil_docs_2",
         "title: My Career\nsec: Education\np: |2010|Started university\np: |2014|Graduated\n"
         "sec: Work\np: |2014|First job\np: |2018|Promotion"},
        {"mermaid_docs_1",
         "title: History of Social Media Platform\np: |2002|LinkedIn\np: |2004|Facebook|Google\n"
         "p: |2005|YouTube\np: |2006|Twitter"},
        {"mermaid_docs_2",
         "title: Timeline of Industrial Revolution\nsec: 17th-20th century\n"
         "p: |Industry 1.0|Machinery, Water power, Steam <br>power\n"
         "p: |Industry 2.0|Electricity, Internal combustion engine, Mass production\n"
         "p: |Industry 3.0|Electronics, Computers, Automation\nsec: 21st century\n"
         "p: |Industry 4.0|Internet, Robotics, Internet of Things\n"
         "p: |Industry 5.0|Artificial intelligence, Big data, 3D printing"},
        {"mermaid_docs_3",
         "title: England's History Timeline\nsec: Stone Age\n"
         "p: |7600 BC|Britain's oldest known house was built in Orkney, Scotland\n"
         "p: |6000 BC|Sea levels rise and Britain becomes an island.<br> The people who live "
         "here are hunter-gatherers.\nsec: Bronze Age\n"
         "p: |2300 BC|People arrive from Europe and settle in Britain. <br>They bring farming "
         "and metalworking.|New styles of pottery and ways of burying the dead appear.\n"
         "p: |2200 BC|The last major building works are completed at Stonehenge.<br> People now "
         "bury their dead in stone circles.|The first metal objects are made in Britain.Some "
         "other nice things happen. it is a good time to be alive."},
        {"mermaid_docs_4",
         "title: MermaidChart 2023 Timeline\nsec: 2023 Q1 <br> Release Personal Tier\n"
         "p: |Bullet 1|sub-point 1a|sub-point 1b|sub-point 1c\n"
         "p: |Bullet 2|sub-point 2a|sub-point 2b\nsec: 2023 Q2 <br> Release XYZ Tier\n"
         "p: |Bullet 3|sub-point <br> 3a|sub-point 3b|sub-point 3c\n"
         "p: |Bullet 4|sub-point 4a|sub-point 4b"},
        {"mermaid_docs_5",
         "title: MermaidChart 2023 Timeline\nsec: 2023 Q1 <br> Release Personal Tier\n"
         "p: |Bullet 1|sub-point 1a|sub-point 1b\np: |Bullet 2|sub-point 2a|sub-point 2b\n"
         "sec: 2023 Q2 <br> Release XYZ Tier\np: |Bullet 3|sub-point <br> 3a|sub-point 3b\n"
         "p: |Bullet 4|sub-point 4a|sub-point 4b"},
        {"mermaid_docs_6",
         "title: History of Social Media Platform\np: |2002|LinkedIn\np: |2004|Facebook|Google\n"
         "p: |2005|YouTube\np: |2006|Twitter"},
        {"mermaid_docs_7",
         "title: History of Social Media Platform\np: |2002|LinkedIn\np: |2004|Facebook|Google\n"
         "p: |2005|YouTube\np: |2006|Twitter\np: |2007|Tumblr\np: |2008|Instagram\n"
         "p: |2010|Pinterest"},
        {"mermaid_demos_1",
         "title: My day\nsec: Go to work\np: |1930|first step|second step|third step\n"
         "p: |1940|fourth step|fifth step"},
        {"mermaid_demos_2",
         "title: My day\nsec: Wake up\np: |0600|step|step\nsec: Go to work\n"
         "p: |0800|first step|second step|third step very very very very very loooooong\n"
         "p: |1940|fourth step|fifth step"},
        {"mermaid_demos_3",
         "title: Medical Device Lifecycle\nsec: Planning\n"
         "p: |Quality Management System (4)|Regulatory Compliance (4.1)|Risk Management "
         "(4.1.3)|Management Review (5.6)|Infrastructure (6.3)\n"
         "p: |Management Responsibility (5)|Planning Activities (5.2)|Human Resources (6.2)|RnD "
         "Planning (7.3.2)|Purchasing Process (7.4.1)|Production Activities (7.5.1)|Installation "
         "Activities (7.5.3)|Servicing Activities (7.5.4)\n"
         "sec: Realization\n"
         "p: |Research and Development (7.3)|Inputs (7.3.3)|Outputs (7.3.4)|Review "
         "(7.3.5)|Verification (7.3.6)|Validation (7.3.7)\n"
         "p: |Purchasing (7.4)|Purchasing Information (7.4.2)|Production Feedback (8.2.1)\n"
         "p: |Production (7.5)|Production Feedback (8.2.1)\n"
         "p: |Installation (7.5.3)|Installation Activities (7.5.3)\n"
         "p: |Servicing (7.5.4)|Servicing Activities (7.5.4)\nsec: Post-Production\n"
         "p: |Post-Market Activities (8)|Feedback (8.2.1)|Complaints (8.2.2)|Adverse Events "
         "(8.2.3)"},
        {"mermaid_cypress_1",
         "title: Medical Device Lifecycle\nsec: Pre-Development\n"
         "p: |Quality Management System|Regulatory Compliance|Risk Management\n"
         "sec: Development\n"
         "p: |Management Responsibility|Planning Activities|Human Resources\n"
         "p: |Resource Management|Management Reviews|Infrastructure\n"
         "sec: Post-Development\n"
         "p: |Product Realization Activities|Planning Activities|Customer-related Processes\n"
         "p: |Post-Production Activities|Feedback|Complaints|Adverse Events|Research and "
         "Development|Purchasing Activities|Production Activities|Installation "
         "Activities|Servicing Activities|Post-Market Surveillance"},
        {"mermaid_cypress_2",
         "title: Medical Device Lifecycle\nsec: Planning\n"
         "p: |Quality Management System (4)|Regulatory Compliance (4.1.1)|Risk Management (4.1.2)\n"
         "p: |Management Resposibility (5)|Planning Activities (5.4)|Management Reviews (5.6)\n"
         "p: |Resource Management (6)|Human Resources (6.2)|Infrastructure (6.3)\n"
         "sec: Realization\n"
         "p: |Research and Development (7.3)|RnD Planning (7.3.2)|Inputs (7.3.3)|Outputs "
         "(7.3.4)|Review (7.3.5)|Verification (7.3.6)|Validation (7.3.7)\n"
         "p: |Purchasing (7.4)|Purchasing Process (7.4.1)|Purchasing Information (7.4.2)\n"
         "p: |Production (7.5)|Production Activities (7.5.1)|Production Feedback (8.2.1)\n"
         "p: |Installation (7.5.3)|Installation Activities (7.5.3)\n"
         "p: |Servicing (7.5.4)|Servicing Activities (7.5.4)\nsec: Post-Production\n"
         "p: |Post-Market Activities (8)|Feedback (8.2.1)|Complaints (8.2.2)|Adverse Events "
         "(8.2.3)"},
        {"mermaid_cypress_3",
         "title: History of Social Media Platform\np: |2002|LinkedIn\n"
         "p: |2004|Facebook|Google\np: |2005|YouTube\np: |2006|Twitter"},
        {"nao1215_markdown",
         "title: History of Social Media\np: |2002|LinkedIn\nsec: Second wave\n"
         "p: |2004|Facebook|Google\np: |2005|YouTube\nsec: Third wave\np: |2006|Twitter|Reddit"},
        {"claude_skills_docs_1",
         "title: Sprint History - Team Alpha\nsec: Sprint 1\n"
         "p: |Jan 8-19|User authentication|Database setup\nsec: Sprint 2\n"
         "p: |Jan 22 - Feb 2|User profiles|Settings page|Bug fixes\nsec: Sprint 3\n"
         "p: |Feb 5-16|Dashboard|Analytics|Notifications\nsec: Sprint 4\n"
         "p: |Feb 19 - Mar 1|API optimization|Mobile responsive|Documentation"},
        {"claude_skills_docs_2",
         "title: Website Redesign Project\nsec: Discovery\n"
         "p: |Week 1|Stakeholder interviews|Current state analysis\n"
         "p: |Week 2|User research|Competitor analysis\nsec: Design\n"
         "p: |Week 3|Information architecture|Wireframes\n"
         "p: |Week 4|Visual design|Prototype\np: |Week 5|Design review|Revisions\n"
         "sec: Development\np: |Week 6-7|Frontend development\n"
         "p: |Week 8-9|Backend integration\np: |Week 10|Content migration\nsec: Launch\n"
         "p: |Week 11|QA testing|Bug fixes\np: |Week 12|Soft launch|Monitoring"},
        {"kdense_docs_1",
         "title: 🚀 Startup Growth Milestones\nsec: 2024\np: |Q1|💡 Founded|Built MVP\n"
         "p: |Q2|🧪 Beta launch|100 users\np: |Q3|📈 Product-market fit|1K users\n"
         "p: |Q4|💰 Seed round|$2M raised\nsec: 2025\n"
         "p: |Q1|👥 Team of 10|Hired engineering lead\np: |Q2|🌐 Public launch|10K users\n"
         "p: |Q3|🏢 Enterprise tier|First B2B deal\np: |Q4|📊 $1M ARR|Series A prep\n"
         "sec: 2026\np: |Q1|🚀 Series A|$15M raised"},
        {"kdense_docs_2",
         "title: 🚀 Platform Architecture Evolution\nsec: 2020 — Monolith Era\n"
         "p: |Q1|💡 Founded company|Rails monolith launched|10 engineers\n"
         "p: |Q3|⚠️ Hit scaling ceiling|50K concurrent users|Database bottleneck\n"
         "sec: 2021 — Breaking Apart\n"
         "p: |Q1|🔐 Extracted auth service|🐳 Adopted Docker|CI/CD pipeline live\n"
         "p: |Q3|📦 Split order processing|⚡ Added Redis cache|200K users\n"
         "sec: 2022 — Microservices\n"
         "p: |Q1|⚙️ 8 services in production|☸️ Kubernetes migration|Service mesh pilot\n"
         "p: |Q3|📥 Event-driven architecture|📊 Observability stack|500K users\n"
         "sec: 2023 — Platform Maturity\n"
         "p: |Q1|🌐 Multi-region deployment|🛡️ Zero-trust networking|50 engineers\n"
         "p: |Q3|🔄 Canary deployments|📈 99.99% uptime SLA|2M users\n"
         "sec: 2024 — AI Integration\n"
         "p: |Q1|🧠 ML recommendation engine|⚡ Real-time personalization\n"
         "p: |Q3|🔍 AI-powered search|📊 Predictive analytics|5M users\n"
         "sec: 2025 — Next Generation\n"
         "p: |Q1|☁️ Edge computing rollout|🤖 AI agent platform|10M users"},
        {"kdense_docs_3",
         "title: 📋 Your Timeline Title\nsec: Period 1\np: |Event A|Detail one|Detail two\n"
         "p: |Event B|Detail three\nsec: Period 2\np: |Event C|Detail four\n"
         "p: |Event D|Detail five|Detail six"},
        {"claude_skills_docs_3",
         "title: JavaScript Evolution\nsec: Early Web\n"
         "p: |1995|JavaScript created|Netscape Navigator\np: |1997|ECMAScript 1\n"
         "p: |1999|ECMAScript 3\nsec: Ajax Era\np: |2005|Ajax term coined|Google Maps\n"
         "p: |2006|jQuery released\nsec: Modern Era\n"
         "p: |2009|Node.js released|ECMAScript 5\np: |2010|AngularJS\n"
         "p: |2013|React released\np: |2014|Vue.js released\n"
         "p: |2015|ECMAScript 6 (ES2015)\nsec: Current\n"
         "p: |2020|Deno 1.0|TypeScript mainstream\np: |2022|Node.js 18 LTS\n"
         "p: |2023|Bun 1.0"},
        // Fresh batch A (iirds-validate): periods named by words, no section.
        {"iirds_roadmap",
         "title: Where iirds is going\n"
         "p: |Shipped|One package \u2014 validator + reader + writer|Local web door \u00b7 "
         "reproducible single file|Findings with evidence and prescriptions\n"
         "p: |Building|Coverage climb through the obligation index|Audit-ready evidence bundle "
         "in one command|Deeper iiRDS/H handover checks\n"
         "p: |Planned|Browser-local validation \u2014 no install, nothing uploaded|Delivery checks "
         "across neighbouring standards|Format conversion under the same judgement"},
        // Fresh batch D (virtualenv, claude-code-tools): sections of one period, and periods of
        // several events written on lines of their own.
        {"virtualenv_periodic_update",
         "title: Periodic update safety gates\nsec: PyPI release\n"
         "p: |Package published|New wheel available on PyPI\nsec: 28-day wait\n"
         "p: |Day 1-28|Wheel is too new, ignored by virtualenv\nsec: Check interval\n"
         "p: |Every 14 days|virtualenv checks for eligible wheels\nsec: 1-hour hold\n"
         "p: |After download|Wheel downloaded but not yet used\n"
         "p: |+1 hour|Wheel becomes active for new environments"},
        {"nilpath_project_milestones",
         "title: Project Milestones\np: |2024-Q1|Planning|Requirements gathering\n"
         "p: |2024-Q2|Development starts|MVP release\np: |2024-Q3|Beta testing\n"
         "p: |2024-Q4|Production launch"},
        {"nilpath_release_history",
         "title: Release History\np: |v1.0|Initial release|Core features|Basic docs\n"
         "p: |v2.0|New UI|Performance improvements\np: |v3.0|API overhaul|Plugin system"},
        // Fresh batch H (open-aria): an init directive over three lines, and events written
        // after a colon with no space before it.
        {"open_aria_roadmap",
         "title: OpenARIA RoadMap\nsec: Initial Release Tasks\n"
         "p: |Pre-release|Public Release paperwork|Move to open-source at GitHub\n"
         "p: |Immediate Post-release|Publish to Maven Central|Publish to DockerHub|"
         "Add Support for New Data Formats\nsec: Community Building\n"
         "p: |Communicate|Publicize The Collaborative Effort|Invite Community Members|"
         "Gather Needs From Community\n"
         "p: |Iterative Improvement|Add Features and Resolve Issues|"
         "Generate \"Release Candidate\"|Test & Validate the \"Release Candidate\"|"
         "Release Improvements to Community of Users"},
        // Fresh batch H, second part: periods of two words aligned with spaces before their
        // colons, each holding two or three events.
        {"prospacer_enhancement_direction",
         "title: ProSpacer enhancement direction\n"
         "p: |Foundation|Rebrand and ownership|Documentation and automated quality gates\n"
         "p: |Near term|Save-system hardening|Accessibility and input remapping|"
         "Performance baselines\n"
         "p: |Mid term|Expanded encounters and structures|More authored expedition arcs|"
         "Improved mobile capability assessment\n"
         "p: |Long term|Mod-friendly content schemas|Expanded tooling and renderer scalability|"
         "Release packaging and telemetry-by-consent"},
        // Periods with parentheses, events holding commas and hyphens.
        {"gpu_sentinel_releases",
         "title: GPU Sentinel releases\n"
         "p: |v0.1 (Oct 2026)|SLA engine with sealed, replayable statements|"
         "Signed, hash-chained evidence logs|NVIDIA XID agent, Slurm watcher, acceptance harness\n"
         "p: |v0.2 (Oct 2026)|Heartbeats and unmonitored time|Tenant probe and corroboration|"
         "AMD Instinct, signed bundles, YAML contracts, keyrings\n"
         "p: |v0.3 (Oct 2026)|Hosted ledger with provider, customer and financier roles|"
         "Co-signed statements, witness checkpoints, consented feed|"
         "Reconcile rules, source allow-lists, proof-of-value kit\n"
         "p: |Next|The technical proof on rented clusters|PostgreSQL and object-storage backends|"
         "Host attestation, hardware-backed keys"},
        // Several events on a period's own line, a middle dot in periods, "#" in an event.
        {"soundbar_handoff_roadmap",
         "title: SoundBar\nsec: Done\n"
         "p: |0.1 · Per-app mixer|process taps|grouping by responsible process\n"
         "p: |0.2 · Polish|mute and play/pause|glass/solid panel|Chrome extension\n"
         "p: |Closing review (15/11/2026)|spike #1|layout fix|49 tests|audit\nsec: Next\n"
         "p: |0.2.1 · Release the fix|extension 0.2.2 to the store|checksums\n"
         "p: |0.3 · Gaps vs. the reference|launch at login|remember levels"},
        // Fresh batch R: AIRM user manual. No title; sections written with two spaces after
        // "section"; a period's second event on a line of its own; a period padded with spaces
        // before its colon; commas inside events, parentheses in a period.
        {"airm_release_history",
         "sec: R&D\np: |2009-2019|NEXTGEN NAS-EA-OV7|SESAR AIRM\nsec: ICAO deployment\n"
         "p: |2019-2022|AIRM 1.0.0, AIRM 1.1.0\n"
         "p: |2024|AIRM 1.2.0, CURRENT VERSION ENDORSED BY ICAO\n"
         "p: |Coming soon (Q1 2025)|AIRM 1.3.0"},
        // Fresh batch U: OpenROAD. An init directive over two lines; periods written alone on
        // their line with their events on the lines below, one with its first event beside it;
        // events with brackets, parentheses and two spaces inside.
        {"openroad_flow_stages",
         "title: RTL-GDSII Using OpenROAD-flow-scripts\n"
         "p: |Synthesis|Inputs  [RTL, SDC, .lib, .lef]|Logic Synthesis  (Yosys)|"
         "Output files  [Netlist, SDC]\n"
         "p: |Floorplan|Floorplan Initialization|IO placement  (random)|"
         "Timing-driven mixed-size placement|Macro placement|Tapcell and welltie insertion|"
         "PDN generation\n"
         "p: |Placement|Global placement without placed IOs|IO placement  (optimized)|"
         "Global placement with placed IOs|Resizing and buffering|Detailed placement\n"
         "p: |CTS|Clock Tree Synthesis|Timing optimization|Filler cell insertion\n"
         "p: |Routing|Global Routing|Detailed Routing\n"
         "p: |Finishing|Metal Fill insertion|Signoff timing report|Generate GDSII  (KLayout)|"
         "DRC/LVS check (KLayout)"},
        // Fresh batch AA: FlexMeasures. Periods that are times of day, "09:30", written with a
        // colon of their own; events with a dash and a semicolon in them; a title with "=".
        {"flexmeasures_belief_query",
         "title: Query with prior = 10:00 and horizon = PT2H\n"
         "p: |09:30|EXCLUDED — 10 kWh event; horizon 1 h 30 min|"
         "SELECTED — 20 kWh event; horizon 2 h 30 min\n"
         "p: |10:00|prior cutoff|10 kWh event starts\n"
         "p: |10:30|EXCLUDED — 30 kWh event; after prior\n"
         "p: |11:00|10 kWh event ends|20 kWh event starts\n"
         "p: |12:00|20 kWh event ends|30 kWh event starts\np: |13:00|30 kWh event ends"},
    };
    for (const KindReading& reading : timelines) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<Timeline>("timeline", reading, timelineFacts, {}, parsed);
    }
    const KindReading mindmaps[] = {
        {"mermaid_demos_1",
         "n0: root\nn1: Circle\nn2: grandchild 1\nn2: grandchild 2\nn1: Round rectangle\n"
         "n2: grandchild 3\nn2: grandchild 4\nn1: Square\nn2: grandchild 5\n"
         "n2: grand<br/>child 6\nn2: grand<br/>grand<br/>child 8",
         "12@3 11@11"},
        {"mermaid_demos_2",
         "n0: A root with a long text that wraps to keep the node size in check"},
        {"mermaid_examples_1",
         "n0: mindmap\nn1: Origins\nn2: Long history\nn2: Popularisation\n"
         "n3: British popular psychology author Tony Buzan\nn1: Research\n"
         "n2: On effectiveness<br/>and features\nn2: On Automatic creation\nn3: Uses\n"
         "n4: Creative techniques\nn4: Strategic planning\nn4: Argument mapping\nn1: Tools\n"
         "n2: Pen and paper\nn2: Mermaid",
         "11@5"},
        {"mermaid_examples_2",
         "n0: Summer Trip\nn1: Destination\nn2: Beach town\nn2: Mountain village\nn1: Budget\n"
         "n2: Flights\nn2: Hotel\nn2: Food and activities\nn1: Packing\nn2: Documents\n"
         "n3: Passport\nn3: Travel insurance\nn2: Sunscreen!\nn1: Activities\nn2: Hiking\n"
         "n2: Snorkeling\nn2: Local food tour",
         "11@7 12@15"},
        {"xtil_docs_1",
         "n0: Central Topic\nn1: Topic A\nn2: Subtopic A1\nn2: Subtopic A2\nn1: Topic B\n"
         "n2: Subtopic B1\nn1: Topic C"},
        // C is less indented than B but more than A: B's sibling.
        {"xtil_docs_2", "n0: Root\nn1: A\nn2: B\nn2: C"},
        {"xtil_docs_3", "n0: Root\nn1: Node\nn1: Another", "11@3"},
        {"xtil_docs_4",
         "n0: Root\nn1: **Bold text** and *italics*\nn1: Text wraps automatically when too long"},
        {"mermaid_docs_1",
         "n0: mindmap\nn1: Origins\nn2: Long history\nn2: Popularisation\n"
         "n3: British popular psychology author Tony Buzan\nn1: Research\n"
         "n2: On effectivness<br/>and eatures\nn2: On Automatic creation\nn3: Uses\n"
         "n4: Creative techniques\nn4: Strategic planning\nn4: Argument mapping\nn1: Tools\n"
         "n2: Pen and paper\nn2: Mermaid",
         "11@5"},
        {"mermaid_docs_2", "n0: Root\nn1: A\nn2: B\nn2: C"},
        {"mermaid_docs_3", "n0: I am a square"},
        {"mermaid_docs_4", "n0: I am a rounded square"},
        {"mermaid_docs_5", "n0: I am a circle"},
        {"mermaid_docs_6", "n0: I am a bang"},
        {"mermaid_docs_7", "n0: I am a cloud"},
        {"mermaid_docs_8", "n0: I am the default shape"},
        {"mermaid_docs_9", "n0: Root\nn1: A\nn1: B", "11@4"},
        {"mermaid_docs_10", "n0: Root\nn1: A\nn1: B\nn1: C", "11@4"},
        {"mermaid_docs_11", "n0: Root\nn1: A\nn2: B\nn2: C"},
        {"nao1215_markdown",
         "n0: Product Strategy\nn1: Market\nn2: SMB\nn2: Enterprise\nn1: Execution\nn2: Q1\n"
         "n2: Q2"},
        {"kdense_docs_1",
         "n0: 🏗️ Platform Engineering\nn1: ☁️ Infrastructure\nn2: Kubernetes clusters\n"
         "n2: Service mesh\nn2: Load balancing\nn2: Auto-scaling\n"
         "n1: 🔧 Developer Experience\nn2: CI/CD pipelines\nn2: Local dev environments\n"
         "n2: Internal CLI tools\nn2: Documentation\nn1: 🔐 Security\n"
         "n2: Secret management\nn2: Network policies\nn2: Vulnerability scanning\n"
         "n2: Access control\nn1: 📊 Observability\nn2: Metrics collection\n"
         "n2: Log aggregation\nn2: Distributed tracing\nn2: Alerting rules"},
        {"kdense_docs_2",
         "n0: 🎯 Central Concept\nn1: 📋 Branch One\nn2: Sub-item A\nn2: Sub-item B\n"
         "n2: Sub-item C\nn1: 🔧 Branch Two\nn2: Sub-item D\nn2: Sub-item E\n"
         "n1: 📊 Branch Three\nn2: Sub-item F\nn2: Sub-item G\nn2: Sub-item H"},
        // Fresh batch D (claude-code-tools, Web Development for Beginners, MCP for Beginners):
        // shapes on the nodes below the root, four levels, and a map of thirteen branches with
        // icons, rounded nodes and a line of spaces among them.
        {"nilpath_project_planning",
         "n0: Project\nn1: Planning\nn2: Requirements\nn2: Timeline\nn2: Resources\n"
         "n1: Development\nn2: Frontend\nn2: Backend\nn2: Database\nn1: Testing\n"
         "n2: Unit Tests\nn2: Integration\nn2: E2E\nn1: Deployment\nn2: Staging\n"
         "n2: Production"},
        {"nilpath_node_shapes", "n0: Circle\nn1: Rounded\nn1: Square\nn1: Cloud\nn1: Hexagon",
         "12@5"},
        {"webdev_programming_languages",
         "n0: Programming Languages\nn1: Web Development\nn2: JavaScript\n"
         "n3: Frontend Magic\nn3: Interactive Websites\nn2: TypeScript\n"
         "n3: JavaScript + Types\nn3: Enterprise Apps\nn1: Data & AI\nn2: Python\n"
         "n3: Data Science\nn3: Machine Learning\nn3: Automation\nn2: R\n"
         "n3: Statistics\nn3: Research\nn1: Mobile Apps\nn2: Java\nn3: Android\n"
         "n3: Enterprise\nn2: Swift\nn3: iOS\nn3: Apple Ecosystem\nn2: Kotlin\n"
         "n3: Modern Android\nn3: Cross-platform\nn1: Systems & Performance\nn2: C++\n"
         "n3: Games\nn3: Performance Critical\nn2: Rust\nn3: Memory Safety\n"
         "n3: System Programming\nn2: Go\nn3: Cloud Services\nn3: Scalable Backend"},
        {"mcp_curriculum_map",
         "n0: MCP for Beginners\nn1: 00. Introduction\nn2: Protocol Overview\n"
         "n2: Standardization Benefits\nn2: Real-world Use Cases\n"
         "n2: AI Integration Fundamentals\nn1: 01. Core Concepts\n"
         "n2: Client-Server Architecture\nn2: Protocol Components\n"
         "n2: Messaging Patterns\nn2: Transport Mechanisms\nn2: Tasks - Experimental\n"
         "n2: Tool Annotations\nn1: 02. Security\nn2: AI-Specific Threats\n"
         "n2: Best Practices 2025\nn2: Azure Content Safety\nn2: Auth & Authorization\n"
         "n2: Microsoft Prompt Shields\nn2: OWASP MCP Top 10\n"
         "n2: Sherpa Security Workshop\nn1: 03. Getting Started\n"
         "n2: First Server Implementation\nn2: Client Development\n"
         "n2: LLM Client Integration\nn2: VS Code Extensions\nn2: SSE Server Setup\n"
         "n2: HTTP Streaming\nn2: AI Toolkit Integration\nn2: Testing Frameworks\n"
         "n2: Advanced Server Usage\nn2: Simple Auth\nn2: Deployment Strategies\n"
         "n2: MCP Hosts Setup\nn2: MCP Inspector\nn1: 04. Practical Implementation\n"
         "n2: Multi-Language SDKs\nn2: Testing & Debugging\nn2: Prompt Templates\n"
         "n2: Sample Projects\nn2: Production Patterns\nn2: Pagination Strategies\n"
         "n1: 05. Advanced Topics\nn2: Context Engineering\n"
         "n2: Foundry Agent Integration\nn2: Multi-modal AI Workflows\n"
         "n2: OAuth2 Authentication\nn2: Real-time Search\nn2: Streaming Protocols\n"
         "n2: Root Contexts\nn2: Routing Strategies\nn2: Sampling Techniques\n"
         "n2: Scaling Solutions\nn2: Security Hardening\nn2: Entra ID Integration\n"
         "n2: Web Search MCP\nn2: Protocol Features Deep Dive\n"
         "n2: Adversarial Multi-Agent Reasoning\nn1: 06. Community\n"
         "n2: Code Contributions\nn2: Documentation\nn2: MCP Client Ecosystem\n"
         "n2: MCP Server Registry\nn2: Image Generation Tools\n"
         "n2: GitHub Collaboration\nn1: 07. Early Adoption\nn2: Production Deployments\n"
         "n2: Microsoft MCP Servers\nn2: Azure MCP Service\n"
         "n2: Enterprise Case Studies\nn2: Future Roadmap\nn1: 08. Best Practices\n"
         "n2: Performance Optimization\nn2: Fault Tolerance\nn2: System Resilience\n"
         "n2: Monitoring & Observability\nn1: 09. Case Studies\n"
         "n2: Azure API Management\nn2: AI Travel Agent\nn2: Azure DevOps Integration\n"
         "n2: Documentation MCP\nn2: GitHub MCP Registry\nn2: VS Code Integration\n"
         "n2: Real-world Implementations\nn1: 10. Hands-on Workshop\n"
         "n2: MCP Server Fundamentals\nn2: Advanced Development\n"
         "n2: AI Toolkit Integration\nn2: Production Deployment\nn2: 4-Lab Structure\n"
         "n1: 11. Database Integration Labs\nn2: PostgreSQL Integration\n"
         "n2: Retail Analytics Use Case\nn2: Row Level Security\nn2: Semantic Search\n"
         "n2: Production Deployment\nn2: 13-Lab Structure\nn2: Hands-on Learning\n"
         "n1: 12. Tooling\nn2: MCP in Copilot app",
         "11@4"},
        // Fresh batch H: an emoji for the root; two branches indent their children four
        // places deeper than the others.
        {"gatenet_architecture",
         "n0: 🛰️\nn1: diagnostics/\nn2: dns\nn2: geo\nn2: ping\nn2: port_scan\nn2: bandwidth\n"
         "n1: client/\nn2: base\nn3: TCP\nn3: UDP\nn1: http_/\nn2: base\nn3: client\n"
         "n3: server\nn3: async_client\nn1: socket/\nn2: base\nn3: TCP\nn3: UDP\n"
         "n1: discovery/\nn2: MDNS\nn2: UPNP\nn2: SSH\nn2: bluetooth"},
        // Fresh batch H, second part: six branches of three under a round root.
        {"spatial_tracer_tech_stack",
         "n0: Spatial_Tracer\nn1: Vision\nn2: MediaPipe Hands\nn2: Hand Landmarker\n"
         "n2: 21 Landmarks\nn1: Backend\nn2: FastAPI\nn2: WebSocket\nn2: Uvicorn\nn1: Desktop\n"
         "n2: PyQt5\nn2: pynput\nn2: OpenCV\nn1: Web\nn2: Three.js\nn2: MediaPipe JS\n"
         "n2: Canvas API\nn1: Mobile\nn2: Flutter\nn2: Kotlin\nn2: Camera Plugin\nn1: AI/ML\n"
         "n2: TensorFlow Lite\nn2: Hand Detection\nn2: Gesture Classification"},
        // Fresh batch R: Citizen Intelligence Agency. A round root over three lines, four
        // branches of four, each of four leaves, the branches and their children led by emoji.
        {"cia_political_data_ecosystem",
         "n0: Political<br/>Data<br/>Ecosystem\nn1: 🏛️ Swedish Parliament\n"
         "n2: 👥 Members of Parliament\nn3: Member Profiles\nn3: Party Affiliations\n"
         "n3: Committee Assignments\nn3: Voting History\nn2: 🏢 Committees\n"
         "n3: Committee Composition\nn3: Decision Processes\nn3: Proposal Handling\n"
         "n3: Document Processing\nn2: 📝 Documents\nn3: Bills & Motions\n"
         "n3: Committee Reports\nn3: Interpellations\nn3: Written Questions\n"
         "n2: 🗳️ Voting Records\nn3: Vote Results\nn3: Voting Patterns\nn3: Individual Votes\n"
         "n3: Party Line Analysis\nn1: 🏛️ Government\nn2: 🏢 Ministries\n"
         "n3: Ministry Structures\nn3: Minister Profiles\nn3: Responsibility Areas\n"
         "n3: Policy Direction\nn2: 👥 Ministers\nn3: Biographical Data\nn3: Political History\n"
         "n3: Public Statements\nn3: Policy Positions\nn2: 📊 Government Bodies\n"
         "n3: Agency Structures\nn3: Leadership Profiles\nn3: Budget Allocations\n"
         "n3: Performance Metrics\nn2: 📑 Government Bills\nn3: Legislative Proposals\n"
         "n3: Implementation Plans\nn3: Impact Assessments\nn3: Budget Considerations\n"
         "n1: 🗳️ Electoral System\nn2: 🏢 Political Parties\nn3: Party Platforms\n"
         "n3: Leadership Structure\nn3: Electoral Performance\nn3: Policy Positions\n"
         "n2: 🌍 Electoral Districts\nn3: Geographic Boundaries\nn3: Demographic Analysis\n"
         "n3: Voting Patterns\nn3: Representative Distribution\nn2: 🗳️ Election Results\n"
         "n3: Historical Results\nn3: Party Performance\nn3: Regional Analysis\n"
         "n3: Trend Comparisons\nn2: 👥 Candidates\nn3: Candidate Profiles\n"
         "n3: Electoral History\nn3: Party Affiliations\nn3: Campaign Platforms\n"
         "n1: 🌐 International Context\nn2: 📊 Economic Indicators\nn3: GDP Metrics\n"
         "n3: Employment Data\nn3: Public Finance Indicators\nn3: Economic Growth Trends\n"
         "n2: 🌍 Country Comparisons\nn3: Policy Comparisons\nn3: Performance Benchmarks\n"
         "n3: International Rankings\nn3: Development Metrics\nn2: 💰 Financial Data\n"
         "n3: Budget Allocations\nn3: Public Spending\nn3: Financial Performance\n"
         "n3: Budget Balances\nn2: 📈 Trend Analysis\nn3: Historical Trends\n"
         "n3: Forecasting Models\nn3: Comparative Analysis\nn3: Correlation Studies"},
        // Fresh batch V: flow-cli. A circled root and branch names over two lines, split by
        // "<br/>"; a branch holding nine commands.
        {"flow_cli_teach_commands",
         "n0: teach<br/>30 commands\nn1: Discovery<br/>1 command\nn2: map\n"
         "n1: Scholar Wrappers<br/>9 commands\nn2: lecture\nn2: slides\nn2: exam\nn2: quiz\n"
         "n2: assignment\nn2: syllabus\nn2: rubric\nn2: feedback\nn2: demo\n"
         "n1: Course Management<br/>5 commands\nn2: init\nn2: deploy\nn2: config\n"
         "n2: status\nn2: week\nn1: Content Management<br/>6 commands\nn2: plan\n"
         "n2: templates\nn2: macros\nn2: prompt\nn2: analyze\nn2: migrate-config\n"
         "n1: Infrastructure<br/>9 commands\nn2: doctor\nn2: validate\nn2: dates\n"
         "n2: cache\nn2: clean\nn2: backup\nn2: archive\nn2: hooks\nn2: profiles"},
        // Fresh batch AA: arillso. A circled root, four branches of three, names with dots,
        // slashes and hyphens.
        {"arillso_platform",
         "n0: arillso Platform\nn1: Ansible Collections\nn2: arillso.system\n"
         "n2: arillso.container\nn2: arillso.agent\nn1: Container Images\nn2: arillso/ansible\n"
         "n2: Mitogen optimized\nn2: Multi-platform\nn1: Go Libraries\nn2: go.ansible\n"
         "n2: Programmatic API\nn2: Context-aware\nn1: GitHub Actions\nn2: action.playbook\n"
         "n2: CI/CD ready\nn2: Vault support"},
    };
    for (const KindReading& reading : mindmaps) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<Mindmap>("mindmap", reading, mindmapFacts, {}, parsed);
    }
    const KindReading xycharts[] = {
        {"mermaid_examples_1",
         "title: Sales Revenue\nx: |jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec\n"
         "y: 4000..11000|Revenue (in $)\n"
         "bar: 5000 6000 7500 8200 9500 10500 11000 10200 9200 8500 7000 6000|\n"
         "line: 5000 6000 7500 8200 9500 10500 11000 10200 9200 8500 7000 6000|"},
        {"mermaid_examples_2",
         "title: Cups sold per day\nx: |Espresso|Latte|Cold Brew|Mocha|Tea\ny: 0..120|Cups\n"
         "bar: 95 110 68 45 30|"},
        {"mermaid_examples_3",
         "title: Sign-ups vs churned users\nx: |Q1|Q2|Q3|Q4\ny: 0..500|Users\n"
         "line: 120 260 380 470|\nline: 40 60 90 110|"},
        {"beautiful_mermaid_readme",
         "title: Monthly Revenue\nx: |Jan|Feb|Mar|Apr|May|Jun\ny: 0..500|Revenue ($K)\n"
         "bar: 180 250 310 280 350 420|"},
        {"beautiful_mermaid_readme_2",
         "title: User Growth\nx: |Jan|Feb|Mar|Apr|May|Jun\ny: ..|\n"
         "line: 1200 1800 2500 3100 3800 4500|"},
        {"beautiful_mermaid_readme_3",
         "title: Sales with Trend\nx: |Jan|Feb|Mar|Apr|May|Jun\ny: ..|\n"
         "bar: 300 380 280 450 350 520|\nline: 300 330 320 353 352 395|"},
        {"beautiful_mermaid_readme_4",
         "title: Language Popularity\nx: |Python|JavaScript|Java|Go|Rust\ny: ..|\n"
         "bar: 30 25 20 12 8|",
         "5@1"},
        {"blocknote_mermaid_example",
         "title: Sales Revenue\nx: |jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec\n"
         "y: 4000..11000|Revenue (in $)\n"
         "bar: 5000 6000 7500 8200 9500 10500 11000 10200 9200 8500 7000 6000|\n"
         "line: 5000 6000 7500 8200 9500 10500 11000 10200 9200 8500 7000 6000|"},
        {"merval_other_diagrams_test",
         "title: Sales Revenue\nx: |Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec\n"
         "y: 0..1000|Revenue (in $)\n"
         "bar: 500 600 750 800 950 1050 1100 1000 900 850 700 600|"},
        {"merval_other_diagrams_test_2",
         "title: Website Traffic\nx: |Jan|Feb|Mar|Apr|May|Jun\ny: 0..1000|Visitors\n"
         "line: 100 200 300 400 500 600|"},
        {"merval_other_diagrams_test_3",
         "title: Sales vs Marketing\nx: |Q1|Q2|Q3|Q4\ny: 0..10000|Budget (in $)\n"
         "bar: 5000 6000 7000 8000|\nline: 3000 4000 5000 6000|"},
        {"merval_other_diagrams_test_4",
         "title: Jason's Day Vibes Breakdown\n"
         "x: |Coffee Time|Chill Sessions|Dad Jokes|Mischief Plots\n"
         "y: 0..100|Jason's Daily Focus\nbar: 40 30 20 10|"},
        {"merval_other_diagrams_test_5",
         "title: Sales Data\nx: |Jan|Feb-Mar|Apr|May-Jun\ny: 0..1000|Revenue\n"
         "bar: 100 200 300 400|"},
        {"merval_other_diagrams_test_6",
         "title: Sales Revenue\nx: |Jan|Feb|Mar|Apr|May\ny: 0..1000|Revenue\n"
         "bar: 500 600 750 800 950|"},
        {"monadic_chat_xychart_doc", "x: |1|2|3|4\ny: ..|\nline: 1.3 0.6 2.4 -0.34|"},
        {"nao1215_markdown",
         "title: Sales Revenue\nx: |Jan|Feb|Mar|Apr|May|Jun\ny: 0..100|Revenue (k$)\n"
         "bar: 25 40 60 80 70 90|\nline: 30 50 70 85 75 95|"},
        {"merval_integration_test",
         "title: Monthly Business Metrics\n"
         "x: |Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec\ny: 0..50000|Revenue (in $)\n"
         "bar: 15000 18000 22000 25000 28000 32000 35000 38000 42000 45000 48000 50000|\n"
         "line: 12000 15000 18000 20000 22000 25000 27000 29000 32000 35000 37000 40000|"},
        {"beautiful_mermaid_integration_test",
         "x: |Jan|Feb|Mar|Apr\ny: 0..100|Revenue\nbar: 30 60 45 80|"},
        {"beautiful_mermaid_integration_test_2",
         "x: |Jan|Feb|Mar\ny: 0..500|Users\nline: 100 250 400|"},
        {"beautiful_mermaid_integration_test_3",
         "x: |Q1|Q2|Q3|Q4\ny: 0..200|Sales\nbar: 50 80 120 90|\nline: 40 100 110 85|"},
        {"kdense_docs_1",
         "title: 📈 Revenue and Operating Cost\nx: |Jan|Feb|Mar|Apr|May|Jun\n"
         "y: 0..120|Thousands ($)\nbar: 20 35 48 62 78 95|\nline: 50 48 45 40 35 30|",
         "35@7"},
        {"kdense_docs_2",
         "title: 📊 Your Chart Title\nx: |Label1|Label2|Label3|Label4\ny: 0..100|Unit\n"
         "bar: 25 50 75 60|\nline: 30 45 70 55|",
         "35@7"},
        // A later batch: benchmark results from a differential compression project.
        {"delta_compression_analysis_1",
         "title: Per-language onepass encode time (s) — linux-5.1→5.1.1, Dyson M4\n"
         "x: |C|Rust|C++|Go|Haskell|Java|Kotlin|Scala\ny: 0..22|seconds\n"
         "bar: 4 4.5 4.5 4.9 5.1 6 6.1 6.2|"},
        {"delta_compression_analysis_2",
         "title: Per-language correcting encode time (s) — linux-5.1→5.1.1, Dyson M4\n"
         "x: |Rust|Java|Scala|Go|Kotlin|Haskell|C|C++\ny: 0..22|seconds\n"
         "bar: 9.9 12.3 13.2 14.1 14.1 17.5 19.2 19.4|"},
        {"delta_compression_analysis_3",
         "title: Onepass throughput (MiB/s) — Shakespeare, pilot-bench, Dyson M4\n"
         "x: |Rust|Go|C|C++|Java|Haskell|Kotlin|Scala\ny: 0..55|MiB/s\n"
         "bar: 49.33 44.49 34.19 30.87 25.35 23.71 21.93 17.09|"},
        // Fresh batch E: three and four bar series side by side under an init directive.
        {"kmp_test_runner_token_cost_summary",
         "title: Tokens per approach × feature (cl100k_base)\n"
         "x: |parallel|coverage|changed|benchmark\n"
         "y: 0..130000|Tokens\n"
         "bar: 12807 108405 12694 16083|\n"
         "bar: 376 273 466 6211|\n"
         "bar: 101 89 100 89|"},
        {"kmp_test_runner_token_cost_parallel",
         "title: parallel — tokens per approach × tokenizer\n"
         "x: |A. raw gradle|B. kmp-test|C. --json\n"
         "y: 0..27000|Tokens\n"
         "bar: 12807 376 101|\n"
         "bar: 25780 642 187|\n"
         "bar: 19234 444 125|\n"
         "bar: 19234 444 125|"},
        {"kmp_test_runner_token_cost_coverage",
         "title: coverage — tokens per approach × tokenizer\n"
         "x: |A. raw gradle + kover|B. kmp-test|C. --json\n"
         "y: 0..130000|Tokens\n"
         "bar: 108405 273 89|\n"
         "bar: 123845 482 162|\n"
         "bar: 92940 317 109|\n"
         "bar: 92940 317 109|"},
        // Fresh batch I: benchmark charts of a config library, a tensor library and a browser
        // add-on; named bar and line series, decimals, a titled x axis and a colour palette.
        {"ayotl_memory_per_operation",
         "title: Memory per operation (bytes)\n"
         "x: |New|MustStr|Unmarshal|JSON file|INI file|YAML file|WithEnv (X)|WithEnv\n"
         "y: 0..16000|Bytes\n"
         "bar: 96 64 1704 2944 10624 12160 200 14200|"},
        {"viva_tensor_gemm",
         "title: GEMM Performance (GFLOPS) - Higher is Better\n"
         "x: |2000|3000|4000|5000\n"
         "y: 0..700|GFLOPS\n"
         "bar: 513 512 592 649|\n"
         "bar: 442 486 516 535|\n"
         "bar: 453 511 567 576|"},
        {"ff_webhid_init_time",
         "title: Init time per mode (ms)\n"
         "x: |nm|ws|wt-inpage|wt|native\n"
         "y: 0..350|ms\n"
         "bar: 15.9 25.6 13.2 34.5 5.2|\n"
         "bar: 248 132 106 134 21|\n"
         "bar: 330.7 208.1 184.6 211.5 62.4|",
         "35@5"},
        {"ff_webhid_p50_latency",
         "title: Per-run p50 round-trip latency (ms)\n"
         "x: run|1|2|3|4|5|6|7|8|9|10\n"
         "y: 0..2.6|ms\n"
         "line: 2.3 2.12 1.98 1.86 1.88 2.02 1.88 1.86 1.84 1.66|\n"
         "line: 1.16 1.12 1.14 1.08 1.08 1.08 1.08 1.06 1.04 1.02|\n"
         "line: 1.18 1.1 1.12 1.08 1.04 1.04 1.06 1.04 0.98 1.02|\n"
         "line: 1.06 1 0.96 0.96 0.96 0.94 0.92 0.94 0.96 0.96|\n"
         "line: 0.36 0.27 0.24 0.3 0.27 0.23 0.23 0.23 0.25 0.5|",
         "35@11"},
        {"ff_webhid_walltime",
         "title: Whole-run walltime (ms)\n"
         "x: run|1|2|3|4|5|6|7|8|9|10\n"
         "y: 0..1200|ms\n"
         "line: 1059.5 1005.4 932.5 868 900.1 1134 897.9 951.9 882.2 800|\n"
         "line: 536.9 516.5 535.8 499.8 493.2 535.9 495.3 498.2 484.1 481.1|\n"
         "line: 486.2 461.8 467.9 518.3 436.6 416.7 446.3 417.8 402 440|\n"
         "line: 490 452.9 432.4 453 434.7 421.3 417.9 433.3 434 448.5|\n"
         "line: 184.9 108.2 113.9 114.1 112.7 116 112.5 114.3 106.6 168|",
         "35@11"},
        // Fresh batch R: PatchworkOS. Numbers as the categories of a titled x axis, two lines,
        // a title holding colons and commas.
        {"patchworkos_memory_mapping",
         "title: Blue: PatchworkOS, Green: Linux (Fedora), Lower is Better\n"
         "x: Page Amount|1|2|4|8|16|32|64|128|256|512|1024\ny: 0..30000|Time (ms)\n"
         "line: 69 69 69 75 108 127 205 413 667 1220 3187|\n"
         "line: 118 150 216 358 627 1167 2193 4313 6487 11221 28519|"},
        // Fresh batch U: FastVLA. Bars in thousands and a line of about 1.5 on the same axis
        // (the line lies along its foot), categories holding "=" and parentheses, a title with
        // parentheses, a comma and a dash.
        {"fastvla_horizon_latency",
         "title: Inference Latency vs Action Horizon H (Tesla T4, ms - Lower is Better)\n"
         "x: |H=8 (56 DoF)|H=16 (112 DoF)|H=32 (224 DoF)|H=64 (448 DoF)\n"
         "y: 0..7000|Latency (ms)\n"
         "bar: 840 1680 3360 6720|\n"
         "line: 1.49 1.51 1.51 1.52|"},
        // Fresh batch AB: ShareJadPi. A title written without quotes, categories in quotes
        // holding units, a captioned y axis from 0 to 100.
        {"sharejadpi_upload_speed",
         "title: Upload Speed by File Size\nx: |1MB|10MB|100MB|500MB\ny: 0..100|Speed (MB/s)\n"
         "bar: 85 72 58 45|"},
    };
    for (const KindReading& reading : xycharts) {
        std::optional<MermaidDiagram> parsed;
        const auto* chart = expectReadAndDrawn<XYChart>("xychart", reading, xyFacts, {}, parsed);
        // The turned y caption stands clear of the value labels, however many digits they have.
        if (!chart || !chart->yAxisTitle)
            continue;
        const TextMeasurer& measure = DiagramRenderer::textMeasurer();
        const XYChartLayout laid = DiagramLayoutEngine::layout(*chart, measure);
        const Size caption = measure.semibold(laid.yAxisTitle->text, 9.5);
        const Rect turned =
            Rect::centeredAt(laid.yAxisTitle->center, {caption.height, caption.width});
        for (const auto& label : laid.yLabels) {
            const Size text = measure(label.text, 9);
            EXPECT_FALSE(
                overlap(turned, Rect{label.center.x - text.width, label.center.y - text.height / 2,
                                     text.width, text.height}))
                << reading.file << ": the y caption on " << label.text;
        }
    }
    const KindReading quadrants[] = {
        {"mermaid_rendering_1", "x: ||\ny: ||\nq1: |\nq2: |\nq3: |\nq4: |"},
        {"mermaid_rendering_2",
         "title: Reach and engagement of campaigns\nx: |Low Reach|High Reach\n"
         "y: |Low Engagement|High Engagement\nq1: |We should expand\n"
         "q2: |Need to promote\nq3: |Re-evaluate\nq4: |May be improved"},
        {"mermaid_rendering_3",
         "title: Reach and engagement of campaigns\nx: |Low Reach|High Reach\n"
         "y: |Low Engagement|High Engagement\nq1: |We should expand\n"
         "q2: |Need to promote\nq3: |Re-evaluate\nq4: |May be improved"},
        {"mermaid_rendering_4",
         "x: |Low Reach|High Reach\ny: |Low Engagement|High Engagement\n"
         "q1: |We should expand\nq2: |Need to promote\nq3: |Re-evaluate\n"
         "q4: |May be improved"},
        {"mermaid_rendering_5",
         "title: Reach and engagement of campaigns\nx: |Low Reach|High Reach\n"
         "y: |Low Engagement|\nq1: |We should expand\nq2: |Need to promote\n"
         "q3: |Re-evaluate\nq4: |May be improved\npt: 0.3,0.6|Campaign A\n"
         "pt: 0.45,0.23|Campaign B\npt: 0.57,0.69|Campaign C\npt: 0.78,0.34|Campaign D\n"
         "pt: 0.4,0.34|Campaign E\npt: 0.35,0.78|Campaign F"},
        {"mermaid_rendering_6",
         "title: Reach and engagement of campaigns\nx: |Low Reach|\n"
         "y: |Low Engagement|High Engagement\nq1: |We should expand\n"
         "q2: |Need to promote\nq3: |Re-evaluate\nq4: |May be improved\n"
         "pt: 0.3,0.6|Campaign A\npt: 0.45,0.23|Campaign B\npt: 0.57,0.69|Campaign C\n"
         "pt: 0.78,0.34|Campaign D\npt: 0.4,0.34|Campaign E\npt: 0.35,0.78|Campaign F"},
        {"mermaid_rendering_7",
         "title: Reach and engagement of campaigns\nx: |Low Reach|\ny: |Low Engagement|\n"
         "q1: |We should expand\nq2: |Need to promote\nq3: |Re-evaluate\n"
         "q4: |May be improved\npt: 0.3,0.6|Campaign A\npt: 0.45,0.23|Campaign B\n"
         "pt: 0.57,0.69|Campaign C\npt: 0.78,0.34|Campaign D\npt: 0.4,0.34|Campaign E\n"
         "pt: 0.35,0.78|Campaign F"},
        {"kdense_docs_1",
         "title: 🎯 Engineering Priority Matrix\nx: |Low Effort|High Effort\n"
         "y: |Low Impact|High Impact\nq1: |Plan Carefully\nq2: |Quick Wins\n"
         "q3: |Low Priority\nq4: |Reconsider\npt: 0.3,0.9|Upgrade auth library\n"
         "pt: 0.9,0.8|Migrate to new DB\npt: 0.1,0.2|Fix typos in docs\n"
         "pt: 0.4,0.6|Add dark mode\npt: 0.95,0.95|Rewrite legacy API\n"
         "pt: 0.15,0.35|Update CI cache\npt: 0.5,0.7|Add unit tests"},
        {"kdense_docs_2",
         "title: 🎯 Your Matrix Title\nx: |Low X Axis|High X Axis\n"
         "y: |Low Y Axis|High Y Axis\nq1: |High Both\nq2: |High Y Only\nq3: |Low Both\n"
         "q4: |High X Only\npt: 0.3,0.8|Item A\npt: 0.7,0.6|Item B\npt: 0.2,0.3|Item C"},
        {"mermaid_demos_1",
         "x: |Urgent|Not Urgent\ny: |Not Important|important\nq1: |Plan\nq2: |Do\n"
         "q3: |Deligate\nq4: |Delete"},
        {"mermaid_demos_2",
         "x: |Completeness of Vision ❤|\ny: |Ability to Execute|\nq1: |Leaders\n"
         "q2: |Challengers\nq3: |Niche\nq4: |Visionaries\npt: 0.75,0.75|Microsoft\n"
         "pt: 0.55,0.6|Salesforce\npt: 0.51,0.4|IBM\npt: 0.2,0.3|Incorta"},
        {"mermaid_examples_1",
         "title: Reach and engagement of campaigns\nx: |Low Reach|High Reach\n"
         "y: |Low Engagement|High Engagement\nq1: |We should expand\nq2: |Need to promote\n"
         "q3: |Re-evaluate\nq4: |May be improved\npt: 0.3,0.6|Campaign A\n"
         "pt: 0.45,0.23|Campaign B\npt: 0.57,0.69|Campaign C\npt: 0.78,0.34|Campaign D\n"
         "pt: 0.4,0.34|Campaign E\npt: 0.35,0.78|Campaign F"},
        {"mermaid_examples_2",
         "title: Task Prioritization\nx: |Not Urgent|Urgent\ny: |Not Important|Important\n"
         "q1: |Do first\nq2: |Schedule\nq3: |Eliminate\nq4: |Delegate\n"
         "pt: 0.88,0.92 r=9|Fix production outage\npt: 0.28,0.85|Plan next quarter\n"
         "pt: 0.65,0.75|Renew passport\npt: 0.78,0.28|Answer routine emails\n"
         "pt: 0.18,0.12|Tidy desktop folders\n"
         "pt: 0.72,0.62 fill=#ff3300|Book dentist appointment"},
        {"xtil_docs",
         "title: Skills Assessment\nx: |Low Effort|High Effort\ny: |Low Impact|High Impact\n"
         "q1: |Do First\nq2: |Schedule\nq3: |Delegate\nq4: |Eliminate\n"
         "pt: 0.3,0.6|Campaign A\npt: 0.7,0.8|Campaign B\npt: 0.5,0.2|Campaign C"},
        {"mermaid_docs_1",
         "x: |Urgent|Not Urgent\ny: |Not Important|important\nq1: |Plan\nq2: |Do\n"
         "q3: |Deligate\nq4: |Delete"},
        {"mermaid_docs_2",
         "title: This is a sample example\nx: ||\ny: ||\nq1: |\nq2: |\nq3: |\nq4: |"},
        {"nao1215_markdown",
         "title: Product Prioritization\nx: |Low Effort|High Effort\ny: |Low Value|High Value\n"
         "q1: |Quick Wins\nq2: |Major Projects\nq3: |Fill Ins\nq4: |Thankless Tasks\n"
         "pt: 0.9,0.85|Feature A\npt: 0.25,0.75|Feature B\npt: 0.15,0.2|Feature C\n"
         "pt: 0.8,0.15|Feature D"},
        // Fresh batch D (obsidian-blocks): points at the top edge, quoted point names, the same
        // text at both ends of an axis.
        {"bityoungjae_risk_assessment",
         "title: Risk Assessment\nx: |Probability|Probability\ny: |Impact|Impact\nq1: |\nq2: |\n"
         "q3: |\nq4: |\npt: 0.3,0.2|Mild Bug\npt: 0.4,0.95|Server Outage\npt: 0.2,0.99|Data Loss\n"
         "pt: 0.8,0.1|Minor Typo\npt: 0.3,0.99|Security Breach"},
        {"bityoungjae_punctuated_names",
         "x: |Cost|Cost\ny: |Benefit|Benefit\nq1: |\nq2: |\nq3: |\nq4: |\npt: 0.8,0.9|High ROI\n"
         "pt: 0.3,0.8|Low Cost/High Benefit\npt: 0.5,0.2|No Impact"},
        // Fresh batch X: Jake Lee's cheatsheets (JakeSteam/Mermaid). Points given their own
        // radius, colours and stroke, and classes defined after the points that use them.
        {"jakesteam_styled_campaigns",
         "title: Reach and engagement of campaigns\nx: |Low Reach|High Reach\n"
         "y: |Low Engagement|High Engagement\nq1: |We should expand\nq2: |Need to promote\n"
         "q3: |Re-evaluate\nq4: |May be improved\npt: 0.9,0 r=12|Campaign A\n"
         "pt: 0.8,0.1 r=10 fill=#ff3300|Campaign B\n"
         "pt: 0.7,0.2 r=25 fill=#00ff33 stroke=#10f0f0/|Campaign C\n"
         "pt: 0.6,0.3 r=15 fill=#ff33f0 stroke=#00ff0f/5|Campaign D\n"
         "pt: 0.5,0.4 r=10 fill=#908342 stroke=#310085/10|Campaign E\n"
         "pt: 0.4,0.5 r=10 fill=#0000ff|Campaign F"},
    };
    for (const KindReading& reading : quadrants) {
        std::optional<MermaidDiagram> parsed;
        const auto* chart =
            expectReadAndDrawn<QuadrantChart>("quadrant", reading, quadrantFacts, {}, parsed);
        if (!chart)
            continue;
        // Every point label keeps clear of the other dots and the other labels.
        const auto measure = DiagramRenderer::textMeasurer();
        const QuadrantLayout laid = DiagramLayoutEngine::layout(*chart, measure);
        const auto overlaps = [](const Rect& a, const Rect& b) {
            return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.5 &&
                   std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.5;
        };
        for (const auto& point : laid.points) {
            const Size text = measure(point.label, 10.5);
            const Rect box{point.labelPoint.x, point.labelPoint.y - text.height / 2, text.width,
                           text.height};
            for (const auto& other : laid.points) {
                if (&other == &point)
                    continue;
                const Size otherText = measure(other.label, 10.5);
                const Rect otherBox{other.labelPoint.x, other.labelPoint.y - otherText.height / 2,
                                    otherText.width, otherText.height};
                EXPECT_FALSE(overlaps(box, otherBox))
                    << reading.file << ": \"" << point.label << "\" over \"" << other.label << "\"";
                const double reach = other.radius + other.strokeWidth / 2;
                EXPECT_FALSE(
                    overlaps(box, Rect::centeredAt(other.position, {2 * reach, 2 * reach})))
                    << reading.file << ": \"" << point.label << "\" over the dot of \""
                    << other.label << "\"";
            }
        }
    }
    const KindReading sankeys[] = {
        {"mermaid_examples_1",
         "l: 3000|Salary|Budget\nl: 1200|Freelance work|Budget\nl: 1300|Budget|Rent\n"
         "l: 600|Budget|Groceries\nl: 250|Budget|Transport\nl: 350|Budget|Fun\n"
         "l: 1700|Budget|Savings"},
        {"mermaid_examples_2",
         "l: 120|Applications|Screening\nl: 70|Screening|Rejected early\n"
         "l: 50|Screening|Phone interview\nl: 20|Phone interview|Rejected\n"
         "l: 30|Phone interview|Technical interview\nl: 12|Technical interview|Rejected late\n"
         "l: 18|Technical interview|Offer\nl: 4|Offer|Declined\nl: 14|Offer|Hired"},
        {"mermaid_examples_3",
         "l: 124.729|Agricultural 'waste'|Bio-conversion\nl: 0.597|Bio-conversion|Liquid\n"
         "l: 26.862|Bio-conversion|Losses\nl: 280.322|Bio-conversion|Solid\n"
         "l: 81.144|Bio-conversion|Gas\nl: 35|Biofuel imports|Liquid\n"
         "l: 35|Biomass imports|Solid\nl: 11.606|Coal imports|Coal\nl: 63.965|Coal reserves|Coal\n"
         "l: 75.571|Coal|Solid\nl: 10.639|District heating|Industry\n"
         "l: 22.505|District heating|Heating and cooling - commercial\n"
         "l: 46.184|District heating|Heating and cooling - homes\n"
         "l: 104.453|Electricity grid|Over generation / exports\n"
         "l: 113.726|Electricity grid|Heating and cooling - homes\n"
         "l: 27.14|Electricity grid|H2 conversion\nl: 342.165|Electricity grid|Industry\n"
         "l: 37.797|Electricity grid|Road transport\nl: 4.412|Electricity grid|Agriculture\n"
         "l: 40.858|Electricity grid|Heating and cooling - commercial\n"
         "l: 56.691|Electricity grid|Losses\nl: 7.863|Electricity grid|Rail transport\n"
         "l: 90.008|Electricity grid|Lighting & appliances - commercial\n"
         "l: 93.494|Electricity grid|Lighting & appliances - homes\nl: 40.719|Gas imports|NGas\n"
         "l: 82.233|Gas reserves|NGas\nl: 0.129|Gas|Heating and cooling - commercial\n"
         "l: 1.401|Gas|Losses\nl: 151.891|Gas|Thermal generation\nl: 2.096|Gas|Agriculture\n"
         "l: 48.58|Gas|Industry\nl: 7.013|Geothermal|Electricity grid\n"
         "l: 20.897|H2 conversion|H2\nl: 6.242|H2 conversion|Losses\nl: 20.897|H2|Road transport\n"
         "l: 6.995|Hydro|Electricity grid\nl: 121.066|Liquid|Industry\n"
         "l: 128.69|Liquid|International shipping\nl: 135.835|Liquid|Road transport\n"
         "l: 14.458|Liquid|Domestic aviation\nl: 206.267|Liquid|International aviation\n"
         "l: 3.64|Liquid|Agriculture\nl: 33.218|Liquid|National navigation\n"
         "l: 4.413|Liquid|Rail transport\nl: 4.375|Marine algae|Bio-conversion\n"
         "l: 122.952|NGas|Gas\nl: 839.978|Nuclear|Thermal generation\nl: 504.287|Oil imports|Oil\n"
         "l: 107.703|Oil reserves|Oil\nl: 611.99|Oil|Liquid\nl: 56.587|Other waste|Solid\n"
         "l: 77.81|Other waste|Bio-conversion\n"
         "l: 193.026|Pumped heat|Heating and cooling - homes\n"
         "l: 70.672|Pumped heat|Heating and cooling - commercial\n"
         "l: 59.901|Solar PV|Electricity grid\n"
         "l: 19.263|Solar Thermal|Heating and cooling - homes\nl: 19.263|Solar|Solar Thermal\n"
         "l: 59.901|Solar|Solar PV\nl: 0.882|Solid|Agriculture\n"
         "l: 400.12|Solid|Thermal generation\nl: 46.477|Solid|Industry\n"
         "l: 525.531|Thermal generation|Electricity grid\nl: 787.129|Thermal generation|Losses\n"
         "l: 79.329|Thermal generation|District heating\nl: 9.452|Tidal|Electricity grid\n"
         "l: 182.01|UK land based bioenergy|Bio-conversion\nl: 19.013|Wave|Electricity grid\n"
         "l: 289.366|Wind|Electricity grid"},
        // Quotes inside a field that does not start with one are part of its text.
        {"xtil_docs",
         "l: 124.729|Agricultural \"waste\"|Bio-energy\nl: 26.862|Bio-energy|Electricity grid\n"
         "l: 3.5|Bio-energy|Losses\nl: 10|Bio-energy|Industry\nl: 50|Oil|Industry\n"
         "l: 100|Oil|Transport"},
        {"mermaid_docs_1",
         "l: 104.453|Electricity grid|Over generation / exports\n"
         "l: 113.726|Electricity grid|Heating and cooling - homes\n"
         "l: 27.14|Electricity grid|H2 conversion"},
        {"mermaid_docs_2",
         "l: 26.862|Bio-conversion|Losses\nl: 280.322|Bio-conversion|Solid\n"
         "l: 81.144|Bio-conversion|Gas"},
        {"mermaid_docs_3",
         "l: 193.026|Pumped heat|Heating and cooling, homes\n"
         "l: 70.672|Pumped heat|Heating and cooling, commercial"},
        {"mermaid_docs_4",
         "l: 193.026|Pumped heat|Heating and cooling, \"homes\"\n"
         "l: 70.672|Pumped heat|Heating and cooling, \"commercial\""},
        {"mermaid_cypress_1", "l: 10|sourceNode|targetNode"},
        {"mermaid_cypress_2", "l: 8|a|b\nl: 8|b|c\nl: 8|c|d\nl: 8|d|e\nl: 4|x|c\nl: 4|c|y"},
        {"mermaid_cypress_3",
         "l: 205|iPhone|Products\nl: 40|Mac|Products\nl: 29|iPad|Products\n"
         "l: 41|Wearables|Products\nl: 315|Products|Revenue\nl: 78|Services|Revenue\n"
         "l: 223|Revenue|Cost of Revenue\nl: 170|Revenue|Gross Profit\n"
         "l: 51|Gross Profit|Op Expenses\nl: 119|Gross Profit|Op Profit\n"
         "l: 19|Op Profit|Tax\nl: 100|Op Profit|Net Profit"},
        {"mermaid_cypress_4", "l: 10|a|b\nl: 20|b|c"},
        // Every line indented as the page holding it indents it.
        {"mermaid_demos_1",
         "l: 124.729|Agricultural 'waste'|Bio-conversion\nl: 0.597|Bio-conversion|Liquid\n"
         "l: 26.862|Bio-conversion|Losses\nl: 280.322|Bio-conversion|Solid\n"
         "l: 81.144|Bio-conversion|Gas\nl: 35|Biofuel imports|Liquid\n"
         "l: 35|Biomass imports|Solid\nl: 11.606|Coal imports|Coal\nl: 63.965|Coal reserves|Coal\n"
         "l: 75.571|Coal|Solid\nl: 10.639|District heating|Industry\n"
         "l: 22.505|District heating|Heating and cooling - commercial\n"
         "l: 46.184|District heating|Heating and cooling - homes\n"
         "l: 104.453|Electricity grid|Over generation / exports\n"
         "l: 113.726|Electricity grid|Heating and cooling - homes\n"
         "l: 27.14|Electricity grid|H2 conversion\nl: 342.165|Electricity grid|Industry\n"
         "l: 37.797|Electricity grid|Road transport\nl: 4.412|Electricity grid|Agriculture\n"
         "l: 40.858|Electricity grid|Heating and cooling - commercial\n"
         "l: 56.691|Electricity grid|Losses\nl: 7.863|Electricity grid|Rail transport\n"
         "l: 90.008|Electricity grid|Lighting & appliances - commercial\n"
         "l: 93.494|Electricity grid|Lighting & appliances - homes\nl: 40.719|Gas imports|Ngas\n"
         "l: 82.233|Gas reserves|Ngas\nl: 0.129|Gas|Heating and cooling - commercial\n"
         "l: 1.401|Gas|Losses\nl: 151.891|Gas|Thermal generation\nl: 2.096|Gas|Agriculture\n"
         "l: 48.58|Gas|Industry\nl: 7.013|Geothermal|Electricity grid\n"
         "l: 20.897|H2 conversion|H2\nl: 6.242|H2 conversion|Losses\nl: 20.897|H2|Road transport\n"
         "l: 6.995|Hydro|Electricity grid\nl: 121.066|Liquid|Industry\n"
         "l: 128.69|Liquid|International shipping\nl: 135.835|Liquid|Road transport\n"
         "l: 14.458|Liquid|Domestic aviation\nl: 206.267|Liquid|International aviation\n"
         "l: 3.64|Liquid|Agriculture\nl: 33.218|Liquid|National navigation\n"
         "l: 4.413|Liquid|Rail transport\nl: 4.375|Marine algae|Bio-conversion\n"
         "l: 122.952|Ngas|Gas\nl: 839.978|Nuclear|Thermal generation\nl: 504.287|Oil imports|Oil\n"
         "l: 107.703|Oil reserves|Oil\nl: 611.99|Oil|Liquid\nl: 56.587|Other waste|Solid\n"
         "l: 77.81|Other waste|Bio-conversion\n"
         "l: 193.026|Pumped heat|Heating and cooling - homes\n"
         "l: 70.672|Pumped heat|Heating and cooling - commercial\n"
         "l: 59.901|Solar PV|Electricity grid\n"
         "l: 19.263|Solar Thermal|Heating and cooling - homes\nl: 19.263|Solar|Solar Thermal\n"
         "l: 59.901|Solar|Solar PV\nl: 0.882|Solid|Agriculture\n"
         "l: 400.12|Solid|Thermal generation\nl: 46.477|Solid|Industry\n"
         "l: 525.531|Thermal generation|Electricity grid\nl: 787.129|Thermal generation|Losses\n"
         "l: 79.329|Thermal generation|District heating\nl: 9.452|Tidal|Electricity grid\n"
         "l: 182.01|UK land based bioenergy|Bio-conversion\nl: 19.013|Wave|Electricity grid\n"
         "l: 289.366|Wind|Electricity grid"},
        {"kdense_docs_1",
         "l: 45000|Cloud Budget|Compute\nl: 25000|Cloud Budget|Storage\n"
         "l: 15000|Cloud Budget|Networking\nl: 10000|Cloud Budget|Observability\n"
         "l: 5000|Cloud Budget|Security\nl: 30000|Compute|EC2 Instances\n"
         "l: 10000|Compute|Lambda Functions\nl: 5000|Compute|ECS Containers\n"
         "l: 15000|Storage|S3 Buckets\nl: 10000|Storage|RDS Databases\n"
         "l: 8000|Networking|CloudFront CDN\nl: 7000|Networking|API Gateway\n"
         "l: 6000|Observability|CloudWatch\nl: 4000|Observability|Datadog"},
        {"kdense_docs_2",
         "l: 500|Source|Category A\nl: 300|Source|Category B\nl: 200|Source|Category C\n"
         "l: 300|Category A|Destination 1\nl: 200|Category A|Destination 2\n"
         "l: 300|Category B|Destination 3"},
        // Fresh batch X: Jake Lee's cheatsheets (JakeSteam/Mermaid). A source that skips the
        // middle column, and a node sending on more than it receives.
        {"jakesteam_cheatsheet",
         "l: 100|BlockA|SubblockA\nl: 50|BlockA|SubblockB\nl: 10|BlockA|SubblockC\n"
         "l: 70|SubblockA|SubsubblockA\nl: 30|SubblockA|SubsubblockC\n"
         "l: 50|SubblockB|SubsubblockA\nl: 7|SubblockC|SubsubblockB\n"
         "l: 80|SubblockC|SubsubblockD\nl: 20|BlockB|SubsubblockD"},
        // Fresh batch AC: dev-loops. Five sources into seven targets, names with spaces, one
        // target fed by four sources.
        {"dev_loops_scripts_to_core",
         "l: 69|scripts loop|core loop\nl: 48|scripts loop|core github\n"
         "l: 39|scripts loop|core config\nl: 5|scripts loop|core cli\n"
         "l: 4|scripts loop|core analysis\nl: 3|scripts loop|core harness\n"
         "l: 54|scripts github|core github\nl: 44|scripts github|core loop\n"
         "l: 19|scripts github|core config\nl: 4|scripts github|core cli\n"
         "l: 3|scripts github|core analysis\nl: 8|scripts projects|core projects\n"
         "l: 8|scripts projects|core github\nl: 6|scripts projects|core loop\n"
         "l: 5|scripts refine|core loop\nl: 3|scripts root|core cli"},
    };
    for (const KindReading& reading : sankeys) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<SankeyDiagram>("sankey", reading, sankeyFacts, {}, parsed);
    }
    const KindReading blocks[] = {
        {"mermaid_demos_1",
         "cols: 1|\nb: circle db *1|DB\nb: arrow blockArrowId6 *1|&nbsp;&nbsp;&nbsp;\n"
         "b: rect A *1 in ID|A\nb: rect B *1 in ID|A wide one in the middle\n"
         "b: rect C *1 in ID|C\nb: space  *1|\nb: rect D *1|D\ne: ID>D|\ne: C>D|",
         "37@14"},
        {"mermaid_demos_2",
         "cols: 6|\nb: rect A1 *1|square\nb: round B1 *1|rounded\nb: circle C1 *1|circle\n"
         "b: rect A2 *1|rect_left_inv_arrow\nb: rect B2 *1|diamond\n"
         "b: rect C2 *1|hexagon",
         "16@5"},
        {"mermaid_demos_3",
         "cols: 8|\nb: round A1 *1|stadium\nb: rect A2 *1|subroutine\n"
         "b: cyl B1 *1|cylinder\nb: rect C1 *1|surprise\nb: rect A3 *1|lean right\n"
         "b: rect B2 *1|lean left\nb: rect C2 *1|trapezoid\nb: rect D2 *1|trapezoid",
         "16@3"},
        {"mermaid_demos_4",
         "cols: 3|\nb: rect a *3|a\nb: rect f *1 in e|f\nb: rect g *1 in e|g\n"
         "b: rect h *1|h\nb: rect i *1|i\nb: rect j *1|j"},
        {"mermaid_demos_5", "cols: 5|\nb: rect A *1|A\nb: space  *1|\nb: rect B *1|B\ne: A>B|"},
        {"mermaid_demos_6",
         "cols: 3|\nb: rect a *1|A wide one\nb: rect b *2|b\nb: rect c *2|c\n"
         "b: rect d *1|d"},
        {"mermaid_examples_1",
         "cols: 3|\nb: circle user *3|User\nb: space  *3|\nb: rect ui *1|Web UI\n"
         "b: rect api *1|API Server\nb: cyl db *1|Database\ne: user>ui|\ne: ui>api|\ne: api>db|",
         "37@11"},
        {"mermaid_examples_2",
         "cols: 1|\nb: circle db *1|DB\nb: arrow blockArrowId6 *1|&nbsp;&nbsp;&nbsp;\n"
         "b: rect A *1 in ID|A\nb: rect B *1 in ID|A wide one in the middle\nb: rect C *1 in ID|C\n"
         "b: space  *1|\nb: rect D *1|D\ne: ID>D|\ne: C>D|",
         "37@14"},
        {"xtil_docs_1",
         "cols: 3|\nb: rect a *1|Frontend\nb: rect b *1|API\nb: rect c *1|Database\n"
         "b: rect d *2|Cache\nb: rect e *1|Queue\nb: space  *1|\nb: rect f *2|Worker"},
        {"xtil_docs_2", "cols: 3|\nb: rect a *1|a\nb: rect b *2|b\nb: rect c *2|c\nb: rect d *1|d"},
        {"xtil_docs_3",
         "cols: 3|\nb: rect a *1|a\nb: space  *1|\nb: rect b *1|b\nb: space  *2|\nb: rect c *1|c"},
        // "block:2" names a group "2" (a width follows an id: "block:id:2"); its frame is named.
        {"xtil_docs_4",
         "cols: 2|\nb: rect a *1 in 2|a\nb: rect b *1 in 2|b\nb: rect c *1|c\n"
         "b: rect d *1|d"},
        {"xtil_docs_6",
         "cols: 3|\nb: rect a *1|a\nb: rect b *1|b\nb: rect c *1|c\nb: rect d *1|d\n"
         "b: rect e *1|e\nb: rect f *1|f"},
        {"xtil_docs_7", "cols: 1|\nb: rect a *1|a\nb: rect b *1|b\nb: rect c *1|c\nb: rect d *1|d"},
        // "block" is the header as written today.
        {"mermaid_docs_1", "cols: 3|\nb: rect a *1|a\nb: rect b *1|b\nb: rect c *1|c"},
        {"mermaid_docs_2",
         "cols: 3|\nb: rect a *1|a\nb: rect b *1|b\nb: rect c *1|c\nb: rect d *1|d"},
        {"mermaid_docs_3",
         "cols: 3|\nb: rect a *1|A label\nb: rect b *2|b\nb: rect c *2|c\nb: rect d *1|d"},
        {"mermaid_docs_4", "cols: 2|\nb: rect D *1 in block|D\nb: rect A *1|A: I am a wide one"},
        {"mermaid_docs_5",
         "cols: 3|\nb: rect a *3|a\nb: rect h *1 in group1|h\nb: rect i *1 in group1|i\n"
         "b: rect j *1 in group1|j\nb: rect k *1 in group1|k\nb: rect g *1|g\n"
         "b: rect l *1 in group2|l\nb: rect m *1 in group2|m\nb: rect n *1 in group2|n\n"
         "b: rect o *1 in group2|o\nb: rect p *1 in group2|p\nb: rect q *1 in group2|q\n"
         "b: rect r *1 in group2|r"},
        {"mermaid_docs_6",
         "cols: 1|\nb: rect a *1 in block|A label\nb: rect b *1 in block|b\n"
         "b: rect c *1 in block|c\nb: rect d *1 in block|d"},
        {"mermaid_docs_7",
         "cols: 3|\nb: rect a *1|a\nb: space  *1|\nb: rect b *1|b\nb: rect c *1|c\n"
         "b: rect d *1|d\nb: rect e *1|e"},
        {"mermaid_docs_8",
         "cols: 6|\nb: rect ida *1|ida\nb: space  *3|\nb: rect idb *1|idb\nb: rect idc *1|idc"},
        {"mermaid_docs_9", "cols: 3|\nb: rect A *1|A\nb: space  *1|\nb: rect B *1|B\ne: A>B|"},
        {"mermaid_docs_10", "cols: 4|\nb: rect A *1|A\nb: space  *2|\nb: rect B *1|B\ne: A>B|X"},
        {"mermaid_docs_11",
         "cols: 3|\nb: round id1 *1|Start\nb: space  *1|\nb: round id2 *1|Stop\ne: id1>id2|",
         "37@4"},
        {"mermaid_docs_12", "cols: 1|\nb: cyl id1 *1|Database"},
        {"mermaid_docs_13", "cols: 1|\nb: circle id1 *1|This is the text in the circle"},
        {"xtil_docs_5",
         "cols: 3|\nb: rect a *1|Frontend\nb: rect b *1|API\nb: rect c *1|Database\ne: a>b|\n"
         "e: b>c|"},
        {"nao1215_markdown",
         "cols: 3|\nb: rect Frontend *1|Frontend\nb: arrow toBackend *1|calls\n"
         "b: rect Backend *1|Backend\nb: space  *2|\nb: arrow toDB *1|&nbsp;\n"
         "b: cyl Database *1|Primary DB\nb: space  *1|\nb: round Cache *1|Cache\n"
         "e: Backend>Database|\ne: Backend>Cache|reads from"},
        {"merval_other_diagrams_test",
         "cols: 3|\nb: rect A *1|Block A\nb: rect B *1|Block B\nb: rect C *1|Block C\n"
         "b: rect D *1|Block D\nb: rect E *1|Block E\nb: rect F *1|Block F"},
        // A later batch: a dataspace manager's architecture document. "CP [\"…\"]" with a
        // space before the label, and "block: id" with one after the colon.
        {"cfm_architecture_1",
         "cols: 4|\nb: rect CP *1|Control Plane\nb: rect CS *1|Credential Service\n"
         "b: rect DP *1|Data Plane\nb: rect IS *1|Issuer Service\n"
         "b: rect CFM *4|Connector Fabric Manager\nb: rect CIF *4|Cloud Infrastructure"},
        {"cfm_architecture_2",
         "cols: 3|\nb: rect vpa1 *1 in container1|VPA 1\nb: rect vpa2 *1 in container1|VPA 2\n"
         "b: space  *1|\nb: rect vpa3 *1 in container2|VPA 3\n"
         "b: rect vpa4 *1 in container2|VPA 1\nb: cyl data1 *1|Context Data\n"
         "b: space  *1|\nb: cyl data2 *1|Context Data\ne: data1>data2|Migration",
         "37@14"},
        // Fresh batch E: groups inside groups with their own columns, titles written as
        // blocks, cylinders, labelled arrows between groups and a package map whose labels
        // break with "\n".
        {"gt_openscenario_editor_architecture",
         "cols: 4|\n"
         "b: rect shared *1 in packages|@osce/shared\\n型定義・契約\n"
         "b: rect openscenario *1 in "
         "packages|@osce/openscenario\\nxoscパーサー/\\nシリアライザ/バリデータ\n"
         "b: rect opendrive *1 in packages|@osce/opendrive\\nxodrパーサー\\n道路形状計算\n"
         "b: rect engine *1 in packages|@osce/scenario-engine\\nデータモデルCRUD\\nCommand/Undo\n"
         "b: rect viewer *1 in packages|@osce/3d-viewer\\nThree.js描画\\n道路/車両\n"
         "b: rect nodeeditor *1 in packages|@osce/node-editor\\nReact Flow\\nカスタムノード\n"
         "b: rect esmini *1 in packages|@osce/esmini\\nGT_Sim APIクライアント\\nHTTP+gRPC\n"
         "b: rect mcp *1 in packages|@osce/mcp-server\\nAI連携\n"
         "b: rect templates *1 in packages|@osce/templates\\nユースケース\n"
         "b: rect i18n *1 in packages|@osce/i18n\\n英語/日本語\n"
         "b: space  *2 in packages|\n"
         "b: rect web *1 in apps|apps/web\\nReactアプリ\\nメインUI\n"
         "b: rect server *1 in apps|apps/server\\nNode.jsバックエンド\\nWebSocket / GT_Sim連携\n"
         "b: rect desktop *1 in apps|apps/desktop\\nTauri (将来)\n"
         "b: space  *1 in apps|"},
        {"homelab_log_host",
         "cols: 1|\n"
         "b: rect T0Title *3 in T0|Tier 0 / Control layer\n"
         "b: rect InfraTitle *1 in T0 in Infrastructure|Existing network devices\n"
         "b: rect Devices *1 in T0 in Infrastructure|Gateway / switches<br/>Retain local logs\n"
         "b: space  *1 in T0|\n"
         "b: rect HostTitle *3 in T0 in PVE|Existing Proxmox host\n"
         "b: rect Template *1 in T0 in PVE|Approved<br/>Linux template\n"
         "b: space  *1 in T0 in PVE|\n"
         "b: rect VM *1 in T0 in PVE|foundation-log-1<br/>New VM / OS disk\n"
         "b: rect Host *1 in T0 in PVE|Hypervisor logs<br/>Retain locally\n"
         "b: space  *1 in T0 in PVE|\n"
         "b: cyl Data *1 in T0 in PVE|Local data disk<br/>Allocated, not mounted\n"
         "e: Template>VM|Clone\n"
         "e: VM>Data|",
         "37@26"},
        {"homelab_protected_collection",
         "cols: 3|\n"
         "b: rect Sources *1|Other approved producers<br/>Tier 1 / Tier 2 as added\n"
         "b: space  *2|\n"
         "b: rect T0Title *3 in T0|Tier 0 / Control layer\n"
         "b: rect InfraTitle *1 in T0 in Infrastructure|Existing devices / access\n"
         "b: rect Devices *1 in T0 in Infrastructure|Gateway / switches<br/>Device-native export\n"
         "b: rect Admin *1 in T0 in Infrastructure|Authorized security reader\n"
         "b: space  *1 in T0|\n"
         "b: rect HostTitle *1 in T0 in PVE|Proxmox host / management subnet\n"
         "b: rect Host *1 in T0 in PVE|Hypervisor OS / audit logs\n"
         "b: rect VM *1 in T0 in PVE|foundation-log-1<br/>syslog-ng / TLS 6514\n"
         "b: cyl Records *1 in T0 in PVE|Local data disk<br/>JSONL / delivery queues\n"
         "e: Sources>VM|Scoped TLS\n"
         "e: Devices>VM|Approved export\n"
         "e: Host>VM|TLS\n"
         "e: VM>Records|\n"
         "e: Admin>Records|Read / audit",
         "37@29"},
        // Fresh batch I: layers as titled groups one above the other with spaces between and
        // arrows from group to group; a group given a width ("block:app:1").
        {"jolt_architecture",
         "cols: 1|\n"
         "b: rect Browse *1 in ui|Browse Content\n"
         "b: rect IdentityUI *1 in ui|Identity Management\n"
         "b: rect Settings *1 in ui|Settings\n"
         "b: space  *1|\n"
         "b: rect API *1 in http|REST API\n"
         "b: rect Sessions *1 in http|App Sessions\n"
         "b: space  *1|\n"
         "b: rect Identity *1 in runtime|Identity\\nkeypair / signing / verify\n"
         "b: rect Store *1 in runtime|Content Store\\npublish / cache / logs\n"
         "b: rect Crypto *1 in runtime|Encryption\\nHPKE encrypted objects\n"
         "b: space  *1|\n"
         "b: rect Discovery *1 in network|Discovery\\nDHT + mDNS\n"
         "b: rect Transport *1 in network|Transport\\niroh (QUIC) + TCP fallback\n"
         "b: rect NAT *1 in network|NAT Traversal\\niroh DERP relays\n"
         "b: rect Protocols *1 in network|Protocols\\nfetch / log sync / relays\n"
         "e: ui>http|\n"
         "e: http>runtime|\n"
         "e: runtime>network|",
         "37@42"},
        {"dawning_agents_layers",
         "cols: 1|\n"
         "b: rect AppTitle *1 in app|Application Layer\n"
         "b: rect AppDesc *1 in app|Samples, 用户代码\n"
         "b: rect Core *1 in impl|Dawning.Agents.Core\n"
         "b: rect OpenAI *1 in impl|Dawning.Agents.OpenAI\n"
         "b: rect Azure *1 in impl|Dawning.Agents.Azure\n"
         "b: rect Qdrant *1 in impl|Dawning.Agents.Qdrant\n"
         "b: rect Pinecone *1 in impl|Dawning.Agents.Pinecone\n"
         "b: rect Redis *1 in impl|Dawning.Agents.Redis\n"
         "b: rect AbsTitle *1 in abs|Abstractions Layer\n"
         "b: rect AbsDesc *1 in abs|IAgent, ILLMProvider, ITool, IConversationMemory ...\n"
         "e: app>impl|\n"
         "e: impl>abs|",
         "37@29"},
        // Fresh batch R: tfplan2md. An init directive first; six titled groups of one column
        // each, their blocks one per line, a space in one; "\n" written in labels; styles.
        {"tfplan2md_component_matrix",
         "cols: 3|\nb: rect CliParser *1 in CLI|CliParser\n"
         "b: rect CliOptions *1 in CLI|CliOptions\nb: rect HelpText *1 in CLI|HelpText\n"
         "b: rect TFParser *1 in Parse|TerraformPlanParser\n"
         "b: rect TFPlan *1 in Parse|TerraformPlan\n"
         "b: rect JsonCtx *1 in Parse|TfPlanJsonContext\n"
         "b: rect SarifParser *1 in Analysis|SarifParser\n"
         "b: rect CodeLoader *1 in Analysis|CodeAnalysisLoader\n"
         "b: rect ResMapper *1 in Analysis|ResourceMapper\n"
         "b: rect ReportBuilder *1 in Model|ReportModelBuilder\\n(6 partial files)\n"
         "b: rect SummaryBuilder *1 in Model|ResourceSummaryBuilder\nb: space  *1 in Model|\n"
         "b: rect MarkdownWriter *1 in Render|MarkdownWriter\n"
         "b: rect ReportRenderer *1 in Render|ReportRenderer\n"
         "b: rect RendererRegistry *1 in Render|ResourceRendererRegistry\n"
         "b: rect IProviderModule *1 in Providers2|IProviderModule\n"
         "b: rect IResourceRenderer *1 in Providers2|IResourceRenderer\n"
         "b: rect Implementations *1 in Providers2|4 Provider Modules\\n+ Renderers",
         "37@41"},
        // Fresh batch U: USDFC Analytics Terminal. An init directive; a titled group and an
        // untitled one of four columns, both given a width, a space between them; a block whose
        // id is "block"; an arrow from a block to a group.
        {"usdfc_terminal_architecture",
         "cols: 1|\n"
         "b: rect api *1 in terminal|REST API · 10 endpoints\n"
         "b: rect sf *1 in terminal|Server Functions · 15 async\n"
         "b: rect cache *1 in terminal|Cache · TTL 30-300s\n"
         "b: space  *1|\n"
         "b: rect rpc *1 in sources|Filecoin RPC\n"
         "b: rect block *1 in sources|Blockscout\n"
         "b: rect gold *1 in sources|Goldsky\n"
         "b: rect gecko *1 in sources|Gecko\n"
         "e: cache>sources|"},
        // Fresh batch AA: Codex Contexts. An init directive; three groups of one column side
        // by side, each a column of three blocks with spaces between; texts over three lines
        // split by "<br/>", one with brackets; arrows down each group; classes and styles.
        {"codex_contexts_one_account",
         "cols: 3|\n"
         "b: rect pProject *1 in personal|PERSONAL PROJECT<br/>.envrc selects personal\n"
         "b: space  *1 in personal|\n"
         "b: rect pHome *1 in personal|~/.codex-homes/personal<br/>Personal ChatGPT login<br/>"
         "Settings, credentials, sessions\n"
         "b: space  *1 in personal|\n"
         "b: rect pWindow *1 in personal|VS Code window<br/>[CODEX: PERSONAL]\n"
         "b: rect wProject *1 in work|LAB PROJECT<br/>.envrc selects work\n"
         "b: space  *1 in work|\n"
         "b: rect wHome *1 in work|~/.codex-homes/work<br/>Lab ChatGPT login<br/>"
         "Settings, credentials, sessions\n"
         "b: space  *1 in work|\n"
         "b: rect wWindow *1 in work|VS Code window<br/>[CODEX: WORK]\n"
         "b: rect aProject *1 in api|API PROJECT<br/>.envrc selects lab-api\n"
         "b: space  *1 in api|\n"
         "b: rect aHome *1 in api|~/.codex-homes/lab-api<br/>Provider, model, API key<br/>"
         "Settings, credentials, sessions\n"
         "b: space  *1 in api|\n"
         "b: rect aWindow *1 in api|VS Code window<br/>[CODEX: LAB-API]\n"
         "e: pProject>pHome|\ne: wProject>wHome|\ne: aProject>aHome|\ne: pHome>pWindow|\n"
         "e: wHome>wWindow|\ne: aHome>aWindow|",
         "37@35"},
    };
    for (const KindReading& reading : blocks) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<BlockDiagram>("block", reading, blockFacts, {}, parsed);
        // No line runs through a block it does not join: a title block written across a whole
        // group stands across the gaps that lines run down.
        if (!parsed)
            continue;
        const DiagramScene scene = DiagramScene::lower(*parsed, MermaidRenderer::textMeasurer());
        for (const auto& edge : scene.edges) {
            if (edge.polyline.size() < 2)
                continue;
            const int from = testing::boxAt(scene, edge.polyline.front());
            const int to = testing::boxAt(scene, edge.polyline.back());
            for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
                const auto box = static_cast<int>(i);
                if (scene.nodes[i].isContainer || box == from || box == to)
                    continue;
                for (std::size_t k = 0; k + 1 < edge.polyline.size(); ++k)
                    EXPECT_FALSE(testing::segmentMeets(scene.nodes[i].frame, edge.polyline[k],
                                                       edge.polyline[k + 1]))
                        << reading.file << ": a line through " << scene.nodes[i].id;
            }
        }
    }
    const KindReading requirements[] = {
        {"mermaid_platform",
         "req: requirement|test_req||||\nreq: performanceRequirement|test_req_perf||||\n"
         "el: |test_entity||\nr: test_entity>test_req|satisfies\n"
         "r: test_req>test_req_perf|contains"},
        {"mermaid_rendering_1",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "r: test_entity>test_req2|satisfies\nr: test_req>test_req2|traces\n"
         "r: test_req>test_req3|contains\nr: test_entity2>test_req|copies"},
        {"mermaid_rendering_2",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "r: test_entity>test_req2|satisfies\nr: test_req>test_req2|traces\n"
         "r: test_req>test_req3|contains\nr: test_entity2>test_req|copies"},
        {"kdense_docs_1",
         "req: requirement|high_availability|1|System shall maintain 99.9 percent "
         "uptime|high|test\n"
         "req: requirement|data_encryption|2|All data at rest shall be AES-256 "
         "encrypted|medium|inspection\n"
         "req: requirement|session_timeout|3|Sessions expire after 30 minutes idle|low|test\n"
         "el: |auth_service|service|auth-service-v2\n"
         "el: |crypto_module|module|crypto-lib-v3\n"
         "r: auth_service>high_availability|satisfies\n"
         "r: auth_service>session_timeout|satisfies\n"
         "r: crypto_module>data_encryption|satisfies"},
        {"kdense_docs_2",
         "req: requirement|your_requirement|1|The requirement statement here|medium|test\n"
         "el: |your_component|service|component-ref\n"
         "r: your_component>your_requirement|satisfies"},
        {"mermaid_demos_1",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "req: interfaceRequirement|test_req4|1.2.1|the fourth test text.|medium|analysis\n"
         "req: physicalRequirement|test_req5|1.2.2|the fifth test text.|medium|analysis\n"
         "req: designConstraint|test_req6|1.2.3|the sixth test text.|medium|analysis\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "el: |test_entity3|test suite|github.com/all_the_tests\n"
         "r: test_entity>test_req2|satisfies\nr: test_req>test_req2|traces\n"
         "r: test_req>test_req3|contains\nr: test_req3>test_req4|contains\n"
         "r: test_req4>test_req5|derives\nr: test_req5>test_req6|refines\n"
         "r: test_entity3>test_req5|verifies\nr: test_entity2>test_req|copies"},
        {"mermaid_demos_2",
         "req: requirement|An Example|1|the test text.|high|test\n"
         "req: functionalRequirement|Random Name|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|Something Else|1.2|the third test "
         "text.|medium|demonstration\n"
         "req: interfaceRequirement|test_req4|1.2.1|the fourth test text.|medium|analysis\n"
         "req: physicalRequirement|test_req5|1.2.2|the fifth test text.|medium|analysis\n"
         "req: designConstraint|test_req6|1.2.3|really long text to test overflow. really long "
         "text to test overflow. really long text to test overflow.|medium|analysis\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "el: |test_entity3|test suite|github.com/all_the_tests\n"
         "r: test_entity>Random Name|satisfies\nr: An Example>Random Name|traces\n"
         "r: An Example>Something Else|contains\nr: Something Else>test_req4|contains\n"
         "r: test_req4>test_req5|derives\nr: test_req5>test_req6|refines\n"
         "r: test_entity3>test_req5|verifies\nr: test_entity2>An Example|copies"},
        {"mermaid_examples_1",
         "req: requirement|rider_safety|1|Riders must be able to stop safely in all"
         " conditions.|high|test\n"
         "req: functionalRequirement|brake_response|1.1|Brakes engage within 100 ms of lever"
         " pull.|medium|test\n"
         "req: performanceRequirement|stopping_distance|1.2|Stop from 25 km/h within 4 m on dry"
         " pavement.|medium|demonstration\n"
         "req: designConstraint|water_resistance|1.3|Brake electronics must be IP67"
         " rated.|low|inspection\nel: |brake_controller|hardware|specs/brake-controller\n"
         "el: |road_test_suite|test suite|qa/road-tests\nr: rider_safety>brake_response|contains\n"
         "r: rider_safety>stopping_distance|contains\nr: brake_response>water_resistance|derives\n"
         "r: brake_controller>brake_response|satisfies\n"
         "r: road_test_suite>stopping_distance|verifies"},
        // A value's closing full stop is not kept ("the test text.").
        {"mermaid_examples_v1_1",
         "req: requirement|test_req|1|the test text.|high|test\nel: |test_entity|simulation|\n"
         "r: test_entity>test_req|satisfies"},
        // A value loses its closing full stop, quoted or not.
        {"xtil_docs",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "el: |test_entity|simulation|ref_doc_01\nr: test_entity>test_req2|satisfies\n"
         "r: test_req>test_req2|traces\nr: test_req>test_req3|contains\n"
         "r: test_req2>test_req3|derives\nr: test_entity>test_req3|verifies"},
        {"mermaid_docs_1",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "req: interfaceRequirement|test_req4|1.2.1|the fourth test text.|medium|analysis\n"
         "req: physicalRequirement|test_req5|1.2.2|the fifth test text.|medium|analysis\n"
         "req: designConstraint|test_req6|1.2.3|the sixth test text.|medium|analysis\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "el: |test_entity3|test suite|github.com/all_the_tests\n"
         "r: test_entity>test_req2|satisfies\nr: test_req>test_req2|traces\n"
         "r: test_req>test_req3|contains\nr: test_req3>test_req4|contains\n"
         "r: test_req4>test_req5|derives\nr: test_req5>test_req6|refines\n"
         "r: test_entity3>test_req5|verifies\nr: test_entity2>test_req|copies"},
        {"mermaid_docs_2",
         "req: requirement|test_req|1|the test text.|high|test\nel: |test_entity|simulation|\n"
         "r: test_entity>test_req|satisfies"},
        {"nao1215_markdown",
         "req: requirement|Login|REQ-1|The system shall support login.|High|Test\n"
         "req: functionalRequirement|RememberSession|REQ-2|The system shall remember the user.|"
         "Medium|Inspection\nel: |AuthService|system|docs/auth.md\n"
         "r: AuthService>Login|satisfies\nr: RememberSession>Login|verifies",
         "21@6"},
        {"codemirror_lang_mermaid_test_1",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "req: interfaceRequirement|test_req4|1.2.1|the fourth test text.|medium|analysis\n"
         "req: physicalRequirement|test_req5|1.2.2|the fifth test text.|medium|analysis\n"
         "req: designConstraint|test_req6|1.2.3|the sixth test text.|medium|analysis\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "el: |test_entity3|test suite|github.com/all_the_tests"},
        {"codemirror_lang_mermaid_test_2",
         "req: requirement|test_req|1|the test text.|high|test\n"
         "req: functionalRequirement|test_req2|1.1|the second test text.|low|inspection\n"
         "req: performanceRequirement|test_req3|1.2|the third test text.|medium|demonstration\n"
         "req: interfaceRequirement|test_req4|1.2.1|the fourth test text.|medium|analysis\n"
         "req: physicalRequirement|test_req5|1.2.2|the fifth test text.|medium|analysis\n"
         "req: designConstraint|test_req6|1.2.3|the sixth test text.|medium|analysis\n"
         "el: |test_entity|simulation|\nel: |test_entity2|word doc|reqs/test_entity\n"
         "el: |test_entity3|test suite|github.com/all_the_tests\n"
         "r: test_entity>test_req2|satisfies\nr: test_req>test_req2|traces\n"
         "r: test_req>test_req3|contains\nr: test_req3>test_req4|contains\n"
         "r: test_req4>test_req5|derives\nr: test_req5>test_req6|refines\n"
         "r: test_entity3>test_req5|verifies\nr: test_entity2>test_req|copies"},
        // Fresh batch V: Reqvire. Requirements with an id and a quoted text only, each
        // derived from one parent, and comment lines between them.
        {"reqvire_requirements_derives",
         "req: requirement|REQ_PARENT|2|The system shall support SaaS subscription management.||\n"
         "req: requirement|REQ_PLAN|2.1|The system shall enable subscription plan selection.||\n"
         "req: requirement|REQ_PAYMENT|2.2|The system shall process subscription payments "
         "securely.||\n"
         "req: requirement|REQ_REMINDERS|2.3|The system shall send subscription renewal "
         "reminders.||\n"
         "r: REQ_PARENT>REQ_PLAN|derives\n"
         "r: REQ_PARENT>REQ_PAYMENT|derives\n"
         "r: REQ_PARENT>REQ_REMINDERS|derives"},
        // Fresh batch AC: Buruma. Twelve requirements of three kinds with Japanese texts in
        // quotes (full-width brackets and commas among them), contains and traces relations.
        {"buruma_repository_viewer",
         "req: requirement|RepositoryViewer|UR_201|選択したワークツリーの Git "
         "情報を詳細パネルで閲覧できる|medium|demonstration\n"
         "req: requirement|StatusViewing|UR_202|ワークツリーの変更状態を一目で把握できる|medium|"
         "demonstration\n"
         "req: requirement|HistoryViewing|UR_203|コミット履歴を効率的に閲覧・検索できる|medium|"
         "demonstration\n"
         "req: requirement|DiffViewing|UR_204|ファイルの変更内容を視覚的に確認できる|medium|"
         "demonstration\n"
         "req: functionalRequirement|StatusDisplay|FR_201|git status "
         "相当の情報を分類表示する（staged/unstaged/untracked）|medium|test\n"
         "req: functionalRequirement|CommitLogDisplay|FR_202|"
         "コミット履歴をリスト表示し、詳細表示・検索・ページネーションを提供する|medium|test\n"
         "req: functionalRequirement|DiffDisplay|FR_203|"
         "ファイル単位の差分をインラインまたはサイドバイサイドで表示する|medium|test\n"
         "req: functionalRequirement|BranchListDisplay|FR_204|"
         "ローカル・リモートブランチの一覧を表示する|low|test\n"
         "req: functionalRequirement|FileTreeDisplay|FR_205|"
         "ワークツリー内のファイル構造をツリー形式で表示する|low|demonstration\n"
         "req: performanceRequirement|StatusPerformance|NFR_201|"
         "ステータス表示を2秒以内に完了する（変更ファイル数1000以下）|medium|test\n"
         "req: performanceRequirement|LogPerformance|NFR_202|"
         "コミットログの初期表示を1秒以内に完了する（最新50件のバッチ読み込み）|medium|test\n"
         "req: performanceRequirement|DiffPerformance|NFR_203|"
         "差分表示を1秒以内に完了する（単一ファイル、10000行以下）|medium|test\n"
         "r: RepositoryViewer>StatusViewing|contains\n"
         "r: RepositoryViewer>HistoryViewing|contains\n"
         "r: RepositoryViewer>DiffViewing|contains\n"
         "r: StatusViewing>StatusDisplay|contains\n"
         "r: HistoryViewing>CommitLogDisplay|contains\n"
         "r: HistoryViewing>BranchListDisplay|contains\n"
         "r: DiffViewing>DiffDisplay|contains\n"
         "r: DiffViewing>FileTreeDisplay|contains\n"
         "r: StatusViewing>StatusPerformance|traces\n"
         "r: HistoryViewing>LogPerformance|traces\n"
         "r: DiffViewing>DiffPerformance|traces"},
    };
    for (const KindReading& reading : requirements) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<RequirementDiagram>("requirement", reading, requirementFacts, {},
                                               parsed);
        // Relations apart, as C4's are.
        if (parsed) {
            EXPECT_EQ(testing::linesApartFindings(
                          DiagramScene::lower(*parsed, MermaidRenderer::textMeasurer())),
                      std::vector<std::string>{})
                << reading.file;
        }
    }
    const KindReading kanbans[] = {
        {"mermaid_examples_1",
         "col: Todo\ncard: |Create documentation|\n"
         "card: Low|Write blog post about the new diagram|\ncol: In progress\n"
         "card: High|Improve renderer for edge cases||knsv\ncol: Ready for test\n"
         "card: High|Create parsing tests|2038|K.Sveidqvist\ncol: Done\n"
         "card: |Design grammar||knsv\n"
         "card: Very High|Title of diagram is more than 100 chars when user duplicates diagram "
         "with 100 char|2036\ncard: High|Update DB function|2037|knsv",
         "23@9"},
        {"mermaid_examples_2",
         "col: Todo\ncard: |Buy groceries|\ncard: |Book dentist appointment|\ncol: In progress\n"
         "card: |Plan weekend trip|\ncol: Done\ncard: |Pay electricity bill|\n"
         "card: |Renew gym membership|"},
        {"mermaid_examples_v1_1",
         "col: Todo\ncard: |Create Documentation|\ncard: |Create Blog about the new diagram|\n"
         "col: In progress\ncard: |Create renderer so that it works in all cases. We also add "
         "some extra text here for testing purposes. And some more just for the extra flare.|\n"
         "col: Ready for deploy\ncard: |Design grammar||knsv\ncol: Ready for test\n"
         "card: High|Create parsing tests|2038|K.Sveidqvist\ncard: Very Low|last item||knsv\n"
         "col: Done\ncard: |define getData|\ncard: Very High|Title of diagram is more than 100 "
         "chars when user duplicates diagram with 100 char|2036\n"
         "card: High|Update DB function|2037|knsv\n"
         "col: Can't reproduce\ncard: |Weird flickering in Firefox|",
         "23@15"},
        {"xtil_docs_1",
         "col: Todo\ncard: |Design mockups|\ncard: |Write specs|\ncol: In Progress\n"
         "card: |Implement API|\ncol: Done\ncard: |Setup CI/CD|"},
        {"xtil_docs_2", "col: Todo\ncard: |Create Documentation|\ncard: |Design API endpoints|"},
        {"xtil_docs_3",
         "col: Todo\ncard: High|Design mockups|PROJ-1|Alice\ncard: Low|Write specs|PROJ-2|Bob\n"
         "col: In Progress\ncard: Very High|Implement API|PROJ-3|Charlie",
         "23@3"},
        {"mermaid_docs_1", "col: Column Title\ncard: |Task Description|"},
        {"mermaid_docs_2", "col: Todo\ncard: High|Update Database Function|MC-2037|knsv", "23@3"},
        {"mermaid_docs_3",
         "col: Todo\ncard: |Create Documentation|\ncard: |Create Blog about the new diagram|\n"
         "col: In progress\ncard: |Create renderer so that it works in all cases. We also add "
         "som extra text here for testing purposes. And some more just for the extra flare.|\n"
         "col: Ready for deploy\ncard: |Design grammar||knsv\ncol: Ready for test\n"
         "card: High|Create parsing tests|MC-2038|K.Sveidqvist\ncard: Very Low|last item||knsv\n"
         "col: Done\ncard: |define getData|\ncard: Very High|Title of diagram is more than 100 "
         "chars when user duplicates diagram with 100 char|MC-2036\n"
         "card: High|Update DB function|MC-2037|knsv\n"
         "col: Can't reproduce\ncard: |Weird flickering in Firefox|",
         "23@15"},
        // A column without a title is named by its id.
        {"mermaid_cypress_1",
         "col: Todo\ncard: |Create Documentation|\ncol: id2\n"
         "card: |Create Blog about the new diagram|"},
        {"mermaid_cypress_2",
         "col: Todo\ncard: |One line|\n"
         "card: |Title of diagram is more than 100 chars when user duplicates diagram with 100 "
         "char, wrapping|"},
        {"mermaid_cypress_3",
         "col: Todo\ncard: |Create Documentation|\ncol: In progress\n"
         "card: |Create Blog about the new diagram||knsv"},
        {"mermaid_cypress_4",
         "col: In progress\ncard: Very High|Very High|\ncard: High|High|\n"
         "card: |Default priority|\ncard: Low|Low|\ncard: Very Low|Very Low|",
         "23@3"},
        {"mermaid_cypress_5",
         "col: Todo\ncard: |Create Documentation|\ncol: In progress\n"
         "card: |Create Blog about the new diagram|MC-2037"},
        {"mermaid_cypress_6",
         "col: In progress\ncard: Very Low|Create Blog about the new diagram|MC-2037|knsv", "23@3"},
        // Columns without cards are drawn empty.
        {"mermaid_cypress_7",
         "col: Todo\ncard: |Create Documentation|\n"
         "card: |Create Blog about the new diagram|\ncol: In progress\n"
         "card: |Create renderer so that it works in all cases. We also add som extra text here "
         "for testing purposes. And some more just for the extra flare.|\n"
         "card: |Design grammar||knsv\ncol: Ready for deploy\ncol: Ready for test\n"
         "col: Done\ncard: |define getData|\n"
         "card: Very High|Title of diagram is more than 100 chars when user duplicates diagram "
         "with 100 char|MC-2036\n"
         "card: High|Update DB function|MC-2037|knsv\n"
         "card: High|Create parsing tests|MC-2038|K.Sveidqvist\n"
         "card: Very Low|last item||knsv\ncol: Can't reproduce",
         "23@17"},
        {"nao1215_markdown",
         "col: Todo\ncard: |Define scope|\ncard: High|Create login page|MB-101|Alice\n"
         "col: In Progress\ncard: Very High|Review API|",
         "23@10"},
        {"kdense_docs_1",
         "col: Backlog\ncard: |📊 Add pool monitoring to auth|\n"
         "card: |🔍 Evaluate PgBouncer|\ncard: |📝 Update runbook for pool alerts|\n"
         "col: In Progress\ncard: |📊 Build merchant dashboard MVP|\n"
         "card: |📚 Write v2 API migration guide|\ncard: |🔐 Add OAuth2 PKCE flow|\n"
         "col: In Review\ncard: |🛡️ Request validation middleware|\ncol: Done\n"
         "card: |🛡️ Rate limiting on /v2/charges|\ncard: |🐛 Fix pool exhaustion errors|\n"
         "card: |📊 Pool utilization alerts|\ncol: Blocked\n"
         "card: |🔄 Auth service pool config|\ncol: Won't Do\n"
         "card: |❌ Mobile SDK in this sprint|"},
        {"kdense_docs_2",
         "col: Backlog\ncard: |🔐 Upgrade auth library|\ncard: |🛡️ Add rate limiting|\n"
         "card: |📚 Write API docs|\ncol: In Progress\ncard: |📊 Build dashboard|\n"
         "card: |🐛 Fix login bug|\ncol: In Review\ncard: |💰 Refactor payments|\n"
         "col: Done\ncard: |📊 Deploy monitoring|\ncard: |⚙️ Update CI pipeline|"},
        {"kdense_docs_3",
         "col: Backlog\ncard: |🔧 Task description|\ncard: |📝 Task description|\n"
         "col: In Progress\ncard: |⚙️ Task description|\ncol: In Review\n"
         "card: |👀 Task description|\ncol: Done\ncard: |🚀 Task description|\n"
         "col: Blocked\ncard: |⛔ Task description|\ncol: Won't Do\n"
         "card: |❌ Task description|"},
        // Fresh batch V: kley. Cards written as quoted titles followed by two line breaks,
        // columns named in brackets without an id, and a ticket link set in the front matter.
        {"kley_project_board",
         "col: Backlog\n"
         "card: Very Low|Implement list command<br/><br/>||V\n"
         "card: Low|Implement locations command<br/><br/>||V\n"
         "card: Low|Add progress indicators<br/><br/>||V\n"
         "card: Very High|Add comprehensive tests<br/><br/>|\n"
         "col: Todo\n"
         "card: Low|Add base integration tests<br/><br/>||II\n"
         "card: Very High|Implement push command<br/><br/>|001-push-command|II\n"
         "card: Very High|Implement watch command<br/><br/>|004-watch-command|II\n"
         "col: In progress\n"
         "card: Low|Fix the publish command to simulate npm logic<br/><br/>||II\n"
         "col: Done\n"
         "card: Low|Publish to crates.io and npm<br/><br/>||II\n"
         "card: Medium|Preserve package.json order on add<br/><br/>|008-preserve-pkg-order|V\n"
         "card: High|Implement remove command<br/><br/>|007-remove-command|I\n"
         "card: High|Create and manage kley.lock<br/><br/>|006-kley-lock|I\n"
         "card: High|Use ignore crate for filtering<br/><br/>|002-ignore-crate|I\n"
         "card: Medium|Refactor main.rs to command modules<br/><br/>|005-refactor-main|V\n"
         "card: High|Automate package.json modification<br/><br/>|003-auto-pkg-json|I\n"
         "card: Medium|Add unit tests for package.json logic<br/><br/>||V\n"
         "card: Low|Improve Documentation with Mermaid<br/><br/>||V\n"
         "card: Low|Dependency audit home to dirs<br/><br/>||I",
         "23@14"},
        // Fresh batch AB: some-stripe. Columns titled with an emoji first, two of them empty,
        // cards whose texts hold colons, commas, ampersands and parentheses, each with a
        // ticket, an assignee and a priority; a ticket link set in the front matter.
        {"some_stripe_us_6_1_0",
         "col: 📋 Backlog / Ready\n"
         "card: High|Unit 3: KYC Person Entities & Beneficial Ownership (PR TBD)|main|agent-c\n"
         "card: High|Unit 4: Accounts, Links, Sessions & Persons Resources (PR TBD)|main|agent-a\n"
         "card: High|Unit 5: Borrow Audit, Multi-Tenant Isolation & Gates (PR TBD)|main|agent-b\n"
         "col: 🤖 Subagent Creating\n"
         "col: 🔄 Units In Progress\n"
         "card: High|Unit 1: Connect Account Domain Entities & Requirements|main|agent-a\n"
         "card: High|Unit 2: Account Links & Embedded Account Sessions (PR TBD)|main|agent-b\n"
         "col: 🔍 PR Open / Gate Review\n"
         "col: ✅ Merged into Story Branch\n"
         "card: Very High|US-6.1.0 Story Promotion PR into Module Branch|main|agent-a",
         "23@8"},
    };
    for (const KindReading& reading : kanbans) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<KanbanBoard>("kanban", reading, kanbanFacts, {}, parsed);
    }
}

std::vector<std::string> packetFacts(const PacketDiagram& packet) {
    std::vector<std::string> facts;
    if (packet.title)
        facts.push_back("title: " + *packet.title);
    for (const auto& field : packet.fields)
        facts.push_back("f: " + std::to_string(field.startBit) + "-" +
                        std::to_string(field.endBit) + "|" + field.label);
    return facts;
}

std::vector<std::string> radarFacts(const RadarChart& chart) {
    std::vector<std::string> facts;
    if (chart.title)
        facts.push_back("title: " + *chart.title);
    for (const auto& axis : chart.axes)
        facts.push_back("axis: " + axis.key + "|" + axis.label);
    for (const auto& curve : chart.curves) {
        std::vector<std::string> values;
        for (const double value : curve.values)
            values.push_back(number(value));
        // A hidden legend leaves the curves' names off the picture.
        facts.push_back("c: " + joined(values, " ") +
                        (chart.showLegend ? "|" + curve.label : " [" + curve.label + "]|"));
    }
    facts.push_back("scale: " + number(chart.minValue) + ".." + number(chart.maxValue) + " in " +
                    std::to_string(chart.ticks) + "|");
    return facts;
}

void addTreemapFacts(const TreemapNode& node, int depth, std::vector<std::string>& facts) {
    facts.push_back("n" + std::to_string(depth) + ": " + number(node.value) + "|" + node.label);
    for (const auto& child : node.children)
        addTreemapFacts(child, depth + 1, facts);
}

std::vector<std::string> treemapFacts(const Treemap& treemap) {
    std::vector<std::string> facts;
    addTreemapFacts(treemap.root, 0, facts);
    return facts;
}

// Real packets, radars and treemaps: packet fields with their first and last bits, radar axes
// and every curve's value on each axis with the scale, treemap sections and leaves at their
// depths with their values (a section's is its leaves' sum). Every text of the reading is
// drawn. Facts: "f: first-last|label", "axis: key|label", "c: values|label" (or
// "c: values [label]|" under a hidden legend, none of whose names is drawn),
// "scale: min..max in rings|", "nD: value|label".
TEST(StatementsAsWritten, PacketsRadarsAndTreemapsFromOtherProjectsDrawnWhole) {
    const KindReading packets[] = {
        {"mermaid_rendering_1", "title: Hello world\nf: 0-10|hello"},
        {"mermaid_rendering_2", "title: Hello world\nf: 0-10|hello"},
        {"mermaid_rendering_3", "f: 0-0|h\nf: 1-1|i"},
        {"mermaid_rendering_4",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-105|Reserved\n"
         "f: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\nf: 109-109|RST\nf: 110-110|SYN\n"
         "f: 111-111|FIN\nf: 112-127|Window\nf: 128-143|Checksum\n"
         "f: 144-159|Urgent Pointer\nf: 160-191|(Options and Padding)\nf: 192-223|data"},
        {"mermaid_rendering_5",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-105|Reserved\n"
         "f: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\nf: 109-109|RST\nf: 110-110|SYN\n"
         "f: 111-111|FIN\nf: 112-127|Window\nf: 128-143|Checksum\n"
         "f: 144-159|Urgent Pointer\nf: 160-191|(Options and Padding)\nf: 192-223|data"},
        {"mermaid_rendering_6", "f: 0-13|Test Block\nf: 14-31|Another Block\nf: 32-40|Final Block"},
        {"mermaid_rendering_7", "f: 0-15|Thick Lines\nf: 16-31|More Lines\nf: 32-40|Final Block"},
        {"kdense_docs_1",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-103|Reserved\n"
         "f: 104-111|Flags (CWR,ECE,URG,ACK,PSH,RST,SYN,FIN)\nf: 112-127|Window Size\n"
         "f: 128-143|Checksum\nf: 144-159|Urgent Pointer"},
        {"kdense_docs_2", "f: 0-7|Field A\nf: 8-15|Field B\nf: 16-31|Field C\nf: 32-63|Field D"},
        {"mermaid_demos_1",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-105|Reserved\n"
         "f: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\nf: 109-109|RST\nf: 110-110|SYN\n"
         "f: 111-111|FIN\nf: 112-127|Window\nf: 128-143|Checksum\n"
         "f: 144-159|Urgent Pointer\nf: 160-191|(Options and Padding)\nf: 192-223|data"},
        {"mermaid_demos_2",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-105|Reserved\n"
         "f: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\nf: 109-109|RST\nf: 110-110|SYN\n"
         "f: 111-111|FIN\nf: 112-127|Window\nf: 128-143|Checksum\n"
         "f: 144-159|Urgent Pointer\nf: 160-191|(Options and Padding)\nf: 192-223|data"},
        // The front matter's title captions the picture; the packet holds none of its own.
        {"mermaid_examples_1",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\n"
         "f: 32-63|Sequence Number\nf: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\n"
         "f: 100-105|Reserved\nf: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\n"
         "f: 109-109|RST\nf: 110-110|SYN\nf: 111-111|FIN\nf: 112-127|Window\n"
         "f: 128-143|Checksum\nf: 144-159|Urgent Pointer\nf: 160-191|(Options and Padding)\n"
         "f: 192-255|Data (variable length)"},
        {"mermaid_examples_2",
         "title: UDP Packet\nf: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-47|Length\n"
         "f: 48-63|Checksum\nf: 64-95|Data (variable length)"},
        {"xtil_docs_1",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number"},
        {"xtil_docs_2", "f: 0-0|Block name\nf: 1-8|Block name\nf: 9-15|Manually set start and end"},
        {"xtil_docs_3",
         "f: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-63|Sequence Number\n"
         "f: 64-95|Acknowledgment Number\nf: 96-99|Data Offset\nf: 100-105|Reserved\n"
         "f: 106-106|URG\nf: 107-107|ACK\nf: 108-108|PSH\nf: 109-109|RST\nf: 110-110|SYN\n"
         "f: 111-111|FIN\nf: 112-127|Window Size\nf: 128-143|Checksum\n"
         "f: 144-159|Urgent Pointer"},
        {"nao1215_markdown",
         "title: UDP Packet\nf: 0-15|Source Port\nf: 16-31|Destination Port\nf: 32-47|Length\n"
         "f: 48-63|Checksum\nf: 64-95|Data (variable length)"},
        // A later batch: a binary frame of a terminal dashboard, and the PDUs of a buzzer
        // network headed "packet", single bits written alone.
        {"marigraph_readme",
         "f: 0-31|Length (u32)\nf: 32-39|Type (u8)\nf: 40-47|Flags (u8)\n"
         "f: 48-63|Sequence (u16)\nf: 64-95|Payload..."},
        {"buzzer_insagora_readme_1",
         "f: 0-6|Destination adress\nf: 7-7|ID\n"
         "f: 8-31|Command (separated from data by a space, variable length)\n"
         "f: 32-63|Data (Optional, variable length)\n"
         "f: 64-95|Padding (Optional, total length is 240 bytes)"},
        {"buzzer_insagora_readme_2", "f: 0-0|ID\nf: 1-31|Data (not normalized, variable length)"},
        {"buzzer_insagora_readme_3",
         "f: 0-5|SLED [space]\nf: 6-6|R_1\nf: 7-7|G_1\nf: 8-8|B_1\nf: 9-9|R_2\nf: 10-10|G_2\n"
         "f: 11-11|B_2\nf: 12-31|Other LED color (variable length)"},
        // Fresh batch E: a protocol reference; one-bit fields written with a single
        // number, a row of nine flags and a frame of 52 bits over two rows.
        {"world_of_protocols_iax_full_frame",
         "f: 0-0|F(1)\n"
         "f: 1-15|Source Call Number\n"
         "f: 16-16|R\n"
         "f: 17-31|Destination Call Number\n"
         "f: 32-63|Timestamp\n"
         "f: 64-71|OSeqno\n"
         "f: 72-79|ISeqno\n"
         "f: 80-87|Frame Type\n"
         "f: 88-95|Subclass\n"
         "f: 96-127|Data ..."},
        {"world_of_protocols_tcp_flags",
         "f: 0-0|NS\n"
         "f: 1-1|CWR\n"
         "f: 2-2|ECE\n"
         "f: 3-3|URG\n"
         "f: 4-4|ACK\n"
         "f: 5-5|PSH\n"
         "f: 6-6|RST\n"
         "f: 7-7|SYN\n"
         "f: 8-8|FIN"},
        {"world_of_protocols_can_standard_frame",
         "f: 0-0|SOF\n"
         "f: 1-11|Identifier (11 bits)\n"
         "f: 12-12|RTR\n"
         "f: 13-13|IDE\n"
         "f: 14-14|r0\n"
         "f: 15-18|DLC (4 bits)\n"
         "f: 19-26|Data (0-8 bytes) ...\n"
         "f: 27-41|CRC (15 bits)\n"
         "f: 42-42|CRC Del\n"
         "f: 43-43|ACK\n"
         "f: 44-44|ACK Del\n"
         "f: 45-51|EOF (7 bits)"},
        {"world_of_protocols_ipv4_header",
         "f: 0-3|Version\n"
         "f: 4-7|IHL\n"
         "f: 8-13|DSCP\n"
         "f: 14-15|ECN\n"
         "f: 16-31|Total Length\n"
         "f: 32-47|Identification\n"
         "f: 48-50|Flags\n"
         "f: 51-63|Fragment Offset\n"
         "f: 64-71|TTL\n"
         "f: 72-79|Protocol\n"
         "f: 80-95|Header Checksum\n"
         "f: 96-127|Source Address\n"
         "f: 128-159|Destination Address\n"
         "f: 160-191|Options + Padding"},
        // Fresh batch I: a session wire format, a data track header with relative widths,
        // comments and "+ 32", and a frame whose title and ranges mix both forms.
        {"systemweb_adapters_session",
         "f: 0-0|M\n"
         "f: 1-10|Session Id (Variable length)\n"
         "f: 11-11|N\n"
         "f: 12-12|A\n"
         "f: 13-13|R\n"
         "f: 14-14|T\n"
         "f: 15-15|C\n"
         "f: 16-24|Key 1 Blob\n"
         "f: 25-33|Key 2 Blob\n"
         "f: 34-42|...\n"
         "f: 43-50|Flags (variable)"},
        {"systemweb_adapters_flags",
         "f: 0-0|C\n"
         "f: 1-1|F1\n"
         "f: 2-2|F1L\n"
         "f: 3-10|Flag1 particular payload\n"
         "f: 11-11|F2\n"
         "f: 12-12|F2L\n"
         "f: 13-20|Flag2 particular payload\n"
         "f: 21-25|..."},
        {"livekit_datatrack_header",
         "f: 0-2|Version (0)\n"
         "f: 3-3|S\n"
         "f: 4-4|F\n"
         "f: 5-5|X\n"
         "f: 6-15|Reserved\n"
         "f: 16-31|Track Handle\n"
         "f: 32-47|Sequence Number\n"
         "f: 48-63|Frame Number\n"
         "f: 64-95|Timestamp"},
        {"livekit_datatrack_example",
         "f: 0-2|Version (0)\n"
         "f: 3-3|S\n"
         "f: 4-4|F\n"
         "f: 5-5|X*\n"
         "f: 6-15|Reserved\n"
         "f: 16-31|Track Handle\n"
         "f: 32-47|Sequence Number\n"
         "f: 48-63|Frame Number\n"
         "f: 64-95|Timestamp\n"
         "f: 96-111|Extension Words (8)\n"
         "f: 112-127|ID (2)\n"
         "f: 128-143|Length (12)\n"
         "f: 144-151|Key Index\n"
         "f: 152-247|IV\n"
         "f: 248-263|ID (1)\n"
         "f: 264-279|Length (7)\n"
         "f: 280-343|User Timestamp\n"
         "f: 344-367|Padding (0)\n"
         "f: 368-399|Payload"},
        {"pitgun_udp_packet",
         "title: Pitgun UDP Packet\n"
         "f: 0-15|Length of the channel name\n"
         "f: 16-79|Channel name\n"
         "f: 80-207|Timestamp in nanoseconds since epoch\n"
         "f: 208-271|Numeric value of the channel"},
        // Fresh batch AB: erlmur. A title, then a field of 128 bits running over four rows.
        {"erlmur_crypto_packet",
         "title: OCB-AES-128 Encrypted Packet\n"
         "f: 0-7|Nonce (Counter)\n"
         "f: 8-31|Authentication Tag (fingerprint)\n"
         "f: 32-159|Ciphertext (encrypted payload of variable length)"},
    };
    for (const KindReading& reading : packets) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<PacketDiagram>("packet", reading, packetFacts, {}, parsed);
    }
    const KindReading radars[] = {
        {"mermaid_rendering_1",
         "title: Best Radar Ever\naxis: A|A\naxis: B|B\naxis: C|C\nc: 1 2 3|c1\n"
         "scale: 0..100 in 5|"},
        {"mermaid_rendering_2",
         "title: Best Radar Ever\naxis: A|A\naxis: B|B\naxis: C|C\nc: 1 2 3|c1\n"
         "c: 2 3 1|c2\nscale: 0..100 in 5|"},
        {"mermaid_rendering_3",
         "title: My favorite ninjas\naxis: Agility|Agility\naxis: Speed|Speed\n"
         "axis: Strength|Strength\naxis: Stam|Stamina\naxis: Intel|Intelligence\n"
         "c: 2 2 3 5 0|Naruto Uzumaki\nc: 2 3 4 1 5|Sasuke\nc: 3 2 1 5 4|Ninja3\n"
         "scale: 0..8 in 3|",
         "17@20"},
        {"mermaid_rendering_4",
         "title: Best Radar Ever\naxis: A|A\naxis: B|B\naxis: C|C\nc: 1 2 3|mycurve\n"
         "scale: 0..100 in 5|"},
        {"mermaid_rendering_5",
         "axis: A|A\naxis: B|B\naxis: C|C\nc: 1 2 3|mycurve\nscale: 0..100 in 5|"},
        {"kdense_docs_1",
         "title: Team Skill Assessment\naxis: sys|System Design\naxis: algo|Algorithms\n"
         "axis: comms|Communication\naxis: team|Teamwork\naxis: ops|DevOps\n"
         "axis: acq|Domain Knowledge\nc: 4 3 5 5 2 3|Candidate A\n"
         "c: 2 5 3 3 5 4|Candidate B\nscale: 0..5 in 5|"},
        {"kdense_docs_2",
         "title: Your Radar Title\naxis: dim1|Dimension 1\naxis: dim2|Dimension 2\n"
         "axis: dim3|Dimension 3\naxis: dim4|Dimension 4\naxis: dim5|Dimension 5\n"
         "c: 3 4 2 5 3|Series A\nc: 5 2 4 3 4|Series B\nscale: 0..5 in 5|"},
        {"mermaid_demos_1",
         "title: My favorite ninjas\naxis: Agility|Agility\naxis: Speed|Speed\n"
         "axis: Strength|Strength\naxis: Stam|Stamina\naxis: Intel|Intelligence\n"
         "c: 2 2 3 5 0|Naruto\nc: 2 3 4 1 5|Sasuke\nc: 3 2 1 5 4|Ninja\n"
         "scale: 0..8 in 3|",
         "14@18"},
        {"mermaid_demos_2",
         "title: DevOps Radar\naxis: f|Feature Velocity\naxis: s|Stability\n"
         "axis: r|Resilience\naxis: e|Efficiency\naxis: c|Cost\naxis: d|DevSecOps\n"
         "c: 5 4.5 3.8 4.5 3.5 4.2|App1\nc: 4 3 4 3 3 4|App2\nc: 3 2 4 3 2 3|App3\n"
         "c: 2 1 3.2 2.5 1 2|App4\nscale: 0..5 in 3|"},
        {"mermaid_demos_3",
         "title: Forest theme\naxis: Agility|Agility\naxis: Speed|Speed\n"
         "axis: Strength|Strength\naxis: Stam|Stamina\naxis: Intel|Intelligence\n"
         "c: 2 2 3 5 0|Naruto\nc: 2 3 4 1 5|Sasuke\nc: 3 2 1 5 4|Ninja\n"
         "scale: 0..100 in 5|"},
        {"mermaid_demos_4",
         "title: Dark theme\naxis: Agility|Agility\naxis: Speed|Speed\n"
         "axis: Strength|Strength\naxis: Stam|Stamina\naxis: Intel|Intelligence\n"
         "c: 2 2 3 5 0|Naruto\nc: 2 3 4 1 5|Sasuke\nc: 3 2 1 5 4|Ninja\n"
         "scale: 0..100 in 5|"},
        {"mermaid_demos_5",
         "title: Custom colors\naxis: Agility|Agility\naxis: Speed|Speed\n"
         "axis: Strength|Strength\naxis: Stam|Stamina\naxis: Intel|Intelligence\n"
         "c: 2 2 3 5 0|Naruto\nc: 2 3 4 1 5|Sasuke\nc: 3 2 1 5 4|Ninja\n"
         "scale: 0..100 in 5|"},
        {"mermaid_demos_6",
         "title: Custom colors, axisScaleFactor, curveTension, opacity\naxis: A|A\n"
         "axis: B|B\naxis: C|C\naxis: D|D\naxis: E|E\nc: 1 2 3 4 5|c1\nc: 5 4 3 2 1|c2\n"
         "c: 3 3 3 3 3|c3\nscale: 0..100 in 5|"},
        // Titled in the front matter, as the packet above.
        {"mermaid_examples_1",
         "axis: m|Math\naxis: s|Science\naxis: e|English\naxis: h|History\n"
         "axis: g|Geography\naxis: a|Art\nc: 85 90 80 70 75 90|Alice\n"
         "c: 70 75 85 80 90 85|Bob\nscale: 0..100 in 5|"},
        {"mermaid_examples_2",
         "title: Frontend Framework Comparison\naxis: perf|Performance\n"
         "axis: dx|Dev Experience\naxis: eco|Ecosystem\naxis: learn|Easy to Learn\n"
         "axis: docs|Documentation\nc: 4 4 5 3 4|React\nc: 4 5 4 4 5|Vue\n"
         "c: 5 5 3 4 4|Svelte\nscale: 0..5 in 5|"},
        // The scale's lines stand under an "options" line.
        {"xtil_docs",
         "title: Skill Assessment\naxis: Frontend|Frontend\naxis: Backend|Backend\n"
         "axis: DevOps|DevOps\naxis: Design|Design\naxis: Communication|Communication\n"
         "c: 4 5 3 2 4|Alice\nc: 3 2 5 4 3|Bob\nscale: 0..5 in 5|"},
        {"mermaid_docs_1",
         "title: Restaurant Comparison\naxis: food|Food Quality\naxis: service|Service\n"
         "axis: price|Price\naxis: ambiance|Ambiance\nc: 4 3 2 4|Restaurant A\n"
         "c: 3 4 3 3|Restaurant B\nc: 2 3 4 2|Restaurant C\nc: 2 2 4 3|Restaurant D\n"
         "scale: 0..5 in 5|"},
        // Without a max line the outer ring stands at 100 at least.
        {"mermaid_docs_2",
         "axis: A|A\naxis: B|B\naxis: C|C\naxis: D|D\naxis: E|E\nc: 1 2 3 4 5|c1\n"
         "c: 5 4 3 2 1|c2\nc: 3 3 3 3 3|c3\nscale: 0..100 in 5|"},
        {"nao1215_markdown",
         "axis: a1|Math\naxis: a2|Science\naxis: a3|English\naxis: a4|History\n"
         "axis: a5|Art\nc: 85 90 80 70 75|Alice\nc: 70 75 85 80 90|Bob\nscale: 0..100 in 5|"},
        // A later batch: speed scores of a differential compression project, one curve named
        // by its id alone and three curves of unequal size.
        {"delta_compression_analysis_1",
         "title: Onepass speed score (higher is better, fastest=100) — linux-5.1→5.1.1, Dyson "
         "M4\naxis: C|C\naxis: Rust|Rust\naxis: Cpp|Cpp\naxis: Go|Go\naxis: Haskell|Haskell\n"
         "axis: Java|Java\naxis: Kotlin|Kotlin\naxis: Scala|Scala\n"
         "c: 100 88.9 88.9 81.6 78.4 66.7 65.6 64.5|speed\nscale: 0..100 in 5|"},
        {"delta_compression_analysis_2",
         "title: Correcting speed score (higher is better, fastest=100) — linux-5.1→5.1.1, "
         "Dyson M4\naxis: Rust|Rust\naxis: Java|Java\naxis: Scala|Scala\naxis: Go|Go\n"
         "axis: Kotlin|Kotlin\naxis: Haskell|Haskell\naxis: C|C\naxis: Cpp|Cpp\n"
         "c: 100 80.5 75 70.2 70.2 56.6 51.6 51|speed\nscale: 0..100 in 5|"},
        {"delta_compression_analysis_3",
         "title: Onepass throughput profile by machine (MiB/s) — Shakespeare\naxis: Rust|Rust\n"
         "axis: Go|Go\naxis: C|C\naxis: Cpp|Cpp\naxis: Java|Java\naxis: Haskell|Haskell\n"
         "axis: Kotlin|Kotlin\naxis: Scala|Scala\n"
         "c: 49.33 44.49 34.19 30.87 25.35 23.71 21.93 17.09|Dyson_M4\n"
         "c: 42.53 32.3 25.17 23.47 18.33 14.09 16.34 12.89|Wigner_M1Max\n"
         "c: 17.66 11.97 15.23 15.14 10.39 7.96 8.1 6.7|DMZ_i5\nscale: 0..100 in 5|"},
        // Fresh batch E: twelve axes written over four "axis" lines, min before max.
        {"notchlore_assessment_documentation",
         "axis: d01|D01\n"
         "axis: d02|D02\n"
         "axis: d03|D03\n"
         "axis: d04|D04\n"
         "axis: d05|D05\n"
         "axis: d06|D06\n"
         "axis: d07|D07\n"
         "axis: d08|D08\n"
         "axis: d09|D09\n"
         "axis: d10|D10\n"
         "axis: d11|D11\n"
         "axis: d12|D12\n"
         "c: 7 7 7 7 7 7 7 7 7 7 7 7|MVP minimum\n"
         "c: 10 10 10 10 10 10 10 10 10 10 10 9|Documentation\n"
         "scale: 0..10 in 5|"},
        {"notchlore_assessment_implementation",
         "axis: d01|D01\n"
         "axis: d02|D02\n"
         "axis: d03|D03\n"
         "axis: d04|D04\n"
         "axis: d05|D05\n"
         "axis: d06|D06\n"
         "axis: d07|D07\n"
         "axis: d08|D08\n"
         "axis: d09|D09\n"
         "axis: d10|D10\n"
         "axis: d11|D11\n"
         "axis: d12|D12\n"
         "c: 7 7 7 7 7 7 7 7 7 7 7 7|MVP minimum\n"
         "c: 10 10 10 10 8 9 10 6 7 10 10 10|Implementation\n"
         "scale: 0..10 in 5|"},
        // Fresh batch I: latency and walltime percentiles of a browser add-on, decimals on a
        // scale of 10 and of 1200; nine axes on one "axis" line and six curves.
        {"ff_webhid_report_latency",
         "title: Per-report latency by mode\n"
         "axis: p50|p50\n"
         "axis: p90|p90\n"
         "axis: p95|p95\n"
         "axis: mx|max\n"
         "c: 1.88 2.47 2.73 9.29|nm\n"
         "c: 1.08 1.52 1.77 5.74|ws\n"
         "c: 1.06 1.39 1.56 5.38|wt-inpage\n"
         "c: 0.96 1.2 1.36 4.97|wt\n"
         "c: 0.26 0.87 1.56 4.27|native\n"
         "scale: 0..10 in 5|"},
        {"ff_webhid_walltime",
         "title: Whole-run walltime by mode\n"
         "axis: p50|p50\n"
         "axis: p90|p90\n"
         "axis: p95|p95\n"
         "axis: mx|max\n"
         "c: 932.5 1134 1134 1134|nm\n"
         "c: 499.8 536.9 536.9 536.9|ws\n"
         "c: 446.3 518.3 518.3 518.3|wt-inpage\n"
         "c: 434.7 490 490 490|wt\n"
         "c: 113.8 167.9 184.8 184.8|native\n"
         "scale: 0..1200 in 5|"},
        {"aether_terminal_agents",
         "title: Terminal & Hybrid Coding Agents (2026-09)\n"
         "axis: aut|Autonomy\n"
         "axis: mm|Multi-model\n"
         "axis: saf|Safety\n"
         "axis: ext|Extensibility\n"
         "axis: loc|Local-first\n"
         "axis: eva|Evaluation\n"
         "axis: tux|Terminal UX\n"
         "axis: dux|Desktop UX\n"
         "axis: eco|Ecosystem\n"
         "c: 3.5 4.5 3.5 3.5 4.5 3.5 3 3.5 2|Aether\n"
         "c: 5 1 4 4.5 3 2 5 3 5|Claude Code\n"
         "c: 4 2 4.5 3.5 2 2 4.5 3 4|Codex CLI\n"
         "c: 4 3.5 4 4 2 3.5 4.5 4.5 4|Amp\n"
         "c: 4 5 3 4 3 2 5 2 4|OpenCode\n"
         "c: 3.5 4.5 3 2.5 3.5 3 4 1 4|Aider\n"
         "scale: 0..5 in 5|"},
        // Fresh batch X: Jake Lee's cheatsheets (JakeSteam/Mermaid). Seven axes on one line,
        // the legend turned off, a scale from 10 to 150 in ten polygon rings.
        {"jakesteam_configured",
         "title: Language skills\naxis: English|English\naxis: French|French\n"
         "axis: German|German\naxis: Spanish|Spanish\naxis: Dutch|Dutch\n"
         "axis: Scottish|Scottish\naxis: Welsh|Welsh\nc: 20 30 50 60 80 30 30 [User1]|\n"
         "c: 80 30 40 50 90 10 20 [User2]|\nc: 100 100 30 50 70 70 40 [User3]|\n"
         "scale: 10..150 in 10|"},
        // Fresh batch AB: konoma. Four named axes on one line, three named curves, a scale
        // from 0 to 5.
        {"konoma_terminal_graphics",
         "title: What a terminal can do\naxis: img|Images\naxis: vid|Video\naxis: spd|Speed\n"
         "axis: col|Colour\nc: 5 5 5 4|kitty graphics\nc: 4 3 3 4|sixel\nc: 2 2 4 3|half blocks\n"
         "scale: 0..5 in 5|"},
    };
    for (const KindReading& reading : radars) {
        std::optional<MermaidDiagram> parsed;
        const auto* chart =
            expectReadAndDrawn<RadarChart>("radar", reading, radarFacts, {}, parsed);
        if (chart && !chart->showLegend) {
            const auto laid = DiagramLayoutEngine::layout(*chart, DiagramRenderer::textMeasurer());
            EXPECT_TRUE(laid.legend.empty()) << reading.file << ": a hidden legend drawn";
        }
    }
    const KindReading treemaps[] = {
        {"mermaid_examples_1",
         "n0: 3500|Monthly Budget\nn1: 1680|Housing\nn2: 1400|Rent\nn2: 220|Utilities\n"
         "n2: 60|Internet\nn1: 660|Food\nn2: 480|Groceries\nn2: 180|Dining out\n"
         "n1: 460|Transport\nn2: 320|Car payment\nn2: 140|Fuel\nn1: 700|Savings\n"
         "n2: 300|Emergency fund\nn2: 400|Retirement"},
        {"mermaid_examples_2",
         "n0: 375|Storage Used\nn1: 225|Media\nn2: 120|Videos\nn2: 80|Photos\nn2: 25|Music\n"
         "n1: 50|Documents\nn2: 35|Work\nn2: 15|Personal\nn1: 60|Apps\nn1: 40|System",
         "18@3"},
        {"xtil_docs",
         "n0: 1000|Company Revenue\nn1: 600|Products\nn2: 300|Widget A\nn2: 200|Widget B\n"
         "n2: 100|Widget C\nn1: 400|Services\nn2: 250|Consulting\nn2: 150|Support"},
        // Sections written side by side hang below an unnamed top.
        {"mermaid_docs_1",
         "n0: 69|\nn1: 24|Section 1\nn2: 12|Leaf 1.1\nn2: 12|Section 1.2\nn3: 12|Leaf 1.2.1\n"
         "n1: 45|Section 2\nn2: 20|Leaf 2.1\nn2: 25|Leaf 2.2"},
        {"mermaid_docs_2",
         "n0: 70|\nn1: 30|Category A\nn2: 10|Item A1\nn2: 20|Item A2\nn1: 40|Category B\n"
         "n2: 15|Item B1\nn2: 25|Item B2"},
        {"mermaid_docs_3",
         "n0: 180|Products\nn1: 100|Electronics\nn2: 50|Phones\nn2: 30|Computers\n"
         "n2: 20|Accessories\nn1: 80|Clothing\nn2: 40|Men's\nn2: 40|Women's"},
        {"mermaid_docs_4",
         "n0: 81|\nn1: 24|Section 1\nn2: 12|Leaf 1.1\nn2: 12|Section 1.2\nn3: 12|Leaf 1.2.1\n"
         "n1: 57|Section 2\nn2: 20|Leaf 2.1\nn2: 25|Leaf 2.2\nn2: 12|Leaf 2.3",
         "18@4"},
        {"mermaid_docs_5", "n0: 50|Main\nn1: 20|A\nn1: 25|B\nn2: 10|B1\nn2: 15|B2\nn1: 5|C",
         "18@4"},
        {"mermaid_docs_6",
         "n0: 1.5e+06|Budget\nn1: 1e+06|Operations\nn2: 700000|Salaries\n"
         "n2: 200000|Equipment\nn2: 100000|Supplies\nn1: 500000|Marketing\n"
         "n2: 400000|Advertising\nn2: 100000|Events"},
        // Shares below 1: each drawn as written.
        {"mermaid_docs_7",
         "n0: 1|Market Share\nn1: 0.35|Company A\nn1: 0.25|Company B\nn1: 0.15|Company C\n"
         "n1: 0.25|Others"},
        {"mermaid_demos_1",
         "n0: 125|Root\nn1: 25|Branch 1\nn2: 10|Leaf 1.1\nn2: 15|Leaf 1.2\n"
         "n1: 100|Branch 2\nn2: 45|Branch 2.1\nn3: 20|Leaf 2.1.1\nn3: 25|Leaf 2.1.2\n"
         "n2: 25|Leaf 2.2\nn2: 30|Leaf 2.3"},
        {"mermaid_demos_2",
         "n0: 140|Technology Stack\nn1: 60|Frontend\nn2: 35|React\nn2: 15|CSS\n"
         "n2: 10|HTML\nn1: 50|Backend\nn2: 25|Node.js\nn2: 10|Express\nn2: 15|MongoDB\n"
         "n1: 30|DevOps\nn2: 10|Docker\nn2: 15|Kubernetes\nn2: 5|CI/CD"},
        {"mermaid_cypress_1",
         "n0: 70|Main Category\n"
         "n1: 50|This is a very long item name that should wrap to the next line when rendered in "
         "the treemap diagram\n"
         "n1: 20|Short item"},
        {"mermaid_cypress_2",
         "n0: 55|Level 1\nn1: 25|Level 2A\nn2: 10|Level 3A\nn2: 15|Level 3B\n"
         "n1: 30|Level 2B\nn2: 20|Level 3C\nn2: 10|Level 3D\nn3: 5|Level 4A\n"
         "n3: 5|Level 4B"},
        {"mermaid_cypress_3", "n0: 50|Main\nn1: 20|A\nn1: 25|B\nn2: 10|B1\nn2: 15|B2\nn1: 5|C",
         "18@4"},
        {"mermaid_cypress_4",
         "n0: 6.88694e+06|Revenue\nn1: 1.25035e+06|Q1\nn1: 1.64579e+06|Q2\n"
         "n1: 1.84512e+06|Q3\nn1: 2.14568e+06|Q4"},
        {"mermaid_cypress_5",
         "n0: 1.38746e+06|User Counts\nn1: 1.25034e+06|Active Users\n"
         "n1: 45789|New Signups\nn1: 12350|Churned\nn1: 78975|Converted"},
        {"mermaid_cypress_6",
         "n0: 2.2e+06|Company Budget\nn1: 900000|Engineering\nn2: 300000|Frontend\n"
         "n2: 400000|Backend\nn2: 200000|DevOps\nn1: 500000|Marketing\n"
         "n2: 250000|Digital\nn2: 100000|Print\nn2: 150000|Events\nn1: 800000|Sales\n"
         "n2: 500000|Direct\nn2: 300000|Channel",
         "18@9"},
        {"mermaid_cypress_7",
         "n0: 70|\nn1: 30|Category A\nn2: 10|Item A1\nn2: 20|Item A2\nn1: 40|Category B\n"
         "n2: 15|Item B1\nn2: 25|Item B2"},
        {"mermaid_cypress_8",
         "n0: 2.33333e+07|Sales by Region\nn1: 1.23457e+06|North\nn1: 7.65432e+06|South\n"
         "n1: 4.56789e+06|East\nn1: 9.87654e+06|West"},
        {"nao1215_markdown",
         "n0: 2700|\nn1: 1900|Ops\nn2: 1200|Salaries\nn2: 400|Cloud\nn3: 400|Compute\n"
         "n2: 300|Travel\nn1: 800|Marketing\nn2: 800|Ads"},
        {"kdense_docs_1",
         "n0: 133000|\nn1: 65000|Compute\nn2: 45000|EC2 Instances\n"
         "n2: 12000|Lambda Functions\nn2: 8000|ECS Containers\nn1: 39000|Storage\n"
         "n2: 18000|S3 Buckets\nn2: 15000|RDS Databases\nn2: 6000|DynamoDB\n"
         "n1: 16000|Networking\nn2: 9000|CloudFront CDN\nn2: 7000|API Gateway\n"
         "n1: 13000|Observability\nn2: 5000|CloudWatch\nn2: 8000|Datadog"},
        {"kdense_docs_2",
         "n0: 100|\nn1: 65|Category A\nn2: 40|Sub A1\nn2: 25|Sub A2\nn1: 35|Category B\n"
         "n2: 20|Sub B1\nn2: 15|Sub B2"},
        // Fresh batch I: an engine control unit by channel count, a section named like one of
        // its own leaves.
        {"pitgun_engine_control_unit",
         "n0: 35400|Engine Control Unit\n"
         "n1: 11000|SECU SUPPLIER\n"
         "n2: 11000|BIOS\n"
         "n1: 8200|FIA\n"
         "n2: 1200|FIA\n"
         "n2: 6600|Chassis\n"
         "n2: 400|Arbitrator\n"
         "n1: 2400|TEAM\n"
         "n2: 500|TeamMath\n"
         "n2: 800|Dash\n"
         "n2: 1100|BrakeControl\n"
         "n1: 13800|PU SUPPLIER\n"
         "n2: 500|PUMath\n"
         "n2: 2300|Coordinator\n"
         "n2: 11000|Controller"},
        // Fresh batch AB: md2pdfX. Three levels, a leaf beside two sections, names holding a
        // slash and a space.
        {"md2pdfx_charts_users",
         "n0: 161|Users\nn1: 101|VS Code\nn2: 48|Windows\nn2: 31|Linux\nn2: 22|macOS\n"
         "n1: 41|CLI\nn2: 27|CI/CD\nn2: 14|Scripts\nn1: 19|Binary"},
    };
    // The leaves' values as a chart whose settings give a value format shows them, in the
    // order of the source.
    const std::map<std::string, std::vector<std::string>> formattedValues = {
        {"mermaid_examples_1",
         {"$1,400", "$220", "$60", "$480", "$180", "$320", "$140", "$300", "$400"}},
        {"mermaid_docs_6", {"$700,000", "$200,000", "$100,000", "$400,000", "$100,000"}},
        {"mermaid_docs_7", {"$35.0%", "$25.0%", "$15.0%", "$25.0%"}},
        {"mermaid_cypress_4", {"$1,250,345.75", "$1,645,789.25", "$1,845,123.50", "$2,145,678.75"}},
        {"mermaid_cypress_5", {"1,250,345", "45,789", "12,350", "78,975"}},
        {"mermaid_cypress_6",
         {"$300,000", "$400,000", "$200,000", "$250,000", "$100,000", "$150,000", "$500,000",
          "$300,000"}},
        {"mermaid_cypress_8", {"$1,234,567", "$7,654,321", "$4,567,890", "$9,876,543"}},
    };
    for (const KindReading& reading : treemaps) {
        std::optional<MermaidDiagram> parsed;
        if (const auto formatted = formattedValues.find(reading.file);
            formatted != formattedValues.end()) {
            expectReadAndDrawn<Treemap>("treemap", reading, treemapFacts, formatted->second,
                                        parsed);
            continue;
        }
        // Every leaf's value is drawn as well as its name.
        std::vector<std::string> values;
        const std::string source = fixtureText("treemap", reading.file);
        if (const auto tree = MermaidParser::parse(source))
            if (const auto* treemap = std::get_if<Treemap>(&*tree)) {
                std::vector<const TreemapNode*> open{&treemap->root};
                while (!open.empty()) {
                    const TreemapNode* node = open.back();
                    open.pop_back();
                    if (node->children.empty())
                        values.push_back(number(node->value));
                    for (const auto& child : node->children)
                        open.push_back(&child);
                }
            }
        expectReadAndDrawn<Treemap>("treemap", reading, treemapFacts, values, parsed);
    }
}

std::vector<std::string> zenumlFacts(const ZenUML& diagram) {
    std::vector<std::string> facts;
    if (diagram.title)
        facts.push_back("title: " + *diagram.title);
    for (const auto& p : diagram.participants)
        facts.push_back("p: " + p.id + (p.name == p.id ? "" : "=" + p.name));
    for (const auto& g : diagram.groups)
        facts.push_back("g: " + joined(g.memberIDs, " ") + "|" + g.label);
    for (const auto& p : diagram.participants)
        if (p.kind != ZenUML::ParticipantKind::plain) {
            std::string kind(rawValue(p.kind));
            kind.front() =
                static_cast<char>(std::toupper(static_cast<unsigned char>(kind.front())));
            facts.push_back("kind: " + p.id + "|«" + kind + "»");
        }
    for (const auto& p : diagram.participants)
        for (const auto& stereotype : p.stereotypes)
            facts.push_back("stereotype: " + p.id + "|«" + stereotype + "»");
    const auto comment = [&](const std::string& text) {
        for (const auto& line : base::text::split(text, '\n'))
            if (!line.empty())
                facts.push_back("// " + std::string(line));
    };
    const auto message = [&](const ZenUML::Message& m) {
        comment(m.comment);
        facts.push_back((m.isReply ? "r: " : "m: ") + m.from + ">" + m.to + "|" + m.text);
    };
    if (diagram.events.empty())
        for (const auto& m : diagram.messages)
            message(m);
    for (const auto& event : diagram.events) {
        switch (event.kind) {
            case ZenUML::Event::Case::message:
                message(diagram.messages[event.index]);
                break;
            case ZenUML::Event::Case::open:
                comment(diagram.fragments[event.index].comment);
                facts.push_back("f: " + diagram.fragments[event.index].kind + "|" +
                                diagram.fragments[event.index].label);
                break;
            case ZenUML::Event::Case::section:
                facts.push_back("s: |" + event.label);
                break;
            case ZenUML::Event::Case::close:
                facts.push_back("end");
                break;
            case ZenUML::Event::Case::divider:
                facts.push_back("d: |" + event.label);
                break;
        }
    }
    return facts;
}

// Real ZenUML diagrams: participants with their names and kinds, then in the order written
// every message from the participant that sends it to the one it calls, every reply back,
// every fragment with its condition and sections, and the comments above them. A call
// written at the top is made by the first message's sender, or comes in from outside (an
// empty sender) when that message has none; a call inside a call's block comes from that
// call's callee; an assignment or a return is a reply. Facts: "title: …",
// "p: id[=name]", "g: members|label" (a group), "kind: id|«Kind»", "stereotype: id|«Name»"
// (written "<<Name>>", or an annotator naming no kind), "m: from>to|text" (a call),
// "r: from>to|text" (a reply),
// "// line" (a comment line, drawn without its emphasis marks and the backquotes round code),
// "f: kind|condition",
// "s: |section", "end", "d: |divider note".
TEST(StatementsAsWritten, ZenUMLDiagramsFromOtherProjectsDrawnWhole) {
    const KindReading readings[] = {
        {"mermaid_zenuml_readme_01",
         "p: BookLibService\np: Session\np: BookRepository\np: Receipt\np: ErrorService\n"
         "p: Connection\nm: >BookLibService|Borrow(id)\n"
         "m: BookLibService>Session|GetUser()\nr: Session>BookLibService|User\n"
         "f: alt|User.isActive\nf: try|\n"
         "m: BookLibService>BookRepository|Update(id, onLoan, User)\n"
         "m: BookLibService>Receipt|\u00ABcreate\u00BB(id, dueDate)\n"
         "r: Receipt>BookLibService|receipt\ns: |catch (BookNotFoundException)\n"
         "m: BookLibService>ErrorService|onException(BookNotFoundException)\ns: |finally\n"
         "m: BookLibService>Connection|close()\nend\nend\nr: BookLibService>|receipt"},
        {"mermaid_zenuml_readme_02",
         "p: Controller\np: Service\np: Repository\nm: >Controller|Get(id)\n"
         "m: Controller>Service|Get(id)\nm: Service>Repository|Get(id)\n"
         "r: Repository>Service|item\nf: alt|item\nr: Service>Controller|item\ns: |else\n"
         "r: Service>Controller|null\nend\nr: Controller>|result"},
        {"mermaid_zenuml_readme_03",
         "title: Declare participant (optional)\np: Bob\np: Alice\nm: Alice>Bob|Hi Bob\n"
         "m: Bob>Alice|Hi Alice"},
        {"mermaid_zenuml_readme_04",
         "title: Annotators\np: Alice\np: Bob\nkind: Alice|«Actor»\nkind: Bob|«Database»\n"
         "m: Alice>Bob|Hi Bob\nm: Bob>Alice|Hi Alice"},
        {"mermaid_zenuml_readme_05",
         "title: Aliases\np: A=Alice\np: J=John\nm: A>J|Hello John, how are you?\n"
         "m: J>A|Great!"},
        {"mermaid_zenuml_readme_06",
         "title: Sync message\np: A\np: B\nm: >A|SyncMessage\n"
         "m: >A|SyncMessage(with, parameters)\nm: A>B|nestedSyncMessage()"},
        {"mermaid_zenuml_readme_07",
         "title: Async message\np: Alice\np: Bob\nm: Alice>Bob|How are you?"},
        {"mermaid_zenuml_readme_08",
         "p: A1\np: A2\nm: >A1|\u00ABcreate\u00BB\nm: >A2|\u00ABcreate\u00BB(with, "
         "parameters)"},
        {"mermaid_zenuml_readme_09",
         "p: A\np: B\n// 1. assign a variable from a sync message.\nm: >A|SyncMessage()\n"
         "r: A>|a\n// 1.1. optionally give the variable a type\nm: >A|SyncMessage()\n"
         "r: A>|a\n// 2. use return keyword\nm: >A|SyncMessage()\nr: A>|result\n"
         "// 3. use @return or @reply annotator on an async message\nr: A>B|result"},
        {"mermaid_zenuml_readme_10",
         "title: Reply message\np: Client\np: A\np: B\nm: Client>A|method()\nm: A>B|method()\n"
         "f: alt|condition\nr: B>A|x1\n// return early\nr: A>Client|x11\nend\n"
         "r: A>Client|x2"},
        {"mermaid_zenuml_readme_11",
         "p: A\np: B\np: C\nm: >A|method()\nm: A>B|nested_sync_method()\n"
         "m: B>C|nested async message"},
        {"mermaid_zenuml_readme_12",
         "p: BookService\n// a comment on a message.\n// **Markdown** is supported.\n"
         "m: >BookService|getBook()"},
        {"mermaid_zenuml_readme_13",
         "p: Alice\np: John\nm: Alice>John|Hello John, how are you?\nf: loop|true\n"
         "m: John>Alice|Great!\nend"},
        {"mermaid_zenuml_readme_14",
         "p: Alice\np: Bob\nm: Alice>Bob|Hello Bob, how are you?\nf: alt|is_sick\n"
         "m: Bob>Alice|Not so good :(\ns: |else\nm: Bob>Alice|Feeling fresh like a daisy\nend"},
        {"mermaid_zenuml_readme_15",
         "p: Alice\np: Bob\nm: Alice>Bob|Hello Bob, how are you?\n"
         "m: Bob>Alice|Not so good :(\nf: opt|\nm: Bob>Alice|Thanks for asking\nend"},
        {"mermaid_zenuml_readme_16",
         "p: Alice\np: Bob\np: John\nf: par|\nm: Alice>Bob|Hello guys!\n"
         "m: Alice>John|Hello guys!\nend"},
        {"mermaid_zenuml_readme_17",
         "p: Consumer\np: API\np: BookingService\nf: try|\nm: Consumer>API|Book something\n"
         "m: API>BookingService|Start booking process\ns: |catch\n"
         "m: API>Consumer|show failure\ns: |finally\nm: API>BookingService|rollback status\nend"},
        // The syntax reference's examples.
        {"zenuml_core_dsl_syntax_13", "p: Alice\nm: Alice>Alice|placeOrder()"},
        {"zenuml_core_dsl_syntax_15", "p: A\np: B\nm: A>B|methodName()"},
        {"zenuml_core_dsl_syntax_19", "p: A\nm: >A|compute()\nr: A>|result"},
        {"zenuml_core_dsl_syntax_20", "p: A\nm: >A|compute()\nr: A>|result"},
        {"zenuml_core_dsl_syntax_22",
         "p: A\np: B\np: C\nm: >A|process()\nm: A>B|validate()\nm: A>C|persist()"},
        {"zenuml_core_dsl_syntax_24", "p: A\np: B\nm: A>B|message text"},
        {"zenuml_core_dsl_syntax_25", "p: B\nm: >B|event payload"},
        {"zenuml_core_dsl_syntax_26", "p: A\np: B\nr: A>B|response text"},
        {"zenuml_core_dsl_syntax_27", "p: A\np: B\nr: A>B|response"},
        {"zenuml_core_dsl_syntax_33",
         "p: OrderService\nm: >OrderService|\u00ABcreate\u00BB()\nr: OrderService>|service"},
        {"zenuml_core_dsl_syntax_35",
         "p: OrderService\np: service\nm: >OrderService|\u00ABcreate\u00BB()\n"
         "m: OrderService>service|init()\nr: OrderService>|service"},
        {"zenuml_core_dsl_syntax_36",
         "p: A\np: B\np: C\nf: alt|condition\nm: >A|method()\ns: |else if (otherCondition)\n"
         "m: >B|method()\ns: |else\nm: >C|method()\nend"},
        {"zenuml_core_dsl_syntax_37",
         "p: A\nf: loop|items.hasNext()\nm: >|process(item)\nend\nf: loop|i = 0; i < 10; i++\n"
         "m: >A|step()\nend\nf: loop|retryCount > 0\nm: >A|retry()\nend"},
        {"zenuml_core_dsl_syntax_38", "p: A\nf: loop|\nm: >A|poll()\nend"},
        {"zenuml_core_dsl_syntax_39", "p: Admin\nf: opt|userIsAdmin\nm: >Admin|grantAccess()\nend"},
        {"zenuml_core_dsl_syntax_40",
         "p: A\np: B\nf: par|\nm: >A|fetchData()\nm: >B|loadConfig()\nend"},
        {"zenuml_core_dsl_syntax_41", "p: DB\nf: critical|mutex\nm: >DB|write()\nend"},
        {"zenuml_core_dsl_syntax_42",
         "p: User\np: Auth\np: DB\np: A\nf: section|Authentication\nm: User>Auth|login\n"
         "m: Auth>DB|verify\nend\nf: frame|Validation\nm: User>A|validate()\nend"},
        {"zenuml_core_dsl_syntax_43", "p: A\nf: section|\nm: >A|internal()\nend"},
        {"zenuml_core_dsl_syntax_44",
         "p: A\np: Logger\np: Connection\nf: try|\nm: >A|riskyCall()\ns: |catch (IOException e)\n"
         "m: >Logger|log(e)\ns: |finally\nm: >Connection|close()\nend"},
        {"zenuml_core_dsl_syntax_45",
         "p: A\nf: try|\nm: >A|call()\ns: |catch\nm: >A|handleError()\nend"},
        {"zenuml_core_dsl_syntax_47",
         "p: A\nd: |Setup Phase\nm: >A|init()\nd: |Execution Phase\nm: >A|run()"},
        {"zenuml_core_dsl_syntax_48",
         "p: A\n// This is a comment\n// inline comment\nm: >A|method()"},
        {"zenuml_core_dsl_syntax_55", "p: Alice\np: Bob\nkind: Alice|«Actor»\nr: Bob>Alice|reply"},
        {"zenuml_core_dsl_syntax_56",
         "p: 用户\np: 系统\nkind: 用户|«Actor»\nm: 用户>系统|登录请求\n"
         "m: 用户>系统|validateCredentials(用户名, 密码)"},
        {"zenuml_core_dsl_syntax_59",
         "p: A\np: Service\nm: >A|compute()\nr: A>|result\nm: >A|getConfig()\nr: A>|config\n"
         "m: >Service|\u00ABcreate\u00BB()\nr: Service>|instance\nm: >A|fetchAsync()\n"
         "r: A>|response"},
        {"zenuml_core_dsl_syntax_60",
         "title: Order Processing\np: Customer\np: WebApp\np: OrderService\np: OrderDB\n"
         "p: NotificationQueue\np: Payment\np: Logger\np: Session\ng: Customer WebApp|Frontend\n"
         "kind: Customer|«Actor»\n"
         "kind: WebApp|«Boundary»\nkind: OrderService|«Control»\nkind: OrderDB|«Entity»\n"
         "stereotype: NotificationQueue|«Queue»\n"
         "// Place order\nm: Customer>WebApp|submitOrder(cartId)\n"
         "m: Customer>WebApp|processOrder(cartId)\n// Validate input\nf: alt|cart.isEmpty()\n"
         "r: WebApp>Customer|error(\"Empty cart\")\nend\n"
         "m: WebApp>OrderService|\u00ABcreate\u00BB(cart)\nm: OrderService>OrderDB|persist(order)\n"
         "r: OrderService>WebApp|orderId\n// Notify async\n"
         "m: WebApp>NotificationQueue|orderCreated(orderId)\nd: |Confirmation\n"
         "r: WebApp>Customer|orderConfirmed(orderId)\nf: try|\nm: "
         "Customer>Payment|charge(orderId)\n"
         "s: |catch (PaymentException e)\nm: Customer>Logger|log(e)\n"
         "r: Customer>|error(\"Payment failed\")\ns: |finally\nm: Customer>Session|cleanup()\nend"},
        // Fresh batch AD: a FortiSOAR sample connector. Participants named in quotes with a
        // dot, stereotypes, an "@ECS" annotator, a group, "@Starter(User)" making User the
        // caller at the top, a comment in backquotes, a call to oneself inside a call, replies
        // by "return" at three depths.
        {"fortisoar_connector_execute",
         "title: Connector Execute UML\np: User\np: FortiSOAR\np: info.json\np: connector.py\n"
         "g: info.json connector.py|Connector\nkind: User|\u00ABActor\u00BB\n"
         "kind: info.json|\u00ABEntity\u00BB\nkind: connector.py|\u00ABEntity\u00BB\n"
         "stereotype: FortiSOAR|\u00ABECS\u00BB\nstereotype: info.json|\u00ABConnector\u00BB\n"
         "stereotype: connector.py|\u00ABConnector\u00BB\n"
         "// `POST /api/integration/execute/?format=json`\n"
         "m: User>FortiSOAR|execute(config, operation, params)\n"
         "m: FortiSOAR>connector.py|execute(config, operation, params, params)\n"
         "m: connector.py>connector.py|supported_operations(operation)\n"
         "r: connector.py>connector.py|result\nr: connector.py>FortiSOAR|result\n"
         "r: FortiSOAR>User|result"},
    };
    for (const KindReading& reading : readings) {
        std::optional<MermaidDiagram> parsed;
        const auto* diagram =
            expectReadAndDrawn<ZenUML>("zenuml", reading, zenumlFacts, {}, parsed);
        if (!diagram)
            continue;
        // Each message runs from its sender's lifeline to its receiver's.
        const ZenUMLLayout laid =
            DiagramLayoutEngine::layout(*diagram, DiagramRenderer::textMeasurer());
        ASSERT_EQ(laid.arrows.size(), diagram->messages.size()) << reading.file;
        const auto lifeline = [&](const std::string& id) {
            for (std::size_t i = 0; i < diagram->participants.size(); ++i)
                if (diagram->participants[i].id == id)
                    return laid.participants[i].centerX;
            return -1000.0;
        };
        // An empty end is the diagram's left edge, left of every box.
        const double edge = laid.participants.front().frame.minX() - 20;
        const auto endsAt = [&](double x, const std::string& id) {
            if (id.empty())
                EXPECT_LT(x, edge) << reading.file;
            else
                EXPECT_NEAR(x, lifeline(id), 0.5) << reading.file;
        };
        for (std::size_t i = 0; i < laid.arrows.size(); ++i) {
            const auto& message = diagram->messages[i];
            endsAt(laid.arrows[i].fromX, message.from);
            if (!message.isSelf)
                endsAt(laid.arrows[i].toX, message.to);
            EXPECT_EQ(laid.arrows[i].dashed, message.isReply) << reading.file;
            EXPECT_EQ(laid.arrows[i].fromOutside, message.from.empty() && !message.isSelf)
                << reading.file;
        }
        // Every fragment is framed; every comment line is shown, its emphasis as plain text.
        EXPECT_EQ(laid.frames.size(), diagram->fragments.size()) << reading.file;
        const auto scene = MermaidRenderer::renderScene(
            fixtureText("zenuml", reading.file), testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(scene) << reading.file;
        const std::string drawn = drawnTexts(*scene);
        for (const auto& fact : linesOf(reading.facts)) {
            if (!base::text::startsWith(fact, "// "))
                continue;
            std::string plain;
            for (const auto& run : DiagramLayoutEngine::emphasisRuns(fact.substr(3)))
                plain += run.text;
            std::erase(plain, '`');  // the comments of the readings close every code span
            EXPECT_NE(drawn.find(squeezed(plain)), std::string::npos)
                << reading.file << ": " << plain;
        }
    }
}

// What ZenUML writes beyond its calls, drawn: a call at the top comes in from the diagram's
// edge with a dot there, replies are dashed arrows back to the caller carrying their value,
// fragments are framed with their kind, condition and sections, comments are shown as text.
TEST(StatementsAsWritten, ZenUMLRepliesCommentsFragmentsAndCallsFromOutsideDrawn) {
    const std::string source =
        "zenuml\n"
        "// busca o **livro**\n"
        "livro = Loja.Buscar(id) {\n"
        "  if(Livro.ativo) {\n"
        "    Estoque.Ver(id)\n"
        "  } else {\n"
        "    return nada\n"
        "  }\n"
        "  while(mais) {\n"
        "    Estoque.Proximo()\n"
        "  }\n"
        "}\n";
    EXPECT_TRUE(MermaidParser::leftOutOfDrawing(source).empty());
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    std::vector<std::string> texts;
    std::vector<const RenderScene::Polyline*> arrows;
    std::vector<Rect> boxes;
    std::vector<Point> dots;
    for (const auto& element : scene->elements) {
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            texts.push_back(text->string);
        if (const auto* line = std::get_if<RenderScene::Polyline>(&element); line && line->endArrow)
            arrows.push_back(line);
        if (const auto* shape = std::get_if<RenderScene::Shape>(&element)) {
            const auto* box = std::get_if<RenderScene::RoundedRect>(&shape->path);
            if (box && box->radius == 6)  // a participant's
                boxes.push_back(box->rect);
            if (const auto* dot = std::get_if<RenderScene::Ellipse>(&shape->path))
                dots.push_back(dot->rect.center());
        }
    }
    for (const char* shown : {"busca o livro", "Buscar(id)", "Ver(id)", "Proximo()", "nada",
                              "livro", "alt", "[Livro.ativo]", "[else]", "loop", "[mais]"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    // Buscar, Ver, the reply nada, Proximo, the reply livro; replies dashed.
    ASSERT_EQ(arrows.size(), 5u);
    const std::vector<bool> dashed = {false, false, true, false, true};
    for (std::size_t i = 0; i < arrows.size(); ++i)
        EXPECT_EQ(arrows[i]->stroke.dashed, dashed[i]) << i;
    // The call from outside starts at a dot left of every box; the replies go back there.
    ASSERT_FALSE(boxes.empty());
    double left = boxes.front().minX();
    for (const Rect& box : boxes)
        left = std::min(left, box.minX());
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_LT(dots[0].x, left);
    EXPECT_EQ(arrows[0]->points.front(), dots[0]);
    EXPECT_EQ(arrows[2]->points.back().x, dots[0].x);
    EXPECT_EQ(arrows[4]->points.back().x, dots[0].x);
    EXPECT_GT(arrows[0]->points.back().x, left);
    auto image = MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(image);
    testing::savePicture(image->rasterize(2), "zenuml_replies_fragments_outside.png");
}

// A ZenUML group is a labelled band round the heads of its participants, and no one else's; a
// return written at the top with no participant making the calls there goes back out to the
// diagram's edge from the participant called last.
TEST(StatementsAsWritten, ZenUMLGroupsFramedAndReturnsAtTheTopGoOut) {
    const std::string source =
        "zenuml\n"
        "Caixa.Abrir()\n"
        "Fiscal\n"
        "group \"Frente de loja\" {\n"
        "  @Boundary Site\n"
        "  Caixa\n"
        "}\n"
        "group {\n"
        "  Estoque\n"
        "}\n"
        "Estoque.Ver(id)\n"
        "return total\n";
    EXPECT_TRUE(MermaidParser::leftOutOfDrawing(source).empty());
    const auto parsed = MermaidParser::parse(source);
    ASSERT_TRUE(parsed && std::holds_alternative<ZenUML>(parsed->value()));
    const auto& diagram = std::get<ZenUML>(parsed->value());
    const ZenUMLLayout laid = DiagramLayoutEngine::layout(diagram, DiagramRenderer::textMeasurer());
    std::map<std::string, Rect> heads;
    for (std::size_t i = 0; i < laid.participants.size(); ++i)
        heads[diagram.participants[i].id] = laid.participants[i].frame;
    ASSERT_EQ(laid.groups.size(), 2u);
    const std::vector<std::set<std::string>> members = {{"Site", "Caixa"}, {"Estoque"}};
    for (std::size_t g = 0; g < laid.groups.size(); ++g) {
        const Rect& band = laid.groups[g].rect;
        for (const auto& [id, head] : heads) {
            const bool inside = holds(band, head);
            const bool apart = head.maxX() < band.minX() || head.minX() > band.maxX();
            EXPECT_TRUE(members[g].contains(id) ? inside : apart) << g << " " << id;
        }
        // The label above the heads, the band down the lifelines.
        EXPECT_LE(band.minY() + 18, heads.at("Estoque").minY()) << g;
        EXPECT_GE(band.maxY(), laid.participants.front().lifelineBottom) << g;
    }
    EXPECT_EQ(laid.groups[0].label, std::optional<std::string>("Frente de loja"));
    EXPECT_EQ(laid.groups[1].label, std::nullopt);
    // The return: a dashed arrow from Estoque's lifeline out past every box.
    ASSERT_FALSE(laid.arrows.empty());
    const auto& reply = laid.arrows.back();
    EXPECT_TRUE(reply.dashed);
    EXPECT_EQ(reply.label, "total");
    EXPECT_EQ(reply.fromX, laid.participants.back().centerX);
    EXPECT_LT(reply.toX, laid.participants.front().frame.minX());
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string drawn = drawnTexts(*scene);
    for (const char* shown : {"Frente de loja", "total", "«Boundary»"})
        EXPECT_NE(drawn.find(squeezed(shown)), std::string::npos) << shown;
    auto image = MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(image);
    EXPECT_EQ(testing::pictureFault(*image), "");
    testing::savePicture(image->rasterize(2), "zenuml_groups_and_top_return.png");
}

// A group holds the labels beside its members' calls on themselves, so that its side crosses
// none; a comment's code is shown without its backquotes; stereotypes are shown.
TEST(StatementsAsWritten, ZenUMLGroupsHoldTheirMembersLoopsAndCommentsShowCode) {
    const std::string source =
        "zenuml\n"
        "@ECS Soar\n"
        "group Conector {\n"
        "  @Entity <<Connector>> \"connector.py\"\n"
        "}\n"
        "// reads `config` first\n"
        "Soar->\"connector.py\".execute(config) {\n"
        "  supported_operations(operation) {\n"
        "    return result\n"
        "  }\n"
        "}\n";
    const auto parsed = MermaidParser::parse(source);
    ASSERT_TRUE(parsed && std::holds_alternative<ZenUML>(parsed->value()));
    const auto& diagram = std::get<ZenUML>(parsed->value());
    const ZenUMLLayout laid = DiagramLayoutEngine::layout(diagram, DiagramRenderer::textMeasurer());
    ASSERT_EQ(laid.groups.size(), 1u);
    const Rect& band = laid.groups[0].rect;
    int loops = 0;
    for (const auto& arrow : laid.arrows) {
        if (!arrow.isSelf)
            continue;
        ++loops;
        const double labelEnd =
            arrow.toX + 6 + DiagramRenderer::textMeasurer()(arrow.label, 10).width;
        EXPECT_LT(labelEnd, band.maxX()) << arrow.label;
    }
    EXPECT_EQ(loops, 2);
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    std::vector<std::string> texts;
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            texts.push_back(text->string);
    for (const char* shown :
         {"reads config first", "\u00ABECS\u00BB", "\u00ABEntity\u00BB \u00ABConnector\u00BB",
          "connector.py", "supported_operations(operation)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    auto image = MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(image);
    EXPECT_EQ(testing::pictureFault(*image), "");
    testing::savePicture(image->rasterize(2), "zenuml_group_loops_and_code.png");
}

std::vector<std::string> swimlaneFacts(const SwimlaneDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& lane : diagram.lanes)
        facts.push_back("lane: " + lane.id + "=" + lane.label);
    for (const auto& node : diagram.nodes)
        facts.push_back("n: " + node.laneID + ">" + node.id + "|" + node.label);
    for (const auto& edge : diagram.edges)
        facts.push_back("e: " + edge.from + ">" + edge.to + "|" + edge.label.value_or(""));
    return facts;
}

std::vector<std::string> ishikawaFacts(const IshikawaDiagram& diagram) {
    std::vector<std::string> facts{"problem: " + diagram.problem};
    for (const auto& cause : diagram.causes) {
        facts.push_back("cause: " + cause.label);
        for (const auto& sub : cause.subCauses)
            facts.push_back("sub: " + sub);
    }
    return facts;
}

std::vector<std::string> eventModelingFacts(const EventModelingDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& frame : diagram.frames)
        facts.push_back("f: " + std::to_string(frame.timeframe) + " " +
                        std::string(rawValue(frame.kind)) + "=" + frame.entity);
    return facts;
}

std::vector<std::string> vennFacts(const VennDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& set : diagram.sets)
        facts.push_back("set: " + set.id + ":" + number(set.size) + "|" +
                        set.label.value_or(set.id));
    for (const auto& overlap : diagram.overlaps)
        facts.push_back("overlap: " + joined(overlap.ids, ",") + "|" + overlap.label);
    return facts;
}

void addTreeViewFacts(const TreeViewNode& node, int depth, std::vector<std::string>& facts) {
    facts.push_back("t: " + std::to_string(depth) + (node.isDirectory ? "/" : "") + "=" +
                    node.label);
    if (node.description)
        facts.push_back("desc: " + *node.description);
    for (const auto& child : node.children)
        addTreeViewFacts(child, depth + 1, facts);
}

std::vector<std::string> treeViewFacts(const TreeViewDiagram& diagram) {
    std::vector<std::string> facts;
    for (const auto& root : diagram.roots)
        addTreeViewFacts(root, 0, facts);
    return facts;
}

std::vector<std::string> wardleyFacts(const WardleyMap& map) {
    std::vector<std::string> facts;
    if (map.title)
        facts.push_back("title: " + *map.title);
    for (const auto& c : map.components)
        facts.push_back(std::string(c.isAnchor ? "a: " : "c: ") + number(c.visibility) + "," +
                        number(c.evolution) + "=" + c.name);
    for (const auto& link : map.links)
        facts.push_back("l: " + link.from + ">" + link.to + "|");
    for (const auto& evolve : map.evolves)
        facts.push_back("ev: " + evolve.name + ">" + number(evolve.target) + "|");
    for (const auto& note : map.notes)
        facts.push_back("note: " + number(note.visibility) + "," + number(note.evolution) + "=" +
                        note.text);
    return facts;
}

std::vector<std::string> cynefinFacts(const CynefinDiagram& diagram) {
    std::vector<std::string> facts;
    if (diagram.title)
        facts.push_back("title: " + *diagram.title);
    for (const auto& [domain, items] : diagram.items) {
        std::string fact = "domain: " + std::string(rawValue(domain));
        for (const auto& item : items)
            fact += "|" + item;
        facts.push_back(fact);
    }
    for (const auto& t : diagram.transitions)
        facts.push_back("t: " + std::string(rawValue(t.from)) + ">" + std::string(rawValue(t.to)) +
                        "|" + t.label.value_or(""));
    return facts;
}

// Real diagrams of the method, tree and lane kinds: swimlanes with their lanes, nodes and
// links, fishbones with their causes, event models with their frames, Venn sets and overlaps,
// file trees, Wardley maps with their components, links and notes, Cynefin domains with their
// items and transitions. Every text of the reading is drawn.
TEST(StatementsAsWritten, LaneTreeAndMethodDiagramsFromOtherProjectsDrawnWhole) {
    const KindReading swimlanes[] = {
        {"mermaid_examples_1",
         "lane: Customer=Customer\nlane: Support=Support\nlane: Engineering=Engineering\n"
         "n: Customer>request|Request service\nn: Customer>receive|Receive update\n"
         "n: Support>triage|Triage request\nn: Support>answer|Send answer\n"
         "n: Engineering>investigate|Investigate issue\nn: Engineering>fix|Prepare fix\n"
         "e: request>triage|\ne: triage>answer|Known issue\n"
         "e: triage>investigate|Needs code change\ne: investigate>fix|\ne: fix>answer|\n"
         "e: answer>receive|"},
        {"mermaid_examples_2",
         "lane: sales=Sales team\nlane: finance=Finance team\nn: sales>lead|Qualify lead\n"
         "n: sales>quote|Prepare quote\nn: finance>review|Terms OK?\n"
         "n: finance>approve|Approved\ne: lead>quote|\ne: quote>review|\n"
         "e: review>approve|Yes\ne: review>quote|No"},
    };
    for (const KindReading& reading : swimlanes) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<SwimlaneDiagram>("swimlane", reading, swimlaneFacts, {}, parsed);
    }
    const KindReading ishikawas[] = {
        // LENS and SENSOR hold causes of their own: a third level, drawn as sub-causes of
        // Equipment in the order written.
        {"mermaid_examples_1",
         "problem: Blurry Photo\ncause: Process\nsub: Out of focus\nsub: Shutter speed too slow\n"
         "sub: Protective film not removed\nsub: Beautification filter applied\ncause: User\n"
         "sub: Shaky hands\ncause: Equipment\nsub: LENS\nsub: Inappropriate lens\n"
         "sub: Damaged lens\nsub: Dirty lens\nsub: SENSOR\nsub: Damaged sensor\n"
         "sub: Dirty sensor\ncause: Environment\nsub: Subject moved too quickly\nsub: Too dark",
         "24@13"},
        {"mermaid_examples_2",
         "problem: Late Food Delivery\ncause: Process\nsub: Orders batched too long\n"
         "sub: Kitchen queue not prioritized\ncause: People\nsub: Not enough drivers on shift\n"
         "sub: New cook still in training\ncause: Equipment\nsub: Oven capacity too small\n"
         "sub: Delivery bags lose heat\ncause: Environment\nsub: Heavy rain\n"
         "sub: Road construction on main route\ncause: Measurement\n"
         "sub: No alert when prep time exceeds target"},
    };
    for (const KindReading& reading : ishikawas) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<IshikawaDiagram>("ishikawa", reading, ishikawaFacts, {}, parsed);
    }
    const KindReading eventModels[] = {
        // Frame 4 is a reset frame ("rf"): it starts a chain of its own. The example data
        // blocks and their references are named in the warnings.
        {"mermaid_examples_2",
         "f: 1 ui=CartUI\nf: 2 command=AddItem\nf: 3 event=ItemAdded\n"
         "f: 4 event=Warehouse.StockChanged\nf: 5 processor=StockProcessor\n"
         "f: 6 command=UpdateAvailability\nf: 7 event=Shop.AvailabilityUpdated",
         "25@4"},
    };
    for (const KindReading& reading : eventModels) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<EventModelingDiagram>("event_modeling", reading, eventModelingFacts, {},
                                                 parsed);
    }
    const std::map<std::string, std::vector<std::string>> vennTitles = {
        {"mermaid_examples_1", {"Finding the Product Sweet Spot"}},
        {"mermaid_examples_2", {"Where our teams overlap"}},
    };
    const KindReading venns[] = {
        {"mermaid_examples_1",
         "set: Desirable:1|Desirable\nset: Feasible:1|Feasible\nset: Viable:1|Viable\n"
         "overlap: Desirable,Feasible|Worth prototyping\noverlap: Feasible,Viable|Cheap to run\n"
         "overlap: Desirable,Viable|Hard to build\noverlap: Desirable,Feasible,Viable|Sweet spot"},
        // The texts inside the sets and the overlap (React, CSS, …), the overlap's size and
        // the sets' fills are named in the warnings.
        {"mermaid_examples_2", "set: FE:18|Frontend\nset: BE:22|Backend\noverlap: FE,BE|Full-stack",
         "26@4 27@9 28@11"},
    };
    for (const KindReading& reading : venns) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<VennDiagram>("venn", reading, vennFacts, vennTitles.at(reading.file),
                                        parsed);
    }
    const KindReading trees[] = {
        {"mermaid_examples_2",
         "t: 0=Team Drive\nt: 1=Quarterly Reports\nt: 2=Q1 Review.pdf\nt: 2=Q2 Review.pdf\n"
         "t: 1=Brand Assets\nt: 2=logo.svg\nt: 2=style guide.md\nt: 1=Meeting Notes"},
        // The class and the icons of the entries are named in the warnings.
        {"mermaid_examples_3",
         "t: 0/=src\nt: 1=App.tsx\ndesc: main component\nt: 1=index.js\ndesc: entry point\n"
         "t: 1=styles.css\nt: 0/=data\nt: 1=model.bin\nt: 0=.env\n"
         "desc: environment variables\nt: 0=Dockerfile\nt: 0=package.json",
         "29@8"},
        {"mermaid_examples_4",
         "t: 0/=my-project\nt: 1/=src\nt: 2=App.tsx\nt: 2=utils.ts\nt: 1=Dockerfile\n"
         "t: 1=notes.txt\nt: 1=README.md"},
        {"mermaid_examples_5",
         "t: 0/=🚀 rocket-app\nt: 1/=📦 packages\nt: 2/=🎨 ui\nt: 2/=🛠️ utils\nt: "
         "1/=🧪 "
         "tests\n"
         "t: 1=📝 README.md\nt: 1=⚙️ config.yaml"},
    };
    for (const KindReading& reading : trees) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<TreeViewDiagram>("tree_view", reading, treeViewFacts, {}, parsed);
    }
    const std::map<std::string, std::vector<std::string>> wardleyStages = {
        {"mermaid_examples_2", {"Unmodelled", "Divergent", "Convergent", "Modelled"}},
        {"mermaid_examples_3", {}},
        {"mermaid_examples_4", {}},
    };
    const KindReading wardleys[] = {
        {"mermaid_examples_2",
         "title: Data Evolution Pipeline\nc: 0.95,0.05=User Needs\nc: 0.8,0.15=Data Collection\n"
         "c: 0.7,0.35=Custom Analytics\nc: 0.65,0.65=Standardized Reports\n"
         "c: 0.6,0.85=Commodity Storage\nl: User Needs>Data Collection|\n"
         "l: Data Collection>Custom Analytics|\nl: Custom Analytics>Standardized Reports|\n"
         "l: Standardized Reports>Commodity Storage|\nev: Custom Analytics>0.6|\n"
         "ev: Standardized Reports>0.85|"},
        // The pipeline's components stand on their pipeline's line, at the evolution each
        // gives.
        {"mermaid_examples_3",
         "title: Kettle Evolution Pipeline\nc: 0.57,0.45=Kettle\nc: 0.1,0.7=Power\n"
         "c: 0.57,0.35=Campfire Kettle\nc: 0.57,0.53=Electric Kettle\nc: 0.57,0.72=Smart Kettle\n"
         "l: Kettle>Power|\nl: Campfire Kettle>Kettle|\nl: Electric Kettle>Kettle|\n"
         "l: Smart Kettle>Kettle|",
         "32@10"},
        // The annotations and the deaccelerator are named in the warnings.
        {"mermaid_examples_4",
         "title: GPT Tokeniser\na: 0.9,0.58=GPT Tokeniser\nc: 0.81,0.58=tokeniser\n"
         "c: 0.6,0.32=encoder\nc: 0.6,0.72=decoder\nc: 0.72,0.53=methodology\n"
         "c: 0.68,0.26=training code\nc: 0.65,0.37=inference code\nc: 0.53,0.5=algo\n"
         "c: 0.81,0.65=GPT2\nc: 0.81,0.73=GPT3\nc: 0.81,0.77=GPT4\nc: 0.81,0.37=GPT5\n"
         "c: 0.81,0.17=GPT6\nc: 0.81,0.13=GPT7\nc: 0.29,0.34=tokeniser training data\n"
         "c: 0.59,0.26=special tokens\nc: 0.17,0.74=UTF8\nc: 0.41,0.56=token vocabulary\n"
         "c: 0.53,0.76=byte pair encoding (BPE)\nc: 0.15,0.37=english text data\n"
         "c: 0.15,0.3=code data\nc: 0.15,0.23=foreign text data\nc: 0.35,0.84=python\n"
         "c: 0.25,0.8=sentencepiece\nc: 0.27,0.86=IDE\nc: 0.53,0.18=MEGABYTE\n"
         "c: 0.6,0.21=text merging rules\nc: 0.67,0.58=security framework\n"
         "c: 0.06,0.55=Unicode Consortium\nc: 0.13,0.72=Unicode License v3\n"
         "c: 0.81,0.11=tokeniser v1\nc: 0.81,0.8=tokeniser v2\nc: 0.72,0.2=methodology v1\n"
         "c: 0.72,0.8=methodology v2\nc: 0.53,0.14=algo v1\nc: 0.53,0.8=algo v2\n"
         "l: GPT Tokeniser>tokeniser|\nl: tokeniser>methodology|\n"
         "l: methodology>training code|\nl: methodology>inference code|\n"
         "l: methodology>security framework|\nl: training code>special tokens|\n"
         "l: training code>python|\nl: algo>tokeniser training data|\n"
         "l: training code>text merging rules|\nl: training code>encoder|\n"
         "l: inference code>decoder|\nl: encoder>algo|\nl: decoder>algo|\n"
         "l: algo>token vocabulary|\nl: byte pair encoding (BPE)>UTF8|\nl: MEGABYTE>UTF8|\n"
         "l: UTF8>Unicode License v3|\nl: Unicode License v3>Unicode Consortium|\n"
         "l: tokeniser training data>english text data|\n"
         "l: tokeniser training data>code data|\n"
         "l: tokeniser training data>foreign text data|\nl: python>IDE|\n"
         "l: python>sentencepiece|\n"
         "note: 0.04,0.35=Voting members: Adobe, Amazon, Apple, Google, Meta, Microsoft, "
         "Netflix, Salesforce",
         "32@69 31@84 30@86"},
    };
    for (const KindReading& reading : wardleys) {
        std::optional<MermaidDiagram> parsed;
        const auto* map = expectReadAndDrawn<WardleyMap>("wardley", reading, wardleyFacts,
                                                         wardleyStages.at(reading.file), parsed);
        if (!map)
            continue;
        // No label lies over another label or over a note.
        const WardleyLayout laid =
            DiagramLayoutEngine::layout(*map, DiagramRenderer::textMeasurer());
        const auto meet = [](const Rect& a, const Rect& b) {
            return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
                   b.minY() < a.maxY();
        };
        for (std::size_t i = 0; i < laid.nodes.size(); ++i) {
            for (std::size_t j = i + 1; j < laid.nodes.size(); ++j)
                EXPECT_FALSE(meet(laid.nodes[i].labelFrame, laid.nodes[j].labelFrame))
                    << reading.file << ": " << laid.nodes[i].name << ", " << laid.nodes[j].name;
            for (const auto& note : laid.notes) {
                const Size text = DiagramRenderer::textMeasurer()(note.text, 10.5);
                EXPECT_FALSE(meet(laid.nodes[i].labelFrame, Rect::centeredAt(note.center, text)))
                    << reading.file << ": " << laid.nodes[i].name << " under a note";
            }
        }
    }
    const KindReading cynefins[] = {
        {"mermaid_examples_1",
         "title: Incident Response\ndomain: complex|Investigate root cause|Run chaos experiment\n"
         "domain: complicated|Analyze performance data|Expert review needed\n"
         "domain: clear|Restart service|Apply known fix\ndomain: chaotic|Page on-call immediately\n"
         "domain: confusion|Unknown failure mode\nt: complex>complicated|Pattern identified\n"
         "t: clear>chaotic|Complacency"},
    };
    for (const KindReading& reading : cynefins) {
        std::optional<MermaidDiagram> parsed;
        expectReadAndDrawn<CynefinDiagram>("cynefin", reading, cynefinFacts, {}, parsed);
    }
    // A flowchart's shapes with no outline of their own ("manual-input", "docs", "procs") are
    // drawn as boxes and named, at the first line that writes one.
    EXPECT_EQ(leftOutWords(fixtureText(".", "mermaid_examples2_shapes")), "33@2");
    // A thick link is drawn as an ordinary one and named.
    EXPECT_EQ(leftOutWords(fixtureText(".", "beautiful_mermaid_edge_styles_test_107")), "34@5");
}

// A main branch named in the front matter's settings labels its line, and "checkout" of
// that name stays on it.
TEST(StatementsAsWritten, GitMainBranchNamedInFrontMatterLabelsItsLine) {
    const std::string source =
        "---\nconfig:\n  gitGraph:\n    mainBranchName: 'master'\n---\ngitGraph TB:\n"
        "  commit id: 'base'\n  branch develop\n  commit id: 'work'\n  checkout master\n"
        "  merge develop tag: 'v1.0.0'\n";
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    std::vector<std::string> texts;
    for (const auto& element : scene->elements)
        if (const auto* text = std::get_if<RenderScene::Text>(&element))
            texts.push_back(text->string);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "master"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "main"), texts.end());
}

// A lane change rising from a tagged commit rises past the commit's tag badge, not through
// it: here the cherry-picked commit's long badge and the merge back onto main.
TEST(StatementsAsWritten, GitLaneChangesRisePastTagBadges) {
    const std::string source = fixtureText("git", "childcare_checker_hotfix_flow");
    const auto parsed = MermaidParser::parse(source);
    const auto* graph = parsed ? std::get_if<GitGraph>(&*parsed) : nullptr;
    ASSERT_TRUE(graph);
    const TextMeasurer& measure = DiagramRenderer::textMeasurer();
    const GitGraphLayout laid = DiagramLayoutEngine::layout(*graph, measure);
    for (const auto& commit : laid.commits) {
        if (!commit.tag)
            continue;
        const Rect badge = gitTagBadge(laid, commit.center, measure(*commit.tag, 8.5).width);
        for (const auto& edge : laid.edges) {
            const Rect run{std::min(edge.from.x, edge.to.x), std::min(edge.from.y, edge.to.y),
                           std::abs(edge.to.x - edge.from.x), std::abs(edge.to.y - edge.from.y)};
            EXPECT_FALSE(overlap(badge.outset(1, 1), run.outset(0.5, 0.5)))
                << *commit.tag << " crossed by the edge from (" << edge.from.x << ", "
                << edge.from.y << ") to (" << edge.to.x << ", " << edge.to.y << ")";
        }
    }
}

// A kanban column or card written in double quotes is drawn without them.
TEST(StatementsAsWritten, KanbanQuotedTextsDrawnWithoutQuotes) {
    const std::string source =
        "kanban\n  todo[To Do]\n    t3[Review Report]\n"
        "  review[\"Review/Testing (1)\"]\n    r8[\"Manage User\"]\n";
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    const std::string drawn = drawnTexts(*scene);
    EXPECT_NE(drawn.find(squeezed("Review/Testing (1)")), std::string::npos);
    EXPECT_NE(drawn.find("ManageUser"), std::string::npos);
    EXPECT_EQ(drawn.find('"'), std::string::npos);
}

// A kanban card whose quoted text runs over several lines is one card drawn with its lines;
// a ZenUML call whose quoted method name holds colons goes to the participant before the dot.
TEST(StatementsAsWritten, QuotedTextsOverLinesAndColonsInMethodNamesDrawnAsWritten) {
    const auto board = MermaidRenderer::renderScene(
        "kanban\n  Fazendo\n    c2[\"Revisar\n    contrato\"]\n    c3[Testes]\n",
        testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(board);
    const std::string cards = drawnTexts(*board);
    EXPECT_NE(cards.find("Revisar"), std::string::npos);
    EXPECT_NE(cards.find("contrato"), std::string::npos);
    EXPECT_EQ(cards.find_first_of("\"[]"), std::string::npos) << cards;
    expectWholePicture("kanban\n  Fazendo\n    c2[\"Revisar\n    contrato\"]\n    c3[Testes]\n",
                       "as_written_kanban_card_over_lines.png", true);

    const auto calls = MermaidRenderer::renderScene(
        "zenuml\n  Api -> Cache.\"HGET conta:7:saldo\" {\n    Cache -> Api: 1\n  }\n",
        testing::slideTheme(), DiagramSpacing::regular);
    ASSERT_TRUE(calls);
    const std::string drawn = drawnTexts(*calls);
    EXPECT_NE(drawn.find(squeezed("HGET conta:7:saldo")), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find('"'), std::string::npos) << drawn;
    expectWholePicture(
        "zenuml\n  Api -> Cache.\"HGET conta:7:saldo\" {\n    Cache -> Api: 1\n  }\n",
        "as_written_zenuml_quoted_method.png", true);
}

}  // namespace
}  // namespace coralith
