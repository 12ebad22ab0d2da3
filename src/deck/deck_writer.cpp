#include "deck/deck_writer.h"

#include "base/printf_fixed.h"
#include "base/text.h"
#include "deck/canonical_lines.h"
#include "deck/dialect_spacing.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

using deck_text::Lines;

namespace {

// Might hold a character of the newline set (LF, VT, FF, CR, NEL, LS, PS): the bytes that
// start any of them in UTF-8.
bool mayHoldNewline(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x0A && byte <= 0x0D) || byte == 0xC2 || byte == 0xE2;
    });
}

bool holdsNewline(std::string_view text) {
    if (!mayHoldNewline(text)) {
        return false;
    }
    const std::u32string characters = base::text::toUtf32(text);
    return std::any_of(characters.begin(), characters.end(), base::text::isNewline);
}

// The text's lines, broken exactly where the reader breaks them (CR LF, CR and LF), so a
// lone CR inside a note or a code line cannot start a line of markup when read back.
std::vector<std::string> readerLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.find('\r') == std::string_view::npos) {
        for (const auto piece : base::text::split(text, '\n')) {
            lines.emplace_back(piece);
        }
        return lines;
    }
    const std::string normalized = base::text::normalizeLineEnds(text);
    for (const auto piece : base::text::split(normalized, '\n')) {
        lines.emplace_back(piece);
    }
    return lines;
}

// Every line break replaced by a space, then trimmed of whitespace.
std::string oneLine(std::string_view text) {
    if (!mayHoldNewline(text)) {
        return std::string(dialect::trimmed(text));
    }
    std::u32string characters = base::text::toUtf32(text);
    for (char32_t& c : characters) {
        if (base::text::isNewline(c)) {
            c = U' ';
        }
    }
    const std::string flat = base::text::fromUtf32(characters);
    return std::string(dialect::trimmed(flat));
}

std::string oneLine(const QString& text) {
    return oneLine(deck_text::utf8(text));
}

// The text split at "\n", each piece trimmed, empty pieces dropped.
Lines textLines(const QString& text) {
    const std::string utf8 = deck_text::utf8(text);
    Lines lines;
    for (const std::string& piece : readerLines(utf8)) {
        const auto trimmed = dialect::trimmed(piece);
        if (!trimmed.empty()) {
            lines.emplace_back(trimmed);
        }
    }
    return lines;
}

// printf's fixed form without trailing fraction zeros: 2.500 → "2.5", 3.000 → "3".
std::string compactDecimal(double value, int decimals) {
    std::string text = base::num::printfFixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string rawName(auto value) {
    return deck_text::utf8(rawValue(value));
}

Lines listLines(const Block& block) {
    Lines lines;
    const ListItemList& items = block.items.get();
    const bool numberedBlock = block.kind.get() == BlockKind::numbered;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ListItem& item = *items[index];
        const std::string text = deck_text::utf8(item.text.get());
        if (dialect::trimmed(text).empty()) {
            continue;
        }
        const std::optional<bool> ordered = item.ordered.get();
        std::string marker;
        if (ordered.value_or(numberedBlock)) {
            std::optional<std::int64_t> number = item.sourceOrdinal.get();
            if (!number) {
                number = block.displayOrdinal(static_cast<qsizetype>(index));
            }
            const QChar delimiter = item.orderedDelimiter.get().value_or(QLatin1Char('.'));
            marker = std::to_string(number.value_or(1)) + deck_text::utf8(QString(delimiter)) + " ";
        } else if (const auto done = item.done.get()) {
            marker = *done ? "- [x] " : "- [ ] ";
        } else {
            marker = "- ";
        }
        const std::string indent(2 * static_cast<std::size_t>(std::max(0, item.indent.get())), ' ');
        const auto pieces = base::text::split(text, '\n');
        lines.push_back(indent + marker + oneLine(pieces.front()));
        if (pieces.size() > 1) {
            const std::string hanging =
                indent + std::string(base::text::graphemeCount(marker), ' ');
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                lines.push_back(hanging + oneLine(pieces[i]));
            }
        }
    }
    return lines;
}

