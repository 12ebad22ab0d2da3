#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "coralith/import/dot_lexer.h"
#include "coralith/import/dot_parser.h"
#include "coralith/import/import_text.h"

namespace coralith {
namespace {

using Kind = DOTToken::Kind;
using Shape = Flowchart::NodeShape;

std::vector<DOTToken> lex(std::string_view text) {
    return dot_lexer::tokenize(*import_text::charactersWithinLimit(text));
}

DOTToken id(std::string text, bool quoted = false) {
    return {Kind::id, std::move(text), quoted};
}
DOTToken mark(Kind kind) {
    return {kind, "", false};
}

TEST(DOTLexerTest, TokensOfOperatorsNumeralsAndIdentifiers) {
    const std::pair<const char*, std::vector<DOTToken>> cases[] = {
        {"a->b", {id("a"), mark(Kind::edge), id("b")}},
        {"a -- b", {id("a"), mark(Kind::edge), id("b")}},
        {"a->-b", {id("a"), mark(Kind::edge), id("b")}},
        {"-5 -.5 .5", {id("-5"), id("-.5"), id(".5")}},
        {"1.2.3", {id("1.2"), id(".3")}},
        {"x-5", {id("x"), id("-5")}},
        {"2abc", {id("2"), id("abc")}},
        {"größe 日本 e\xCC\x81x", {id("größe"), id("日本"), id("e\xCC\x81x")}},
        {"{ } [ ] ; , = : +",
         {mark(Kind::lbrace), mark(Kind::rbrace), mark(Kind::lbrack), mark(Kind::rbrack),
          mark(Kind::semi), mark(Kind::comma), mark(Kind::eq), mark(Kind::colon),
          mark(Kind::plus)}},
        {"a # hidden -> b\nc", {id("a"), id("c")}},
        {"a // x\r\nb /* c */ d /* open", {id("a"), id("b"), id("d")}},
        {"  // only\n/* comments */\n", {}},
        {"a ! & ? / b -", {id("a"), id("b")}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(lex(text), expected) << text;
}

TEST(DOTLexerTest, QuotedAndHTMLStrings) {
    const std::pair<const char*, std::string> cases[] = {
        {R"("a\nb")", "a\\nb"},
        {R"("say \"hi\"")", R"(say \"hi\")"},  // escapes stay as written
        {"\"one\\\ntwo\"", "onetwo"},
        {"\"one\\\r\ntwo\"", "onetwo"},
        {R"("x\\")", R"(x\\)"},  // the quote after a backslash pair closes
        {R"("x\\\\\n")", R"(x\\\\\n)"},
        {"\"\\\\\\\nz\"", "\\\\z"},  // a pair, then a line continuation
        {R"("open)", "open"},
        {"<<b>bold</b> text>", "bold text"},
        {"<a<br/>b>", "a\nb"},
        {"<<br/>>", ""},
        {"<x<sub>1</sub>   y>", "x1 y"},
        {"<unclosed <b>x", "unclosed x"},
    };
    for (const auto& [text, expected] : cases) {
        const auto tokens = lex(text);
        ASSERT_EQ(tokens.size(), 1u) << text;
        EXPECT_EQ(tokens[0], id(expected, true)) << text;
    }
    EXPECT_EQ(lex("a\r\n-> b"), lex("a\n-> b"));
}

TEST(DOTLexerTest, EscapesAreUndoneInOnePass) {
    // written, as an id, as a label
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"(a\nb)", R"(a\nb)", "a\nb"},
        {R"(a\\nb)", R"(a\nb)", R"(a\nb)"},
        {R"(a\\\nb)", R"(a\\nb)", "a\\\nb"},
        {R"(\l\r\N\G)", R"(\l\r\N\G)", "\n\n\\N\\G"},
        {R"(say \"hi\")", R"(say "hi")", R"(say "hi")"},
        {R"(\\\")", R"(\")", R"(\")"},
        {R"(ends in \)", R"(ends in \)", R"(ends in \)"},
    };
    for (const auto& [written, plain, label] : cases) {
        EXPECT_EQ(dot_lexer::plainText(written), plain) << written;
        EXPECT_EQ(dot_lexer::labelText(written), label) << written;
    }
}

std::vector<std::string> nodeIDs(const Flowchart& chart) {
    std::vector<std::string> ids;
    for (const auto& node : chart.nodes)
        ids.push_back(node.id);
    return ids;
}

TEST(DOTParserTest, NodesEdgesAndArrows) {
    const auto directed = DOTParser::parse("digraph { a -> b }");
    ASSERT_TRUE(directed);
    EXPECT_EQ(directed->nodes, (std::vector<Flowchart::Node>{{"a", "a", Shape::rectangle},
                                                             {"b", "b", Shape::rectangle}}));
    EXPECT_EQ(directed->edges, (std::vector<Flowchart::Edge>{{"a", "b", {}, false, true, false}}));
    const auto undirected = DOTParser::parse("graph { a -- b }");
    ASSERT_TRUE(undirected);
    EXPECT_FALSE(undirected->edges[0].hasArrow);
    EXPECT_FALSE(undirected->edges[0].backArrow);

    const auto styled = DOTParser::parse(
        "digraph { a:port -> b:port:ne [dir=back, style=dotted, label=\"x\\ny\"]"
        "; c -> d [style=\"bold,dashed\", dir=both]; e -> f [label=\"\"] }");
    ASSERT_TRUE(styled);
    ASSERT_EQ(styled->edges.size(), 3u);
    EXPECT_EQ(styled->edges[0], (Flowchart::Edge{"a", "b", "x\ny", true, false, true}));
    EXPECT_EQ(styled->edges[1], (Flowchart::Edge{"c", "d", std::nullopt, true, true, true}));
    EXPECT_FALSE(styled->edges[2].label);
    EXPECT_EQ(nodeIDs(*styled), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    const auto chains = DOTParser::parse("digraph { a -> b -> c; a -> {x y}; {p q} -> r }");
    ASSERT_TRUE(chains);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& e : chains->edges)
        pairs.emplace_back(e.from, e.to);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                         {"a", "b"}, {"b", "c"}, {"a", "x"}, {"a", "y"}, {"p", "r"}, {"q", "r"}}));
}

