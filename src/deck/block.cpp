#include "deck/block.h"

#include "deck/block_content.h"
#include "deck/model_id.h"

#include "base/text.h"
#include "deck/dialect_spacing.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <map>
#include <utility>

namespace lumora {

namespace {

constexpr int tag(Block::Property property) {
    return static_cast<int>(property);
}

// Nothing left once trimmed. A visible ASCII character settles it without converting the
// text: the chrome asks it of every block of every slide at each draw.
bool trimsToNothing(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
            return false;
        }
    }
    return dialect::trimmed(text).isEmpty();
}

}  // namespace

Block::Block(BlockKind kind, QUuid id)
    : id(id),
      kind(registrar_, tag(Property::kind), kind),
      text(registrar_, tag(Property::text)),
      level(registrar_, tag(Property::level), 1),
      fitted(registrar_, tag(Property::fitted), false),
      items(registrar_, tag(Property::items)),
      imagePath(registrar_, tag(Property::imagePath)),
      imageAlt(registrar_, tag(Property::imageAlt)),
      language(registrar_, tag(Property::language)),
      rows(registrar_, tag(Property::rows)),
      tableAlignments(registrar_, tag(Property::tableAlignments)),
      columnWidth(registrar_, tag(Property::columnWidth)) {}

bool Block::isEmpty() const {
    const BlockKind shown = kind.get();
    if (BlockContent::carriesText(shown)) {
        return deck_text::isBlank(text.get());
    }
    if (BlockContent::carriesItems(shown)) {
        return std::all_of(items.get().begin(), items.get().end(),
                           [](const auto& item) { return trimsToNothing(item->text.get()); });
    }
    switch (shown) {
        case BlockKind::image:
            return trimsToNothing(imagePath.get());
        case BlockKind::table:
            return rows.get().empty();
        default:
            return false;
    }
}

QString Block::plainText() const {
    switch (kind.get()) {
        case BlockKind::bullets:
        case BlockKind::numbered: {
            QStringList texts;
            for (const auto& item : items.get()) {
                texts.append(item->text.get());
            }
            return texts.join(QLatin1Char('\n'));
        }
        case BlockKind::image:
            return imageAlt.get();
        case BlockKind::table:
            if (rows.get().empty()) {
                return {};
            }
            return rows.get().front()->cells.get().join(QStringLiteral(" \u00B7 "));
        default:
            return text.get();
    }
}

void Block::convert(BlockKind target) {
    if (target == kind.get()) {
        return;
    }
    // Blank lines are dropped; the kept lines keep their own spacing.
    QStringList lines;
    for (const QString& line : plainText().split(QLatin1Char('\n'))) {
        if (!dialect::trimmed(line).isEmpty()) {
            lines.append(line);
        }
    }
    switch (target) {
        case BlockKind::bullets:
        case BlockKind::numbered: {
            if (lines.isEmpty()) {
                lines.append(QString());
            }
            ListItemList entries;
            for (const QString& line : lines) {
                entries.push_back(std::make_shared<ListItem>(line));
            }
            items.set(std::move(entries));
            text.set(QString());
            break;
        }
        case BlockKind::title:
            text.set(lines.join(QLatin1Char('\n')));
            level.set(std::clamp(level.get(), 1, 2));
            items.set({});
            break;
        case BlockKind::heading:
            text.set(lines.join(QLatin1Char(' ')));
            level.set(3);
            items.set({});
            break;
        default:
            text.set(lines.join(QLatin1Char('\n')));
            items.set({});
            break;
    }
    kind.set(target);
}

std::optional<std::int64_t> Block::displayOrdinal(qsizetype index) const {
    const ListItemList& entries = items.get();
    if (index < 0 || index >= static_cast<qsizetype>(entries.size())) {
        return std::nullopt;
    }
    // Per indentation level: the next number of the run going on there, and its delimiter.
    std::map<int, std::pair<std::int64_t, QChar>> runs;
    const bool numberedBlock = kind.get() == BlockKind::numbered;
    for (qsizetype i = 0; i <= index; ++i) {
        const ListItem& entry = *entries[static_cast<std::size_t>(i)];
        const int level = entry.indent.get();
        runs.erase(runs.upper_bound(level), runs.end());
        const std::optional<bool> ordered = entry.ordered.get();
        const bool numbered = ordered ? *ordered : numberedBlock;
        if (!numbered) {
            runs.erase(level);
            if (i == index) {
                return std::nullopt;
            }
            continue;
        }
        const QChar delimiter = entry.orderedDelimiter.get().value_or(QLatin1Char('.'));
        std::int64_t number = entry.sourceOrdinal.get().value_or(1);
        const auto run = runs.find(level);
        if (run != runs.end() && run->second.second == delimiter) {
            number = run->second.first;
        }
        runs[level] = {number + 1, delimiter};
        if (i == index) {
            return number;
        }
    }
    return std::nullopt;
}

int Block::listRootLevel() const {
    const ListItemList& entries = items.get();
    if (entries.empty()) {
        return 0;
    }
    int level = entries.front()->indent.get();
    for (const auto& entry : entries) {
        level = std::min(level, entry->indent.get());
    }
    return level;
}

std::shared_ptr<Block> Block::list(const QStringList& texts, bool numbered, bool checkable) {
    auto block =
        std::make_shared<Block>(numbered ? BlockKind::numbered : BlockKind::bullets, newModelId());
    ListItemList entries;
    for (const QString& text : texts) {
        entries.push_back(std::make_shared<ListItem>(
            text, checkable ? std::optional<bool>(false) : std::nullopt));
    }
    block->items.set(std::move(entries));
    return block;
}

std::shared_ptr<Block> Block::title(const QString& text, int level) {
    auto block = std::make_shared<Block>(BlockKind::title, newModelId());
    block->text.set(text);
    block->level.set(level);
    return block;
}

}  // namespace lumora
