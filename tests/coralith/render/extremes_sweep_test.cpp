// Every kind at the extremes its parser accepts, through the shared diagram check: texts with
// every label empty and far longer than the long-texts test writes them, texts just under
// the size limit with the most rows, tasks, nodes or fields that fit, and the largest and
// smallest values and spans. An accepted diagram draws a picture with ink, nothing cut and
// no side under 40 px; or, where it is too large to be read at any scale (only a text of
// the longest labels or the largest counts can be), the front end refuses it and the slide
// says so as for a diagram it cannot read. Labels and values are drawn from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/coralith/kind_texts.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/drawn_bounds.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/render_plan.h"
#include "long_text_cases.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

struct Extreme {
    std::string name;
    std::string source;
    bool mayBeTooLarge = false;  // refused only when its drawing passes the bound
};

// Words of ten languages, so that a long label mixes scripts and widths.
std::string seededLabel(std::mt19937& random, std::size_t length) {
    static const char* const kWords[] = {"entrega", "注文",       "Bestellung", "заказ",
                                         "طلب",     "commande",   "ordine",     "注文書",
                                         "sipariş", "zamówienie", "order",      "pedido"};
    std::string label;
    while (label.size() < length) {
        if (!label.empty())
            label += ' ';
        label += kWords[random() % std::size(kWords)];
    }
    return label;
}

std::string flowchartOfMostEdges(std::mt19937& random) {
    std::string text = "flowchart LR\n";
    for (int e = 0; e < 500; ++e) {
        const auto from = random() % 300;
        text += "  n" + std::to_string(from) + " --> n" + std::to_string(from + 1 + random() % 6) +
                "\n";
    }
    return text;
}

std::string sequenceOfMostMessages() {
    std::string text = "sequenceDiagram\n";
    for (int i = 0; text.size() < bench::kTextBudget - 40; ++i)
        text += "  P" + std::to_string(i % 12) + "->>P" + std::to_string((i * 5 + 1) % 12) +
                ": step " + std::to_string(i) + "\n";
    return text;
}

