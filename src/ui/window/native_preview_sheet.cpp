#include "ui/window/native_preview_sheet.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "engine/native_media_coordinator.h"
#include "engine/native_slide_asset_loader.h"
#include "look/theme.h"
#include "render/media/image_placement.h"
#include "render/slide/assets.h"
#include "render/slide/renderer.h"
#include "ui/controls/control_style.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/image_adjustment_controls.h"
#include "ui/window/native_preview_surface.h"
#include "ui/window/symbol_icons.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

namespace lumora {

namespace {

const QColor kOrange(0xFF, 0x9F, 0x0A);

// Keeps its one child at 16:9, centred on black.
class LetterBox final : public QWidget {
  public:
    explicit LetterBox(QWidget* child) : child_(child) {
        child_->setParent(this);
        setMinimumHeight(200);
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        const QSizeF size = QSizeF(16, 9).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
        child_->setGeometry(int((width() - size.width()) / 2), int((height() - size.height()) / 2),
                            int(size.width()), int(size.height()));
    }

  private:
    QWidget* child_;
};

QLabel* noticeLabel(const QString& symbol, const QString& text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kOrange.name()));
    label->setProperty("symbol", symbol);
    label->setText(text.toHtmlEscaped());
    return label;
}

QToolButton* iconButton(const QString& symbol, const QString& help) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(SymbolIcons::icon(symbol));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

}  // namespace

