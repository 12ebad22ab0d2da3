#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "coralith/import/dot_exporter.h"
#include "coralith/import/dot_parser.h"
#include "coralith/import/wendril_parser.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/import/dot_check.h"

namespace coralith {
namespace {

using Shape = Flowchart::NodeShape;
using DOTExporter::exportDOT;
using DOTExporter::ident;

TEST(DOTExporterTest, EmptyChartNodesAndEdges) {
    EXPECT_EQ(exportDOT(Flowchart{}), "digraph G {\n  rankdir=TB;\n}\n");
    Flowchart chart;
    chart.direction = Flowchart::Direction::rightLeft;
    chart.nodes = {{"a", "a", Shape::rectangle},
                   {"b", "Line\n\"two\"", Shape::rounded},
                   {"c", "c", Shape::stateEnd}};
    chart.edges = {{"a", "b", std::nullopt, false, true, false},
                   {"a", "b", std::nullopt, false, false, false},
                   {"b", "c", "yes", true, false, true},
                   {"c", "a", "", false, true, true}};
    EXPECT_EQ(exportDOT(chart),
              "digraph G {\n  rankdir=RL;\n  a [shape=box];\n"
              "  b [label=\"Line\\n\\\"two\\\"\", shape=ellipse];\n  c [shape=circle];\n"
              "  a -> b;\n  a -> b [dir=none];\n  b -> c [label=\"yes\", style=dashed, dir=back];\n"
              "  c -> a [dir=both];\n}\n");
    EXPECT_TRUE(testing::dotReads("export_basic", exportDOT(chart)));
}

TEST(DOTExporterTest, IdentifiersBareOrQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"_x1", "_x1"},
        {"größe", "größe"},
        {"B2", "B2"},
        {"1a", "\"1a\""},
        {"a b", "\"a b\""},
        {"a-b", "\"a-b\""},
        {"Node", "\"Node\""},
        {"Graph", "\"Graph\""},
        {"", "\"\""},
        {"x\\", "\"x\\\\\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"tab\there", "\"tab\there\""},
        {"a\\\\b", "\"a\\\\\\\\b\""},
        {"\\x\\", "\"\\\\x\\\\\""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ident(text), expected) << text;
}

TEST(DOTExporterTest, HostileLabelsRoundTripThroughTheReader) {
    Flowchart chart;
    const char* labels[] = {
        "ends in \\",     "quote \\\" inside", "\\\\",           "<b>tag</b> & ;",    "a\nb",
        "C:\\\\dir\\sub", "x\\\\\\y \\\\ z",   "\\\\\"\\\\\n\"", "\\\\\\ \\\\\\\\ \\"};
    int i = 0;
    for (const char* label : labels)
        chart.nodes.push_back({"n" + std::to_string(i++), label, Shape::rectangle});
    chart.edges.push_back({"n0", "n1", "edge \\\\ \\ \"x\"", false, true, false});
    const std::string text = exportDOT(chart);
    const auto back = DOTParser::parse(text);
    ASSERT_TRUE(back) << text;
    for (std::size_t k = 0; k < chart.nodes.size(); ++k)
        EXPECT_EQ(back->nodes[k].label, chart.nodes[k].label) << text;
    EXPECT_EQ(back->edges[0].label, "edge \\\\ \\ \"x\"");
    EXPECT_TRUE(testing::dotReads("export_hostile", text));
}

TEST(DOTExporterTest, BackslashesBeforeLettersComeBackAsWritten) {
    const std::string runs[] = {"\\", "\\\\", "\\\\\\", "\\\\\\\\"};
    std::vector<std::string> labels;
    for (const auto& run : runs) {
        for (const char* letter : {"n", "l", "r", "\"", "\n"}) {
            labels.push_back(run + letter);
            labels.push_back("x" + run + letter + "y" + run);
        }
    }
    labels.insert(labels.end(), {"\"\\\\\"\n\\\\n", "\\\"\\n\n\"\\", "\n\\\n", "a\tb\\\tc",
                                 // a backslash carrying a combining mark; one after a prefix mark
                                 "\\\xCC\x81n\\\\\xCC\x81\"", "\xD8\x80\\n\xD8\x80\\\""});
    Flowchart chart;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string id = "n" + std::to_string(i);
        chart.nodes.push_back({id, labels[i], Shape::rectangle});
        chart.edges.push_back({id, id, labels[i], false, true, false});
        chart.subgraphs.push_back({"cluster_" + id, labels[i], {id}, {}, std::nullopt});
    }
    const std::string text = exportDOT(chart);
    const auto back = DOTParser::parse(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->nodes.size(), labels.size());
    ASSERT_EQ(back->edges.size(), labels.size());
    ASSERT_EQ(back->subgraphs.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(back->nodes[i].label, labels[i]) << i;
        EXPECT_EQ(back->edges[i].label, labels[i]) << i;
        EXPECT_EQ(back->subgraphs[i].label, labels[i]) << i;
    }
    EXPECT_TRUE(testing::dotReads("export_backslash_runs", text));
}

