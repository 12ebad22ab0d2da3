// The panel that picks the folder an export fills, proposed by name. A folder that does not
// exist yet is accepted as typed (the export creates it), and so is an existing folder;
// Qt's own folder mode refuses the first ("Directory not found") and its save mode walks
// into the second instead of choosing it.
#pragma once

#include <QFileDialog>
#include <QString>

namespace lumora {

class ExportFolderDialog final : public QFileDialog {
  public:
    // Opens in `folder` with `proposedName` in the name field.
    ExportFolderDialog(QWidget* parent, const QString& folder, const QString& proposedName);

    // The chosen folder, clean and absolute, once the dialog was accepted.
    const QString& chosenFolder() const { return chosen_; }

    // Takes the named folder, new or existing; a file of that name is refused with a
    // message and the panel stays open.
    void accept() override;

  private:
    QString chosen_;
};

}  // namespace lumora
