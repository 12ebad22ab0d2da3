// The assistant's state and its conversations: choosing, starting, opening, appending to,
// updating and deleting them, and ending a pending proposal.
#include "ai/assistant/ai_assistant.h"

#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "platform/pool_job.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace lumora {

namespace {

const AIEditorialState& stateOf(DocumentSession& session) {
    return session.editorial().state();
}

QDateTime now() {
    return QDateTime::currentDateTimeUtc();
}

}  // namespace

const std::vector<AIAssistant::Dimension>& AIAssistant::dimensions() {
    static const std::vector<Dimension> list = {
        {QStringLiteral("Narrativa"),
         QStringLiteral("A sequência sustenta o objetivo? Onde a narrativa perde força?")},
        {QStringLiteral("Repetições"),
         QStringLiteral("Alguma ideia aparece duas vezes com outras palavras?")},
        {QStringLiteral("Duração"),
         QStringLiteral("O volume de texto cabe na duração pretendida?")},
        {QStringLiteral("Clareza"),
         QStringLiteral("Que frases pedem releitura para serem entendidas?")},
        {QStringLiteral("Enxugar"),
         QStringLiteral("Enxugue o texto sem perder as ideias principais.")},
        {QStringLiteral("Continuar"),
         QStringLiteral("Proponha um slide que dê sequência natural a este.")},
        {QStringLiteral("Título"), QStringLiteral("Proponha um título mais forte e mais curto.")},
        {QStringLiteral("Notas"),
         QStringLiteral("Escreva notas de apresentação com o que dizer além do que está na tela.")},
        {QStringLiteral("ASCII"),
         QStringLiteral("Gere um diagrama ASCII que explique as relações deste slide. Se faltar "
                        "contexto, pergunte o que quero representar.")},
        {QStringLiteral("Mermaid"),
         QStringLiteral("Gere um diagrama Mermaid que explique o fluxo deste slide. Se faltar "
                        "contexto, pergunte o que quero representar.")},
        {QStringLiteral("Imagem"),
         QStringLiteral("Gere uma imagem para representar a ideia principal deste slide, sem "
                        "texto na imagem.")},
    };
    return list;
}

AIAssistant::AIAssistant(const AIWorkArchive& archive)
    : question_(registrar_, int(Property::question)),
      scope_(registrar_, int(Property::scope), Scope::slide),
      includeMaterial_(registrar_, int(Property::includeMaterial), false),
      running_(registrar_, int(Property::running), false),
      notice_(registrar_, int(Property::notice)),
      proposal_(registrar_, int(Property::proposal)),
      stale_(registrar_, int(Property::stale)),
      proposalSummary_(registrar_, int(Property::proposalSummary),
                       QStringLiteral("Alterações propostas")),
      proposalTurn_(registrar_, int(Property::proposalTurn)),
      conversationID_(registrar_, int(Property::conversationID)),
      startsFresh_(registrar_, int(Property::startsFresh), false),
      editorialProposalIssueIDs_(registrar_, int(Property::editorialProposalIssueIDs)),
      editorialAddresses_(registrar_, int(Property::editorialAddresses)),
      visualCacheDirectory_(QDir(archive.folder()).filePath(QStringLiteral("visual-previews"))),
      context_(std::make_unique<QObject>()) {}

AIAssistant::~AIAssistant() {
    // The pool may still be working for the last turn; its answer goes nowhere now.
    if (task_) {
        task_->cancel();
    }
}

std::optional<AIConversation> AIAssistant::conversation(DocumentSession& session) const {
    const std::vector<AIConversation>& stored = stateOf(session).conversations;
    if (const std::optional<QUuid>& id = conversationID_.get()) {
        const auto chosen = std::find_if(stored.begin(), stored.end(),
                                         [&](const AIConversation& c) { return c.id == *id; });
        if (chosen != stored.end()) {
            return *chosen;
        }
    }
    if (startsFresh_.get() || stored.empty()) {
        return std::nullopt;
    }
    // The latest; max_element keeps the first of equal dates.
    return *std::max_element(
        stored.begin(), stored.end(),
        [](const AIConversation& a, const AIConversation& b) { return a.updated < b.updated; });
}

std::vector<AIConversation> AIAssistant::conversations(DocumentSession& session) const {
    std::vector<AIConversation> list = stateOf(session).conversations;
    std::stable_sort(
        list.begin(), list.end(),
        [](const AIConversation& a, const AIConversation& b) { return a.updated > b.updated; });
    return list;
}

void AIAssistant::startConversation() {
    if (running_.peek()) {
        return;
    }
    conversationID_.set(std::nullopt);
    startsFresh_.set(true);
    notice_.set(std::nullopt);
}

void AIAssistant::open(const QUuid& id, DocumentSession& session) {
    if (running_.peek()) {
        return;
    }
    const std::vector<AIConversation>& stored = stateOf(session).conversations;
    if (std::none_of(stored.begin(), stored.end(),
                     [&](const AIConversation& c) { return c.id == id; })) {
        return;
    }
    const std::optional<AIConversation> shown = conversation(session);
    if (!shown || shown->id != id) {
        supersede(session);
    }
    conversationID_.set(id);
    startsFresh_.set(false);
    notice_.set(std::nullopt);
}

