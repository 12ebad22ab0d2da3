// The line rules of the deck dialect over UTF-8 lines: the patterns, and the small readers
// of header entries, headings, list entries and table cells. Internal to the deck library.
#pragma once

#include "base/regex.h"
#include "deck/deck_parser.h"
#include "deck/list_item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::dialect {

using Views = std::vector<std::string_view>;

// The dialect's line patterns, compiled once per thread. Each is anchored, so it matches a
// whole trimmed line or nothing. The ending also accepts "none", which the writer names.
struct Patterns {
    base::Regex meta{R"(^([\w-]+):\s*(.*)$)"};
    // A key as YAML writes it in a fenced header: spaces before it and before its colon.
    base::Regex yamlKey{R"(^( *)([\w-]+)[ \t]*:\s*(.*)$)"};
    base::Regex separator{R"(^\s*---+\s*$)"};
    base::Regex directive{R"(^@(layout|crumb|badge|kicker|label|hint|accent|background)\s+(.+)$)"};
    base::Regex ending{
        R"(^@(ends-presentation|endsPresentation)(?:\s*\(\s*(?:(none|fade|push|move|phosphor|glitch|shutdown|channel|interlace|snow|terminal)(?:\s*,\s*([0-9]+(?:\.[0-9]+)?))?|([0-9]+(?:\.[0-9]+)?))\s*\)|\s+([0-9]+(?:\.[0-9]+)?))?$)"};
    base::Regex fadeTargets{
        R"(^@ends-presentation-fade-targets\s+(background,\s*content|content,\s*background|background|content|none)$)"};
    base::Regex dimming{R"(^@ends-presentation-dimming\s+([0-9]+)%$)"};
    base::Regex forcedEmpty{R"(^@(pagination|progress|rules)\s+""$)"};
    base::Regex style{R"(^\[\.([\w-]+)(?::\s*(.*))?\]$)"};
    base::Regex columnWidth{R"(^([0-9]+(?:\.[0-9]+)?)%$)"};
    base::Regex image{R"(^!\[([^\]]*)\]\(([^)]+)\)$)"};
    base::Regex footnote{R"(^\[\^[^\]]+\]:)"};
    base::Regex ordered{R"(^([0-9]{1,9})([.)])\s+(.*)$)"};
    base::Regex taskBox{R"(^\[([ xX])\]\s*(.*)$)"};
    base::Regex alignmentCell{R"(^:?-{2,}:?$)"};
};

const Patterns& patterns();

// Lines [begin, end) joined with "\n".
std::string joined(const Views& lines, std::size_t begin, std::size_t end);

std::optional<DeckParser::MetaPair> metaPairOf(std::string_view line);

// A key line of a fenced header as YAML writes it: its entry, read as metaPairOf reads one,
// and the spaces before the key.
struct YamlKey {
    DeckParser::MetaPair pair;
    std::size_t indent = 0;
};
std::optional<YamlKey> yamlKeyOf(std::string_view line);
std::optional<int> headingLevelOf(std::string_view line);
std::vector<std::string> tableCellsOf(std::string_view line);

// A list entry as read, before it becomes a model object.
struct ItemDraft {
    std::string text;
    std::optional<bool> done;
    int indent = 0;
    std::optional<bool> ordered;
    std::optional<std::int64_t> sourceOrdinal;
    std::optional<char> delimiter;

    std::shared_ptr<ListItem> make() const;
};

// A line that shows one picture: "![alt](path)", with any comments on the line and an
// attribute list in braces after the picture ("{ width=70% }", written for other tools) set
// aside.
// None when anything else shows on the line or a comment stays open past it.
struct PictureLine {
    std::string alt;
    std::string path;
};
std::optional<PictureLine> pictureLineOf(std::string_view trimmed);

std::optional<ItemDraft> bulletItemOf(std::string_view line);
std::optional<ItemDraft> orderedItemOf(std::string_view line);

}  // namespace lumora::dialect
