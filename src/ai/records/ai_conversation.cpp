#include "ai/records/ai_conversation.h"

#include "ai/records/ai_record_coding.h"
#include "platform/qstring_text.h"

#include <algorithm>

namespace lumora {

using namespace AIRecordCoding;

namespace {

constexpr qsizetype kTitleLength = 60;
constexpr std::size_t kHistoryTurns = 12;
constexpr qsizetype kHistoryTurnLength = 4000;
constexpr qsizetype kVisualPromptLength = 300;
constexpr qsizetype kVisualSourceLength = 600;

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString visualNote(const AIVisualProposal& proposal) {
    const QString state = proposal.outcome == AIProposalOutcome::applied
                              ? QStringLiteral("inserido")
                              : QStringLiteral("não inserido");
    QString note = QStringLiteral("\n\n[%1 para slide %2, %3: %4]")
                       .arg(AIGeneratedVisual::label(proposal.visual.format))
                       .arg(proposal.address.slide + 1)
                       .arg(state, characterPrefix(proposal.visual.prompt, kVisualPromptLength));
    if (proposal.visual.source) {
        note += QLatin1Char('\n') + characterPrefix(*proposal.visual.source, kVisualSourceLength);
    }
    return note;
}

QString historyText(const AIConversationTurn& turn) {
    QString text = trimmedWhitespaceAndNewlines(turn.text);
    if (turn.proposal) {
        text += QStringLiteral("\n\n[") + turn.proposal->historyNote() + QLatin1Char(']');
    }
    for (const AIVisualProposal& visual : turn.visuals) {
        text += visualNote(visual);
    }
    return characterPrefix(text, kHistoryTurnLength);
}

}  // namespace

AIJSON::Value AIConversationProposal::Item::json() const {
    AIJSON::Value object = {{"place", AIJSON::text(place)},
                            {"preview", AIJSON::text(preview)},
                            {"reason", AIJSON::text(reason)}};
    putText(object, "kind", kind);
    return object;
}

AIConversationProposal::Item AIConversationProposal::Item::read(AIRecordReader& reader) {
    return {reader.requiredText("place"), reader.requiredText("reason"),
            reader.requiredText("preview"), reader.optionalText("kind")};
}

QString AIConversationProposal::historyNote() const {
    const QString count = items.size() == 1 ? QStringLiteral("1 alteração")
                                            : QStringLiteral("%1 alterações").arg(items.size());
    QString state;
    switch (outcome) {
        case Outcome::applied:
            state = QStringLiteral("aplicada pelo palestrante");
            break;
        case Outcome::discarded:
            state = QStringLiteral("descartada pelo palestrante");
            break;
        case Outcome::pending:
        case Outcome::superseded:
            state = QStringLiteral("não aplicada");
            break;
    }
    return QStringLiteral("Proposta: %1 (%2, %3)").arg(summary, count, state);
}

AIJSON::Value AIConversationProposal::json() const {
    return {{"items", records(items)},
            {"outcome", raw(outcome)},
            {"stale", stale},
            {"summary", AIJSON::text(summary)}};
}

AIConversationProposal AIConversationProposal::read(AIRecordReader& reader) {
    AIConversationProposal proposal;
    proposal.summary = reader.requiredText("summary");
    proposal.items = readRecords<Item>(reader, "items", true);
    proposal.stale = reader.requiredInteger("stale");
    proposal.outcome = readEnumeration<Outcome>(reader, "outcome");
    return proposal;
}

AIJSON::Value AIConversationTurn::json() const {
    AIJSON::Value object = {{"date", AIJSON::date(date)}, {"failed", failed},
                            {"id", AIJSON::uuid(id)},     {"role", raw(role)},
                            {"text", AIJSON::text(text)}, {"visuals", records(visuals)}};
    if (scope) {
        object["scope"] = raw(*scope);
    }
    if (slide) {
        object["slide"] = *slide;
    }
    if (editorialIssues) {
        object["editorial_issues"] = *editorialIssues;
    }
    if (proposal) {
        object["proposal"] = proposal->json();
    }
    return object;
}

AIConversationTurn AIConversationTurn::read(AIRecordReader& reader) {
    AIConversationTurn turn;
    turn.id = reader.requiredUuid("id");
    turn.role = readEnumeration<Role>(reader, "role");
    turn.text = reader.requiredText("text");
    turn.date = reader.requiredDate("date");
    turn.scope = reader.optionalEnumeration<AIAssistRequest::Scope>(
        "scope", &fromRaw<AIAssistRequest::Scope>);
    turn.slide = reader.optionalInteger("slide");
    turn.editorialIssues = reader.optionalInteger("editorialIssues");
    turn.failed = reader.boolean("failed", false);
    turn.proposal =
        reader.optionalRecord<AIConversationProposal>("proposal", &AIConversationProposal::read);
    turn.visuals = readRecords<AIVisualProposal>(reader, "visuals", false);
    return turn;
}

QString AIConversation::title() const {
    const auto first = std::find_if(turns.begin(), turns.end(), [](const AIConversationTurn& t) {
        return t.role == AIConversationTurn::Role::author;
    });
    if (first == turns.end()) {
        return QStringLiteral("Nova conversa");
    }
    const QString trimmed = trimmedWhitespaceAndNewlines(first->text);
    if (trimmed.isEmpty()) {
        return QStringLiteral("Nova conversa");
    }
    // Trimmed text starts with no line break, so its first line is never empty.
    const auto lineEnd = std::find_if(trimmed.begin(), trimmed.end(), isLineBreak);
    const QString line = trimmed.first(lineEnd - trimmed.begin());
    if (characterCount(line) <= kTitleLength) {
        return line;
    }
    return characterPrefix(line, kTitleLength - 1) + QStringLiteral("…");
}

std::vector<AIAssistRequest::Turn> AIConversation::history(
    const std::optional<QUuid>& before) const {
    auto end = turns.end();
    if (before) {
        const auto found =
            std::find_if(turns.begin(), turns.end(),
                         [&](const AIConversationTurn& t) { return t.id == *before; });
        if (found != turns.end()) {
            end = found;
        }
    }
    std::vector<const AIConversationTurn*> usable;
    for (auto turn = turns.begin(); turn != end; ++turn) {
        if (!turn->failed && !trimmedWhitespaceAndNewlines(turn->text).isEmpty()) {
            usable.push_back(&*turn);
        }
    }
    const std::size_t skipped = usable.size() > kHistoryTurns ? usable.size() - kHistoryTurns : 0;
    std::vector<AIAssistRequest::Turn> history;
    for (std::size_t i = skipped; i < usable.size(); ++i) {
        const AIConversationTurn& turn = *usable[i];
        history.push_back({turn.role == AIConversationTurn::Role::author
                               ? AIAssistRequest::Turn::Role::author
                               : AIAssistRequest::Turn::Role::assistant,
                           historyText(turn)});
    }
    return history;
}

AIJSON::Value AIConversation::json() const {
    return {{"created", AIJSON::date(created)},
            {"id", AIJSON::uuid(id)},
            {"turns", records(turns)},
            {"updated", AIJSON::date(updated)}};
}

AIConversation AIConversation::read(AIRecordReader& reader) {
    AIConversation conversation;
    conversation.id = reader.requiredUuid("id");
    conversation.created = reader.requiredDate("created");
    conversation.updated = reader.requiredDate("updated");
    conversation.turns = readRecords<AIConversationTurn>(reader, "turns", true);
    return conversation;
}

}  // namespace lumora
