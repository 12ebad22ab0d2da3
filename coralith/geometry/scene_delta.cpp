#include "coralith/geometry/scene_delta.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/numbers.h"

namespace coralith {

namespace {

// Node frames by id, the first node winning when an id repeats.
std::unordered_map<std::string, Rect> framesById(const DiagramScene& scene) {
    std::unordered_map<std::string, Rect> frames;
    frames.reserve(scene.nodes.size());
    for (const auto& node : scene.nodes)
        frames.try_emplace(node.id, node.frame);
    return frames;
}

bool rerouted(const Route& before, const Route& after, double epsilon) {
    if (before.size() != after.size())
        return true;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (std::hypot(after[k].x - before[k].x, after[k].y - before[k].y) > epsilon)
            return true;
    }
    return false;
}

std::string whole(double value) {
    return std::to_string(base::num::truncatedInteger(value));
}

int errorCount(const std::vector<LayoutViolation>& violations) {
    return static_cast<int>(std::count_if(violations.begin(), violations.end(), [](const auto& v) {
        return v.severity == LayoutViolation::Severity::error;
    }));
}

// The violations of `from` that `other` does not hold, in order.
std::vector<LayoutViolation> missingFrom(const std::vector<LayoutViolation>& from,
                                         const std::vector<LayoutViolation>& other) {
    std::vector<LayoutViolation> out;
    for (const auto& v : from) {
        if (std::find(other.begin(), other.end(), v) == other.end())
            out.push_back(v);
    }
    return out;
}

}  // namespace

SceneDelta DiagramScene::delta(const DiagramScene& after, double moveEpsilon) const {
    SceneDelta delta;
    const auto beforeFrames = framesById(*this);
    const auto afterFrames = framesById(after);
    for (const auto& [id, frame] : afterFrames) {
        if (!beforeFrames.contains(id))
            delta.addedNodes.push_back(id);
    }
    for (const auto& [id, frame] : beforeFrames) {
        const auto it = afterFrames.find(id);
        if (it == afterFrames.end()) {
            delta.removedNodes.push_back(id);
            continue;
        }
        const Point moved{it->second.midX() - frame.midX(), it->second.midY() - frame.midY()};
        if (std::hypot(moved.x, moved.y) > moveEpsilon)
            delta.movedNodes.push_back({id, moved});
    }
    const std::size_t shared = std::min(edges.size(), after.edges.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (rerouted(edges[i].polyline, after.edges[i].polyline, moveEpsilon))
            ++delta.reroutedEdges;
    }
    delta.sizeBefore = size;
    delta.sizeAfter = after.size;
    return delta;
}

bool SceneDelta::isEmpty() const {
    return movedNodes.empty() && addedNodes.empty() && removedNodes.empty() && reroutedEdges == 0 &&
           sizeBefore.width == sizeAfter.width && sizeBefore.height == sizeAfter.height;
}

std::string SceneDelta::summary() const {
    if (isEmpty())
        return "no scene change";
    std::vector<std::string> parts;
    if (!addedNodes.empty())
        parts.push_back("+" + std::to_string(addedNodes.size()) + " nodes");
    if (!removedNodes.empty())
        parts.push_back("-" + std::to_string(removedNodes.size()) + " nodes");
    if (!movedNodes.empty()) {
        double largest = 0;
        for (const auto& move : movedNodes)
            largest = std::max(largest, std::hypot(move.delta.x, move.delta.y));
        parts.push_back(std::to_string(movedNodes.size()) + " nodes moved (max " + whole(largest) +
                        "pt)");
    }
    if (reroutedEdges >= 1)
        parts.push_back(std::to_string(reroutedEdges) + " edges rerouted");
    if (sizeBefore.width != sizeAfter.width || sizeBefore.height != sizeAfter.height) {
        parts.push_back("canvas " + whole(sizeBefore.width) + "\u00d7" + whole(sizeBefore.height) +
                        "\u2192" + whole(sizeAfter.width) + "\u00d7" + whole(sizeAfter.height));
    }
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty())
            out += " \u00b7 ";
        out += part;
    }
    return out;
}

std::string LintDelta::verdict() const {
    const int introducedErrors = errorCount(introduced);
    if (errorsAfter == 0 && errorsBefore >= 1)
        return "\u2713 fixed (" + std::to_string(errorsBefore) + " \u2192 0 errors)";
    if (introducedErrors >= 1)
        return "\u2717 regressed (+" + std::to_string(introducedErrors) + " errors)";
    if (errorCount(cleared) >= 1) {
        return "\u2193 improved (" + std::to_string(errorsBefore) + " \u2192 " +
               std::to_string(errorsAfter) + " errors)";
    }
    return "= no error change (" + std::to_string(errorsAfter) + " errors)";
}

LintDelta DiagramLayoutLinter::delta(const DiagramScene& before, const DiagramScene& after) {
    const auto beforeFindings = lint(before);
    const auto afterFindings = lint(after);
    return {missingFrom(beforeFindings, afterFindings), missingFrom(afterFindings, beforeFindings),
            errorCount(beforeFindings), errorCount(afterFindings)};
}

}  // namespace coralith
