// The editorial assistant of one document window: what the author is composing, the turn
// in flight, the one notice the panel shows, the change proposal of the latest reply that
// waits to be applied and which conversation the panel shows. The conversations themselves
// live in the document's editorial checklist (DocumentSession::editorial()), so every change
// to them is a write of the checklist's state, saved by its persistence callback.
//
// Main thread only. One turn at a time: while running(), sending, retrying, editorial
// questions, applying a proposal, inserting a visual, starting and opening conversations
// and deleting the awaited one are refused; discarding a proposal or a visual stays allowed.
// The service call of a turn runs on the shared pool; its answer comes back on the main
// thread through the event loop (never a nested one), and an answer that arrives after the
// turn was cancelled, or after the assistant is gone, changes nothing.
//
// Refusals and limits are reported in notice() (the last message wins); failures of the
// service become failed assistant turns of the conversation, never notices. Characters are
// counted as people perceive them (grapheme clusters).
//
// The session handed to an operation must outlive the turn that operation starts.
#pragma once

#include "ai/ai_service.h"
#include "ai/creation/ai_work_archive.h"
#include "ai/records/ai_assist_reply.h"
#include "ai/records/ai_assist_request.h"
#include "ai/records/ai_conversation.h"
#include "ai/records/ai_generated_visual.h"
#include "ai/records/ai_proposal_outcome.h"
#include "ai/records/ai_source.h"
#include "ai/records/ai_visual_proposal.h"
#include "deck/deck_address.h"
#include "platform/observation.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class AIConnection;
class AIEditorialChecklist;
class Deck;
class DocumentSession;
class PoolJob;

// Gives the service a turn talks to, or throws (AIError with the sentence to record).
// Called on the main thread when the turn starts; the service is then used on a pool thread.
using AIServiceFactory = std::function<std::shared_ptr<const AIService>()>;

class AIAssistant {
    // First, so the tracked fields below can name it.
    ObservationRegistrar registrar_;

  public:
    enum class Property : int {
        question,
        scope,
        includeMaterial,
        running,
        notice,
        proposal,
        stale,
        proposalSummary,
        proposalTurn,
        conversationID,
        startsFresh,
        editorialProposalIssueIDs,
        editorialAddresses,
    };

    using Scope = AIAssistRequest::Scope;
    using Change = AIAssistReply::Change;
    using Outcome = AIProposalOutcome;

    // The conversation that awaits a reply and the author turn the reply will answer.
    struct Waiting {
        QUuid conversation;
        QUuid turn;
        bool operator==(const Waiting&) const = default;
    };

    // One suggestion chip of the composer: its label and the question it puts in the field.
    struct Dimension {
        QString label;
        QString question;
        bool operator==(const Dimension&) const = default;
    };
    // The composer's 11 suggestions, in order; each question is unique.
    static const std::vector<Dimension>& dimensions();

