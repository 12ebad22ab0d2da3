#include "deck/deck_parser.h"
#include "deck/model_id.h"

#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "deck/canonical_lines.h"
#include "deck/fence_scanning.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumora {

namespace {

using base::text::startsWith;
using base::text::trimSpacesAndTabs;
using Views = std::vector<std::string_view>;

// The dialect's line patterns, compiled once per thread. Each is anchored, so it matches a
// whole trimmed line or nothing. The ending also accepts "none", which the writer names.
struct Patterns {
    base::Regex meta{R"(^([\w-]+):\s*(.*)$)"};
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

const Patterns& patterns() {
    thread_local const Patterns compiled;
    return compiled;
}

// Style keys the slide keeps as style entries; any other key stays raw text.
const std::set<std::string_view>& styleKeys() {
    static const std::set<std::string_view> keys{
        "text",
        "text-emphasis",
        "text-strong",
        "header",
        "header-emphasis",
        "header-strong",
        "slidenumber-style",
        "footer-style",
        "list",
        "table-separator",
        "table",
        "code",
        "footnote",
        "footnote-separator",
        "formula",
        "quote",
        "quote-author",
        "graph",
        "presenter-notes",
    };
    return keys;
}

bool isBlankLine(std::string_view line) {
    return trimSpacesAndTabs(line).empty();
}

std::string joined(const Views& lines, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) {
            text += '\n';
        }
        text.append(lines[i]);
    }
    return text;
}

std::size_t leadingIndent(std::string_view line) {
    std::size_t width = 0;
    while (width < line.size() && (line[width] == ' ' || line[width] == '\t')) {
        ++width;
    }
    return width;
}

std::optional<DeckParser::MetaPair> metaPairOf(std::string_view line) {
    // A key is word characters and hyphens; skip the pattern for lines that cannot be one.
    if (line.empty() || line.find(':') == std::string_view::npos) {
        return std::nullopt;
    }
    const auto match = patterns().meta.firstMatch(line);
    if (!match) {
        return std::nullopt;
    }
    std::string_view value = match->str(2);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return DeckParser::MetaPair{deck_text::qstring(base::text::lowercased(match->str(1))),
                                deck_text::qstring(value)};
}

std::optional<int> headingLevelOf(std::string_view line) {
    const std::string_view trimmed = trimSpacesAndTabs(line);
    std::size_t count = 0;
    while (count < trimmed.size() && trimmed[count] == '#') {
        ++count;
    }
    if (count < 1 || count > 6 || count >= trimmed.size() || trimmed[count] != ' ') {
        return std::nullopt;
    }
    return static_cast<int>(count);
}

