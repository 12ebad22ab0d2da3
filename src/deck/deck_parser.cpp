#include "deck/deck_parser.h"

#include "base/regex.h"
#include "base/text.h"
#include "deck/canonical_lines.h"
#include "deck/deck_reading.h"
#include "deck/dialect_lines.h"
#include "deck/dialect_spacing.h"
#include "deck/fence_scanning.h"
#include "deck/slide_reader.h"
#include "deck/text_bridge.h"
#include "platform/qstring_text.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumora {

namespace {

using base::text::startsWith;
using dialect::headingLevelOf;
using dialect::isBlank;
using dialect::joined;
using dialect::metaPairOf;
using dialect::patterns;
using dialect::trimmed;
using dialect::Views;
using dialect::yamlKeyOf;
using Stretch = DeckReading::Stretch;

// The lines of a text, each read when first asked for: UTF-8 without its line end (the
// first without a byte-order mark) for the rules, and as QString for the model.
class TextLines {
  public:
    virtual ~TextLines() = default;
    virtual std::size_t size() const = 0;
    virtual std::string_view at(std::size_t line) = 0;
    virtual QString source(std::size_t line) = 0;
    // Whether line `line` is `text`.
    virtual bool isLine(std::size_t line, const QString& text) { return source(line) == text; }

    Views views(std::size_t begin, std::size_t end) {
        Views lines;
        lines.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            lines.push_back(at(i));
        }
        return lines;
    }
    QStringList sources(std::size_t begin, std::size_t end) {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(end - begin));
        for (std::size_t i = begin; i < end; ++i) {
            lines.append(source(i));
        }
        return lines;
    }
};

// A whole text split at once, with carriage returns made line feeds.
class SplitLines final : public TextLines {
  public:
    explicit SplitLines(const QString& text)
        : normalized_(base::text::normalizeLineEnds(deck_text::utf8(text))),
          lines_(base::text::splitLines(normalized_)) {
        // A byte-order mark is dropped and not written back.
        if (!lines_.empty() && startsWith(lines_[0], "\xEF\xBB\xBF")) {
            lines_[0].remove_prefix(3);
        }
    }
    std::size_t size() const override { return lines_.size(); }
    std::string_view at(std::size_t line) override { return lines_[line]; }
    QString source(std::size_t line) override { return deck_text::qstring(lines_[line]); }
    const Views& all() const { return lines_; }

  private:
    const std::string normalized_;
    Views lines_;
};

// A text without carriage returns whose line starts are known: only the lines asked for
// are converted (the first without the byte-order mark the whole-text split drops).
class IndexedLines final : public TextLines {
  public:
    IndexedLines(const QString& text, const std::vector<qsizetype>& starts)
        : text_(text), starts_(starts) {}
    std::size_t size() const override { return starts_.size(); }
    std::string_view at(std::size_t line) override {
        auto found = utf8_.find(line);
        if (found == utf8_.end()) {
            found = utf8_.emplace(line, deck_text::utf8(source(line))).first;
        }
        return found->second;
    }
    QString source(std::size_t line) override { return view(line).toString(); }
    bool isLine(std::size_t line, const QString& text) override { return view(line) == text; }

  private:
    QStringView view(std::size_t line) const {
        const qsizetype begin = starts_[line];
        const qsizetype end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
        QStringView text = QStringView(text_).mid(begin, end - begin);
        if (line == 0 && text.startsWith(QChar(0xFEFF))) {
            text = text.mid(1);
        }
        return text;
    }

    const QString& text_;
    const std::vector<qsizetype>& starts_;
    std::unordered_map<std::size_t, std::string> utf8_;  // nodes stay where they are
};

std::set<int> dividerLevels(const Deck& deck) {
    std::set<int> levels;
    const auto value = deck.firstValue(QStringLiteral("slide-dividers"));
    if (!value) {
        return levels;
    }
    for (const QString& piece : value->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::string marks(trimmed(deck_text::utf8(piece)));
        if (!marks.empty() && marks.size() <= 6 &&
            marks.find_first_not_of('#') == std::string::npos) {
            levels.insert(static_cast<int>(marks.size()));
        }
    }
    return levels;
}

