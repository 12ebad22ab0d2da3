#include "coralith/import/dot_parser.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/text.h"
#include "coralith/import/dot_lexer.h"
#include "coralith/import/import_text.h"

namespace coralith {
namespace {

using Kind = DOTToken::Kind;
// Names are read and lower-cased; values keep their escapes as written until used.
using Attributes = std::map<std::string, std::string>;
using Ids = std::vector<std::string>;
using Shape = Flowchart::NodeShape;

constexpr int kMaxDepth = 400;

struct Defaults {
    Attributes node;
    Attributes edge;
};

// Member ids of a statement list, each once, in order of first occurrence.
struct Members {
    Ids ids;
    std::unordered_set<std::string> seen;

    void add(const std::string& id) {
        if (seen.insert(id).second)
            ids.push_back(id);
    }
};

void eraseValue(Ids& ids, const std::string& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

using dot_lexer::labelText;
using dot_lexer::plainText;

const std::string* find(const Attributes& attributes, const char* name) {
    const auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

Shape shapeFrom(const std::string* value) {
    if (value == nullptr)
        return Shape::rectangle;
    const std::string v = base::text::lowercased(plainText(*value));
    if (v == "diamond" || v == "mdiamond")
        return Shape::diamond;
    if (v == "circle" || v == "doublecircle" || v == "point")
        return Shape::circle;
    if (v == "ellipse" || v == "oval")
        return Shape::rounded;
    if (v == "cylinder")
        return Shape::cylinder;
    if (v == "stadium")
        return Shape::stadium;
    if (v == "hexagon")
        return Shape::hexagon;
    return Shape::rectangle;
}

Flowchart::Direction directionFrom(const std::optional<std::string>& rankdir) {
    const std::string v = base::text::uppercased(plainText(rankdir.value_or("TB")));
    if (v == "LR")
        return Flowchart::Direction::leftRight;
    if (v == "RL")
        return Flowchart::Direction::rightLeft;
    if (v == "BT")
        return Flowchart::Direction::bottomTop;
    return Flowchart::Direction::topDown;
}

// Recursive descent, one level per nested body (at most 400, about 270 KB of stack). The
// helpers off the recursive path stay out of line so their locals do not widen every level.
class DOTParserImpl {
  public:
    explicit DOTParserImpl(std::vector<DOTToken> tokens) : tokens_(std::move(tokens)) {}

    std::optional<Flowchart> run() {
        if (isWord("strict"))
            ++pos_;
        if (isWord("digraph")) {
            directed_ = true;
        } else if (isWord("graph")) {
            directed_ = false;
        } else {
            return std::nullopt;
        }
        ++pos_;
        if (at(Kind::id))
            consumeID();
        if (!at(Kind::lbrace))
            return std::nullopt;
        ++pos_;
        parseStmtList(Defaults{}, 0);
        if (aborted_ || !at(Kind::rbrace) || pos_ + 1 != tokens_.size())
            return std::nullopt;

        // Cluster ids are no nodes, though edges keep them as ends.
        const std::unordered_set<std::string> clusterIDs(subgraphOrder_.begin(),
                                                         subgraphOrder_.end());
        const auto isCluster = [&](const std::string& id) { return clusterIDs.count(id) != 0; };
        for (const auto& clusterID : subgraphOrder_)
            nodes_.erase(clusterID);
        std::erase_if(order_, isCluster);
        for (auto& [id, subgraph] : subgraphs_)
            std::erase_if(subgraph.nodeIDs, isCluster);
        if (order_.empty() || edges_.size() > import_text::kMaxConnections)
            return std::nullopt;

        Flowchart chart;
        chart.direction = directionFrom(graphRankdir_);
        for (const auto& id : order_)
            chart.nodes.push_back(nodes_.at(id));
        chart.edges = std::move(edges_);
        for (const auto& id : subgraphOrder_)
            chart.subgraphs.push_back(subgraphs_.at(id));
        return chart;
    }

  private:
    bool at(Kind kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }
    bool atEnd() const { return pos_ >= tokens_.size(); }
    bool isWord(const char* word) const {
        return at(Kind::id) && !tokens_[pos_].quoted &&
               base::text::asciiLowercased(tokens_[pos_].text) == word;
    }
    bool nextIs(Kind kind) const {
        return pos_ + 1 < tokens_.size() && tokens_[pos_ + 1].kind == kind;
    }

    // The text keeps its escapes as written: a plus joins the pieces before they are read,
    // and only the caller knows whether it reads a label.
    std::optional<std::pair<std::string, bool>> consumeID() {
        if (!at(Kind::id))
            return std::nullopt;
        std::pair<std::string, bool> id{tokens_[pos_].text, tokens_[pos_].quoted};
        ++pos_;
        while (at(Kind::plus) && nextIs(Kind::id)) {
            id.first += tokens_[pos_ + 1].text;
            pos_ += 2;
        }
        return id;
    }

    void skipPort() {
        if (!at(Kind::colon))
            return;
        ++pos_;
        if (at(Kind::id))
            ++pos_;
        if (at(Kind::colon)) {
            ++pos_;
            if (at(Kind::id))
                ++pos_;
        }
    }

    Ids parseStmtList(Defaults defaults, int depth) {
        Members members;
        if (depth > kMaxDepth) {
            aborted_ = true;
            return {};
        }
        while (!atEnd() && !aborted_ && !at(Kind::rbrace)) {
            if (at(Kind::semi) || at(Kind::comma)) {
                ++pos_;
                continue;
            }
            const std::size_t before = pos_;
            parseStmt(defaults, members, depth);
            if (pos_ == before)
                ++pos_;
        }
        return std::move(members.ids);
    }

    void parseStmt(Defaults& defaults, Members& members, int depth) {
        if (at(Kind::lbrace) || isWord("subgraph")) {
            const Ids operand = parseSubgraph(defaults, depth);
            for (const auto& id : operand)
                members.add(id);
            if (at(Kind::edge))
                parseEdgeRHS(operand, defaults, members, depth);
            return;
        }
        if ((isWord("node") || isWord("edge") || isWord("graph")) && nextIs(Kind::lbrack)) {
            const std::string keyword = base::text::asciiLowercased(tokens_[pos_].text);
            ++pos_;
            applyDefault(keyword, parseAttrList(), defaults);
            return;
        }
        if (!at(Kind::id)) {
            ++pos_;
            return;
        }
        const std::string id = plainText(consumeID()->first);
        skipPort();
        if (at(Kind::edge)) {
            noteNodeRef(id, {}, defaults.node);
            members.add(id);
            parseEdgeRHS({id}, defaults, members, depth);
        } else if (at(Kind::eq)) {
            ++pos_;
            const auto value = consumeID();
            applyGraphAttr(id, value ? value->first : std::string());
        } else {
            const Attributes attributes = at(Kind::lbrack) ? parseAttrList() : Attributes{};
            noteNodeRef(id, attributes, defaults.node);
            members.add(id);
        }
    }

    Ids parseSubgraph(const Defaults& defaults, int depth) {
        std::optional<std::string> name;
        if (isWord("subgraph")) {
            ++pos_;
            if (const auto id = consumeID())
                name = plainText(id->first);
        }
        if (!at(Kind::lbrace)) {
            if (!name)
                return {};
            noteNodeRef(*name, {}, defaults.node);
            return {*name};
        }
        ++pos_;
        std::optional<std::string> clusterID;
        if (name && base::text::startsWith(base::text::lowercased(*name), "cluster")) {
            clusterID = registerCluster(*name);
            if (!clusterStack_.empty()) {
                if (auto it = subgraphs_.find(clusterStack_.back()); it != subgraphs_.end())
                    it->second.childIDs.push_back(*clusterID);
            }
            clusterStack_.push_back(*clusterID);
        }
        scopeStack_.push_back(clusterID);
        Ids members = parseStmtList(defaults, depth + 1);
        scopeStack_.pop_back();
        if (clusterID)
            clusterStack_.pop_back();
        if (at(Kind::rbrace))
            ++pos_;
        return members;
    }

    void parseEdgeRHS(Ids left, const Defaults& defaults, Members& members, int depth) {
        std::vector<Ids> operands{std::move(left)};
        while (at(Kind::edge) && !aborted_) {
            ++pos_;
            if (atEnd())
                break;
            Ids operand;
            if (at(Kind::lbrace) || isWord("subgraph")) {
                operand = parseSubgraph(defaults, depth);
            } else if (at(Kind::id)) {
                const std::string id = plainText(consumeID()->first);
                skipPort();
                noteNodeRef(id, {}, defaults.node);
                operand = {id};
            } else {
                break;
            }
            for (const auto& id : operand)
                members.add(id);
            operands.push_back(std::move(operand));
        }
        Attributes merged = defaults.edge;
        if (at(Kind::lbrack)) {
            for (auto& [name, value] : parseAttrList())
                merged[name] = value;
        }
        if (operands.size() >= 2)
            makeEdges(operands, merged);
    }

    [[gnu::noinline]] void makeEdges(const std::vector<Ids>& operands, const Attributes& merged) {
        Flowchart::Edge model;
        if (const auto* label = find(merged, "label"); label != nullptr && !label->empty())
            model.label = labelText(*label);
        if (const auto* style = find(merged, "style")) {
            const std::string s = base::text::lowercased(plainText(*style));
            model.dashed =
                s.find("dashed") != std::string::npos || s.find("dotted") != std::string::npos;
        }
        const auto* dirValue = find(merged, "dir");
        const std::string dir = dirValue ? base::text::lowercased(plainText(*dirValue))
                                         : (directed_ ? "forward" : "none");
        model.hasArrow = dir != "none" && dir != "back";
        model.backArrow = dir == "back" || dir == "both";

        for (std::size_t k = 0; k + 1 < operands.size(); ++k) {
            for (const auto& a : operands[k]) {
                for (const auto& b : operands[k + 1]) {
                    if (aborted_)
                        return;
                    model.from = a;
                    model.to = b;
                    edges_.push_back(model);
                    if (edges_.size() > import_text::kMaxConnections)
                        aborted_ = true;
                }
            }
        }
    }

    [[gnu::noinline]] Attributes parseAttrList() {
        Attributes attributes;
        while (at(Kind::lbrack) && !aborted_) {
            ++pos_;
            while (true) {
                while (!atEnd() && !at(Kind::id) && !at(Kind::rbrack))
                    ++pos_;
                if (atEnd() || at(Kind::rbrack))
                    break;
                const std::string name = plainText(consumeID()->first);
                std::string value = "true";
                if (at(Kind::eq)) {
                    ++pos_;
                    const auto v = consumeID();
                    value = v ? v->first : std::string();
                }
                if (!name.empty())
                    attributes[base::text::lowercased(name)] = std::move(value);
            }
            if (at(Kind::rbrack))
                ++pos_;
        }
        return attributes;
    }

    [[gnu::noinline]] void applyDefault(const std::string& keyword, const Attributes& attributes,
                                        Defaults& defaults) {
        if (keyword == "node" || keyword == "edge") {
            Attributes& target = keyword == "node" ? defaults.node : defaults.edge;
            for (const auto& [name, value] : attributes)
                target[name] = value;
            return;
        }
        if (const auto* rankdir = find(attributes, "rankdir"); rankdir && scopeStack_.empty())
            graphRankdir_ = *rankdir;
        if (const auto* label = find(attributes, "label"))
            setLabelForCurrentScope(*label);
    }

    [[gnu::noinline]] void applyGraphAttr(const std::string& key, const std::string& value) {
        const std::string name = base::text::lowercased(key);
        if (name == "rankdir" && scopeStack_.empty()) {
            graphRankdir_ = value;
        } else if (name == "label") {
            setLabelForCurrentScope(value);
        }
    }

    [[gnu::noinline]] std::string registerCluster(const std::string& name) {
        std::string id = name;
        if (subgraphs_.count(id) != 0)
            id = name + "§sub" + std::to_string(anonCount_++);
        subgraphs_[id] = Flowchart::Subgraph{id, "", {}, {}, std::nullopt};
        subgraphOrder_.push_back(id);
        return id;
    }

    [[gnu::noinline]] void setLabelForCurrentScope(const std::string& value) {
        if (scopeStack_.empty() || !scopeStack_.back())
            return;
        if (auto it = subgraphs_.find(*scopeStack_.back()); it != subgraphs_.end())
            it->second.label = labelText(value);
    }

    [[gnu::noinline]] void noteNodeRef(const std::string& id, const Attributes& own,
                                       const Attributes& nodeDefaults) {
        auto it = nodes_.find(id);
        if (it == nodes_.end()) {
            Attributes merged = nodeDefaults;
            for (const auto& [name, value] : own)
                merged[name] = value;
            const auto* label = find(merged, "label");
            nodes_[id] = {id, label ? labelText(*label) : id, shapeFrom(find(merged, "shape"))};
            order_.push_back(id);
        } else {
            if (const auto* label = find(own, "label"))
                it->second.label = labelText(*label);
            if (const auto* shape = find(own, "shape"))
                it->second.shape = shapeFrom(shape);
        }

        if (clusterStack_.empty())
            return;
        const std::string& innermost = clusterStack_.back();
        const auto cluster = subgraphs_.find(innermost);
        if (cluster == subgraphs_.end())
            return;
        const std::size_t depth = clusterStack_.size();
        if (const auto current = membership_.find(id); current != membership_.end()) {
            if (membershipDepth_[id] >= depth || current->second == innermost)
                return;
            if (auto old = subgraphs_.find(current->second); old != subgraphs_.end())
                eraseValue(old->second.nodeIDs, id);
        }
        membership_[id] = innermost;
        membershipDepth_[id] = depth;
        cluster->second.nodeIDs.push_back(id);
    }

    std::vector<DOTToken> tokens_;
    std::size_t pos_ = 0;
    bool directed_ = true;
    std::unordered_map<std::string, Flowchart::Node> nodes_;
    Ids order_;
    std::vector<Flowchart::Edge> edges_;
    std::unordered_map<std::string, Flowchart::Subgraph> subgraphs_;
    Ids subgraphOrder_;
    Ids clusterStack_;
    std::vector<std::optional<std::string>> scopeStack_;
    std::unordered_map<std::string, std::string> membership_;
    std::unordered_map<std::string, std::size_t> membershipDepth_;
    std::optional<std::string> graphRankdir_;
    int anonCount_ = 0;
    bool aborted_ = false;
};

}  // namespace

std::optional<Flowchart> DOTParser::parse(std::string_view text) {
    const auto characters = import_text::charactersWithinLimit(text);
    if (!characters)
        return std::nullopt;
    std::vector<DOTToken> tokens = dot_lexer::tokenize(*characters);
    if (tokens.empty())
        return std::nullopt;
    return DOTParserImpl(std::move(tokens)).run();
}

}  // namespace coralith
