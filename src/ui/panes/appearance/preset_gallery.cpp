#include "ui/panes/appearance/preset_gallery.h"

#include "document/session/document_session.h"
#include "look/appearance_preset_setting.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/appearance/preset_matching.h"
#include "ui/panes/appearance/screen_controls.h"
#include "ui/panes/appearance/thumbnail_picture.h"
#include "ui/panes/deck_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

constexpr double kTileWidth = 152;
constexpr double kThumbHeight = 85.5;

QString trimmedBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start])) {
        ++start;
    }
    while (end > start && blank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

// One look: its thumbnail (a placeholder until it arrives), lit when it is the matching
// preset, over its name.
class GalleryTile final : public QAbstractButton {
  public:
    explicit GalleryTile(const AppearancePreset& preset, QWidget* parent)
        : QAbstractButton(parent), preset_(preset) {
        setFixedSize(static_cast<int>(kTileWidth), static_cast<int>(kThumbHeight + 3 + 24));
        setToolTip(preset.isBuiltIn ? preset.name
                                    : preset.name + QStringLiteral(" — preset salvo por você"));
        setAccessibleName(preset.name);
        // Checked while lit, so assistive tools read the lit tile as the chosen one.
        setCheckable(true);
    }
    void setLook(const QImage* image, bool lit, const QColor& accent) {
        image_ = image;
        lit_ = lit;
        setChecked(lit);
        accent_ = accent;
        update();
    }
    bool isLit() const { return lit_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintThumbnail(painter, QRectF(0, 0, kTileWidth, kThumbHeight),
                       {.image = image_, .markSize = 12, .lit = lit_, .accent = accent_}, this);
        QFont font = QApplication::font();
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(primaryText(this));
        painter.drawText(QRectF(0, kThumbHeight + 3, kTileWidth, 24),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, preset_.name);
    }

  private:
    AppearancePreset preset_;
    const QImage* image_ = nullptr;
    bool lit_ = false;
    QColor accent_;
};

}  // namespace

PresetGallery::PresetGallery(DocumentSession& session, AppearancePresetSetting& presets,
                             std::function<bool()> effectsEnabled,
                             std::function<void(bool)> setEffectsEnabled, QWidget* parent)
    : QWidget(parent),
      session_(session),
      presets_(presets),
      effectsEnabled_(std::move(effectsEnabled)),
      setEffectsEnabled_(std::move(setEffectsEnabled)) {
    askName = [this]() -> std::optional<QString> {
        QInputDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Nome do preset"));
        dialog.setLabelText(QString());
        dialog.setOkButtonText(QStringLiteral("Salvar"));
        dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        if (auto* field = dialog.findChild<QLineEdit*>()) {
            field->setPlaceholderText(QStringLiteral("Ex.: Terminal âmbar completo"));
        }
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.textValue();
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(makeSectionTitle(QStringLiteral("Galeria"), this));
    header->addStretch(1);
    lamp_ = new LampToggle({.title = QString(),
                            .accent = {},
                            .help = QStringLiteral("Desliga os efeitos sem perder a combinação "
                                                   "escolhida."),
                            .compact = true},
                           this);
    lamp_->onToggle = [this](bool on) { setEffectsEnabled_(on); };
    header->addWidget(lamp_);
    menuButton_ = new QToolButton(this);
    menuButton_->setText(QStringLiteral("⋯"));
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    menu_ = new QMenu(menuButton_);
    menuButton_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &PresetGallery::rebuildMenu);
    header->addWidget(menuButton_);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(340);
    gridHolder_ = new QWidget;
    grid_ = new QGridLayout(gridHolder_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(9);
    grid_->setVerticalSpacing(5);
    grid_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(gridHolder_);
    column->addWidget(scroll);
    refresh();
}

std::vector<AppearancePreset> PresetGallery::looks() const {
    std::vector<AppearancePreset> all = AppearancePreset::builtIn();
    const auto& saved = presets_.savedPresets();
    all.insert(all.end(), saved.begin(), saved.end());
    return all;
}

void PresetGallery::setThumbnails(const std::map<QUuid, QImage>* thumbnails) {
    thumbnails_ = thumbnails;
    refresh();
}

void PresetGallery::refresh() {
    const std::vector<AppearancePreset> all = looks();
    std::vector<QUuid> ids;
    for (const AppearancePreset& look : all) {
        ids.push_back(look.id);
    }
    if (ids != shownIDs_) {
        shownIDs_ = ids;
        for (QAbstractButton* tile : tiles_) {
            tile->hide();
            tile->deleteLater();
        }
        tiles_.clear();
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto* tile = new GalleryTile(all[i], gridHolder_);
            connect(tile, &QAbstractButton::clicked, this,
                    [this, preset = all[i]] { apply(preset); });
            grid_->addWidget(tile, static_cast<int>(i) / 3, static_cast<int>(i) % 3);
            tile->show();
            tiles_.push_back(tile);
        }
    }
    const auto lit = LookReader(session_).litPreset(presets_);
    const QColor accent = deckControlAccent(session_.deck());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QImage* image = nullptr;
        if (thumbnails_ != nullptr) {
            const auto found = thumbnails_->find(all[i].id);
            image = found != thumbnails_->end() ? &found->second : nullptr;
        }
        static_cast<GalleryTile*>(tiles_[i])->setLook(image, lit && lit->id == all[i].id, accent);
    }
    lamp_->setAccent(accent);
    lamp_->setOn(effectsEnabled_());
    setDimmed(lamp_, session_.effects().chain().empty());
}