TEST(DOTExporterTest, HTMLLabelsKeepEveryCharacterQuotedOnesAreUnescapedOnce) {
    const std::string source =
        "digraph {\n"
        "  a [label=<C:\\\\dir\\sub \\n \\\"q\\\" <b>bold</b>>];\n"
        "  b [label=\"C:\\\\dir\\sub \\\"q\\\"\"];\n"
        "  a -> b [label=<e\\\\f\\l>];\n"
        "  subgraph cluster_k { label=<k\\r\\\\>; c }\n"
        "}\n";
    const std::string html = R"(C:\\dir\sub \n \"q\" bold)";
    // Graphviz writes the nodes in its own order, under a default label of its own.
    const auto labelsOf = [](const Flowchart& chart) {
        const auto label = [&](const char* id) {
            for (const auto& node : chart.nodes)
                if (node.id == id)
                    return node.label;
            return std::string("-");
        };
        return std::vector<std::string>{label("a"), label("b"),
                                        chart.edges.at(0).label.value_or("-"),
                                        chart.subgraphs.at(0).label};
    };
    const std::vector<std::string> expected = {html, R"(C:\dir\sub "q")", R"(e\\f\l)", R"(k\r\\)"};
    const auto read = DOTParser::parse(source);
    ASSERT_TRUE(read) << source;
    EXPECT_EQ(labelsOf(*read), expected);
    // Written back and read again; and as Graphviz reads and writes the source.
    const std::string written = exportDOT(*read);
    const auto back = DOTParser::parse(written);
    ASSERT_TRUE(back) << written;
    EXPECT_EQ(labelsOf(*back), expected) << written;
    EXPECT_TRUE(testing::dotReads("html_labels_written", written));
    if (const auto canon = testing::dotCanon("html_labels_source", source)) {
        const auto graphviz = DOTParser::parse(*canon);
        ASSERT_TRUE(graphviz) << *canon;
        EXPECT_EQ(labelsOf(*graphviz), expected) << *canon;
    }
}

TEST(DOTExporterTest, IdsWithEscapesComeBackAsWritten) {
    // An id is no label: backslash-n in it stays two characters, a line feed stays one.
    Flowchart chart;
    const char* ids[] = {"a\\nb", "a\nb", "two\nlines", "q\"\\\"", "\\\\n", "cluster \\n"};
    for (const char* id : ids)
        chart.nodes.push_back({id, id, Shape::rectangle});
    chart.edges.push_back({ids[0], ids[1], std::nullopt, false, true, false});
    chart.subgraphs.push_back({"s\\n\n", "", {ids[5]}, {}, std::nullopt});
    const std::string text = exportDOT(chart);
    const auto back = DOTParser::parse(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->nodes.size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(back->nodes[i].id, ids[i]) << text;
        EXPECT_EQ(back->nodes[i].label, ids[i]) << text;
    }
    EXPECT_EQ(back->edges[0].from, ids[0]);
    EXPECT_EQ(back->edges[0].to, ids[1]);
    ASSERT_EQ(back->subgraphs.size(), 1u);
    EXPECT_EQ(back->subgraphs[0].id, "cluster_s\\n\n");
    EXPECT_EQ(back->subgraphs[0].nodeIDs, (std::vector<std::string>{ids[5]}));
    EXPECT_TRUE(testing::dotReads("export_escaped_ids", text));
}

