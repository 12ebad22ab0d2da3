#include "coralith/import/git_log_parser.h"

#include <queue>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "base/text.h"
#include "coralith/import/import_text.h"

namespace coralith {
namespace {

constexpr const char* kDefaultBranch = "main";

struct RawRecord {
    std::string hash;
    std::vector<std::string> parentHashes;  // at most two
    bool listedMerge = false;               // two or more parents were written
    std::optional<std::string> branch;
    std::optional<std::string> tag;
};

struct DecodedRefs {
    std::optional<std::string> branch;
    std::optional<std::string> tag;
};

std::string_view stripGraphArt(std::string_view line) {
    const std::size_t start = line.find_first_not_of("*|/_\\ \t");
    if (start == std::string_view::npos)
        return {};
    return base::text::trimSpacesAndTabs(line.substr(start));
}

bool isHash(std::string_view word) {
    if (word.size() < 7)
        return false;
    for (const char c : word) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        out.push_back(text.substr(start, end - start));
        i = end;
    }
    return out;
}

DecodedRefs parseDecoration(std::string_view text) {
    std::optional<std::string> head, local, remote, tag;
    for (const auto raw : base::text::split(text, ',')) {
        const std::string piece(base::text::trimWhitespace(raw));
        if (piece.empty())
            continue;
        if (const std::size_t arrow = piece.find("->"); arrow != std::string::npos) {
            const std::string target(
                base::text::trimWhitespace(std::string_view(piece).substr(arrow + 2)));
            if (!head && !target.empty())
                head = target;
        } else if (base::text::startsWith(piece, "tag:")) {
            const std::string name(base::text::trimWhitespace(std::string_view(piece).substr(4)));
            if (!tag && !name.empty())
                tag = name;
        } else if (piece == "HEAD") {
        } else if (base::text::startsWith(piece, "origin/")) {
            const std::string name = piece.substr(7);
            if (!remote && !name.empty() && name != "HEAD")
                remote = name;
        } else if (!local) {
            local = piece;
        }
    }
    return {head ? head : (local ? local : remote), tag};
}

std::optional<RawRecord> parseRecord(std::string_view line) {
    const auto list = words(line);
    if (list.empty() || !isHash(list[0]))
        return std::nullopt;
    RawRecord record;
    record.hash = std::string(list[0]);
    std::size_t k = 1;
    std::size_t parents = 0;
    for (; k < list.size() && isHash(list[k]); ++k) {
        if (parents++ < 2)
            record.parentHashes.emplace_back(list[k]);
    }
    record.listedMerge = parents >= 2;
    if (k < list.size() && base::text::startsWith(list[k], "(")) {
        std::string decoration;
        for (; k < list.size(); ++k) {
            if (!decoration.empty())
                decoration += ' ';
            decoration += list[k];
            if (base::text::endsWith(list[k], ")"))
                break;
        }
        std::string_view inner = decoration;
        inner.remove_prefix(1);
        if (base::text::endsWith(inner, ")"))
            inner.remove_suffix(1);
        const DecodedRefs refs = parseDecoration(inner);
        record.branch = refs.branch;
        record.tag = refs.tag;
    }
    return record;
}

class GitLogParserImpl {
  public:
    explicit GitLogParserImpl(std::string_view source) : source_(source) {}

    std::variant<GitGraph, ParseDiagnostic> run() {
        std::vector<RawRecord> records;
        std::unordered_map<std::string, std::size_t> indexOf;
        for (auto line : base::text::split(source_, '\n')) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const std::string_view content = stripGraphArt(line);
            if (content.empty())
                continue;
            auto record = parseRecord(content);
            if (!record || indexOf.count(record->hash) != 0)
                continue;
            indexOf.emplace(record->hash, records.size());
            records.push_back(std::move(*record));
        }
        if (records.empty())
            return problem("no commit line found");

        std::vector<std::vector<std::size_t>> linkedParents(records.size());
        std::size_t links = 0;
        for (std::size_t r = 0; r < records.size(); ++r) {
            for (const auto& parent : records[r].parentHashes) {
                const auto it = indexOf.find(parent);
                if (it == indexOf.end())
                    continue;
                // Past the limit the links are only counted, so the message can say how
                // far over it the history is.
                if (++links <= import_text::kMaxConnections)
                    linkedParents[r].push_back(it->second);
            }
        }
        if (links > import_text::kMaxConnections)
            return problem("history has " + std::to_string(links) + " parent links; the limit is " +
                           std::to_string(import_text::kMaxConnections));
        const auto order = topologicalOrder(linkedParents);
        if (!order)
            return problem("parent links form a cycle");

