// "NOTAS DO APRESENTADOR": the slide's presenter notes in a styled text field; every edit
// writes the slide and the session's debounced commit makes the step.
#pragma once

#include <QFrame>

#include <memory>

namespace lumora::ui {

class EditorField;
class ModelWatcher;
struct SlideForm;

class NotesSection : public QWidget {
  public:
    explicit NotesSection(const SlideForm& form, QWidget* parent = nullptr);
    ~NotesSection() override;

    void refresh();
    EditorField* field() const { return field_; }

  private:
    const SlideForm& form_;
    EditorField* field_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
