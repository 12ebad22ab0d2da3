// The look the creation window's steps share: the text sizes they are written in, the
// orange of warnings, labels made in one call, and the rounded panel behind editors, cards
// and the clarifying question. Sizes are in points, one point to one device-independent pixel.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lumora::ui {

enum class CreationText { title2, title3, headline, body, callout, caption };

// The system font of `role` (title2 17, title3 15, headline 13 semibold, body 13, callout 12,
// caption 10), of `weight` unless the role fixes it.
QFont creationFont(CreationText role, QFont::Weight weight = QFont::Normal);
// The window's accent, the colour of the selected step and of the header's symbol.
QColor creationAccent();

// A wrapping label of `role` in `color` (the primary text colour when invalid). It takes the
// width its layout gives it and never asks for more: give it a stretch in a row.
QLabel* makeText(const QString& text, CreationText role, QFont::Weight weight = QFont::Normal,
                 const QColor& color = QColor(), QWidget* parent = nullptr);
// A one-line label of `role` in `color`, as wide as its text.
QLabel* makeLine(const QString& text, CreationText role, QFont::Weight weight = QFont::Normal,
                 const QColor& color = QColor(), QWidget* parent = nullptr);
// A rounded rectangle (radius 8) filled with the quaternary level at `fillOpacity`, with a
// 0.5-point border in the separator colour when `outlined`. Its layout is the caller's.
class RoundedPanel : public QWidget {
  public:
    RoundedPanel(double fillOpacity, bool outlined, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fillOpacity_;
    bool outlined_;
};

// A multi-line plain-text editor in the body font on a panel (fill 0.3, outlined) of fixed
// `height`, the text padded by `padding`; the editor is found through `editor`.
RoundedPanel* makePanelEditor(int height, int padding, const QString& accessibleName,
                              QPlainTextEdit** editor, QWidget* parent = nullptr);

// Puts `text` into the editor or field unless it already holds it (so typing keeps its
// cursor). The steps write every keystroke into the workspace, so a difference is always a
// change made by the model (a cap, a reset) and is shown even while the user types.
void showEditorText(QPlainTextEdit* editor, const QString& text);
void showFieldText(QLineEdit* field, const QString& text);

}  // namespace lumora::ui
