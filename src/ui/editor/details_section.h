// The details group of the slide form: the chrome items hidden on this slide and the
// slide's own colours side by side, the ending switch (last slide only) with its controls,
// the hide-content switch while it is on, and the badge, crumb and hint texts, each with
// its lamp that forces it empty.
#pragma once

#include "deck/slide_detail.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace lumora {
class Slide;
}

namespace lumora::ui {

class ColorWell;
class LampToggle;
class ModelWatcher;
class SlideEndingControls;
struct SlideForm;

class DetailsSection : public QWidget {
  public:
    explicit DetailsSection(const SlideForm& form, QWidget* parent = nullptr);
    ~DetailsSection() override;

    void refresh();

    // A detail is forced empty when it is marked, or every one while content is hidden.
    static bool isForcedEmpty(const Slide& slide, SlideDetail detail);
    // The deck's "background" when it is "#RRGGBB" text, else "#080C0B".
    QString effectiveBackground() const;

    LampToggle* chromeLamp(SlideDetail detail) const;
    ColorWell* foregroundWell() const { return foreground_; }
    ColorWell* backgroundWell() const { return background_; }
    // Present on the last slide only.
    QWidget* endingRow() const { return endingRow_; }
    LampToggle* endingLamp() const { return endingLamp_; }
    // Present while the ending is on.
    SlideEndingControls* endingControls() const { return endingControls_; }
    QWidget* hideContentRow() const { return hideContentRow_; }
    LampToggle* hideContentLamp() const { return hideContentLamp_; }
    QLineEdit* detailField(SlideDetail detail) const;
    LampToggle* detailLamp(SlideDetail detail) const;

  private:
    QWidget* makeChromeOverrides();
    QWidget* makeLocalColors();
    QWidget* makeEndingRow();
    QWidget* makeHideContentRow();
    QWidget* makeDetailField(SlideDetail detail, const QString& label);
    void commitColor(bool foreground, const QColor& color);

    const SlideForm& form_;
    QVBoxLayout* column_ = nullptr;
    LampToggle* pagination_ = nullptr;
    LampToggle* progress_ = nullptr;
    LampToggle* rules_ = nullptr;
    ColorWell* foreground_ = nullptr;
    ColorWell* background_ = nullptr;
    QWidget* endingRow_ = nullptr;
    LampToggle* endingLamp_ = nullptr;
    QVBoxLayout* endingColumn_ = nullptr;
    SlideEndingControls* endingControls_ = nullptr;
    QWidget* hideContentRow_ = nullptr;
    LampToggle* hideContentLamp_ = nullptr;
    QLineEdit* badge_ = nullptr;
    QLineEdit* crumb_ = nullptr;
    QLineEdit* hint_ = nullptr;
    LampToggle* badgeLamp_ = nullptr;
    LampToggle* crumbLamp_ = nullptr;
    LampToggle* hintLamp_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace lumora::ui
