// Regular expressions in ICU syntax (lookbehind, Unicode properties), over UTF-8 text.
// Offsets in matches are byte offsets into the searched text.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class Regex {
public:
    struct Options {
        bool caseInsensitive = false;
        bool multiline = false;   // ^ and $ match at line ends
        bool dotAll = false;      // . matches line ends
    };

    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t size() const { return end - begin; }
        bool operator==(const Range&) const = default;
    };

    // One match: group 0 is the whole match; an unmatched group has no range.
    class Match {
    public:
        Match(std::string_view text, std::vector<std::optional<Range>> groups);
        std::size_t groupCount() const { return groups_.size() - 1; }
        std::optional<Range> range(std::size_t group = 0) const;
        std::optional<std::string_view> group(std::size_t group) const;
        // The group's text, or an empty text when it did not take part.
        std::string_view str(std::size_t group = 0) const;

    private:
        std::string_view text_;
        std::vector<std::optional<Range>> groups_;
    };

    // Throws std::invalid_argument for a pattern ICU rejects.
    explicit Regex(std::string_view pattern);
    Regex(std::string_view pattern, Options options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // The whole text matches.
    bool matches(std::string_view text) const;
    std::optional<Match> wholeMatch(std::string_view text) const;
    // The first match at or after `from`.
    std::optional<Match> firstMatch(std::string_view text, std::size_t from = 0) const;
    bool contains(std::string_view text) const { return firstMatch(text).has_value(); }
    std::vector<Match> allMatches(std::string_view text) const;
    // Replaces every match; "$1" in the template inserts group 1.
    std::string replaceAll(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace base
