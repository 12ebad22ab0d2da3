#include "ui/panes/appearance/theme_picker.h"

#include "document/session/document_session.h"
#include "look/theme.h"
#include "look/visual_palette.h"
#include "ui/controls/color_well.h"
#include "ui/controls/control_style.h"
#include "ui/controls/theme_swatch.h"
#include "ui/panes/appearance/preset_matching.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const QString kChangeTheme = QStringLiteral("Mudar o tema");

// A plain button around a swatch.
class SwatchButton final : public QAbstractButton {
  public:
    using QAbstractButton::QAbstractButton;

  protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

ThemePicker::ThemePicker(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(makeHeading(QStringLiteral("CORES"), this));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 8, 0, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    const auto& presets = Theme::presets();
    constexpr int kColumns = 4;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const Theme::Preset& preset = presets[i];
        auto* button = new SwatchButton(this);
        button->setFixedSize(52, 52);
        button->setToolTip(preset.name);
        button->setAccessibleName(preset.name);
        auto* swatch = new ThemeSwatch(preset.foreground, preset.background, 52, false, button);
        swatch->move(0, 0);
        connect(button, &QAbstractButton::clicked, this,
                [this, preset] { set(preset.foreground, preset.background); });
        grid->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns,
                        Qt::AlignCenter);
        buttons_.push_back(button);
        swatches_.push_back(swatch);
    }
    auto* gridHolder = new QHBoxLayout;
    gridHolder->addLayout(grid);
    gridHolder->addStretch(1);
    column->addLayout(gridHolder);

    auto* wells = new QHBoxLayout;
    const auto addWell = [this, wells](const QString& label) {
        auto* text = new QLabel(label, this);
        text->setFont(captionFont(TextStyle::caption));
        auto* well = new ColorWell(this);
        well->setToolTip(label);
        well->setAccessibleName(label);
        wells->addWidget(well);
        wells->addWidget(text);
        return well;
    };
    foreground_ = addWell(QStringLiteral("Conteúdo"));
    background_ = addWell(QStringLiteral("Fundo"));
    wells->addStretch(1);
    column->addLayout(wells);

    foreground_->onPick = [this](const QColor& color) {
        const QString background = currentBackground();
        set(Theme::hex(color),
            background.isEmpty() ? std::nullopt : std::optional<QString>(background));
    };
    background_->onPick = [this](const QColor& color) {
        set(deckAccent(session_.deck()), Theme::hex(color));
    };
    refresh();
}

QString ThemePicker::currentBackground() const {
    return deckBackground(session_.deck());
}

void ThemePicker::set(const QString& foreground, const std::optional<QString>& background) {
    Deck& deck = session_.deck();
    deck.setValue(QStringLiteral("accent"), foreground);
    deck.setValue(QStringLiteral("background"), background.value_or(QString()));
    session_.commit(kChangeTheme);
}

void ThemePicker::refresh() {
    const QString accent = deckAccent(session_.deck());
    const QString background = currentBackground();
    const auto& presets = Theme::presets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const bool current =
            presets[i].foreground.compare(accent, Qt::CaseInsensitive) == 0 &&
            presets[i].background.value_or(QString()).compare(background, Qt::CaseInsensitive) == 0;
        swatches_[i]->setSelected(current);
    }
    foreground_->setColor(Theme::color(accent));
    background_->setColor(Theme::color(background.isEmpty() ? kDefaultBackgroundHex : background));
}

}  // namespace lumora::ui
