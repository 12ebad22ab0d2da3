// The deck's image presets in the image editor: choose one to apply its settings, save the
// current settings as a new preset, update, rename or delete the chosen one. The presets are
// read from the session's deck on every change of it and written only through the session's
// two preset operations (one undo step each); the selection lives here, for this opening
// of the editor only. While the catalogue cannot be read every control that could write it
// is off and its message shows, so the stored line stays as it is.
#pragma once

#include "bitmap/document_image_presets.h"

#include <QGroupBox>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QToolButton;

namespace lumora {

class DocumentSession;

namespace ui {

class ModelWatcher;

class ImagePresetControls : public QGroupBox {
  public:
    ImagePresetControls(DocumentSession& session, QWidget* parent = nullptr);
    ~ImagePresetControls() override;

    // The editor's settings, shown and compared with the chosen preset.
    void setSettings(const BitmapEditingSettings& settings);
    const BitmapEditingSettings& settings() const { return settings_; }
    // Applying a preset writes the editor's settings through this.
    std::function<void(const BitmapEditingSettings&)> onSettingsEdited;

    // ---- State ----
    const std::optional<QUuid>& selectedID() const { return selectedID_; }
    // The preset with the selected id in the readable catalogue, or none.
    std::optional<DocumentImagePreset> selected() const;
    // A preset is chosen and the settings differ from its own.
    bool changed() const;
    const std::optional<QString>& notice() const { return notice_; }
    // The message of a catalogue that cannot be read.
    const std::optional<QString>& catalogError() const { return catalogError_; }

    // ---- Actions, as the controls run them ----
    // Chooses a preset (none: "Sem preset selecionado"); a chosen one is applied.
    void select(const std::optional<QUuid>& id);
    void beginSaveAs();
    void beginRename();
    void beginDelete();
    void updateSelected();
    // Runs the naming dialog's "Salvar" with the name in its field.
    void saveNamed();
    void removeSelected();

    // ---- The widgets, for tests ----
    QComboBox* picker() const { return picker_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QToolButton* actionsButton() const { return actions_; }
    QAction* updateAction() const { return update_; }
    QAction* renameAction() const { return rename_; }
    QAction* deleteAction() const { return delete_; }
    QLabel* changedCaption() const { return changedCaption_; }
    QLabel* noticeCaption() const { return noticeCaption_; }
    QDialog* namingDialog() const { return naming_; }
    QLineEdit* nameField() const { return nameField_; }
    QPushButton* namingSaveButton() const { return namingSave_; }
    QMessageBox* deleteConfirmation() const { return deleting_; }

  private:
    void readCatalog();
    void refresh();
    void buildDialogs();

    DocumentSession& session_;
    BitmapEditingSettings settings_;
    std::vector<DocumentImagePreset> presets_;
    std::optional<QString> catalogError_;
    std::optional<QUuid> selectedID_;
    bool renaming_ = false;
    std::optional<QString> notice_;
    bool refreshing_ = false;

    QComboBox* picker_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QToolButton* actions_ = nullptr;
    QAction* update_ = nullptr;
    QAction* rename_ = nullptr;
    QAction* delete_ = nullptr;
    QLabel* changedCaption_ = nullptr;
    QLabel* noticeCaption_ = nullptr;
    QDialog* naming_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QPushButton* namingSave_ = nullptr;
    QMessageBox* deleting_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
