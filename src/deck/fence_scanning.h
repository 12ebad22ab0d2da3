// Comment and fence scanning over UTF-8 lines: the one rule for commented-out text, shared
// by the reader, the writer and the model. DeckParser exposes the same operations over
// QString. Internal to the deck library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::dialect {

// The run of three or more "`" or "~" after leading spaces and tabs.
std::optional<std::string_view> fenceMark(std::string_view line);
// The line closes a fence opened with `open`.
bool closesFence(std::string_view line, std::string_view open);
// The language a fence's info string names: its first word; the rest (attributes) is not
// the language.
std::string_view fenceLanguage(std::string_view info);
// Each line with the parts inside HTML comments removed; fences and code spans kept.
std::vector<std::string> visibleLines(const std::vector<std::string_view>& lines);
// The line, read on its own, starts a comment block: a comment hides part of it and either
// nothing else is left or the comment runs on past the line's end. A comment closed on a
// line that holds text is hidden where it stands, and the line reads as that text.
bool startsCommentBlock(std::string_view line);

// What carries over from one line to the next while lines are made visible: an open
// comment, an open fence. Equal states read the lines that follow alike.
struct CommentScan {
    bool inComment = false;
    std::optional<std::string> fence;

    // The next line as visibleLines gives it: `line` itself, or `buffer` holding what is
    // left outside comments. `hidden`, when given, receives the byte ranges [first, second)
    // of `line` that lie inside comments, markers included, in order.
    std::string_view next(std::string_view line, std::string& buffer,
                          std::vector<std::pair<std::size_t, std::size_t>>* hidden = nullptr);
    bool operator==(const CommentScan&) const = default;
};

}  // namespace lumora::dialect
