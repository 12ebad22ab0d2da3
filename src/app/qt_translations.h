// Qt's own texts (the file panels' "Look in", "File name", "Cancel" and the like) in the
// program's language, Brazilian Portuguese, whatever the system's locale.
#pragma once

class QCoreApplication;

namespace lumora {

// Installs Qt's pt_BR catalogue into `application` (which owns it); false when the catalogue
// is not installed (Debian: qt6-translations-l10n), and Qt's texts stay in English.
bool installQtTranslations(QCoreApplication& application);

}  // namespace lumora
