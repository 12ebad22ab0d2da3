// Lets a control outside a text view toggle Markdown emphasis in it: the formatting text
// field attaches its view whenever it takes focus, and `wrap` removes the marker when the
// selection lies in a span that already carries that style, or wraps the selection in it
// (an empty pair at a caret). Positions are QString (UTF-16) indexes of the plain text.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

namespace lumora::ui {

class FormatHandle {
  public:
    // Held weakly: a closed view reads as none.
    void setView(QPlainTextEdit* view) { view_ = view; }
    QPlainTextEdit* view() const { return view_.data(); }
    // "**" (strong) or "*" (emphasis). One undoable edit of the view; nothing without a
    // view or when the view is read-only.
    void wrap(const QString& marker);

  private:
    QPointer<QPlainTextEdit> view_;
};

}  // namespace lumora::ui
