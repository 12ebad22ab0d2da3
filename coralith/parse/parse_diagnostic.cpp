#include "coralith/parse/parse_diagnostic.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "coralith/parse/content_lines.h"
#include "coralith/parse/flowchart_parser.h"
#include "coralith/parse/header_dispatch.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/radar_parser.h"

namespace coralith {

std::string_view rawValue(ParseDiagnostic::Severity severity) {
    return severity == ParseDiagnostic::Severity::error ? "error" : "note";
}

template <>
std::optional<ParseDiagnostic::Severity> fromRaw(std::string_view raw) {
    if (raw == "error") {
        return ParseDiagnostic::Severity::error;
    }
    if (raw == "note") {
        return ParseDiagnostic::Severity::note;
    }
    return std::nullopt;
}

namespace MermaidParser {
namespace {

// Levenshtein distance over the UTF-8 bytes of the two texts, two rows at a time.
std::size_t editDistance(std::string_view a, std::string_view b) {
    if (a.empty()) {
        return b.size();
    }
    if (b.empty()) {
        return a.size();
    }
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The known header word nearest to `word`, when it is near enough to be a likely typo.
std::optional<std::string_view> nearestHeader(std::string_view word) {
    if (word.empty()) {
        return std::nullopt;
    }
    // The distance is at least the difference in length: a header that far off could never
    // be accepted, and a long word would cost a full table per header. Lower-casing maps
    // every code point to at least one byte and a word has no more characters than code
    // points, so a word this long is out of reach of every header before it is even
    // lower-cased.
    const auto codePoints =
        static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    std::size_t longestHeader = 0;
    for (const std::string_view header : knownHeaders()) {
        longestHeader = std::max(longestHeader, header.size());
    }
    if (codePoints > longestHeader + std::max<std::size_t>(2, codePoints / 4)) {
        return std::nullopt;
    }
    const std::string lowered = base::text::lowercased(word);
    const auto tooFar = [&](std::string_view candidate, std::size_t allowed) {
        const std::size_t longer = std::max(lowered.size(), candidate.size());
        const std::size_t shorter = std::min(lowered.size(), candidate.size());
        return longer - shorter > allowed;
    };
    const std::size_t length = base::text::graphemeCount(word);
    const std::size_t allowed = length < 8 ? 2 : length / 4;
    std::optional<std::string_view> best;
    std::size_t bestDistance = 0;
    for (const std::string_view header : knownHeaders()) {
        const std::string candidate = base::text::lowercased(header);
        if (tooFar(candidate, allowed)) {
            continue;
        }
        const std::size_t distance = editDistance(lowered, candidate);
        if (!best || distance < bestDistance) {
            best = header;
            bestDistance = distance;
        }
    }
    return best && bestDistance <= allowed ? best : std::nullopt;
}

ParseDiagnostic error(std::optional<std::int64_t> line, std::string message) {
    return {ParseDiagnostic::Severity::error, line, std::move(message)};
}

}  // namespace

const std::vector<std::string_view>& knownHeaders() {
    static const std::vector<std::string_view> headers = {
        "flowchart",     "graph",           "sequenceDiagram",
        "pie",           "stateDiagram-v2", "classDiagram",
        "erDiagram",     "gantt",           "timeline",
        "mindmap",       "journey",         "quadrantChart",
        "packet-beta",   "xychart-beta",    "kanban",
        "radar-beta",    "treemap-beta",    "treeView-beta",
        "venn-beta",     "cynefin-beta",    "wardley-beta",
        "ishikawa-beta", "eventmodeling",   "swimlane-beta",
        "gitGraph",      "sankey-beta",     "requirementDiagram",
        "zenuml",        "C4Context",       "architecture-beta",
        "block-beta",
    };
    return headers;
}

std::vector<ParseDiagnostic> diagnose(std::string_view source) {
    if (base::text::isBlank(source)) {
        return {error(std::nullopt, "source is empty")};
    }
    if (exceedsTextLimit(source)) {
        return {error(std::nullopt, "source is " +
                                        std::to_string(base::text::graphemeCount(source)) +
                                        " characters; the cap is " + std::to_string(maxTextSize) +
                                        " (MermaidParser.maxTextSize)")};
    }
    // The header is sought after the metadata lines, so that a front-matter block is not
    // taken for it; the line number still counts the lines of the text as given.
    const parsing::StrippedWithLineNumbers stripped = parsing::stripMetadataTracking(source);
    const std::vector<parsing::ContentLine> lines = parsing::contentLines(stripped.stripped.body);
    if (lines.empty()) {
        return {error(std::nullopt, "source contains only comments/blank lines")};
    }
    const parsing::ContentLine& header = lines.front();
    const auto headerLine =
        static_cast<std::int64_t>(stripped.bodyLineNumbers.at(header.number - 1));
    const std::vector<std::string_view> headerWords = base::text::split(header.text, ' ');
    std::string_view word;
    for (const std::string_view piece : headerWords) {
        if (!piece.empty()) {
            word = piece;
            break;
        }
    }

    // The same test as parse(), on the text already checked and stripped above.
    if (parseBody(stripped.stripped.body)) {
        return {};
    }
    const std::optional<std::string_view> keyword = recognizedKeyword(header.text);
    if (!keyword) {
        const std::string unknown = "unknown diagram type '" + std::string(word) + "'";
        if (const auto suggestion = nearestHeader(word)) {
            return {error(headerLine,
                          unknown + " \u2014 did you mean '" + std::string(*suggestion) + "'?")};
        }
        return {error(headerLine, unknown)};
    }
    BodyLines body;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        body.emplace_back(lines[i].text);
    }
    if (*keyword == "graph" || *keyword == "flowchart") {
        const parsing::CountedFlowchart counted =
            parsing::parseFlowchartCounting(header.text, body, 0);
        if (counted.flowchart && counted.edgeCount > maxEdges) {
            return {error(std::nullopt, "flowchart has " + std::to_string(counted.edgeCount) +
                                            " edges; the cap is " + std::to_string(maxEdges) +
                                            " (MermaidParser.maxEdges)")};
        }
    }
    if (*keyword == "radar") {
        const parsing::RadarExtent extent = parsing::radarExtent(body);
        if (extent.values() > maxRadarValues) {
            return {error(std::nullopt,
                          "radar chart has " + std::to_string(extent.axes) + " axes and " +
                              std::to_string(extent.curves) + " curves (" +
                              std::to_string(extent.values()) + " values); the cap is " +
                              std::to_string(maxRadarValues) + " (MermaidParser.maxRadarValues)")};
        }
    }
    return {error(headerLine, "recognized '" + std::string(word) +
                                  "' but the body produced no usable content \u2014 check the "
                                  "type's core syntax")};
}

std::vector<ParseDiagnostic> unreadStatements(std::string_view source) {
    if (exceedsTextLimit(source)) {
        return {};
    }
    const parsing::StrippedWithLineNumbers stripped = parsing::stripMetadataTracking(source);
    const std::vector<parsing::ContentLine> lines = parsing::contentLines(stripped.stripped.body);
    if (lines.empty()) {
        return {};
    }
    const std::optional<std::string_view> keyword = recognizedKeyword(lines.front().text);
    if (keyword != "graph" && keyword != "flowchart") {
        return {};
    }
    BodyLines body;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        body.emplace_back(lines[i].text);
    }
    const parsing::CountedFlowchart counted =
        parsing::parseFlowchartCounting(lines.front().text, body, 0);
    // A text that is refused is named by diagnose() instead.
    if (!counted.flowchart || counted.edgeCount > maxEdges) {
        return {};
    }
    std::vector<ParseDiagnostic> notes;
    for (const std::size_t index : counted.unreadLines) {
        const parsing::ContentLine& line = lines[index + 1];
        notes.push_back({ParseDiagnostic::Severity::note,
                         static_cast<std::int64_t>(stripped.bodyLineNumbers.at(line.number - 1)),
                         "statement not read: '" + std::string(line.text) + "'"});
    }
    return notes;
}

}  // namespace MermaidParser
}  // namespace coralith
