// Flowcharts written as other projects write them, read as their authors meant them and
// drawn whole: every edge of the source runs from the node or box it names to the node or
// box it names, and every node sits inside the boxes of the subgraphs that hold it.
#include <gtest/gtest.h>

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
#include "coralith/layout/label_text.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"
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

// The node or box whose outline the point lies on, "?" when none or several do; the ids in
// `diamonds` are drawn as diamonds in their frames.
std::string endAt(Point p, const std::map<std::string, Rect>& frames,
                  const std::set<std::string>& diamonds) {
    std::string found = "?";
    for (const auto& [id, frame] : frames) {
        if (diamonds.count(id) ? onDiamond(p, frame) : onBorder(p, frame)) {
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

// The edges of `source` as its parse reads them and as its layout draws them, set against
// the edges its author wrote, and the boxes that must hold each node. Returns how many of the
// written edges are drawn from the right node or box to the right one.
std::size_t expectDrawnWhole(const std::string& name, const std::string& source,
                             const std::vector<std::pair<std::string, std::string>>& edges,
                             const std::vector<std::pair<std::string, std::string>>& inside,
                             const std::vector<std::string>& shown = {}) {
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
    std::set<std::string> diamonds;
    for (const auto& node : laid.nodes) {
        frames.emplace(node.id, node.frame);
        if (node.shape == Flowchart::NodeShape::diamond)
            diamonds.insert(node.id);
    }
    std::map<std::string, Rect> titled;  // boxes by their titles, as anonymous ones are known
    for (const auto& box : laid.containers) {
        frames.emplace(box.id, box.frame);
        titled.emplace(box.label, box.frame);
    }
    std::multiset<std::pair<std::string, std::string>> drawn, wanted(edges.begin(), edges.end());
    for (const auto& edge : laid.edges)
        drawn.emplace(endAt(edge.points.front(), frames, diamonds),
                      endAt(edge.points.back(), frames, diamonds));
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

    // The drawn scene holds one line per written edge and the texts asked for, and the picture
    // is whole.
    const auto scene =
        MermaidRenderer::renderScene(source, testing::slideTheme(), DiagramSpacing::regular);
    EXPECT_TRUE(scene) << name;
    if (scene) {
        std::size_t lines = 0;
        std::set<std::string> texts;
        for (const auto& element : scene->elements) {
            lines += std::holds_alternative<RenderScene::Polyline>(element) ? 1 : 0;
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
        const std::size_t drawn =
            expectDrawnWhole(std::string("npm_chart_") + c.file, source, edges, inside);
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
    }
    std::cout << std::size(charts) << " charts, " << whole << " drawn whole; " << edgesDrawn
              << " of " << edgesWritten << " edges drawn end to end\n";
}

}  // namespace
}  // namespace coralith
