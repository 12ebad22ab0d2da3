// The "ESTILO DO SLIDE" group: six lit tiles (automatic and the five layouts) and the line
// that says what the chosen one does. The tile compares with the slide's explicit layout;
// a click sets it and commits "Mudar layout".
#pragma once

#include "deck/slide_layout.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace lumora::ui {

class ModelWatcher;
struct SlideForm;

// One tile: the symbol over the label, in the lit look when chosen.
class LayoutTile : public QAbstractButton {
  public:
    LayoutTile(std::optional<SlideLayout> layout, const QColor& accent, QWidget* parent);
    std::optional<SlideLayout> layout() const { return layout_; }
    bool isLit() const { return lit_; }
    void setLit(bool lit);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {10, sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<SlideLayout> layout_;
    QColor accent_;
    bool lit_ = false;
};

class LayoutSection : public QWidget {
  public:
    LayoutSection(const SlideForm& form, QWidget* parent = nullptr);
    ~LayoutSection() override;

    // The tiles, "Automático" first.
    const std::vector<LayoutTile*>& tiles() const { return tiles_; }
    QString description() const;
    void refresh();

    // The tile label and help text of a choice (none: automatic).
    static QString label(std::optional<SlideLayout> layout);
    static QString help(std::optional<SlideLayout> layout);

  private:
    const SlideForm& form_;
    std::vector<LayoutTile*> tiles_;
    QLabel* description_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