Lines tableLines(const Block& block) {
    const TableRowList& rows = block.rows.get();
    if (rows.empty()) {
        return {};
    }
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, static_cast<std::size_t>(row->cells.get().size()));
    }
    if (width < 1) {
        return {};
    }
    const auto rowLine = [width](const std::vector<std::string>& cells) {
        std::string line = "| ";
        for (std::size_t column = 0; column < width; ++column) {
            if (column > 0) {
                line += " | ";
            }
            if (column < cells.size()) {
                line += cells[column];
            }
        }
        return line + " |";
    };
    const auto cellsOf = [](const TableRow& row) {
        std::vector<std::string> cells;
        for (const QString& cell : row.cells.get()) {
            cells.push_back(base::text::replaceAll(oneLine(cell), "|", "\\|"));
        }
        return cells;
    };
    Lines lines;
    lines.push_back(rowLine(cellsOf(*rows.front())));
    const QStringList& alignments = block.tableAlignments.get();
    std::vector<std::string> separator;
    for (std::size_t column = 0; column < width; ++column) {
        separator.push_back(column < static_cast<std::size_t>(alignments.size())
                                ? deck_text::utf8(alignments[static_cast<qsizetype>(column)])
                                : std::string("---"));
    }
    lines.push_back(rowLine(separator));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        lines.push_back(rowLine(cellsOf(*rows[i])));
    }
    return lines;
}

// A fence one backtick longer than the longest run of backticks in the body, at least three.
Lines fencedLines(const QString& body, std::string_view opening) {
    const std::string text = deck_text::utf8(body);
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : text) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    const std::size_t info = opening.find_first_not_of('`');
    Lines lines;
    lines.push_back(fence + std::string(info == std::string_view::npos ? std::string_view()
                                                                       : opening.substr(info)));
    for (const std::string& piece : readerLines(text)) {
        lines.emplace_back(piece);
    }
    lines.push_back(fence);
    return lines;
}

std::string hashes(int count) {
    return std::string(static_cast<std::size_t>(count), '#');
}

bool blockUntouched(const Block& block, const Lines& fresh) {
    return block.raw && block.canonical && deck_text::equalLines(fresh, *block.canonical);
}

bool slideUntouched(const Slide& slide) {
    return slide.raw && slide.canonical && dialect::slideLines(slide, false) == *slide.canonical;
}

bool headerUntouched(const Deck& deck, const Lines& fresh) {
    return deck.headerRaw && deck.headerCanonical &&
           deck_text::equalLines(fresh, *deck.headerCanonical);
}

QStringList slideOutputLines(const Slide& slide, bool leadingBlank, bool untouched) {
    if (untouched) {
        return *slide.raw;
    }
    QStringList lines;
    if (leadingBlank) {
        lines.append(QString());
    }
    lines.append(dialect::slideLines(slide, true));
    lines.append(QString());
    return lines;
}

QStringList headerOutput(const Deck& deck) {
    const Lines fresh = dialect::headerLines(deck);
    if (headerUntouched(deck, fresh)) {
        return *deck.headerRaw;
    }
    if (fresh.empty()) {
        return {};
    }
    QStringList lines = deck_text::qstringList(fresh);
    const SlideList& slides = deck.slides.get();
    if (!slides.empty()) {
        const Slide& first = *slides.front();
        const QStringList leading =
            first.prefix.isEmpty() ? DeckWriter::slideOutput(first, false) : first.prefix;
        if (!leading.isEmpty() && !dialect::trimmed(leading.front()).isEmpty()) {
            lines.append(QString());
        }
    }
    return lines;
}

}  // namespace

