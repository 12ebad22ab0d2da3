// Editorial questions: the presenter asks the service to resolve selected checklist remarks;
// the remarks travel with the request and tie the reply's proposal to them.
#include "ai/assistant/ai_assistant.h"

#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "platform/qstring_text.h"

#include <QDateTime>

#include <algorithm>
#include <set>

namespace lumora {

namespace {

constexpr std::size_t maximumRemarks = 20;
constexpr qsizetype maximumRemark = 4'000;

std::vector<AIEditorialItem> selected(const AIEditorialState& state, const QSet<QUuid>& ids) {
    std::vector<AIEditorialItem> items;
    std::copy_if(state.items.begin(), state.items.end(), std::back_inserter(items),
                 [&](const AIEditorialItem& item) { return ids.contains(item.id); });
    return items;
}

}  // namespace

std::optional<AIAssistRequest> AIAssistant::editorialRequest(const QSet<QUuid>& ids,
                                                             DocumentSession& session) {
    const AIEditorialState& state = session.editorial().state();
    const std::vector<AIEditorialItem> items = selected(state, ids);
    if (items.empty()) {
        return std::nullopt;
    }
    const Deck& deck = session.deck();
    std::vector<AIAssistRequest::EditorialIssue> issues;
    std::set<std::int64_t> slideIndices;
    for (const AIEditorialItem& item : items) {
        if (item.status != AIEditorialItem::Status::pending) {
            continue;
        }
        const std::optional<DeckPosition> found = DeckRevision::locate(item.address, deck);
        if (!found) {
            continue;
        }
        slideIndices.insert(found->slide);
        issues.push_back(
            {item.id.toString(QUuid::WithoutBraces).toUpper(), found->slide, item.message});
    }
    if (issues.size() < items.size()) {
        notice_.set(QStringLiteral(
            "Revise a localização dos apontamentos desatualizados antes de propor ajustes."));
        return std::nullopt;
    }
    if (issues.size() > maximumRemarks) {
        notice_.set(QStringLiteral("Selecione até 20 apontamentos por vez."));
        return std::nullopt;
    }

    const QString guidance = trimmedWhitespaceAndNewlines(question_.peek());
    const QString instruction =
        guidance.isEmpty()
            ? QStringLiteral(
                  "Resolva os apontamentos editoriais selecionados. Preserve o que já "
                  "está correto e faça apenas as mudanças necessárias.")
            : QStringLiteral(
                  "Resolva os apontamentos editoriais selecionados. Orientação "
                  "adicional: ") +
                  guidance;

    AIAssistRequest request;
    request.schemaVersion = 1;
    request.revision = DeckRevision::revision(deck);
    request.scope = Scope::deck;
    request.question = characterPrefix(instruction, maximumQuestion);
    const std::vector<SlideSummary> measured = session.renderer().measureAll().slides;
    for (AIAssistRequest::Slide& slide :
         AIAssistRequest::slidesOf(deck, Scope::deck, session.index(), measured)) {
        if (slideIndices.contains(slide.index)) {
            request.slides.push_back(std::move(slide));
        }
    }
    if (state.origin) {
        request.brief = state.origin->brief;
        if (includeMaterial_.peek()) {
            request.sources = state.origin->sources;
        }
    }
    request.editorialIssues = std::move(issues);
    if (const std::optional<AIConversation> shown = conversation(session)) {
        request.history = shown->history(std::nullopt);
    }

    if (request.slides.empty()) {
        notice_.set(QStringLiteral("Os apontamentos não apontam para slides atuais."));
        return std::nullopt;
    }
    if (!withinReach(request.slides)) {
        return std::nullopt;
    }
    if (std::any_of(request.editorialIssues.begin(), request.editorialIssues.end(),
                    [](const AIAssistRequest::EditorialIssue& issue) {
                        return characterCount(issue.message) > maximumRemark;
                    })) {
        notice_.set(QStringLiteral("Cada apontamento editorial precisa ter até 4.000 caracteres."));
        return std::nullopt;
    }
    if (!validateMaterial(request.sources)) {
        return std::nullopt;
    }
    return request;
}

void AIAssistant::askEditorial(const QSet<QUuid>& ids, DocumentSession& session,
                               const AIServiceFactory& service) {
    if (running_.peek()) {
        return;
    }
    std::optional<AIAssistRequest> request = editorialRequest(ids, session);
    if (!request) {
        return;
    }
    const std::vector<AIEditorialItem> items = selected(session.editorial().state(), ids);
    supersede(session);
    QHash<QUuid, DeckAddress> addresses;
    QSet<QUuid> asked;
    for (const AIEditorialItem& item : items) {
        addresses.insert(item.id, item.address);
        asked.insert(item.id);
    }
    editorialAddresses_.set(std::move(addresses));
    editorialProposalIssueIDs_.set(std::move(asked));

    QString text =
        items.size() == 1
            ? QStringLiteral("Resolver o apontamento selecionado.")
            : QStringLiteral("Resolver os %1 apontamentos selecionados.").arg(items.size());
    const QString guidance = trimmedWhitespaceAndNewlines(question_.peek());
    if (!guidance.isEmpty()) {
        text += QStringLiteral("\n\n") + guidance;
    }
    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.role = AIConversationTurn::Role::author;
    turn.text = text;
    turn.date = QDateTime::currentDateTimeUtc();
    turn.scope = Scope::deck;
    turn.editorialIssues = std::int64_t(items.size());
    const QUuid turnID = turn.id;
    const QUuid conversationID = append(std::move(turn), session);
    question_.set(QString());
    perform(std::move(*request), conversationID, turnID, session, service);
}

void AIAssistant::askEditorial(const QSet<QUuid>& ids, DocumentSession& session,
                               AIConnection& connection) {
    askEditorial(ids, session, clientFactory(connection));
}

}  // namespace lumora
