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

// The method of a call as shown: a name written in quotes ("\"GETBIT user:1:30\"(key)"), which
// may hold spaces and colons, without its quotes.
std::string methodText(std::string_view text) {
    if (!startsWith(text, "\""))
        return std::string(text);
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(1, close - 1)) + std::string(text.substr(close + 1));
}

// The first `sign` that no pair of double quotes holds: the colon of "B.\"GET a:1\"", the dot
// after "\"connector.py\"".
std::size_t outsideQuotes(std::string_view text, char sign) {
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"')
            quoted = !quoted;
        else if (text[at] == sign && !quoted)
            return at;
    }
    return std::string_view::npos;
}

// A participant's name as written, trimmed; a name in quotes ("\"info.json\"") without them.
std::string_view participantName(std::string_view written) {
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        return written.substr(1, written.size() - 2);
    return written;
}

// "supported_operations(operation)": a method the participant speaking calls on itself.
bool callsOwnMethod(std::string_view line) {
    const std::string_view method = leadingIdentifier(line);
    return !method.empty() && startsWith(line.substr(method.size()), "(");
}

class ZenUMLReader {
  public:
    void title(std::string_view text) { diagram_.title = std::string(text); }

    void declare(std::string_view kindWord, std::string_view name) {
        comment_.clear();  // a comment on a participant is not shown
        std::string_view trimmedName = trimmed(name);
        // "<<Connector>> \"info.json\"": the stereotype goes over the name.
        std::string_view stereotype;
        if (startsWith(trimmedName, "<<")) {
            if (const std::size_t close = trimmedName.find(">>"); close != std::string_view::npos) {
                stereotype = trimmed(trimmedName.substr(2, close - 2));
                trimmedName = trimmed(trimmedName.substr(close + 2));
            }
        }
        // "A as Alice": the participant A, drawn as Alice.
        if (const std::size_t as = trimmedName.find(" as "); as != std::string_view::npos) {
            const std::string_view shown = trimmed(trimmedName.substr(as + 4));
            trimmedName = trimmed(trimmedName.substr(0, as));
            if (!trimmedName.empty() && !shown.empty())
                shownNames_[keyOf(trimmedName)] = std::string(shown);
        }
        trimmedName = participantName(trimmedName);
        if (trimmedName.empty()) {
            return;
        }
        registerName(trimmedName);
        const std::string key = keyOf(trimmedName);
        if (!kindWord.empty()) {
            const auto kind = fromRaw<ZenUML::ParticipantKind>(base::text::lowercased(kindWord));
            kinds_[key] = kind.value_or(ZenUML::ParticipantKind::plain);
            if (!kind)  // "@ECS", "@Lambda": an icon not drawn, named instead
                stereotypes_[key].emplace_back(kindWord);
        }
        if (!stereotype.empty())
            stereotypes_[key].emplace_back(stereotype);
        if (!openGroups_.empty())
            diagram_.groups[openGroups_.back()].memberIDs.emplace_back(trimmedName);
    }

    // "group Name {": the participants declared until its brace closes belong to it.
    void openGroup(std::string_view label) {
        diagram_.groups.push_back({std::string(label), {}});
        openGroups_.push_back(diagram_.groups.size() - 1);
    }
    void closeGroup() {
        if (!openGroups_.empty())
            openGroups_.pop_back();
    }

    // One "//" line: it goes with the next message or fragment.
    void comment(std::string_view text) {
        if (!comment_.empty())
            comment_ += '\n';
        comment_ += trimmed(text);
    }
    void dropComment() { comment_.clear(); }

    // The next message is a reply ("@return" or "@reply" on the line before it).
    void markReply() { replyNext_ = true; }

    void message(std::string_view from, std::string_view to, std::string_view text) {
        from = trimmed(from);
        to = trimmed(to);
        // "A.call() {" opens the call's block: the brace is no part of the message.
        if (endsWith(text, "{"))
            text = trimmed(text.substr(0, text.size() - 1));
        registerName(from);
        registerName(to);
        ZenUML::Message message{std::string(from), std::string(to), std::string(text),
                                sameKey(from, to), replyNext_,      std::move(comment_)};
        replyNext_ = false;
        comment_.clear();
        add(std::move(message));
    }

