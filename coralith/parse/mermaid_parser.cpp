#include "coralith/parse/mermaid_parser.h"

#include <array>
#include <string>

#include "base/text.h"
#include "coralith/parse/class_parser.h"
#include "coralith/parse/content_lines.h"
#include "coralith/parse/er_parser.h"
#include "coralith/parse/flowchart_parser.h"
#include "coralith/parse/header_dispatch.h"
#include "coralith/parse/sequence_parser.h"
#include "coralith/parse/state_parser.h"

namespace coralith::MermaidParser {
namespace {

// What a kind's parser is given: the trimmed header line, the body lines after it, and the
// whole text after metadata removal (for the kinds whose indentation matters).
struct ParserInput {
    std::string_view header;
    const BodyLines& body;
    std::string_view source;
};

using KindParser = std::optional<MermaidDiagram> (*)(const ParserInput&);

template <class Record>
std::optional<MermaidDiagram> wrapped(std::optional<Record> record) {
    if (!record) {
        return std::nullopt;
    }
    return MermaidDiagram(std::move(*record));
}

struct Route {
    std::string_view keyword;  // the header must begin with it (case-sensitive)
    DiagramKind kind;
    KindParser parser;  // nullptr: the kind has no parser yet and gives no diagram
};

// The header keywords in the order they are tried. No keyword begins with another, so at
// most one matches.
const std::array<Route, 31> routes = {{
    {"graph", DiagramKind::flowchart,
     [](const ParserInput& in) { return wrapped(parseFlowchart(in.header, in.body)); }},
    {"flowchart", DiagramKind::flowchart,
     [](const ParserInput& in) { return wrapped(parseFlowchart(in.header, in.body)); }},
    {"sequenceDiagram", DiagramKind::sequence,
     [](const ParserInput& in) { return wrapped(parseSequence(in.body)); }},
    {"pie", DiagramKind::pie, nullptr},
    {"stateDiagram", DiagramKind::state,
     [](const ParserInput& in) { return wrapped(parseState(in.body)); }},
    {"classDiagram", DiagramKind::classDiagram,
     [](const ParserInput& in) { return wrapped(parseClass(in.body)); }},
    {"erDiagram", DiagramKind::er, [](const ParserInput& in) { return wrapped(parseER(in.body)); }},
    {"gantt", DiagramKind::gantt, nullptr},
    {"timeline", DiagramKind::timeline, nullptr},
    {"mindmap", DiagramKind::mindmap, nullptr},
    {"journey", DiagramKind::journey, nullptr},
    {"quadrantChart", DiagramKind::quadrant, nullptr},
    {"packet", DiagramKind::packet, nullptr},
    {"xychart", DiagramKind::xychart, nullptr},
    {"kanban", DiagramKind::kanban, nullptr},
    {"radar", DiagramKind::radar, nullptr},
    {"treeView", DiagramKind::treeView, nullptr},
    {"venn", DiagramKind::venn, nullptr},
    {"cynefin", DiagramKind::cynefin, nullptr},
    {"ishikawa", DiagramKind::ishikawa, nullptr},
    {"eventmodeling", DiagramKind::eventModeling, nullptr},
    {"swimlane", DiagramKind::swimlane, nullptr},
    {"wardley", DiagramKind::wardley, nullptr},
    {"treemap", DiagramKind::treemap, nullptr},
    {"gitGraph", DiagramKind::gitGraph, nullptr},
    {"sankey", DiagramKind::sankey, nullptr},
    {"requirementDiagram", DiagramKind::requirement, nullptr},
    {"zenuml", DiagramKind::zenuml, nullptr},
    {"C4", DiagramKind::c4, nullptr},
    {"architecture", DiagramKind::architecture, nullptr},
    {"block-beta", DiagramKind::block, nullptr},
}};

const Route* routeFor(std::string_view header) {
    for (const Route& route : routes) {
        if (base::text::startsWith(header, route.keyword)) {
            return &route;
        }
    }
    return nullptr;
}

// The header dispatch, on a text whose metadata is already removed.
std::optional<MermaidDiagram> parseBody(std::string_view text) {
    const std::vector<parsing::ContentLine> lines = parsing::contentLines(text);
    if (lines.empty()) {
        return std::nullopt;
    }
    const std::string_view header = lines.front().text;
    const Route* route = routeFor(header);
    if (route == nullptr || route->parser == nullptr) {
        return std::nullopt;
    }
    BodyLines body;
    body.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        body.emplace_back(lines[i].text);
    }
    std::optional<MermaidDiagram> diagram = route->parser({header, body, text});
    if (const auto* flowchart = diagram ? std::get_if<Flowchart>(&*diagram) : nullptr) {
        if (flowchart->edges.size() > maxEdges) {
            return std::nullopt;
        }
    }
    return diagram;
}

}  // namespace

bool exceedsTextLimit(std::string_view source) {
    // A text of at most maxTextSize bytes cannot hold more characters than that.
    return source.size() > maxTextSize && base::text::graphemeCount(source) > maxTextSize;
}

std::optional<std::string_view> recognizedKeyword(std::string_view header) {
    const Route* route = routeFor(header);
    return route ? std::optional(route->keyword) : std::nullopt;
}

std::optional<MermaidDiagram> parse(std::string_view source) {
    if (exceedsTextLimit(source)) {
        return std::nullopt;
    }
    return parseBody(stripMetadata(source).body);
}

std::optional<DiagramWithMetadata> parseWithMetadata(std::string_view source) {
    if (exceedsTextLimit(source)) {
        return std::nullopt;
    }
    StrippedText stripped = stripMetadata(source);
    std::optional<MermaidDiagram> diagram = parseBody(stripped.body);
    if (!diagram) {
        return std::nullopt;
    }
    return DiagramWithMetadata{std::move(*diagram), std::move(stripped.metadata)};
}

}  // namespace coralith::MermaidParser
