#include "coralith/parse/left_out.h"

#include <algorithm>

#include "base/text.h"
#include "coralith/parse/content_lines.h"
#include "coralith/parse/diagram_metadata.h"
#include "coralith/parse/header_dispatch.h"
#include "coralith/parse/mindmap_parser.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

namespace {

using base::text::startsWith;

// What one body line of the kind leaves out, if anything.
std::optional<LeftOut> leftOutBy(std::string_view keyword, std::string_view line) {
    if (keyword == "stateDiagram") {
        if (startsWith(line, "note ") || startsWith(line, "Note ")) {
            return LeftOut::stateNotes;
        }
        if (line == "--") {
            return LeftOut::stateConcurrency;
        }
    } else if (keyword == "block-beta") {
        if (line == "block" || startsWith(line, "block:")) {
            return LeftOut::blockGroupFrames;
        }
    } else if (keyword == "gitGraph") {
        if (startsWith(line, "commit") && parsing::contains(line, "type:")) {
            return LeftOut::gitCommitTypes;
        }
        if (startsWith(line, "branch ") && parsing::contains(line, "order:")) {
            return LeftOut::gitBranchOrder;
        }
    } else if (keyword == "mindmap") {
        if (startsWith(line, ":")) {
            return LeftOut::mindmapDecorations;
        }
        switch (mindmapShape(line)) {
            case MindmapShape::circle:
            case MindmapShape::hexagon:
            case MindmapShape::cloud:
            case MindmapShape::bang:
                return LeftOut::mindmapNodeShapes;
            case MindmapShape::plain:
            case MindmapShape::square:
            case MindmapShape::rounded:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<LeftOut> leftOut(std::string_view source) {
    if (exceedsTextLimit(source)) {
        return {};
    }
    const std::string body = stripMetadata(source).body;
    const std::vector<parsing::ContentLine> lines = parsing::contentLines(body);
    if (lines.empty()) {
        return {};
    }
    const auto keyword = recognizedKeyword(lines.front().text);
    if (!keyword) {
        return {};
    }
    std::vector<LeftOut> found;
    // A mind map's first line is the root, which is drawn in its shape.
    const std::size_t first = *keyword == "mindmap" ? 2 : 1;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (const auto what = leftOutBy(*keyword, lines[i].text);
            what && std::find(found.begin(), found.end(), *what) == found.end()) {
            found.push_back(*what);
        }
    }
    return found;
}

}  // namespace coralith::MermaidParser
