#include "ui/image/image_preset_controls.h"

#include "bitmap/deck_image_presets.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/image/editor_colors.h"
#include "ui/panes/model_watcher.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

QLabel* caption(const QString& text, const QColor& color, QWidget* parent) {
    return makeCaption(text, TextStyle::caption, color, parent);
}

}  // namespace

ImagePresetControls::ImagePresetControls(DocumentSession& session, QWidget* parent)
    : QGroupBox(QStringLiteral("Presets da apresentação"), parent), session_(session) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(8);

    picker_ = new QComboBox(this);
    picker_->setAccessibleName(QStringLiteral("Preset de edição"));
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = picker_->itemData(index);
        select(id.isValid() ? std::optional<QUuid>(id.toUuid()) : std::nullopt);
    });
    rows->addWidget(picker_);

    auto* buttons = new QHBoxLayout;
    saveAs_ = new QPushButton(QStringLiteral("Salvar como…"), this);
    saveAs_->setAutoDefault(false);
    connect(saveAs_, &QPushButton::clicked, this, [this] { beginSaveAs(); });
    actions_ = new QToolButton(this);
    actions_->setText(QStringLiteral("⋯"));
    actions_->setAutoRaise(true);
    actions_->setPopupMode(QToolButton::InstantPopup);
    actions_->setAccessibleName(QStringLiteral("Ações do preset selecionado"));
    auto* menu = new QMenu(actions_);
    update_ = menu->addAction(QStringLiteral("Atualizar com os ajustes atuais"));
    rename_ = menu->addAction(QStringLiteral("Renomear…"));
    delete_ = menu->addAction(QStringLiteral("Excluir preset…"));
    connect(update_, &QAction::triggered, this, [this] { updateSelected(); });
    connect(rename_, &QAction::triggered, this, [this] { beginRename(); });
    connect(delete_, &QAction::triggered, this, [this] { beginDelete(); });
    actions_->setMenu(menu);
    buttons->addWidget(saveAs_);
    buttons->addStretch();
    buttons->addWidget(actions_);
    rows->addLayout(buttons);

    rows->addWidget(
        caption(QStringLiteral("Salvos neste deck para usar nas outras imagens e GIFs."),
                secondaryText(this), this));
    changedCaption_ =
        caption(QStringLiteral("Ajustes alterados. Atualize o preset ou salve como outro."),
                secondaryText(this), this);
    rows->addWidget(changedCaption_);
    noticeCaption_ = caption(QString(), imageEditorNotice(), this);
    rows->addWidget(noticeCaption_);

    buildDialogs();
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { readCatalog(); });
    watcher_->refreshNow();
}

ImagePresetControls::~ImagePresetControls() = default;

void ImagePresetControls::buildDialogs() {
    naming_ = new QDialog(this);
    naming_->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(naming_);
    layout->addWidget(
        new QLabel(QStringLiteral("O preset fica salvo nesta apresentação, junto com as "
                                  "configurações de edição."),
                   naming_));
    nameField_ = new QLineEdit(naming_);
    nameField_->setPlaceholderText(QStringLiteral("Nome do preset"));
    layout->addWidget(nameField_);
    auto* box = new QDialogButtonBox(naming_);
    box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    namingSave_ = box->addButton(QStringLiteral("Salvar"), QDialogButtonBox::AcceptRole);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::rejected, naming_, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, naming_, [this] {
        naming_->accept();
        saveNamed();
    });
    connect(nameField_, &QLineEdit::textChanged, namingSave_, [this](const QString& text) {
        namingSave_->setEnabled(!trimmedImagePresetName(text).isEmpty());
    });

    deleting_ = new QMessageBox(this);
    deleting_->setWindowModality(Qt::WindowModal);
    deleting_->setWindowTitle(QStringLiteral("Excluir preset?"));
    deleting_->setText(QStringLiteral("Excluir preset?"));
    deleting_->setInformativeText(QStringLiteral("As imagens já editadas são preservadas."));
    QPushButton* remove =
        deleting_->addButton(QStringLiteral("Excluir preset"), QMessageBox::DestructiveRole);
    deleting_->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
}

void ImagePresetControls::setSettings(const BitmapEditingSettings& settings) {
    settings_ = settings;
    refresh();
}

