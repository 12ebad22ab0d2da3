#include "coralith/layout/label_text.h"

#include <algorithm>
#include <optional>

#include "coralith/layout/label_lines.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// No line markup and no code: the label is shown as written.
bool isPlain(std::string_view label) {
    return asciiAsWritten(label) && !markdownLabelBody(label);
}

}  // namespace

std::vector<std::vector<EmphasisRun>> styledLabelLines(std::string_view label) {
    std::vector<std::vector<EmphasisRun>> lines;
    if (const auto body = markdownLabelBody(label)) {
        for (const std::string& line : brLines(*body)) {
            auto runs = emphasisRuns(line);
            if (!runs.empty())
                lines.push_back(std::move(runs));
        }
        return lines;
    }
    if (isPlain(label)) {
        if (!label.empty())
            lines.push_back({EmphasisRun{std::string(label)}});
        return lines;
    }
    for (std::string& line : brLines(label))
        lines.push_back({EmphasisRun{std::move(line)}});
    return lines;
}

bool hasEmphasis(const std::vector<std::vector<EmphasisRun>>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& runs) {
        return std::any_of(runs.begin(), runs.end(),
                           [](const EmphasisRun& run) { return run.bold || run.italic; });
    });
}

std::string plainLabel(std::string_view label, std::string_view separator) {
    if (!markdownLabelBody(label)) {
        if (asciiAsWritten(label))
            return std::string(label);
        // One line as written: its display line, trimmed.
        if (const std::optional<std::string_view> line = plainLine(label))
            return std::string(*line);
    }
    std::string text;
    bool first = true;
    for (const auto& runs : styledLabelLines(label)) {
        if (!first)
            text += separator;
        first = false;
        for (const EmphasisRun& run : runs)
            text += run.text;
    }
    return text;
}

}  // namespace coralith::DiagramLayoutEngine
