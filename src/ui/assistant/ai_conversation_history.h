// The searchable list of the open document's assistant conversations, shown from the
// assistant panel's header: start a new conversation, reopen an earlier one (the current one
// is marked) or delete one from its context menu. It keeps only its search text; the list
// is asked of the assistant on every change and every action goes through it. While a turn
// runs, the three actions that change conversations are disabled and searching still works.
#pragma once

#include <QColor>
#include <QFrame>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace lumora {

class AIAssistant;
class DocumentSession;
struct AIConversation;

namespace ui {

class ModelWatcher;

// The conversations whose turns contain `query` (trimmed; case ignored, accents kept), in
// the given order; all of them for a blank query.
std::vector<AIConversation> filteredConversations(std::vector<AIConversation> conversations,
                                                  const QString& query);

class AIConversationHistory final : public QWidget {
  public:
    static constexpr int width = 320;
    static constexpr int maximumListHeight = 380;

    // `onOpen` runs after a conversation was opened or a new one started.
    AIConversationHistory(AIAssistant& assistant, DocumentSession& session, const QColor& accent,
                          std::function<void()> onOpen, QWidget* parent = nullptr);
    ~AIConversationHistory() override;

    QLineEdit* searchField() const { return search_; }
    QPushButton* newConversationButton() const { return newConversation_; }
    // The row buttons, in list order.
    std::vector<QPushButton*> rows() const;
    // The text shown instead of rows ("Nada encontrado.", "Nenhuma conversa ainda."), or
    // empty while rows are shown.
    QString emptyText() const;
    // Deletes the conversation of the row, as its context menu does.
    void deleteConversation(const QUuid& id);

    void refresh();

  private:
    QPushButton* makeRow(const AIConversation& conversation, bool current, bool running);

    AIAssistant& assistant_;
    DocumentSession& session_;
    QColor accent_;
    std::function<void()> onOpen_;
    QPushButton* newConversation_ = nullptr;
    QLineEdit* search_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

// The popup that holds the history beside a button of the panel's header; closes itself
// when the user clicks elsewhere or presses Escape.
class AIConversationHistoryPopup final : public QFrame {
  public:
    AIConversationHistoryPopup(AIAssistant& assistant, DocumentSession& session,
                               const QColor& accent, std::function<void()> onOpen, QWidget* parent);
    AIConversationHistory* history() const { return history_; }
    // Shows the popup below `anchor` (or above it when there is no room below).
    void showBeside(QWidget* anchor);

    // The popup was closed, by any means.
    std::function<void()> onClosed;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    AIConversationHistory* history_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
