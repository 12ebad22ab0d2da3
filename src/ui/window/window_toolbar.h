// The document window's toolbar: the brand image, then the new-slide template menu, the
// export menu, the guide button, the presentation-screen menu and the present/stop button.
// Every action goes through the session; the toolbar keeps no state.
#pragma once

#include <QColor>
#include <QImage>
#include <QToolBar>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace lumora {

class DocumentSession;
class ExportService;
class PresentationControlling;
class VideoExportService;

namespace ui {
class ModelWatcher;
}

class WindowToolbar final : public QToolBar {
  public:
    struct Services {
        ExportService* exporter = nullptr;
        VideoExportService* videoExporter = nullptr;
        PresentationControlling* presentation = nullptr;
        // Starts or stops the presentation on the chosen screen.
        std::function<void()> present;
    };

    WindowToolbar(DocumentSession& session, Services services, QWidget* parent = nullptr);
    ~WindowToolbar() override;

    // Reads everything again (the presentation state is not observable).
    void refresh();

    QLabel* brand() const { return brand_; }
    QToolButton* newSlideButton() const { return newSlide_; }
    QToolButton* exportButton() const { return export_; }
    QToolButton* guideButton() const { return guide_; }
    QToolButton* screenButton() const { return screen_; }
    QToolButton* presentButton() const { return present_; }

  private:
    void update();
    void fillScreens();

    DocumentSession& session_;
    Services services_;
    QImage brandImage_;
    // What the brand image and the present button were last dressed for.
    struct PresentLook {
        bool presenting = false;
        QColor tint;
        bool operator==(const PresentLook&) const = default;
    };
    QColor brandTint_;
    std::optional<PresentLook> presentLook_;
    QLabel* brand_ = nullptr;
    QToolButton* newSlide_ = nullptr;
    QToolButton* export_ = nullptr;
    QToolButton* guide_ = nullptr;
    QToolButton* screen_ = nullptr;
    QToolButton* present_ = nullptr;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
