#include "coralith/parse/venn_parser.h"

#include <algorithm>

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

constexpr std::size_t maximumSets = 8;

struct Captioned {
    std::string rest;  // the text without its bracketed part
    std::optional<std::string> label;
};

Captioned bracketLabel(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return {std::string(text), std::nullopt};
    }
    std::string rest(text.substr(0, open));
    rest += text.substr(close + 1);
    return {std::move(rest),
            std::string(trimmedOf(trimmed(text.substr(open + 1, close - open - 1)), "\""))};
}

}  // namespace

std::optional<VennDiagram> parseVenn(const BodyLines& body) {
    VennDiagram diagram;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "style")) {
            continue;
        }
        if (startsWith(line, "title ")) {
            diagram.title = std::string(trimmedOf(trimmed(line.substr(6)), "\""));
            continue;
        }
        if (startsWith(line, "set ")) {
            Captioned set = bracketLabel(line.substr(4));
            const std::string_view rest = set.rest;
            std::string_view name = rest;
            double size = 1;
            if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
                name = rest.substr(0, colon);
                if (const auto value = finiteDouble(trimmed(rest.substr(colon + 1)))) {
                    size = std::clamp(*value, 0.1, 1000.0);
                }
            }
            const std::string id(trimmed(name));
            if (!id.empty()) {
                diagram.sets.push_back({id, std::move(set.label), size});
            }
            continue;
        }
        const std::size_t prefix = startsWith(line, "union ")          ? 6
                                   : startsWith(line, "intersection ") ? 13
                                                                       : 0;
        if (prefix == 0) {
            continue;
        }
        Captioned overlap = bracketLabel(line.substr(prefix));
        if (!overlap.label) {
            continue;
        }
        // The ids stand before the caption; a size may follow it ("A,B[\"Both\"]:8").
        const std::string_view named =
            std::string_view(overlap.rest).substr(0, overlap.rest.find(':'));
        std::vector<std::string> ids;
        for (const std::string_view piece : splitOmittingEmpty(named, ",")) {
            if (const std::string_view id = trimmed(piece); !id.empty()) {
                ids.emplace_back(id);
            }
        }
        if (ids.size() >= 2) {
            diagram.overlaps.push_back({std::move(ids), std::move(*overlap.label)});
        }
    }
    if (diagram.sets.empty() || diagram.sets.size() > maximumSets) {
        return std::nullopt;
    }
    return diagram;
}

}  // namespace coralith::MermaidParser
