// The editor pane of a document window: the form of the session's current slide, or a
// placeholder while the deck has none. The form is the slide's own: when another slide
// becomes current the old form, with its open sheets and notice, is replaced by a new one.
#pragma once

#include "ui/editor/editor_targets.h"

#include <QColor>
#include <QUuid>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace lumora {

class AIConnection;
class DocumentSession;

namespace ui {

class ModelWatcher;
class SlideEditor;

class SlideInspector : public QWidget {
  public:
    // `connection` may be null (the AI features then say they need a connection).
    SlideInspector(DocumentSession& session, QColor accent, AIConnection* connection,
                   EditorSheetHooks hooks = {}, QWidget* parent = nullptr);
    ~SlideInspector() override;

    // The form shown, or null while the placeholder is.
    SlideEditor* editor() const { return editor_; }
    QWidget* placeholder() const { return placeholder_; }
    void setHooks(EditorSheetHooks hooks);
    void refresh();

  private:
    DocumentSession& session_;
    QColor accent_;
    AIConnection* connection_;
    EditorSheetHooks hooks_;
    QStackedLayout* stack_ = nullptr;
    QWidget* placeholder_ = nullptr;
    SlideEditor* editor_ = nullptr;
    QUuid shownSlide_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
