#include "render/slide/footnotes.h"

#include "base/regex.h"
#include "base/text.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumora {
namespace {

// "[^name]" not followed by ":"; a name holds neither "]" nor white space.
const base::Regex& referencePattern() {
    static const base::Regex pattern(R"(\[\^([^\]\s]+)\](?!:))");
    return pattern;
}

// "[^name]: text" as a whole line.
const base::Regex& definitionPattern() {
    static const base::Regex pattern(R"(^\[\^([^\]\s]+)\]:\s*(.*)$)");
    return pattern;
}

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Definitions = std::map<QString, QString>;

// Reads definition lines and their continuations; a definition never runs on into the
// next block, so every call starts without a current note.
void read(const QStringList& lines, Definitions& definitions) {
    QString current;
    for (const QString& line : lines) {
        const std::string untrimmed = line.toStdString();
        const std::string_view trimmed = base::text::trimSpacesAndTabs(untrimmed);
        if (const auto match = definitionPattern().firstMatch(trimmed)) {
            current = qstring(match->str(1));
            definitions[current] = qstring(base::text::trimSpacesAndTabs(match->str(2)));
        } else if (!current.isEmpty() &&
                   (line.startsWith(QStringLiteral("    ")) || line.startsWith(u'\t'))) {
            QString& text = definitions[current];
            text += u' ' + qstring(trimmed);
        } else if (trimmed.empty()) {
            // Blank lines may stand between a definition and its continuation.
        } else {
            current.clear();
        }
    }
}

Definitions declarations(const Deck& deck) {
    Definitions definitions;
    for (const auto& slide : deck.slides.get()) {
        for (const auto& block : slide->blocks.get()) {
            // Each draw reads the whole deck: a block without "[^" holds no definition, and
            // with none a continuation line has nothing to continue.
            if (block->kind.get() == BlockKind::raw &&
                block->text.get().contains(QLatin1String("[^"))) {
                read(block->text.get().split(u'\n'), definitions);
            }
        }
    }
    read(deck.trailing, definitions);
    return definitions;
}

// The text in which a block's references are looked for.
QString searchableText(const Block& block) {
    switch (block.kind.get()) {
        case BlockKind::bullets:
        case BlockKind::numbered: {
            QStringList texts;
            for (const auto& item : block.items.get()) {
                texts.append(item->text.get());
            }
            return texts.join(u'\n');
        }
        case BlockKind::table: {
            QStringList rows;
            for (const auto& row : block.rows.get()) {
                rows.append(row->cells.get().join(u' '));
            }
            return rows.join(u'\n');
        }
        default:
            return block.text.get();
    }
}

}  // namespace

bool NativeFootnotes::isDefinition(const Block& block) {
    if (block.kind.get() != BlockKind::raw) {
        return false;
    }
    const std::string text = block.text.get().toStdString();
    const std::string_view trimmed = base::text::trimSpacesAndTabs(text);
    const std::string_view firstLine = trimmed.substr(0, trimmed.find('\n'));
    return definitionPattern().contains(firstLine);
}

QStringList NativeFootnotes::references(const QString& text) {
    QStringList names;
    const std::string utf8 = text.toStdString();
    for (const base::Regex::Match& match : referencePattern().allMatches(utf8)) {
        names.append(qstring(match.str(1)));
    }
    return names;
}

NativeFootnotes::NativeFootnotes(const Deck& deck, const Slide& slide) {
    // The definitions are gathered from the whole deck only for a slide that refers to one.
    std::optional<Definitions> definitions;
    for (const auto& block : slide.blocks.get()) {
        if (isDefinition(*block)) {
            definitionBlockIDs.insert(block->id);
            continue;
        }
        for (const QString& name : references(searchableText(*block))) {
            if (!definitions) {
                definitions = declarations(deck);
            }
            const auto definition = definitions->find(name);
            if (numbers.contains(name) || definition == definitions->end()) {
                continue;
            }
            const int number = static_cast<int>(notes.size()) + 1;
            numbers[name] = number;
            notes.push_back(Note{number, name, definition->second});
        }
    }
}

QString NativeFootnotes::superscript(int number) {
    static constexpr char16_t digits[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                          0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    QString result;
    for (const QChar c : QString::number(number)) {
        if (c >= u'0' && c <= u'9') {
            result += QChar(digits[c.unicode() - u'0']);
        }
    }
    return result;
}

QString NativeFootnotes::annotate(const QString& text, bool protectReferenceColors) const {
    const std::string utf8 = text.toStdString();
    const std::vector<base::Regex::Match> matches = referencePattern().allMatches(utf8);
    if (matches.empty()) {
        return text;
    }
    QString result;
    std::size_t copied = 0;
    for (const base::Regex::Match& match : matches) {
        const base::Regex::Range range = *match.range();
        result += qstring(std::string_view(utf8).substr(copied, range.begin - copied));
        const auto number = numbers.find(qstring(match.str(1)));
        const QString replacement =
            number != numbers.end() ? superscript(number->second) : qstring(match.str());
        if (protectReferenceColors) {
            result += QChar(colorOpen) + replacement + QChar(colorClose);
        } else {
            result += replacement;
        }
        copied = range.end;
    }
    result += qstring(std::string_view(utf8).substr(copied));
    return result;
}

}  // namespace lumora
