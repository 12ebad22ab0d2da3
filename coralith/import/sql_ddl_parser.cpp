#include "coralith/import/sql_ddl_parser.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "coralith/import/import_text.h"

namespace coralith {
namespace {

using Key = ERDiagram::Attribute::Key;

struct SQLTok {
    std::string text;
    bool word = false;
    // A quoted identifier: a word, but one that always names a column.
    bool quoted = false;
};

using Tokens = std::vector<SQLTok>;

namespace SQLLexer {

Tokens tokenize(const std::vector<std::string_view>& cs) {
    Tokens out;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < cs.size() ? cs[k] : std::string_view{}; };
    const auto until = [&](std::size_t from, std::string_view close) {
        std::string text;
        std::size_t k = from;
        while (k < cs.size() && cs[k] != close)
            text += cs[k++];
        return std::pair{text, std::min(k + 1, cs.size())};
    };
    while (i < cs.size()) {
        const std::string_view c = cs[i];
        if (c == " " || c == "\t" || c == "\r" || import_text::isLineFeed(c)) {
            ++i;
        } else if (c == "-" && at(i + 1) == "-") {
            while (i < cs.size() && !import_text::isLineFeed(cs[i]))
                ++i;
        } else if (c == "/" && at(i + 1) == "*") {
            i += 2;
            while (i < cs.size() && !(cs[i] == "*" && at(i + 1) == "/"))
                ++i;
            i = std::min(i + 2, cs.size());
        } else if (c == "(" || c == ")" || c == "," || c == ";") {
            out.push_back({std::string(c), false, false});
            ++i;
        } else if (c == "\"" || c == "`") {
            auto [text, next] = until(i + 1, c);
            out.push_back({std::move(text), true, true});
            i = next;
        } else if (c == "[") {
            auto [text, next] = until(i + 1, "]");
            out.push_back({std::move(text), true, true});
            i = next;
        } else if (c == "'") {
            std::string text;
            ++i;
            while (i < cs.size()) {
                if (cs[i] == "'") {
                    if (at(i + 1) != "'")
                        break;
                    ++i;
                }
                text += cs[i++];
            }
            out.push_back({std::move(text), false, false});
            i = std::min(i + 1, cs.size());
        } else if (c == "_" || import_text::isLetter(c)) {
            std::string text;
            while (i < cs.size() &&
                   (cs[i] == "_" || import_text::isLetter(cs[i]) || import_text::isNumber(cs[i])))
                text += cs[i++];
            out.push_back({std::move(text), true, false});
        } else if (import_text::isNumber(c)) {
            std::string text;
            while (i < cs.size() && (import_text::isNumber(cs[i]) || cs[i] == "."))
                text += cs[i++];
            out.push_back({std::move(text), true, false});
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace SQLLexer

void mergeKeys(std::vector<Key>& keys, const std::vector<Key>& more) {
    for (const Key key : more) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
}

bool isWord(const Tokens& item, std::size_t k, const char* keyword) {
    return k < item.size() && item[k].word && base::text::lowercased(item[k].text) == keyword;
}

bool isMark(const Tokens& item, std::size_t k, const char* mark) {
    return k < item.size() && !item[k].word && item[k].text == mark;
}

// From a "(" at `k` to just after its matching ")", or to the end.
std::size_t skipParens(const Tokens& item, std::size_t k) {
    int depth = 0;
    for (; k < item.size(); ++k) {
        if (isMark(item, k, "("))
            ++depth;
        else if (isMark(item, k, ")") && --depth == 0)
            return k + 1;
    }
    return k;
}

struct Table {
    std::vector<ERDiagram::Attribute> attributes;
    std::unordered_map<std::string, std::size_t> indexOf;
    std::vector<std::pair<std::string, std::string>> foreignKeys;  // column, referenced table

    void mark(const std::string& column, Key key) {
        if (const auto it = indexOf.find(column); it != indexOf.end())
            mergeKeys(attributes[it->second].keys, {key});
    }
};

void parseColumn(const Tokens& item, Table& table) {
    if (item.empty() || !item[0].word)
        return;
    const std::string& name = item[0].text;
    std::string type;
    std::size_t k = 1;
    if (k < item.size() && item[k].word) {
        type = item[k++].text;
        if (isMark(item, k, "(")) {
            int depth = 0;
            for (; k < item.size(); ++k) {
                type += item[k].text;
                if (isMark(item, k, "("))
                    ++depth;
                else if (isMark(item, k, ")") && --depth == 0) {
                    ++k;
                    break;
                }
            }
        }
    }
    std::vector<Key> keys;
    while (k < item.size()) {
        if (isWord(item, k, "primary")) {
            mergeKeys(keys, {Key::primary});
            k += isWord(item, k + 1, "key") ? 2 : 1;
        } else if (isWord(item, k, "unique")) {
            mergeKeys(keys, {Key::unique});
            ++k;
        } else if (isWord(item, k, "references") && k + 1 < item.size() && item[k + 1].word) {
            mergeKeys(keys, {Key::foreign});
            table.foreignKeys.emplace_back(name, item[k + 1].text);
            k += 2;
            if (isMark(item, k, "("))
                k = skipParens(item, k);
        } else {
            ++k;
        }
    }
    if (const auto it = table.indexOf.find(name); it != table.indexOf.end()) {
        auto& attribute = table.attributes[it->second];
        if (attribute.type.empty())
            attribute.type = type;
        mergeKeys(attribute.keys, keys);
        return;
    }
    table.indexOf[name] = table.attributes.size();
    table.attributes.push_back({type, name, keys});
}

// The word tokens of a parenthesised list at `k`; none when there is no "(". `closed`
// tells whether the ")" was found.
std::vector<std::string> columnList(const Tokens& item, std::size_t& k, bool& closed) {
    std::vector<std::string> columns;
    closed = false;
    if (!isMark(item, k, "("))
        return columns;
    for (++k; k < item.size(); ++k) {
        if (isMark(item, k, ")")) {
            closed = true;
            ++k;
            break;
        }
        if (item[k].word)
            columns.push_back(item[k].text);
    }
    return columns;
}

void parseTableConstraint(const Tokens& item, Table& table) {
    std::size_t k = 0;
    if (isWord(item, 0, "constraint")) {
        k = 1 < item.size() && item[1].word ? 2 : 1;
        if (k >= item.size())
            return;
    }
    if (k >= item.size() || !item[k].word)
        return;
    bool closed = false;
    if (isWord(item, k, "primary")) {
        k += isWord(item, k + 1, "key") ? 2 : 1;
        for (const auto& column : columnList(item, k, closed))
            table.mark(column, Key::primary);
    } else if (isWord(item, k, "unique")) {
        ++k;
        if (!isMark(item, k, "("))
            return;
        for (const auto& column : columnList(item, k, closed))
            table.mark(column, Key::unique);
    } else if (isWord(item, k, "foreign")) {
        k += isWord(item, k + 1, "key") ? 2 : 1;
        const auto columns = columnList(item, k, closed);
        if (!closed || columns.empty() || !isWord(item, k, "references") || k + 1 >= item.size() ||
            !item[k + 1].word)
            return;
        const std::string& referenced = item[k + 1].text;
        for (const auto& column : columns) {
            table.mark(column, Key::foreign);
            table.foreignKeys.emplace_back(column, referenced);
        }
    }
}

class SQLDDLImpl {
  public:
    explicit SQLDDLImpl(Tokens tokens) : t_(std::move(tokens)) {}

    std::optional<ERDiagram> run() {
        while (i_ < t_.size()) {
            if (!kw("create", i_)) {
                ++i_;
                continue;
            }
            ++i_;
            while (kw("global", i_) || kw("local", i_) || kw("temp", i_) || kw("temporary", i_) ||
                   kw("unlogged", i_))
                ++i_;
            if (kw("table", i_)) {
                ++i_;
                parseCreateTable();
            }
        }
        if (order_.empty())
            return std::nullopt;
        ERDiagram diagram;
        for (const auto& name : order_)
            diagram.entities.push_back(entities_.at(name));
        for (const auto& relation : relations_) {
            if (entities_.count(relation.from) != 0 && entities_.count(relation.to) != 0)
                diagram.relations.push_back(relation);
        }
        if (diagram.relations.size() > import_text::kMaxConnections)
            return std::nullopt;
        return diagram;
    }

  private:
    bool kw(const char* keyword, std::size_t k) const {
        return k < t_.size() && t_[k].word && base::text::lowercased(t_[k].text) == keyword;
    }
    bool mark(const char* text, std::size_t k) const {
        return k < t_.size() && !t_[k].word && t_[k].text == text;
    }
    void skipPastSemicolon() {
        while (i_ < t_.size() && !mark(";", i_))
            ++i_;
        if (i_ < t_.size())
            ++i_;
    }

    void parseCreateTable() {
        while (kw("if", i_) || kw("not", i_) || kw("exists", i_))
            ++i_;
        if (i_ >= t_.size() || !t_[i_].word)
            return;
        const std::string name = t_[i_++].text;
        if (!mark("(", i_)) {
            skipPastSemicolon();
            return;
        }
        ++i_;
        std::vector<Tokens> items(1);
        int depth = 1;
        while (i_ < t_.size()) {
            const SQLTok& token = t_[i_++];
            if (!token.word && token.text == "," && depth == 1) {
                items.emplace_back();
                continue;
            }
            if (!token.word && token.text == "(")
                ++depth;
            if (!token.word && token.text == ")" && --depth == 0)
                break;
            items.back().push_back(token);
        }
        skipPastSemicolon();

        Table table;
        static const char* const kConstraintWords[] = {"primary", "foreign", "unique", "constraint",
                                                       "key",     "check",   "index",  "exclude"};
        for (const auto& item : items) {
            if (item.empty())
                continue;
            const bool constraint =
                item[0].word && !item[0].quoted &&
                std::any_of(std::begin(kConstraintWords), std::end(kConstraintWords),
                            [&](const char* w) { return isWord(item, 0, w); });
            if (constraint)
                parseTableConstraint(item, table);
            else
                parseColumn(item, table);
        }
        if (entities_.count(name) == 0)
            order_.push_back(name);
        entities_[name] = ERDiagram::Entity{name, table.attributes};
        for (const auto& [column, referenced] : table.foreignKeys)
            addRelation(referenced, name);
    }

    void addRelation(const std::string& from, const std::string& to) {
        if (from == to || !relSeen_.insert(from + "->" + to).second)
            return;
        relations_.push_back(
            {from, to, ERDiagram::Cardinality::one, ERDiagram::Cardinality::zeroOrMore, "", false});
    }

    Tokens t_;
    std::size_t i_ = 0;
    std::vector<std::string> order_;
    std::unordered_map<std::string, ERDiagram::Entity> entities_;
    std::vector<ERDiagram::Relation> relations_;
    std::unordered_set<std::string> relSeen_;
};

}  // namespace

std::optional<ERDiagram> SQLDDLParser::parse(std::string_view source) {
    const auto characters = import_text::charactersWithinLimit(source);
    if (!characters)
        return std::nullopt;
    Tokens tokens = SQLLexer::tokenize(*characters);
    if (tokens.empty())
        return std::nullopt;
    return SQLDDLImpl(std::move(tokens)).run();
}

}  // namespace coralith
