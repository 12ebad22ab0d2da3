// The image area of the image editor: decodes the bytes it is given on the shared pool
// (a GIF through the editor's GIF reader at full size, anything else through the preview
// reader) and draws them with hard pixel edges, fitted into the area ("Ajustar") or one image
// pixel per screen pixel in a scroll area ("100%"). A GIF plays with its own delays and
// repetitions, redrawn at most 30 times a second; a still image or the empty state runs no
// timer. New bytes cancel the decode in progress, and a late answer never replaces a newer
// one. While there is no image, the empty state shows "Carregando…" or the decode's
// message.
#pragma once

#include "bitmap/animated_gif_frames.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace lumora {
class PoolJob;
}

namespace lumora::ui {

class PreviewCanvas;

class BitmapEditingPreview : public QWidget {
  public:
    explicit BitmapEditingPreview(QWidget* parent = nullptr);
    ~BitmapEditingPreview() override;

    // New bytes (compared by content) clear the picture and start decoding them; none
    // leaves the loading look.
    void setData(const std::optional<QByteArray>& data);
    // "100%" when true, "Ajustar" otherwise; an animation keeps its running time.
    void setActualSize(bool actualSize);
    bool actualSize() const { return actualSize_; }

    const std::optional<AnimatedGIFEditing::Sequence>& animation() const { return animation_; }
    const QImage& still() const { return still_; }
    const std::optional<QString>& notice() const { return notice_; }
    // The text under "Prévia da imagem" while there is no picture.
    QString emptyStateText() const;
    // Whether the frame timer runs (only while an animation is shown).
    bool isAnimating() const { return timer_.isActive(); }
    // The picture for `seconds` after the animation started (the still, or none).
    QImage frame(double seconds) const;
    // The picture drawn now.
    QImage currentFrame() const;
    // The widget the picture is drawn on, for tests of its size.
    QWidget* canvas() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void load();
    void showState();

    std::optional<QByteArray> data_;
    bool actualSize_ = false;
    std::optional<AnimatedGIFEditing::Sequence> animation_;
    QImage still_;
    std::optional<QString> notice_;
    QElapsedTimer startedAt_;
    QTimer timer_;
    std::shared_ptr<PoolJob> job_;
    quint64 runs_ = 0;

    QStackedLayout* pages_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyText_ = nullptr;
    PreviewCanvas* fitted_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    PreviewCanvas* actual_ = nullptr;
};

}  // namespace lumora::ui
