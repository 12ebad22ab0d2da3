#include <gtest/gtest.h>

#include <numbers>

#include "coralith/layout/diagram_layout_engine.h"
#include "fixed_metrics.h"

namespace coralith {
namespace {

using namespace DiagramLayoutEngine;
using Seq = SequenceDiagram;
using Event = Seq::Event;

Seq::Participant participant(const std::string& id) {
    return {id, id, false, Seq::Participant::Kind::participant};
}
Seq::Message message(const std::string& from, const std::string& to, const std::string& text) {
    return {from, to, text, false, Seq::Message::ArrowHead::filled, std::nullopt, false, false};
}

TEST(SequenceLayout, EmptyDiagram) {
    const SequenceLayout result = layout(Seq{}, testing::fixedMetrics());
    EXPECT_TRUE(result.heads.empty());
    EXPECT_EQ(result.lifelineBottom, 94);
    EXPECT_EQ(result.size, (Size{0, 106}));
}

TEST(SequenceLayout, HeadsRowsAndSelfMessages) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.messages = {message("A", "B", "hi"), message("B", "B", "think"),
                        message("A", "B", "one<br>two<br>three"), message("A", "ghost", "lost")};
    diagram.events = {Event::message(0), Event::message(1), Event::message(2), Event::message(3)};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.heads.size(), 2u);
    EXPECT_EQ(result.heads[0].frame, (Rect{12, 12, 110, 30}));
    EXPECT_EQ(result.heads[1].frame, (Rect{146, 12, 110, 30}));
    ASSERT_EQ(result.arrows.size(), 3u);  // the message to an unknown id leaves no row
    EXPECT_EQ(result.arrows[0].y, 80);
    EXPECT_TRUE(result.arrows[1].isSelfMessage);
    EXPECT_EQ(result.arrows[1].toX, 201 + 34);
    EXPECT_EQ(result.arrows[2].y, 128 + 44);  // three lines: row top + 44, a 58-point row
    EXPECT_EQ(result.lifelineBottom, 128 + 58);
    // The self-message text widens the canvas: toX + 8 + 5 × 7 + 12.
    EXPECT_EQ(result.size.width, 235 + 8 + 35 + 12);
}

TEST(SequenceLayout, LongMessageWidensTheLeftHead) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B"), participant("C")};
    diagram.messages = {message("A", "B", std::string(30, 'x'))};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(result.heads[0].frame.width, 24 + 210);
    // The lifelines end up the text's width plus 24 apart: 117 + 62 + 55.
    EXPECT_EQ(result.heads[1].frame.x, 12 + 234 + 62);
    EXPECT_EQ(result.heads[1].lifelineX() - result.heads[0].lifelineX(), 234);
}

TEST(SequenceLayout, NumberedMessagesLeaveRoomForTheirBadge) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.messages = {message("A", "B", std::string(20, 'x'))};
    diagram.messages[0].number = 12;
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    // The text, 140 wide and centred, starts after the badge (2 × 7 + 8 wide, 4 in) with
    // 12 to spare: lifelines 24 + 140 + 2 × (14 + 8 + 4) apart.
    EXPECT_EQ(result.heads[1].lifelineX() - result.heads[0].lifelineX(), 24 + 140 + 52);
}

