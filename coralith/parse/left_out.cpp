#include "coralith/parse/left_out.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "coralith/parse/c4_parser.h"
#include "coralith/parse/class_parser.h"
#include "coralith/parse/content_lines.h"
#include "coralith/parse/diagram_metadata.h"
#include "coralith/parse/er_parser.h"
#include "coralith/parse/gantt_parser.h"
#include "coralith/parse/header_dispatch.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

namespace {

// The body lines each kind's reading passes over on purpose.
std::vector<LeftOutLine> leftOutOfBody(std::string_view keyword, const BodyLines& body) {
    if (keyword == "classDiagram")
        return classLeftOut(body);
    if (keyword == "erDiagram")
        return erLeftOut(body);
    if (keyword == "C4")
        return c4LeftOut(body);
    if (keyword == "gantt")
        return ganttLeftOut(body);
    return {};
}

}  // namespace

std::vector<LeftOutPart> leftOutOfDrawing(std::string_view source) {
    if (exceedsTextLimit(source))
        return {};
    const parsing::StrippedWithLineNumbers stripped = parsing::stripMetadataTracking(source);
    if (!parseBody(stripped.stripped.body))
        return {};
    const std::vector<parsing::ContentLine> lines = parsing::contentLines(stripped.stripped.body);
    const std::optional<std::string_view> keyword = recognizedKeyword(lines.front().text);
    const auto sourceLine = [&](std::size_t contentIndex) {
        return static_cast<std::int64_t>(
            stripped.bodyLineNumbers.at(lines[contentIndex].number - 1));
    };
    std::vector<LeftOutPart> parts;
    const auto add = [&](LeftOutPart::What what, std::int64_t line) {
        const bool known = std::any_of(parts.begin(), parts.end(),
                                       [&](const LeftOutPart& part) { return part.what == what; });
        if (!known)
            parts.push_back({what, line});
    };
    // Only one orientation is drawn: categories along the bottom, bars upright.
    if (keyword == "xychart") {
        for (const std::string_view word : parsing::words(lines.front().text))
            if (word == "horizontal")
                add(LeftOutPart::What::xyHorizontal, sourceLine(0));
    }
    BodyLines body;
    body.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i)
        body.emplace_back(lines[i].text);
    for (const LeftOutLine& left : leftOutOfBody(keyword.value_or(""), body))
        add(left.what, sourceLine(left.bodyIndex + 1));
    return parts;
}

}  // namespace coralith::MermaidParser
