#include "coralith/parse/wardley_parser.h"

#include <algorithm>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

struct Placed {
    std::string rest;  // the text before the coordinates
    double visibility = 0;
    double evolution = 0;
};

double unitClamped(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The last bracketed pair of numbers: visibility first, evolution second.
std::optional<Placed> coordinates(std::string_view text) {
    const std::size_t open = text.rfind('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return std::nullopt;
    }
    const std::vector<std::string_view> pieces =
        splitOmittingEmpty(text.substr(open + 1, close - open - 1), ",");
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto visibility = finiteDouble(trimmed(pieces[0]));
    const auto evolution = finiteDouble(trimmed(pieces[1]));
    if (!visibility || !evolution) {
        return std::nullopt;
    }
    return Placed{std::string(trimmed(text.substr(0, open))), unitClamped(*visibility),
                  unitClamped(*evolution)};
}

// A component's text, "name [visibility, evolution]", without the offset of its label that
// may follow ("label [-60, 35]"): the label is placed clear of the others here.
std::string_view withoutLabelOffset(std::string_view text) {
    const std::size_t at = text.rfind(" label [");
    return at == std::string_view::npos ? text : trimmed(text.substr(0, at));
}

std::optional<WardleyMap::Component> component(std::string_view text, bool isAnchor) {
    std::string rest(withoutLabelOffset(text));
    WardleyMap::Component item;
    item.isAnchor = isAnchor;
    if (contains(rest, "(inertia)")) {
        item.inertia = true;
        rest = base::text::replaceAll(rest, "(inertia)", "");
    }
    for (const auto decorator : {WardleyMap::Decorator::build, WardleyMap::Decorator::buy,
                                 WardleyMap::Decorator::outsource, WardleyMap::Decorator::market}) {
        std::string marker(1, '(');
        marker += rawValue(decorator);
        marker += ')';
        if (contains(rest, marker)) {
            item.decorator = decorator;
            rest = base::text::replaceAll(rest, marker, "");
        }
    }
    auto placed = coordinates(rest);
    if (!placed || placed->rest.empty()) {
        return std::nullopt;
    }
    item.name = std::move(placed->rest);
    item.visibility = placed->visibility;
    item.evolution = placed->evolution;
    return item;
}

std::optional<WardleyMap::Evolve> evolve(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const auto target = finiteDouble(trimmed(text.substr(space + 1)));
    const std::string_view name = trimmed(text.substr(0, space));
    if (!target || name.empty()) {
        return std::nullopt;
    }
    return WardleyMap::Evolve{std::string(name), unitClamped(*target)};
}

std::optional<WardleyMap::Link> link(std::string_view line) {
    static constexpr std::pair<std::string_view, bool> operators[] = {
        {"+>", true}, {"-->", false}, {"->", false}};
    for (const auto& [op, isFlow] : operators) {
        const std::size_t at = line.find(op);
        if (at == std::string_view::npos) {
            continue;
        }
        const std::string_view from = trimmed(line.substr(0, at));
        const std::string_view to = trimmed(line.substr(at + op.size()));
        if (from.empty() || to.empty()) {
            return std::nullopt;
        }
        return WardleyMap::Link{std::string(from), std::string(to), isFlow};
    }
    return std::nullopt;
}

// A component of a pipeline, "component name [evolution]": it stands on its pipeline's
// line, at the visibility of the component the pipeline belongs to.
std::optional<WardleyMap::Component> pipelineComponent(std::string_view text, double visibility) {
    const std::string_view rest = withoutLabelOffset(text);
    const std::size_t open = rest.rfind('[');
    const std::size_t close = rest.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return std::nullopt;
    }
    const auto evolution = finiteDouble(trimmed(rest.substr(open + 1, close - open - 1)));
    const std::string_view name = trimmed(rest.substr(0, open));
    if (!evolution || name.empty()) {
        return std::nullopt;
    }
    WardleyMap::Component item;
    item.name = std::string(name);
    item.visibility = visibility;
    item.evolution = unitClamped(*evolution);
    return item;
}

}  // namespace

std::optional<WardleyMap> parseWardley(const BodyLines& body) {
    WardleyMap map;
    // While a pipeline is open: the visibility of the component it belongs to.
    bool inPipeline = false;
    double pipelineVisibility = 0;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (inPipeline && line == "}") {
            inPipeline = false;
        } else if (inPipeline && startsWith(line, "component ")) {
            if (auto item = pipelineComponent(line.substr(10), pipelineVisibility)) {
                map.components.push_back(std::move(*item));
            }
        } else if (startsWith(line, "pipeline ") && line.back() == '{') {
            const std::string_view owner = trimmed(line.substr(9, line.size() - 10));
            const auto found =
                std::find_if(map.components.begin(), map.components.end(),
                             [&](const WardleyMap::Component& c) { return c.name == owner; });
            inPipeline = true;
            pipelineVisibility = found == map.components.end() ? 0.0 : found->visibility;
        } else if (startsWith(line, "evolution ")) {
            for (const std::string_view stage : splitOmittingEmpty(line.substr(10), "->")) {
                if (const std::string_view name = trimmed(stage); !name.empty()) {
                    map.stages.emplace_back(name);
                }
            }
        } else if (startsWith(line, "title ")) {
            map.title = std::string(trimmed(line.substr(6)));
        } else if (startsWith(line, "component ") || startsWith(line, "anchor ")) {
            const bool isAnchor = startsWith(line, "anchor ");
            if (auto item = component(line.substr(isAnchor ? 7 : 10), isAnchor)) {
                map.components.push_back(std::move(*item));
            }
        } else if (startsWith(line, "evolve ")) {
            if (auto arrow = evolve(line.substr(7))) {
                map.evolves.push_back(std::move(*arrow));
            }
        } else if (startsWith(line, "note ")) {
            if (auto placed = coordinates(line.substr(5))) {
                const std::string_view text = trimmedOf(placed->rest, "\"");
                if (!text.empty()) {
                    map.notes.push_back({std::string(text), placed->visibility, placed->evolution});
                }
            }
        } else if (auto found = link(line)) {
            map.links.push_back(std::move(*found));
        }
    }
    if (map.components.empty()) {
        return std::nullopt;
    }
    return map;
}

}  // namespace coralith::MermaidParser
