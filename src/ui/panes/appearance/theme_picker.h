// The deck's colour theme: the eight built-in themes as round swatches (the one matching
// the deck's colours lit) and the "Conteúdo" and "Fundo" wells. It edits exactly the header
// entries "accent" and "background", each choice committed at once as one step
// "Mudar o tema".
#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace lumora {

class DocumentSession;

namespace ui {

class ColorWell;
class ThemeSwatch;

class ThemePicker : public QWidget {
  public:
    explicit ThemePicker(DocumentSession& session, QWidget* parent = nullptr);

    // Reads the header again.
    void refresh();

    QAbstractButton* presetButton(int index) const {
        return buttons_.at(static_cast<std::size_t>(index));
    }
    ThemeSwatch* swatch(int index) const { return swatches_.at(static_cast<std::size_t>(index)); }
    ColorWell* foregroundWell() const { return foreground_; }
    ColorWell* backgroundWell() const { return background_; }

  private:
    void set(const QString& foreground, const std::optional<QString>& background);
    QString currentBackground() const;

    DocumentSession& session_;
    std::vector<QAbstractButton*> buttons_;
    std::vector<ThemeSwatch*> swatches_;
    ColorWell* foreground_ = nullptr;
    ColorWell* background_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
