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

std::optional<WardleyMap::Component> component(std::string_view text, bool isAnchor) {
    std::string rest(text);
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

}  // namespace

std::optional<WardleyMap> parseWardley(const BodyLines& body) {
    WardleyMap map;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "title ")) {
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
