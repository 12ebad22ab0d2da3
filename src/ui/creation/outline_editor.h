// The editable outline of a job that waits for the user's confirmation: one card per
// planned slide with its title and purpose fields, their over-limit counters and the
// buttons that move, add and remove entries within the service's limits. It edits the
// workspace's copy of the outline in place (the window's footer confirms it) and is
// disabled while the job road runs. Empty without an outline under review.
#pragma once

#include "ai/records/ai_outline.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace lumora {

class AIWorkspace;

namespace ui {
class ModelWatcher;
}

class AIOutlineEditor : public QWidget {
  public:
    // One entry's card.
    struct Card {
        QWidget* frame = nullptr;
        QLabel* number = nullptr;
        QLineEdit* title = nullptr;
        QLabel* titleCounter = nullptr;
        QPlainTextEdit* purpose = nullptr;
        QLabel* purposeCounter = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        QToolButton* add = nullptr;
        QToolButton* remove = nullptr;
    };

    // `workspace` must outlive the editor.
    explicit AIOutlineEditor(AIWorkspace& workspace, QWidget* parent = nullptr);
    ~AIOutlineEditor() override;

    const std::vector<Card>& cards() const { return cards_; }
    QLabel* countLabel() const { return count_; }
    QLabel* limitsLabel() const { return limitsLine_; }

  private:
    void refresh();
    void rebuild(std::size_t count);
    Card makeCard(int index);

    AIWorkspace& workspace_;
    QLabel* count_ = nullptr;
    QLabel* limitsLine_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    std::vector<Card> cards_;
    bool updating_ = false;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
