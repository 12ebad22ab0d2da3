// The one model behind the assisted-creation window: the imported material, the brief, the
// generation job on the service as the work file records it, the user's copy of the job's
// outline, the editing limits the service granted, the reports on the finished deck and the
// one notice line the window shows.
//
// Main thread only. Every field a view reads is Tracked (platform/observation.h): assigning
// an equal value notifies nobody. The operations never throw to the window and return at
// once; what they cannot do becomes `notice`, and long work runs as an AIWorkspaceTask whose
// blocking service calls go to the shared pool. The workspace keeps one slot, `task`, for
// its current task: a new task replaces the handle without cancelling the old one, and only
// cancel(connection) cancels the task in the slot and waits for its end. Tasks continue only
// while the workspace lives; the AIConnection handed to an operation must outlive it.
//
// The operations are spread over files by concern: the workspace, its restore and derived
// flags, the job road, outline review, cancellation and restart (ai_workspace*.cpp of this
// folder); material intake, fit inspection and relief, finishing, drafts and the research
// re-check in files of their own.
#pragma once

#include "ai/ai_connection.h"
#include "ai/ai_service.h"
#include "ai/creation/ai_fit_finding.h"
#include "ai/creation/ai_work.h"
#include "ai/creation/ai_work_archive.h"
#include "ai/creation/ai_workspace_task.h"
#include "ai/import/research_verifier.h"
#include "ai/records/ai_brief.h"
#include "ai/records/ai_editorial_state.h"
#include "ai/records/ai_job.h"
#include "ai/records/ai_outline.h"
#include "ai/records/ai_service_limits.h"
#include "ai/records/ai_source.h"
#include "platform/observation.h"
#include "platform/pool_job.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class DeckDocument;

class AIWorkspace {
    // First, so the tracked fields below can name it.
    ObservationRegistrar registrar_;

  public:
    enum class Property : int {
        sources,
        brief,
        pastedText,
        pageAddress,
        importing,
        running,
        cancelling,
        notice,
        work,
        step,
        drafts,
        wantsOutlineReview,
        checkingBrief,
        pendingBriefQuestion,
        clarificationAnswer,
        outlineReview,
        limits,
        fitFindings,
        checkingFit,
        relieved,
        researchChecks,
    };

    // The job is fetched this often while it runs.
    static constexpr std::chrono::milliseconds pollingInterval{2000};
    // The most characters of material, over all sources.
    static constexpr std::int64_t maximumCharacters = 80'000;
    // The most sources of one generation.
    static constexpr int maximumSources = 10;
    // The longest clarifying question shown to the user.
    static constexpr int maximumQuestionLength = 240;

