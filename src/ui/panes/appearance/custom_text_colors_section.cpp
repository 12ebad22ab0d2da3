#include "ui/panes/appearance/custom_text_colors_section.h"

#include "document/session/document_session.h"
#include "look/document_visual_configuration.h"
#include "look/theme.h"
#include "ui/controls/color_well.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/appearance/preset_matching.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

std::size_t slot(CustomTextColors::Role role) {
    return static_cast<std::size_t>(role);
}

// The stored look is missing (fine) or readable; an unreadable one locks the section.
bool lookIsReadable(const Deck& deck) {
    const auto stored = deck.firstValue(QStringLiteral("lumora-visual"));
    if (!stored) {
        return true;
    }
    return std::holds_alternative<DocumentVisualConfiguration>(
        DocumentVisualConfiguration::decodeMetadata(*stored));
}

}  // namespace

QString roleLabel(CustomTextColors::Role role) {
    switch (role) {
        case CustomTextColors::Role::text:
            return QStringLiteral("Texto");
        case CustomTextColors::Role::strong:
            return QStringLiteral("Strong");
        case CustomTextColors::Role::emphasis:
            return QStringLiteral("Destaque");
    }
    return {};
}

CustomTextColorsSection::CustomTextColorsSection(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeSectionTitle(QStringLiteral("Custom Colors"), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const CustomTextColors::Role role : CustomTextColors::allRoles) {
        const QString label = roleLabel(role);
        auto* lamp = new LampToggle({.title = label,
                                     .keyText = std::nullopt,
                                     .accent = {},
                                     .help = QStringLiteral("Aplicar ") + label.toLower() +
                                             QStringLiteral(" nos parágrafos comuns."),
                                     .compact = true},
                                    this);
        auto* caption = new QLabel(label, this);
        caption->setFont(captionFont(TextStyle::caption));
        auto* well = new ColorWell(this);
        well->setToolTip(label);
        well->setAccessibleName(label);
        lamp->onToggle = [this, role](bool on) {
            CustomTextColors::Selection selection = session_.customTextColors().selection(role);
            selection.isEnabled = on;
            session_.setCustomTextColor(selection, role);
        };
        well->onPick = [this, role](const QColor& color) {
            CustomTextColors::Selection selection = session_.customTextColors().selection(role);
            selection.color = Theme::hex(color);
            session_.setCustomTextColor(selection, role);
        };
        row->addWidget(lamp);
        row->addWidget(caption);
        row->addWidget(well);
        row->addStretch(1);
        lamps_[slot(role)] = lamp;
        wells_[slot(role)] = well;
    }
    column->addLayout(row);
    refresh();
}

LampToggle* CustomTextColorsSection::lamp(CustomTextColors::Role role) const {
    return lamps_[slot(role)];
}

ColorWell* CustomTextColorsSection::well(CustomTextColors::Role role) const {
    return wells_[slot(role)];
}

void CustomTextColorsSection::refresh() {
    Deck& deck = session_.deck();
    setEnabled(lookIsReadable(deck));
    const QColor accent = Theme::color(deckAccent(deck));
    const CustomTextColors& colors = session_.customTextColors();
    for (const CustomTextColors::Role role : CustomTextColors::allRoles) {
        const auto& selection = colors.selection(role);
        lamps_[slot(role)]->setAccent(accent);
        lamps_[slot(role)]->setOn(selection.isEnabled);
        wells_[slot(role)]->setColor(Theme::color(selection.color));
        wells_[slot(role)]->setEnabled(selection.isEnabled);
    }
}

}  // namespace lumora::ui
