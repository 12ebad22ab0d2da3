// One turn of the assistant: the question becomes an author turn and a request, the service
// call runs on the pool, and its reply, failure or interruption becomes the assistant's turn.
#include "ai/assistant/ai_assistant.h"

#include "ai/ai_connection.h"
#include "ai/assistant/ai_change_applier.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "platform/error_text.h"
#include "platform/pool_job.h"
#include "platform/qstring_text.h"

#include <QDateTime>

#include <algorithm>

namespace lumora {

namespace {

constexpr std::size_t maximumSlides = 60;
constexpr std::int64_t reachableSlides = 200;
constexpr std::size_t maximumSources = 10;
constexpr qsizetype maximumMaterial = 80'000;

AIConversationTurn assistantTurn(QString text, bool failed) {
    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.role = AIConversationTurn::Role::assistant;
    turn.text = std::move(text);
    turn.date = QDateTime::currentDateTimeUtc();
    turn.failed = failed;
    return turn;
}

}  // namespace

AIServiceFactory AIAssistant::clientFactory(AIConnection& connection) {
    // Called synchronously when the turn starts, so the reference is still good.
    return [&connection]() -> std::shared_ptr<const AIService> {
        return std::make_shared<AIServiceClient>(connection.client());
    };
}

void AIAssistant::send(DocumentSession& session, const AIServiceFactory& service) {
    if (running_.peek()) {
        return;
    }
    const QString trimmed = trimmedWhitespaceAndNewlines(question_.peek());
    if (trimmed.isEmpty()) {
        return;
    }
    const std::optional<AIConversation> shown = conversation(session);
    std::vector<AIAssistRequest::Turn> history =
        shown ? shown->history(std::nullopt) : std::vector<AIAssistRequest::Turn>{};
    const Scope asked = scope_.peek();
    const qint64 focus = session.index();
    std::optional<AIAssistRequest> request =
        assistRequest(trimmed, asked, focus, std::move(history), session);
    if (!request) {
        return;
    }
    supersede(session);

    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.role = AIConversationTurn::Role::author;
    turn.text = trimmed;
    turn.date = QDateTime::currentDateTimeUtc();
    turn.scope = asked;
    if (asked != Scope::deck) {
        turn.slide = focus;
    }
    const QUuid turnID = turn.id;
    const QUuid conversationID = append(std::move(turn), session);
    question_.set(QString());
    perform(std::move(*request), conversationID, turnID, session, service);
}

void AIAssistant::send(DocumentSession& session, AIConnection& connection) {
    send(session, clientFactory(connection));
}

std::optional<AIAssistRequest> AIAssistant::assistRequest(
    const QString& question, Scope scope, qint64 focus, std::vector<AIAssistRequest::Turn> history,
    DocumentSession& session) {
    const Deck& deck = session.deck();
    AIAssistRequest request;
    request.schemaVersion = 1;
    request.revision = DeckRevision::revision(deck);
    request.scope = scope;
    if (scope != Scope::deck) {
        request.focus = focus;
    }
    request.question = characterPrefix(question, maximumQuestion);
    // Every slide is measured so the fit sent with the slides in scope is current.
    const std::vector<SlideSummary> measured = session.renderer().measureAll().slides;
    request.slides = AIAssistRequest::slidesOf(deck, scope, focus, measured);
    const AIEditorialState& state = session.editorial().state();
    if (state.origin) {
        request.brief = state.origin->brief;
        if (includeMaterial_.peek()) {
            request.sources = state.origin->sources;
        }
    }
    request.history = std::move(history);

    if (request.slides.empty()) {
        notice_.set(QStringLiteral("Abra uma apresentação com pelo menos um slide."));
        return std::nullopt;
    }
    if (request.slides.size() > maximumSlides) {
        notice_.set(QStringLiteral("A assistência conversa sobre até %1 slides por vez. Escolha o "
                                   "alcance deste slide ou desta seção.")
                        .arg(maximumSlides));
        return std::nullopt;
    }
    if (!withinReach(request.slides) || !validateMaterial(request.sources)) {
        return std::nullopt;
    }
    return request;
}

bool AIAssistant::withinReach(const std::vector<AIAssistRequest::Slide>& slides) {
    if (std::none_of(slides.begin(), slides.end(),
                     [](const AIAssistRequest::Slide& s) { return s.index >= reachableSlides; })) {
        return true;
    }
    notice_.set(QStringLiteral("A assistência alcança os primeiros %1 slides da apresentação.")
                    .arg(reachableSlides));
    return false;
}

bool AIAssistant::validateMaterial(const std::vector<AISource>& sources) {
    if (sources.size() > maximumSources) {
        notice_.set(QStringLiteral("A assistência aceita até 10 fontes por pergunta."));
        return false;
    }
    qsizetype characters = 0;
    for (const AISource& source : sources) {
        for (const AISourcePart& part : source.parts) {
            characters += characterCount(part.text);
        }
    }
    if (characters > maximumMaterial) {
        notice_.set(
            QStringLiteral("O material enviado para uma pergunta pode ter até 80.000 caracteres."));
        return false;
    }
    return true;
}

void AIAssistant::perform(AIAssistRequest request, const QUuid& conversation, const QUuid& turn,
                          DocumentSession& session, const AIServiceFactory& service) {
    running_.set(true);
    notice_.set(std::nullopt);
    waiting_ = Waiting{conversation, turn};

    std::shared_ptr<const AIService> client;
    try {
        client = service();
    } catch (...) {
        task_.reset();
        fail(errorText(std::current_exception()), conversation, session);
        return;
    }
    if (!client) {
        task_.reset();
        fail(QStringLiteral("Não foi possível conectar ao serviço."), conversation, session);
        return;
    }

    // The answer comes back through the event loop; the slot is filled before it can.
    auto job = std::make_shared<std::shared_ptr<PoolJob>>();
    auto sent = std::make_shared<const AIAssistRequest>(std::move(request));
    DocumentSession* const target = &session;
    *job = startPoolJob<AIAssistReply>(
        context_.get(),
        [client, sent](const CancellationToken& cancel) { return client->assist(*sent, cancel); },
        [this, job, sent, conversation, target](PoolOutcome<AIAssistReply> outcome) {
            // A cancelled turn already recorded its interruption; its late answer is dropped.
            if ((*job)->isCancelled()) {
                return;
            }
            if (outcome.error || !outcome.value) {
                fail(errorText(outcome.error), conversation, *target);
            } else {
                receive(*outcome.value, *sent, conversation, *target);
            }
        });
    task_ = *job;
}

void AIAssistant::receive(const AIAssistReply& reply, const AIAssistRequest& request,
                          const QUuid& conversation, DocumentSession& session) {
    if (!reply.changes || reply.changes->changes.empty()) {
        proposal_.set({});
        stale_.set({});
    } else {
        proposalSummary_.set(reply.changes->summary);
        AIChangeApplier::Outcome located =
            AIChangeApplier::preview(reply.changes->changes, session.deck());
        proposal_.set(std::move(located.applied));
        stale_.set(std::move(located.stale));
    }

    AIConversationTurn turn = assistantTurn(reply.answer, false);
    const std::vector<Change>& located = proposal_.peek();
    if (!located.empty() || !stale_.peek().empty()) {
        AIConversationProposal record;
        record.summary = proposalSummary_.peek();
        for (const Change& change : located) {
            record.items.push_back(
                {place(change), change.reason, preview(change, &session.deck()), change.kind});
        }
        record.stale = std::int64_t(stale_.peek().size());
        record.outcome = located.empty() ? Outcome::superseded : Outcome::pending;
        turn.proposal = std::move(record);
    }
    turn.visuals = visualProposals(reply.visuals, request);
    const QUuid turnID = turn.id;
    append(std::move(turn), conversation, session);
    proposalTurn_.set(located.empty() ? std::nullopt : std::optional<QUuid>(turnID));
    waiting_.reset();
    running_.set(false);
}

void AIAssistant::fail(const QString& message, const QUuid& conversation,
                       DocumentSession& session) {
    append(assistantTurn(message, true), conversation, session);
    waiting_.reset();
    running_.set(false);
}

void AIAssistant::cancel(DocumentSession& session) {
    if (!running_.peek()) {
        return;
    }
    if (task_) {
        task_->cancel();
    }
    task_.reset();
    if (waiting_) {
        append(assistantTurn(QStringLiteral("Resposta interrompida."), true),
               waiting_->conversation, session);
    }
    waiting_.reset();
    running_.set(false);
}

void AIAssistant::retry(const QUuid& failedTurn, DocumentSession& session,
                        const AIServiceFactory& service) {
    if (running_.peek()) {
        return;
    }
    const std::optional<AIConversation> shown = conversation(session);
    if (!shown) {
        return;
    }
    const std::vector<AIConversationTurn>& turns = shown->turns;
    const auto failed = std::find_if(turns.begin(), turns.end(), [&](const AIConversationTurn& t) {
        return t.id == failedTurn && t.failed;
    });
    if (failed == turns.end() || failed == turns.begin()) {
        return;
    }
    const AIConversationTurn& asked = *(failed - 1);
    if (asked.role != AIConversationTurn::Role::author || asked.editorialIssues) {
        return;
    }
    const qint64 lastSlide = std::max<qint64>(qint64(session.deck().slides.peek().size()) - 1, 0);
    const qint64 focus = asked.slide ? std::min<qint64>(*asked.slide, lastSlide) : session.index();
    const Scope scope = asked.scope.value_or(scope_.peek());
    std::optional<AIAssistRequest> request =
        assistRequest(asked.text, scope, focus, shown->history(asked.id), session);
    if (!request) {
        return;
    }
    update(shown->id, session, [&](AIConversation& c) {
        std::erase_if(c.turns, [&](const AIConversationTurn& t) { return t.id == failedTurn; });
    });
    perform(std::move(*request), shown->id, asked.id, session, service);
}

void AIAssistant::retry(const QUuid& failedTurn, DocumentSession& session,
                        AIConnection& connection) {
    retry(failedTurn, session, clientFactory(connection));
}

}  // namespace lumora
