#include "ai/records/ai_assist_reply.h"

#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"

#include <QSet>

namespace lumora {

using namespace AIRecordCoding;

AIJSON::Value AIAssistReply::NewSlide::json() const {
    return {{"blocks", records(blocks)},
            {"notes", AIJSON::text(notes)},
            {"title", AIJSON::text(title)}};
}

AIAssistReply::NewSlide AIAssistReply::NewSlide::read(AIRecordReader& reader) {
    return {reader.requiredText("title"),
            readRecords<AIDraft::ContentBlock>(reader, "blocks", true),
            reader.requiredText("notes")};
}

QString AIAssistReply::Change::id() const {
    return QStringLiteral("%1-%2-%3")
        .arg(address.slide)
        .arg(address.block.value_or(-1))
        .arg(address.anchor);
}

AIJSON::Value AIAssistReply::Change::json() const {
    AIJSON::Value object = {
        {"address", address.toJson()},  {"editorial_issue_ids", texts(editorialIssueIds)},
        {"items", texts(items)},        {"kind", AIJSON::text(kind)},
        {"notes", AIJSON::text(notes)}, {"reason", AIJSON::text(reason)},
        {"text", AIJSON::text(text)}};
    if (slide) {
        object["slide"] = slide->json();
    }
    return object;
}

AIAssistReply::Change AIAssistReply::Change::read(AIRecordReader& reader) {
    Change change;
    change.kind = reader.requiredText("kind");
    const std::optional<DeckAddress> address =
        DeckAddress::fromJson(reader.requiredValue("address"));
    if (!address) {
        throw AIRecordDecodingError("address is not a deck address");
    }
    change.address = *address;
    change.reason = reader.requiredText("reason");
    change.text = reader.requiredText("text");
    change.items = readTexts(reader, "items", true);
    change.notes = reader.requiredText("notes");
    change.slide = reader.optionalRecord<NewSlide>("slide", &NewSlide::read);
    change.editorialIssueIds = readTexts(reader, "editorialIssueIds", false);
    return change;
}

AIJSON::Value AIAssistReply::ChangeSet::json() const {
    return {{"changes", records(changes)},
            {"revision", AIJSON::text(revision)},
            {"summary", AIJSON::text(summary)}};
}

AIAssistReply::ChangeSet AIAssistReply::ChangeSet::read(AIRecordReader& reader) {
    return {reader.requiredText("revision"), reader.requiredText("summary"),
            readRecords<Change>(reader, "changes", true)};
}

AIJSON::Value AIAssistReply::json() const {
    AIJSON::Value object = {{"answer", AIJSON::text(answer)},
                            {"conversation", AIJSON::text(conversation)},
                            {"visuals", records(visuals)}};
    if (changes) {
        object["changes"] = changes->json();
    }
    return object;
}

AIAssistReply AIAssistReply::read(AIRecordReader& reader) {
    AIAssistReply reply;
    reply.conversation = reader.text("conversation", QString());
    reply.answer = reader.requiredText("answer");
    reply.changes = reader.optionalRecord<ChangeSet>("changes", &ChangeSet::read);
    reply.visuals = readRecords<AIGeneratedVisual>(reader, "visuals", false);
    QSet<QString> ids;
    for (const AIGeneratedVisual& visual : reply.visuals) {
        ids.insert(visual.id);
    }
    if (reply.visuals.size() > 3 || std::size_t(ids.size()) < reply.visuals.size()) {
        throw AIError(QStringLiteral("O serviço retornou recursos visuais demais ou repetidos."));
    }
    for (const AIGeneratedVisual& visual : reply.visuals) {
        visual.validate();
    }
    return reply;
}

}  // namespace lumora