    // The reply to a call: from its callee back to its caller (out of the diagram when the
    // caller is empty), carrying the returned value.
    void reply(std::string_view from, std::string_view to, std::string_view text) {
        comment_.clear();
        add({std::string(from),
             std::string(to),
             std::string(trimmed(text)),
             sameKey(from, to),
             true,
             {}});
    }

    // A "return" at the top where no participant made the calls there: the value goes back out
    // of the diagram from `from`, the participant called last at the top; from the first
    // participant when none has been called yet.
    void replyOut(std::string_view from, std::string_view text) {
        if (from.empty())
            repliesFromFirst_.push_back(diagram_.messages.size());
        reply(from, "", text);
    }

    std::size_t open(std::string kind, std::string label) {
        diagram_.fragments.push_back({std::move(kind), std::move(label), std::move(comment_)});
        comment_.clear();
        const std::size_t index = diagram_.fragments.size() - 1;
        diagram_.events.push_back({ZenUML::Event::Case::open, index, {}});
        return index;
    }
    void section(std::size_t fragment, std::string_view label) {
        comment_.clear();
        diagram_.events.push_back({ZenUML::Event::Case::section, fragment, std::string(label)});
    }
    void divider(std::string_view note) {
        comment_.clear();
        diagram_.events.push_back({ZenUML::Event::Case::divider, 0, std::string(note)});
    }
    void close(std::size_t fragment) {
        diagram_.events.push_back({ZenUML::Event::Case::close, fragment, {}});
    }

    void registerName(std::string_view name) {
        name = trimmed(name);
        if (!name.empty()) {
            order_.add(name);
        }
    }

    std::optional<ZenUML> finish() && {
        for (const std::string& name : groupedOrder()) {
            const auto kind = kinds_.find(keyOf(name));
            const auto shown = shownNames_.find(keyOf(name));
            const auto stereotypes = stereotypes_.find(keyOf(name));
            diagram_.participants.push_back(
                {name, shown == shownNames_.end() ? name : shown->second,
                 kind == kinds_.end() ? ZenUML::ParticipantKind::plain : kind->second,
                 stereotypes == stereotypes_.end() ? std::vector<std::string>{}
                                                   : stereotypes->second});
        }
        if (diagram_.participants.empty() || diagram_.messages.empty()) {
            return std::nullopt;
        }
        for (const std::size_t index : repliesFromFirst_) {
            diagram_.messages[index].from = diagram_.participants.front().id;
            diagram_.messages[index].isSelf = false;
        }
        // Without a fragment or a divider the messages alone are the order.
        if (diagram_.fragments.empty() &&
            std::none_of(diagram_.events.begin(), diagram_.events.end(), [](const auto& event) {
                return event.kind == ZenUML::Event::Case::divider;
            }))
            diagram_.events.clear();
        return std::move(diagram_);
    }

  private:
    // The participants in order of first mention, except that a group's members follow the
    // first of them to be mentioned, so that one frame holds them all.
    std::vector<std::string> groupedOrder() const {
        const std::vector<std::string>& names = order_.names();
        if (diagram_.groups.empty())
            return names;
        std::map<std::string, std::size_t> groupOf;  // by name key; a name's first group
        for (std::size_t g = 0; g < diagram_.groups.size(); ++g)
            for (const std::string& member : diagram_.groups[g].memberIDs)
                groupOf.try_emplace(keyOf(member), g);
        std::vector<std::string> order;
        std::vector<bool> placed(diagram_.groups.size(), false);
        for (const std::string& name : names) {
            const auto group = groupOf.find(keyOf(name));
            if (group == groupOf.end()) {
                order.push_back(name);
                continue;
            }
            if (placed[group->second])
                continue;
            placed[group->second] = true;
            for (const std::string& member : names) {
                const auto own = groupOf.find(keyOf(member));
                if (own != groupOf.end() && own->second == group->second)
                    order.push_back(member);
            }
        }
        return order;
    }

    void add(ZenUML::Message message) {
        diagram_.messages.push_back(std::move(message));
        diagram_.events.push_back({ZenUML::Event::Case::message, diagram_.messages.size() - 1, {}});
    }

    ZenUML diagram_;
    UniqueNames order_;
    std::map<std::string, ZenUML::ParticipantKind> kinds_;  // by name key
    std::map<std::string, std::string> shownNames_;         // of "A as Alice", by name key
    std::string comment_;                                   // "//" lines not yet placed
    bool replyNext_ = false;
    std::vector<std::size_t> openGroups_;        // innermost last
    std::vector<std::size_t> repliesFromFirst_;  // messages sent by the first participant

