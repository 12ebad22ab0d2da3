// DiagramLayoutLinter: checks a DiagramScene against the rules a readable drawing keeps
// (edges clear of nodes and labels, attached and not doubled, nodes apart and on the canvas,
// labels apart and clear of bends, crossings and arrowheads, marks inside the plot, few
// crossings) and writes the findings as a short report. Pure; any thread.
//
// Rule ids, in the order the rules run: "edge-occludes-node", "edge-endpoint-detached",
// "edges-doubled", "nodes-overlap", "off-canvas", "labels-overlap", "label-over-node",
// "edge-under-label", "edge-cuts-label", "label-on-fixture", "label-crowds-edge",
// "mark-escapes-plot", "edge-crossings". The attachment, doubling and label-route rules
// apply only to scenes named exactly "flowchart" or "state".
//
// Measured values in the findings are printed as whole numbers, the fraction dropped;
// infinities print as the ends of the 64-bit range and a value that is not a number as 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coralith/geometry/diagram_scene.h"

namespace coralith {

struct LayoutViolation {
    enum class Severity { error, warning };

    Severity severity = Severity::error;
    std::string kind;    // the rule id
    std::string detail;  // the finding, in English

    bool operator==(const LayoutViolation&) const = default;
};

// "error" and "warning"; only those two texts read back.
std::string_view severityText(LayoutViolation::Severity severity);
std::optional<LayoutViolation::Severity> severityFromText(std::string_view text);

struct LintDelta;

namespace DiagramLayoutLinter {

// The findings in rule order, each distinct (severity, kind, detail) once.
std::vector<LayoutViolation> lint(const DiagramScene& scene);

// "{name}: {n} nodes, {m} edges, {l} labels", then either a line "  ✓ clean" or
// "  ({E} errors, {W} warnings)" and one line per finding: two spaces, ✗ or ⚠, the rule id
// in brackets and the detail. No final line break.
std::string report(const DiagramScene& scene);

// The point where the segments a–b and c–d cross strictly inside both (within 1e-6 of
// their ends does not count); none for parallel segments. The same test the layered
// router counts crossings with.
std::optional<Point> segmentCrossPoint(Point a, Point b, Point c, Point d);

// The distance from p to the nearest point of the segment a–b.
double pointSegmentDistance(Point p, Point a, Point b);

// Whether some segment of one edge properly crosses some segment of the other: each
// segment's ends strictly on opposite sides of the other's line. Touching, collinear and
// end-to-end contacts do not count.
bool edgesCross(const DiagramScene::Edge& first, const DiagramScene::Edge& second);

// The findings cleared and introduced between two scenes, with their error counts
// (scene_delta.h).
LintDelta delta(const DiagramScene& before, const DiagramScene& after);

}  // namespace DiagramLayoutLinter

}  // namespace coralith
