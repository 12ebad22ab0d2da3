// The "ESTILO DO TEXTO" group: one style card per entry of the slide's styles, then the
// "Ajustar estilo" menu with the catalogued selectors the slide does not use yet ("Neste
// slide" for those styling a kind of block it holds, "Outros conteúdos" for the rest).
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QMenu;
class QVBoxLayout;

namespace lumora::ui {

class FormMenuButton;
class ModelWatcher;
class SlideStyleCard;
struct SlideForm;

class StylesSection : public QWidget {
  public:
    explicit StylesSection(const SlideForm& form, QWidget* parent = nullptr);
    ~StylesSection() override;

    void refresh();
    const std::vector<SlideStyleCard*>& cards() const { return cards_; }
    // Null while every catalogued selector is used.
    FormMenuButton* addButton() const { return add_; }
    // Filled from the slide each time it is asked for (and opened).
    QMenu* addMenu();

  private:
    const SlideForm& form_;
    QVBoxLayout* list_ = nullptr;
    FormMenuButton* add_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<SlideStyleCard*> cards_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
