#include "base/json.h"

#include <gtest/gtest.h>

#include <limits>

namespace base::json {
namespace {

TEST(Json, WritesCompactSortedWithWholeDoublesAsIntegers) {
    const auto value = *parse(R"({"b": 3.0, "a": [1, 2.5, true, null], "c": "x/y"})");
    EXPECT_EQ(*write(value), R"({"a":[1,2.5,true,null],"b":3,"c":"x\/y"})");
    EXPECT_EQ(*write(value, {.escapeSlashes = false}),
              R"({"a":[1,2.5,true,null],"b":3,"c":"x/y"})");
}

TEST(Json, WritesThePrettyForm) {
    const auto value = *parse(R"({"version": 1, "list": [1, {"k": "v"}], "empty": {}})");
    EXPECT_EQ(*write(value, {.pretty = true}),
              "{\n"
              "  \"empty\" : {},\n"
              "  \"list\" : [\n"
              "    1,\n"
              "    {\n"
              "      \"k\" : \"v\"\n"
              "    }\n"
              "  ],\n"
              "  \"version\" : 1\n"
              "}");
}

TEST(Json, EscapesControlCharactersAndKeepsUnicode) {
    const Value value = std::string("a\"b\\c\n\x01ç");
    EXPECT_EQ(*write(value), "\"a\\\"b\\\\c\\n\\u0001ç\"");
    // Escapes at both ends of a string and of a key, around runs of plain text.
    const Value object = {{"\tk/", std::string("\x1f"
                                               "ab\tcd\"")}};
    EXPECT_EQ(*write(object), "{\"\\tk\\/\":\"\\u001fab\\tcd\\\"\"}");
}

TEST(Json, RoundTripsNumbersExactly) {
    for (const double number : {0.1, 1.0 / 3.0, 1e-7, 123456.789, -2.5e300}) {
        const auto back = parse(*write(Value(number)));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->get<double>(), number);
    }
}

TEST(Json, RefusesToWriteNumbersJsonCannotHold) {
    for (const double number :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(write(Value(number)));
        const Value nested = {{"a", 1}, {"b", Value::array({2, number})}};
        EXPECT_FALSE(write(nested));
        EXPECT_FALSE(write(nested, {.pretty = true}));
    }
}

TEST(Json, ReadsAndWritesNestingUpToTheBoundOnly) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') + "1" +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_TRUE(parse(nested(kMaxDepth)));
    EXPECT_FALSE(parse(nested(kMaxDepth + 1)));
    EXPECT_FALSE(parse(nested(100000)));
    EXPECT_FALSE(parse("{\"a\":" + nested(100000) + "}"));
    // Brackets inside strings, escaped quotes among them, are text.
    EXPECT_TRUE(parse("[\"\\\"" + std::string(1000, '{') + "\"]"));

    // The writer stops at the same bound, so whatever it writes reads back.
    Value deep = 1;
    for (int level = 0; level < kMaxDepth; ++level) {
        Value array = Value::array();
        array.push_back(std::move(deep));
        deep = std::move(array);
    }
    const std::optional<std::string> text = write(deep);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, nested(kMaxDepth));
    Value deeper = Value::object();
    deeper["a"] = std::move(deep);
    EXPECT_FALSE(write(deeper));
    EXPECT_FALSE(write(deeper, {.pretty = true}));
}

TEST(Json, ParsesOnlyCompleteValuesAndReadsTypedMembers) {
    EXPECT_FALSE(parse(""));
    EXPECT_FALSE(parse("{\"a\":"));
    EXPECT_FALSE(parse("{} x"));
    const auto object = *parse(R"({"n": 2, "b": false, "s": "t"})");
    EXPECT_EQ(number(object, "n"), 2.0);
    EXPECT_FALSE(number(object, "s"));
    EXPECT_EQ(boolean(object, "b"), false);
    EXPECT_FALSE(boolean(object, "n"));
    EXPECT_EQ(string(object, "s"), "t");
    EXPECT_EQ(member(object, "missing"), nullptr);
}

}  // namespace
}  // namespace base::json