TEST(DOTExporterTest, ClustersNestOnceAndCyclesLoseNoNode) {
    Flowchart chart;
    chart.nodes = {{"a", "a", Shape::rectangle},
                   {"b", "b", Shape::rectangle},
                   {"c", "c", Shape::rectangle},
                   {"d", "d", Shape::rectangle}};
    chart.subgraphs = {{"sub1", "Outer", {"a"}, {"Cluster_X"}, std::nullopt},
                       {"Cluster_X", "", {"b"}, {}, std::nullopt},
                       {"p", "", {"c"}, {"q"}, std::nullopt},
                       {"q", "", {"d"}, {"p"}, std::nullopt}};
    const std::string text = exportDOT(chart);
    EXPECT_EQ(text,
              "digraph G {\n  rankdir=TB;\n"
              "  subgraph cluster_sub1 {\n    label=\"Outer\";\n    a [shape=box];\n"
              "    subgraph Cluster_X {\n      b [shape=box];\n    }\n  }\n"
              "  subgraph cluster_p {\n    c [shape=box];\n    subgraph cluster_q {\n"
              "      d [shape=box];\n    }\n  }\n}\n");
    EXPECT_TRUE(testing::dotReads("export_clusters", text));

    // Deep nesting is written without recursion.
    Flowchart deep;
    deep.nodes = {{"leaf", "leaf", Shape::rectangle}};
    for (int k = 0; k < 5000; ++k) {
        deep.subgraphs.push_back({"s" + std::to_string(k), "", {}, {}, std::nullopt});
        if (k > 0)
            deep.subgraphs[k - 1].childIDs.push_back("s" + std::to_string(k));
    }
    deep.subgraphs.back().nodeIDs = {"leaf"};
    EXPECT_NE(exportDOT(deep).find("leaf [shape=box];"), std::string::npos);
}

TEST(DOTExporterTest, OnlyFlowchartsAndEveryImportedChartReadsInDot) {
    EXPECT_FALSE(exportDOT(*MermaidParser::parse("pie\n  \"a\" : 1\n")));
    const auto mermaid = MermaidParser::parse(
        "flowchart LR\n  A[Início] --> B{Escolha}\n  B -->|sim| C([Fim])\n  B -.-> D[(Dados)]\n"
        "  subgraph S [Grupo]\n    D\n  end\n  C --- E((x))\n  E <--> F{{hex}}\n");
    ASSERT_TRUE(mermaid);
    const auto text = exportDOT(*mermaid);
    ASSERT_TRUE(text);
    EXPECT_TRUE(testing::dotReads("export_mermaid", *text));

    const auto dot = DOTParser::parse(
        "digraph deploy { rankdir=LR; node [shape=box]; subgraph cluster_ci { label=\"CI\";"
        " build -> test } test -> deploy [label=\"ok\"]; deploy [shape=cylinder] }");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(testing::dotReads("export_dot", exportDOT(*dot)));

    const auto workflow = WendrilParser::parse(
        "workflow Release\n  agent Writer\n    model: fast\n  human Approve\n"
        "  edges\n    Writer -> Approve when ok == yes\n");
    ASSERT_TRUE(workflow);
    EXPECT_TRUE(testing::dotReads("export_wendril", exportDOT(*workflow)));
}

}  // namespace
}  // namespace coralith
