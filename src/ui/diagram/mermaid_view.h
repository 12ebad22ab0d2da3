// A widget that shows Mermaid text as its diagram: the picture fitted into the widget with
// its proportions, never larger than its own size, centred; in the surrounding light or dark
// palette unless a theme is fixed. When nothing can be drawn it shows the text itself in a
// quiet code box, and its accessible name says why.
#pragma once

#include "coralith/render/mermaid_view_model.h"

#include <QWidget>

#include <optional>
#include <string>

namespace lumora {

class MermaidView final : public QWidget {
  public:
    MermaidView(std::string source, std::optional<coralith::DiagramTheme> theme,
                coralith::DiagramSpacing spacing, QWidget* parent = nullptr);

    // Replaces what is shown; an equal model changes nothing.
    void setModel(coralith::MermaidViewModel model);
    const coralith::MermaidViewModel& model() const { return model_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    coralith::MermaidViewContent content() const;
    void refreshAccessibleName();
    QFont sourceFont() const;
    QRect sourceTextRect(int width) const;

    coralith::MermaidViewModel model_;
};

}  // namespace lumora
