#include "ui/image/bitmap_editing_preview.h"

#include "bitmap/bitmap_editing_processor.h"
#include "platform/error_text.h"
#include "platform/pool_job.h"
#include "ui/controls/control_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

// The GIF reader's largest side: a GIF it accepts is never scaled for the preview.
constexpr int kFullSize = 16'384;
// At most 30 redraws a second.
constexpr int kFrameInterval = 34;

struct Decoded {
    std::optional<AnimatedGIFEditing::Sequence> animation;
    QImage still;
};

}  // namespace

// Draws one picture with no interpolation: fitted inside a 10-point margin, or filling the
// canvas, which is then sized so that one image pixel covers one device pixel.
class PreviewCanvas : public QWidget {
  public:
    PreviewCanvas(bool fitted, QWidget* parent) : QWidget(parent), fitted_(fitted) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setImage(const QImage& image) {
        const bool resized = image.size() != image_.size();
        image_ = image;
        if (!fitted_ && resized) {
            const double scale = devicePixelRatioF();
            setFixedSize(qMax(1, qRound(image.width() / scale)),
                         qMax(1, qRound(image.height() / scale)));
        }
        update();
    }
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        QRectF target(rect());
        if (fitted_) {
            const QRectF area = QRectF(rect()).adjusted(10, 10, -10, -10);
            QSizeF size = QSizeF(image_.size());
            size.scale(area.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(0, 0), size);
            target.moveCenter(area.center());
        }
        painter.drawImage(target, image_);
    }

  private:
    bool fitted_;
    QImage image_;
};

BitmapEditingPreview::BitmapEditingPreview(QWidget* parent) : QWidget(parent) {
    startedAt_.start();
    timer_.setInterval(kFrameInterval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        const QImage image = currentFrame();
        if (image.cacheKey() != (actualSize_ ? actual_ : fitted_)->image().cacheKey()) {
            (actualSize_ ? actual_ : fitted_)->setImage(image);
        }
    });

    pages_ = new QStackedLayout(this);
    empty_ = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->addStretch();
    auto* title = new QLabel(QStringLiteral("Prévia da imagem"), empty_);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    emptyText_ = new QLabel(empty_);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setWordWrap(true);
    emptyLayout->addWidget(title);
    emptyLayout->addWidget(emptyText_);
    emptyLayout->addStretch();

    fitted_ = new PreviewCanvas(true, this);
    scroller_ = new QScrollArea(this);
    scroller_->setAlignment(Qt::AlignCenter);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    actual_ = new PreviewCanvas(false, scroller_);
    scroller_->setWidget(actual_);
    pages_->addWidget(empty_);
    pages_->addWidget(fitted_);
    pages_->addWidget(scroller_);
    showState();
}

BitmapEditingPreview::~BitmapEditingPreview() {
    if (job_) {
        job_->cancel();
    }
}

void BitmapEditingPreview::setData(const std::optional<QByteArray>& data) {
    if (data == data_) {
        return;
    }
    data_ = data;
    load();
}

void BitmapEditingPreview::setActualSize(bool actualSize) {
    if (actualSize_ == actualSize) {
        return;
    }
    actualSize_ = actualSize;
    showState();
}

QString BitmapEditingPreview::emptyStateText() const {
    return notice_.value_or(QStringLiteral("Carregando…"));
}

QImage BitmapEditingPreview::frame(double seconds) const {
    if (animation_) {
        const qsizetype index = animation_->frameIndex(std::max(0.0, seconds));
        return animation_->frames.at(std::size_t(index));
    }
    return still_;
}

QImage BitmapEditingPreview::currentFrame() const {
    return frame(double(startedAt_.nsecsElapsed()) / 1e9);
}

QWidget* BitmapEditingPreview::canvas() const {
    return actualSize_ ? static_cast<QWidget*>(actual_) : fitted_;
}

void BitmapEditingPreview::load() {
    if (job_) {
        job_->cancel();
        job_.reset();
    }
    animation_.reset();
    still_ = QImage();
    notice_.reset();
    showState();
    if (!data_) {
        return;
    }
    const QByteArray bytes = *data_;
    const quint64 run = ++runs_;
    std::shared_ptr<PoolJob> job = startPoolJob<Decoded>(
        this,
        [bytes](const CancellationToken& cancellation) {
            Decoded decoded;
            if (AnimatedGIFEditing::hasGIFSignature(bytes)) {
                decoded.animation = AnimatedGIFEditing::decode(bytes, kFullSize, cancellation);
            } else {
                decoded.still = BitmapEditingProcessor::preview(bytes, cancellation);
            }
            return decoded;
        },
        [this, run](PoolOutcome<Decoded> outcome) {
            // Only the latest run may write; an older one was cancelled when it was replaced.
            if (run != runs_) {
                return;
            }
            job_.reset();
            if (outcome.error) {
                if (!isCancellation(outcome.error)) {
                    notice_ = errorText(outcome.error);
                }
            } else {
                animation_ = std::move(outcome.value->animation);
                still_ = outcome.value->still;
                startedAt_.restart();
            }
            showState();
        });
    job_ = std::move(job);
}

void BitmapEditingPreview::showState() {
    const QImage image = currentFrame();
    if (image.isNull()) {
        emptyText_->setText(emptyStateText());
        pages_->setCurrentWidget(empty_);
    } else if (actualSize_) {
        actual_->setImage(image);
        pages_->setCurrentWidget(scroller_);
    } else {
        fitted_->setImage(image);
        pages_->setCurrentWidget(fitted_);
    }
    if (animation_) {
        if (!timer_.isActive()) {
            timer_.start();
        }
    } else {
        timer_.stop();
    }
    update();
}

void BitmapEditingPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, QColor(0, 0, 0, 31));
}

}  // namespace lumora::ui
