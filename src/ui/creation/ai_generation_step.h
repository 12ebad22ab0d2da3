// The third step of the creation window ("Apresentação"): the server-side job while it runs
// and what it produced when it ends. A status title with its progress, the job's error, the
// planned outline (read-only, or the outline editor while the job waits for confirmation),
// the service's review with the way into the review sheet, the research and fit reports and
// the closing hint. It only reads the workspace and calls its operations; the step's action
// buttons live in the window's footer. Main thread only.
#pragma once

#include "ai/creation/ai_fit_finding.h"
#include "ai/import/research_verifier.h"
#include "ai/records/ai_editorial_state.h"
#include "ai/records/ai_job.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace lumora {

class AIConnection;
struct AICreationContext;
class AIOutlineEditor;
class AIWorkspace;
class DeckDocument;
class Defaults;

namespace ui {
class ModelWatcher;
}

class AIGenerationStep : public QWidget {
  public:
    struct Environment {
        // The connection shared with the window and the defaults store, for the review sheet.
        AIConnection* connection = nullptr;
        Defaults* defaults = nullptr;
        // Where the review sheet's session keeps its editorial archive; default when empty.
        QString editorialFolder;
        // Presents the review sheet over a document; by default the sheet opens window-modal
        // over this step's window. Tests replace it.
        std::function<void(std::shared_ptr<DeckDocument>)> presentReview;
    };

    // `workspace` and what `environment` points to must outlive the step.
    AIGenerationStep(AIWorkspace& workspace, Environment environment, QWidget* parent = nullptr);
    // Over the creation window's workspace, connection, defaults and editorial folder.
    explicit AIGenerationStep(const AICreationContext& context, QWidget* parent = nullptr);
    ~AIGenerationStep() override;

    AIOutlineEditor* outlineEditor() const { return outlineEditor_; }

    // "Conferir apontamentos e propor ajustes…": builds the review document and presents
    // the sheet over it; a failure becomes the workspace's notice and nothing opens.
    void review();

  private:
    // What the step shows; the parts are rebuilt only when it changes.
    struct Shown {
        std::optional<AIJob> job;
        bool hasWork = false;
        bool running = false;
        bool checkingFit = false;
        bool awaitingOutline = false;
        // The outline editor is shown: awaiting the outline with a copy under review.
        bool editing = false;
        std::optional<AIEditorialState> editorialState;
        std::vector<AIResearchCheck> researchChecks;
        bool anyUnverified = false;
        std::vector<AIFitFinding> fitFindings;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    void build(const Shown& shown);
    void presentSheet(std::shared_ptr<DeckDocument> document);

    AIWorkspace& workspace_;
    Environment environment_;
    QVBoxLayout* before_ = nullptr;
    QVBoxLayout* after_ = nullptr;
    QVBoxLayout* outlineSlot_ = nullptr;
    QWidget* readOnlyOutline_ = nullptr;
    AIOutlineEditor* outlineEditor_ = nullptr;
    std::optional<Shown> shown_;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
