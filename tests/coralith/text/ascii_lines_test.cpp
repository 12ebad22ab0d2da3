// Charts drawn as box-drawing text and read back cell by cell: every box and frame closes,
// every arrowhead stands beside a side of a box and points into it, and every edge is one
// connected line from a side of its source to an arrowhead beside a side of its target.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/text/ascii_metrics.h"
#include "coralith/text/ascii_renderer.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

// Steps up, down, left, right, as bits of a line character.
constexpr std::array<int, 4> kRowStep = {-1, 1, 0, 0};
constexpr std::array<int, 4> kColStep = {0, 0, -1, 1};
constexpr std::array<int, 4> kOpposite = {1, 0, 3, 2};
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

int bitsOf(std::string_view character) {
    static const std::map<std::string_view, int> bits = {
        {"─", 0b1100}, {"│", 0b0011}, {"┌", 0b1010}, {"┐", 0b0110}, {"└", 0b1001}, {"┘", 0b0101},
        {"├", 0b1011}, {"┤", 0b0111}, {"┬", 0b1110}, {"┴", 0b1101}, {"┼", 0b1111},
    };
    const auto found = bits.find(character);
    return found == bits.end() ? 0 : found->second;
}

std::optional<int> arrowOf(std::string_view character) {
    static const std::map<std::string_view, int> arrows = {
        {"▲", kUp}, {"▼", kDown}, {"◀", kLeft}, {"▶", kRight}};
    const auto found = arrows.find(character);
    return found == arrows.end() ? std::nullopt : std::optional<int>(found->second);
}

bool has(int bits, int step) {
    return (bits & (1 << step)) != 0;
}

struct Box {
    std::string id;
    int c0, c1, r0, r1;
    bool frame;

    bool holds(int row, int col) const { return row >= r0 && row <= r1 && col >= c0 && col <= c1; }
    bool onOutline(int row, int col) const {
        return holds(row, col) && (row == r0 || row == r1 || col == c0 || col == c1);
    }
    // The step from the cell into a side of the box when the cell lies just outside one of
    // its sides, corners left out.
    std::optional<int> besideSide(int row, int col) const {
        const bool across = col > c0 && col < c1;
        const bool along = row > r0 && row < r1;
        if (across && row == r0 - 1) {
            return kDown;
        }
        if (across && row == r1 + 1) {
            return kUp;
        }
        if (along && col == c0 - 1) {
            return kRight;
        }
        if (along && col == c1 + 1) {
            return kLeft;
        }
        return std::nullopt;
    }
    // The outward step of a cell on a side of the box, corners left out.
    std::optional<int> sideOutward(int row, int col) const {
        const bool across = col > c0 && col < c1;
        const bool along = row > r0 && row < r1;
        if (across && row == r0) {
            return kUp;
        }
        if (across && row == r1) {
            return kDown;
        }
        if (along && col == c0) {
            return kLeft;
        }
        if (along && col == c1) {
            return kRight;
        }
        return std::nullopt;
    }
};

class Drawing {
  public:
    explicit Drawing(const std::string& text) {
        for (const std::string_view row : base::text::split(text, '\n')) {
            std::vector<std::string> cells;
            for (const std::string_view character : base::text::graphemes(row)) {
                cells.emplace_back(character);
            }
            rows_.push_back(std::move(cells));
        }
    }

    std::string at(int row, int col) const {
        if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size()) ||
            col >= static_cast<int>(rows_[static_cast<std::size_t>(row)].size())) {
            return " ";
        }
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    int rows() const { return static_cast<int>(rows_.size()); }
    int cols(int row) const {
        return static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
    }

  private:
    std::vector<std::vector<std::string>> rows_;
};

// A character of label text: neither blank nor part of a line, an arrowhead or a box.
bool isText(std::string_view character) {
    static const std::set<std::string_view> boxes = {"(", ")", "║", "═", "╭", "╮", "╰", "╯", "╱",
                                                     "╲", "◜", "◝", "◟", "◞", "╒", "╕", "╘", "╛"};
    return character != " " && bitsOf(character) == 0 && !arrowOf(character) &&
           !boxes.contains(character);
}

class Checker {
  public:
    Checker(const Drawing& drawing, std::vector<Box> boxes)
        : drawing_(drawing), boxes_(std::move(boxes)) {}