namespace dialect {

Lines headerLines(const Deck& deck) {
    std::vector<const MetaEntry*> entries;
    for (const auto& entry : deck.meta.get()) {
        if (!dialect::trimmed(deck_text::utf8(entry->key.get())).empty()) {
            entries.push_back(entry.get());
        }
    }
    // Keys of another tool's header that the reader kept before the first entry hold it up
    // without entries; comments alone would read back as a slide, and go with the header.
    if (entries.empty() && !(deck.yamlFenced && deck.headerUnread)) {
        return {};
    }
    Lines lines;
    if (deck.yamlFenced) {
        lines.emplace_back("---");
        for (const QString& line : deck.headerLeading) {
            lines.push_back(deck_text::utf8(line));
        }
    }
    const bool footerIsBlock = deck.blockMetaKeys.count(QStringLiteral("footer")) > 0;
    for (const MetaEntry* entry : entries) {
        const std::string key = deck_text::utf8(entry->key.get());
        const std::string value = deck_text::utf8(entry->value.get());
        if (key == "footer" && (footerIsBlock || value.find('\n') != std::string::npos)) {
            lines.emplace_back("footer: <<<");
            if (!value.empty()) {
                for (const std::string& piece : readerLines(value)) {
                    lines.emplace_back(piece);
                }
            }
            lines.emplace_back(">>>");
        } else if (holdsNewline(value)) {
            // A header entry is one line: a line break in the value would end the header
            // and spill the rest into the first slide.
            lines.push_back(key + ": " + oneLine(value));
        } else if (value.empty() && !entry->nested.isEmpty()) {
            // A key whose value is the lines under it, as another tool wrote it.
            lines.push_back(key + ":");
        } else {
            lines.push_back(key + ": " + value);
        }
        if (deck.yamlFenced) {
            for (const QString& line : entry->nested) {
                lines.push_back(deck_text::utf8(line));
            }
        }
    }
    if (deck.yamlFenced) {
        lines.emplace_back("---");
    }
    return lines;
}

Lines blockLines(const Block& block) {
    switch (block.kind.get()) {
        case BlockKind::title: {
            const std::string marker = hashes(std::clamp(block.level.get(), 1, 2)) + " " +
                                       (block.fitted.get() ? "[fit] " : "");
            Lines lines = textLines(block.text.get());
            for (std::string& line : lines) {
                line.insert(0, marker);
            }
            return lines;
        }
        case BlockKind::heading: {
            const Lines pieces = textLines(block.text.get());
            if (pieces.empty()) {
                return {};
            }
            std::string joined;
            for (const std::string& piece : pieces) {
                if (!joined.empty()) {
                    joined += ' ';
                }
                joined += piece;
            }
            return {hashes(std::clamp(block.level.get(), 1, 6)) + " " +
                    (block.fitted.get() ? "[fit] " : "") + joined};
        }
        case BlockKind::paragraph:
            return textLines(block.text.get());
        case BlockKind::bullets:
        case BlockKind::numbered:
            return listLines(block);
        case BlockKind::quote: {
            Lines lines = textLines(block.text.get());
            for (std::string& line : lines) {
                line.insert(0, "> ");
            }
            return lines;
        }
        case BlockKind::image: {
            const std::string path = oneLine(block.imagePath.get());
            if (path.empty()) {
                return {};
            }
            return {"![" + oneLine(block.imageAlt.get()) + "](" + path + ")"};
        }
        case BlockKind::code:
            return fencedLines(
                block.text.get(),
                "```" + std::string(dialect::trimmed(deck_text::utf8(block.language.get()))));
        case BlockKind::mermaid:
            return fencedLines(block.text.get(), "```mermaid");
        case BlockKind::table:
            return tableLines(block);
        case BlockKind::column:
            if (const auto width = block.columnWidth.get()) {
                return {"[.column: " + compactDecimal(*width, 2) + "%]"};
            }
            return {"[.column]"};
        case BlockKind::columnEnd:
            return {"[.end-columns]"};
        case BlockKind::raw: {
            const std::string text = deck_text::utf8(block.text.get());
            Lines lines;
            for (const std::string& piece : readerLines(text)) {
                lines.emplace_back(piece);
            }
            return lines;
        }
    }
    return {};
}

QStringList slideLines(const Slide& slide, bool preferRaw) {
    Lines directives;
    if (const auto layout = slide.layout.get()) {
        directives.push_back("@layout " + rawName(*layout));
    }
    if (slide.endsPresentation.get()) {
        // shutdown is the default ending and is never named.
        const SlideTransition transition =
            slide.endsPresentationTransition.get().value_or(SlideTransition::shutdown);
        const bool named = transition != SlideTransition::shutdown;
        std::string arguments = named ? rawName(transition) : std::string();
        if (const auto duration = slide.endsPresentationDuration.get()) {
            arguments += (named ? ", " : "") + compactDecimal(*duration, 3);
        }
        directives.push_back(arguments.empty() ? std::string("@ends-presentation")
                                               : "@ends-presentation(" + arguments + ")");
        if (slide.endsPresentationShowsContent.get()) {
            directives.emplace_back("@ends-presentation-show-content");
        }
    }
    if (const auto dimming = slide.endsPresentationDimming.get()) {
        const double fraction = *dimming > 0 ? std::min(*dimming, 1.0) : 0.0;
        directives.push_back("@ends-presentation-dimming " +
                             base::num::printfFixed(fraction * 100, 0) + "%");
    }
    const bool dimsBackground = slide.endsPresentationDimsBackground.get();
    const bool dimsContent = slide.endsPresentationDimsContent.get();
    if (!(dimsBackground && dimsContent)) {
        directives.push_back(std::string("@ends-presentation-fade-targets ") +
                             (dimsBackground ? "background"
                              : dimsContent  ? "content"
                                             : "none"));
    }
    if (slide.hidesDetails.get()) {
        directives.emplace_back("@hide-details");
    }
    const std::set<SlideDetail>& forcedEmpty = slide.individualEmptyDetails.get();
    const std::pair<SlideDetail, const Tracked<QString>*> texts[] = {
        {SlideDetail::kicker, &slide.kicker},
        {SlideDetail::crumb, &slide.crumb},
        {SlideDetail::badge, &slide.badge},
        {SlideDetail::hint, &slide.hint},
    };
    for (const auto& [detail, field] : texts) {
        const std::string value = oneLine(field->get());
        if (!value.empty()) {
            directives.push_back("@" + rawName(detail) + " " + value);
        } else if (forcedEmpty.count(detail) > 0) {
            directives.push_back("@" + rawName(detail) + " \"\"");
        }
    }
    for (const SlideDetail detail :
         {SlideDetail::pagination, SlideDetail::progress, SlideDetail::rules}) {
        if (forcedEmpty.count(detail) > 0) {
            directives.push_back("@" + rawName(detail) + " \"\"");
        }
    }
    if (const std::string accent = oneLine(slide.accent.get()); !accent.empty()) {
        directives.push_back("@accent " + accent);
    }
    if (const std::string background = oneLine(slide.background.get()); !background.empty()) {
        directives.push_back("@background " + background);
    }
    for (const auto& style : slide.styles.get()) {
        const std::string value = oneLine(style->value.get());
        directives.push_back("[." + deck_text::utf8(style->key.get()) +
                             (value.empty() ? "]" : ": " + value + "]"));
    }

    QStringList body;
    for (const auto& block : slide.blocks.get()) {
        if (block->isEmpty()) {
            continue;
        }
        const Lines fresh = blockLines(*block);
        QStringList lines;
        if (blockUntouched(*block, fresh)) {
            lines = preferRaw ? *block->raw : *block->canonical;
        } else {
            lines = deck_text::qstringList(fresh);
        }
        if (lines.isEmpty()) {
            continue;
        }
        if (!body.isEmpty()) {
            body.append(QString());
        }
        body.append(lines);
    }

    QStringList lines = deck_text::qstringList(directives);
    if (!lines.isEmpty() && !body.isEmpty()) {
        lines.append(QString());
    }
    lines.append(body);

    const std::string notes = deck_text::utf8(slide.notes.get());
    Lines noteLines;
    for (const std::string& piece : readerLines(notes)) {
        const auto trimmed = dialect::trimmed(piece);
        if (!trimmed.empty()) {
            noteLines.push_back("^ " + std::string(trimmed));
        }
    }
    if (!noteLines.empty()) {
        if (!lines.isEmpty()) {
            lines.append(QString());
        }
        lines.append(deck_text::qstringList(noteLines));
    }
    if (lines.isEmpty()) {
        lines.append(QStringLiteral("@layout content"));
    }
    return lines;
}

}  // namespace dialect