bool hasVisibleText(TextLines& lines, std::size_t begin, std::size_t end) {
    const auto visible = dialect::visibleLines(lines.views(begin, end));
    return std::any_of(visible.begin(), visible.end(),
                       [](const std::string& line) { return !isBlank(line); });
}

struct Header {
    std::size_t start = 0;  // the first body line
    // The last line the reading looked at to find where the header ends: an edit there or
    // before it may move that end.
    std::size_t reach = 0;
    // The header ran into a footer block without its ">>>" line: where it ends depends on
    // every later line.
    bool open = false;
    // A fenced header with lines nested under its keys was never closed: where it ends
    // depends on the line after those lines, which may lie past the header's own.
    bool unclosed = false;
    // The line that holds the key of each entry, in the order of the deck's entries, and
    // the spaces before every key.
    std::vector<std::size_t> keyLines;
    std::size_t keyIndent = 0;
};

// Whether a line of a fenced header is a YAML list item ("- a"), which another tool may
// write at the start of the line under its key.
bool isListItemLine(std::string_view line) {
    return line.size() >= 1 && line[0] == '-' &&
           (line.size() == 1 || line[1] == ' ' || line[1] == '\t');
}

// The end of the lines nested under the header entry before `from`: indented lines, with
// the blank lines between them, and list items. Blank lines not followed by an indented
// line are not taken.
std::size_t nestedEnd(const Views& lines, std::size_t from) {
    std::size_t end = from;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (isBlank(line)) {
            continue;
        }
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented && !(i == end && isListItemLine(line))) {
            break;
        }
        end = i + 1;
    }
    return end;
}

// Reads the header entries at the top of the text, ending at the first line that is no entry.
// In a fenced header, the lines nested under a key belong to it when `nested` is set.
Header readPlainHeader(Deck& deck, const Views& lines, bool nested) {
    Header header;
    std::size_t i = 0;
    if (lines.size() > 1 && lines[0] == "---" && metaPairOf(lines[1])) {
        deck.yamlFenced = true;
        i = 1;
    }
    MetaList entries;
    bool sawNested = false;
    while (i < lines.size()) {
        const auto pair = metaPairOf(lines[i]);
        if (!pair) {
            break;
        }
        if (pair->key == QLatin1String("footer") &&
            trimmed(deck_text::utf8(pair->value)) == "<<<") {
            // A footer block runs to its ">>>" line; without one it is no header entry.
            std::size_t close = i + 1;
            while (close < lines.size() && trimmed(lines[close]) != ">>>") {
                ++close;
            }
            if (close == lines.size()) {
                header.open = true;
                break;
            }
            entries.push_back(std::make_shared<MetaEntry>(
                pair->key, deck_text::qstring(joined(lines, i + 1, close))));
            header.keyLines.push_back(i);
            deck.blockMetaKeys.insert(pair->key);
            i = close + 1;
            continue;
        }
        entries.push_back(std::make_shared<MetaEntry>(pair->key, pair->value));
        header.keyLines.push_back(i);
        ++i;
        if (deck.yamlFenced && nested) {
            const std::size_t end = nestedEnd(lines, i);
            for (; i < end; ++i) {
                entries.back()->nested.append(deck_text::qstring(lines[i]));
                sawNested = true;
            }
        }
    }
    if (sawNested && !(i < lines.size() && lines[i] == "---")) {
        // Without its closing line the header is not another tool's front matter: it ends
        // where its plain entries end, as any header does.
        Deck plain;
        header = readPlainHeader(plain, lines, false);
        deck.yamlFenced = plain.yamlFenced;
        deck.blockMetaKeys = std::move(plain.blockMetaKeys);
        deck.meta.set(plain.meta.get());
        header.unclosed = true;
        return header;
    }
    if (deck.yamlFenced && i < lines.size() && lines[i] == "---") {
        ++i;
    }
    deck.meta.set(std::move(entries));
    header.start = i;
    return header;
}