std::optional<DocumentImagePreset> ImagePresetControls::selected() const {
    if (!selectedID_) {
        return std::nullopt;
    }
    const auto found = std::find_if(presets_.begin(), presets_.end(),
                                    [&](const auto& preset) { return preset.id == *selectedID_; });
    if (found == presets_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool ImagePresetControls::changed() const {
    const auto preset = selected();
    return preset && preset->settings != settings_;
}

void ImagePresetControls::readCatalog() {
    try {
        presets_ = imagePresetCatalog(session_.deck()).presets;
        catalogError_.reset();
    } catch (const DocumentImagePresetsError& error) {
        presets_.clear();
        catalogError_ = error.localizedDescription();
    }
    if (selectedID_ && !selected()) {
        selectedID_.reset();
        notice_.reset();
    }
    refresh();
}

void ImagePresetControls::select(const std::optional<QUuid>& id) {
    if (id == selectedID_) {
        return;
    }
    selectedID_ = id;
    notice_.reset();
    if (const auto preset = selected()) {
        settings_ = preset->settings;
        if (onSettingsEdited) {
            onSettingsEdited(preset->settings);
        }
    }
    refresh();
}

void ImagePresetControls::beginSaveAs() {
    renaming_ = false;
    nameField_->clear();
    namingSave_->setEnabled(false);
    naming_->setWindowTitle(QStringLiteral("Salvar preset de imagem"));
    naming_->open();
}

void ImagePresetControls::beginRename() {
    renaming_ = true;
    const auto preset = selected();
    nameField_->setText(preset ? preset->name : QString());
    namingSave_->setEnabled(!trimmedImagePresetName(nameField_->text()).isEmpty());
    naming_->setWindowTitle(QStringLiteral("Renomear preset"));
    naming_->open();
}

void ImagePresetControls::beginDelete() {
    deleting_->open();
}

void ImagePresetControls::updateSelected() {
    const auto preset = selected();
    if (!preset) {
        return;
    }
    try {
        session_.saveImagePreset(preset->name, settings_, preset->id);
        notice_.reset();
    } catch (const DocumentImagePresetsError& error) {
        notice_ = error.localizedDescription();
    }
    refresh();
}

void ImagePresetControls::saveNamed() {
    const QString name = nameField_->text();
    try {
        if (!renaming_) {
            const QUuid id = session_.saveImagePreset(name, settings_);
            // The new preset holds the current settings: choosing it changes nothing else.
            selectedID_ = id;
            readCatalog();
            notice_.reset();
        } else {
            const auto preset = selected();
            if (!preset) {
                return;
            }
            // A rename never changes a preset's settings.
            session_.saveImagePreset(name, preset->settings, preset->id);
            notice_.reset();
        }
    } catch (const DocumentImagePresetsError& error) {
        notice_ = error.localizedDescription();
    }
    refresh();
}

void ImagePresetControls::removeSelected() {
    const auto preset = selected();
    if (!preset) {
        return;
    }
    try {
        session_.removeImagePreset(preset->id);
        selectedID_.reset();
        notice_.reset();
    } catch (const DocumentImagePresetsError& error) {
        notice_ = error.localizedDescription();
    }
    refresh();
}

void ImagePresetControls::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    picker_->clear();
    picker_->addItem(QStringLiteral("Sem preset selecionado"));
    for (const auto& preset : presets_) {
        picker_->addItem(preset.name, preset.id);
    }
    picker_->setCurrentIndex(selectedID_ ? std::max(0, picker_->findData(*selectedID_)) : 0);

    const bool readable = !catalogError_;
    const bool hasSelection = selected().has_value();
    picker_->setEnabled(readable && !presets_.empty());
    saveAs_->setEnabled(readable && settings_.isValid());
    actions_->setEnabled(readable && hasSelection);
    update_->setEnabled(readable && hasSelection && settings_.isValid() && changed());
    rename_->setEnabled(readable && hasSelection);
    delete_->setEnabled(readable && hasSelection);
    changedCaption_->setVisible(changed());
    const std::optional<QString> message = catalogError_ ? catalogError_ : notice_;
    noticeCaption_->setText(message.value_or(QString()));
    noticeCaption_->setVisible(message.has_value());
    refreshing_ = false;
}

}  // namespace lumora::ui
