#include "coralith/parse/git_graph_parser.h"

#include <map>
#include <utility>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

// The value of an option written as `name:value` or `name: "quoted value"` (or 'quoted').
std::optional<std::string> field(std::string_view name, std::string_view line) {
    const std::size_t at = line.find(std::string(name) + ":");
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const auto value = leadingName(line.substr(at + name.size() + 1));
    return value ? std::optional(std::string(*value)) : std::nullopt;
}

// "c" and 3 give "c3". (Built by appending: GCC 12 warns falsely on "c" + std::string.)
std::string numbered(std::string_view prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

// Replays the commands; branch names are keys, compared as Unicode text.
class History {
  public:
    explicit History(std::string mainBranch) : main_(mainBranch), current_(std::move(mainBranch)) {
        declared_.add(current_);
    }

    // The branch a name stands for: "master", never declared, is the first branch when that
    // is "main", as older graphs call it.
    std::string_view resolved(std::string_view name) const {
        if (!declared_.contains(name) && keyOf(name) == "master" && main_ == "main") {
            return main_;
        }
        return name;
    }

    void commit(std::string id, std::optional<std::string> tag, bool isMerge,
                std::vector<std::int64_t> parents, bool hasExplicitID) {
        const auto index = static_cast<std::int64_t>(commits_.size());
        commits_.push_back(
            {std::move(id), current_, std::move(tag), isMerge, std::move(parents), hasExplicitID});
        heads_[keyOf(current_)] = index;
    }

    std::optional<std::int64_t> head(std::string_view branch) const {
        const auto found = heads_.find(keyOf(branch));
        return found == heads_.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<std::int64_t> currentHead() const {
        const auto found = head(current_);
        return found ? std::vector<std::int64_t>{*found} : std::vector<std::int64_t>{};
    }

    void branch(std::string_view name) {
        declared_.add(name);
        if (const auto found = head(current_)) {
            heads_[keyOf(name)] = *found;
        } else {
            heads_.erase(keyOf(name));
        }
        current_ = std::string(name);
    }

    void checkout(std::string_view name) {
        name = resolved(name);
        if (declared_.contains(name)) {
            current_ = std::string(name);
        }
    }

    int nextNumber() { return ++counter_; }

    std::optional<GitGraph> finish() && {
        if (commits_.empty()) {
            return std::nullopt;
        }
        GitGraph graph;
        UniqueNames used;
        for (const GitGraph::Commit& commit : commits_) {
            used.add(commit.branch);
        }
        for (const std::string& name : declared_.names()) {
            if (used.contains(name)) {
                graph.branches.push_back(name);
            }
        }
        graph.commits = std::move(commits_);
        return graph;
    }

  private:
    UniqueNames declared_;
    std::string main_;
    std::string current_;
    std::map<std::string, std::int64_t> heads_;
    int counter_ = 0;
    std::vector<GitGraph::Commit> commits_;
};

// "gitGraph TB:" runs top to bottom, "gitGraph BT:" bottom to top; the rest left to right.
Flowchart::Direction gitDirection(std::string_view header) {
    constexpr std::string_view keyword = "gitGraph";
    const std::string_view word =
        trimmedOf(startsWith(header, keyword) ? header.substr(keyword.size()) : header, " \t:");
    if (word == "TB") {
        return Flowchart::Direction::topDown;
    }
    if (word == "BT") {
        return Flowchart::Direction::bottomTop;
    }
    return Flowchart::Direction::leftRight;
}

}  // namespace

std::optional<GitGraph> parseGitGraph(std::string_view header, const BodyLines& body,
                                      std::string_view mainBranch) {
    History history(std::string(mainBranch.empty() ? "main" : mainBranch));
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        const std::vector<std::string_view> parts = splitOnceOmittingEmpty(line, ' ');
        if (parts.empty()) {
            continue;
        }
        const std::string_view keyword = parts[0];
        // A branch name in quotes is read whole: `branch "pet feature"`.
        std::optional<std::string_view> name =
            parts.size() > 1 ? leadingName(parts[1]) : std::nullopt;
        if (name && name->empty()) {
            name.reset();
        }

        if (keyword == "commit") {
            const std::optional<std::string> id = field("id", line);
            std::string commitID = id ? *id : numbered("c", history.nextNumber());
            history.commit(std::move(commitID), field("tag", line), false, history.currentHead(),
                           id.has_value());
        } else if (keyword == "branch") {
            if (name) {
                history.branch(*name);
            }
        } else if (keyword == "checkout" || keyword == "switch") {
            if (name) {
                history.checkout(*name);
            }
        } else if (keyword == "cherry-pick") {
            history.nextNumber();
            const std::string source = field("id", line).value_or("?");
            history.commit("cherry-pick " + source,
                           field("tag", line).value_or("cherry-pick: " + source), false,
                           history.currentHead(), false);
        } else if (keyword == "merge") {
            if (!name) {
                continue;
            }
            std::vector<std::int64_t> parents = history.currentHead();
            // "merge a, b" joins several branches in one commit; the options after the names
            // ("id: …", "tag: …") may hold commas of their own.
            const std::string_view names = parts[1].substr(0, parts[1].find(':'));
            for (const std::string_view written : base::text::split(names, ',')) {
                const auto merging = leadingName(trimmed(written));
                if (!merging || merging->empty()) {
                    continue;
                }
                if (const auto merged = history.head(history.resolved(*merging))) {
                    parents.push_back(*merged);
                }
            }
            const int number = history.nextNumber();
            const std::optional<std::string> id = field("id", line);
            history.commit(id.value_or(numbered("merge", number)), field("tag", line), true,
                           std::move(parents), id.has_value());
        }
    }
    std::optional<GitGraph> graph = std::move(history).finish();
    if (graph) {
        graph->direction = gitDirection(header);
    }
    return graph;
}

}  // namespace coralith::MermaidParser
