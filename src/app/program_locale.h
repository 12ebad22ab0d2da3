// Qt's own texts (the file panels' "Procurar em", "Nome do arquivo", their column headers and
// "Pasta", the standard buttons) and the default locale (dates, month names, the desktop's
// names of file types) in the program's language, Brazilian Portuguese, whatever the
// system's locale.
#pragma once

class QCoreApplication;

namespace lumora {

// Makes pt_BR the default locale and installs into `application` (which owns them) Qt's
// pt_BR catalogue and the program's own translations of the few Qt texts that catalogue
// lacks; false when the catalogue is not installed (Debian: qt6-translations-l10n), and
// Qt's texts stay in English.
bool installQtTranslations(QCoreApplication& application);

}  // namespace lumora
