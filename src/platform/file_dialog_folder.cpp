#include "platform/file_dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumora {

QString fileDialogFolder(const std::optional<QString>& documentPath) {
    if (documentPath && !documentPath->isEmpty()) {
        // A package is a folder too: its parent is where the user keeps it.
        const QString folder = QFileInfo(QDir::cleanPath(*documentPath)).absolutePath();
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace lumora
