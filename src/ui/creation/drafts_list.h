// The parked generations, as the drafts popover of the creation window lists them: a heading,
// one row per draft (topic, status and saved time, "Retomar" and a trash button) with a
// divider between rows. Resuming goes through the workspace; deleting through its archive,
// at once and without confirmation, a failure shown as the workspace's notice.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lumora {

class AIWorkspace;
struct AIDraftSummary;

namespace ui {

class ModelWatcher;

// "<status> · <date and time>" with the locale's short date and time of `savedAt` seconds
// after 1970-01-01 UTC, shown in local time.
QString draftDetailLine(const AIDraftSummary& draft);
// The topic as stored, or "Sem tópico" for the empty text (spaces stay spaces).
QString draftTopicLine(const AIDraftSummary& draft);

class AIDraftsList : public QWidget {
  public:
    // `resumed` runs after "Retomar" (the popover closes then).
    AIDraftsList(AIWorkspace& workspace, std::function<void()> resumed, QWidget* parent = nullptr);
    ~AIDraftsList() override;

    struct Row {
        QString id;
        QLabel* topic = nullptr;
        QLabel* detail = nullptr;
        QPushButton* resume = nullptr;
        QPushButton* remove = nullptr;
        // The divider after the row; null for the last.
        QWidget* divider = nullptr;
    };
    const std::vector<Row>& rows() const { return rows_; }

    // Deletes the draft through the archive and lists the drafts again.
    void deleteDraft(const QString& id);

  private:
    void refresh();
    void rebuild(const std::vector<AIDraftSummary>& drafts);

    AIWorkspace& workspace_;
    std::function<void()> resumed_;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<Row> rows_;
    std::vector<AIDraftSummary> shown_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
