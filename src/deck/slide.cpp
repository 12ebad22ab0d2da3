#include "deck/slide.h"
#include "deck/model_id.h"

#include "base/regex.h"
#include "base/text.h"
#include "deck/dialect_spacing.h"
#include "deck/text_bridge.h"

#include <algorithm>
#include <utility>

namespace lumora {

namespace {

constexpr int tag(Slide::Property property) {
    return static_cast<int>(property);
}

// A name for lists and file names: a "<br>" line break read as a space; pictures (an icon
// before the words), emphasis, strike-through, code and fit markers removed, trimmed. An
// underscore between letters or digits stays: it belongs to the word.
QString cleanedTitle(QString text) {
    thread_local const base::Regex lineBreak(R"([ \t]*<br\s*/?>[ \t]*)",
                                             base::Regex::Options{.caseInsensitive = true});
    thread_local const base::Regex picture(R"(!\[[^\]]*\]\([^)]*\)[ \t]*)");
    if (text.contains(QLatin1Char('<'))) {
        text = deck_text::qstring(lineBreak.replaceAll(deck_text::utf8(text), " "));
    }
    if (text.contains(QLatin1String("!["))) {
        text = deck_text::qstring(picture.replaceAll(deck_text::utf8(text), ""));
    }
    text.remove(QStringLiteral("[fit]"));
    text.remove(QStringLiteral("~~"));
    text.remove(QLatin1Char('*'));
    text.remove(QLatin1Char('`'));
    // Underscores inside a word ("init_db") are part of the name, not emphasis.
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != QLatin1Char('_')) {
            kept.append(text[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == QLatin1Char('_'))
            ++end;
        if (i > 0 && end < text.size() && text[i - 1].isLetterOrNumber() &&
            text[end].isLetterOrNumber())
            kept.append(text.mid(i, end - i));
        i = end;
    }
    return dialect::trimmed(kept);
}

// "2 — Mercado": a numbered title opens a section.
bool isSectionTitle(const QString& text) {
    thread_local const base::Regex pattern(R"(^\s*\d+\s*[—–-]\s+)");
    return pattern.contains(deck_text::utf8(text));
}

}  // namespace

Slide::Slide()
    : id(newModelId()),
      layout(registrar_, tag(Property::layout)),
      kicker(registrar_, tag(Property::kicker)),
      crumb(registrar_, tag(Property::crumb)),
      badge(registrar_, tag(Property::badge)),
      hint(registrar_, tag(Property::hint)),
      accent(registrar_, tag(Property::accent)),
      background(registrar_, tag(Property::background)),
      styles(registrar_, tag(Property::styles)),
      individualEmptyDetails(registrar_, tag(Property::individualEmptyDetails)),
      hidesDetails(registrar_, tag(Property::hidesDetails), false),
      endsPresentation(registrar_, tag(Property::endsPresentation), false),
      endsPresentationDuration(registrar_, tag(Property::endsPresentationDuration)),
      endsPresentationTransition(registrar_, tag(Property::endsPresentationTransition)),
      endsPresentationShowsContent(registrar_, tag(Property::endsPresentationShowsContent), false),
      endsPresentationDimming(registrar_, tag(Property::endsPresentationDimming)),
      endsPresentationDimsBackground(registrar_, tag(Property::endsPresentationDimsBackground),
                                     true),
      endsPresentationDimsContent(registrar_, tag(Property::endsPresentationDimsContent), true),
      blocks(registrar_, tag(Property::blocks)),
      notes(registrar_, tag(Property::notes)) {}

bool Slide::isHiddenInSource() const {
    // The prompts last: they read every raw block, and almost every slide shows something.
    return raw && rawShowsNothing && artPrompts().empty();
}

QString Slide::displayTitle() const {
    if (isHiddenInSource()) {
        return QStringLiteral("Slide oculto");
    }
    const BlockList& all = blocks.get();
    for (const BlockKind wanted : {BlockKind::title, BlockKind::heading}) {
        for (const auto& block : all) {
            if (block->kind.get() == wanted && !block->isEmpty()) {
                return cleanedTitle(
                    block->text.get().split(QLatin1Char('\n')).join(QLatin1Char(' ')));
            }
        }
    }
    for (const auto& block : all) {
        if (block->isEmpty()) {
            continue;
        }
        for (const ArtPromptBlock& prompt : artPrompts()) {
            if (prompt.id == block->id) {
                const std::string text = deck_text::utf8(prompt.prompt);
                return deck_text::qstring(base::text::graphemePrefix(text, 80));
            }
        }
        const QString plain = block->plainText();
        return cleanedTitle(plain.section(QLatin1Char('\n'), 0, 0));
    }
    return QStringLiteral("Slide sem título");
}

SlideLayout Slide::effectiveLayout(qsizetype index) const {
    if (const auto set = layout.get()) {
        return *set;
    }
    if (index == 0) {
        return SlideLayout::cover;
    }
    // One pass without copies: the chrome asks this of every slide at each draw.
    const Block* title = nullptr;
    bool hasContent = false;
    for (const auto& block : blocks.get()) {
        const BlockKind kind = block->kind.get();
        if (kind == BlockKind::column || kind == BlockKind::columnEnd || block->isEmpty()) {
            continue;
        }
        if (kind != BlockKind::title && kind != BlockKind::heading) {
            return SlideLayout::content;
        }
        hasContent = true;
        if (title == nullptr && kind == BlockKind::title) {
            title = block.get();
        }
    }
    if (!hasContent || title == nullptr || title->level.get() != 1) {
        return SlideLayout::content;
    }
    return isSectionTitle(title->text.get()) ? SlideLayout::section : SlideLayout::center;
}

std::shared_ptr<Slide> Slide::duplicated() const {
    auto copy = std::make_shared<Slide>();
    copy->layout.set(layout.get());
    copy->kicker.set(kicker.get());
    copy->crumb.set(crumb.get());
    copy->badge.set(badge.get());
    copy->hint.set(hint.get());
    copy->accent.set(accent.get());
    copy->background.set(background.get());
    MetaList styleCopies;
    for (const auto& style : styles.get()) {
        styleCopies.push_back(std::make_shared<MetaEntry>(style->key.get(), style->value.get()));
    }
    copy->styles.set(std::move(styleCopies));
    copy->individualEmptyDetails.set(individualEmptyDetails.get());
    copy->hidesDetails.set(hidesDetails.get());
    copy->endsPresentation.set(endsPresentation.get());
    copy->endsPresentationDuration.set(endsPresentationDuration.get());
    copy->endsPresentationTransition.set(endsPresentationTransition.get());
    copy->endsPresentationShowsContent.set(endsPresentationShowsContent.get());
    copy->endsPresentationDimming.set(endsPresentationDimming.get());
    copy->endsPresentationDimsBackground.set(endsPresentationDimsBackground.get());
    copy->endsPresentationDimsContent.set(endsPresentationDimsContent.get());
    copy->notes.set(notes.get());

    BlockList blockCopies;
    for (const auto& block : blocks.get()) {
        auto twin = std::make_shared<Block>(block->kind.get(), newModelId());
        twin->text.set(block->text.get());
        twin->level.set(block->level.get());
        twin->fitted.set(block->fitted.get());
        twin->tableAlignments.set(block->tableAlignments.get());
        twin->imagePath.set(block->imagePath.get());
        twin->imageAlt.set(block->imageAlt.get());
        twin->language.set(block->language.get());
        twin->columnWidth.set(block->columnWidth.get());
        ListItemList itemCopies;
        for (const auto& item : block->items.get()) {
            itemCopies.push_back(std::make_shared<ListItem>(
                item->text.get(), item->done.get(), item->indent.get(), item->ordered.get(),
                item->sourceOrdinal.get(), item->orderedDelimiter.get()));
        }
        twin->items.set(std::move(itemCopies));
        TableRowList rowCopies;
        for (const auto& row : block->rows.get()) {
            rowCopies.push_back(std::make_shared<TableRow>(row->cells.get()));
        }
        twin->rows.set(std::move(rowCopies));
        blockCopies.push_back(std::move(twin));
    }
    copy->blocks.set(std::move(blockCopies));
    return copy;
}

QString Slide::value(SlideDetail detail) const {
    switch (detail) {
        case SlideDetail::kicker:
            return kicker.get();
        case SlideDetail::badge:
            return badge.get();
        case SlideDetail::crumb:
            return crumb.get();
        case SlideDetail::hint:
            return hint.get();
        case SlideDetail::pagination:
        case SlideDetail::progress:
        case SlideDetail::rules:
            return {};
    }
    return {};
}

void Slide::setValue(const QString& value, SlideDetail detail) {
    auto marks = individualEmptyDetails.get();
    marks.erase(detail);
    // Observers of the marks hear of the call even when the detail was not marked.
    if (!individualEmptyDetails.set(std::move(marks))) {
        registrar_.didChange(tag(Property::individualEmptyDetails));
    }
    switch (detail) {
        case SlideDetail::kicker:
            kicker.set(value);
            break;
        case SlideDetail::badge:
            badge.set(value);
            break;
        case SlideDetail::crumb:
            crumb.set(value);
            break;
        case SlideDetail::hint:
            hint.set(value);
            break;
        case SlideDetail::pagination:
        case SlideDetail::progress:
        case SlideDetail::rules:
            break;
    }
}

void Slide::forceEmpty(SlideDetail detail, bool enabled) {
    auto marks = individualEmptyDetails.get();
    if (!enabled) {
        marks.erase(detail);
        individualEmptyDetails.set(std::move(marks));
        return;
    }
    marks.insert(detail);
    individualEmptyDetails.set(std::move(marks));
    switch (detail) {
        case SlideDetail::kicker:
            kicker.set(QString());
            break;
        case SlideDetail::badge:
            badge.set(QString());
            break;
        case SlideDetail::crumb:
            crumb.set(QString());
            break;
        case SlideDetail::hint:
            hint.set(QString());
            break;
        case SlideDetail::pagination:
        case SlideDetail::progress:
        case SlideDetail::rules:
            break;
    }
}

}  // namespace lumora
