#include "coralith/import/dot_exporter.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "coralith/import/import_text.h"

namespace coralith::DOTExporter {
namespace {

using Shape = Flowchart::NodeShape;

// The reader undoes the escapes in one pass, so every backslash is doubled and every
// quote escaped. A label reads backslash-n as a line break, so its line feeds are written
// that way; an id reads no line breaks and keeps its line feeds as they are.
std::string quotedString(std::string_view text, bool label) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\n' && label) {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool isReserved(std::string_view text) {
    static const std::set<std::string, std::less<>> reserved{"node",     "edge",   "graph",
                                                             "subgraph", "strict", "digraph"};
    return reserved.count(base::text::lowercased(text)) != 0;
}

std::string_view shapeName(Shape shape) {
    switch (shape) {
        case Shape::rectangle:
        case Shape::subroutine:
            return "box";
        case Shape::rounded:
            return "ellipse";
        case Shape::stadium:
            return "stadium";
        case Shape::diamond:
            return "diamond";
        case Shape::circle:
        case Shape::stateStart:
        case Shape::stateEnd:
            return "circle";
        case Shape::doubleCircle:
            return "doublecircle";
        case Shape::cylinder:
            return "cylinder";
        case Shape::hexagon:
            return "hexagon";
    }
    return "box";
}

// DOT names top-down "TB"; the other three read as in the chart's own raw values.
std::string_view directionName(Flowchart::Direction direction) {
    return direction == Flowchart::Direction::topDown ? "TB" : rawValue(direction);
}

std::string nodeDecl(const Flowchart::Node& node) {
    std::string out = ident(node.id) + " [";
    if (node.label != node.id)
        out += "label=" + quoted(node.label) + ", ";
    out += "shape=";
    out += shapeName(node.shape);
    return out + "];";
}

std::string edgeDecl(const Flowchart::Edge& edge) {
    std::vector<std::string> attributes;
    if (edge.label && !edge.label->empty())
        attributes.push_back("label=" + quoted(*edge.label));
    if (edge.dashed)
        attributes.emplace_back("style=dashed");
    if (!edge.hasArrow && !edge.backArrow)
        attributes.emplace_back("dir=none");
    else if (!edge.hasArrow)
        attributes.emplace_back("dir=back");
    else if (edge.backArrow)
        attributes.emplace_back("dir=both");
    std::string out = ident(edge.from) + " -> " + ident(edge.to);
    if (!attributes.empty())
        out += " [" + base::text::join(attributes, ", ") + "]";
    return out + ";";
}

struct ClusterWriter {
    const Flowchart& chart;
    std::unordered_map<std::string, const Flowchart::Subgraph*> byID;
    std::unordered_set<const Flowchart::Subgraph*> written;
    std::string out;

    // Nested blocks are written with an explicit stack, each subgraph at most once, so
    // deep nesting uses no call depth and a cycle in the child links ends.
    void emitCluster(const Flowchart::Subgraph& root, std::size_t baseIndent) {
        struct Frame {
            const Flowchart::Subgraph* subgraph;
            std::size_t indent;
            std::size_t nextChild;
        };
        std::vector<Frame> stack;
        const auto open = [&](const Flowchart::Subgraph& s, std::size_t indent) {
            written.insert(&s);
            const std::string pad(indent, ' '), inner(indent + 2, ' ');
            const std::string name = base::text::startsWith(base::text::lowercased(s.id), "cluster")
                                         ? s.id
                                         : "cluster_" + s.id;
            out += pad + "subgraph " + ident(name) + " {\n";
            if (!s.label.empty())
                out += inner + "label=" + quoted(s.label) + ";\n";
            for (const auto& node : chart.nodes) {
                if (std::find(s.nodeIDs.begin(), s.nodeIDs.end(), node.id) != s.nodeIDs.end())
                    out += inner + nodeDecl(node) + "\n";
            }
            stack.push_back({&s, indent, 0});
        };
        open(root, baseIndent);
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& children = top.subgraph->childIDs;
            if (top.nextChild < children.size()) {
                const auto it = byID.find(children[top.nextChild++]);
                if (it != byID.end() && written.count(it->second) == 0)
                    open(*it->second, top.indent + 2);
                continue;
            }
            out += std::string(top.indent, ' ') + "}\n";
            stack.pop_back();
        }
    }
};

}  // namespace

std::string ident(std::string_view text) {
    bool bare = !text.empty() && !isReserved(text);
    if (bare) {
        const auto characters = base::text::graphemes(text);
        const auto word = [](std::string_view c) { return c == "_" || import_text::isLetter(c); };
        bare = word(characters.front());
        for (std::size_t i = 1; bare && i < characters.size(); ++i)
            bare = word(characters[i]) || import_text::isNumber(characters[i]);
    }
    return bare ? std::string(text) : quotedString(text, false);
}

std::string quoted(std::string_view text) {
    return quotedString(text, true);
}

std::string exportDOT(const Flowchart& chart) {
    ClusterWriter writer{chart, {}, {}, {}};
    std::unordered_set<std::string> listed, children;
    for (const auto& s : chart.subgraphs) {
        writer.byID.emplace(s.id, &s);
        listed.insert(s.nodeIDs.begin(), s.nodeIDs.end());
        children.insert(s.childIDs.begin(), s.childIDs.end());
    }
    std::string& out = writer.out;
    out = "digraph G {\n  rankdir=";
    out += directionName(chart.direction);
    out += ";\n";
    for (const auto& node : chart.nodes) {
        if (listed.count(node.id) == 0)
            out += "  " + nodeDecl(node) + "\n";
    }
    for (const auto& s : chart.subgraphs) {
        if (children.count(s.id) == 0 && writer.written.count(&s) == 0)
            writer.emitCluster(s, 2);
    }
    // Subgraphs that only a cycle of child links reaches: at top level, so no node is lost.
    for (const auto& s : chart.subgraphs) {
        if (writer.written.count(&s) == 0)
            writer.emitCluster(s, 2);
    }
    for (const auto& edge : chart.edges)
        out += "  " + edgeDecl(edge) + "\n";
    return out + "}\n";
}

std::optional<std::string> exportDOT(const MermaidDiagram& diagram) {
    if (const auto* chart = std::get_if<Flowchart>(&diagram.value()))
        return exportDOT(*chart);
    return std::nullopt;
}

}  // namespace coralith::DOTExporter
