#include "ai/records/ai_draft.h"

#include "ai/records/ai_record_coding.h"

namespace lumora {

using namespace AIRecordCoding;

AIJSON::Value AIDraft::ContentBlock::json() const {
    return {{"items", texts(items)},
            {"kind", raw(kind)},
            {"language", AIJSON::text(language)},
            {"text", AIJSON::text(text)}};
}

AIDraft::ContentBlock AIDraft::ContentBlock::read(AIRecordReader& reader) {
    ContentBlock block;
    block.kind = readEnumeration<Kind>(reader, "kind");
    block.text = reader.requiredText("text");
    block.items = readTexts(reader, "items", true);
    block.language = reader.text("language", QString());
    return block;
}

AIJSON::Value AIDraft::ContentSlide::json() const {
    return {{"blocks", records(blocks)},
            {"layout", AIJSON::text(layout)},
            {"notes", AIJSON::text(notes)},
            {"source_ids", texts(sourceIds)},
            {"title", AIJSON::text(title)}};
}

AIDraft::ContentSlide AIDraft::ContentSlide::read(AIRecordReader& reader) {
    ContentSlide slide;
    slide.title = reader.requiredText("title");
    slide.layout = reader.requiredText("layout");
    slide.blocks = readRecords<ContentBlock>(reader, "blocks", true);
    slide.notes = reader.requiredText("notes");
    slide.sourceIds = readTexts(reader, "sourceIds", true);
    return slide;
}

AIJSON::Value AIDraft::json() const {
    return {{"schema_version", schemaVersion},
            {"slides", records(slides)},
            {"title", AIJSON::text(title)},
            {"visuals", records(visuals)}};
}

AIDraft AIDraft::read(AIRecordReader& reader) {
    AIDraft draft;
    draft.schemaVersion = reader.requiredInteger("schemaVersion");
    draft.title = reader.requiredText("title");
    draft.slides = readRecords<ContentSlide>(reader, "slides", true);
    draft.visuals = readRecords<AIGeneratedVisual>(reader, "visuals", false);
    return draft;
}

}  // namespace lumora