std::vector<std::string> tableCellsOf(std::string_view line) {
    std::string_view rest = trimSpacesAndTabs(line);
    if (startsWith(rest, "|")) {
        rest.remove_prefix(1);
    }
    if (base::text::endsWith(rest, "|")) {
        rest.remove_suffix(1);
    }
    std::vector<std::string> cells;
    std::string cell;
    bool escaped = false;
    for (const char c : rest) {
        if (escaped) {
            if (c != '|') {
                cell.push_back('\\');
            }
            cell.push_back(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '|') {
            cells.emplace_back(trimSpacesAndTabs(cell));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    if (escaped) {
        cell.push_back('\\');
    }
    cells.emplace_back(trimSpacesAndTabs(cell));
    return cells;
}

// A list entry as read, before it becomes a model object.
struct ItemDraft {
    std::string text;
    std::optional<bool> done;
    int indent = 0;
    std::optional<bool> ordered;
    std::optional<std::int64_t> sourceOrdinal;
    std::optional<char> delimiter;

    std::shared_ptr<ListItem> make() const {
        return std::make_shared<ListItem>(
            deck_text::qstring(text), done, indent, ordered, sourceOrdinal,
            delimiter ? std::optional<QChar>(QLatin1Char(*delimiter)) : std::nullopt);
    }
};

std::optional<ItemDraft> bulletItemOf(std::string_view line) {
    const std::string_view trimmed = trimSpacesAndTabs(line);
    if (trimmed.empty() || (trimmed[0] != '-' && trimmed[0] != '*' && trimmed[0] != '+')) {
        return std::nullopt;
    }
    const std::string_view rest = trimmed.substr(1);
    if (!rest.empty() && rest[0] != ' ') {
        return std::nullopt;
    }
    ItemDraft item;
    item.text = std::string(trimSpacesAndTabs(rest));
    if (startsWith(item.text, "[")) {
        if (const auto box = patterns().taskBox.firstMatch(item.text)) {
            item.done = box->str(1) != " ";
            item.text = std::string(box->str(2));
        }
    }
    item.indent = static_cast<int>(leadingIndent(line) / 2);
    item.ordered = false;
    return item;
}

std::optional<ItemDraft> orderedItemOf(std::string_view line) {
    const std::string_view trimmed = trimSpacesAndTabs(line);
    if (trimmed.empty() || !base::text::isAsciiDigit(trimmed[0])) {
        return std::nullopt;
    }
    const auto match = patterns().ordered.firstMatch(trimmed);
    if (!match) {
        return std::nullopt;
    }
    ItemDraft item;
    item.text = std::string(match->str(3));
    item.indent = static_cast<int>(leadingIndent(line) / 2);
    item.ordered = true;
    item.sourceOrdinal = base::num::parseInteger(match->str(1));
    item.delimiter = match->str(2)[0];
    return item;
}

// A block as read, before it becomes a model object.
struct BlockDraft {
    BlockKind kind = BlockKind::paragraph;
    std::string text;
    int level = 1;
    bool fitted = false;
    std::vector<ItemDraft> items;
    std::vector<std::vector<std::string>> rows;
    std::optional<std::vector<std::string>> alignments;
    std::optional<double> columnWidth;
    std::string imagePath;
    std::string imageAlt;
    std::string language;

    explicit BlockDraft(BlockKind kind, std::string text = {})
        : kind(kind), text(std::move(text)) {}
};

// Reads one slide stretch, lines [begin, end) of a text, into a slide.
class SlideReader {
  public:
    SlideReader(const Views& lines, const QStringList& source, std::size_t begin, std::size_t end)
        : lines_(lines),
          source_(source),
          begin_(begin),
          end_(end),
          slide_(std::make_shared<Slide>()) {}

    std::shared_ptr<Slide> read() {
        std::size_t i = begin_;
        while (i < end_) {
            const std::string_view line = lines_[i];
            const std::string_view trimmed = trimSpacesAndTabs(line);
            const bool blank = trimmed.empty();
            // A note runs over every following non-blank line, whatever it looks like.
            if (notesMode_ && !blank && trimmed[0] != '^') {
                notes_.emplace_back(line);
                ++i;
                continue;
            }
            i = readLine(i, line, trimmed);
            notesMode_ = notesMode_ && !blank;
        }
        flush();
        slide_->blocks.set(std::move(blocks_));
        std::string notes;
        for (std::size_t n = 0; n < notes_.size(); ++n) {
            if (n > 0) {
                notes += '\n';
            }
            notes += notes_[n];
        }
        slide_->notes.set(deck_text::qstring(notes));
        slide_->raw =
            source_.mid(static_cast<qsizetype>(begin_), static_cast<qsizetype>(end_ - begin_));
        slide_->canonical = dialect::slideLines(*slide_, false);
        return slide_;
    }

  private:
    // Handles the line at `i` (and the lines a multi-line construct takes with it); returns
    // the index of the next unread line.
    std::size_t readLine(std::size_t i, std::string_view line, std::string_view trimmed) {
        if (trimmed.find("<!--") != std::string_view::npos && !startsWith(trimmed, "```") &&
            !startsWith(trimmed, "~~~") && hidesSomething(line)) {
            return readComment(i);
        }
        if (const auto mark = dialect::fenceMark(line)) {
            return readFence(i, *mark, trimmed);
        }
        if (trimmed.empty()) {
            flush();
            return i + 1;
        }
        switch (trimmed[0]) {
            case '^': {
                flush();
                std::string_view note = trimmed.substr(1);
                if (startsWith(note, " ")) {
                    note.remove_prefix(1);
                }
                notes_.emplace_back(note);
                notesMode_ = true;
                return i + 1;
            }
            case '$':
                if (startsWith(trimmed, "$$")) {
                    return readFormula(i, trimmed);
                }
                break;
            case '[':
                if (startsWith(trimmed, "[^") && patterns().footnote.contains(trimmed)) {
                    return readFootnote(i);
                }
                if (startsWith(trimmed, "[.") && readStyle(i, line, trimmed)) {
                    return i + 1;
                }
                break;
            case '@':
                readDirective(i, line, trimmed);
                return i + 1;
            default:
                break;
        }
        if (const auto level = headingLevelOf(trimmed)) {
            readHeading(i, *level, trimmed);
            return i + 1;
        }
        if (startsWith(trimmed, "![")) {
            if (const auto match = patterns().image.firstMatch(trimmed)) {
                BlockDraft image(BlockKind::image);
                image.imageAlt = std::string(match->str(1));
                image.imagePath = std::string(match->str(2));
                own(std::move(image), i, i + 1);
                return i + 1;
            }
        }
        if (auto item = bulletItemOf(line)) {
            const bool joins =
                current_ && (current_->kind == BlockKind::bullets ||
                             (current_->kind == BlockKind::numbered && item->indent > 0));
            addItem(i, std::move(*item), joins, BlockKind::bullets);
            return i + 1;
        }
        if (auto item = orderedItemOf(line)) {
            const bool joins =
                current_ && (current_->kind == BlockKind::numbered ||
                             (current_->kind == BlockKind::bullets && item->indent > 0));
            addItem(i, std::move(*item), joins, BlockKind::numbered);
            return i + 1;
        }
        if (trimmed[0] == '>') {
            std::string_view text = trimmed.substr(1);
            if (startsWith(text, " ")) {
                text.remove_prefix(1);
            }
            if (current_ && current_->kind == BlockKind::quote) {
                appendText(text);
                extend(i);
            } else {
                open(BlockDraft(BlockKind::quote, std::string(text)), i);
            }
            return i + 1;
        }
        if (startsWith(trimmed, "-- ") && current_ && current_->kind == BlockKind::quote) {
            appendText(trimmed);
            extend(i);
            return i + 1;
        }
        if (trimmed[0] == '|') {
            readTableRow(i, trimmed);
            return i + 1;
        }
        readText(i, line, trimmed);
        return i + 1;
    }

    // The line really hides text behind a comment (an opener in a code span does not).
    static bool hidesSomething(std::string_view line) {
        const std::vector<std::string> visible = dialect::visibleLines({line});
        return visible.front() != line;
    }

    std::size_t readComment(std::size_t i) {
        std::size_t last = i;
        while (lines_[last].find("-->") == std::string_view::npos && last + 1 < end_) {
            ++last;
        }
        own(BlockDraft(BlockKind::raw, joined(lines_, i, last + 1)), i, last + 1);
        return last + 1;
    }

    std::size_t readFence(std::size_t i, std::string_view mark, std::string_view trimmed) {
        std::size_t closing = i + 1;
        while (closing < end_ && !dialect::closesFence(lines_[closing], mark)) {
            ++closing;
        }
        const std::size_t next = std::min(closing + 1, end_);
        const std::string info(trimSpacesAndTabs(trimmed.substr(mark.size())));
        BlockDraft block(info == "mermaid" ? BlockKind::mermaid : BlockKind::code,
                         joined(lines_, i + 1, std::min(closing, end_)));
        if (block.kind == BlockKind::code) {
            block.language = info;
        }
        own(std::move(block), i, next);
        return next;
    }

    std::size_t readFormula(std::size_t i, std::string_view trimmed) {
        std::size_t last = i;
        if (trimmed.substr(2).find("$$") == std::string_view::npos) {
            last = i + 1;
            while (last < end_ && lines_[last].find("$$") == std::string_view::npos) {
                ++last;
            }
            last = std::min(last, end_ - 1);
        }
        own(BlockDraft(BlockKind::raw, joined(lines_, i, last + 1)), i, last + 1);
        return last + 1;
    }

    std::size_t readFootnote(std::size_t i) {
        std::size_t next = i + 1;
        while (next < end_ &&
               (startsWith(lines_[next], "    ") || startsWith(lines_[next], "\t"))) {
            ++next;
        }
        own(BlockDraft(BlockKind::raw, joined(lines_, i, next)), i, next);
        return next;
    }

    // Returns false when the line is no style directive (it is then read as text).
    bool readStyle(std::size_t i, std::string_view line, std::string_view trimmed) {
        const auto match = patterns().style.firstMatch(trimmed);
        if (!match) {
            return false;
        }
        const std::string_view key = match->str(1);
        const std::string value(trimSpacesAndTabs(match->str(2)));
        if (key == "end-columns" && trimmed == "[.end-columns]") {
            own(BlockDraft(BlockKind::columnEnd), i, i + 1);
        } else if (key == "column") {
            BlockDraft column(BlockKind::column);
            if (const auto width = patterns().columnWidth.firstMatch(value)) {
                const auto number = base::num::parseDouble(width->str(1));
                if (number && *number >= 1 && *number <= 100) {
                    column.columnWidth = *number;
                }
            }
            own(std::move(column), i, i + 1);
        } else if (key == "footer") {
            flush();
            slide_->hint.set(deck_text::qstring(value));
        } else if (styleKeys().count(key) > 0) {
            flush();
            MetaList styles = slide_->styles.get();
            styles.push_back(
                std::make_shared<MetaEntry>(deck_text::qstring(key), deck_text::qstring(value)));
            slide_->styles.set(std::move(styles));
        } else {
            own(BlockDraft(BlockKind::raw, std::string(line)), i, i + 1);
        }
        return true;
    }

    void readDirective(std::size_t i, std::string_view line, std::string_view trimmed) {
        const Patterns& p = patterns();
        if (const auto match = p.directive.firstMatch(trimmed)) {
            const std::string_view name = match->str(1);
            const QString value = deck_text::qstring(trimSpacesAndTabs(match->str(2)));
            if (name == "layout") {
                if (const auto layout = fromRaw<SlideLayout>(value)) {
                    flush();
                    slide_->layout.set(*layout);
                    return;
                }
            } else if (name == "accent" || name == "background") {
                flush();
                (name == "accent" ? slide_->accent : slide_->background).set(value);
                return;
            } else {
                flush();
                const SlideDetail detail = name == "label"
                                               ? SlideDetail::kicker
                                               : *fromRaw<SlideDetail>(deck_text::qstring(name));
                if (value == QLatin1String("\"\"")) {
                    slide_->forceEmpty(detail, true);
                } else {
                    slide_->setValue(value, detail);
                }
                return;
            }
        }
        // Every ending directive starts alike; other lines skip those patterns.
        const bool ending = startsWith(trimmed, "@ends");
        if (const auto match = ending ? p.ending.firstMatch(trimmed) : std::nullopt) {
            const SlideTransition transition =
                fromRaw<SlideTransition>(deck_text::qstring(match->str(2)))
                    .value_or(SlideTransition::shutdown);
            std::string_view durationText;
            for (const std::size_t group : {3, 4, 5}) {
                if (!match->str(group).empty()) {
                    durationText = match->str(group);
                    break;
                }
            }
            std::optional<double> duration;
            if (!durationText.empty()) {
                duration = base::num::parseDouble(durationText);
                if (!duration || *duration < 0.05 || *duration > 10) {
                    open(BlockDraft(BlockKind::raw, std::string(line)), i);
                    return;
                }
            }
            flush();
            slide_->endsPresentation.set(true);
            slide_->endsPresentationDuration.set(duration);
            slide_->endsPresentationTransition.set(
                transition == SlideTransition::shutdown ? std::nullopt : std::optional(transition));
            return;
        }
        if (trimmed == "@ends-presentation-show-content") {
            flush();
            slide_->endsPresentationShowsContent.set(true);
            return;
        }
        if (trimmed == "@hide-details") {
            flush();
            slide_->hidesDetails.set(true);
            return;
        }
        if (const auto match = ending ? p.fadeTargets.firstMatch(trimmed) : std::nullopt) {
            flush();
            const std::string_view targets = match->str(1);
            slide_->endsPresentationDimsBackground.set(targets.find("background") !=
                                                       std::string_view::npos);
            slide_->endsPresentationDimsContent.set(targets.find("content") !=
                                                    std::string_view::npos);
            return;
        }
        if (const auto match = ending ? p.dimming.firstMatch(trimmed) : std::nullopt) {
            const auto percent = base::num::parseDouble(match->str(1));
            if (percent && *percent <= 100) {
                flush();
                slide_->endsPresentationDimming.set(*percent / 100);
                return;
            }
        }
        if (const auto match = p.forcedEmpty.firstMatch(trimmed)) {
            slide_->forceEmpty(*fromRaw<SlideDetail>(deck_text::qstring(match->str(1))), true);
            flush();
            return;
        }
        if (trimmed == "@cols" || trimmed == "@col") {
            own(BlockDraft(BlockKind::column), i, i + 1);
            return;
        }
        if (trimmed == "@end") {
            own(BlockDraft(BlockKind::columnEnd), i, i + 1);
            return;
        }
        // An unknown directive stays raw; consecutive ones share one block.
        if (current_ && current_->kind == BlockKind::raw) {
            appendText(line);
            extend(i);
        } else {
            open(BlockDraft(BlockKind::raw, std::string(line)), i);
        }
    }

    void readHeading(std::size_t i, int level, std::string_view trimmed) {
        std::string_view text = trimSpacesAndTabs(trimmed.substr(static_cast<std::size_t>(level)));
        bool fitted = false;
        if (startsWith(text, "[fit]")) {
            fitted = true;
            text = trimSpacesAndTabs(text.substr(5));
        }
        if (level == 1 && current_ && current_->kind == BlockKind::title && current_->level == 1 &&
            current_->fitted == fitted) {
            appendText(text);
            extend(i);
            return;
        }
        BlockDraft block(level <= 2 ? BlockKind::title : BlockKind::heading, std::string(text));
        block.level = level;
        block.fitted = fitted;
        open(std::move(block), i);
    }

    void addItem(std::size_t i, ItemDraft item, bool joins, BlockKind kind) {
        if (joins) {
            current_->items.push_back(std::move(item));
            extend(i);
            return;
        }
        BlockDraft list(kind);
        list.items.push_back(std::move(item));
        open(std::move(list), i);
    }

    void readTableRow(std::size_t i, std::string_view trimmed) {
        std::vector<std::string> cells = tableCellsOf(trimmed);
        if (current_ && current_->kind == BlockKind::table) {
            extend(i);
        } else {
            open(BlockDraft(BlockKind::table), i);
        }
        const bool alignmentRow = std::all_of(cells.begin(), cells.end(), [](const auto& cell) {
            return !cell.empty() && (cell[0] == ':' || cell[0] == '-') &&
                   patterns().alignmentCell.contains(cell);
        });
        if (!alignmentRow) {
            current_->rows.push_back(std::move(cells));
            return;
        }
        std::vector<std::string> alignments;
        for (const std::string& cell : cells) {
            const bool left = startsWith(cell, ":");
            const bool right = base::text::endsWith(cell, ":");
            alignments.emplace_back(left && right ? ":---:"
                                    : left        ? ":---"
                                    : right       ? "---:"
                                                  : "---");
        }
        current_->alignments = std::move(alignments);
    }

    void readText(std::size_t i, std::string_view line, std::string_view trimmed) {
        if (current_ &&
            (current_->kind == BlockKind::bullets || current_->kind == BlockKind::numbered) &&
            (line[0] == ' ' || line[0] == '\t')) {
            std::string& text = current_->items.back().text;
            text += '\n';
            text.append(trimmed);
            extend(i);
            return;
        }
        if (current_ && current_->kind == BlockKind::paragraph) {
            appendText(trimmed);
            extend(i);
            return;
        }
        open(BlockDraft(BlockKind::paragraph, std::string(trimmed)), i);
    }

    void appendText(std::string_view text) {
        current_->text += '\n';
        current_->text.append(text);
    }

    void open(BlockDraft block, std::size_t line) {
        flush();
        current_ = std::move(block);
        currentBegin_ = line;
        currentEnd_ = line + 1;
    }

    void extend(std::size_t line) { currentEnd_ = line + 1; }

    // A block complete in itself: it never stays open.
    void own(BlockDraft block, std::size_t begin, std::size_t end) {
        flush();
        blocks_.push_back(make(block, begin, end));
    }

    void flush() {
        if (current_) {
            blocks_.push_back(make(*current_, currentBegin_, currentEnd_));
            current_.reset();
        }
    }

    std::shared_ptr<Block> make(const BlockDraft& draft, std::size_t begin, std::size_t end) const {
        auto block = std::make_shared<Block>(draft.kind, newModelId());
        block->text.set(deck_text::qstring(draft.text));
        block->level.set(draft.level);
        block->fitted.set(draft.fitted);
        if (!draft.items.empty()) {
            ListItemList items;
            items.reserve(draft.items.size());
            for (const ItemDraft& item : draft.items) {
                items.push_back(item.make());
            }
            block->items.set(std::move(items));
        }
        if (!draft.rows.empty()) {
            TableRowList rows;
            rows.reserve(draft.rows.size());
            for (const auto& cells : draft.rows) {
                QStringList texts;
                for (const std::string& cell : cells) {
                    texts.append(deck_text::qstring(cell));
                }
                rows.push_back(std::make_shared<TableRow>(std::move(texts)));
            }
            block->rows.set(std::move(rows));
        }
        if (draft.alignments) {
            block->tableAlignments.set(deck_text::qstringList(*draft.alignments));
        }
        block->columnWidth.set(draft.columnWidth);
        block->imagePath.set(deck_text::qstring(draft.imagePath));
        block->imageAlt.set(deck_text::qstring(draft.imageAlt));
        block->language.set(deck_text::qstring(draft.language));
        block->raw =
            source_.mid(static_cast<qsizetype>(begin), static_cast<qsizetype>(end - begin));
        // Most blocks are written as they are read: share the source lines then.
        const deck_text::Lines fresh = dialect::blockLines(*block);
        block->canonical =
            deck_text::equalLines(fresh, *block->raw) ? *block->raw : deck_text::qstringList(fresh);
        return block;
    }

    const Views& lines_;
    const QStringList& source_;
    const std::size_t begin_;
    const std::size_t end_;
    std::shared_ptr<Slide> slide_;
    BlockList blocks_;
    std::optional<BlockDraft> current_;
    std::size_t currentBegin_ = 0;
    std::size_t currentEnd_ = 0;
    std::vector<std::string> notes_;
    bool notesMode_ = false;
};

// A run of body lines [begin, end) that may become a slide.
struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<std::size_t> separator;
};

std::set<int> dividerLevels(const Deck& deck) {
    std::set<int> levels;
    const auto value = deck.firstValue(QStringLiteral("slide-dividers"));
    if (!value) {
        return levels;
    }
    for (const QString& piece : value->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::string trimmed(trimSpacesAndTabs(deck_text::utf8(piece)));
        if (!trimmed.empty() && trimmed.size() <= 6 &&
            trimmed.find_first_not_of('#') == std::string::npos) {
            levels.insert(static_cast<int>(trimmed.size()));
        }
    }
    return levels;
}

bool hasVisibleText(const Views& lines, std::size_t begin, std::size_t end) {
    const Views stretch(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                        lines.begin() + static_cast<std::ptrdiff_t>(end));
    const auto visible = dialect::visibleLines(stretch);
    return std::any_of(visible.begin(), visible.end(),
                       [](const std::string& line) { return !isBlankLine(line); });
}

// Reads the header entries at the top of the text; returns the first body line.
std::size_t readHeader(Deck& deck, const Views& lines) {
    std::size_t i = 0;
    if (lines.size() > 1 && lines[0] == "---" && metaPairOf(lines[1])) {
        deck.yamlFenced = true;
        i = 1;
    }
    MetaList entries;
    while (i < lines.size()) {
        const auto pair = metaPairOf(lines[i]);
        if (!pair) {
            break;
        }
        if (pair->key == QLatin1String("footer") &&
            trimSpacesAndTabs(deck_text::utf8(pair->value)) == "<<<") {
            // A footer block runs to its ">>>" line; without one it is no header entry.
            std::size_t close = i + 1;
            while (close < lines.size() && trimSpacesAndTabs(lines[close]) != ">>>") {
                ++close;
            }
            if (close == lines.size()) {
                break;
            }
            entries.push_back(std::make_shared<MetaEntry>(
                pair->key, deck_text::qstring(joined(lines, i + 1, close))));
            deck.blockMetaKeys.insert(pair->key);
            i = close + 1;
            continue;
        }
        entries.push_back(std::make_shared<MetaEntry>(pair->key, pair->value));
        ++i;
    }
    if (deck.yamlFenced && i < lines.size() && lines[i] == "---") {
        ++i;
    }
    deck.meta.set(std::move(entries));
    return i;
}

std::vector<Stretch> cutStretches(const Deck& deck, const Views& lines, std::size_t start) {
    const std::set<int> dividers = dividerLevels(deck);
    // Comments opened in the header go on hiding text in the body.
    const std::vector<std::string> visible = dialect::visibleLines(lines);
    std::vector<Stretch> stretches;
    Stretch current{start, start, std::nullopt};
    std::optional<std::string> fence;
    for (std::size_t j = start; j < lines.size(); ++j) {
        const std::string& v = visible[j];
        if (fence) {
            if (!dialect::closesFence(v, *fence)) {
                current.end = j + 1;
                continue;
            }
            fence.reset();
        } else if (const auto mark = dialect::fenceMark(v)) {
            fence = std::string(*mark);
            current.end = j + 1;
            continue;
        }
        if (v.find("---") != std::string::npos && patterns().separator.contains(v)) {
            stretches.push_back(current);
            current = Stretch{j + 1, j + 1, j};
            continue;
        }
        if (!dividers.empty()) {
            const auto level = headingLevelOf(v);
            if (level && dividers.count(*level) > 0 &&
                hasVisibleText(lines, current.begin, current.end)) {
                stretches.push_back(current);
                current = Stretch{j, j, std::nullopt};
            }
        }
        current.end = j + 1;
    }
    stretches.push_back(current);
    return stretches;
}

std::shared_ptr<Deck> parseLines(const Views& lines, const QStringList& source) {
    auto deck = std::make_shared<Deck>();
    const std::size_t start = readHeader(*deck, lines);
    deck->headerRaw = source.mid(0, static_cast<qsizetype>(start));
    deck->headerCanonical = deck_text::qstringList(dialect::headerLines(*deck));

    SlideList slides;
    QStringList pending;
    for (const Stretch& stretch : cutStretches(*deck, lines, start)) {
        if (stretch.separator) {
            pending.append(source[static_cast<qsizetype>(*stretch.separator)]);
        }
        const bool blank =
            std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(stretch.begin),
                        lines.begin() + static_cast<std::ptrdiff_t>(stretch.end), isBlankLine);
        if (blank) {
            pending.append(source.mid(static_cast<qsizetype>(stretch.begin),
                                      static_cast<qsizetype>(stretch.end - stretch.begin)));
            continue;
        }
        auto slide = SlideReader(lines, source, stretch.begin, stretch.end).read();
        slide->prefix = std::move(pending);
        pending = QStringList();
        slide->sourceLine = static_cast<int>(stretch.begin);
        slides.push_back(std::move(slide));
    }
    deck->slides.set(std::move(slides));
    deck->trailing = std::move(pending);
    return deck;
}

}  // namespace