    std::map<std::string, std::vector<std::string>> stereotypes_;  // by name key
};

// A block open at the line being read.
struct Block {
    enum class Kind : std::uint8_t { call, fragment, group, plain };
    Kind kind = Kind::plain;
    std::string callee;                // a call's: the participant whose method runs inside
    std::string caller;                // a call's: who made it; empty from outside
    std::optional<std::string> reply;  // "x = A.m() {": the reply x, drawn at the block's end
                                       // unless a "return" in it has drawn one
    std::size_t fragment = 0;
};

// The first word of a block opener, "if" of "} else if(x) {" read after its brace.
std::string_view openerWord(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && base::text::isAsciiLetter(line[end]))
        ++end;
    return line.substr(0, end);
}

// The fragment a block word opens: an if/else chain is an alternative, the loops a loop.
std::string fragmentKind(std::string_view word) {
    if (word == "if" || word == "else")
        return "alt";
    if (word == "while" || word == "for" || word == "forEach" || word == "foreach" ||
        word == "loop")
        return "loop";
    if (word == "catch" || word == "finally")
        return "try";
    return std::string(word);
}

// The condition between the parentheses of "if(x.ready) {"; empty without them.
std::string_view conditionOf(std::string_view line) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return {};
    return trimmed(line.substr(open + 1, close - open - 1));
}

// Whether the line opens a fragment block ("if(ready) {", "} else if(a.b) {", "while(x) {",
// "try {", "} catch (e) {", "opt {", "par {" …).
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
        "if",    "else",    "while", "for", "forEach",  "foreach", "loop", "try",
        "catch", "finally", "opt",   "par", "critical", "section", "frame"};
    const std::string_view word = line.substr(0, end);
    return std::find(std::begin(kFragmentWords), std::end(kFragmentWords), word) !=
           std::end(kFragmentWords);
}

// A participant declared by its name alone, or with an alias: "Bob", "A as Alice".
bool isDeclaration(std::string_view line) {
    const std::size_t as = line.find(" as ");
    const std::string_view name = trimmed(line.substr(0, as));
    return !name.empty() && leadingIdentifier(name).size() == name.size() &&
           (as == std::string_view::npos || !trimmed(line.substr(as + 4)).empty());
}

}  // namespace

