#include "coralith/parse/xy_chart_parser.h"

#include <algorithm>

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

std::string_view quoteTrimmed(std::string_view text) {
    return trimmedOfQuotes(text);
}

// The comma-separated items between the first "[" and the last "]", each quote-trimmed.
std::optional<std::vector<std::string>> bracketTokens(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return std::nullopt;
    }
    std::vector<std::string> tokens;
    for (const std::string_view piece :
         splitOmittingEmpty(text.substr(open + 1, close - open - 1), ",")) {
        tokens.emplace_back(quoteTrimmed(piece));
    }
    return tokens;
}

std::optional<std::string> nonEmpty(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::string_view lastWord(std::string_view text) {
    const std::vector<std::string_view> all = words(text);
    return all.empty() ? text : all.back();
}

}  // namespace

std::optional<XYChart> parseXYChart(const BodyLines& body) {
    XYChart chart;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "title ")) {
            chart.title = std::string(quoteTrimmed(line.substr(6)));
        } else if (startsWith(line, "x-axis ")) {
            const std::string_view rest = line.substr(7);
            if (auto categories = bracketTokens(rest)) {
                chart.categories = std::move(*categories);
                if (auto caption = nonEmpty(quoteTrimmed(rest.substr(0, rest.find('['))))) {
                    chart.xAxisTitle = std::move(caption);
                }
            } else {
                chart.xAxisTitle = std::string(quoteTrimmed(rest));
            }
        } else if (startsWith(line, "y-axis ")) {
            const std::string_view rest = line.substr(7);
            std::string_view candidate = rest;
            if (const std::size_t arrow = rest.find("-->"); arrow != std::string_view::npos) {
                const std::string_view left = trimmed(rest.substr(0, arrow));
                const std::string_view right = trimmed(rest.substr(arrow + 3));
                chart.yMax = finiteDouble(lastWord(right));
                const std::vector<std::string_view> leftWords = words(left);
                if (!leftWords.empty()) {
                    if (const auto low = finiteDouble(leftWords.back())) {
                        chart.yMin = low;
                        candidate = left.substr(0, left.size() - leftWords.back().size());
                    }
                }
            }
            if (auto caption = nonEmpty(quoteTrimmed(candidate))) {
                chart.yAxisTitle = std::move(caption);
            }
        } else if (startsWith(line, "bar ") || startsWith(line, "line ")) {
            const auto tokens = bracketTokens(line);
            if (!tokens) {
                continue;
            }
            XYChart::Series series{
                startsWith(line, "bar ") ? XYChart::SeriesKind::bar : XYChart::SeriesKind::line,
                {}};
            for (const std::string& token : *tokens) {
                if (token.empty()) {
                    continue;
                }
                const std::vector<std::string_view> parts = splitOmittingEmpty(token, ":");
                const std::string_view first = parts.empty() ? token : parts.front();
                if (const auto value = finiteDouble(trimmed(first))) {
                    series.values.push_back(*value);
                }
            }
            if (!series.values.empty()) {
                chart.series.push_back(std::move(series));
            }
        }
    }
    if (chart.series.empty()) {
        return std::nullopt;
    }
    if (chart.categories.empty()) {
        std::size_t longest = 0;
        for (const XYChart::Series& series : chart.series) {
            longest = std::max(longest, series.values.size());
        }
        for (std::size_t i = 1; i <= longest; ++i) {
            chart.categories.push_back(std::to_string(i));
        }
    }
    return chart;
}

}  // namespace coralith::MermaidParser
