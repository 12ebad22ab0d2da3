// Small text rules on Qt strings that the application layers share.
#pragma once

#include <QString>
#include <QStringList>

namespace lumora {

// Without leading and trailing ASCII spaces and tabs (other white space stays).
QString trimmedSpacesAndTabs(const QString& text);
// Without leading and trailing horizontal white space: spaces, tabs and the other Unicode
// space separators (line breaks stay).
QString trimmedHorizontalSpace(const QString& text);
// The runs of text between white space (QChar::isSpace), in order, none empty.
QStringList whitespaceWords(const QString& text);

}  // namespace lumora
