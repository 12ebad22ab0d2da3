#include "ui/panes/appearance/appearance_pane.h"

#include "document/session/document_session.h"
#include "look/effect_chain.h"
#include "look/theme.h"
#include "ui/panes/appearance/custom_text_colors_section.h"
#include "ui/panes/appearance/effect_catalogue.h"
#include "ui/panes/appearance/effect_chain_editor.h"
#include "ui/panes/appearance/effect_thumbnails.h"
#include "ui/panes/appearance/presentation_behaviour.h"
#include "ui/panes/appearance/preset_gallery.h"
#include "ui/panes/appearance/preset_matching.h"
#include "ui/panes/appearance/screen_controls.h"
#include "ui/panes/appearance/theme_picker.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

QFrame* divider(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

std::vector<AppearancePreset> allLooks(const AppearancePresetSetting& presets) {
    std::vector<AppearancePreset> looks = AppearancePreset::builtIn();
    const auto& saved = presets.savedPresets();
    looks.insert(looks.end(), saved.begin(), saved.end());
    return looks;
}

}  // namespace

AppearancePane::AppearancePane(DocumentSession& session, QWidget* parent)
    : QScrollArea(parent),
      session_(session),
      presets_(std::make_unique<AppearancePresetSetting>(session.effects().defaults())) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(22);

    theme_ = new ThemePicker(session_, content);
    colors_ = new CustomTextColorsSection(session_, content);
    gallery_ = new PresetGallery(
        session_, *presets_, [this] { return effectsEnabled(); },
        [this](bool on) { setEffectsEnabled(on); }, content);
    addEffect_ = new AddEffectButton(session_, content);
    chain_ = new EffectChainEditor(session_, content);
    screen_ = new ScreenSection(session_, content);
    bezel_ = new BezelSection(session_, content);
    lists_ = new ListRevealSection(session_, content);
    transition_ = new TransitionSection(session_, content);

    column->addWidget(theme_);
    column->addWidget(colors_);
    column->addWidget(gallery_);
    column->addWidget(addEffect_);
    auto* screenColumn = new QVBoxLayout;
    screenColumn->setSpacing(6);
    screenColumn->addWidget(chain_);
    screenColumn->addWidget(screen_);
    column->addLayout(screenColumn);
    column->addWidget(divider(QFrame::HLine, content));
    auto* bezelRow = new QHBoxLayout;
    bezelRow->setSpacing(16);
    bezelRow->addWidget(bezel_, 0, Qt::AlignTop);
    auto* vertical = divider(QFrame::VLine, content);
    bezelRow->addWidget(vertical);
    bezelRow->addWidget(lists_, 0, Qt::AlignTop);
    bezelRow->addStretch(1);
    column->addLayout(bezelRow);
    column->addWidget(divider(QFrame::HLine, content));
    column->addWidget(transition_);
    column->addStretch(1);
    setWidget(content);
    addEffect_->catalogue()->setPreviews(&previews_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AppearancePane::~AppearancePane() {
    ++run_;
}

QColor AppearancePane::accentColor() const {
    return deckControlAccent(session_.deck());
}

VisualPalette AppearancePane::visualPalette() const {
    return {deckAccent(session_.deck()), deckBackground(session_.deck())};
}

bool AppearancePane::effectsEnabled() const {
    const auto& chain = session_.effects().chain();
    return std::any_of(chain.begin(), chain.end(), [](const ShaderPass& p) { return p.isOn; });
}

void AppearancePane::setEffectsEnabled(bool enabled) {
    // Every pass switches in one change of the chain, so one press is one step and no
    // half-switched chain is ever stored.
    std::vector<ShaderPass> chain = session_.effects().chain();
    if (chain.empty()) {
        return;
    }
    for (ShaderPass& pass : chain) {
        pass.isOn = enabled;
    }
    session_.effects().setChain(std::move(chain));
}

QString AppearancePane::previewKey() const {
    PreviewKeyInputs inputs;
    inputs.accent = deckAccent(session_.deck());
    inputs.background = deckBackground(session_.deck());
    inputs.looks = allLooks(*presets_);
    inputs.usesCurrentSlide =
        session_.effects().defaults().boolean(QStringLiteral("thumbnailSource")).value_or(false);
    if (inputs.usesCurrentSlide) {
        inputs.slideIndex = session_.index();
        inputs.textHash = session_.document() ? qHash(session_.document()->text()) : 0;
    }
    inputs.generation = thumbnails_ != nullptr ? thumbnails_->generation() : 0;
    return ui::previewKey(inputs);
}

void AppearancePane::refresh() {
    theme_->refresh();
    colors_->refresh();
    gallery_->refresh();
    chain_->refresh();
    screen_->refresh();
    bezel_->refresh();
    lists_->refresh();
    transition_->refresh();
    if (thumbnails_ != nullptr && isVisible() && previewKey() != runKey_) {
        startPreviews();
    }
}

void AppearancePane::setThumbnailSource(EffectThumbnails* source) {
    thumbnails_ = source;
    ++run_;
    runKey_.clear();
    if (isVisible()) {
        startPreviews();
    }
}

void AppearancePane::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (thumbnails_ != nullptr && previewKey() != runKey_) {
        startPreviews();
    }
}

bool AppearancePane::isCurrentRun(std::uint64_t run) const {
    return run == run_ && previewKey() == runKey_;
}

void AppearancePane::startPreviews() {
    if (thumbnails_ == nullptr) {
        return;
    }
    const std::uint64_t run = ++run_;
    runKey_ = previewKey();
    thumbnails_->useExampleSlide();
    const VisualPalette palette = visualPalette();
    QPointer<AppearancePane> self(this);
    thumbnails_->previews(
        palette.accent, palette.background, [self, run](std::map<CRTEffect, QImage> images) {
            if (!self || !self->isCurrentRun(run)) {
                return;
            }
            if (!images.empty()) {
                self->previews_ = std::move(images);
                self->addEffect_->catalogue()->setPreviews(&self->previews_);
            }
            self->renderNextLook(run, 0, std::make_shared<std::map<QUuid, QImage>>());
        });
}

void AppearancePane::renderNextLook(std::uint64_t run, std::size_t next,
                                    std::shared_ptr<std::map<QUuid, QImage>> made) {
    const std::vector<AppearancePreset> looks = allLooks(*presets_);
    if (next >= looks.size()) {
        if (!made->empty()) {
            presetPreviews_ = std::move(*made);
            gallery_->setThumbnails(&presetPreviews_);
        }
        return;
    }
    const AppearancePreset& look = looks[next];
    const VisualPalette palette =
        look.palette.value_or(VisualPalette{look.accent, look.background});
    QPointer<AppearancePane> self(this);
    thumbnails_->preview(resolvingPalette(look.effectPasses, palette), palette.accent,
                         palette.background, thumbnailBezel(look),
                         [self, run, next, made, id = look.id](std::optional<QImage> image) {
                             if (!self || !self->isCurrentRun(run)) {
                                 return;
                             }
                             if (image) {
                                 (*made)[id] = std::move(*image);
                             }
                             self->renderNextLook(run, next + 1, made);
                         });
}

}  // namespace lumora::ui