    // An idle assistant. The preview images of proposed visuals go into the folder
    // "visual-previews" beside the archive's work file; the folder is not created here.
    explicit AIAssistant(const AIWorkArchive& archive = AIWorkArchive());
    ~AIAssistant();
    AIAssistant(const AIAssistant&) = delete;
    AIAssistant& operator=(const AIAssistant&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // ---- Observable state ----
    // The composer's text; emptied when a question is sent.
    const QString& question() const { return question_.get(); }
    void setQuestion(QString question) { question_.set(std::move(question)); }
    // How much of the deck the next question covers.
    Scope scope() const { return scope_.get(); }
    void setScope(Scope scope) { scope_.set(scope); }
    // Whether the sources of the deck's generation origin travel with each question.
    bool includeMaterial() const { return includeMaterial_.get(); }
    void setIncludeMaterial(bool include) { includeMaterial_.set(include); }
    // A turn is in flight.
    bool running() const { return running_.get(); }
    // The panel's one message; the panel's close button sets none.
    const std::optional<QString>& notice() const { return notice_.get(); }
    void setNotice(std::optional<QString> notice) { notice_.set(std::move(notice)); }
    // The changes of the latest reply located in the deck, waiting to be applied.
    const std::vector<Change>& proposal() const { return proposal_.get(); }
    // The changes of the latest reply whose place was not found.
    const std::vector<Change>& stale() const { return stale_.get(); }
    // The summary line of the latest change set ("Alterações propostas" before any).
    const QString& proposalSummary() const { return proposalSummary_.get(); }
    // The assistant turn whose proposal is pending.
    const std::optional<QUuid>& proposalTurn() const { return proposalTurn_.get(); }
    // The conversation the author opened or the assistant last wrote to.
    const std::optional<QUuid>& conversationID() const { return conversationID_.get(); }
    // The author asked for a new conversation: none is shown until the next question.
    bool startsFresh() const { return startsFresh_.get(); }

    // ---- Untracked state ----
    const std::optional<Waiting>& waiting() const { return waiting_; }
    // Where the preview images of proposed visuals are kept.
    const QString& visualCacheDirectory() const { return visualCacheDirectory_; }

    // ---- Conversations ----
    // The conversation the panel shows: the chosen one while it is stored; otherwise none
    // when a fresh one was asked for; otherwise the most recently updated (the first stored
    // of equal dates).
    std::optional<AIConversation> conversation(DocumentSession& session) const;
    // Every conversation, most recently updated first (equal dates in stored order).
    std::vector<AIConversation> conversations(DocumentSession& session) const;
    // The next question starts a new conversation. Refused while running.
    void startConversation();
    // Shows a stored conversation; opening another one than the shown supersedes the
    // pending proposal. Refused while running and for an id that is not stored.
    void open(const QUuid& id, DocumentSession& session);
    // Removes a stored conversation (one write, also when none matched). Deleting the shown
    // one drops its pending proposal unsettled and asks for a fresh conversation. Refused
    // for the conversation that awaits a reply.
    void deleteConversation(const QUuid& id, DocumentSession& session);
    // "Briefing de “<topic>”" for a deck made by assisted creation; none otherwise.
    std::optional<QString> originLabel(DocumentSession& session) const;

    // ---- The turn ----
    // Sends question() as a new turn of the shown conversation (a new one when none is
    // shown). A blank question does nothing; a limit sets notice() and keeps the question
    // and the pending proposal.
    void send(DocumentSession& session, const AIServiceFactory& service);
    // The same with the connection's client, made when the turn starts: a connection that
    // is not configured gives a failed turn with its message.
    void send(DocumentSession& session, AIConnection& connection);
    // Asks again the question a failed reply of the shown conversation answered; the failed
    // turn is removed and the new reply appended. Does nothing for a turn that did not
    // fail, follows no typed question, or while running.
    void retry(const QUuid& failedTurn, DocumentSession& session, const AIServiceFactory& service);
    void retry(const QUuid& failedTurn, DocumentSession& session, AIConnection& connection);
    // Stops the turn in flight: the awaited conversation gets the failed turn "Resposta
    // interrompida." and whatever the service still answers is dropped.
    void cancel(DocumentSession& session);

    // ---- Proposals ----
    // Where a change goes: "Slide 3 · bloco 1", "Slide 1 · notas", "Novo slide, depois do
    // slide 3", "Remover o slide 5" (positions from 1).
    static QString place(const Change& change);
    // What a change will write, against `deck` (for a removal, the title of the slide it
    // finds there): bullets for items, the notes, a new slide's outline, or the text.
    static QString preview(const Change& change, const Deck* deck);
    // Applies the pending proposal to the session's deck as one undo step named "Aplicar
    // alterações do assistente", settles it and resolves the remarks it fully answered.
    // Changes no longer found are reported in notice(). When nothing could be applied the
    // proposal is settled superseded and no commit is made. Refused while running or
    // without a proposal.
    void apply(DocumentSession& session);
    // Records how the pending proposal ended in its turn, once: afterwards proposalTurn()
    // is none and a second settle does nothing.
    void settle(Outcome outcome, DocumentSession& session);
    // The proposal card's "Descartar": settles the pending proposal as discarded and empties
    // the proposal state (summary kept). Allowed while running; the card decides.
    void discardProposal(DocumentSession& session);

    // ---- Editorial questions ----
    // Asks the service to resolve the pending remarks with these ids, as an author turn of
    // the shown conversation; the reply's located changes become the pending proposal,
    // tied to these remarks. Refusals set notice() (none when no id names a remark).
    void askEditorial(const QSet<QUuid>& ids, DocumentSession& session,
                      const AIServiceFactory& service);
    void askEditorial(const QSet<QUuid>& ids, DocumentSession& session, AIConnection& connection);

    // ---- Proposed visuals ----
    // Inserts the pending visual `id` of the shown conversation's turn `turn` at the end of
    // its slide as one undo step; `bitmapData` (PNG bytes), when given, goes in as an image
    // in place of the visual's own content. True when inserted; a failure sets notice()
    // (none for an unknown or ended proposal) and changes nothing.
    bool insertVisual(const QString& id, const QUuid& turn, DocumentSession& session,
                      const std::optional<QByteArray>& bitmapData = std::nullopt);
    // Marks the visual discarded. Allowed while running; no notice.
    void discardVisual(const QString& id, const QUuid& turn, DocumentSession& session);

  private:
    // ---- Conversation helpers ----
    // Settles the pending proposal superseded, supersedes every pending visual of every
    // conversation (one write each) and empties the proposal state (summary kept).
    void supersede(DocumentSession& session);
    // Runs `body` on the first stored conversation with this id (one write), then sets its
    // `updated` to now (a second write). Nothing for an id that is not stored.
    void update(const QUuid& id, DocumentSession& session,
                const std::function<void(AIConversation&)>& body);
    // Appends to the shown conversation, or to a new one at the end of the store; answers
    // the id of the conversation that received the turn.
    QUuid append(AIConversationTurn turn, DocumentSession& session);
    // Appends to the given conversation; nothing when it is no longer stored.
    void append(AIConversationTurn turn, const QUuid& conversation, DocumentSession& session);
    // Empties proposal, stale and the editorial ties of the proposal.
    void clearProposal();

    // ---- Turn helpers ----
    // The request for a question, or none with notice() set when a limit is hit.
    std::optional<AIAssistRequest> assistRequest(const QString& question, Scope scope, qint64 focus,
                                                 std::vector<AIAssistRequest::Turn> history,
                                                 DocumentSession& session);
    // False, with notice() set, when the sources exceed 10 or 80,000 characters of text.
    bool validateMaterial(const std::vector<AISource>& sources);
    // False, with notice() set, when a slide lies at position 200 or later.
    bool withinReach(const std::vector<AIAssistRequest::Slide>& slides);
    // The factory of the connection's client; called when the turn starts.
    static AIServiceFactory clientFactory(AIConnection& connection);
    // The longest question sent, in characters (a longer one is cut, not refused).
    static constexpr qsizetype maximumQuestion = 1000;
    // Marks the turn under way and starts the service call.
    void perform(AIAssistRequest request, const QUuid& conversation, const QUuid& turn,
                 DocumentSession& session, const AIServiceFactory& service);
    // The reply and failure steps of the turn `job` started.
    void receive(const AIAssistReply& reply, const AIAssistRequest& request,
                 const QUuid& conversation, DocumentSession& session);
    void fail(const QString& message, const QUuid& conversation, DocumentSession& session);

    // ---- Proposal helpers ----
    // The preview of a slide to be inserted: its title and its blocks' texts or bulleted
    // items, one entry a line, empty entries left out.
    static QString outline(const AIAssistReply::NewSlide& slide);

    // ---- Editorial helpers ----
    // The request of an editorial question, or none (notice() set when a limit is hit).
    std::optional<AIAssistRequest> editorialRequest(const QSet<QUuid>& ids,
                                                    DocumentSession& session);

    // ---- Visual helpers (ai_assistant_visuals.cpp) ----
    // The proposals of a reply's visuals, in reply order, leaving out (with a notice) those
    // aimed outside the request, failing validation or that cannot be cached.
    std::vector<AIVisualProposal> visualProposals(const std::vector<AIGeneratedVisual>& visuals,
                                                  const AIAssistRequest& request);
    // Applies `change` to the stored proposal `id` of turn `turn` of the shown conversation
    // (one write); nothing when any of them is missing.
    void changeVisual(const QString& id, const QUuid& turn, DocumentSession& session,
                      const std::function<void(AIVisualProposal&)>& change);

    Tracked<QString> question_;
    Tracked<Scope> scope_;
    Tracked<bool> includeMaterial_;
    Tracked<bool> running_;
    Tracked<std::optional<QString>> notice_;
    Tracked<std::vector<Change>> proposal_;
    Tracked<std::vector<Change>> stale_;
    Tracked<QString> proposalSummary_;
    Tracked<std::optional<QUuid>> proposalTurn_;
    Tracked<std::optional<QUuid>> conversationID_;
    Tracked<bool> startsFresh_;
    // The remarks the pending proposal answers, and their addresses when they were asked.
    Tracked<QSet<QUuid>> editorialProposalIssueIDs_;
    Tracked<QHash<QUuid, DeckAddress>> editorialAddresses_;

    // The service call of the latest turn, until the next turn replaces it or a cancel.
    std::shared_ptr<PoolJob> task_;
    QString visualCacheDirectory_;
    std::optional<Waiting> waiting_;
    // Receives the answers of the pool; gone with the assistant, and no answer with it.
    std::unique_ptr<QObject> context_;
};

}  // namespace lumora
