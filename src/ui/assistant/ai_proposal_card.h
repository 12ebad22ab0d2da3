// The change proposal of an assistant reply, inside the reply: its summary, the changes one
// by one (where and what), how many no longer fit the deck, and either "Aplicar" and
// "Descartar" while it is the proposal the assistant waits on, or how it ended. The card
// never edits the deck: "Aplicar" hands the proposal to the assistant, which applies it as
// one undo step, and "Descartar" settles it as discarded.
#pragma once

#include "ai/records/ai_conversation.h"
#include "ui/assistant/rounded_box.h"
#include "ui/panes/model_watcher.h"

#include <QColor>
#include <QString>

#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace lumora {

class AIAssistant;
class DocumentSession;

namespace ui {

class SymbolLabel;

class AIProposalCard : public RoundedBox {
  public:
    // `live`: the proposal is the assistant's pending one (its turn is the assistant's
    // proposal turn). A new card starts expanded.
    AIProposalCard(AIConversationProposal proposal, bool live, DocumentSession& session,
                   AIAssistant& assistant, const QColor& accent, QWidget* parent = nullptr);
    ~AIProposalCard() override;

    const AIConversationProposal& proposal() const { return proposal_; }
    bool live() const { return live_; }
    bool expanded() const { return expanded_; }
    // A newer record of the same proposal (its outcome settled), or a changed live flag.
    void setProposal(AIConversationProposal proposal);
    void setLive(bool live);

    // "1 alteração não cabe mais: …" or "<n> alterações não cabem mais: …".
    static QString staleText(std::int64_t stale);

    // The parts, for the panel's tests and accessibility checks.
    QAbstractButton* header() const { return header_; }
    QLabel* countLabel() const { return count_; }
    // The item blocks shown now (none while collapsed).
    QList<QWidget*> itemBlocks() const;
    SymbolLabel* staleLine() const { return staleLine_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* discardButton() const { return discard_; }
    QLabel* undoHint() const { return undoHint_; }
    SymbolLabel* outcomeBadge() const { return outcome_; }

  private:
    void rebuild();
    void buildHeader();
    void buildItems();
    void buildFooter();
    void toggle();
    void refreshButtons();
    void applyBorder();

    AIConversationProposal proposal_;
    bool live_;
    DocumentSession& session_;
    AIAssistant& assistant_;
    QColor accent_;
    bool expanded_ = true;

    QWidget* content_ = nullptr;
    QAbstractButton* header_ = nullptr;
    QLabel* count_ = nullptr;
    QWidget* chevron_ = nullptr;
    QWidget* items_ = nullptr;
    SymbolLabel* staleLine_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* discard_ = nullptr;
    QLabel* undoHint_ = nullptr;
    SymbolLabel* outcome_ = nullptr;
    QVariantAnimation* turning_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
