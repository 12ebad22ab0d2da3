#include "ai/records/ai_assist_request.h"

#include "ai/records/ai_record_coding.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "deck/list_item.h"
#include "deck/render_report.h"
#include "deck/slide.h"
#include "platform/qstring_text.h"

#include <algorithm>

namespace lumora {

using namespace AIRecordCoding;

namespace {

constexpr std::size_t kBlocksPerSlide = 12;
constexpr std::size_t kItemsPerBlock = 20;
constexpr qsizetype kBlockText = 2000;
constexpr qsizetype kTitle = 240;
constexpr qsizetype kNotes = 3000;

QString kindText(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
            return QStringLiteral("title");
        case BlockKind::paragraph:
            return QStringLiteral("paragraph");
        case BlockKind::bullets:
            return QStringLiteral("bullets");
        case BlockKind::numbered:
            return QStringLiteral("numbered");
        case BlockKind::quote:
            return QStringLiteral("quote");
        case BlockKind::code:
            return QStringLiteral("code");
        default:
            return QStringLiteral("other");
    }
}

AIAssistRequest::Block requestBlock(const Block& block, std::int64_t index) {
    AIAssistRequest::Block result;
    result.index = index;
    result.anchor = DeckRevision::anchor(block);
    result.kind = kindText(block.kind.get());
    result.text = characterPrefix(block.text.get(), kBlockText);
    const ListItemList& items = block.items.get();
    for (std::size_t i = 0; i < std::min(items.size(), kItemsPerBlock); ++i) {
        result.items.append(items[i]->text.get());
    }
    return result;
}

// The slice of slide indices a scope reaches, upper end exclusive; empty when the focus
// names no place to start from.
std::pair<std::int64_t, std::int64_t> reach(AIAssistRequest::Scope scope, std::int64_t focus,
                                            std::int64_t count) {
    using Scope = AIAssistRequest::Scope;
    if (scope == Scope::deck) {
        return {0, count};
    }
    if (focus < 0) {
        return {0, 0};
    }
    if (scope == Scope::slide) {
        return {focus, std::min(count, focus + 1)};
    }
    return {std::max<std::int64_t>(focus - 2, 0), std::min(count, focus + 3)};
}

}  // namespace

std::vector<AIAssistRequest::Slide> AIAssistRequest::slidesOf(
    const Deck& deck, Scope scope, std::int64_t focus, const std::vector<SlideSummary>& measured) {
    const SlideList& all = deck.slides.get();
    const auto count = std::int64_t(all.size());
    const auto [from, to] = reach(scope, focus, count);
    std::vector<Slide> result;
    for (std::int64_t index = from; index < to; ++index) {
        if (index < 0 || index >= count) {
            continue;
        }
        const lumora::Slide& slide = *all[std::size_t(index)];
        Slide request;
        request.index = index;
        request.anchor = DeckRevision::anchor(slide);
        request.title = characterPrefix(slide.displayTitle(), kTitle);
        const BlockList& blocks = slide.blocks.get();
        for (std::size_t i = 0; i < std::min(blocks.size(), kBlocksPerSlide); ++i) {
            request.blocks.push_back(requestBlock(*blocks[i], std::int64_t(i)));
        }
        request.notes = characterPrefix(slide.notes.get(), kNotes);
        const auto summary = std::find_if(measured.begin(), measured.end(),
                                          [&](const SlideSummary& s) { return s.id == index; });
        if (summary != measured.end()) {
            request.fit = summary->fit.value_or(1.0);
            request.titleShrunk = summary->titleShrunk.value_or(false);
        }
        result.push_back(std::move(request));
    }
    return result;
}

AIJSON::Value AIAssistRequest::Block::json() const {
    return {{"anchor", AIJSON::text(anchor)},
            {"index", index},
            {"items", texts(items)},
            {"kind", AIJSON::text(kind)},
            {"text", AIJSON::text(text)}};
}

AIAssistRequest::Block AIAssistRequest::Block::read(AIRecordReader& reader) {
    return {reader.requiredInteger("index"), reader.requiredText("anchor"),
            reader.requiredText("kind"), reader.requiredText("text"),
            readTexts(reader, "items", true)};
}

AIJSON::Value AIAssistRequest::Slide::json() const {
    AIJSON::Value object = {{"anchor", AIJSON::text(anchor)},
                            {"blocks", records(blocks)},
                            {"index", index},
                            {"notes", AIJSON::text(notes)},
                            {"title", AIJSON::text(title)},
                            {"title_shrunk", titleShrunk}};
    if (fit) {
        object["fit"] = *fit;
    }
    return object;
}

AIAssistRequest::Slide AIAssistRequest::Slide::read(AIRecordReader& reader) {
    Slide slide;
    slide.index = reader.requiredInteger("index");
    slide.anchor = reader.requiredText("anchor");
    slide.title = reader.requiredText("title");
    slide.blocks = readRecords<Block>(reader, "blocks", true);
    slide.notes = reader.requiredText("notes");
    slide.fit = reader.optionalReal("fit");
    slide.titleShrunk = reader.requiredBoolean("titleShrunk");
    return slide;
}

AIJSON::Value AIAssistRequest::Turn::json() const {
    return {{"role", raw(role)}, {"text", AIJSON::text(text)}};
}

AIAssistRequest::Turn AIAssistRequest::Turn::read(AIRecordReader& reader) {
    return {readEnumeration<Role>(reader, "role"), reader.requiredText("text")};
}

AIJSON::Value AIAssistRequest::EditorialIssue::json() const {
    return {
        {"id", AIJSON::text(id)}, {"message", AIJSON::text(message)}, {"slide_index", slideIndex}};
}

AIAssistRequest::EditorialIssue AIAssistRequest::EditorialIssue::read(AIRecordReader& reader) {
    return {reader.requiredText("id"), reader.requiredInteger("slideIndex"),
            reader.requiredText("message")};
}

AIJSON::Value AIAssistRequest::json() const {
    AIJSON::Value object = {{"editorial_issues", records(editorialIssues)},
                            {"history", records(history)},
                            {"question", AIJSON::text(question)},
                            {"revision", AIJSON::text(revision)},
                            {"schema_version", schemaVersion},
                            {"scope", raw(scope)},
                            {"slides", records(slides)},
                            {"sources", records(sources)}};
    if (focus) {
        object["focus"] = *focus;
    }
    if (brief) {
        object["brief"] = brief->json();
    }
    return object;
}

AIAssistRequest AIAssistRequest::read(AIRecordReader& reader) {
    AIAssistRequest request;
    request.schemaVersion = reader.requiredInteger("schemaVersion");
    request.revision = reader.requiredText("revision");
    request.scope = readEnumeration<Scope>(reader, "scope");
    request.focus = reader.optionalInteger("focus");
    request.question = reader.requiredText("question");
    request.slides = readRecords<Slide>(reader, "slides", true);
    request.brief = reader.optionalRecord<AIBrief>("brief", &AIBrief::read);
    request.sources = readRecords<AISource>(reader, "sources", false);
    request.editorialIssues = readRecords<EditorialIssue>(reader, "editorialIssues", false);
    request.history = readRecords<Turn>(reader, "history", false);
    return request;
}

}  // namespace lumora
