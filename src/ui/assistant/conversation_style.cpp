#include "ui/assistant/conversation_style.h"

#include "ui/window/symbol_icons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QRegularExpression>

namespace lumora::ui {

QFont bodyFont() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

QFont calloutFont(QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setWeight(weight);
    return font;
}

QString turnTime(const QDateTime& date) {
    // The locale's short time without its seconds, where it has them.
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    return locale.toString(date.toLocalTime().time(), format.trimmed());
}

void setTextColor(QWidget* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel* makeWrappingLabel(const QString& text, const QFont& font, const QColor& color,
                          QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(font);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setTextColor(label, color);
    return label;
}

void retireContent(QWidget* content) {
    if (content == nullptr) {
        return;
    }
    if (QWidget* owner = content->parentWidget(); owner != nullptr && owner->layout() != nullptr) {
        owner->layout()->removeWidget(content);
    }
    content->hide();
    content->deleteLater();
}

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const QColor& color,
                         const QFont& font, QWidget* parent)
    : QWidget(parent), symbol_(symbol), color_(color) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(this);
    const int side = QFontMetrics(font).height();
    icon->setPixmap(SymbolIcons::icon(symbol, color).pixmap(side, side));
    icon->setFixedSize(side, side);
    row->addWidget(icon, 0, Qt::AlignTop);
    text_ = makeWrappingLabel(text, font, color, this);
    row->addWidget(text_, 1);
}

QString SymbolLabel::text() const {
    return text_->text();
}

}  // namespace lumora::ui