// The spaces a line begins with (tabs are no indentation in YAML).
std::size_t spacesBefore(std::string_view line) {
    const std::size_t text = line.find_first_not_of(' ');
    return text == std::string_view::npos ? line.size() : text;
}

// A line another tool's header writes as a key that this dialect does not read as one: a
// key in quotes, with spaces, dots or other signs ("autor principal: Ana").
bool isOtherKey(std::string_view text) {
    return !text.empty() && text[0] != '#' && !isListItemLine(text) &&
           (text.find(": ") != std::string_view::npos || text.back() == ':');
}

// A header fenced by "---" lines as YAML writes it: keys indented alike (by any number of
// spaces, a space before the colon or not), comment lines, blank lines, and the lines nested
// under a key (indented deeper, or list items). Nothing when a line between the fences is
// none of these, when no "---" line closes it, or when it holds no key; `reach` is then the
// line that decided it. Comments and blank lines before the first entry are the deck's
// leading header lines; those after an entry are nested under it.
std::optional<Header> readFrontMatter(Deck& deck, const Views& lines, std::size_t& reach) {
    reach = 0;
    if (lines.size() < 3 || lines[0] != "---") {
        return std::nullopt;
    }
    MetaList entries;
    QStringList leading;
    std::set<QString> blockKeys;
    std::optional<std::size_t> keyIndent;
    std::vector<std::size_t> keyLines;
    bool unread = false;
    const auto keep = [&](std::string_view line) {
        (entries.empty() ? leading : entries.back()->nested).append(deck_text::qstring(line));
    };
    std::size_t i = 1;
    for (; i < lines.size(); ++i) {
        reach = i;
        const std::string_view line = lines[i];
        if (line == "---") {
            break;
        }
        const std::size_t indent = spacesBefore(line);
        const std::string_view text = line.substr(indent);
        if (isBlank(line) || text[0] == '#') {
            keep(line);
            continue;
        }
        const bool deeper = keyIndent && (indent > *keyIndent || text[0] == '\t');
        if (deeper || (keyIndent && indent == *keyIndent && isListItemLine(text))) {
            keep(line);
            continue;
        }
        if (keyIndent && indent != *keyIndent) {
            return std::nullopt;
        }
        const auto key = yamlKeyOf(line);
        if (!key) {
            if (!isOtherKey(text)) {
                return std::nullopt;
            }
            keyIndent = indent;
            unread = true;
            keep(line);
            continue;
        }
        keyIndent = indent;
        if (key->pair.key == QLatin1String("footer") &&
            trimmed(deck_text::utf8(key->pair.value)) == "<<<") {
            // A footer block runs to its ">>>" line, which must come before the header ends.
            std::size_t close = i + 1;
            while (close < lines.size() && trimmed(lines[close]) != ">>>" &&
                   lines[close] != "---") {
                ++close;
            }
            if (close == lines.size() || lines[close] == "---") {
                reach = std::min(close, lines.size() - 1);
                return std::nullopt;
            }
            entries.push_back(std::make_shared<MetaEntry>(
                key->pair.key, deck_text::qstring(joined(lines, i + 1, close))));
            keyLines.push_back(i);
            blockKeys.insert(key->pair.key);
            i = close;
            continue;
        }
        entries.push_back(std::make_shared<MetaEntry>(key->pair.key, key->pair.value));
        keyLines.push_back(i);
    }
    if (i == lines.size() || !keyIndent) {
        return std::nullopt;
    }
    deck.yamlFenced = true;
    deck.meta.set(std::move(entries));
    deck.headerLeading = std::move(leading);
    deck.headerUnread = unread;
    deck.blockMetaKeys = std::move(blockKeys);
    Header header;
    header.start = i + 1;
    header.reach = i;
    header.keyLines = std::move(keyLines);
    header.keyIndent = *keyIndent;
    return header;
}

