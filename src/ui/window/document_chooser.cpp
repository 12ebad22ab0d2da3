#include "ui/window/document_chooser.h"

#include "platform/package_path.h"
#include "ui/window/export_folder_dialog.h"
#include "ui/window/file_panel_text.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace lumora {

namespace {

// The panel drawn by Qt (the same on every desktop), opening in `folder`. The folder is set
// after the option: given to the constructor, it is lost when the option rebuilds the panel.
void openQtPanelIn(QFileDialog& dialog, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    useProgramLocale(dialog);
    dialog.setDirectory(folder);
}

}  // namespace

QString documentPathForPick(const QString& picked) {
    const QFileInfo info(picked);
    const QString parent = info.absolutePath();
    if (!info.isDir() && namesPackage(parent)) {
        return parent;
    }
    return picked;
}

std::optional<QString> DialogChooser::chooseMedia(const QString& title, const QString& folder) {
    QFileDialog dialog(nullptr, title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    openQtPanelIn(dialog, folder);
    dialog.setNameFilter(
        QStringLiteral("Mídia (*.png *.jpg *.jpeg *.gif *.webp *.svg *.mp4 *.mov *.m4v *.webm "
                       "*.mp3 *.m4a *.wav *.aac)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

std::optional<QString> DialogChooser::chooseSaveFile(const QString& title, const QString& fileType,
                                                     const QString& proposedName,
                                                     const QString& folder) {
    QFileDialog dialog(nullptr, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    openQtPanelIn(dialog, folder);
    dialog.setNameFilter(QStringLiteral("*.") + fileType);
    dialog.setDefaultSuffix(fileType);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The dialog adds the default suffix only to a name without one: the file must still end
    // in the kind the caller writes.
    QString path = dialog.selectedFiles().front();
    if (!path.endsWith(QStringLiteral(".") + fileType, Qt::CaseInsensitive)) {
        path += QStringLiteral(".") + fileType;
    }
    return path;
}

std::optional<QString> DialogChooser::chooseDocumentToOpen(QWidget* parent, const QString& folder) {
    // A package is a folder: picking it, or a file inside it, opens the package.
    QFileDialog dialog(parent, QStringLiteral("Abrir"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    openQtPanelIn(dialog, folder);
    dialog.setNameFilters({QStringLiteral("Apresentações (*.lumora *.md *.markdown *.txt)"),
                           QStringLiteral("Pacotes Lumora (*.lumora)")});
    QString chosenPackage;
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, &chosenPackage](const QString& directory) {
                         if (namesPackage(directory)) {
                             chosenPackage = directory;
                             static_cast<QDialog&>(dialog).done(QDialog::Accepted);
                         }
                     });
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    if (!chosenPackage.isEmpty()) {
        return chosenPackage;
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::nullopt : std::optional(documentPathForPick(files.front()));
}

std::optional<QStringList> DialogChooser::chooseMaterialFiles(QWidget* parent,
                                                              const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("Importar arquivos"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    openQtPanelIn(dialog, folder);
    dialog.setNameFilters(
        {QStringLiteral("Material (*.txt *.md *.markdown *.pdf *.pptx *.odp *.html *.htm)"),
         QStringLiteral("Texto (*.txt)"), QStringLiteral("Markdown (*.md *.markdown)"),
         QStringLiteral("PDF (*.pdf)"), QStringLiteral("Apresentações PPTX (*.pptx)"),
         QStringLiteral("Apresentações ODP (*.odp)"),
         QStringLiteral("Páginas HTML (*.html *.htm)")});
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::nullopt : std::optional(files);
}

std::optional<QString> DialogChooser::choosePackageLocation(QWidget* parent, const QString& folder,
                                                            const QString& suggestedName) {
    QFileDialog dialog(parent, QStringLiteral("Salvar como"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    openQtPanelIn(dialog, folder);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(QStringLiteral("Pacotes Lumora (*.lumora)"));
    dialog.setDefaultSuffix(QStringLiteral("lumora"));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    QString path = dialog.selectedFiles().front();
    if (!path.endsWith(QStringLiteral(".lumora"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".lumora");
    }
    if (QFileInfo::exists(path)) {
        const auto answer = QMessageBox::question(
            parent, QStringLiteral("Substituir?"),
            QStringLiteral("“%1” já existe. Deseja substituí-lo?").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes) {
            return std::nullopt;
        }
    }
    return path;
}

std::optional<SaveChoice> DialogChooser::chooseExportDestination(QWidget* parent,
                                                                 const QString& folder,
                                                                 const SavePanel& panel) {
    if (panel.fileType.isEmpty()) {
        ExportFolderDialog dialog(parent, folder, panel.suggestedName);
        addFilePanelMessage(dialog, panel.message);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return SaveChoice{dialog.chosenFolder(), false};
    }
    QFileDialog dialog(parent, QStringLiteral("Exportar"));
    openQtPanelIn(dialog, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(panel.fileType);
    dialog.setNameFilter(QStringLiteral("*.") + panel.fileType);
    dialog.selectFile(panel.suggestedName);
    addFilePanelMessage(dialog, panel.message);
    QCheckBox* option = nullptr;
    if (!panel.optionTitle.isEmpty()) {
        option = new QCheckBox(panel.optionTitle, &dialog);
        option->setChecked(panel.optionInitially);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            grid->addWidget(option, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{dialog.selectedFiles().front(), option != nullptr && option->isChecked()};
}

bool DialogChooser::askToWriteIntoFolder(QWidget* parent, const QString& folder) {
    QMessageBox box(parent);
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Lumora"));
    box.setText(QStringLiteral("A pasta “%1” já tem arquivos.").arg(QDir(folder).dirName()));
    box.setInformativeText(QStringLiteral(
        "A exportação substituirá os arquivos que tiverem o mesmo nome dos que ela grava."));
    QPushButton* write = box.addButton(QStringLiteral("Exportar nela"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == write;
}

DocumentChooser::SaveAnswer DialogChooser::askToSaveChanges(QWidget* parent,
                                                            const QString& documentName) {
    QMessageBox box(parent);
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Lumora"));
    box.setText(QStringLiteral("Deseja salvar as alterações feitas em “%1”?").arg(documentName));
    box.setInformativeText(QStringLiteral("Suas alterações serão perdidas se você não salvá-las."));
    QPushButton* save = box.addButton(QStringLiteral("Salvar"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Não salvar"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveAnswer::save;
    }
    return box.clickedButton() == discard ? SaveAnswer::discard : SaveAnswer::cancel;
}

void DialogChooser::revealFile(const QString& path) {
    // The folder holding the file opens in the desktop's file manager.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void DialogChooser::reportError(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::Ok, parent);
    box.setInformativeText(message);
    box.exec();
}

}  // namespace lumora
