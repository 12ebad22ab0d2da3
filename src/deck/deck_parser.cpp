#include "deck/deck_parser.h"

#include "base/regex.h"
#include "base/text.h"
#include "deck/canonical_lines.h"
#include "deck/dialect_lines.h"
#include "deck/dialect_spacing.h"
#include "deck/fence_scanning.h"
#include "deck/slide_reader.h"
#include "deck/text_bridge.h"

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
        const std::string marks(trimmed(deck_text::utf8(piece)));
        if (!marks.empty() && marks.size() <= 6 &&
            marks.find_first_not_of('#') == std::string::npos) {
            levels.insert(static_cast<int>(marks.size()));
        }
    }
    return levels;
}

bool hasVisibleText(const Views& lines, std::size_t begin, std::size_t end) {
    const Views stretch(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                        lines.begin() + static_cast<std::ptrdiff_t>(end));
    const auto visible = dialect::visibleLines(stretch);
    return std::any_of(visible.begin(), visible.end(),
                       [](const std::string& line) { return !isBlank(line); });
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
            trimmed(deck_text::utf8(pair->value)) == "<<<") {
            // A footer block runs to its ">>>" line; without one it is no header entry.
            std::size_t close = i + 1;
            while (close < lines.size() && trimmed(lines[close]) != ">>>") {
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

// Slides offered for reuse, found by the digest of their source lines.
class ReusableSlides {
  public:
    explicit ReusableSlides(const SlideList& slides) {
        for (const auto& slide : slides) {
            if (slide && slide->raw) {
                bySource_.emplace(digest(*slide->raw, 0, slide->raw->size()), slide);
            }
        }
    }

    // A slide whose source lines are exactly source[begin, end), taken out of the offer.
    std::shared_ptr<Slide> take(const QStringList& source, qsizetype begin, qsizetype end) {
        if (bySource_.empty()) {
            return nullptr;
        }
        auto [first, last] = bySource_.equal_range(digest(source, begin, end));
        for (auto candidate = first; candidate != last; ++candidate) {
            const QStringList& raw = *candidate->second->raw;
            if (raw.size() == end - begin &&
                std::equal(raw.begin(), raw.end(), source.begin() + begin)) {
                std::shared_ptr<Slide> slide = std::move(candidate->second);
                bySource_.erase(candidate);
                return slide;
            }
        }
        return nullptr;
    }

  private:
    static std::size_t digest(const QStringList& lines, qsizetype begin, qsizetype end) {
        std::size_t seed = std::size_t(end - begin);
        for (qsizetype i = begin; i < end; ++i) {
            seed = qHashMulti(seed, lines[i]);
        }
        return seed;
    }

    std::unordered_multimap<std::size_t, std::shared_ptr<Slide>> bySource_;
};

std::shared_ptr<Deck> parseLines(const Views& lines, const QStringList& source,
                                 ReusableSlides& reusable) {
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
                        lines.begin() + static_cast<std::ptrdiff_t>(stretch.end), isBlank);
        if (blank) {
            pending.append(source.mid(static_cast<qsizetype>(stretch.begin),
                                      static_cast<qsizetype>(stretch.end - stretch.begin)));
            continue;
        }
        std::shared_ptr<Slide> slide = reusable.take(source, qsizetype(stretch.begin),
                                                     qsizetype(stretch.end));
        if (!slide) {
            slide = dialect::readSlide(lines, source, stretch.begin, stretch.end);
        }
        slide->prefix = std::move(pending);
        pending = QStringList();
        slide->sourceLine = static_cast<int>(stretch.begin);
        slides.push_back(std::move(slide));
    }
    deck->slides.set(std::move(slides));
    deck->trailing = std::move(pending);
    return deck;
}


// A deck text as UTF-8 lines with normalized line ends (the views point into `normalized`,
// so the object stays where it was made), and as QString lines when asked for.
struct SplitText {
    SplitText(const QString& text, bool withSource)
        : normalized(base::text::normalizeLineEnds(deck_text::utf8(text))),
          lines(base::text::splitLines(normalized)) {
        // A byte-order mark is dropped and not written back.
        if (!lines.empty() && startsWith(lines[0], "\xEF\xBB\xBF")) {
            lines[0].remove_prefix(3);
        }
        if (withSource) {
            source.reserve(static_cast<qsizetype>(lines.size()));
            for (const std::string_view line : lines) {
                source.append(deck_text::qstring(line));
            }
        }
    }
    SplitText(const SplitText&) = delete;
    SplitText& operator=(const SplitText&) = delete;

    const std::string normalized;
    std::vector<std::string_view> lines;
    QStringList source;
};

}  // namespace

std::shared_ptr<Deck> DeckParser::parse(const QString& text) {
    return parse(text, {});
}

std::shared_ptr<Deck> DeckParser::parse(const QString& text, const SlideList& reusable) {
    const SplitText parts(text, true);
    ReusableSlides offer(reusable);
    return parseLines(parts.lines, parts.source, offer);
}

std::vector<int> DeckParser::slideSourceLines(const QString& text) {
    const SplitText parts(text, false);
    const Views& lines = parts.lines;
    Deck header;
    const std::size_t start = readHeader(header, lines);
    std::vector<int> starts;
    for (const Stretch& stretch : cutStretches(header, lines, start)) {
        const bool blank =
            std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(stretch.begin),
                        lines.begin() + static_cast<std::ptrdiff_t>(stretch.end), isBlank);
        if (!blank) {
            starts.push_back(static_cast<int>(stretch.begin));
        }
    }
    return starts;
}

std::shared_ptr<Slide> DeckParser::parseSlide(const QStringList& lines) {
    const deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    const Views views(utf8.begin(), utf8.end());
    return dialect::readSlide(views, lines, 0, views.size());
}

void DeckParser::refreshSourceLines(Deck& deck, const QString& text) {
    const std::vector<int> lines = slideSourceLines(text);
    const SlideList& slides = deck.slides.peek();
    if (lines.size() != slides.size()) {
        return;
    }
    for (std::size_t i = 0; i < slides.size(); ++i) {
        slides[i]->sourceLine = lines[i];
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