std::shared_ptr<Deck> DeckParser::parse(const QString& text) {
    const std::string normalized = base::text::normalizeLineEnds(deck_text::utf8(text));
    std::vector<std::string_view> lines = base::text::splitLines(normalized);
    // A byte-order mark is dropped and not written back.
    if (!lines.empty() && startsWith(lines[0], "\xEF\xBB\xBF")) {
        lines[0].remove_prefix(3);
    }
    QStringList source;
    source.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string_view line : lines) {
        source.append(deck_text::qstring(line));
    }
    return parseLines(lines, source);
}

std::shared_ptr<Slide> DeckParser::parseSlide(const QStringList& lines) {
    const deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    const Views views(utf8.begin(), utf8.end());
    return SlideReader(views, lines, 0, views.size()).read();
}

void DeckParser::refreshSourceLines(Deck& deck, const QString& text) {
    const auto fresh = parse(text);
    const SlideList& freshSlides = fresh->slides.peek();
    const SlideList& slides = deck.slides.peek();
    if (freshSlides.size() != slides.size()) {
        return;
    }
    for (std::size_t i = 0; i < slides.size(); ++i) {
        slides[i]->sourceLine = freshSlides[i]->sourceLine;
    }
}

std::optional<DeckParser::MetaPair> DeckParser::metaPair(const QString& line) {
    return metaPairOf(deck_text::utf8(line));
}

