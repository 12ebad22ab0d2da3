// The first step of the creation window: text to paste, files to import, a web page to read,
// and the list of material gathered so far, each source a card that unfolds to show the
// text extracted from it and the warnings of its extraction, and that can be removed.
// Adding goes through the workspace's intake; only removing a source and unfolding it
// happen here. The file panel belongs to the window: the import button asks for it.
#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace lumora {

class AIWorkspace;
struct AISource;

namespace ui {

class ModelWatcher;

class AIMaterialStep : public QWidget {
  public:
    // `chooseFiles` raises the window's file panel.
    AIMaterialStep(AIWorkspace& workspace, std::function<void()> chooseFiles,
                   QWidget* parent = nullptr);
    ~AIMaterialStep() override;

    // The sources whose parts are unfolded; ids of removed sources may stay.
    const QSet<QString>& expandedSources() const { return expanded_; }
    void toggleExpanded(const QString& id);
    // Removes every source of that id, as one change of the list.
    void removeSource(const QString& id);
    // Cancels the workspace's task and the file read, when present.
    void cancelReading();

    QPlainTextEdit* pasteEditor() const { return paste_; }
    QPushButton* addTextButton() const { return addText_; }
    QPushButton* importButton() const { return import_; }
    QProgressBar* readingProgress() const { return progress_; }
    QPushButton* cancelReadingButton() const { return cancelReading_; }
    QLineEdit* pageField() const { return page_; }
    QPushButton* addPageButton() const { return addPage_; }
    // The divider, header and cards; hidden while there is no source.
    QWidget* materialList() const { return list_; }
    QLabel* totalLabel() const { return total_; }

    struct Card {
        QString id;
        QWidget* frame = nullptr;
        QLabel* symbol = nullptr;
        QString symbolName;
        QLabel* title = nullptr;
        QLabel* summary = nullptr;
        QPushButton* toggle = nullptr;
        QPushButton* remove = nullptr;
        // The folded count of warnings; null when unfolded or without warnings.
        QLabel* warningCount = nullptr;
        // The unfolded part texts and warnings, in order.
        std::vector<QLabel*> details;
    };
    const std::vector<Card>& cards() const { return cards_; }

  private:
    void refresh();
    void rebuildCards(const std::vector<AISource>& sources);
    Card makeCard(const AISource& source);

    AIWorkspace& workspace_;
    std::function<void()> chooseFiles_;
    QSet<QString> expanded_;
    QPlainTextEdit* paste_ = nullptr;
    QPushButton* addText_ = nullptr;
    QPushButton* import_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancelReading_ = nullptr;
    QLineEdit* page_ = nullptr;
    QPushButton* addPage_ = nullptr;
    QWidget* list_ = nullptr;
    QLabel* total_ = nullptr;
    QVBoxLayout* cardsLayout_ = nullptr;
    std::vector<Card> cards_;
    std::vector<AISource> shownSources_;
    QSet<QString> shownExpanded_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
