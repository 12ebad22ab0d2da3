// The text styles and small pieces the conversation views share: the body and callout
// fonts, the time of a turn, labels that wrap and never truncate, and a symbol beside a text.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

namespace lumora::ui {

// The body text of the conversation (13 points) and the smaller callout text (12 points).
QFont bodyFont();
QFont calloutFont(QFont::Weight weight = QFont::Normal);

// Hour and minute of `date` in the user's local time and locale ("14:05").
QString turnTime(const QDateTime& date);

// Gives `label` the text colour `color`.
void setTextColor(QWidget* label, const QColor& color);

// A plain-text label that wraps onto as many lines as it needs, in `font` and `color`.
QLabel* makeWrappingLabel(const QString& text, const QFont& font, const QColor& color,
                          QWidget* parent);

// Takes a view's content out of its parent's layout and deletes it once control is back in
// the event loop: a button of the old content may be in the middle of sending its click.
void retireContent(QWidget* content);

// A system symbol beside a text, both in one colour, the text wrapping when it is long.
class SymbolLabel : public QWidget {
  public:
    SymbolLabel(const QString& symbol, const QString& text, const QColor& color, const QFont& font,
                QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    QString text() const;
    const QColor& color() const { return color_; }
    QLabel* textLabel() const { return text_; }

  private:
    QString symbol_;
    QColor color_;
    QLabel* text_;
};

}  // namespace lumora::ui