NativePreviewSheet::NativePreviewSheet(DocumentSession& session, QUndoStack& undoStack,
                                       AltChange onImageAltChange, QWidget* parent)
    : QDialog(parent),
      session_(session),
      undoStack_(undoStack),
      onImageAltChange_(std::move(onImageAltChange)),
      assetLoader_(std::make_unique<NativeSlideAssetLoader>()),
      media_(std::make_unique<NativeMediaCoordinator>()) {
    setWindowTitle(QStringLiteral("Prévia nativa"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(720, 540);
    resize(960, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    auto* title = new QLabel(QStringLiteral("Prévia nativa"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* badge = new QLabel(QStringLiteral("EXPERIMENTAL"));
    QFont badgeFont = ui::fixedWidthFont();
    badgeFont.setPointSizeF(9);
    badgeFont.setBold(true);
    badge->setFont(badgeFont);
    badge->setStyleSheet(QStringLiteral("color: %1; background: rgba(255,159,10,36); "
                                        "border-radius: 8px; padding: 3px 6px;")
                             .arg(kOrange.name()));
    titleRow->addWidget(title);
    titleRow->addWidget(badge);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    auto* explanation = new QLabel(QStringLiteral(
        "Os ajustes de imagem abaixo são gravados no Markdown. A prévia e a apresentação já usam "
        "este desenho; as exportações ainda usam o renderizador anterior."));
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(explanation);
    header->addLayout(titles, 1);
    undo_ = iconButton(QStringLiteral("arrow.uturn.backward"),
                       QStringLiteral("Desfazer ajuste da imagem"));
    connect(undo_, &QToolButton::clicked, this, [this] { undoStack_.undo(); });
    redo_ = iconButton(QStringLiteral("arrow.uturn.forward"),
                       QStringLiteral("Refazer ajuste da imagem"));
    connect(redo_, &QToolButton::clicked, this, [this] { undoStack_.redo(); });
    mediaButton_ =
        iconButton(QStringLiteral("play.fill"), QStringLiteral("Reproduzir a mídia do slide"));
    connect(mediaButton_, &QToolButton::clicked, this, [this] { toggleMedia(); });
    auto* close = new QPushButton(QStringLiteral("Fechar"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(undo_, 0, Qt::AlignTop);
    header->addWidget(redo_, 0, Qt::AlignTop);
    header->addWidget(mediaButton_, 0, Qt::AlignTop);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    // Stage.
    stage_ = new QStackedWidget;
    surface_ = new NativePreviewSurface(session_.effects());
    surface_->onFailure = [this](const QString& notice) {
        if (!gpuNotice_) {
            gpuNotice_ = notice;
            gpuLabel_->setText(notice.toHtmlEscaped());
            gpuLabel_->show();
        }
    };
    placeholder_ = new QLabel;
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setWordWrap(true);
    stage_->addWidget(surface_);
    stage_->addWidget(placeholder_);
    auto* box = new LetterBox(stage_);
    box->setObjectName(QStringLiteral("previewStage"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#previewStage { background: black; border: 1px solid "
                       "rgba(255,255,255,31); border-radius: 8px; }"));
    layout->addWidget(box, 1);
    gpuLabel_ = noticeLabel(QStringLiteral("display.trianglebadge.exclamationmark"), QString());
    gpuLabel_->hide();
    layout->addWidget(gpuLabel_);

    // Image adjustments.
    adjustments_ = new QWidget;
    adjustments_->setAccessibleName(QStringLiteral("Ajustes avançados de imagem"));
    auto* adjustmentsLayout = new QVBoxLayout(adjustments_);
    adjustmentsLayout->setContentsMargins(0, 0, 0, 0);
    disclosure_ = new QToolButton;
    disclosure_->setText(QStringLiteral("Ajustes avançados de imagem"));
    disclosure_->setCheckable(true);
    disclosure_->setChecked(false);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure_->setAutoRaise(true);
    adjustmentsBody_ = new QWidget;
    auto* body = new QVBoxLayout(adjustmentsBody_);
    body->setContentsMargins(0, 8, 0, 0);
    body->setSpacing(12);
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(new QLabel(QStringLiteral("Imagem")));
    picker_ = new QComboBox;
    picker_->setAccessibleName(QStringLiteral("Imagem ajustada na prévia nativa"));
    pickerRow->addWidget(picker_, 1);
    body->addLayout(pickerRow);
    imageNotice_ = noticeLabel(QStringLiteral("exclamationmark.triangle"), QString());
    body->addWidget(imageNotice_);
    controlsSlot_ = new QVBoxLayout;
    body->addLayout(controlsSlot_);
    adjustmentsBody_->hide();
    connect(disclosure_, &QToolButton::toggled, this, [this](bool open) {
        disclosure_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        adjustmentsBody_->setVisible(open);
    });
    connect(picker_, &QComboBox::activated, this, [this](int at) {
        const auto blocks = imageBlocks();
        if (at >= 0 && at < int(blocks.size())) {
            selectedImageID_ = blocks[size_t(at)]->id;
            selectedImageIndex_ = at;
            refreshAdjustments();
        }
    });
    adjustmentsLayout->addWidget(disclosure_, 0, Qt::AlignLeft);
    adjustmentsLayout->addWidget(adjustmentsBody_);
    layout->addWidget(adjustments_);

    // Renderer warnings.
    warnings_ = new QWidget;
    warningRows_ = new QVBoxLayout(warnings_);
    warningRows_->setContentsMargins(0, 0, 0, 0);
    warningRows_->setSpacing(5);
    layout->addWidget(warnings_);

    playback_ = new QTimer(this);
    playback_->setInterval(40);
    connect(playback_, &QTimer::timeout, this, [this] { followPlayback(); });

    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] { refreshUndo(); });
    refreshUndo();
    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { inputsChanged(); });
    watcher_->refreshNow();
}

NativePreviewSheet::~NativePreviewSheet() {
    media_->leaveSlide();
}

void NativePreviewSheet::done(int result) {
    playback_->stop();
    media_->leaveSlide();
    QDialog::done(result);
}

QString NativePreviewSheet::imageLabel(const QString& imagePath) {
    const QString name = QFileInfo(imagePath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : (dot == 0 ? QString() : name);
    return base.isEmpty() ? QStringLiteral("Imagem") : base;
}

std::vector<std::shared_ptr<Block>> NativePreviewSheet::imageBlocks() const {
    std::vector<std::shared_ptr<Block>> list;
    const SlideList& slides = session_.deck().slides.get();
    const int index = session_.index();
    if (index < 0 || index >= int(slides.size())) {
        return list;
    }
    for (const std::shared_ptr<Block>& block : slides[size_t(index)]->blocks.get()) {
        if (block->kind.get() == BlockKind::image && !block->imagePath.get().isEmpty()) {
            list.push_back(block);
        }
    }
    return list;
}

NativePreviewRenderKey NativePreviewSheet::renderKey() const {
    const auto document = session_.document();
    return {document ? document->text() : QString(), session_.index(), session_.directory(),
            controlRevision_};
}

void NativePreviewSheet::inputsChanged() {
    // Reads the deck, the slide's blocks and their image fields, the text and the index.
    const NativePreviewRenderKey key = renderKey();
    const auto blocks = imageBlocks();
    for (const auto& block : blocks) {
        (void)block->imageAlt.get();
    }
    if (key.slideIndex != lastSlideIndex_ || key.source != lastSource_) {
        lastSlideIndex_ = key.slideIndex;
        lastSource_ = key.source;
        syncSelectedImage();
    }
    if (renderedKey_ != key) {
        renderedKey_ = key;
        render();
    }
    refreshAdjustments();
}

void NativePreviewSheet::render() {
    const std::uint64_t generation = ++generation_;
    isRendering_ = true;
    renderError_.reset();
    refreshStage();
    const std::optional<QString> directory = session_.directory();
    const std::optional<QUrl> directoryURL =
        directory ? std::optional(QUrl::fromLocalFile(*directory)) : std::nullopt;
    QPointer<NativePreviewSheet> self(this);
    const auto finish = [self, generation](std::optional<NativeSlideAssets> assets) {
        if (!self) {
            return;
        }
        // A superseded render never draws.
        if (generation == self->generation_) {
            self->draw(assets ? &*assets : nullptr);
        }
        self->isRendering_ = false;
        self->refreshStage();
    };
    const SlideList& slides = session_.deck().slides.peek();
    const int index = session_.index();
    if (index < 0 || index >= int(slides.size())) {
        finish(std::nullopt);
        return;
    }
    assetLoader_->prepare(
        *slides[size_t(index)], directoryURL, QString(), CancellationToken(),
        [self, index, directoryURL, finish](std::optional<NativeSlideAssets> assets) {
            if (!self) {
                return;
            }
            // The deck may have lost the slide meanwhile: then no media are prepared.
            const SlideList& now = self->session_.deck().slides.peek();
            if (index >= int(now.size())) {
                finish(std::move(assets));
                return;
            }
            auto shared = std::make_shared<std::optional<NativeSlideAssets>>(std::move(assets));
            self->media_->prepare(*now[size_t(index)], directoryURL, nullptr, CancellationToken(),
                                  [self, shared, finish] {
                                      if (!self) {
                                          return;
                                      }
                                      NativeMediaCoordinator& media = *self->media_;
                                      self->hasVideo_ =
                                          !media.players().empty() || media.hasAnimations();
                                      self->isPlayingMedia_ = media.isPlaying();
                                      if (*shared) {
                                          (*shared)->warnings += media.warnings();
                                          (*shared)->videoFrames = media.frames();
                                      }
                                      finish(std::move(*shared));
                                  });
        });
}

void NativePreviewSheet::draw(const NativeSlideAssets* assets) {
    ++draws_;
    try {
        // A fresh renderer for every drawing: nothing of one drawing is kept but its result.
        const NativeSlideRenderer renderer;
        result_ = renderer.render(session_.deck(), session_.index(),
                                  session_.directory().value_or(QString()), {}, nullptr, assets,
                                  1280, NativeSlideRenderer::Layer::composite, {});
    } catch (const NativeSlideRenderError& error) {
        result_.reset();
        renderError_ = error.localizedDescription();
    } catch (const std::exception& error) {
        result_.reset();
        renderError_ = QString::fromUtf8(error.what());
    }
    refreshStage();
    refreshAdjustments();
}

void NativePreviewSheet::refreshStage() {
    const std::vector<VisualPalette> palettes = session_.slideVisualPalettes();
    const int index = session_.index();
    const VisualPalette palette = index >= 0 && index < int(palettes.size())
                                      ? palettes[size_t(index)]
                                      : session_.visualPalette();
    if (result_) {
        surface_->show(result_->image, palette);
        stage_->setCurrentWidget(surface_);
    } else {
        stage_->setCurrentWidget(placeholder_);
        if (isRendering_) {
            placeholder_->setText(QStringLiteral("Desenhando o slide nativamente…"));
        } else if (renderError_) {
            placeholder_->setText(QStringLiteral("Não foi possível desenhar a prévia nativa\n") +
                                  *renderError_);
        } else {
            placeholder_->setText(QStringLiteral("Nenhum slide selecionado"));
        }
    }
    mediaButton_->setVisible(hasVideo_);
    mediaButton_->setIcon(SymbolIcons::icon(isPlayingMedia_ ? QStringLiteral("pause.fill")
                                                            : QStringLiteral("play.fill")));
    const QString mediaHelp = isPlayingMedia_ ? QStringLiteral("Pausar a mídia do slide")
                                              : QStringLiteral("Reproduzir a mídia do slide");
    mediaButton_->setToolTip(mediaHelp);
    mediaButton_->setAccessibleName(mediaHelp);

    while (QLayoutItem* item = warningRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool hasWarnings = result_ && !result_->warnings.isEmpty();
    warnings_->setVisible(hasWarnings);
    if (hasWarnings) {
        auto* heading = new QLabel(QStringLiteral("Cobertura experimental"));
        QFont font = heading->font();
        font.setWeight(QFont::DemiBold);
        heading->setFont(font);
        warningRows_->addWidget(heading);
        for (const QString& warning : result_->warnings) {
            warningRows_->addWidget(
                noticeLabel(QStringLiteral("exclamationmark.triangle"), warning));
        }
    }
}

void NativePreviewSheet::syncSelectedImage() {
    const auto blocks = imageBlocks();
    if (selectedImageID_) {
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i]->id == *selectedImageID_) {
                selectedImageIndex_ = int(i);
                return;
            }
        }
    }
    selectedImageIndex_ = std::clamp(selectedImageIndex_, 0, std::max(int(blocks.size()) - 1, 0));
    selectedImageID_ = selectedImageIndex_ < int(blocks.size())
                           ? std::optional(blocks[size_t(selectedImageIndex_)]->id)
                           : std::nullopt;
}

void NativePreviewSheet::refreshAdjustments() {
    const auto blocks = imageBlocks();
    adjustments_->setVisible(!blocks.empty());
    picker_->clear();
    std::shared_ptr<Block> selected;
    for (const auto& block : blocks) {
        picker_->addItem(imageLabel(block->imagePath.peek()));
        if (selectedImageID_ && block->id == *selectedImageID_) {
            selected = block;
        }
    }
    if (!selected && !blocks.empty()) {
        selected = blocks.front();
    }
    if (selected) {
        const auto at = std::find(blocks.begin(), blocks.end(), selected) - blocks.begin();
        picker_->setCurrentIndex(int(at));
    }
    std::optional<QString> notice;
    std::optional<QRectF> frame;
    bool showControls = false;
    if (selected) {
        const auto parsed = NativeImagePlacement::parse(selected->imageAlt.peek());
        bool drawn = false;
        if (result_) {
            for (const NativeSlideElement& element : result_->elements) {
                if (element.id == selected->id) {
                    frame = element.frame;
                    drawn = true;
                    break;
                }
            }
        }
        if (!parsed.isInline) {
            notice = QStringLiteral(
                "Imagens de fundo e laterais já aparecem na prévia, mas os "
                "ajustes de posição valem só para imagens inseridas no "
                "conteúdo.");
        } else if (drawn) {
            showControls = true;
        } else {
            notice = QStringLiteral(
                "Os controles nativos estão disponíveis para imagens locais "
                "que já aparecem nesta prévia.");
        }
    }
    imageNotice_->setVisible(notice.has_value());
    imageNotice_->setText(notice.value_or(QString()).toHtmlEscaped());
    if (!showControls || !selected || selected->id != controlsBlock_) {
        if (controls_ != nullptr) {
            controlsSlot_->removeWidget(controls_);
            controls_->deleteLater();
            controls_ = nullptr;
            controlsBlock_ = QUuid();
        }
    }
    if (showControls && controls_ == nullptr) {
        const VisualPalette palette = session_.visualPalette();
        const QColor accent = Theme::color(Theme::controlAccentHex(palette.accent));
        std::weak_ptr<Block> weak = selected;
        controls_ = new ImageAdjustmentControls(
            selected, frame, accent, [this, weak](const QString& alt, const QString& action) {
                if (const auto block = weak.lock()) {
                    onImageAltChange_(block->id, alt, action);
                    // A new render at once, before the document text changes.
                    ++controlRevision_;
                    watcher_->refreshNow();
                }
            });
        controls_->onGestureBegan = [this] {
            if (onGestureBegan) {
                onGestureBegan();
            }
        };
        controls_->onGestureEnded = [this] {
            if (onGestureEnded) {
                onGestureEnded();
            }
        };
        controlsBlock_ = selected->id;
        controlsSlot_->addWidget(controls_);
    } else if (controls_ != nullptr) {
        controls_->setRenderedFrame(frame);
    }
}

void NativePreviewSheet::refreshUndo() {
    undo_->setEnabled(undoStack_.canUndo());
    redo_->setEnabled(undoStack_.canRedo());
}

void NativePreviewSheet::toggleMedia() {
    if (media_->isPlaying()) {
        media_->pause();
        isPlayingMedia_ = false;
        playback_->stop();
    } else {
        media_->play();
        isPlayingMedia_ = true;
        playback_->start();
    }
    refreshStage();
}

void NativePreviewSheet::followPlayback() {
    if (!media_->isPlaying()) {
        playback_->stop();
        isPlayingMedia_ = false;
        refreshStage();
        return;
    }
    const SlideList& slides = session_.deck().slides.peek();
    const int index = session_.index();
    if (index < 0 || index >= int(slides.size())) {
        return;
    }
    const std::optional<QString> directory = session_.directory();
    const std::optional<QUrl> directoryURL =
        directory ? std::optional(QUrl::fromLocalFile(*directory)) : std::nullopt;
    // Images come from the sheet's cache; only the video pictures are new.
    NativeSlideAssets assets =
        assetLoader_->load(NativeSlideAssetLoader::plan(*slides[size_t(index)], directoryURL, {}),
                           CancellationToken());
    assets.videoFrames = media_->frames();
    draw(&assets);
}

}  // namespace lumora
