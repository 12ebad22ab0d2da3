#include "coralith/text/ascii_metrics.h"

#include <algorithm>

#include "base/text.h"
#include "coralith/layout/label_lines.h"
#include "coralith/layout/label_text.h"

namespace coralith {

int displayColumns(std::string_view text) {
    std::size_t widest = 0;
    for (const std::string_view line : base::text::split(text, '\n')) {
        widest = std::max(widest, base::text::graphemeCount(line));
    }
    return static_cast<int>(std::min<std::size_t>(widest, 1'000'000'000));
}

TextMeasurer ASCIIMetrics::measurer() {
    return [](std::string_view label, double) {
        const std::string text = ASCIIMetrics::shownText(label);
        const auto lines = base::text::split(text, '\n').size();
        return Size{std::max(displayColumns(text), 1) * cw,
                    static_cast<double>(std::max<std::size_t>(lines, 1)) * ch};
    };
}

std::string ASCIIMetrics::shownText(std::string_view label) {
    if (DiagramLayoutEngine::markdownLabelBody(label) ||
        DiagramLayoutEngine::mayShowOtherwise(label))
        return DiagramLayoutEngine::plainLabel(label);
    return std::string(label);
}

}  // namespace coralith
