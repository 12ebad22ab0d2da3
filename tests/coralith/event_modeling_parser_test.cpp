#include "coralith/parse/event_modeling_parser.h"

#include <gtest/gtest.h>

namespace {

using coralith::EventModelingDiagram;
using coralith::MermaidParser::parseEventModeling;
using Kind = EventModelingDiagram::Kind;
using Frame = EventModelingDiagram::Frame;

TEST(EventModelingParser, ReadsFramesWithTolerantKinds) {
    const auto diagram = parseEventModeling({
        "tf 01 ui Cart Screen",
        "timeframe 2 CMD AddItem",
        "tf 3 Evt ItemAdded [[Cart]]",
        "tf 3 evt [[Cart]] Other",
        "tf 4 rmo Cart View {",
        "tf 4 rmo CartView { items }",
        "tf 5 pcr Mailer",
        "tf  6   ui   B   C",
        "TF 1 ui Screen",
        "tf x evt A",
        "tf 1 foo A",
        "tf 1 evt",
        "tf 1 evt [[A]]",
    });
    ASSERT_TRUE(diagram);
    const std::vector<Frame> expected{
        {1, Kind::ui, "Cart Screen"},      {2, Kind::command, "AddItem"},
        {3, Kind::event, "ItemAdded"},     {3, Kind::event, "Other"},
        {4, Kind::readmodel, "Cart View"}, {4, Kind::readmodel, "CartView"},
        {5, Kind::processor, "Mailer"},    {6, Kind::ui, "B C"},
    };
    EXPECT_EQ(diagram->frames, expected);
}

TEST(EventModelingParser, SortsStablyByTimeFrame) {
    const auto diagram = parseEventModeling(
        {"tf 3 ui C", "tf 1 ui A1", "tf 2 ui B", "tf 1 ui A2", "tf 0 ui Zero", "tf -1 ui Start"});
    ASSERT_TRUE(diagram);
    std::vector<std::string> entities;
    for (const Frame& frame : diagram->frames) {
        entities.push_back(frame.entity);
    }
    EXPECT_EQ(entities, (std::vector<std::string>{"Start", "Zero", "A1", "A2", "B", "C"}));
    EXPECT_FALSE(parseEventModeling({"tf x ui A"}));
}

}  // namespace