void AIAssistant::deleteConversation(const QUuid& id, DocumentSession& session) {
    if (running_.peek() && waiting_ && waiting_->conversation == id) {
        return;
    }
    const std::optional<AIConversation> shown = conversation(session);
    if (shown && shown->id == id) {
        // The pending proposal goes with its conversation, unsettled.
        clearProposal();
        proposalTurn_.set(std::nullopt);
        conversationID_.set(std::nullopt);
        startsFresh_.set(true);
    }
    session.editorial().modify([&](AIEditorialState& state) {
        std::erase_if(state.conversations, [&](const AIConversation& c) { return c.id == id; });
    });
}

std::optional<QString> AIAssistant::originLabel(DocumentSession& session) const {
    const std::optional<AIGenerationRequest>& origin = stateOf(session).origin;
    if (!origin) {
        return std::nullopt;
    }
    return QStringLiteral("Briefing de \u201C") + origin->brief.topic + QStringLiteral("\u201D");
}

void AIAssistant::clearProposal() {
    proposal_.set({});
    stale_.set({});
    editorialProposalIssueIDs_.set({});
    editorialAddresses_.set({});
}

void AIAssistant::supersede(DocumentSession& session) {
    settle(Outcome::superseded, session);
    AIEditorialChecklist& checklist = session.editorial();
    // One write per visual, as each is its own record of the conversation.
    const std::vector<AIConversation>& stored = checklist.state().conversations;
    for (std::size_t c = 0; c < stored.size(); ++c) {
        for (std::size_t t = 0; t < stored[c].turns.size(); ++t) {
            for (std::size_t v = 0; v < stored[c].turns[t].visuals.size(); ++v) {
                if (stored[c].turns[t].visuals[v].outcome != Outcome::pending) {
                    continue;
                }
                checklist.modify([&](AIEditorialState& state) {
                    state.conversations[c].turns[t].visuals[v].outcome = Outcome::superseded;
                });
            }
        }
    }
    clearProposal();
}

void AIAssistant::settle(Outcome outcome, DocumentSession& session) {
    const std::optional<QUuid> turnID = proposalTurn_.peek();
    if (!turnID) {
        return;
    }
    proposalTurn_.set(std::nullopt);
    AIEditorialChecklist& checklist = session.editorial();
    const std::vector<AIConversation>& stored = checklist.state().conversations;
    for (std::size_t c = 0; c < stored.size(); ++c) {
        const std::vector<AIConversationTurn>& turns = stored[c].turns;
        const auto turn =
            std::find_if(turns.begin(), turns.end(),
                         [&](const AIConversationTurn& t) { return t.id == *turnID; });
        if (turn == turns.end()) {
            continue;
        }
        const std::size_t t = std::size_t(turn - turns.begin());
        checklist.modify([&](AIEditorialState& state) {
            std::optional<AIConversationProposal>& proposal =
                state.conversations[c].turns[t].proposal;
            if (proposal) {
                proposal->outcome = outcome;
            }
        });
    }
}

void AIAssistant::discardProposal(DocumentSession& session) {
    settle(Outcome::discarded, session);
    clearProposal();
}

void AIAssistant::update(const QUuid& id, DocumentSession& session,
                         const std::function<void(AIConversation&)>& body) {
    AIEditorialChecklist& checklist = session.editorial();
    const std::vector<AIConversation>& stored = checklist.state().conversations;
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [&](const AIConversation& c) { return c.id == id; });
    if (found == stored.end()) {
        return;
    }
    const std::size_t index = std::size_t(found - stored.begin());
    checklist.modify([&](AIEditorialState& state) { body(state.conversations[index]); });
    // The body may have changed the array through the checklist; find the conversation again.
    checklist.modify([&](AIEditorialState& state) {
        if (index < state.conversations.size() && state.conversations[index].id == id) {
            state.conversations[index].updated = now();
        }
    });
}

QUuid AIAssistant::append(AIConversationTurn turn, DocumentSession& session) {
    if (const std::optional<AIConversation> shown = conversation(session)) {
        update(shown->id, session,
               [&](AIConversation& conversation) { conversation.turns.push_back(turn); });
        conversationID_.set(shown->id);
        return shown->id;
    }
    AIConversation created;
    created.id = QUuid::createUuid();
    created.created = now();
    created.updated = created.created;
    created.turns.push_back(std::move(turn));
    const QUuid id = created.id;
    session.editorial().modify(
        [&](AIEditorialState& state) { state.conversations.push_back(std::move(created)); });
    conversationID_.set(id);
    startsFresh_.set(false);
    return id;
}

void AIAssistant::append(AIConversationTurn turn, const QUuid& conversation,
                         DocumentSession& session) {
    update(conversation, session, [&](AIConversation& c) { c.turns.push_back(turn); });
}

}  // namespace lumora