// Reads the header at the top of the text: a fenced header as YAML writes it, else the
// leading run of entries.
Header readHeader(Deck& deck, const Views& lines) {
    std::size_t reach = 0;
    if (auto frontMatter = readFrontMatter(deck, lines, reach)) {
        return *frontMatter;
    }
    Header header = readPlainHeader(deck, lines, true);
    header.reach = std::max(reach, header.start + 1);
    return header;
}

// Cuts body lines into stretches at separators and divider headings, skipping fenced code
// and commented-out text. Resumable: it starts at the beginning of a stretch in the comment
// and fence state that stood before that line.
class Cutter {
  public:
    Cutter(TextLines& lines, const std::set<int>& dividers, std::vector<Stretch>& out)
        : lines_(lines), dividers_(dividers), out_(out) {}

    // Cuts from `first`, a stretch beginning, to the end of the text; `resumesAt(next)` is
    // asked of every later stretch beginning, and true stops the cutting there, with that
    // stretch not cut. Returns whether it stopped.
    template <typename Stop>
    bool run(Stretch first, Stop resumesAt) {
        Stretch current = std::move(first);
        dialect::CommentScan scan = current.scan;
        std::optional<std::string> fence;
        std::string buffer;
        for (std::size_t j = current.begin; j < lines_.size(); ++j) {
            std::optional<dialect::CommentScan> before;
            if (!dividers_.empty()) {
                before = scan;
            }
            const std::string_view v = scan.next(lines_.at(j), buffer);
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
            if (v.find("---") != std::string_view::npos && patterns().separator.contains(v)) {
                push(std::move(current));
                current = Stretch{j + 1, j + 1, j, false, scan, {}};
                if (resumesAt(current)) {
                    return true;
                }
                continue;
            }
            if (!dividers_.empty()) {
                const auto level = headingLevelOf(v);
                if (level && dividers_.count(*level) > 0 &&
                    hasVisibleText(lines_, current.begin, current.end)) {
                    push(std::move(current));
                    current = Stretch{j, j, std::nullopt, false, std::move(*before), {}};
                    if (resumesAt(current)) {
                        return true;
                    }
                }
            }
            current.end = j + 1;
        }
        push(std::move(current));
        return false;
    }

  private:
    void push(Stretch stretch) {
        stretch.blank = true;
        for (std::size_t i = stretch.begin; i < stretch.end && stretch.blank; ++i) {
            stretch.blank = isBlank(lines_.at(i));
        }
        out_.push_back(std::move(stretch));
    }

    TextLines& lines_;
    const std::set<int>& dividers_;
    std::vector<Stretch>& out_;
};

// Slides offered for reuse, found by the digest of their source lines.
class ReusableSlides {
  public:
    explicit ReusableSlides(const std::vector<std::shared_ptr<Slide>>& slides) {
        for (const auto& slide : slides) {
            if (slide && slide->raw) {
                bySource_.emplace(digest(*slide->raw), slide);
            }
        }
    }

    bool empty() const { return bySource_.empty(); }

    // A slide whose source lines are exactly `source`, taken out of the offer.
    std::shared_ptr<Slide> take(const QStringList& source) {
        if (bySource_.empty()) {
            return nullptr;
        }
        auto [first, last] = bySource_.equal_range(digest(source));
        for (auto candidate = first; candidate != last; ++candidate) {
            if (*candidate->second->raw == source) {
                std::shared_ptr<Slide> slide = std::move(candidate->second);
                bySource_.erase(candidate);
                return slide;
            }
        }
        return nullptr;
    }

  private:
    static std::size_t digest(const QStringList& lines) {
        std::size_t seed = std::size_t(lines.size());
        for (const QString& line : lines) {
            seed = qHashMulti(seed, line);
        }
        return seed;
    }

    std::unordered_multimap<std::size_t, std::shared_ptr<Slide>> bySource_;
};

