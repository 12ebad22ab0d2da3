// The deck's presets in the image editor: choosing, saving, updating, renaming and deleting
// through the session, and a catalogue that cannot be read.
#include "ui/image/image_preset_controls.h"
#include "bitmap/deck_image_presets.h"
#include "tests/document/session_support.h"
#include "tests/ui/ui_support.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::SessionFixture;

struct PresetFixture : SessionFixture {
    std::unique_ptr<ImagePresetControls> controls;
    BitmapEditingSettings editor;  // the sheet's settings, bound both ways

    explicit PresetFixture(const QString& text = QStringLiteral("---\ntitle: Deck\n---\n\n# A\n")) {
        open(text);
        controls = std::make_unique<ImagePresetControls>(*session);
        controls->onSettingsEdited = [this](const BitmapEditingSettings& s) {
            editor = s;
            controls->setSettings(s);
        };
        controls->setSettings(editor);
        controls->show();
    }
    void edit(const std::function<void(BitmapEditingSettings&)>& change) {
        change(editor);
        controls->setSettings(editor);
    }
    void saveAs(const QString& name) {
        controls->beginSaveAs();
        controls->nameField()->setText(name);
        controls->namingSaveButton()->click();
    }
    void settle() { lumora::testing::spin(20); }
};

TEST(ImagePresetControls, SaveChooseUpdateAndDelete) {
    PresetFixture f;
    // No presets: the picker and the menu are off, saving is on for valid settings.
    EXPECT_FALSE(f.controls->picker()->isEnabled());
    EXPECT_FALSE(f.controls->actionsButton()->isEnabled());
    EXPECT_TRUE(f.controls->saveAsButton()->isEnabled());
    f.edit([](BitmapEditingSettings& s) { s.pixelSize = 0; });
    EXPECT_FALSE(f.controls->saveAsButton()->isEnabled());
    f.edit([](BitmapEditingSettings& s) {
        s.pixelSize = 4;
        s.paletteID = QStringLiteral("nes");
    });

    // An empty name cannot be saved; a saved preset is selected and unchanged.
    f.controls->beginSaveAs();
    EXPECT_EQ(f.controls->namingDialog()->windowTitle(), QStringLiteral("Salvar preset de imagem"));
    f.controls->nameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(f.controls->namingSaveButton()->isEnabled());
    f.controls->nameField()->setText(QStringLiteral("Retro"));
    f.controls->namingSaveButton()->click();
    f.settle();
    ASSERT_TRUE(f.controls->selected().has_value());
    EXPECT_EQ(f.controls->selected()->name, QStringLiteral("Retro"));
    EXPECT_FALSE(f.controls->changedCaption()->isVisible());
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Salvar preset de imagem"));

    // Editing a setting shows the caption and enables the update; updating hides it.
    f.edit([](BitmapEditingSettings& s) { s.pixelSize = 7; });
    EXPECT_TRUE(f.controls->changedCaption()->isVisible());
    EXPECT_TRUE(f.controls->updateAction()->isEnabled());
    f.controls->updateAction()->trigger();
    f.settle();
    EXPECT_EQ(f.controls->selected()->settings.pixelSize, 7);
    EXPECT_FALSE(f.controls->changedCaption()->isVisible());
    EXPECT_FALSE(f.controls->updateAction()->isEnabled());

    // Choosing no preset keeps the edited settings; choosing one applies its settings.
    f.edit([](BitmapEditingSettings& s) { s.pixelSize = 12; });
    f.controls->select(std::nullopt);
    EXPECT_EQ(f.editor.pixelSize, 12);
    EXPECT_FALSE(f.controls->changedCaption()->isVisible());
    f.controls->picker()->setCurrentIndex(1);
    Q_EMIT f.controls->picker()->activated(1);
    EXPECT_EQ(f.editor.pixelSize, 7);

    // A duplicate name (ignoring case) is refused under the panel.
    f.saveAs(QStringLiteral("retro"));
    f.settle();
    EXPECT_EQ(f.controls->notice(),
              QStringLiteral("Já existe um preset de imagem com esse nome. Escolha outro nome ou "
                             "atualize o preset existente."));
    EXPECT_TRUE(f.controls->noticeCaption()->isVisible());

    // Rename keeps the preset's own settings and its selection.
    f.edit([](BitmapEditingSettings& s) { s.pixelSize = 30; });
    f.controls->beginRename();
    EXPECT_EQ(f.controls->namingDialog()->windowTitle(), QStringLiteral("Renomear preset"));
    EXPECT_EQ(f.controls->nameField()->text(), QStringLiteral("Retro"));
    f.controls->nameField()->clear();
    EXPECT_FALSE(f.controls->namingSaveButton()->isEnabled());
    f.controls->nameField()->setText(QStringLiteral("Retrô"));
    f.controls->namingSaveButton()->click();
    f.settle();
    EXPECT_EQ(f.controls->selected()->name, QStringLiteral("Retrô"));
    EXPECT_EQ(f.controls->selected()->settings.pixelSize, 7);
    EXPECT_FALSE(f.controls->notice().has_value());

    // Deleting asks first, clears the selection and keeps the editor's settings.
    f.controls->deleteAction()->trigger();
    EXPECT_TRUE(f.controls->deleteConfirmation()->isVisible());
    for (QAbstractButton* button : f.controls->deleteConfirmation()->buttons()) {
        if (button->text() == QStringLiteral("Excluir preset")) {
            button->click();
        }
    }
    f.settle();
    EXPECT_FALSE(f.controls->selectedID().has_value());
    EXPECT_EQ(f.editor.pixelSize, 30);
    EXPECT_FALSE(f.controls->picker()->isEnabled());
}

TEST(ImagePresetControls, UndoOfTheSelectedPresetClearsTheSelection) {
    PresetFixture f;
    f.saveAs(QStringLiteral("Retro"));
    f.settle();
    ASSERT_TRUE(f.controls->selectedID().has_value());
    f.undo.undo();
    f.settle();
    EXPECT_FALSE(f.controls->selectedID().has_value());
    f.undo.redo();
    f.settle();
    EXPECT_FALSE(f.controls->selectedID().has_value());
    EXPECT_EQ(f.controls->picker()->count(), 2);
}

TEST(ImagePresetControls, UnreadableCatalogueDisablesEveryWriter) {
    const QString text = QStringLiteral(
        "---\nlumora-image-presets: {\"version\":2,\"presets\":[],\"extra\":1}\n---\n\n# A\n");
    PresetFixture f(text);
    EXPECT_EQ(f.controls->catalogError(),
              QStringLiteral("Os presets de imagem usam a versão 2, que este Lumora não pode "
                             "editar. Os dados foram preservados."));
    EXPECT_TRUE(f.controls->noticeCaption()->isVisible());
    EXPECT_FALSE(f.controls->picker()->isEnabled());
    EXPECT_FALSE(f.controls->saveAsButton()->isEnabled());
    EXPECT_FALSE(f.controls->actionsButton()->isEnabled());
}

}  // namespace
}  // namespace lumora::ui