std::optional<ZenUML> parseZenUML(const BodyLines& body) {
    ZenUMLReader reader;
    std::vector<Block> blocks;  // innermost last
    std::string starter;        // who makes the calls written at the top; empty: outside
    std::string calledAtTop;    // the last participant called from outside at the top
    bool anyMessage = false;
    std::string kindAbove;  // "@Actor" alone on the line above a participant's name
    // The participant making a call here: the callee of the innermost call block.
    const auto caller = [&]() -> std::string_view {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (it->kind == Block::Kind::call)
                return it->callee;
        return starter;
    };
    const auto innermostCall = [&]() -> const Block* {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (it->kind == Block::Kind::call)
                return &*it;
        return nullptr;
    };
    const auto closeBlock = [&](const Block& block) {
        if (block.kind == Block::Kind::fragment)
            reader.close(block.fragment);
        else if (block.kind == Block::Kind::group)
            reader.closeGroup();
        else if (block.kind == Block::Kind::call && block.reply)
            reader.reply(block.callee, block.caller, *block.reply);
    };
    // A call that may open a block and carry a reply: the reply comes after the block.
    const auto call = [&](std::string_view from, std::string_view to, std::string_view text,
                          bool opensBlock, std::optional<std::string> reply) {
        anyMessage = true;
        if (trimmed(from).empty() && !trimmed(to).empty())
            calledAtTop = std::string(trimmed(to));
        reader.message(from, to, text);
        if (opensBlock)
            blocks.push_back({Block::Kind::call, std::string(trimmed(to)),
                              std::string(trimmed(from)), std::move(reply), 0});
        else if (reply)
            reader.reply(trimmed(to), trimmed(from), *reply);
    };
    for (const std::string& rawLine : body) {
        std::string_view line = trimmed(rawLine);
        if (endsWith(line, ";"))  // an optional statement end
            line = trimmed(line.substr(0, line.size() - 1));
        if (startsWith(line, "//")) {
            reader.comment(line.substr(2));
            continue;
        }
        // "A.method() // why": the comment goes with the message on its line.
        if (const std::size_t inline_ = line.find(" //"); inline_ != std::string_view::npos) {
            reader.comment(line.substr(inline_ + 3));
            line = trimmed(line.substr(0, inline_));
        }
        // "== Setup Phase ==": a line across the diagram with its note.
        if (startsWith(line, "==")) {
            reader.divider(trimmed(trimmedOf(line, "=")));
            continue;
        }
        if (startsWith(line, "}")) {
            line = trimmed(line.substr(1));
            // "} else {", "} catch (e) {", "} finally {": the fragment goes on past a divider.
            const std::string_view word = openerWord(line);
            if (!blocks.empty() && blocks.back().kind == Block::Kind::fragment &&
                (word == "else" || word == "catch" || word == "finally") && endsWith(line, "{")) {
                reader.section(blocks.back().fragment, trimmed(line.substr(0, line.size() - 1)));
                continue;
            }
            if (!blocks.empty()) {
                closeBlock(blocks.back());
                blocks.pop_back();
            }
        }
        if (line.empty())
            continue;
        // "group Name {", "group \"Front end\" {", "group {": the participants declared inside
        // are framed together.
        if (const std::string_view word = openerWord(line);
            word == "group" && endsWith(line, "{")) {
            std::string_view label = trimmed(line.substr(5, line.size() - 6));
            if (label.size() >= 2 && label.front() == '"' && label.back() == '"')
                label = trimmed(label.substr(1, label.size() - 2));
            reader.openGroup(label);
            blocks.push_back({Block::Kind::group, {}, {}, std::nullopt, 0});
            continue;
        }
        // A block opener such as "if(ready) {", "loop {" or "if(user.isActive) {": the dot of
        // a condition names no participant.
        if (opensZenUMLFragment(line)) {
            const std::string_view word = openerWord(line);
            blocks.push_back({Block::Kind::fragment,
                              {},
                              {},
                              std::nullopt,
                              reader.open(fragmentKind(word), std::string(conditionOf(line)))});
            continue;
        }
        // A brace alone opens a section without a name; "ref(Flow)" stands for another diagram.
        if (line == "{" || startsWith(line, "ref(")) {
            const bool ref = line != "{";
            const std::size_t fragment =
                reader.open(ref ? "ref" : "section", ref ? std::string(conditionOf(line)) : "");
            if (ref)
                reader.close(fragment);
            else
                blocks.push_back({Block::Kind::fragment, {}, {}, std::nullopt, fragment});
            continue;
        }
        if (endsWith(line, "{") && !contains(line, "->") && !contains(line, ".") &&
            !contains(line, "new ") && !callsOwnMethod(line)) {
            blocks.push_back({});
            continue;
        }
        // "@Return A --> B: ok" marks the message on its own line; "@return" alone the next one;
        // "@return total", a value and no message, returns it as "return total" does.
        std::string returned;
        for (const std::string_view mark : {"@return", "@Return", "@reply", "@Reply"})
            if (line == mark || startsWith(line, std::string(mark) + " ")) {
                line = trimmed(line.substr(mark.size()));
                if (!line.empty() && !contains(line, "->") && !contains(line, ".") &&
                    !contains(line, ":")) {
                    returned = "return " + std::string(line);
                    line = returned;
                } else {
                    reader.markReply();
                }
            }
        if (line.empty())
            continue;
        const bool opensCall = endsWith(line, "{");
        const std::size_t assignment = line.find(" = ");
        std::optional<std::string> assigned;
        if (assignment != std::string_view::npos) {
            // "String result = A.compute()": the reply carries the variable, its last word.
            const std::string_view target = trimmed(line.substr(0, assignment));
            assigned = std::string(target.substr(target.find_last_of(' ') + 1));
            line = trimmed(line.substr(assignment + 3));
        }
        if (startsWith(line, "title ")) {
            reader.title(trimmed(line.substr(6)));
        } else if ((startsWith(line, "@Starter(") || startsWith(line, "@starter(")) &&
                   endsWith(line, ")")) {
            starter = std::string(trimmed(line.substr(9, line.size() - 10)));
            reader.registerName(starter);
        } else if (line == "return" || startsWith(line, "return ")) {
            // From the innermost call back to its caller; at the top, from the starter out.
            if (!blocks.empty() && blocks.back().kind == Block::Kind::call)
                blocks.back().reply.reset();
            if (const Block* block = innermostCall())
                reader.reply(block->callee, block->caller, line.substr(6));
            else if (!starter.empty())
                reader.reply(starter, "", line.substr(6));
            else
                reader.replyOut(calledAtTop, line.substr(6));
        } else if (startsWith(line, "participant ")) {
            reader.declare(kindAbove, line.substr(12));
            kindAbove.clear();
        } else if (startsWith(line, "@")) {
            const std::vector<std::string_view> pieces =
                splitOnceOmittingEmpty(line.substr(1), ' ');
            if (pieces.size() == 2) {
                reader.declare(pieces[0], pieces[1]);
            } else if (pieces.size() == 1) {
                kindAbove = std::string(pieces[0]);  // "@Actor" above the name it gives a kind
            }
        } else if (startsWith(line, "new ")) {
            // A creation: drawn as a «create» call to the new participant.
            std::string_view created = trimmed(line.substr(4));
            if (opensCall)
                created = trimmed(created.substr(0, created.size() - 1));
            const std::size_t open = created.find('(');
            const std::string_view name = trimmed(created.substr(0, open));
            if (!name.empty() && leadingIdentifier(name).size() == name.size())
                call(caller(), name,
                     "\u00ABcreate\u00BB" + std::string(open == std::string_view::npos
                                                            ? std::string_view()
                                                            : created.substr(open)),
                     opensCall, std::move(assigned));
        } else if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
            const std::string_view sender = participantName(senderName(line.substr(0, arrow)));
            std::string_view rest = line.substr(arrow + 2);
            while (startsWith(rest, ">")) {
                rest.remove_prefix(1);
            }
            rest = trimmed(rest);
            std::string_view receiver = participantName(rest);  // "A->B", no text
            std::string text;
            // "A->B: text", else "A->B.method()"; a colon inside a quoted method name
            // ("B.\"GET user:1\"") is no part of the receiver's name.
            const std::size_t colon = outsideQuotes(rest, ':');
            const std::size_t cut =
                colon != std::string_view::npos ? colon : outsideQuotes(rest, '.');
            if (cut != std::string_view::npos) {
                receiver = participantName(trimmed(rest.substr(0, cut)));
                const std::string_view after = trimmed(rest.substr(cut + 1));
                text = rest[cut] == '.' ? methodText(after) : std::string(after);
            }
            if (!sender.empty() && !receiver.empty()) {
                if (arrow > 0 && line[arrow - 1] == '-')  // "A --> B: ok" is a reply
                    reader.markReply();
                // Without "@Starter" the first message's sender makes the calls at the top.
                if (!anyMessage && starter.empty())
                    starter = std::string(sender);
                call(sender, receiver, text, opensCall, std::move(assigned));
            }
        } else if (callsOwnMethod(line)) {
            // "process(item)": a call the speaker here makes on itself, at the diagram's edge
            // when that is outside.
            const std::string self(caller());
            call(self, self, line, opensCall, std::move(assigned));
        } else if (const std::string_view to = leadingIdentifier(line);
                   !to.empty() && startsWith(line.substr(to.size()), ":")) {
            // "B: event": an async message from whoever speaks here.
            call(caller(), to, trimmed(line.substr(to.size() + 1)), false, std::move(assigned));
        } else if (const std::size_t dot = outsideQuotes(line, '.');
                   dot != std::string_view::npos) {
            const std::string_view callee = participantName(trimmed(line.substr(0, dot)));
            if (!callee.empty())
                call(caller(), callee, methodText(trimmed(line.substr(dot + 1))), opensCall,
                     std::move(assigned));
        } else if (assignment == std::string_view::npos &&
                   (isDeclaration(line) || startsWith(line, "<<") || isQuoted(line))) {
            reader.declare(kindAbove, line);
            kindAbove.clear();
        } else {
            reader.dropComment();
        }
    }
    while (!blocks.empty()) {
        closeBlock(blocks.back());
        blocks.pop_back();
    }
    return std::move(reader).finish();
}

}  // namespace coralith::MermaidParser
