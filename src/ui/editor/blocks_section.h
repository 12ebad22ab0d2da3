// The "CONTEÚDO" group: one card per block in model order with, under it, the row of
// editor actions its block offers (edit an ART prompt, edit a picture, edit or convert a
// diagram), the notice line of those actions, the ART prompts button and the
// "Adicionar conteúdo" menu (the three sheets, then one entry per block kind).
#pragma once

#include "deck/art_prompt_block.h"
#include "deck/block.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace lumora::ui {

class BlockCard;
class FormMenuButton;
class ModelWatcher;
class SlideEditor;
struct SlideForm;

class BlocksSection : public QWidget {
  public:
    BlocksSection(const SlideForm& form, SlideEditor& editor, QWidget* parent = nullptr);
    ~BlocksSection() override;

    void refresh();
    void showNotice(const std::optional<QString>& notice);

    // One entry per block: its card and the buttons of its action row (maybe none).
    struct Entry {
        QWidget* widget = nullptr;
        BlockCard* card = nullptr;
        QWidget* actionRow = nullptr;
        std::vector<QPushButton*> actions;
        QString actionsKey;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    QLabel* emptyCaption() const { return empty_; }
    QLabel* noticeLabel() const { return notice_; }
    QPushButton* artPromptsButton() const { return artPrompts_; }
    // Made when first opened.
    QMenu* addMenu();
    FormMenuButton* addButton() const { return add_; }

  private:
    void updateActions(Entry& entry, const std::vector<ArtPromptBlock>& prompts);

    const SlideForm& form_;
    SlideEditor& editor_;
    QVBoxLayout* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* artPrompts_ = nullptr;
    FormMenuButton* add_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<Entry> entries_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
