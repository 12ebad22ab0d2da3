#include <gtest/gtest.h>

#include <string>

#include "coralith/import/sql_ddl_parser.h"

namespace coralith {
namespace {

using Key = ERDiagram::Attribute::Key;
using Attribute = ERDiagram::Attribute;
using Card = ERDiagram::Cardinality;

TEST(SQLDDLParserTest, ColumnsTypesAndMarks) {
    const auto er = SQLDDLParser::parse(
        "-- users come first; CREATE TABLE nope (x int);\n"
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, email TEXT UNIQUE NOT NULL,\n"
        "  name VARCHAR (255) DEFAULT 'create table x (y int)', price numeric(10, 2),\n"
        "  mood enum('a','b'), loose, user_id REFERENCES users, ident PRIMARY KEY,\n"
        "  \"key\" text, [index] int, /* a comment */ `Mixed Name` int, email text PRIMARY KEY)\n"
        "  ENGINE = InnoDB;");
    ASSERT_TRUE(er);
    ASSERT_EQ(er->entities.size(), 1u);
    EXPECT_EQ(er->entities[0].name, "users");
    EXPECT_EQ(er->entities[0].attributes,
              (std::vector<Attribute>{{"INTEGER", "id", {Key::primary}},
                                      {"TEXT", "email", {Key::unique, Key::primary}},
                                      {"VARCHAR(255)", "name", {}},
                                      {"numeric(10,2)", "price", {}},
                                      {"enum(a,b)", "mood", {}},
                                      {"", "loose", {}},
                                      {"REFERENCES", "user_id", {}},
                                      {"PRIMARY", "ident", {}},
                                      {"text", "key", {}},
                                      {"int", "index", {}},
                                      {"int", "Mixed Name", {}}}));
    EXPECT_TRUE(er->relations.empty());
}

TEST(SQLDDLParserTest, TableConstraints) {
    const auto er = SQLDDLParser::parse(
        "create table t (a int, b int, c int, d int,\n"
        "  PRIMARY KEY (zz), CONSTRAINT pk PRIMARY KEY (a, b), UNIQUE (c), UNIQUE KEY (d),\n"
        "  CONSTRAINT FOREIGN KEY (a) REFERENCES u(x), KEY idx (d), CHECK (a > 0),\n"
        "  FOREIGN KEY (c, d) REFERENCES u (x, y), FOREIGN KEY (b REFERENCES u));\n"
        "create table u (x int, y int);");
    ASSERT_TRUE(er);
    EXPECT_EQ(er->entities[0].attributes,
              (std::vector<Attribute>{{"int", "a", {Key::primary}},
                                      {"int", "b", {Key::primary}},
                                      {"int", "c", {Key::unique, Key::foreign}},
                                      {"int", "d", {Key::foreign}}}));
    ASSERT_EQ(er->relations.size(), 1u);
    EXPECT_EQ(er->relations[0],
              (ERDiagram::Relation{"u", "t", Card::one, Card::zeroOrMore, "", false}));
}

TEST(SQLDDLParserTest, StatementsTablesAndRelations) {
    const auto er = SQLDDLParser::parse(
        "CREATE INDEX i ON users (id); INSERT INTO users VALUES (1);\n"
        "CREATE TEMPORARY TABLE orders (id int, user_id int REFERENCES users(id),\n"
        "  other int REFERENCES users, self int REFERENCES orders, ghost int REFERENCES nowhere,\n"
        "  shout int REFERENCES Users);\n"
        "CREATE OR REPLACE TABLE skipped (a int);\n"
        "CREATE TABLE public.schema_qualified (a int);\n"
        "CREATE TABLE copy AS SELECT * FROM orders;\n"
        "CREATE TABLE users (id int);\n"
        "CREATE TABLE \"users\" (id bigint, id PRIMARY KEY);\n");
    ASSERT_TRUE(er);
    std::vector<std::string> names;
    for (const auto& e : er->entities)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"orders", "users"}));
    EXPECT_EQ(er->entities[1].attributes, (std::vector<Attribute>{{"bigint", "id", {}}}));
    EXPECT_EQ(er->entities[0].attributes[4], (Attribute{"int", "ghost", {Key::foreign}}));
    ASSERT_EQ(er->relations.size(), 1u);
    EXPECT_EQ(er->relations[0].from, "users");
    EXPECT_EQ(er->relations[0].to, "orders");

    EXPECT_FALSE(SQLDDLParser::parse("CREATE INDEX i ON t (a); INSERT INTO t VALUES (1);"));
    EXPECT_FALSE(SQLDDLParser::parse("-- nothing\n/* at all */"));
}

TEST(SQLDDLParserTest, RelationLimit) {
    const auto script = [](int references) {
        std::string text = "CREATE TABLE hub (id int);\n";
        for (int i = 0; i < references; ++i)
            text += "CREATE TABLE t" + std::to_string(i) + " (h int REFERENCES hub);\n";
        return text;
    };
    EXPECT_TRUE(SQLDDLParser::parse(script(500)));
    EXPECT_FALSE(SQLDDLParser::parse(script(501)));
}

}  // namespace
}  // namespace coralith
