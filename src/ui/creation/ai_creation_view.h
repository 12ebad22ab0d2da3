// The window of assisted creation: a header (title, drafts, access), the step column, the
// current step with the notice line under it, and a footer of the step's buttons, plus the
// connection sheet, the drafts popover and the file panel it raises. It owns one workspace
// and one connection for its whole life and holds no logic beyond choosing what to show,
// enabling buttons and forwarding actions: every change goes through the workspace. Actions
// that reach the service pass the connection gate: without a configured connection the
// connection sheet opens and nothing is sent.
#pragma once

#include "ui/creation/creation_context.h"
#include "ui/creation/creation_footer.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace lumora {

class AIConnection;
class AIGenerationStep;
class AIWorkspace;
class DeckDocument;
class Defaults;
class DocumentChooser;
class SecretStore;
struct AIBrief;

namespace ui {

class AIBriefingStep;
class AIDraftsList;
class AIMaterialStep;
class ModelWatcher;
class StepIndicator;

class AICreationView : public QWidget {
  public:
    struct Environment {
        Defaults* defaults = nullptr;
        std::shared_ptr<SecretStore> secrets;
        // Asks for material files; may be null (the import button then does nothing).
        DocumentChooser* chooser = nullptr;
        // Opens a new untitled document window holding the document.
        std::function<void(std::shared_ptr<DeckDocument>)> openDocument;
        // The work file; empty for "<data home>/Lumora/Assistance/current-work.json".
        QString workFile;
        // Where review sessions keep their editorial archive; empty for the default.
        QString editorialFolder;
        // The access code to start from instead of the keyring's (tests).
        std::optional<QString> initialAccessCode;
    };

    explicit AICreationView(Environment environment, QWidget* parent = nullptr);
    ~AICreationView() override;

    AIWorkspace& workspace() const { return *workspace_; }
    AIConnection& connection() const { return *connection_; }
    const AICreationContext& context() const { return *context_; }

    // The connection gate: true when the connection is configured; otherwise opens the
    // connection sheet and returns false.
    bool passConnectionGate();
    // Opens the connection sheet (raised when already open).
    void showConnection();
    // Raises the file panel; the chosen files go to one import.
    void chooseFiles();
    // Opens the drafts popover under the drafts button.
    void showDrafts();
    // "Abrir no editor": the composed deck as a new untitled document; a failure becomes
    // the notice and nothing opens.
    void openResult();

    // For tests and the shell.
    QPushButton* draftsButton() const { return draftsButton_; }
    QPushButton* accessButton() const { return accessButton_; }
    StepIndicator* stepIndicator() const { return indicator_; }
    AIMaterialStep* materialStep() const { return material_; }
    AIBriefingStep* briefingStep() const { return briefing_; }
    AIGenerationStep* generationStep() const { return generation_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* noticeLine() const { return noticeLine_; }
    QLabel* noticeLabel() const { return notice_; }
    QDialog* connectionSheet() const { return connectionSheet_; }
    QFrame* draftsPopover() const { return draftsPopover_; }
    AIDraftsList* draftsList() const;
    const CreationFooter& footer() const { return footer_; }
    // The footer button labelled `label`; null when the footer has none.
    QPushButton* footerButton(const QString& label) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeMiddle();
    QWidget* makeNoticeLine();
    void refresh();
    void refreshFooter();
    void perform(CreationFooterAction action);
    // The brief's change from `before` to the brief now held, as the frame reacts to it.
    void reactToBrief();
    void capAnswer();

    Environment environment_;
    std::unique_ptr<AIWorkspace> workspace_;
    std::unique_ptr<AIConnection> connection_;
    std::unique_ptr<AICreationContext> context_;
    std::uint64_t listener_ = 0;
    std::unique_ptr<AIBrief> shownBrief_;
    bool briefReactionQueued_ = false;

    QPushButton* draftsButton_ = nullptr;
    QPushButton* accessButton_ = nullptr;
    StepIndicator* indicator_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    AIMaterialStep* material_ = nullptr;
    AIBriefingStep* briefing_ = nullptr;
    AIGenerationStep* generation_ = nullptr;
    QWidget* noticeLine_ = nullptr;
    QLabel* notice_ = nullptr;
    QHBoxLayout* footerLayout_ = nullptr;
    CreationFooter footer_;
    bool footerBuilt_ = false;
    std::vector<std::pair<CreationFooterButton, QPushButton*>> footerButtons_;
    QPointer<QDialog> connectionSheet_;
    QPointer<QFrame> draftsPopover_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
