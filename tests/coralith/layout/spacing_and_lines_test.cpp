#include <gtest/gtest.h>

#include <functional>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/label_lines.h"

namespace coralith {
namespace {

TEST(DiagramSpacing, PresetsAndFingerprints) {
    EXPECT_EQ(DiagramSpacing::regular.fingerprint(), "s1.00|-|-|-");
    EXPECT_EQ(DiagramSpacing::compact.fingerprint(), "s0.75|-|-|-");
    EXPECT_EQ(DiagramSpacing::comfortable.fingerprint(), "s1.35|-|-|-");
    EXPECT_EQ(DiagramSpacing(1, 30, std::nullopt, std::nullopt).fingerprint(), "s1.00|30.0|-|-");
    EXPECT_EQ(DiagramSpacing(1, 30, 12.25, 0).fingerprint(), "s1.00|30.0|12.2|0.0");
    // Scales that differ beyond the second decimal share a fingerprint but are unequal.
    const DiagramSpacing a(1.001, std::nullopt, std::nullopt, std::nullopt);
    const DiagramSpacing b(1.004, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(a.fingerprint(), b.fingerprint());
    EXPECT_NE(a, b);
}

TEST(DiagramSpacing, SmallScaleIsRaisedOnlyByTheInitialiser) {
    EXPECT_EQ(DiagramSpacing(0.2, std::nullopt, std::nullopt, std::nullopt).scale, 0.4);
    EXPECT_EQ(DiagramSpacing(0.4, std::nullopt, std::nullopt, std::nullopt).scale, 0.4);
    EXPECT_EQ(DiagramSpacing(0.41, std::nullopt, std::nullopt, std::nullopt).scale, 0.41);
    DiagramSpacing spacing = DiagramSpacing::regular;
    spacing.scale = 0.1;
    EXPECT_EQ(spacing.scale, 0.1);
}

TEST(DiagramSpacing, ExplicitGapDiffersFromResolvedDefault) {
    const DiagramSpacing absent = DiagramSpacing::compact;
    const DiagramSpacing explicitGap(0.75, 19.5, std::nullopt, std::nullopt);
    EXPECT_EQ(absent.resolvedNodeGap(26), explicitGap.resolvedNodeGap(26));
    EXPECT_NE(absent, explicitGap);
    EXPECT_NE(absent.fingerprint(), explicitGap.fingerprint());
    EXPECT_EQ(std::hash<DiagramSpacing>{}(DiagramSpacing::compact),
              std::hash<DiagramSpacing>{}(
                  DiagramSpacing(0.75, std::nullopt, std::nullopt, std::nullopt)));
    // An explicit margin of 0 stays 0; absent gaps are the default times the scale.
    EXPECT_EQ(DiagramSpacing(1.35, std::nullopt, std::nullopt, 0).resolvedMargin(12), 0);
    EXPECT_DOUBLE_EQ(DiagramSpacing::comfortable.resolvedLayerGap(56), 75.6);
}

TEST(LabelLines, BreakTagsEscapesAndNewlines) {
    using DiagramLayoutEngine::brLines;
    using Lines = std::vector<std::string>;
    const std::pair<std::string, Lines> cases[] = {
        {"A<br>B", {"A", "B"}},
        {"A<br/>B", {"A", "B"}},
        {"A<BR />B", {"A", "B"}},
        {"A<br class=x>B", {"A", "B"}},
        {"A<brx>B", {"A<brx>B"}},
        {"A<br><br>B", {"A", "B"}},
        {"A\\nB", {"A", "B"}},
        {" A \r\n B ", {"A", "B"}},
        {"A\u2028B\u0085C", {"A", "B", "C"}},
        {"   ", {}},
        {"\u00A0Olá\t", {"Olá"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(brLines(text), lines) << text;
}

TEST(LabelLines, FlattenJoinsWithSpaces) {
    using DiagramLayoutEngine::flattenLines;
    EXPECT_EQ(flattenLines("Start<br/>here"), "Start here");
    EXPECT_EQ(flattenLines("  plain label "), "plain label");
    EXPECT_EQ(flattenLines("   "), "");
}

}  // namespace
}  // namespace coralith
