#include "coralith/parse/zenuml_parser.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

// The sender before an arrow, without the arrow's dashes and angle brackets and without
// white space of any kind, so that "A\t->B" sends from "A" like "A ->B" does.
std::string_view senderName(std::string_view text) {
    while (true) {
        const std::string_view stripped = trimmedOf(trimmed(text), "->");
        if (stripped.size() == text.size()) {
            return stripped;
        }
        text = stripped;
    }
}

class ZenUMLReader {
  public:
    void title(std::string_view text) { diagram_.title = std::string(text); }

    void declare(std::string_view kindWord, std::string_view name) {
        std::string_view trimmedName = trimmed(name);
        // "A as Alice": the participant A, drawn as Alice.
        if (const std::size_t as = trimmedName.find(" as "); as != std::string_view::npos) {
            const std::string_view shown = trimmed(trimmedName.substr(as + 4));
            trimmedName = trimmed(trimmedName.substr(0, as));
            if (!trimmedName.empty() && !shown.empty())
                shownNames_[keyOf(trimmedName)] = std::string(shown);
        }
        if (trimmedName.empty()) {
            return;
        }
        registerName(trimmedName);
        if (!kindWord.empty())
            kinds_[keyOf(trimmedName)] =
                fromRaw<ZenUML::ParticipantKind>(base::text::lowercased(kindWord))
                    .value_or(ZenUML::ParticipantKind::plain);
    }

    void message(std::string_view from, std::string_view to, std::string_view text) {
        from = trimmed(from);
        to = trimmed(to);
        // "A.call() {" opens the call's block: the brace is no part of the message.
        if (endsWith(text, "{"))
            text = trimmed(text.substr(0, text.size() - 1));
        registerName(from);
        registerName(to);
        diagram_.messages.push_back(
            {std::string(from), std::string(to), std::string(text), sameKey(from, to)});
    }

    std::optional<ZenUML> finish() && {
        for (const std::string& name : order_.names()) {
            const auto kind = kinds_.find(keyOf(name));
            const auto shown = shownNames_.find(keyOf(name));
            diagram_.participants.push_back(
                {name, shown == shownNames_.end() ? name : shown->second,
                 kind == kinds_.end() ? ZenUML::ParticipantKind::plain : kind->second});
        }
        if (diagram_.participants.empty() || diagram_.messages.empty()) {
            return std::nullopt;
        }
        return std::move(diagram_);
    }

  private:
    void registerName(std::string_view name) {
        name = trimmed(name);
        if (!name.empty()) {
            order_.add(name);
        }
    }

    ZenUML diagram_;
    UniqueNames order_;
    std::map<std::string, ZenUML::ParticipantKind> kinds_;  // by name key
    std::map<std::string, std::string> shownNames_;         // of "A as Alice", by name key
};

// A participant declared by its name alone, or with an alias: "Bob", "A as Alice".
bool isDeclaration(std::string_view line) {
    const std::size_t as = line.find(" as ");
    const std::string_view name = trimmed(line.substr(0, as));
    return !name.empty() && leadingIdentifier(name).size() == name.size() &&
           (as == std::string_view::npos || !trimmed(line.substr(as + 4)).empty());
}

}  // namespace

bool opensZenUMLFragment(std::string_view line) {
    line = trimmed(line);
    if (startsWith(line, "}"))
        line = trimmed(line.substr(1));
    if (!endsWith(line, "{"))
        return false;
    std::size_t end = 0;
    while (end < line.size() && base::text::isAsciiLetter(line[end]))
        ++end;
    if (end == line.size() || (line[end] != ' ' && line[end] != '(' && line[end] != '{'))
        return false;
    static constexpr std::string_view kFragmentWords[] = {
        "if",  "else",  "while",   "for", "forEach", "foreach",  "loop",
        "try", "catch", "finally", "opt", "par",     "critical", "section"};
    const std::string_view word = line.substr(0, end);
    return std::find(std::begin(kFragmentWords), std::end(kFragmentWords), word) !=
           std::end(kFragmentWords);
}

std::optional<ZenUML> parseZenUML(const BodyLines& body) {
    ZenUMLReader reader;
    // The blocks open at this line, innermost last: the participant whose call opened it, or
    // empty for a fragment. A call inside a call's block is made by that participant.
    std::vector<std::string> blocks;
    const auto caller = [&]() -> std::string_view {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (!it->empty())
                return *it;
        return {};
    };
    for (const std::string& rawLine : body) {
        std::string_view line = trimmed(rawLine);
        if (startsWith(line, "}") && !blocks.empty()) {
            blocks.pop_back();
        }
        if (line.empty() || startsWith(line, "//") || line == "}") {
            continue;
        }
        // A block opener such as "if(ready) {", "loop {" or "if(user.isActive) {": the dot of
        // a condition names no participant.
        if (line == "{" || opensZenUMLFragment(line) ||
            (endsWith(line, "{") && !contains(line, "->") && !contains(line, "."))) {
            blocks.emplace_back();
            continue;
        }
        const bool opensCall = endsWith(line, "{");
        const std::size_t assignment = line.find(" = ");
        if (assignment != std::string_view::npos) {
            line = trimmed(line.substr(assignment + 3));
        }
        if (startsWith(line, "title ")) {
            reader.title(trimmed(line.substr(6)));
        } else if (startsWith(line, "@")) {
            const std::vector<std::string_view> pieces =
                splitOnceOmittingEmpty(line.substr(1), ' ');
            if (pieces.size() == 2) {
                reader.declare(pieces[0], pieces[1]);
            }
        } else if (startsWith(line, "new ")) {
            // A creation: drawn as a «create» call to the new participant.
            const std::string_view created = trimmed(line.substr(4));
            const std::size_t open = created.find('(');
            const std::string_view name = trimmed(created.substr(0, open));
            if (!name.empty() && leadingIdentifier(name).size() == name.size())
                reader.message(caller().empty() ? name : caller(), name,
                               "\u00ABcreate\u00BB" + std::string(open == std::string_view::npos
                                                                      ? std::string_view()
                                                                      : created.substr(open)));
        } else if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
            const std::string_view sender = senderName(line.substr(0, arrow));
            std::string_view rest = line.substr(arrow + 2);
            while (startsWith(rest, ">")) {
                rest.remove_prefix(1);
            }
            rest = trimmed(rest);
            std::string_view receiver = rest;
            std::string_view text;
            const std::size_t colon = rest.find(':');
            const std::size_t cut = colon != std::string_view::npos ? colon : rest.find('.');
            if (cut != std::string_view::npos) {
                receiver = trimmed(rest.substr(0, cut));
                text = trimmed(rest.substr(cut + 1));
            }
            if (!sender.empty() && !receiver.empty()) {
                reader.message(sender, receiver, text);
                if (opensCall)
                    blocks.emplace_back(trimmed(receiver));
            }
        } else if (const std::size_t dot = line.find('.'); dot != std::string_view::npos) {
            const std::string_view callee = trimmed(line.substr(0, dot));
            if (!callee.empty()) {
                const std::string_view from = caller().empty() ? callee : caller();
                reader.message(from, callee, trimmed(line.substr(dot + 1)));
                if (opensCall)
                    blocks.emplace_back(callee);
            }
        } else if (assignment == std::string_view::npos && isDeclaration(line)) {
            reader.declare("", line);
        }
    }
    return std::move(reader).finish();
}

}  // namespace coralith::MermaidParser
