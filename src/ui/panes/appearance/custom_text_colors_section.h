// The document's own colours for plain, strong and emphasised text: a lamp and a colour well
// per role, written through the session (one step "Ajustar Custom Colors" per flip or pick).
// The whole section is disabled while the document's stored look cannot be read.
#pragma once

#include "look/custom_text_colors.h"

#include <QWidget>

#include <array>

namespace lumora {

class DocumentSession;

namespace ui {

class ColorWell;
class LampToggle;

class CustomTextColorsSection : public QWidget {
  public:
    explicit CustomTextColorsSection(DocumentSession& session, QWidget* parent = nullptr);
    void refresh();

    LampToggle* lamp(CustomTextColors::Role role) const;
    ColorWell* well(CustomTextColors::Role role) const;

  private:
    DocumentSession& session_;
    std::array<LampToggle*, 3> lamps_{};
    std::array<ColorWell*, 3> wells_{};
};

// The role's label: "Texto", "Strong", "Destaque".
QString roleLabel(CustomTextColors::Role role);

}  // namespace ui
}  // namespace lumora
