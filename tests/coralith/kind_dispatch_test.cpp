#include <gtest/gtest.h>
#include <string>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"

namespace {

using coralith::DiagramKind;
using coralith::MermaidParser::parse;

TEST(KindDispatch, EveryKindReachesItsParser) {
    const struct {
        const char* source;
        DiagramKind kind;
    } cases[] = {
        {"architecture-beta\n  service a\n", DiagramKind::architecture},
        {"block-beta\n  a b\n", DiagramKind::block},
        {"C4Context\n  Person(a, A)\n", DiagramKind::c4},
        {"cynefin-beta\n  complex\n", DiagramKind::cynefin},
        {"eventmodeling\n  tf 1 ui Screen\n", DiagramKind::eventModeling},
        {"gantt\n  A :1d\n", DiagramKind::gantt},
        {"gitGraph\n  commit\n", DiagramKind::gitGraph},
        {"ishikawa\n  Problem\n    Cause\n", DiagramKind::ishikawa},
        {"journey\n  Task: 3\n", DiagramKind::journey},
        {"kanban\n  Todo\n    Card\n", DiagramKind::kanban},
        {"mindmap\n  root\n    child\n", DiagramKind::mindmap},
        {"packet-beta\n  0-7: Byte\n", DiagramKind::packet},
        {"pie title Pets\n  \"Dogs\" : 3\n", DiagramKind::pie},
        {"quadrantChart\n  A: [0.1, 0.2]\n", DiagramKind::quadrant},
        {"radar-beta\n  axis A\n  curve c{1}\n", DiagramKind::radar},
        {"sankey-beta\n  A,B,1\n", DiagramKind::sankey},
        {"requirementDiagram\n  element e {\n  }\n", DiagramKind::requirement},
        {"swimlane LR\n  subgraph L\n    A --> B\n  end\n", DiagramKind::swimlane},
        {"timeline\n  2021 : Founded\n", DiagramKind::timeline},
        {"xychart-beta\n  bar [1, 2]\n", DiagramKind::xychart},
        {"treemap-beta\n  A: 1\n", DiagramKind::treemap},
        {"treeView-beta\n  src/\n", DiagramKind::treeView},
        {"venn-beta\n  set A\n", DiagramKind::venn},
        {"zenuml\n  A->B: hi\n", DiagramKind::zenuml},
        {"wardley-beta\n  component A [0.5, 0.5]\n", DiagramKind::wardley},
    };
    for (const auto& c : cases) {
        const auto diagram = parse(c.source);
        ASSERT_TRUE(diagram) << c.source;
        EXPECT_EQ(diagram->kind(), c.kind) << c.source;
        // A file saved with a byte-order mark reads as the same text without it.
        const std::string marked = std::string("\xEF\xBB\xBF") + c.source;
        EXPECT_EQ(parse(marked), diagram) << c.source;
        EXPECT_TRUE(coralith::MermaidParser::diagnose(marked).empty()) << c.source;
    }
    const auto titled = coralith::MermaidParser::parseWithMetadata(
        "\xEF\xBB\xBF---\ntitle: Vendas\n---\ngraph TD\nA --> B\n");
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->metadata.title, "Vendas");
}

TEST(KindDispatch, TitlesAndIndentationSurviveTheEntry) {
    const auto pie = parse("pie showData\n  title Pets\n  \"Dogs\" : 3\n");
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->titleText(), "Pets");

    // Tree view rows of depths 0, 4, 2, 0: one root with one child, the rest dropped.
    const auto tree = parse("treeView\na\n    b\n  c\nd\n");
    ASSERT_TRUE(tree);
    const auto& roots = std::get<coralith::TreeViewDiagram>(*tree).roots;
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].children.size(), 1u);

    const auto zen = parse("zenuml\n  A\t->B: hi\n");
    ASSERT_TRUE(zen);
    EXPECT_EQ(std::get<coralith::ZenUML>(*zen).messages.at(0).from, "A");
}

TEST(KindDispatch, AnEmptyKindBodyGivesNoDiagram) {
    for (const char* source : {"gantt\n  title Only\n", "venn-beta\n", "treeView\n", "sankey\n",
                               "wardley\n  title T\n", "C4Context\n  title T\n"}) {
        EXPECT_FALSE(parse(source)) << source;
    }
}

}  // namespace
