// The bottom region of the assistant panel, where the author writes to the assistant: the
// suggestion chips, the switch that sends the generation material along, the scope keys,
// the message field with its send or stop button, and a one-line key hint. It keeps no
// state of its own: the text, the scope and the material switch live in the assistant, and
// the turn is started and stopped there. Return sends, Alt+Return breaks a line and
// Ctrl+. stops a running turn.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QShortcut;

namespace lumora {

class AIAssistant;
class AIConnection;
class DocumentSession;

namespace ui {

class AssistantMessageField;
class AssistantMessageFrame;
class AssistantSuggestionChip;
class LampSelector;
class ModelWatcher;

// The composer's round button: send (an arrow on the accent, grey while nothing can be sent)
// or stop (a square on grey).
class AssistantRoundButton;

class AIAssistantComposer final : public QWidget {
  public:
    static const QString keyHint;

    AIAssistantComposer(DocumentSession& session, AIAssistant& assistant, AIConnection& connection,
                        std::function<void()> onConnect, QWidget* parent = nullptr);
    ~AIAssistantComposer() override;

    void setAccent(const QColor& accent);
    // Gives the message field the keyboard focus.
    void focusField();
    bool isComposing() const;

    // The question holds more than white space and no turn runs.
    bool canSend() const;
    // What Return and the send button do: nothing unless canSend(); with the connection not
    // configured the host's connection settings open and the question stays; otherwise the
    // assistant sends it.
    void send();

    AssistantMessageField* field() const { return field_; }
    const std::vector<AssistantSuggestionChip*>& chips() const { return chips_; }
    LampSelector* scopeSelector() const { return scope_; }
    QCheckBox* materialToggle() const { return material_; }
    QLabel* materialHint() const { return materialHint_; }
    QWidget* materialRow() const { return materialRow_; }
    // The button shown now: the send button, or the stop button while a turn runs.
    QWidget* sendButton() const;
    QWidget* stopButton() const;

    void refresh();

  private:
    // Lights every part in `accent_`.
    void applyAccent();

    DocumentSession& session_;
    AIAssistant& assistant_;
    AIConnection& connection_;
    std::function<void()> onConnect_;
    QColor accent_;
    std::vector<AssistantSuggestionChip*> chips_;
    QWidget* materialRow_ = nullptr;
    QCheckBox* material_ = nullptr;
    QLabel* materialHint_ = nullptr;
    LampSelector* scope_ = nullptr;
    AssistantMessageField* field_ = nullptr;
    AssistantMessageFrame* frame_ = nullptr;
    AssistantRoundButton* send_ = nullptr;
    AssistantRoundButton* stop_ = nullptr;
    QShortcut* stopShortcut_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
