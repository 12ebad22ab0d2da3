// UUIDs as text: the standard hyphenated form, read in either case and written in upper case.
#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace lumora {

// Exactly 36 characters, "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" with hexadecimal digits in
// either case; no braces, no blanks. No result for anything else.
std::optional<QUuid> parseUuid(const QString& text);
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper case.
QString uuidText(const QUuid& uuid);

}  // namespace lumora
