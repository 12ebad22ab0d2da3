// One turn of the open conversation. An author turn is a right-aligned bubble with the
// question as typed, under a chip saying what it was about (the checklist, a slide that can
// be selected, the scope) and its time. An assistant turn is the avatar beside the reply:
// name and time, the reply as inline Markdown (or the orange failure box with "Tentar de
// novo" or a hint), and the card of the reply's change proposal.
//
// The view keeps a copy of the turn and only presentation state (the hover that shows the
// copy button). What it shows of the assistant and the deck (a request running, which
// proposal is pending, whether the turn is still the last one, how many slides there are)
// follows them by itself; the panel hands it newer copies of the turn with setTurn().
#pragma once

#include "ai/records/ai_conversation.h"
#include "ui/assistant/inline_markdown.h"
#include "ui/panes/model_watcher.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lumora {

class AIAssistant;
class AIConnection;
class DocumentSession;

namespace ui {

class AIProposalCard;

class AIConversationTurnView : public QWidget {
  public:
    AIConversationTurnView(AIConversationTurn turn, DocumentSession& session,
                           AIAssistant& assistant, AIConnection& connection, const QColor& accent,
                           QWidget* parent = nullptr);
    ~AIConversationTurnView() override;

    const AIConversationTurn& turn() const { return turn_; }
    // A newer copy of the same turn (its proposal or visuals settled). The proposal card
    // keeps whether it is expanded.
    void setTurn(AIConversationTurn turn);

    // The reply's Markdown: inline syntax only, block syntax literal, white space kept.
    static std::vector<InlineRun> rendered(const QString& text);
    // "Este slide", "Esta seção", "Apresentação inteira"; empty for no scope.
    static QString scopeText(const std::optional<AIAssistRequest::Scope>& scope);

    // Clears the clipboard, then puts the turn's text on it as plain text (for a reply, the
    // Markdown source).
    void copy() const;
    // The context menu of the bubble and of the reply text: the single item "Copiar".
    std::unique_ptr<QMenu> copyMenu() const;

    // The parts shown now, for the panel's tests; null when the turn has none.
    QAbstractButton* slideChip() const { return slideChip_; }
    QWidget* chip() const { return chip_; }
    QLabel* bodyLabel() const { return body_; }
    QToolButton* copyButton() const { return copyButton_; }
    QPushButton* retryButton() const { return retry_; }
    QLabel* checklistHint() const { return hint_; }
    AIProposalCard* proposalCard() const { return card_; }
    bool hovering() const { return hovering_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void rebuild();
    QWidget* buildAuthor();
    QWidget* buildReply();
    QWidget* buildFailure(QWidget* parent);
    void buildChip(QWidget* parent, int slideCount);
    void refresh();
    void setHovering(bool hovering);
    void openLink(const QString& link) const;

    AIConversationTurn turn_;
    DocumentSession& session_;
    AIAssistant& assistant_;
    AIConnection& connection_;
    QColor accent_;
    bool hovering_ = false;

    QWidget* content_ = nullptr;
    QWidget* chipRow_ = nullptr;
    QWidget* chip_ = nullptr;
    QAbstractButton* slideChip_ = nullptr;
    // Whether the chip was built as the slide button, to rebuild it when the deck shrinks.
    std::optional<bool> chipIsSlide_;
    QLabel* body_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    QPushButton* retry_ = nullptr;
    QLabel* hint_ = nullptr;
    AIProposalCard* card_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
