#include "base/regex.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <stdexcept>

namespace base {

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// Opens a matcher over UTF-8 text; native indexes are then byte offsets.
struct MatcherOverText {
    UText* text = nullptr;
    std::unique_ptr<icu::RegexMatcher> matcher;

    MatcherOverText(const icu::RegexPattern& pattern, std::string_view input) {
        UErrorCode status = U_ZERO_ERROR;
        text = utext_openUTF8(nullptr, input.data(), static_cast<int64_t>(input.size()), &status);
        matcher.reset(pattern.matcher(status));
        if (U_FAILURE(status) || !matcher) {
            utext_close(text);
            throw std::runtime_error("ICU regular expression matcher unavailable");
        }
        matcher->reset(text);
    }
    ~MatcherOverText() {
        matcher.reset();
        utext_close(text);
    }
    MatcherOverText(const MatcherOverText&) = delete;
    MatcherOverText& operator=(const MatcherOverText&) = delete;

    Regex::Match current(std::string_view input) const {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t count = matcher->groupCount();
        std::vector<std::optional<Regex::Range>> groups;
        groups.reserve(static_cast<std::size_t>(count) + 1);
        for (int32_t group = 0; group <= count; ++group) {
            const int64_t begin = matcher->start64(group, status);
            const int64_t end = matcher->end64(group, status);
            if (U_FAILURE(status) || begin < 0) {
                groups.emplace_back(std::nullopt);
                status = U_ZERO_ERROR;
            } else {
                groups.emplace_back(Regex::Range{static_cast<std::size_t>(begin),
                                                 static_cast<std::size_t>(end)});
            }
        }
        return Regex::Match(input, std::move(groups));
    }
};

}  // namespace

Regex::Match::Match(std::string_view text, std::vector<std::optional<Range>> groups)
    : text_(text), groups_(std::move(groups)) {}

std::optional<Regex::Range> Regex::Match::range(std::size_t group) const {
    return group < groups_.size() ? groups_[group] : std::nullopt;
}

std::optional<std::string_view> Regex::Match::group(std::size_t group) const {
    const auto found = range(group);
    if (!found) {
        return std::nullopt;
    }
    return text_.substr(found->begin, found->size());
}

std::string_view Regex::Match::str(std::size_t group) const {
    return this->group(group).value_or(std::string_view{});
}

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, Options options) : compiled_(std::make_unique<Compiled>()) {
    uint32_t flags = 0;
    if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options.multiline) flags |= UREGEX_MULTILINE;
    if (options.dotAll) flags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    const auto source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    compiled_->pattern.reset(icu::RegexPattern::compile(source, flags, parseError, status));
    if (U_FAILURE(status) || !compiled_->pattern) {
        throw std::invalid_argument("invalid regular expression: " + std::string(pattern));
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::matches(std::string_view text) const { return wholeMatch(text).has_value(); }

std::optional<Regex::Match> Regex::wholeMatch(std::string_view text) const {
    MatcherOverText over(*compiled_->pattern, text);
    UErrorCode status = U_ZERO_ERROR;
    if (!over.matcher->matches(status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    return over.current(text);
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text, std::size_t from) const {
    if (from > text.size()) {
        return std::nullopt;
    }
    MatcherOverText over(*compiled_->pattern, text);
    UErrorCode status = U_ZERO_ERROR;
    if (!over.matcher->find(static_cast<int64_t>(from), status) || U_FAILURE(status)) {
        return std::nullopt;
    }
    return over.current(text);
}

std::vector<Regex::Match> Regex::allMatches(std::string_view text) const {
    MatcherOverText over(*compiled_->pattern, text);
    std::vector<Match> result;
    while (over.matcher->find()) {
        result.push_back(over.current(text));
    }
    return result;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
    const auto matches = allMatches(text);
    std::string out;
    std::size_t last = 0;
    for (const auto& match : matches) {
        const auto whole = *match.range(0);
        out += text.substr(last, whole.begin - last);
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            if (c == '\\' && i + 1 < replacement.size()) {
                out.push_back(replacement[++i]);
            } else if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' &&
                       replacement[i + 1] <= '9') {
                out += match.str(static_cast<std::size_t>(replacement[++i] - '0'));
            } else {
                out.push_back(c);
            }
        }
        last = whole.end;
    }
    out += text.substr(last);
    return out;
}

}  // namespace base
