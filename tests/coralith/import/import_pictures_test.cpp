// Imported texts drawn through the scene dispatcher, as a user would see them: the SVG and a
// PNG of each stay in the test output for review.
#include <gtest/gtest.h>

#include "coralith/import/dot_parser.h"
#include "coralith/import/sql_ddl_parser.h"
#include "coralith/import/wendril_parser.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/graphs/scene_test_support.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using namespace coralith::testing;

void draw(const std::string& name, const MermaidDiagram& diagram) {
    const auto scene = renderScene(diagram, kSceneTheme, proportional, DiagramSpacing::regular);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(saveAndCheckSvg(name, SVGRenderer::svg(*scene)));
}

TEST(ImportPictures, ImportedTextsDrawAsDiagrams) {
    const auto er = SQLDDLParser::parse(
        "CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT UNIQUE NOT NULL, name TEXT);\n"
        "CREATE TABLE orders (id int PRIMARY KEY, user_id int REFERENCES users(id),\n"
        "  total numeric(10, 2), placed timestamp);\n"
        "CREATE TABLE items (order_id int, product_id int, qty int,\n"
        "  PRIMARY KEY (order_id, product_id), FOREIGN KEY (order_id) REFERENCES orders (id),\n"
        "  FOREIGN KEY (product_id) REFERENCES products (id));\n"
        "CREATE TABLE products (id int PRIMARY KEY, title varchar(120) UNIQUE);\n");
    ASSERT_TRUE(er);
    draw("import_sql", MermaidDiagram(*er));

    const auto dot = DOTParser::parse(
        "digraph deploy {\n  rankdir=LR;\n  node [shape=box];\n"
        "  subgraph cluster_ci { label=\"Integração\"; build -> test [label=\"ok\"]; }\n"
        "  subgraph cluster_prod { label=\"Produção\"; deploy [shape=cylinder]; smoke; }\n"
        "  test -> deploy [style=dashed]; deploy -> smoke; smoke -> build [dir=back];\n"
        "  hostile [label=\"<&>\\\" \x01 \xEF\xBF\xBE \xFF end\\\\\"];\n  smoke -> hostile;\n}\n");
    ASSERT_TRUE(dot);
    draw("import_dot", MermaidDiagram(*dot));

    const auto workflow = WendrilParser::parse(
        "workflow Release\n  agent Writer\n    model: fast\n  human Approve\n"
        "  tool Publish\n  conditional Check\n  edges\n    Writer -> Check\n"
        "    Check -> Approve when verdict == pass\n    Check -> Writer when verdict == fail\n"
        "    Approve -> Publish\n");
    ASSERT_TRUE(workflow);
    draw("import_wendril", MermaidDiagram(*workflow));
}

}  // namespace
}  // namespace coralith