        std::vector<std::size_t> positionOf(records.size());
        for (std::size_t p = 0; p < order->size(); ++p)
            positionOf[(*order)[p]] = p;
        std::vector<std::vector<std::int64_t>> parents(order->size());
        std::vector<std::optional<std::size_t>> firstParentOf(order->size());
        for (std::size_t p = 0; p < order->size(); ++p) {
            for (const std::size_t parent : linkedParents[(*order)[p]])
                parents[p].push_back(static_cast<std::int64_t>(positionOf[parent]));
            if (!parents[p].empty())
                firstParentOf[p] = static_cast<std::size_t>(parents[p].front());
        }
        const auto branches = assignBranches(*order, records, firstParentOf);

        GitGraph graph;
        std::unordered_set<std::string> seenBranches;
        for (std::size_t p = 0; p < order->size(); ++p) {
            const RawRecord& record = records[(*order)[p]];
            graph.commits.push_back({record.hash.substr(0, 7), branches[p], record.tag,
                                     record.listedMerge, parents[p], true});
            if (seenBranches.insert(branches[p]).second)
                graph.branches.push_back(branches[p]);
        }
        return graph;
    }

  private:
    static ParseDiagnostic problem(std::string message) {
        return {ParseDiagnostic::Severity::error, std::nullopt, std::move(message)};
    }

    // Kahn's algorithm with the ready commits kept by text position, so among the commits
    // whose parents are all placed the earliest in the text goes next.
    static std::optional<std::vector<std::size_t>> topologicalOrder(
        const std::vector<std::vector<std::size_t>>& linkedParents) {
        const std::size_t n = linkedParents.size();
        std::vector<std::size_t> waiting(n, 0);
        std::vector<std::vector<std::size_t>> children(n);
        for (std::size_t c = 0; c < n; ++c) {
            waiting[c] = linkedParents[c].size();
            for (const std::size_t parent : linkedParents[c])
                children[parent].push_back(c);
        }
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
        for (std::size_t c = 0; c < n; ++c) {
            if (waiting[c] == 0)
                ready.push(c);
        }
        std::vector<std::size_t> order;
        order.reserve(n);
        while (!ready.empty()) {
            const std::size_t next = ready.top();
            ready.pop();
            order.push_back(next);
            for (const std::size_t child : children[next]) {
                if (--waiting[child] == 0)
                    ready.push(child);
            }
        }
        if (order.size() != n)
            return std::nullopt;
        return order;
    }

    static std::vector<std::string> assignBranches(
        const std::vector<std::size_t>& order, const std::vector<RawRecord>& records,
        const std::vector<std::optional<std::size_t>>& firstParentOf) {
        const std::size_t n = order.size();
        std::vector<std::string> branch(n);
        std::vector<bool> named(n, false), painted(n, false);
        for (std::size_t p = 0; p < n; ++p) {
            if (const auto& name = records[order[p]].branch) {
                branch[p] = *name;
                named[p] = true;
            } else {
                branch[p] = firstParentOf[p] ? branch[*firstParentOf[p]] : kDefaultBranch;
            }
        }
        for (std::size_t p = n; p-- > 0;) {
            if (!named[p])
                continue;
            for (auto q = firstParentOf[p]; q && !named[*q] && !painted[*q];
                 q = firstParentOf[*q]) {
                branch[*q] = branch[p];
                painted[*q] = true;
            }
        }
        return branch;
    }

    std::string_view source_;
};

}  // namespace

std::variant<GitGraph, ParseDiagnostic> GitLogParser::read(std::string_view source) {
    if (!import_text::charactersWithinLimit(source)) {
        return ParseDiagnostic{
            ParseDiagnostic::Severity::error, std::nullopt,
            "source is over " + std::to_string(import_text::kMaxCharacters) + " characters"};
    }
    return GitLogParserImpl(source).run();
}

std::optional<GitGraph> GitLogParser::parse(std::string_view source) {
    auto result = read(source);
    if (auto* graph = std::get_if<GitGraph>(&result))
        return std::move(*graph);
    return std::nullopt;
}

std::vector<ParseDiagnostic> GitLogParser::diagnose(std::string_view source) {
    const auto result = read(source);
    if (const auto* problem = std::get_if<ParseDiagnostic>(&result))
        return {*problem};
    return {};
}

}  // namespace coralith