    std::vector<std::string> faults(const std::vector<Flowchart::Edge>& edges) const {
        std::vector<std::string> found;
        for (const Box& box : boxes_) {
            closes(box, found);
        }
        std::map<std::pair<int, int>, const Box*> entering;
        for (int row = 0; row < drawing_.rows(); ++row) {
            for (int col = 0; col < drawing_.cols(row); ++col) {
                const auto arrow = arrowOf(drawing_.at(row, col));
                if (!arrow) {
                    continue;
                }
                const Box* target = nullptr;
                for (const Box& box : boxes_) {
                    if (box.besideSide(row, col) == arrow) {
                        target = &box;
                    }
                }
                if (target == nullptr) {
                    found.push_back("arrowhead beside no side at " + where(row, col));
                } else {
                    entering[{row, col}] = target;
                }
            }
        }
        for (const Flowchart::Edge& edge : edges) {
            const Box* source = boxNamed(edge.from);
            const Box* target = boxNamed(edge.to);
            if (source == nullptr || target == nullptr) {
                found.push_back("no box for " + edge.from + " or " + edge.to);
                continue;
            }
            bool joined = false;
            for (const auto& [cell, box] : entering) {
                joined = joined || (box == target && reaches(cell.first, cell.second, *source));
            }
            if (!joined) {
                found.push_back("no line from " + edge.from + " to an arrowhead at " + edge.to);
            }
        }
        return found;
    }

  private:
    static std::string where(int row, int col) {
        return "row " + std::to_string(row) + ", column " + std::to_string(col);
    }

    const Box* boxNamed(const std::string& id) const {
        for (const Box& box : boxes_) {
            if (box.id == id) {
                return &box;
            }
        }
        return nullptr;
    }

    // Corners are corners, node outlines carry no junction, and a frame's outline runs on
    // through any line crossing it.
    void closes(const Box& box, std::vector<std::string>& found) const {
        static const std::set<std::string> corners = {"┌", "┐", "└", "┘", "╭", "╮", "╰", "╯", "╱",
                                                      "╲", "◜", "◝", "◟", "◞", "╒", "╕", "╘", "╛"};
        const auto fault = [&](int row, int col) {
            found.push_back(box.id + " is open at " + where(row, col) + ": " +
                            drawing_.at(row, col));
        };
        for (const int row : {box.r0, box.r1}) {
            for (const int col : {box.c0, box.c1}) {
                if (!corners.contains(drawing_.at(row, col))) {
                    fault(row, col);
                }
            }
        }
        for (int col = box.c0 + 1; col < box.c1; ++col) {
            for (const int row : {box.r0, box.r1}) {
                const std::string character = drawing_.at(row, col);
                const int bits = bitsOf(character);
                const bool whole = box.frame ? has(bits, kLeft) && has(bits, kRight)
                                             : character == "─" || character == "═";
                if (!whole) {
                    fault(row, col);
                }
            }
        }
        for (int row = box.r0 + 1; row < box.r1; ++row) {
            for (const int col : {box.c0, box.c1}) {
                const std::string character = drawing_.at(row, col);
                const int bits = bitsOf(character);
                const bool whole = box.frame ? has(bits, kUp) && has(bits, kDown)
                                             : character == "│" || character == "║" ||
                                                   character == "(" || character == ")";
                if (!whole) {
                    fault(row, col);
                }
            }
        }
    }

    // The first cell one step away or, over an edge label laid on the line (with its one
    // blank cell on either side), the first cell past it.
    struct Reach {
        int row, col;
        bool overText;
    };
    Reach past(int row, int col, int step) const {
        const int dr = kRowStep[static_cast<std::size_t>(step)];
        const int dc = kColStep[static_cast<std::size_t>(step)];
        Reach reach{row + dr, col + dc, false};
        for (int skipped = 0; skipped < 60 && reach.row >= -1 && reach.row <= drawing_.rows();
             ++skipped) {
            const std::string character = drawing_.at(reach.row, reach.col);
            if (character != " " && !isText(character)) {
                break;
            }
            // A space between words of a label is part of it.
            const bool inLabel = isText(drawing_.at(reach.row, reach.col - 1)) &&
                                 isText(drawing_.at(reach.row, reach.col + 1));
            reach.overText = reach.overText || isText(character) || inLabel;
            reach.row += dr;
            reach.col += dc;
        }
        return reach;
    }

    // The line cell one step away (over a label) when its line runs back toward the cell.
    std::optional<std::pair<int, int>> next(int row, int col, int step) const {
        const Reach reach = past(row, col, step);
        const bool adjacent = std::abs(reach.row - row) + std::abs(reach.col - col) == 1;
        if (!adjacent && !reach.overText) {
            return std::nullopt;
        }
        if (!has(bitsOf(drawing_.at(reach.row, reach.col)),
                 kOpposite[static_cast<std::size_t>(step)])) {
            return std::nullopt;
        }
        return std::pair{reach.row, reach.col};
    }

    // Whether a step along a frame's outline: lines cross frames, never run on them.
    bool alongFrame(int row, int col, int toRow, int toCol) const {
        for (const Box& box : boxes_) {
            if (box.frame && box.onOutline(row, col) && box.onOutline(toRow, toCol)) {
                return true;
            }
        }
        return false;
    }

    bool insideNode(int row, int col) const {
        for (const Box& box : boxes_) {
            if (!box.frame && box.holds(row, col)) {
                return true;
            }
        }
        return false;
    }