TEST(DOTParserTest, HeaderAndBodyMustBeWhole) {
    EXPECT_TRUE(DOTParser::parse("strict digraph \"G\" { a }"));
    for (const char* bad : {"digraph { a } ;", "digraph { }", "digraph { a", "flowchart { a }",
                            "digraph a", "", "  ", "\"digraph\" { a }"}) {
        EXPECT_FALSE(DOTParser::parse(bad)) << bad;
    }
}

TEST(DOTParserTest, ShapesLabelsAndScopedDefaults) {
    const auto chart = DOTParser::parse(
        "digraph { node [shape=box]; a; subgraph { node [shape=circle]; b }; c;"
        " d [shape=DIAMOND]; e [shape=oval label=\"two\\nlines\\l\"]; f [shape=stadium];"
        " a [label=X]; node [shape=cylinder]; a; g }");
    ASSERT_TRUE(chart);
    std::vector<std::pair<Shape, std::string>> seen;
    for (const auto& n : chart->nodes)
        seen.emplace_back(n.shape, n.label);
    EXPECT_EQ(seen, (std::vector<std::pair<Shape, std::string>>{{Shape::rectangle, "X"},
                                                                {Shape::circle, "b"},
                                                                {Shape::rectangle, "c"},
                                                                {Shape::diamond, "d"},
                                                                {Shape::rounded, "two\nlines\n"},
                                                                {Shape::stadium, "f"},
                                                                {Shape::cylinder, "g"}}));
}

TEST(DOTParserTest, Direction) {
    const std::pair<const char*, Flowchart::Direction> cases[] = {
        {"digraph { rankdir=LR; a }", Flowchart::Direction::leftRight},
        {"digraph { graph [rankdir=bt]; a }", Flowchart::Direction::bottomTop},
        {"digraph { rankdir=xx; a }", Flowchart::Direction::topDown},
        {"digraph { subgraph cluster_a { rankdir=LR; a } }", Flowchart::Direction::topDown},
    };
    for (const auto& [text, direction] : cases)
        EXPECT_EQ(DOTParser::parse(text)->direction, direction) << text;
}

