// How two scenes of one diagram differ: geometrically (SceneDelta: nodes added, removed or
// moved, edges rerouted, canvas resized) and by their lint findings (LintDelta: findings
// cleared and introduced, error counts), each with a one-line text. Pure; any thread.
// The orders of the node lists are unspecified.
#pragma once

#include <string>
#include <vector>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"

namespace coralith {

struct SceneDelta {
    struct Move {
        std::string id;
        Point delta;  // after centre − before centre
        bool operator==(const Move&) const = default;
    };

    std::vector<Move> movedNodes;           // in both, centre moved by more than ε
    std::vector<std::string> addedNodes;    // only in the after scene
    std::vector<std::string> removedNodes;  // only in the before scene
    int reroutedEdges = 0;                  // same index, different route
    Size sizeBefore;
    Size sizeAfter;

    bool isEmpty() const;
    // "no scene change", or the parts that apply joined by " · ", e.g.
    // "+1 nodes · 2 nodes moved (max 36pt) · 3 edges rerouted · canvas 420×300→460×300".
    // Numbers are whole, the fraction dropped.
    std::string summary() const;

    bool operator==(const SceneDelta&) const = default;
};

struct LintDelta {
    std::vector<LayoutViolation> cleared;     // in the before findings only, in their order
    std::vector<LayoutViolation> introduced;  // in the after findings only, in their order
    int errorsBefore = 0;
    int errorsAfter = 0;

    // "✓ fixed (2 → 0 errors)", "✗ regressed (+1 errors)", "↓ improved (3 → 1 errors)" or
    // "= no error change (1 errors)", the first that applies; warnings never count.
    std::string verdict() const;

    bool operator==(const LintDelta&) const = default;
};

}  // namespace coralith
