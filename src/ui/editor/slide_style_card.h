// The card of one per-slide style entry: its selector's title and summary, a row of lamp
// keys for each choice or bullet character, a grid of knobs for the numbers, and the part
// of the declaration no control shows. Every edit touches only its own property's run;
// keys and menu items report a named step through `onCommit`, knobs leave theirs to the
// session (one step per drag).
#pragma once

#include "deck/meta_entry.h"
#include "deck/slide_style_catalog.h"

#include <QColor>
#include <QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace lumora {

class DocumentSession;

namespace ui {

class LampKey;
class ModelWatcher;
class ParameterKnob;

class SlideStyleCard : public QFrame {
  public:
    struct Options {
        std::shared_ptr<MetaEntry> style;
        QColor accent;
        std::vector<SlideStyleCatalog::Selector> alternatives;
        std::function<void(const QString& action)> onCommit;
        std::function<void()> onRemove;
        // For holding commits while a knob is dragged; may be null.
        DocumentSession* session = nullptr;
    };
    explicit SlideStyleCard(Options options, QWidget* parent = nullptr);
    ~SlideStyleCard() override;

    const std::shared_ptr<MetaEntry>& style() const { return options_.style; }
    void setAlternatives(std::vector<SlideStyleCatalog::Selector> alternatives);
    void refresh();

    // The single write path of keys and knob menus: sets or removes one run, then reports
    // "Estilo: " + the property label in lower case.
    void set(const SlideStyleCatalog::Property& property, const std::optional<QString>& value);
    // What a knob does with a reported value: snaps, removes at neutral when the control
    // says so, writes the run. Reports nothing.
    void turn(const SlideStyleCatalog::Property& property, double reported);

    QLabel* titleLabel() const { return title_; }
    QLabel* remainderLabel() const { return remainder_; }
    QToolButton* optionsButton() const { return optionsButton_; }
    QMenu* optionsMenu() const { return options_menu_; }
    // The keys of the row of a property ("PADRÃO" first), by property key.
    std::vector<LampKey*> keys(const QString& property) const;
    ParameterKnob* knob(const QString& property) const;
    bool isHovering() const { return hovering_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void build();
    void buildOptionsMenu();
    void setHovering(bool hovering);

    Options options_;
    bool hovering_ = false;
    QString builtKey_;
    bool built_ = false;
    QVBoxLayout* layout_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* remainder_ = nullptr;
    QToolButton* optionsButton_ = nullptr;
    QMenu* options_menu_ = nullptr;
    struct Row {
        SlideStyleCatalog::Property property;
        std::vector<LampKey*> keys;  // "PADRÃO" first
        std::vector<QString> values;
        ParameterKnob* knob = nullptr;
        QWidget* knobCell = nullptr;
    };
    std::vector<Row> rows_;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
