// The collapsible checklist section of the assistant panel: the document's pending
// editorial remarks, each with a tick box and its actions, the button that asks the
// assistant to propose fixes for the ticked ones, and the closed (resolved or dismissed)
// remarks in a folded group. Remarks whose place in the deck is lost are flagged and can be
// tied to the slide shown in the window.
//
// The view keeps only presentation state (open or folded, the ticks, the closed group's
// fold); the remarks are read from the session's checklist on every change and every
// action goes through the checklist, the session or the assistant.
#pragma once

#include "ai/records/ai_editorial_state.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lumora {

class AIAssistant;
class AIConnection;
class DocumentSession;

namespace ui {

class ModelWatcher;

class AIEditorialChecklistView final : public QWidget {
  public:
    AIEditorialChecklistView(DocumentSession& session, AIAssistant& assistant,
                             AIConnection& connection, std::function<void()> onConnect,
                             bool initiallyExpanded, QWidget* parent = nullptr);
    ~AIEditorialChecklistView() override;

    // The colour of the action buttons (the panel's accent).
    void setAccent(const QColor& accent);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    const QSet<QUuid>& selected() const { return selected_; }
    // Ticks or unticks one remark, as its tick box does.
    void setTicked(const QUuid& id, bool ticked);

    // "N para conferir"; empty while no remark needs review.
    QString attentionText() const;
    QPushButton* proposeButton() const { return propose_; }
    QPushButton* selectPendingButton() const { return selectPending_; }
    // The row of a remark (pending or closed), or none while it is not shown.
    QWidget* row(const QUuid& id) const;
    // The button of a remark's row with exactly `text`, or none.
    QPushButton* rowButton(const QUuid& id, const QString& text) const;

    // Reads the remarks again (the watcher does it after every change they depend on).
    void refresh();

  private:
    // What one remark's row shows: the remark, whether its place is lost, and its slide
    // label ("Slide 2 — Título"; empty when its address does not locate).
    struct Row {
        AIEditorialItem item;
        bool needsReview = false;
        QString slideLabel;
        bool operator==(const Row&) const = default;
    };

    // Makes the rows again from `rows_` (after a change of what they show, the accent or the
    // ticks).
    void rebuildBody();
    QWidget* makePendingRow(const Row& row);
    QWidget* makeClosedRow(const Row& row);
    QString slideLabel(const AIEditorialItem& item) const;
    // A borderless caption button of a row running `action`.
    void addAction(QBoxLayout* layout, const QString& text, std::function<void()> action);
    void setStatus(const QUuid& id, AIEditorialItem::Status status);
    // Ties the remark to the slide shown in the window.
    void reanchor(const QUuid& id);
    void goTo(const AIEditorialItem& item);
    void propose();
    QSet<QUuid> selectedPending() const;

    DocumentSession& session_;
    AIAssistant& assistant_;
    AIConnection& connection_;
    std::function<void()> onConnect_;
    QColor accent_;
    bool expanded_ = false;
    bool closedExpanded_ = false;
    QSet<QUuid> selected_;
    std::vector<Row> rows_;
    bool running_ = false;
    bool built_ = false;

    QToolButton* disclosure_ = nullptr;
    QLabel* attention_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* content_ = nullptr;
    QPushButton* propose_ = nullptr;
    QPushButton* selectPending_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
