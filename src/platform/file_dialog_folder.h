// Where a file panel opens: beside the document it concerns, never in the folder the program
// happened to be started from.
#pragma once

#include <QString>

#include <optional>

namespace lumora {

// The folder holding `documentPath` (a Markdown file or a ".lumora" package); the user's
// documents folder (else the home folder) for a document never saved or whose folder is gone.
QString fileDialogFolder(const std::optional<QString>& documentPath);

}  // namespace lumora