// Lines waiting to become the prefix of the next slide (or the deck's trailing lines), as
// runs of line numbers; made into text only when a slide's old prefix does not already
// hold them.
class Pending {
  public:
    void add(std::size_t begin, std::size_t end) {
        if (begin < end) {
            runs_.emplace_back(begin, end);
        }
    }
    bool heldBy(TextLines& lines, const QStringList& prefix) const {
        qsizetype at = 0;
        for (const auto& [begin, end] : runs_) {
            for (std::size_t line = begin; line < end; ++line, ++at) {
                if (at >= prefix.size() || !lines.isLine(line, prefix[at])) {
                    return false;
                }
            }
        }
        return at == prefix.size();
    }
    QStringList take(TextLines& lines) {
        QStringList out;
        for (const auto& [begin, end] : runs_) {
            out.append(lines.sources(begin, end));
        }
        runs_.clear();
        return out;
    }
    void clear() { runs_.clear(); }

  private:
    std::vector<std::pair<std::size_t, std::size_t>> runs_;
};

// Turns the stretches into the deck's slides, separators and blank runs into the prefix of
// the slide after them (or the deck's trailing lines). A stretch carried over from an
// earlier reading (`carried`) takes the slide that reading made of the same lines when it is
// offered; any other takes an offered slide with the same lines, or is read.
void assemble(Deck& deck, std::vector<Stretch>& stretches, TextLines& lines,
              const SlideList& reusable, const std::vector<bool>& carried) {
    std::vector<std::shared_ptr<Slide>> kept(stretches.size());
    std::vector<std::shared_ptr<Slide>> left;
    if (!carried.empty()) {
        // The offered slides by address, each taken at most once.
        std::vector<std::pair<const Slide*, std::size_t>> byAddress;
        byAddress.reserve(reusable.size());
        for (std::size_t i = 0; i < reusable.size(); ++i) {
            if (reusable[i]) {
                byAddress.emplace_back(reusable[i].get(), i);
            }
        }
        std::sort(byAddress.begin(), byAddress.end());
        std::vector<bool> taken(reusable.size(), false);
        for (std::size_t k = 0; k < stretches.size(); ++k) {
            if (!carried[k]) {
                continue;
            }
            if (const std::shared_ptr<Slide> slide = stretches[k].slide.lock()) {
                const auto found =
                    std::lower_bound(byAddress.begin(), byAddress.end(),
                                     std::pair<const Slide*, std::size_t>(slide.get(), 0));
                if (found != byAddress.end() && found->first == slide.get() &&
                    !taken[found->second]) {
                    taken[found->second] = true;
                    kept[k] = reusable[found->second];
                }
            }
        }
        for (std::size_t i = 0; i < reusable.size(); ++i) {
            if (reusable[i] && !taken[i]) {
                left.push_back(reusable[i]);
            }
        }
    }
    ReusableSlides offer(carried.empty() ? reusable : left);

    SlideList slides;
    slides.reserve(stretches.size());
    Pending pending;
    // The pending lines come from the same stretches, after the same slide, as in the
    // earlier reading: a slide taken over there may keep its prefix when it still holds them.
    bool sameRun = true;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        Stretch& stretch = stretches[k];
        const bool fromBefore = !carried.empty() && carried[k];
        sameRun = sameRun && fromBefore;
        if (stretch.separator) {
            pending.add(*stretch.separator, *stretch.separator + 1);
        }
        if (stretch.blank) {
            pending.add(stretch.begin, stretch.end);
            stretch.slide.reset();
            continue;
        }
        std::shared_ptr<Slide> slide = std::move(kept[k]);
        const bool takenOver = slide != nullptr;
        if (!slide) {
            QStringList source = lines.sources(stretch.begin, stretch.end);
            slide = offer.take(source);
            if (!slide) {
                const Views views = lines.views(stretch.begin, stretch.end);
                slide = dialect::readSlide(views, source, 0, views.size());
            }
        }
        if (sameRun && takenOver && pending.heldBy(lines, slide->prefix)) {
            pending.clear();
        } else {
            slide->prefix = pending.take(lines);
        }
        sameRun = fromBefore;
        slide->sourceLine = static_cast<int>(stretch.begin);
        stretch.slide = slide;
        slides.push_back(std::move(slide));
    }
    deck.slides.set(std::move(slides));
    deck.trailing = pending.take(lines);
}