void PresetGallery::rebuildMenu() {
    menu_->clear();
    menu_->addAction(QStringLiteral("Salvar configuração atual…"), this, [this] {
        if (const auto name = askName()) {
            saveCurrent(*name);
        }
    });
    const LookReader reader(session_);
    if (const auto updatable = reader.updatablePreset(presets_)) {
        menu_->addAction(QStringLiteral("Atualizar \"") + updatable->name + QLatin1Char('"'), this,
                         [this, preset = *updatable] { update(preset); });
    }
    if (const auto matching = reader.matchingPreset(presets_); matching && !matching->isBuiltIn) {
        menu_->addAction(QStringLiteral("Excluir ") + matching->name, this,
                         [this, preset = *matching] {
                             presets_.remove(preset);
                             refresh();
                         });
    }
}

void PresetGallery::apply(const AppearancePreset& preset) {
    presets_.apply(preset, session_, session_.transitionEffects());
    refresh();
}

void PresetGallery::saveCurrent(const QString& name) {
    const QString trimmed = trimmedBlanks(name);
    if (trimmed.isEmpty()) {
        return;
    }
    AppearancePreset preset = LookReader(session_).currentLook();
    preset.id = QUuid::createUuid();
    preset.name = trimmed;
    preset.isBuiltIn = false;
    presets_.add(preset);
    refresh();
}

void PresetGallery::update(const AppearancePreset& preset) {
    const AppearancePreset look = LookReader(session_).currentLook();
    std::vector<AppearancePreset> saved = presets_.savedPresets();
    const auto found = std::find_if(saved.begin(), saved.end(),
                                    [&](const AppearancePreset& p) { return p.id == preset.id; });
    if (found == saved.end()) {
        return;
    }
    found->accent = look.accent;
    found->background = look.background;
    found->effectPasses = look.effectPasses;
    found->palette = look.palette;
    found->transition = look.transition;
    found->transitionDuration = look.transitionDuration;
    found->transitionValues = look.transitionValues;
    found->endingTransition = look.endingTransition;
    found->endingSettings = look.endingSettings;
    found->showBezel = look.showBezel;
    found->bezelDepth = look.bezelDepth;
    found->bezelColor = look.bezelColor;
    found->bezelReflectionSoftness = look.bezelReflectionSoftness;
    found->glassReflection = look.glassReflection;
    presets_.setSavedPresets(std::move(saved));
    presets_.persist();
    refresh();
}

}  // namespace lumora::ui