std::optional<QStringList> DeckParser::match(const QString& text, const QString& pattern) {
    // Patterns come from code, so the cache stays small; it is dropped if it ever grows.
    thread_local std::unordered_map<std::string, std::shared_ptr<const base::Regex>> cache;
    const std::string key = deck_text::utf8(pattern);
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() > 256) {
            cache.clear();
        }
        std::shared_ptr<const base::Regex> compiled;
        try {
            compiled = std::make_shared<const base::Regex>(key);
        } catch (const std::exception&) {
            compiled = nullptr;
        }
        found = cache.emplace(key, std::move(compiled)).first;
    }
    if (!found->second) {
        return std::nullopt;
    }
    const std::string subject = deck_text::utf8(text);
    const auto result = found->second->firstMatch(subject);
    if (!result) {
        return std::nullopt;
    }
    QStringList groups;
    for (std::size_t group = 0; group <= result->groupCount(); ++group) {
        groups.append(deck_text::qstring(result->str(group)));
    }
    return groups;
}

std::optional<int> DeckParser::headingLevel(const QString& line) {
    return headingLevelOf(deck_text::utf8(line));
}

std::shared_ptr<ListItem> DeckParser::bulletItem(const QString& line) {
    const auto item = bulletItemOf(deck_text::utf8(line));
    return item ? item->make() : nullptr;
}

std::shared_ptr<ListItem> DeckParser::orderedItem(const QString& line) {
    const auto item = orderedItemOf(deck_text::utf8(line));
    return item ? item->make() : nullptr;
}

QStringList DeckParser::tableCells(const QString& line) {
    QStringList cells;
    for (const std::string& cell : tableCellsOf(deck_text::utf8(line))) {
        cells.append(deck_text::qstring(cell));
    }
    return cells;
}

}  // namespace lumora
