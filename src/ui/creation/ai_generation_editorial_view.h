// The sheet in which the user works through the service's remarks on a generated deck
// before opening it: the deck on a stage with slide navigation beside the editorial
// assistant. It runs its own editing session over a review document and writes every change
// of the deck text or of the checklist back into the work at once, so the deck later opened
// from the creation window and a resumed work carry them. It never opens the deck itself.
// Window-modal, 900 × 680; while its assistant answers it cannot be closed. The session and
// the assistant are the sheet's own, made anew each time it is presented. Main thread only.
#pragma once

#include "ai/creation/ai_work_archive.h"
#include "ai/records/ai_editorial_state.h"
#include "ui/ai/ai_connection_view.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QUndoStack;

namespace lumora {

class AIAssistant;
class AIConnection;
class DeckDocument;
class Defaults;
class DocumentSession;
class SlideStage;

namespace ui {
class AIAssistantPanel;
class ModelWatcher;
}  // namespace ui

class AIGenerationEditorialView : public QDialog {
  public:
    struct Environment {
        // The standard defaults store the session reads its settings from.
        Defaults* defaults = nullptr;
        // The connection shared with the creation window.
        AIConnection* connection = nullptr;
        // Stores the text and the checklist into the work (and the work file).
        std::function<void(const QString& markdown, const AIEditorialState& state)> persist;
        // Where the session's editorial archive lives; the default folder when empty.
        QString editorialFolder;
        // The work archive beside whose work file the sheet's assistant keeps its previews.
        AIWorkArchive workArchive;
    };

    AIGenerationEditorialView(std::shared_ptr<DeckDocument> document, Environment environment,
                              QWidget* parent = nullptr);
    ~AIGenerationEditorialView() override;

    DocumentSession& session() const { return *session_; }
    AIAssistant& assistant() const { return *assistant_; }
    const std::shared_ptr<DeckDocument>& document() const { return document_; }
    QUndoStack& undoStack() const { return *undo_; }
    SlideStage* stage() const { return stage_; }
    // The assistant beside the stage; none without a connection.
    ui::AIAssistantPanel* panel() const { return panel_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QLabel* positionLabel() const { return position_; }
    // The connection sheet while it is shown over this one.
    AIConnectionView* connectionSheet() const { return connectionSheet_; }

    // The assistant's connect action: the connection sheet over this one.
    void showConnection();

    // "Slide <n> de <count>".
    static QString positionText(int index, int count);

    // Refused while the assistant answers.
    void reject() override;
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeStageColumn();
    void save();
    void refresh();
    bool assistantRunning() const;

    std::shared_ptr<DeckDocument> document_;
    Environment environment_;
    std::unique_ptr<QUndoStack> undo_;
    std::unique_ptr<DocumentSession> session_;
    std::unique_ptr<AIAssistant> assistant_;
    std::unique_ptr<ui::ModelWatcher> watcher_;
    std::uint64_t textListener_ = 0;
    std::uint64_t editorialListener_ = 0;
    bool shown_ = false;
    bool saving_ = false;
    SlideStage* stage_ = nullptr;
    ui::AIAssistantPanel* panel_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* position_ = nullptr;
    QPointer<AIConnectionView> connectionSheet_;
};

}  // namespace lumora
