#include "coralith/parse/cynefin_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::CynefinDiagram;
using coralith::MermaidParser::parseCynefin;
using Domain = CynefinDiagram::Domain;

TEST(CynefinParser, CollectsItemsUnderTheirDomains) {
    const auto diagram = parseCynefin({"\"orphan\"", "complex", "\"Run experiments\"", "clear",
                                       "\" Follow the checklist \"", "Complex", "complex", "\"b\"",
                                       "Run experiments"});
    ASSERT_TRUE(diagram);
    const std::map<Domain, std::vector<std::string>> expected{
        {Domain::complex, {"Run experiments", "b"}},
        {Domain::clear, {" Follow the checklist "}},
    };
    EXPECT_EQ(diagram->items, expected);
}

TEST(CynefinParser, ReadsTransitions) {
    const auto diagram = parseCynefin({
        "chaotic --> complex : stabilise",
        "chaotic --> complex : \"stabilise\"",
        "chaotic --> complex",
        "chaotic --> complex :",
        "chaotic --> nowhere",
        "edge --> complex",
        "complex --> clear --> chaotic",
    });
    ASSERT_TRUE(diagram);
    EXPECT_TRUE(diagram->items.empty());
    using T = CynefinDiagram::Transition;
    const std::vector<T> expected{
        {Domain::chaotic, Domain::complex, "stabilise"},
        {Domain::chaotic, Domain::complex, "stabilise"},
        {Domain::chaotic, Domain::complex, {}},
        {Domain::chaotic, Domain::complex, ""},
    };
    EXPECT_EQ(diagram->transitions, expected);
}

TEST(CynefinParser, ALoneDomainIsEnoughButATitleIsNot) {
    EXPECT_FALSE(parseCynefin({"title Landscape"}));
    const auto diagram = parseCynefin({"confusion"});
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->items.at(Domain::confusion).size(), 0u);
    EXPECT_EQ(coralith::heuristic(Domain::complex), "probe \u00B7 sense \u00B7 respond");
}

}  // namespace
