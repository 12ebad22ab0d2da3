#include "ui/panes/deck_look.h"

#include "deck/deck.h"
#include "look/theme.h"
#include "look/visual_palette.h"

#include <QRegularExpression>

namespace lumora::ui {

namespace {

QString first(const Deck& deck, const QString& key) {
    return deck.firstValue(key).value_or(QString());
}

}  // namespace

QString deckAccent(const Deck& deck) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString accent = first(deck, QStringLiteral("accent"));
    return hex.match(accent).hasMatch() ? accent : kDefaultAccentHex;
}

QString deckBackground(const Deck& deck) {
    return first(deck, QStringLiteral("background"));
}

SlideTransition deckTransition(const Deck& deck) {
    return slideTransitionFromHeaderValue(first(deck, QStringLiteral("slide-transition")));
}

QColor deckControlAccent(const Deck& deck) {
    return Theme::color(Theme::controlAccentHex(deckAccent(deck)));
}

}  // namespace lumora::ui