// Where each line starts, for a text whose lines end at line feeds only.
std::vector<qsizetype> lineStartsOf(QStringView text) {
    std::vector<qsizetype> starts{0};
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0;
         at = text.indexOf(QLatin1Char('\n'), at + 1)) {
        starts.push_back(at + 1);
    }
    return starts;
}

// Text the indexed reading stands for: no carriage returns (they end lines too) and well
// formed UTF-16 (what the UTF-8 rules read is then exactly the text).
bool indexable(QStringView text) {
    return !text.contains(QLatin1Char('\r')) && text.isValidUtf16();
}

// The header's lines as read and as the writer makes them.
void keepHeaderLines(Deck& deck, TextLines& lines, std::size_t start) {
    deck.headerRaw = lines.sources(0, start);
    deck.headerCanonical = deck_text::qstringList(dialect::headerLines(deck));
}

std::shared_ptr<Deck> readWhole(const QString& text, const SlideList& reusable) {
    SplitLines lines(text);
    auto deck = std::make_shared<Deck>();
    const Header header = readHeader(*deck, lines.all());
    keepHeaderLines(*deck, lines, header.start);
    // Comments opened in the header go on hiding text in the body.
    dialect::CommentScan scan;
    std::string buffer;
    for (std::size_t j = 0; j < header.start; ++j) {
        scan.next(lines.at(j), buffer);
    }
    const std::set<int> dividers = dividerLevels(*deck);
    std::vector<Stretch> stretches;
    Cutter(lines, dividers, stretches)
        .run(Stretch{header.start, header.start, std::nullopt, false, scan, {}},
             [](const Stretch&) { return false; });
    assemble(*deck, stretches, lines, reusable, {});
    if (!header.open && indexable(text)) {
        auto reading = std::make_shared<DeckReading>();
        reading->text = text;
        reading->lineStarts = lineStartsOf(text);
        reading->start = header.start;
        reading->headerReach = header.reach;
        reading->stretches = std::move(stretches);
        deck->reading = std::move(reading);
    }
    return deck;
}

