// The view of one document's editorial assistant: a single column with a header (title,
// current conversation, history and new-conversation buttons), the document's editorial
// checklist while it holds remarks, the transcript of the current conversation, the
// assistant's notice and the composer.
//
// The panel holds no editorial data: it reads and drives the host's assistant and session
// and the document's checklist, and keeps only presentation state (the history popup, the
// checklist area's measured height, the composer's focus). It computes the accent (the
// deck's "accent" header when it is "#RRGGBB", else "#2DD4A8", made legible against the
// window) and hands it to every view it holds.
#pragma once

#include "ai/records/ai_conversation.h"
#include "ui/assistant/ai_conversation_history.h"

#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace lumora {

class AIAssistant;
class AIConnection;
class DocumentSession;

namespace ui {

class AIAssistantComposer;
class AIConversationTurnView;
class AIEditorialChecklistView;
class ModelWatcher;

class AIAssistantPanel final : public QWidget {
  public:
    static constexpr int minimumChecklistHeight = 36;
    static constexpr int maximumChecklistHeight = 280;

    // `onConnect` shows the host's AI connection settings; the composer and the checklist
    // call it instead of contacting the service while the connection is not configured.
    AIAssistantPanel(DocumentSession& session, AIAssistant& assistant, AIConnection& connection,
                     std::function<void()> onConnect, bool checklistInitiallyExpanded,
                     QWidget* parent = nullptr);
    ~AIAssistantPanel() override;

    // The checklist area's height for a measured content height: 36 to 280 points.
    static int checklistAreaHeight(int contentHeight);

    QColor accent() const { return accent_; }
    AIAssistant& assistant() const { return assistant_; }
    AIAssistantComposer* composer() const { return composer_; }
    AIEditorialChecklistView* checklist() const { return checklist_; }
    // The checklist area (hidden while the checklist has no remark).
    QScrollArea* checklistArea() const { return checklistArea_; }
    QScrollArea* transcript() const { return transcript_; }
    QPushButton* historyButton() const { return historyButton_; }
    QPushButton* newConversationButton() const { return newConversation_; }
    QString subtitle() const;
    // The notice banner's text, empty while it is hidden.
    QString bannerText() const;
    QPushButton* bannerCloseButton() const { return bannerClose_; }
    // The empty state, when shown; its "Ver conversas anteriores (n)" button, when shown.
    QWidget* emptyState() const;
    QPushButton* previousConversationsButton() const { return previousConversations_; }
    // The views of the shown turns, in order, and the typing indicator while a turn runs.
    std::vector<AIConversationTurnView*> turnViews() const;
    QWidget* typingView() const { return typing_; }
    // The history popup while it is open.
    AIConversationHistoryPopup* historyPopup() const { return history_; }
    void setHistoryShown(bool shown);
    bool isHistoryShown() const { return history_ != nullptr; }

    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Scroll { none, instant, animated };

    QWidget* makeHeader();
    QWidget* makeBanner();
    QWidget* makeEmptyState();
    void refreshTranscript();
    void requestScroll(Scroll scroll);
    void performScroll();
    void measureChecklist();

    DocumentSession& session_;
    AIAssistant& assistant_;
    AIConnection& connection_;
    std::function<void()> onConnect_;
    QColor accent_;

    QLabel* subtitle_ = nullptr;
    QPushButton* historyButton_ = nullptr;
    QPushButton* newConversation_ = nullptr;
    QScrollArea* checklistArea_ = nullptr;
    QWidget* checklistDivider_ = nullptr;
    AIEditorialChecklistView* checklist_ = nullptr;
    int checklistHeight_ = 0;
    QScrollArea* transcript_ = nullptr;
    QVBoxLayout* turns_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    QPushButton* previousConversations_ = nullptr;
    QWidget* typing_ = nullptr;
    AIAssistRequest::Scope typingScope_ = AIAssistRequest::Scope::slide;
    QColor typingAccent_;
    // The view of each shown turn with the turn it was made from and the accent it wears.
    struct TurnView {
        AIConversationTurnView* widget = nullptr;
        AIConversationTurn turn;
        QColor accent;
    };
    std::map<QUuid, TurnView> turnViews_;
    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QPushButton* bannerClose_ = nullptr;
    AIAssistantComposer* composer_ = nullptr;
    QPointer<AIConversationHistoryPopup> history_;
    qint64 historyClosedAt_ = 0;

    // What the last refresh showed, to scroll when it changes.
    std::optional<QUuid> shownConversation_;
    std::optional<QUuid> shownLastTurn_;
    bool shownRunning_ = false;
    bool refreshed_ = false;
    Scroll pendingScroll_ = Scroll::none;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
