#include "ui/window/window_accent.h"

#include "deck/deck.h"
#include "look/theme.h"

#include <QRegularExpression>

namespace lumora::WindowAccent {

QString hex(const Deck& deck) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    QString value;
    for (const std::shared_ptr<MetaEntry>& entry : deck.meta.get()) {
        if (entry->key.get() == QStringLiteral("accent")) {
            value = entry->value.get();
            break;
        }
    }
    return pattern.match(value).hasMatch() ? value : QStringLiteral("#2DD4A8");
}

QColor color(const Deck& deck) {
    return Theme::color(Theme::controlAccentHex(hex(deck)));
}

QColor tint(const Deck& deck) {
    return Theme::controlTint(hex(deck));
}

}  // namespace lumora::WindowAccent
