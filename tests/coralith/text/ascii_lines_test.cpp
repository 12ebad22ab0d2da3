// Flowcharts drawn as box-drawing text and read back as a reader would: find every box by
// its label, follow the lines back from every arrowhead (straight on through "┼", along
// every branch of any other junction, never through another arrowhead) to the boxes they
// leave, and compare what the drawing says with the chart.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/text/ascii_metrics.h"
#include "coralith/text/ascii_renderer.h"
#include "tests/support/test_output.h"

namespace coralith {
namespace {

// Steps up, down, left, right, as the bits of a line character.
constexpr std::array<int, 4> kRowStep = {-1, 1, 0, 0};
constexpr std::array<int, 4> kColStep = {0, 0, -1, 1};
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

int opposite(int step) {
    return step ^ 1;
}
bool has(int bits, int step) {
    return (bits & (1 << step)) != 0;
}
int bitCount(int bits) {
    int count = 0;
    for (int step = 0; step < 4; ++step) {
        count += has(bits, step) ? 1 : 0;
    }
    return count;
}

int bitsOf(std::string_view character) {
    static const std::map<std::string_view, int> bits = {
        {"│", 0b0011}, {"─", 0b1100}, {"┌", 0b1010}, {"┐", 0b0110}, {"└", 0b1001}, {"┘", 0b0101},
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

const std::set<std::string_view>& cornerCharacters() {
    static const std::set<std::string_view> corners = {"┌", "┐", "└", "┘", "╭", "╮", "╰", "╯", "╱",
                                                       "╲", "◜", "◝", "◟", "◞", "╒", "╕", "╘", "╛"};
    return corners;
}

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
        if (row < 0 || col < 0 || row >= rows() ||
            col >= static_cast<int>(rows_[static_cast<std::size_t>(row)].size())) {
            return " ";
        }
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    int rows() const { return static_cast<int>(rows_.size()); }
    int cols(int row) const {
        return static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
    }

    // Where the text stands on one row: the columns of its first character.
    std::vector<std::pair<int, int>> find(std::string_view text) const {
        const std::vector<std::string_view> wanted = base::text::graphemes(text);
        std::vector<std::pair<int, int>> found;
        for (int row = 0; row < rows(); ++row) {
            for (int col = 0; col + static_cast<int>(wanted.size()) <= cols(row); ++col) {
                bool same = true;
                for (std::size_t k = 0; k < wanted.size() && same; ++k) {
                    same = at(row, col + static_cast<int>(k)) == wanted[k];
                }
                if (same) {
                    found.emplace_back(row, col);
                }
            }
        }
        return found;
    }

  private:
    std::vector<std::vector<std::string>> rows_;
};

struct Box {
    std::string id;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    bool frame = false;

    bool holds(int row, int col) const { return row >= r0 && row <= r1 && col >= c0 && col <= c1; }
    bool onOutline(int row, int col) const {
        return holds(row, col) && (row == r0 || row == r1 || col == c0 || col == c1);
    }
    bool corner(int row, int col) const {
        return (row == r0 || row == r1) && (col == c0 || col == c1);
    }
    // The step from a cell just outside a side (corners left out) into the box.
    std::optional<int> into(int row, int col) const {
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
};

struct Expected {
    std::vector<std::string> nodes;                           // ids, drawn with their ids as labels
    std::vector<std::pair<std::string, std::string>> frames;  // id, title
    std::vector<Flowchart::Edge> edges;
};

class Reader {
  public:
    Reader(const std::string& text, const Expected& chart) : drawing_(text), chart_(chart) {}

    std::vector<std::string> faults() {
        findBoxes();
        if (!faults_.empty()) {
            return faults_;
        }
        for (const Box& box : boxes_) {
            closes(box);
        }
        looseEnds();
        readArrowheads();
        readLabels();
        return faults_;
    }

  private:
    void fault(const std::string& what, int row, int col) {
        faults_.push_back(what + " at row " + std::to_string(row) + ", column " +
                          std::to_string(col));
    }

    // Each node's box is found around its label, each frame's around its title; each once.
    void findBoxes() {
        static const std::set<std::string_view> sides = {"│", "║", "(", ")"};
        for (const std::string& id : chart_.nodes) {
            std::vector<Box> found;
            for (const auto& [row, col] : drawing_.find(id)) {
                int left = col - 1;
                while (left >= 0 && drawing_.at(row, left) == " ") {
                    --left;
                }
                int right = col + static_cast<int>(base::text::graphemes(id).size());
                while (right < drawing_.cols(row) && drawing_.at(row, right) == " ") {
                    ++right;
                }
                if (!sides.contains(drawing_.at(row, left)) ||
                    !sides.contains(drawing_.at(row, right))) {
                    continue;
                }
                Box box{id, left, right, row, row, false};
                while (sides.contains(drawing_.at(box.r0, left))) {
                    --box.r0;
                }
                while (sides.contains(drawing_.at(box.r1, left))) {
                    ++box.r1;
                }
                found.push_back(box);
            }
            if (found.size() != 1) {
                faults_.push_back("node " + id + " is drawn " + std::to_string(found.size()) +
                                  " times");
                continue;
            }
            boxes_.push_back(found.front());
        }
        for (const auto& [id, title] : chart_.frames) {
            std::vector<Box> found;
            for (const auto& [row, col] : drawing_.find(title)) {
                const int top = row - 1;
                if (!has(bitsOf(drawing_.at(top, col)), kLeft)) {
                    continue;
                }
                Box box{id, col, col, top, top, true};
                while (box.c0 >= 0 && drawing_.at(top, box.c0) != "┌") {
                    --box.c0;
                }
                while (box.c1 < drawing_.cols(top) && drawing_.at(top, box.c1) != "┐") {
                    ++box.c1;
                }
                box.r1 = top + 1;
                while (box.r1 < drawing_.rows() && drawing_.at(box.r1, box.c0) != "└") {
                    ++box.r1;
                }
                if (box.c0 >= 0 && box.r1 < drawing_.rows()) {
                    found.push_back(box);
                }
            }
            if (found.size() != 1) {
                faults_.push_back("subgraph " + id + " is drawn " + std::to_string(found.size()) +
                                  " times");
                continue;
            }
            boxes_.push_back(found.front());
        }
    }

    // Node outlines are whole and carry no junction; a frame's outline runs on through every
    // line crossing it.
    void closes(const Box& box) {
        for (const int row : {box.r0, box.r1}) {
            for (const int col : {box.c0, box.c1}) {
                if (!cornerCharacters().contains(drawing_.at(row, col))) {
                    fault(box.id + " has no corner", row, col);
                }
            }
        }
        for (int col = box.c0 + 1; col < box.c1; ++col) {
            for (const int row : {box.r0, box.r1}) {
                const std::string character = drawing_.at(row, col);
                const int bits = bitsOf(character);
                if (box.frame ? !(has(bits, kLeft) && has(bits, kRight))
                              : character != "─" && character != "═") {
                    fault(box.id + " is open", row, col);
                }
            }
        }
        for (int row = box.r0 + 1; row < box.r1; ++row) {
            for (const int col : {box.c0, box.c1}) {
                const std::string character = drawing_.at(row, col);
                const int bits = bitsOf(character);
                if (box.frame ? !(has(bits, kUp) && has(bits, kDown))
                              : character != "│" && character != "║" && character != "(" &&
                                    character != ")") {
                    fault(box.id + " is open", row, col);
                }
            }
        }
    }

    const Box* outlineAt(int row, int col, bool frame) const {
        for (const Box& box : boxes_) {
            if (box.frame == frame && box.onOutline(row, col)) {
                return &box;
            }
        }
        return nullptr;
    }

    bool insideNode(int row, int col) const {
        for (const Box& box : boxes_) {
            if (!box.frame && box.holds(row, col)) {
                return true;
            }
        }
        return false;
    }

    // What a line cell's step leads to.
    enum class Lead { line, arrowhead, leaves, crossesFrame, nowhere };
    struct Step {
        Lead lead;
        const Box* source = nullptr;
    };
    Step follow(int row, int col, int step) const {
        const int toRow = row + kRowStep[static_cast<std::size_t>(step)];
        const int toCol = col + kColStep[static_cast<std::size_t>(step)];
        const std::string character = drawing_.at(toRow, toCol);
        if (const Box* node = outlineAt(toRow, toCol, false)) {
            return node->into(row, col) == step ? Step{Lead::leaves, node} : Step{Lead::nowhere};
        }
        if (const Box* frame = outlineAt(toRow, toCol, true)) {
            const int bits = bitsOf(character);
            const bool acrossSide = (toRow == frame->r0 || toRow == frame->r1)
                                        ? step == kUp || step == kDown
                                        : step == kLeft || step == kRight;
            if (frame->corner(toRow, toCol) || !acrossSide || !has(bits, opposite(step))) {
                return {Lead::nowhere};
            }
            if (bitCount(bits) == 4) {
                return {Lead::crossesFrame};
            }
            // A line from outside ending on a side: the frame is where it starts.
            return frame->into(row, col) == step ? Step{Lead::leaves, frame} : Step{Lead::nowhere};
        }
        if (const auto arrow = arrowOf(character)) {
            return *arrow == step ? Step{Lead::arrowhead} : Step{Lead::nowhere};
        }
        if (has(bitsOf(character), opposite(step)) && !insideNode(toRow, toCol)) {
            return {Lead::line};
        }
        return {Lead::nowhere};
    }

    // Every line cell outside the boxes leads somewhere on every side it points to.
    void looseEnds() {
        for (int row = 0; row < drawing_.rows(); ++row) {
            for (int col = 0; col < drawing_.cols(row); ++col) {
                const int bits = bitsOf(drawing_.at(row, col));
                if (bits == 0 || outlineAt(row, col, false) || outlineAt(row, col, true) ||
                    insideNode(row, col)) {
                    continue;
                }
                for (int step = 0; step < 4; ++step) {
                    if (has(bits, step) && follow(row, col, step).lead == Lead::nowhere) {
                        fault("a line ends in nothing", row, col);
                    }
                }
            }
        }
    }

    // The boxes a line leaves, back from an arrowhead.
    std::set<std::string> sourcesOf(int row, int col, int head) {
        std::set<std::string> sources;
        const int back = opposite(head);
        const int startRow = row + kRowStep[static_cast<std::size_t>(back)];
        const int startCol = col + kColStep[static_cast<std::size_t>(back)];
        if (!has(bitsOf(drawing_.at(startRow, startCol)), head)) {
            fault("an arrowhead has no line behind it", row, col);
            return sources;
        }
        struct At {
            int row, col, moving;
        };
        std::vector<At> stack{{startRow, startCol, back}};
        std::set<std::array<int, 3>> seen;
        while (!stack.empty()) {
            const At at = stack.back();
            stack.pop_back();
            if (!seen.insert({at.row, at.col, at.moving}).second) {
                continue;
            }
            const int bits = bitsOf(drawing_.at(at.row, at.col));
            for (int step = 0; step < 4; ++step) {
                const bool straightOn = bitCount(bits) == 4 || outlineAt(at.row, at.col, true);
                if (!has(bits, step) || step == opposite(at.moving) ||
                    (straightOn && step != at.moving)) {
                    continue;
                }
                const Step next = follow(at.row, at.col, step);
                if (next.lead == Lead::leaves) {
                    sources.insert(next.source->id);
                } else if (next.lead == Lead::line || next.lead == Lead::crossesFrame) {
                    stack.push_back({at.row + kRowStep[static_cast<std::size_t>(step)],
                                     at.col + kColStep[static_cast<std::size_t>(step)], step});
                }
            }
        }
        return sources;
    }

    // Each arrowhead stands beside a side of a box and points into it; the lines behind it
    // leave only boxes with edges into that box, and together the arrowheads of a box read
    // every edge into it.
    void readArrowheads() {
        std::map<std::string, std::set<std::string>> read;
        for (int row = 0; row < drawing_.rows(); ++row) {
            for (int col = 0; col < drawing_.cols(row); ++col) {
                const auto head = arrowOf(drawing_.at(row, col));
                if (!head) {
                    continue;
                }
                const Box* target = nullptr;
                for (const Box& box : boxes_) {
                    if (box.into(row, col) == *head && (target == nullptr || target->frame)) {
                        target = &box;
                    }
                }
                if (target == nullptr) {
                    fault("an arrowhead points into no box", row, col);
                    continue;
                }
                const std::set<std::string> sources = sourcesOf(row, col, *head);
                if (sources.empty()) {
                    fault("an arrowhead into " + target->id + " leads back to no box", row, col);
                }
                for (const std::string& source : sources) {
                    const bool edge = std::any_of(
                        chart_.edges.begin(), chart_.edges.end(),
                        [&](const auto& e) { return e.from == source && e.to == target->id; });
                    if (!edge) {
                        fault("the drawing shows " + source + " --> " + target->id +
                                  ", which the chart lacks",
                              row, col);
                    }
                    read[target->id].insert(source);
                }
            }
        }
        for (const Flowchart::Edge& edge : chart_.edges) {
            if (edge.from != edge.to && !read[edge.to].contains(edge.from)) {
                faults_.push_back("the drawing lacks " + edge.from + " --> " + edge.to);
            }
        }
    }

    // An edge label stands whole, off every box, with a blank cell at either end and a line
    // within one cell of it.
    void readLabels() {
        for (const Flowchart::Edge& edge : chart_.edges) {
            if (!edge.label) {
                continue;
            }
            bool placed = false;
            for (const auto& [row, col] : drawing_.find(*edge.label)) {
                const int count = static_cast<int>(base::text::graphemes(*edge.label).size());
                bool clear =
                    drawing_.at(row, col - 1) == " " && drawing_.at(row, col + count) == " ";
                bool nearLine = false;
                for (int k = 0; k < count; ++k) {
                    clear = clear && !outlineAt(row, col + k, false) &&
                            !outlineAt(row, col + k, true) && !insideNode(row, col + k);
                }
                for (int r = row - 1; r <= row + 1; ++r) {
                    for (int c = col - 2; c <= col + count + 1; ++c) {
                        nearLine = nearLine || (bitsOf(drawing_.at(r, c)) != 0 &&
                                                !outlineAt(r, c, false) && !outlineAt(r, c, true));
                    }
                }
                placed = placed || (clear && nearLine);
            }
            if (!placed) {
                faults_.push_back("the label " + *edge.label + " of " + edge.from + " --> " +
                                  edge.to + " is not beside a line on its own");
            }
        }
    }

    Drawing drawing_;
    const Expected& chart_;
    std::vector<Box> boxes_;
    std::vector<std::string> faults_;
};

// A chart as Mermaid text with what it should read as. Node ids are their own labels.
struct Chart {
    std::string name;
    std::string source;
};

Expected expectedOf(const Flowchart& chart) {
    Expected expected;
    for (const Flowchart::Node& node : chart.nodes) {
        expected.nodes.push_back(node.label);
    }
    for (const Flowchart::Subgraph& subgraph : chart.subgraphs) {
        expected.frames.emplace_back(subgraph.id, subgraph.label);
    }
    // Ids name boxes by their labels, as the reader finds them.
    std::map<std::string, std::string> labelOf;
    for (const Flowchart::Node& node : chart.nodes) {
        labelOf[node.id] = node.label;
    }
    for (Flowchart::Edge edge : chart.edges) {
        edge.from = labelOf.contains(edge.from) ? labelOf[edge.from] : edge.from;
        edge.to = labelOf.contains(edge.to) ? labelOf[edge.to] : edge.to;
        expected.edges.push_back(edge);
    }
    return expected;
}

// The faults of one chart's drawing; the drawing itself goes to the test's output.
std::vector<std::string> faultsOf(const Chart& chart, bool keep) {
    const std::optional<std::string> text = ASCIIRenderer::asciiRenderFlowchart(
        chart.source, ASCIIColorMode::plain, TerminalBackground::dark);
    if (!text) {
        return {"not drawn"};
    }
    const auto diagram = MermaidParser::parse(chart.source);
    const Expected expected = expectedOf(std::get<Flowchart>(diagram->value()));
    std::vector<std::string> faults = Reader(*text, expected).faults();
    if (keep || !faults.empty()) {
        std::ofstream(lumora::testing::outputPath("lines/" + chart.name + ".txt"), std::ios::binary)
            << chart.source << "\n\n"
            << *text << "\n";
    }
    return faults;
}

std::string report(const Chart& chart, const std::vector<std::string>& faults) {
    std::string text = chart.name + ":\n";
    for (const std::string& fault : faults) {
        text += "  " + fault + "\n";
    }
    return text;
}

TEST(ASCIILinesTest, EverydayChartsReadAsTheirCharts) {
    const std::vector<Chart> charts = {
        {"fan_out_of_five", "flowchart TD\n  N0 --> N1 & N2 & N3 & N4 & N5"},
        {"fan_in_of_four", "flowchart TD\n  N1 & N2 & N3 & N4 --> N0"},
        {"fan_out_across", "flowchart LR\n  N0 --> N1 & N2 & N3 & N4 & N5"},
        {"loop_of_three", "flowchart LR\n  N0 --> N1\n  N1 --> N2\n  N2 --> N0"},
        {"chain_with_way_back",
         "flowchart TD\n  Pedido --> Conferir --> Separar --> Enviar\n  Enviar --> Pedido\n"
         "  Separar --> Conferir"},
        {"two_groups_in_parallel",
         "flowchart TD\n  subgraph S0[Grupo 0]\n    N0\n    N1\n  end\n  subgraph S1[Grupo 1]\n"
         "    N2\n    N3\n  end\n  N0 --> N2\n  N1 --> N3"},
        {"decision",
         "flowchart TD\n  A[Início] --> B{Pedido válido?}\n  B -->|sim| C[Separar estoque]\n"
         "  B -->|não| D[Avisar cliente]\n  C --> E[Enviar]\n  D --> E"},
        {"decision_across",
         "flowchart LR\n  C{Decidir} -->|um| D[Notebook]\n  C -->|dois| E[Celular]\n"
         "  C -->|três| F[Carro]"},
        {"groups_in_a_loop",
         "flowchart LR\n  subgraph G1[Entrada]\n    a1 --> a2\n  end\n  subgraph G2[Meio]\n"
         "    b1 --> b2\n  end\n  subgraph G3[Saída]\n    c1 --> c2\n  end\n  a2 --> b1\n"
         "  b2 --> c1\n  c2 --> a1"},
        {"frames_in_a_loop",
         "flowchart TD\n  subgraph G1[Entrada]\n    a1\n  end\n  subgraph G2[Meio]\n    b1\n"
         "  end\n  subgraph G3[Saída]\n    c1\n  end\n  G1 --> G2 --> G3 --> G1"},
        {"into_a_frame", "flowchart LR\n  subgraph TOP\n    X\n  end\n  A --> TOP --> B"},
        {"nested_down",
         "flowchart TD\n  A --> B\n  subgraph Outer\n    B --> C\n    subgraph Inner\n"
         "      C --> D\n    end\n  end\n  D --> E\n  A --> E"},
        {"nested_across",
         "flowchart LR\n  A --> B\n  subgraph Outer\n    B --> C\n    subgraph Inner\n"
         "      C --> D\n    end\n  end\n  D --> E\n  A --> E"},
        {"both_ways", "flowchart TD\n  A --> B\n  B --> A\n  A --> C\n  C --> B"},
        {"loops_and_repeats",
         "flowchart TD\n  subgraph G[Grupo]\n    A --> B\n  end\n  A --> A\n  A --> B\n"
         "  B --> G\n  C --> G\n  G --> C"},
    };
    for (const Chart& chart : charts) {
        const std::vector<std::string> faults = faultsOf(chart, true);
        EXPECT_TRUE(faults.empty()) << report(chart, faults);
    }
}

// Charts of 2 to 8 nodes with random edges both ways, without subgraphs or with one or two
// (sometimes one inside the other), top-down and left-right, some edges labelled.
Chart randomChart(std::mt19937& random, int number) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int nodes = 2 + below(7);
    std::string source = below(2) == 0 ? "flowchart TD\n" : "flowchart LR\n";
    const auto id = [](int k) { return "N" + std::to_string(k); };
    const int groups = below(3);
    const bool nested = groups == 2 && below(2) == 0;
    // Group 0 takes nodes [0, split0), group 1 [first1, split1): inside group 0 when nested.
    const int split0 = groups > 0 ? 1 + below(nodes) : 0;
    const int first1 = nested ? below(split0) : split0;
    const int split1 = groups == 2 ? first1 + below(std::max(nodes - first1, 1)) + 1 : 0;
    const auto member = [&](int g, int k) {
        return g == 0 ? k < split0 && !(nested && k >= first1 && k < split1)
                      : k >= first1 && k < std::min(split1, nodes);
    };
    for (int k = 0; k < nodes; ++k) {
        if (!member(0, k) && !(groups == 2 && member(1, k))) {
            source += "  " + id(k) + "\n";
        }
    }
    const auto group = [&](int g) {
        std::string text =
            "  subgraph S" + std::to_string(g) + "[Grupo " + std::to_string(g) + "]\n";
        for (int k = 0; k < nodes; ++k) {
            if (member(g, k)) {
                text += "    " + id(k) + "\n";
            }
        }
        return text;
    };
    if (groups >= 1) {
        source += group(0);
        if (nested) {
            source += group(1) + "  end\n";
        }
        source += "  end\n";
        if (groups == 2 && !nested && first1 < nodes) {
            source += group(1) + "  end\n";
        }
    }
    const int edges = 1 + below(nodes + 4);
    static const char* const words[] = {"sim", "não", "ok", "volta"};
    for (int e = 0; e < edges; ++e) {
        const int from = below(nodes);
        int to = below(nodes - 1);
        to += to >= from ? 1 : 0;
        source += "  " + id(from) + " -->";
        if (below(5) == 0) {
            source += std::string("|") + words[below(4)] + "|";
        }
        source += " " + id(to) + "\n";
    }
    return {"random_" + std::to_string(number), source};
}

TEST(ASCIILinesTest, RandomChartsReadAsTheirCharts) {
    std::mt19937 random(57);
    int failed = 0;
    constexpr int kCharts = 400;
    std::string reports;
    for (int number = 0; number < kCharts; ++number) {
        const Chart chart = randomChart(random, number);
        const std::vector<std::string> faults = faultsOf(chart, number < 12);
        if (!faults.empty()) {
            ++failed;
            if (failed <= 5) {
                reports += report(chart, faults);
            }
        }
    }
    EXPECT_EQ(failed, 0) << failed << " of " << kCharts << " charts do not read as drawn:\n"
                         << reports;
}

}  // namespace
}  // namespace coralith