TEST(SequenceLayout, NotesFragmentsAndActivations) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B"), participant("C")};
    diagram.messages = {message("A", "B", "m")};
    diagram.notes = {{Seq::Note::Position::leftOf, {"A"}, std::string(30, 'n'), 0},
                     {Seq::Note::Position::over, {"A", "C"}, "wide", 0}};
    diagram.fragments = {{Seq::Fragment::Kind::loop, "outer"},
                         {Seq::Fragment::Kind::alt, std::nullopt}};
    diagram.events = {Event::note(0),
                      Event::open(0),
                      Event::open(1),
                      Event::activate("B"),
                      Event::activate("B"),
                      Event::message(0),
                      Event::divider(1, "else"),
                      Event::close(1),
                      Event::close(0),
                      Event::note(1),
                      Event::destroy("B")};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    // Too wide for the room left of A, the note moves the whole diagram right: it starts at
    // the canvas's edge and keeps off A's lifeline.
    EXPECT_EQ(result.notes[0].frame.x, 2);
    const double lifelineA = result.heads[0].lifelineX(), lifelineC = result.heads[2].lifelineX();
    EXPECT_EQ(result.notes[0].frame.maxX(), lifelineA - 12);
    EXPECT_EQ(lifelineC - lifelineA, 268);
    EXPECT_EQ(result.notes[1].frame.width, lifelineC - lifelineA + 48);
    EXPECT_EQ(result.notes[1].frame.midX(), (lifelineA + lifelineC) / 2);
    ASSERT_EQ(result.frames.size(), 2u);
    EXPECT_EQ(result.frames[0].kind, "loop");  // larger first
    EXPECT_EQ(result.frames[1].kind, "alt");
    EXPECT_EQ(result.frames[1].dividers.size(), 1u);
    // The inner frame keeps 24 on each side of its content, the outer one 18 more.
    EXPECT_EQ(result.frames[1].rect.x, lifelineA - 24);
    EXPECT_EQ(result.frames[0].rect.x, lifelineA - 42);
    // Two activations on B: the destruction closes the inner one, the other ends at the
    // bottom; the note over A to C interrupts both, so each is drawn in two pieces.
    ASSERT_EQ(result.bars.size(), 4u);
    EXPECT_EQ(result.bars[0].depth, 1);
    EXPECT_EQ(result.bars[1].depth, 1);
    EXPECT_EQ(result.bars[2].depth, 0);
    EXPECT_EQ(result.bars[3].depth, 0);
    EXPECT_TRUE(result.heads[1].showsDestroyCross);
    EXPECT_EQ(result.bars[1].bottom, *result.heads[1].lifelineEndY);
    const Rect& note = result.notes[1].frame;
    for (const auto& bar : result.bars) {
        EXPECT_TRUE(bar.bottom <= note.minY() - 2 || bar.top >= note.maxY() + 2)
            << bar.top << "-" << bar.bottom;
    }
    EXPECT_EQ(result.bars[0].bottom, note.minY() - 2);
    EXPECT_EQ(result.bars[1].top, note.maxY() + 2);
}

// "activate B" on the line after a message to B and "deactivate B" on the line after B's
// reply draw the bar the "+" and "-" of those messages draw: from the call to the reply. After
// any other statement the bar begins or ends below it.
TEST(SequenceLayout, ActivationLinesAfterAMessageDrawTheBarTheirShorthandDraws) {
    Seq shorthand;
    shorthand.participants = {participant("A"), participant("B")};
    shorthand.messages = {message("A", "B", "call"), message("B", "A", "reply")};
    shorthand.messages[0].activatesTarget = true;
    shorthand.messages[1].deactivatesSender = true;
    shorthand.events = {Event::message(0), Event::message(1)};
    const SequenceLayout expected = layout(shorthand, testing::fixedMetrics());
    ASSERT_EQ(expected.bars.size(), 1u);
    EXPECT_EQ(expected.bars[0].top, expected.arrows[0].y);
    EXPECT_EQ(expected.bars[0].bottom, expected.arrows[1].y);

    Seq lines = shorthand;
    lines.messages = {message("A", "B", "call"), message("B", "A", "reply")};
    lines.events = {Event::message(0), Event::activate("B"), Event::message(1),
                    Event::deactivate("B")};
    const SequenceLayout drawn = layout(lines, testing::fixedMetrics());
    EXPECT_EQ(drawn.bars, expected.bars);
    EXPECT_EQ(drawn.arrows, expected.arrows);

    // A note between the message and the activation: the bar begins below the note.
    lines.notes = {{Seq::Note::Position::rightOf, {"B"}, "n", 0}};
    lines.events = {Event::message(0), Event::note(0), Event::activate("B"), Event::message(1),
                    Event::deactivate("B")};
    const SequenceLayout noted = layout(lines, testing::fixedMetrics());
    ASSERT_EQ(noted.bars.size(), 1u);
    EXPECT_GT(noted.bars[0].top, noted.notes[0].frame.maxY());
    EXPECT_EQ(noted.bars[0].bottom, noted.arrows[1].y);
}

// A message to oneself arrives at the bottom of its loop, 12 below its line: a bar opened or
// closed by the line after it begins or ends there, so the loop lies on the bar holding it.
TEST(SequenceLayout, ActivationLinesAfterAMessageToOneselfMeetItsReturn) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.messages = {message("A", "B", "call"), message("B", "B", "think"),
                        message("A", "A", "wait")};
    diagram.events = {Event::message(0),      Event::activate("B"), Event::message(1),
                      Event::deactivate("B"), Event::message(2),    Event::activate("A")};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.bars.size(), 2u);
    const auto& think = result.arrows[1];
    EXPECT_EQ(result.bars[0].top, result.arrows[0].y);
    EXPECT_EQ(result.bars[0].bottom, think.y + 12);
    EXPECT_EQ(result.bars[1].top, result.arrows[2].y + 12);
}