TEST(DOTParserTest, ClustersTitlesNestingAndMembership) {
    const auto chart = DOTParser::parse(
        "digraph { subgraph cluster_a { label=A; b; subgraph cluster_inner { graph [label=\"I\"];"
        " b; c } } subgraph Cluster_B { c; d } subgraph cluster_a { e } subgraph plain { f }"
        " subgraph cluster_a { g } }");
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->subgraphs.size(), 5u);
    EXPECT_EQ(chart->subgraphs[0],
              (Flowchart::Subgraph{"cluster_a", "A", {}, {"cluster_inner"}, std::nullopt}));
    EXPECT_EQ(chart->subgraphs[1],
              (Flowchart::Subgraph{"cluster_inner", "I", {"b", "c"}, {}, std::nullopt}));
    EXPECT_EQ(chart->subgraphs[2].nodeIDs, (std::vector<std::string>{"d"}));  // c stays inner
    EXPECT_EQ(chart->subgraphs[3].id, "cluster_a§sub0");
    EXPECT_EQ(chart->subgraphs[4].id, "cluster_a§sub1");
    EXPECT_EQ(nodeIDs(*chart), (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));

    const auto toCluster = DOTParser::parse("digraph { subgraph cluster_a { x }; y -> cluster_a }");
    ASSERT_TRUE(toCluster);
    EXPECT_EQ(nodeIDs(*toCluster), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(toCluster->edges[0].to, "cluster_a");

    const auto operand = DOTParser::parse("digraph { subgraph cluster_s { x -> y } -> z }");
    ASSERT_TRUE(operand);
    EXPECT_EQ(operand->edges.size(), 3u);
    EXPECT_FALSE(DOTParser::parse("digraph { subgraph cluster_a { } }"));  // no node left
}

TEST(DOTParserTest, AttributeListEndsANodeStatement) {
    const auto chart = DOTParser::parse("digraph { a [shape=box] -> b }");
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->edges.empty());
    EXPECT_EQ(nodeIDs(*chart), (std::vector<std::string>{"a", "b"}));
}

std::string edgesText(int count) {
    std::string text = "digraph {\n";
    for (int i = 0; i < count; ++i)
        text += "n" + std::to_string(i) + " -> n" + std::to_string(i + 1) + "\n";
    return text + "}";
}

std::string nestedText(int depth) {
    std::string text = "digraph { ";
    for (int i = 0; i < depth; ++i)
        text += "subgraph cluster_" + std::to_string(i) + " { ";
    text += "a ";
    for (int i = 0; i < depth; ++i)
        text += "} ";
    return text + "}";
}

TEST(DOTParserTest, Limits) {
    EXPECT_TRUE(DOTParser::parse(edgesText(500)));
    EXPECT_FALSE(DOTParser::parse(edgesText(501)));
    // Fan-out products stop at the limit too.
    std::string product = "digraph { {";
    for (int i = 0; i < 30; ++i)
        product += " a" + std::to_string(i);
    product += " } -> {";
    for (int i = 0; i < 30; ++i)
        product += " b" + std::to_string(i);
    EXPECT_FALSE(DOTParser::parse(product + " } }"));
    const auto deep = DOTParser::parse(nestedText(400));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->subgraphs.size(), 400u);
    EXPECT_EQ(deep->subgraphs.back().nodeIDs, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(DOTParser::parse(nestedText(401)));

    std::string sized = "digraph { a }";
    sized += std::string(import_text::kMaxCharacters - sized.size(), ' ');
    EXPECT_TRUE(DOTParser::parse(sized));
    EXPECT_FALSE(DOTParser::parse(sized + " "));
    // A CR LF pair is one character.
    std::string crlf = "digraph { a }";
    for (std::size_t i = crlf.size(); i < import_text::kMaxCharacters; ++i)
        crlf += "\r\n";
    EXPECT_TRUE(DOTParser::parse(crlf));
}

}  // namespace
}  // namespace coralith