    // Restores an unfinished generation from the archive's work file (an unreadable one
    // sets the notice "Não foi possível recuperar o trabalho anterior. O arquivo foi
    // mantido para recuperação." and stays on disk) and lists the parked drafts (none when
    // the folder cannot be listed). Sends nothing and never fails.
    explicit AIWorkspace(AIWorkArchive archive = AIWorkArchive());
    // Cancels the task in the slot and the import; nothing continues afterwards.
    ~AIWorkspace();
    AIWorkspace(const AIWorkspace&) = delete;
    AIWorkspace& operator=(const AIWorkspace&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // ---- Observable fields (written by the operations and, where noted, by the window) --

    // The material, in the order added (intake; the material step removes entries).
    Tracked<std::vector<AISource>> sources;
    // What the deck is to be; starts as AIBrief{} (15 minutes, 8 slides, "pt-BR",
    // "#2DD4A8"). The briefing step edits it.
    Tracked<AIBrief> brief;
    // Pasted text and a web address typed in the material step, not yet added.
    Tracked<QString> pastedText;
    Tracked<QString> pageAddress;
    // A file or page import runs.
    Tracked<bool> importing;
    // A task of the job road runs: tracking and polling, outline confirmation or cancelling.
    Tracked<bool> running;
    // A cancellation of the job is in flight.
    Tracked<bool> cancelling;
    // The one message line of the window; none hides it. The window may clear it.
    Tracked<std::optional<QString>> notice;
    // The generation in progress: the in-memory copy of the work file.
    Tracked<std::optional<AIWork>> work;
    // The wizard step: 0 "Material", 1 "Briefing", anything else "Apresentação". The window
    // moves between 0 and 1.
    Tracked<int> step;
    // The parked generations, newest first.
    Tracked<std::vector<AIDraftSummary>> drafts;
    // The job is to stop after planning until the user confirms the outline (briefing step).
    Tracked<bool> wantsOutlineReview;
    // The clarifying-question request is in flight.
    Tracked<bool> checkingBrief;
    // The service's clarifying question awaiting the user's answer; the window clears it
    // for "Continuar sem responder" and when the topic changes.
    Tracked<std::optional<AIBriefQuestion>> pendingBriefQuestion;
    // The user's answer to the pending question (briefing step).
    Tracked<QString> clarificationAnswer;
    // The user's editable copy of the outline of a job awaiting confirmation.
    Tracked<std::optional<AIOutline>> outlineReview;
    // The editing limits of outline entries, as the last access check reported them.
    Tracked<AIServiceLimits> limits;
    // Crowded or title-shrunk slides of the finished deck, from the last inspection.
    Tracked<std::vector<AIFitFinding>> fitFindings;
    // A fit inspection or relief runs.
    Tracked<bool> checkingFit;
    // The deck Markdown after corrections; when set it replaces the converted draft.
    Tracked<std::optional<QString>> relieved;
    // The outcome of re-reading each cited web page, in the job's research order.
    Tracked<std::vector<AIResearchCheck>> researchChecks;

    // ---- Plain fields (not observed) -------------------------------------------------

    // The research sources as re-read here, those not confirmed carrying a warning.
    std::vector<AISource> verified;
    // The one slot for the current task (brief check, tracking, confirmation, cancelling,
    // intake, relief). The window's "Cancelar leitura" cancels it and `importTask`.
    std::shared_ptr<AIWorkspaceTask> task;
    // The read of one local file on the pool, while one runs.
    std::shared_ptr<PoolJob> importTask;
    // The work file and drafts folder; never replaced.
    const AIWorkArchive archive;

    // ---- Derived values (observable through the fields they read) ---------------------

    // The user-perceived characters of every part of every source.
    std::int64_t characterCount() const;
    // A work exists, or the road, an import or the brief check runs: the material and
    // brief are frozen.
    bool locked() const;
    // A valid brief, at most 80,000 characters of material, and nothing running, importing
    // or checking the brief. Does not look at `work`.
    bool canGenerate() const;

    // ---- Generation job road ------------------------------------------------------------

    // "Gerar apresentação" and "Responder e gerar": does nothing unless canGenerate(). With
    // a pending question, sends the trimmed answer as the brief's clarification (nothing
    // happens for a blank answer) and generates. Otherwise asks the service for one
    // clarifying question (at most 240 characters) and shows it, or generates at once when
    // there is none or the question could not be asked.
    void checkBriefAndGenerate(AIConnection& connection);
    // "Continuar sem responder": validates the request, writes a new work with a fresh
    // idempotency key to the work file before anything is sent, moves to step 2 and
    // tracks the job. Resumes instead while a work exists.
    void generate(AIConnection& connection);
    // "Retomar acompanhamento": fetches the recorded job again, or repeats the creation
    // under the same key when no reply was recorded; only at the address the work was
    // created at ("Reconecte ao mesmo serviço usado nesta geração para retomá-la.").
    void resume(AIConnection& connection);

    // ---- Outline review, cancellation and restart ---------------------------------------

    // The work's job waits for the user's outline.
    bool isAwaitingOutline() const;
    // The outline under review has fewer entries than the service allows, resp. more.
    bool canAddOutlineEntry() const;
    bool canRemoveOutlineEntry() const;
    // Swaps an entry with the one `offset` places away (-1 up, +1 down); nothing happens
    // when either lies outside the list.
    void moveOutlineEntry(int index, int offset);
    // Inserts an empty entry after `index` (clamped to the list), carrying the source ids
    // of the entry at `index` when there is one.
    void addOutlineEntry(int index);
    void removeOutlineEntry(int index);
    // Checks the outline (blank texts, the line limit, the slide count range; each its
    // notice), sends it, takes its length as the brief's slide count when that differs and
    // follows the job again.
    void confirmOutline(AIConnection& connection);
    // Cancels the task in the slot, waits for its end, then asks the service to cancel the
    // job and records the reply. Refused before the service acknowledged the job.
    void cancel(AIConnection& connection);
    // Discards a finished attempt (deletes the work file) and returns to step 0 with the
    // same material and brief.
    void startAnother();

    // ---- Material intake ------------------------------------------------------------

    // Reads the chosen files in order (saved ".html"/".htm" pages through the page reader,
    // the rest on the pool); the first failure names its file in the notice and stops.
    void importFiles(const QStringList& paths);
    // Adds `pastedText` as the source "Texto colado" and clears the field.
    void addPasted();
    // Reads the page at `pageAddress` and clears the field.
    void addPage();

    // ---- Fit inspection and relief --------------------------------------------------

    // Measures every slide of the composed deck; replaces `fitFindings` (empty on any
    // failure). `done` runs on the main thread when it has ended, also when it did nothing.
    void inspectFit(CancellationToken cancel = {}, std::function<void()> done = {});
    // The findings whose ratio is below 0.72, in order.
    std::vector<AIFitFinding> crowdedSlides() const;
    // Splits the crowded slides, in up to three split-and-measure rounds.
    void relieveCrowdedSlides();

    // ---- Finishing ------------------------------------------------------------------

    // The review checklist of the finished generation: the stored one, or one built from
    // the service's review. Throws AIError ("Aguarde a conclusão da geração." or the
    // converter's sentence).
    AIEditorialState editorialState();
    // A new untitled document of the composed deck with its checklist, after storing the
    // checklist in the work file. Throws as editorialState() and the archive's write.
    std::shared_ptr<DeckDocument> makeEditorialDocument();
    // Keeps corrections of the text (and the checklist, when given) in `relieved` and the
    // work file; a failed write becomes the notice.
    void persistEditorial(const QString& markdown,
                          const std::optional<AIEditorialState>& state = std::nullopt);

    // ---- Drafts ---------------------------------------------------------------------

    // Parks the work as a draft and leaves a blank workspace.
    void saveAsDraft();
    // No work, nothing running, no sources and the blank brief.
    bool canResumeDraft() const;
    // Makes the draft of that id the current work; nothing happens for an unknown id.
    void resumeDraft(const QString& id);

    // ---- Research verification ------------------------------------------------------

    // Re-reads the web pages the completed job cites and fills `researchChecks` and
    // `verified`. `done` runs on the main thread when it has ended.
    void verifyResearch(const AIJob& job, std::function<void()> done = {});
    // The checks that need the user's attention (every outcome but `confirmed`).
    std::vector<AIResearchCheck> unverifiedResearch() const;

    // ---- For tests --------------------------------------------------------------------

    // The wait between two fetches of the job; pollingInterval unless a test shortens it.
    void setPollingIntervalForTesting(std::chrono::milliseconds interval) {
        pollingInterval_ = interval;
    }

  private:
    // Called with the outcome of a step of a task: none when it succeeded, otherwise its
    // error (a CancellationError for a cancellation).
    using Completion = std::function<void(std::exception_ptr)>;

    // Makes a stored generation current (restore and draft resume).
    void apply(const AIWork& stored);
    // A new task in the slot, replacing the previous handle without cancelling it. Every
    // path of the task ends with its finish(): cancel(connection) waits for that before it
    // sends anything.
    std::shared_ptr<AIWorkspaceTask> beginTask();

    // Starts the tracking task of the current work with `service`.
    void track(std::shared_ptr<const AIService> service);
    // Records `job`, then fetches it every polling interval until it stops; a completed job
    // is re-checked and inspected before `done` runs.
    void poll(std::shared_ptr<const AIService> service, const AIJob& job,
              std::shared_ptr<AIWorkspaceTask> tracking, Completion done);
    // Writes the job into a copy of the work and the work file, then makes the copy
    // current; takes the outline of a job awaiting it when none is under review. Throws
    // the write's error, leaving `work` as it was.
    void record(const AIJob& job);

    // The deck Markdown of the finished generation: `relieved` when set, else the converted
    // draft. Throws AIError "Aguarde a conclusão da geração." or the converter's error.
    QString composedMarkdown() const;
    // "<work file folder>/visuals/<key reduced to letters, numbers and '-'>".
    QString visualDirectory() const;
    // Appends a source within the limits, or throws AIError "O piloto aceita até 10 fontes
    // e 80.000 caracteres no total.".
    void append(const AISource& source);

    std::chrono::milliseconds pollingInterval_ = pollingInterval;
    // Receives the answers of pool calls and waits; gone with the workspace, so nothing
    // continues after it.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace lumora