QStringList DeckWriter::headerLines(const Deck& deck) {
    return deck_text::qstringList(dialect::headerLines(deck));
}

QStringList DeckWriter::slideLines(const Slide& slide, bool preferRaw) {
    return dialect::slideLines(slide, preferRaw);
}

QStringList DeckWriter::blockLines(const Block& block) {
    return deck_text::qstringList(dialect::blockLines(block));
}

QStringList DeckWriter::slideOutput(const Slide& slide, bool leadingBlank) {
    return slideOutputLines(slide, leadingBlank, slideUntouched(slide));
}

DeckWriter::SlideText DeckWriter::slideText(const Slide& slide) {
    if (slideUntouched(slide)) {
        return {true, {}};
    }
    return {false, dialect::slideLines(slide, true)};
}

QStringList DeckWriter::lines(const Deck& deck) {
    return lines(deck, [](const Slide& slide) { return slideText(slide); });
}

QStringList DeckWriter::lines(const Deck& deck,
                              const std::function<SlideText(const Slide&)>& known) {
    QStringList lines = headerOutput(deck);
    const SlideList& slides = deck.slides.get();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const Slide& slide = *slides[i];
        const SlideText text = known(slide);
        bool leadingBlank = true;
        if (i == 0) {
            lines.append(slide.prefix);
            leadingBlank = !lines.isEmpty();
        } else {
            // A slide that lost its separator (or never had one) gains one once rewritten.
            if (slide.prefix.isEmpty() && !text.untouched) {
                lines.append(QStringLiteral("---"));
            }
            lines.append(slide.prefix);
        }
        if (text.untouched) {
            lines.append(*slide.raw);
        } else {
            if (leadingBlank) {
                lines.append(QString());
            }
            lines.append(text.lines);
            lines.append(QString());
        }
    }
    lines.append(deck.trailing);
    return lines;
}

}  // namespace lumora