std::vector<Extreme> extremes() {
    std::mt19937 random(67);
    std::vector<Extreme> all;
    // Every label empty, and every label 40 times as long as the long-texts test writes it.
    for (const testing::LongTextCase& c : testing::kLongTextCases) {
        all.push_back({std::string(c.name) + " empty",
                       testing::expandedTexts(c.source, [](std::size_t) { return 0; })});
        all.push_back({std::string(c.name) + " longest",
                       testing::expandedTexts(c.source, [](std::size_t n) { return 40 * n; }),
                       true});
    }
    // The most that fits under the size limit.
    const std::pair<const char*, std::function<std::string()>> largest[] = {
        {"pie", bench::pieText},
        {"sankey", bench::sankeyText},
        {"sankey names", bench::sankeyNamesText},
        {"class", bench::classText},
        {"er", bench::erText},
        {"state", bench::stateText},
        {"deep state", bench::deepStateText},
        {"requirement", bench::requirementText},
        {"c4", bench::c4Text},
        {"architecture", bench::architectureText},
        {"swimlane", bench::swimlaneText},
        {"gantt", bench::ganttText},
        {"block", bench::blockText},
        {"mindmap", bench::mindmapText},
        {"timeline", bench::timelineText},
        {"xychart", bench::xyText},
        {"quadrant", bench::quadrantText},
        {"radar", bench::radarText},
        {"gitgraph", bench::gitText},
        {"journey", bench::journeyText},
        {"kanban", bench::kanbanText},
        {"packet", bench::packetText},
        {"treemap", bench::treemapText},
        {"treeView", bench::treeViewText},
        {"venn", bench::vennText},
        {"zenuml", bench::zenumlText},
        {"wardley", bench::wardleyText},
        {"cynefin", bench::cynefinText},
        {"ishikawa", bench::ishikawaText},
        {"eventmodeling", bench::eventModelingText},
        {"sequence", sequenceOfMostMessages},
        {"flowchart", [&random] { return flowchartOfMostEdges(random); }},
    };
    for (const auto& [name, text] : largest)
        all.push_back({std::string(name) + " largest", text(), true});
    // The largest and smallest values and spans, with seeded labels of a real length.
    const std::string a = seededLabel(random, 30);
    const std::string b = seededLabel(random, 30);
    const std::pair<const char*, std::string> values[] = {
        {"pie values", "pie\n  \"" + a + "\" : 1e308\n  \"" + b + "\" : 5e-324\n  \"c\" : 0\n"},
        {"xychart values",
         "xychart-beta\n  x-axis [a, b, c]\n  bar [1e308, -1e308, 0]\n  line [5e-324, 1, -1]\n"},
        {"sankey values", "sankey-beta\n" + a + "," + b + ",1e308\n" + b + ",c,5e-324\n"},
        {"radar values",
         "radar-beta\n  axis a, b, c\n  curve x{1e308, 0, 5e-324}\n  curve y{0, 0, 0}\n"},
        {"treemap values", "treemap-beta\n\"" + a + "\"\n    \"x\": 1e308\n    \"y\": 5e-324\n"},
        {"venn values", "venn-beta\nset A[\"" + a + "\"]:1e308\nset B[\"" + b +
                            "\"]:5e-324\n"
                            "intersection A, B\n"},
        {"quadrant corners",
         "quadrantChart\n  " + a + ": [0, 0]\n  " + b + ": [1, 1]\n  c: [1, 0]\n  d: [0, 1]\n"},
        {"packet bits", "packet-beta\n  0-0: \"a\"\n  1-1000000: \"" + a + "\"\n"},
        {"journey scores", "journey\n  section S\n    " + a + ": 1: Me\n    " + b + ": 5: Me\n"},
        {"wardley corners", "wardley-beta\ncomponent " + a + " [0, 0]\ncomponent " + b +
                                " [1, 1]\n" + a + " -> " + b + "\n"},
        {"gantt week", "gantt\n  " + a + " :1d\n  " + b + " :2024-01-01, 7d\n"},
        {"gantt decade",
         "gantt\n  dateFormat YYYY-MM-DD\n  " + a + " :30d\n  " + b + " :2020-01-01, 3650d\n"},
        {"gantt century", "gantt\n  " + a + " :2d\n  " + b + " :2024-06-01, 100y\n"},
        {"gantt ages", "gantt\n  " + a + " :0001-01-01, 1d\n  " + b + " :9999-12-31, 1d\n"},
        {"gantt hours", "gantt\n  " + a + " :a1, 2024-01-01, 1000000000000h\n"},
        {"gantt clock", "gantt\n  dateFormat YYYY-MM-DD HH:mm\n  " + a +
                            " :2024-01-01 10:00, 30m\n  " + b + " :2124-01-01 10:00, 1h\n"},
        {"timeline years", "timeline\n  0001 : " + a + "\n  9999 : " + b + "\n"},
    };
    for (const auto& [name, text] : values)
        all.push_back({name, text});
    return all;
}

TEST(ExtremesSweepTest, EveryAcceptedDiagramIsDrawnWholeOrRefused) {
    const DiagramTheme theme = testing::slideTheme();
    for (const Extreme& extreme : extremes()) {
        const auto diagram = MermaidParser::parse(extreme.source);
        if (!diagram) {
            // Empty labels may leave a kind nothing to read: refused, as a slide says.
            EXPECT_NE(extreme.name.find(" empty"), std::string::npos)
                << extreme.name << " is not accepted";
            continue;
        }
        // As the slide draws it: the text's own road, a front-matter title as its caption.
        const auto picture = MermaidRenderer::image(extreme.source, theme, DiagramSpacing::regular);
        if (!picture) {
            // Refused only where the drawing, its plan and all the ink it puts around it,
            // reaches the bound, and scaled under it would leave a side under 40 px.
            const RenderPlan plan =
                DiagramRenderer::renderPlan(*diagram, theme, DiagramSpacing::regular);
            const auto ink = DiagramRenderer::drawnBounds(*plan.draw);
            const double longest = std::max({plan.size.width, plan.size.height,
                                             ink ? ink->width : 0.0, ink ? ink->height : 0.0});
            EXPECT_TRUE(extreme.mayBeTooLarge) << extreme.name << " is refused";
            EXPECT_GE(longest, 4000) << extreme.name << " is refused at " << plan.size.width
                                     << " × " << plan.size.height;
            continue;
        }
        EXPECT_EQ(testing::pictureFault(*picture), "") << extreme.name;
        if (extreme.name.starts_with("gantt "))
            testing::savePicture(MermaidRenderer::outputBitmap(*picture),
                                 "extreme-" + extreme.name.substr(6) + ".png");
    }
}

}  // namespace
}  // namespace coralith
