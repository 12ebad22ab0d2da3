#include "deck/slide_reader.h"

#include "base/numbers.h"
#include "base/text.h"
#include "deck/canonical_lines.h"
#include "deck/dialect_spacing.h"
#include "deck/fence_scanning.h"
#include "deck/model_id.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::dialect {

namespace {

using base::text::startsWith;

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
            const std::string_view trimmed = dialect::trimmed(line);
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
        const Views own(lines_.begin() + static_cast<std::ptrdiff_t>(begin_),
                        lines_.begin() + static_cast<std::ptrdiff_t>(end_));
        const std::vector<std::string> visible = visibleLines(own);
        slide_->rawShowsNothing = std::all_of(visible.begin(), visible.end(), [](const auto& v) {
            return trimmed(std::string_view(v)).empty();
        });
        slide_->canonical = dialect::slideLines(*slide_, false);
        return slide_;
    }

  private:
    // Handles the line at `i` (and the lines a multi-line construct takes with it); returns
    // the index of the next unread line.
    std::size_t readLine(std::size_t i, std::string_view line, std::string_view trimmed) {
        // A picture keeps its line when a comment or another tool's attribute list follows it.
        if (const auto picture = pictureLineOf(trimmed)) {
            BlockDraft image(BlockKind::image);
            image.imageAlt = picture->alt;
            image.imagePath = picture->path;
            own(std::move(image), i, i + 1);
            return i + 1;
        }
        if (trimmed.find("<!--") != std::string_view::npos && !startsWith(trimmed, "```") &&
            !startsWith(trimmed, "~~~") && dialect::startsCommentBlock(line)) {
            return readComment(i);
        }
        if (const auto name = rawTextElement(trimmed)) {
            return readRawTextElement(i, *name);
        }
        if (const auto mark = dialect::fenceMark(line)) {
            return readFence(i, *mark, trimmed);
        }
        if (trimmed.empty()) {
            // Blank lines between the entries of a list leave it one list.
            if (!continuesList(i + 1)) {
                flush();
            }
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
        if (auto item = bulletItemOf(line)) {
            const bool joins = joinsList(*item, BlockKind::bullets);
            addItem(i, std::move(*item), joins, BlockKind::bullets);
            return i + 1;
        }
        if (auto item = orderedItemOf(line)) {
            const bool joins = joinsList(*item, BlockKind::numbered);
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

    std::size_t readComment(std::size_t i) {
        std::size_t last = i;
        while (lines_[last].find("-->") == std::string_view::npos && last + 1 < end_) {
            ++last;
        }
        own(BlockDraft(BlockKind::raw, joined(lines_, i, last + 1)), i, last + 1);
        return last + 1;
    }

    // The name of the element a line opens when it holds a style sheet, a script or
    // preformatted text.
    static std::optional<std::string_view> rawTextElement(std::string_view trimmed) {
        for (const std::string_view name :
             {std::string_view("style"), std::string_view("script"), std::string_view("pre")}) {
            if (trimmed.size() <= name.size() || trimmed[0] != '<' ||
                base::text::asciiLowercased(trimmed.substr(1, name.size())) != name) {
                continue;
            }
            const char next = trimmed.size() > name.size() + 1 ? trimmed[name.size() + 1] : '>';
            if (next == '>' || next == ' ' || next == '\t' || next == '/') {
                return name;
            }
        }
        return std::nullopt;
    }

    // A style sheet, a script or a <pre> runs to its end tag (or to the end of the slide),
    // blank lines and all, as one raw block: what it holds is never read as slide text.
    std::size_t readRawTextElement(std::size_t i, std::string_view name) {
        const std::string closing = "</" + std::string(name);
        std::size_t last = i;
        while (base::text::asciiLowercased(lines_[last]).find(closing) == std::string::npos &&
               last + 1 < end_) {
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
        const std::string info(dialect::trimmed(trimmed.substr(mark.size())));
        BlockDraft block(
            dialect::fenceLanguage(info) == "mermaid" ? BlockKind::mermaid : BlockKind::code,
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
        const std::string value(dialect::trimmed(match->str(2)));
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
            const QString value = deck_text::qstring(dialect::trimmed(match->str(2)));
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
        std::string_view text = dialect::trimmed(trimmed.substr(static_cast<std::size_t>(level)));
        bool fitted = false;
        if (startsWith(text, "[fit]")) {
            fitted = true;
            text = dialect::trimmed(text.substr(5));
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

    // Whether an entry of a list of `kind` goes on the open list: one of the same kind, or
    // nested under an entry of the other kind.
    bool joinsList(const ItemDraft& item, BlockKind kind) const {
        const BlockKind other =
            kind == BlockKind::bullets ? BlockKind::numbered : BlockKind::bullets;
        return current_ && (current_->kind == kind || (current_->kind == other && item.indent > 0));
    }

    // Whether the open list goes on past the blank lines from `next`: the first line after
    // them is an entry that joins it.
    bool continuesList(std::size_t next) const {
        if (!current_ ||
            (current_->kind != BlockKind::bullets && current_->kind != BlockKind::numbered)) {
            return false;
        }
        while (next < end_ && isBlank(lines_[next])) {
            ++next;
        }
        if (next == end_) {
            return false;
        }
        if (const auto item = bulletItemOf(lines_[next])) {
            return joinsList(*item, BlockKind::bullets);
        }
        if (const auto item = orderedItemOf(lines_[next])) {
            return joinsList(*item, BlockKind::numbered);
        }
        return false;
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
        // A line of text goes on the text before it, indented or not, as editors wrap it:
        // the list entry's, the quote's or the paragraph's. A line that opens with a tag
        // stays a block of its own, as HTML that starts a line is.
        const bool lazy = trimmed[0] != '<';
        if (current_ &&
            (current_->kind == BlockKind::bullets || current_->kind == BlockKind::numbered) &&
            (leadingSpace(line).bytes > 0 || (lazy && !isBlank(current_->items.back().text)))) {
            std::string& text = current_->items.back().text;
            text += '\n';
            text.append(trimmed);
            extend(i);
            return;
        }
        if (lazy && current_ && current_->kind == BlockKind::quote && continuesQuote(*current_)) {
            appendText(trimmed);
            extend(i);
            return;
        }
        if (current_ && current_->kind == BlockKind::paragraph) {
            if (isSetextUnderline(line)) {
                // "Objetivos" over a line of "=" is a level-1 title, ended by its underline.
                current_->kind = BlockKind::title;
                current_->level = 1;
                extend(i);
                flush();
                return;
            }
            appendText(trimmed);
            extend(i);
            return;
        }
        open(BlockDraft(BlockKind::paragraph, std::string(trimmed)), i);
    }

    // A line of "=" (up to three spaces before it, blanks after it).
    static bool isSetextUnderline(std::string_view line) {
        const LeadingSpace lead = leadingSpace(line);
        if (lead.bytes > 3 || line.find('\t') < lead.bytes) {
            return false;
        }
        const std::string_view rest = dialect::trimmed(line);
        return !rest.empty() && rest.find_first_not_of('=') == std::string_view::npos;
    }

    // Whether a line of text without ">" still belongs to the quote: it goes on the quote's
    // last line when that is running text, not a heading or the author's line.
    static bool continuesQuote(const BlockDraft& quote) {
        const std::size_t feed = quote.text.rfind('\n');
        const std::string_view last =
            std::string_view(quote.text).substr(feed == std::string::npos ? 0 : feed + 1);
        return !isBlank(last) && !headingLevelOf(last) &&
               !startsWith(dialect::trimmed(last), "-- ");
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

}  // namespace

std::shared_ptr<Slide> readSlide(const Views& lines, const QStringList& source, std::size_t begin,
                                 std::size_t end) {
    return SlideReader(lines, source, begin, end).read();
}

}  // namespace lumora::dialect
