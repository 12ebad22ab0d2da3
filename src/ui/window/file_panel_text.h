// What the program writes into Qt's own file panels: the dates and sizes of the detail
// view in the program's locale, and a line of explanation ("O Markdown e as imagens serão
// salvos juntos nesta pasta.") on a row of its own.
#pragma once

#include <QString>

class QFileDialog;
class QLabel;

namespace lumora {

// The detail view's dates and sizes written in the default locale (the program's pt_BR), as
// its headers and types already are; Qt's own model writes them in the system's locale,
// which the environment chose. Call after the panel is set to Qt's own drawing, before its
// folder is set.
void useProgramLocale(QFileDialog& panel);

// Adds `message` under the panel's fields, across the panel and wrapped when long, so the
// folder field beside "Procurar em:" keeps its width; nothing for an empty message. Answers
// the label.
QLabel* addFilePanelMessage(QFileDialog& panel, const QString& message);

}  // namespace lumora
