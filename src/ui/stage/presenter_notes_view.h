// The presenter's notes of the current slide, docked in the document window or floating in
// a panel of their own: a header with the font size, the docked placement and the dock or
// detach command, then the notes text in the slide's note style. It follows the session's
// notes settings, slide and engine by itself; the presenting flag is handed in.
#pragma once

#include <QWidget>

#include "platform/observation.h"

#include <functional>

class QLabel;
class QTextEdit;
class QToolButton;

namespace lumora {

class DocumentSession;

class PresenterNotesView : public QWidget {
  public:
    static constexpr const char* placeholder = "Escreva as notas deste slide no painel de edição.";

    // The session must outlive the view.
    PresenterNotesView(DocumentSession& session, bool isFloating, std::function<void()> onDetach,
                       std::function<void()> onDock, QWidget* parent = nullptr);

    // White text while a presentation runs, the secondary colour otherwise.
    void setPresenting(bool presenting);

    QToolButton* smallerButton() const { return smaller_; }
    QToolButton* largerButton() const { return larger_; }
    QLabel* sizeLabel() const { return size_; }
    QTextEdit* notesText() const { return text_; }
    QToolButton* placementButton() const { return placement_; }
    QToolButton* dockButton() const { return dock_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void observe();
    void refresh();

    DocumentSession& session_;
    const bool isFloating_;
    bool presenting_ = false;
    QToolButton* smaller_ = nullptr;
    QToolButton* larger_ = nullptr;
    QLabel* size_ = nullptr;
    QToolButton* placement_ = nullptr;  // docked only
    QToolButton* dock_ = nullptr;       // "Acoplar" when floating, "Destacar" when docked
    QTextEdit* text_ = nullptr;
    ObservationHandle observation_;
};

}  // namespace lumora
