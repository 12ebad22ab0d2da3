#include "ui/window/export_folder_dialog.h"

#include "ui/window/file_panel_text.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace lumora {

ExportFolderDialog::ExportFolderDialog(QWidget* parent, const QString& folder,
                                       const QString& proposedName)
    : QFileDialog(parent, QStringLiteral("Exportar")) {
    // The panel drawn by Qt; the folder is set after the option, which rebuilds the panel.
    setOption(QFileDialog::DontUseNativeDialog, true);
    useProgramLocale(*this);
    setDirectory(folder);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::ShowDirsOnly, true);
    // An existing folder is asked about by the caller, with what the export would put there.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setLabelText(QFileDialog::FileName, QStringLiteral("Pasta:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("Escolher"));
    selectFile(proposedName);
    // Qt names the button "Open" whenever the name is an existing folder; here it chooses
    // that folder, so the label is put back after each of Qt's own updates.
    const auto keepLabel = [this] {
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    button->setText(QStringLiteral("Escolher"));
                }
            }
        }
    };
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, this, keepLabel);
    }
    connect(this, &QFileDialog::directoryEntered, this, keepLabel);
    connect(this, &QFileDialog::currentChanged, this, keepLabel);
    keepLabel();
}

void ExportFolderDialog::accept() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
        return;
    }
    const QFileInfo info(files.front());
    if (info.exists() && !info.isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("“%1” é um arquivo. Escolha uma pasta ou um nome "
                                            "novo para a pasta da exportação.")
                                 .arg(info.fileName()));
        return;
    }
    chosen_ = QDir::cleanPath(info.absoluteFilePath());
    // Past QFileDialog's own check, which refuses a new folder or opens an existing one.
    QDialog::accept();
}

}  // namespace lumora
