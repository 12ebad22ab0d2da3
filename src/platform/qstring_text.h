// Small text rules on Qt strings that the application layers share.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace lumora {

// Without leading and trailing ASCII spaces and tabs (other white space stays).
QString trimmedSpacesAndTabs(const QString& text);
// Without leading and trailing horizontal white space: spaces, tabs and the other Unicode
// space separators (line breaks stay).
QString trimmedHorizontalSpace(const QString& text);
// The runs of text between white space (QChar::isSpace), in order, none empty.
QStringList whitespaceWords(const QString& text);

// Without leading and trailing white space and line breaks: Unicode space separators, the
// tab, U+000A to U+000D, U+0085, U+2028 and U+2029.
QString trimmedWhitespaceAndNewlines(const QString& text);
// The number of user-perceived characters (extended grapheme clusters), as people count.
qsizetype characterCount(const QString& text);
// The first `count` user-perceived characters (all of them when there are fewer).
QString characterPrefix(const QString& text, qsizetype count);

// What an edit that turned `before` into `after` left untouched: the length of their longest
// equal start, and of the longest equal end of what follows it (the two never overlap).
struct EqualEnds {
    qsizetype start = 0;
    qsizetype end = 0;
};
EqualEnds equalEnds(QStringView before, QStringView after);

// "1 <singular>" for exactly one, "<n> <plural>" otherwise (zero included): "1 trecho",
// "3 trechos", "0 respostas".
QString countText(long long count, const QString& singular, const QString& plural);

}  // namespace lumora
