// The native preview sheet: one slide drawn at 1280 pixels through the preview surface,
// with the document's screen look and palette, its video and audio, undo and redo of the
// document, and the adjustments of its content images, whose new alternative texts go to
// the window as one undo step each and draw the slide again at once. Renders are keyed by
// (source, slide index, folder, control revision): a newer key supersedes a running render,
// whose image is never shown.
#pragma once

#include <QDialog>
#include <QUuid>

#include "render/slide/render_result.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class QPushButton;
class QTimer;
class QUndoStack;
class QVBoxLayout;

namespace lumora {

class Block;
class DocumentSession;
class ImageAdjustmentControls;
class NativeMediaCoordinator;
class NativePreviewSurface;
class NativeSlideAssetLoader;
struct NativeSlideAssets;

namespace ui {
class ModelWatcher;
}

struct NativePreviewRenderKey {
    QString source;
    int slideIndex = 0;
    std::optional<QString> directoryPath;
    int controlRevision = 0;
    bool operator==(const NativePreviewRenderKey&) const = default;
};

class NativePreviewSheet final : public QDialog {
  public:
    using AltChange =
        std::function<void(const QUuid& block, const QString& alt, const QString& action)>;

    NativePreviewSheet(DocumentSession& session, QUndoStack& undoStack, AltChange onImageAltChange,
                       QWidget* parent = nullptr);
    ~NativePreviewSheet() override;

    // A knob drag of the controls: the owner groups its changes.
    std::function<void()> onGestureBegan;
    std::function<void()> onGestureEnded;

    // The picker's name of an image: its file name without folders and last extension,
    // "Imagem" when that is empty.
    static QString imageLabel(const QString& imagePath);
    // The slide's image blocks with a path (none for an index past the end).
    std::vector<std::shared_ptr<Block>> imageBlocks() const;

    const std::optional<NativeSlideRenderResult>& result() const { return result_; }
    const std::optional<QString>& renderError() const { return renderError_; }
    const std::optional<QString>& gpuNotice() const { return gpuNotice_; }
    bool isRendering() const { return isRendering_; }
    int renders() const { return draws_; }
    const std::optional<QUuid>& selectedImageID() const { return selectedImageID_; }

    QToolButton* undoButton() const { return undo_; }
    QToolButton* redoButton() const { return redo_; }
    QToolButton* mediaButton() const { return mediaButton_; }
    QToolButton* adjustmentsToggle() const { return disclosure_; }
    QComboBox* imagePicker() const { return picker_; }
    QLabel* imageNotice() const { return imageNotice_; }
    QLabel* gpuNoticeLabel() const { return gpuLabel_; }
    QLabel* stagePlaceholder() const { return placeholder_; }
    NativePreviewSurface* surface() const { return surface_; }
    ImageAdjustmentControls* controls() const { return controls_; }

  protected:
    void done(int result) override;

  private:
    NativePreviewRenderKey renderKey() const;
    void inputsChanged();
    void render();
    void draw(const NativeSlideAssets* assets);
    void followPlayback();
    void syncSelectedImage();
    void refreshStage();
    void refreshAdjustments();
    void refreshUndo();
    void toggleMedia();

    DocumentSession& session_;
    QUndoStack& undoStack_;
    AltChange onImageAltChange_;
    std::unique_ptr<NativeSlideAssetLoader> assetLoader_;
    std::unique_ptr<NativeMediaCoordinator> media_;
    std::optional<NativeSlideRenderResult> result_;
    std::optional<QString> renderError_;
    std::optional<QString> gpuNotice_;
    bool isRendering_ = false;
    std::optional<QUuid> selectedImageID_;
    int selectedImageIndex_ = 0;
    int controlRevision_ = 0;
    bool hasVideo_ = false;
    bool isPlayingMedia_ = false;
    std::optional<NativePreviewRenderKey> renderedKey_;
    std::uint64_t generation_ = 0;
    int draws_ = 0;
    int lastSlideIndex_ = -1;
    QString lastSource_;
    QToolButton* undo_ = nullptr;
    QToolButton* redo_ = nullptr;
    QToolButton* mediaButton_ = nullptr;
    QStackedWidget* stage_ = nullptr;
    NativePreviewSurface* surface_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QLabel* gpuLabel_ = nullptr;
    QWidget* adjustments_ = nullptr;
    QToolButton* disclosure_ = nullptr;
    QWidget* adjustmentsBody_ = nullptr;
    QComboBox* picker_ = nullptr;
    QLabel* imageNotice_ = nullptr;
    QVBoxLayout* controlsSlot_ = nullptr;
    ImageAdjustmentControls* controls_ = nullptr;
    QUuid controlsBlock_;
    QWidget* warnings_ = nullptr;
    QVBoxLayout* warningRows_ = nullptr;
    QTimer* playback_ = nullptr;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