    // Back from the arrowhead along the line, through junctions and over labels but never
    // through another arrowhead, to a cell that leaves a side of `source`.
    bool reaches(int arrowRow, int arrowCol, const Box& source) const {
        const int head = *arrowOf(drawing_.at(arrowRow, arrowCol));
        const auto tail = next(arrowRow, arrowCol, kOpposite[static_cast<std::size_t>(head)]);
        if (!tail) {
            return false;
        }
        std::set<std::pair<int, int>> seen{*tail};
        std::queue<std::pair<int, int>> queue;
        queue.push(*tail);
        while (!queue.empty()) {
            const auto [row, col] = queue.front();
            queue.pop();
            const int bits = bitsOf(drawing_.at(row, col));
            if (source.frame) {
                if (const auto out = source.sideOutward(row, col); out && has(bits, *out)) {
                    return true;
                }
            } else if (const auto into = source.besideSide(row, col); into && has(bits, *into)) {
                return true;
            }
            for (int step = 0; step < 4; ++step) {
                if (!has(bits, step)) {
                    continue;
                }
                // A label laid over the line's first cells, up to the source's side.
                const Reach reach = past(row, col, step);
                if (!source.frame && reach.overText &&
                    source.sideOutward(reach.row, reach.col) ==
                        kOpposite[static_cast<std::size_t>(step)]) {
                    return true;
                }
                const auto to = next(row, col, step);
                if (!to || insideNode(to->first, to->second) ||
                    alongFrame(row, col, to->first, to->second) || !seen.insert(*to).second) {
                    continue;
                }
                queue.push(*to);
            }
        }
        return false;
    }

    const Drawing& drawing_;
    std::vector<Box> boxes_;
};

int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

// The chart's boxes and frames in cells, from the same layout the drawing is made of.
std::vector<Box> boxesOf(const Flowchart& chart) {
    const TextMeasurer measure = ASCIIMetrics::measurer();
    const FlowchartLayout layout =
        chart.subgraphs.empty()
            ? DiagramLayoutEngine::layoutFlat(chart, measure, DiagramSpacing::regular)
            : DiagramLayoutEngine::layoutClustered(chart, measure, DiagramSpacing::regular);
    std::vector<Box> boxes;
    const auto add = [&](const std::string& id, const Rect& frame, bool isFrame) {
        boxes.push_back({id, nearest(frame.minX() / ASCIIMetrics::cw),
                         nearest(frame.maxX() / ASCIIMetrics::cw),
                         nearest(frame.minY() / ASCIIMetrics::ch),
                         nearest(frame.maxY() / ASCIIMetrics::ch), isFrame});
    };
    for (const FlowchartLayout::Container& container : layout.containers) {
        add(container.id, container.frame, true);
    }
    for (const FlowchartLayout::PlacedNode& node : layout.nodes) {
        add(node.id, node.frame, false);
    }
    return boxes;
}

struct Chart {
    const char* name;
    const char* source;
};

TEST(ASCIILinesTest, EveryEdgeRunsFromASideToAnArrowheadBesideItsTarget) {
    const Chart charts[] = {
        {"into_a_frame", "flowchart LR\nsubgraph TOP\nX\nend\nA --> TOP --> B"},
        {"decision_fan_out",
         "flowchart TD\nC{Let me think} -->|One| D[Laptop]\nC -->|Two| E[iPhone]\n"
         "C -->|Three| F[Car]"},
        {"two_into_one", "flowchart LR\nA & B --> C"},
        {"nested_down",
         "flowchart TD\nA --> B\nsubgraph Outer\nB --> C\nsubgraph Inner\nC --> D\nend\nend\n"
         "D --> E\nA --> E"},
        {"nested_across",
         "flowchart LR\nA --> B\nsubgraph Outer\nB --> C\nsubgraph Inner\nC --> D\nend\nend\n"
         "D --> E\nA --> E"},
        {"cycle", "flowchart TD\nA --> B\nB --> C\nC --> A\nC --> D"},
    };
    for (const Chart& chart : charts) {
        const auto diagram = MermaidParser::parse(chart.source);
        ASSERT_TRUE(diagram) << chart.name;
        const auto& flowchart = std::get<Flowchart>(diagram->value());
        const std::string text = ASCIIRenderer::asciiRenderFlowchart(
            flowchart, ASCIIColorMode::plain, TerminalBackground::dark);
        std::ofstream(lumora::testing::outputPath(std::string(chart.name) + ".txt"),
                      std::ios::binary)
            << text;
        const std::vector<std::string> faults =
            Checker(Drawing(text), boxesOf(flowchart)).faults(flowchart.edges);
        std::string report;
        for (const std::string& fault : faults) {
            report += fault + "\n";
        }
        EXPECT_TRUE(faults.empty()) << chart.name << ":\n" << report << text;
    }
}

}  // namespace
}  // namespace coralith
