// The editor card of one block: a header with the kind, the emphasis keys, the "Modelos"
// menu of a Mermaid block and the block's own actions (move, duplicate, transform,
// remove), over one editor for the kind: single-line fields for titles, headings and list
// entries (Return adds an entry, Backspace on an empty one removes it), styled multi-line
// text for paragraphs and quotes, cells for tables, source and language for code, path and
// alternative text for pictures. Typing only writes the model (the session's debounced
// commit makes the step); structural changes commit at once under their own names.
#pragma once

#include "deck/block.h"
#include "ui/controls/format_handle.h"

#include <QFrame>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lumora::ui {

class EditorField;
class ModelWatcher;
struct SlideForm;

class BlockCard : public QFrame {
  public:
    BlockCard(std::shared_ptr<Block> block, const SlideForm& form, std::function<void()> onEditArt,
              QWidget* parent = nullptr);
    ~BlockCard() override;

    const std::shared_ptr<Block>& block() const { return block_; }
    // Present while the block is an ART comment whose picture is still to be made.
    void setOnEditArt(std::function<void()> onEditArt);
    FormatHandle& handle() { return handle_; }
    void refresh();

    // ---- The card's parts (null when the kind has none) ----
    EditorField* textField() const { return text_; }
    const std::vector<EditorField*>& itemFields() const { return items_; }
    const std::vector<std::vector<QLineEdit*>>& cells() const { return cells_; }
    QLineEdit* languageField() const { return language_; }
    QLineEdit* pathField() const { return path_; }
    QLineEdit* altField() const { return alt_; }
    QPushButton* chooseImageButton() const { return chooseImage_; }
    QPushButton* artPreview() const { return artPreview_; }
    QToolButton* boldButton() const { return bold_; }
    QToolButton* italicButton() const { return italic_; }
    QToolButton* moveUpButton() const { return moveUp_; }
    QToolButton* moveDownButton() const { return moveDown_; }
    QToolButton* duplicateButton() const { return duplicate_; }
    QToolButton* removeButton() const { return remove_; }
    // Made on first use; null when the kind has none.
    QMenu* transformMenu();
    QMenu* templatesMenu();
    QToolButton* indentButton() const { return indent_; }
    QToolButton* outdentButton() const { return outdent_; }
    QPushButton* tableButton(int which) const { return tableButtons_.at(std::size_t(which)); }

    // Table structure; the buttons call these.
    enum TableEdit { addRow, removeRow, addColumn, removeColumn };
    void editTable(TableEdit edit);
    // Moves the focused list entry one level in or out.
    void indentItem(int by);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void buildHeader();
    void buildBody();
    void buildTextEditor(bool singleLine, bool styled, bool monospaced);
    void buildList();
    void buildTable();
    void buildImage();
    void buildArtPreview();
    void refreshList();
    void refreshTable();
    void addItem(std::size_t after);
    void removeItem(std::size_t at);
    EditorField* makeItemField(const std::shared_ptr<ListItem>& item, std::size_t index);
    QString bodySignature() const;

    std::shared_ptr<Block> block_;
    const SlideForm& form_;
    std::function<void()> onEditArt_;
    FormatHandle handle_;
    QUuid focusedItem_;
    bool hovered_ = false;

    QVBoxLayout* layout_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QString builtSignature_;
    QWidget* listArea_ = nullptr;
    QWidget* tableArea_ = nullptr;
    QString builtStructure_;

    EditorField* text_ = nullptr;
    std::vector<EditorField*> items_;
    std::vector<std::vector<QLineEdit*>> cells_;
    QLineEdit* language_ = nullptr;
    QLineEdit* path_ = nullptr;
    QLineEdit* alt_ = nullptr;
    QPushButton* chooseImage_ = nullptr;
    QPushButton* artPreview_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* moveUp_ = nullptr;
    QToolButton* moveDown_ = nullptr;
    QToolButton* duplicate_ = nullptr;
    QToolButton* remove_ = nullptr;
    QToolButton* transformButton_ = nullptr;
    QMenu* transform_ = nullptr;
    QToolButton* templatesButton_ = nullptr;
    QMenu* templates_ = nullptr;
    QToolButton* indent_ = nullptr;
    QToolButton* outdent_ = nullptr;
    std::vector<QPushButton*> tableButtons_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