// Reads `text` again from `old`, the reading of an earlier text: only the stretches from
// the one holding the first changed line up to where the old cuts come back are cut again.
// Nothing when the edit reaches the header, the two lines after it (a "---" line and an
// entry after it make a header) or the lines its reading looked at, which every stretch
// depends on.
std::shared_ptr<Deck> readEdited(const QString& text, const DeckReading& old,
                                 const SlideList& reusable) {
    const QString& before = old.text;
    const auto [prefix, suffix] = equalEnds(before, text);
    // The first line the edit touched.
    const std::size_t first =
        std::size_t(std::upper_bound(old.lineStarts.begin(), old.lineStarts.end(), prefix) -
                    old.lineStarts.begin() - 1);
    const std::size_t headerEnd = std::max(old.start + 1, old.headerReach);
    if (first <= headerEnd) {
        return nullptr;
    }
    // The changed text, with a unit on either side so that a surrogate pair the edit split
    // is seen whole.
    const qsizetype changedEnd = text.size() - suffix;
    const qsizetype from = std::max<qsizetype>(0, prefix - 1);
    if (!indexable(QStringView(text).mid(from, std::min(text.size(), changedEnd + 1) - from))) {
        return nullptr;
    }
    const qsizetype shift = text.size() - before.size();
    const qsizetype oldChangedEnd = before.size() - suffix;
    std::vector<qsizetype> starts(old.lineStarts.begin(),
                                  old.lineStarts.begin() + std::ptrdiff_t(first) + 1);
    for (qsizetype at = text.indexOf(QLatin1Char('\n'), starts.back()); at >= 0 && at < changedEnd;
         at = text.indexOf(QLatin1Char('\n'), at + 1)) {
        starts.push_back(at + 1);
    }
    // Line starts whose line feed lies in the unchanged end, moved by the edit.
    auto unchanged = std::upper_bound(old.lineStarts.begin(), old.lineStarts.end(), oldChangedEnd);
    for (; unchanged != old.lineStarts.end(); ++unchanged) {
        starts.push_back(*unchanged + shift);
    }
    const std::ptrdiff_t lineShift =
        std::ptrdiff_t(starts.size()) - std::ptrdiff_t(old.lineStarts.size());

    IndexedLines lines(text, starts);
    auto deck = std::make_shared<Deck>();
    const Views headerViews = lines.views(0, std::min(lines.size(), headerEnd + 1));
    const Header header = readHeader(*deck, headerViews);
    if (header.open || header.unclosed || header.start != old.start) {
        return nullptr;
    }
    keepHeaderLines(*deck, lines, header.start);
    const std::set<int> dividers = dividerLevels(*deck);

    // The last stretch beginning at or before the first changed line: everything before
    // its first line, and its comment and fence state, are as they were.
    const auto resume =
        std::upper_bound(old.stretches.begin(), old.stretches.end(), first,
                         [](std::size_t line, const Stretch& s) { return line < s.begin; }) -
        1;
    std::vector<Stretch> stretches(old.stretches.begin(), resume);
    std::size_t rejoin = old.stretches.size();
    const auto resumesAt = [&](const Stretch& next) {
        // Only where the line feed before it is unchanged text, so that the lines from here
        // on are the old ones.
        if (next.begin >= starts.size() || starts[next.begin] <= changedEnd) {
            return false;
        }
        const std::size_t oldBegin = std::size_t(std::ptrdiff_t(next.begin) - lineShift);
        const auto found =
            std::lower_bound(resume, old.stretches.end(), oldBegin,
                             [](const Stretch& s, std::size_t line) { return s.begin < line; });
        if (found == old.stretches.end() || found->begin != oldBegin ||
            found->separator.has_value() != next.separator.has_value() ||
            !(found->scan == next.scan)) {
            return false;
        }
        rejoin = std::size_t(found - old.stretches.begin());
        return true;
    };
    Cutter cutter(lines, dividers, stretches);
    Stretch restart = *resume;
    restart.end = restart.begin;
    restart.slide.reset();
    std::vector<bool> carried(stretches.size(), true);
    const bool rejoined = cutter.run(std::move(restart), resumesAt);
    carried.resize(stretches.size(), false);
    if (rejoined) {
        for (std::size_t k = rejoin; k < old.stretches.size(); ++k) {
            Stretch moved = old.stretches[k];
            moved.begin = std::size_t(std::ptrdiff_t(moved.begin) + lineShift);
            moved.end = std::size_t(std::ptrdiff_t(moved.end) + lineShift);
            if (moved.separator) {
                moved.separator = std::size_t(std::ptrdiff_t(*moved.separator) + lineShift);
            }
            stretches.push_back(std::move(moved));
        }
    }
    carried.resize(stretches.size(), true);
    assemble(*deck, stretches, lines, reusable, carried);
    auto reading = std::make_shared<DeckReading>();
    reading->text = text;
    reading->lineStarts = std::move(starts);
    reading->start = header.start;
    reading->headerReach = header.reach;
    reading->stretches = std::move(stretches);
    deck->reading = std::move(reading);
    return deck;
}

bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

std::vector<int> DeckReading::slideLines() const {
    std::vector<int> lines;
    lines.reserve(stretches.size());
    for (const Stretch& stretch : stretches) {
        if (!stretch.blank) {
            lines.push_back(static_cast<int>(stretch.begin));
        }
    }
    return lines;
}

std::shared_ptr<Deck> DeckParser::parse(const QString& text) {
    return readWhole(text, {});
}

