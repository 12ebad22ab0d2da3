#include "platform/uuid_text.h"

namespace lumora {

std::optional<QUuid> parseUuid(const QString& text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphenPlace ? c != u'-' : !hex) {
            return std::nullopt;
        }
    }
    const QUuid uuid = QUuid::fromString(text);
    return uuid.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000")
               ? std::nullopt
               : std::optional<QUuid>(uuid);
}

QString uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace lumora
