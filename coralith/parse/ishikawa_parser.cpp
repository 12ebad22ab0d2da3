#include "coralith/parse/ishikawa_parser.h"

#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

using namespace coralith::parsing;

std::optional<IshikawaDiagram> parseIshikawa(std::string_view source) {
    std::optional<std::string> problem;
    std::optional<int> causeLevel;
    std::optional<IshikawaDiagram::Cause> current;
    std::vector<IshikawaDiagram::Cause> causes;
    for (const IndentedLine& line : indentedLines(source, "ishikawa", 4)) {
        std::string text(unquoted(line.text));
        if (!problem) {
            problem = std::move(text);
            continue;
        }
        if (!causeLevel) {
            causeLevel = line.indent;  // the first line after the problem sets the level
        }
        if (line.indent <= *causeLevel) {
            if (current) {
                causes.push_back(std::move(*current));
            }
            current = IshikawaDiagram::Cause{std::move(text), {}};
        } else if (current) {
            current->subCauses.push_back(std::move(text));
        }
    }
    if (current) {
        causes.push_back(std::move(*current));
    }
    if (!problem || causes.empty()) {
        return std::nullopt;
    }
    return IshikawaDiagram{std::move(*problem), std::move(causes)};
}

}  // namespace coralith::MermaidParser