std::shared_ptr<Deck> DeckParser::parse(const QString& text, const SlideList& reusable) {
    return readWhole(text, reusable);
}

std::shared_ptr<Deck> DeckParser::parse(const QString& text, const SlideList& reusable,
                                        const Deck& previous) {
    if (previous.reading) {
        if (auto deck = readEdited(text, *previous.reading, reusable)) {
            return deck;
        }
    }
    return readWhole(text, reusable);
}

std::vector<int> DeckParser::slideSourceLines(const QString& text) {
    SplitLines lines(text);
    Deck header;
    const Header read = readHeader(header, lines.all());
    dialect::CommentScan scan;
    std::string buffer;
    for (std::size_t j = 0; j < read.start; ++j) {
        scan.next(lines.at(j), buffer);
    }
    std::vector<Stretch> stretches;
    Cutter(lines, dividerLevels(header), stretches)
        .run(Stretch{read.start, read.start, std::nullopt, false, scan, {}},
             [](const Stretch&) { return false; });
    std::vector<int> starts;
    for (const Stretch& stretch : stretches) {
        if (!stretch.blank) {
            starts.push_back(static_cast<int>(stretch.begin));
        }
    }
    return starts;
}

std::vector<int> DeckParser::slideSourceLines(const QString& text, const Deck& readFrom) {
    if (readFrom.reading && sameText(readFrom.reading->text, text)) {
        return readFrom.reading->slideLines();
    }
    return slideSourceLines(text);
}

bool DeckParser::writesBack(const Deck& deck, const QString& text) {
    // A reading is kept only for text without carriage returns, in well-formed UTF-16; it
    // cuts every line into the header, a slide, a prefix or the trailing lines, each written
    // back from those lines while untouched.
    return deck.reading && sameText(deck.reading->text, text) && !text.startsWith(QChar(0xFEFF));
}

std::shared_ptr<Slide> DeckParser::parseSlide(const QStringList& lines) {
    const deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    const Views views(utf8.begin(), utf8.end());
    return dialect::readSlide(views, lines, 0, views.size());
}

void DeckParser::refreshSourceLines(Deck& deck, const QString& text) {
    const std::vector<int> lines = slideSourceLines(text, deck);
    const SlideList& slides = deck.slides.peek();
    if (lines.size() != slides.size()) {
        return;
    }
    for (std::size_t i = 0; i < slides.size(); ++i) {
        slides[i]->sourceLine = lines[i];
    }
}

DeckParser::HeaderLayout DeckParser::headerLayout(const QStringList& lines) {
    deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    for (std::string& line : utf8) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
    }
    if (!utf8.empty() && startsWith(utf8[0], "\xEF\xBB\xBF")) {
        utf8[0].erase(0, 3);
    }
    const Views views(utf8.begin(), utf8.end());
    Deck deck;
    const Header header = readHeader(deck, views);
    HeaderLayout layout;
    layout.fenced = deck.yamlFenced;
    layout.keyIndent = static_cast<int>(header.keyIndent);
    layout.start = static_cast<int>(header.start);
    const MetaList& entries = deck.meta.get();
    for (std::size_t i = 0; i < entries.size() && i < header.keyLines.size(); ++i) {
        layout.entries.push_back({static_cast<int>(header.keyLines[i]),
                                  {entries[i]->key.get(), entries[i]->value.get()}});
    }
    return layout;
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
    const auto item = dialect::bulletItemOf(deck_text::utf8(line));
    return item ? item->make() : nullptr;
}

std::shared_ptr<ListItem> DeckParser::orderedItem(const QString& line) {
    const auto item = dialect::orderedItemOf(deck_text::utf8(line));
    return item ? item->make() : nullptr;
}

QStringList DeckParser::tableCells(const QString& line) {
    QStringList cells;
    for (const std::string& cell : dialect::tableCellsOf(deck_text::utf8(line))) {
        cells.append(deck_text::qstring(cell));
    }
    return cells;
}

}  // namespace lumora