// The text of a message to oneself, right of its loop, ends clear of the next lifeline.
TEST(SequenceLayout, TextOfAMessageToOneselfClearsTheNextLifeline) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.messages = {message("A", "A", std::string(30, 'x'))};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    // The loop (34), the gap before the text (8), the text (210) and 12 to spare.
    EXPECT_EQ(result.heads[1].lifelineX() - result.heads[0].lifelineX(), 34 + 8 + 210 + 12);
}

TEST(SequenceLayout, NotesFollowTheirMessagesWithoutEvents) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.messages = {message("A", "B", "m0"), message("A", "B", "m1")};
    diagram.notes = {{Seq::Note::Position::rightOf, {"B"}, "after one", 1},
                     {Seq::Note::Position::rightOf, {"B"}, "first", 0}};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_EQ(result.notes[0].text, "first");
    EXPECT_EQ(result.notes[0].frame.y, 64);
    EXPECT_LT(result.notes[0].frame.y, result.arrows[0].y);
    EXPECT_GT(result.notes[1].frame.y, result.arrows[0].y);
    EXPECT_LT(result.notes[1].frame.y, result.arrows[1].y);
}

TEST(SequenceLayout, BoxesLowerTheirHeadsAndGetBands) {
    Seq diagram;
    diagram.participants = {participant("A"), participant("B")};
    diagram.boxes = {{"Team", {"B", "ghost"}}, {std::nullopt, {"ghost"}}};
    const SequenceLayout result = layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(result.heads[0].frame.y, 12);
    EXPECT_EQ(result.heads[1].frame.y, 24);
    ASSERT_EQ(result.boxBands.size(), 1u);
    EXPECT_EQ(result.boxBands[0].rect, (Rect{138, 6, 126, 94}));
    EXPECT_EQ(result.boxBands[0].colorIndex, 0);
}

TEST(PieLayout, SlicesLegendAndTitle) {
    PieChart chart{std::nullopt, {{"Dogs<br>and cats", 3}, {"Birds", 1}}};
    const PieLayout result = layout(chart, testing::fixedMetrics());
    ASSERT_EQ(result.slices.size(), 2u);
    EXPECT_EQ(result.slices[0].label, "Dogs and cats");
    EXPECT_DOUBLE_EQ(result.slices[0].fraction, 0.75);
    EXPECT_DOUBLE_EQ(result.slices[0].startAngle, -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(result.slices[1].startAngle, result.slices[0].endAngle);
    EXPECT_EQ(result.center, (Point{90, 90}));
    EXPECT_EQ(result.legendOrigin, (Point{194, 14 + 56}));
    // Legend: "Dogs and cats (0000)" is 20 characters → 140 + 22.
    EXPECT_EQ(result.size, (Size{162 + 194 + 14, 180}));
    EXPECT_FALSE(result.title);

    const PieLayout empty = layout(PieChart{"", {}}, testing::fixedMetrics());
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.legendOrigin.y, 40 + 76);
    EXPECT_EQ(empty.size.height, 206);

    const PieLayout zero =
        layout(PieChart{std::nullopt, {{"a", 0}, {"b", 0}}}, testing::fixedMetrics());
    for (const auto& slice : zero.slices) {
        EXPECT_EQ(slice.fraction, 0);
        EXPECT_EQ(slice.startAngle, slice.endAngle);
    }
}

TEST(PieLayout, WideTitleMovesThePieRight) {
    const PieLayout result =
        layout(PieChart{std::string(60, 't'), {{"a", 1}}}, testing::fixedMetrics());
    EXPECT_EQ(result.center.x, 210 + 14);  // half the 420-point title plus the margin
    EXPECT_EQ(result.size.width, 210 + 224 + 14);
}

TEST(LayoutRecords, AreValuesWithEquality) {
    ClassLayout a;
    a.boxes.push_back({"Animal", {"name"}, {"eat()"}, {0, 0, 100, 60}, 24, 18});
    ClassLayout b = a;
    EXPECT_EQ(a, b);
    b.boxes[0].name = "Dog";
    EXPECT_NE(a, b);
    StateLayout state;
    state.containers.push_back({"Composite", {0, 0, 10, 10}, 22, 0});
    GitGraphLayout git;
    git.commits.push_back({{10, 10}, 0, "c0", std::nullopt, std::nullopt, std::nullopt, false});
    PacketLayout packet;
    EXPECT_EQ(packet.bitsPerRow, 32);
}

}  // namespace
}  // namespace coralith
