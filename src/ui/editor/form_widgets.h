// Small pieces the slide form's sections share: a vertical group with a heading, a
// borderless menu button on a dashed or plain rounded frame, a text button in caption size,
// and the hold that makes one knob drag one undo step.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QFrame;
class QLayout;
class QLineEdit;
class QVBoxLayout;

namespace lumora {

class DocumentSession;

namespace ui {

class ParameterKnob;

// A widget with a vertical layout of `spacing`, no margins, holding `heading` first when
// it is not empty.
QWidget* makeGroup(const QString& heading, int spacing, QVBoxLayout** layout,
                   QWidget* parent = nullptr);

// The full-width menu button of the form ("Adicionar conteúdo", "Ajustar estilo"): the
// label centred in the accent over a rounded frame, dashed or solid.
class FormMenuButton : public QPushButton {
  public:
    FormMenuButton(const QString& text, const QColor& accent, bool dashed,
                   QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor accent_;
    bool dashed_;
};

// Shows the model's text unless the user is typing in the field (so what is typed is never
// taken back by the model's tidied value).
void showModelText(QLineEdit* field, const QString& text);

// Empties a layout: its widgets (also those of nested layouts) are hidden and deleted
// later, its nested layouts and spacers deleted now.
void clearLayout(QLayout* layout);

// A thin line in the window's separator colour.
QFrame* makeDivider(Qt::Orientation orientation, QWidget* parent);

// A flat text button in caption size.
QPushButton* makeCaptionButton(const QString& text, QWidget* parent = nullptr);

// While the knob is dragged the session holds every commit back, so the drag becomes one
// undo step named "Editar apresentação" when it is let go (or when the knob goes away).
void holdCommitsWhileDragging(ParameterKnob* knob, DocumentSession& session);

}  // namespace ui
}  // namespace lumora
