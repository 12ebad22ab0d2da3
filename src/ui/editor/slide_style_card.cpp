#include "ui/editor/slide_style_card.h"

#include "deck/slide_style_declaration.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/model_watcher.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const QString kDefaultCap = QStringLiteral("PADRÃO");

// The cap printed for a catalogue key: its text, or a glyph for a named symbol.
QString capText(const QString& key) {
    if (!key.startsWith(QStringLiteral("sf:"))) {
        return key;
    }
    const QString symbol = key.mid(3);
    if (symbol == QStringLiteral("text.alignleft")) {
        return QStringLiteral("⇤");
    }
    if (symbol == QStringLiteral("text.aligncenter")) {
        return QStringLiteral("⇔");
    }
    if (symbol == QStringLiteral("text.alignright")) {
        return QStringLiteral("⇥");
    }
    return QStringLiteral("•");
}

std::optional<double> parsed(const std::optional<QString>& run) {
    if (!run) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = run->toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

SlideStyleCard::SlideStyleCard(Options options, QWidget* parent)
    : QFrame(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_Hover);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(13, 11, 13, 11);
    layout_->setSpacing(10);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

SlideStyleCard::~SlideStyleCard() = default;

void SlideStyleCard::setAlternatives(std::vector<SlideStyleCatalog::Selector> alternatives) {
    if (alternatives != options_.alternatives) {
        options_.alternatives = std::move(alternatives);
        buildOptionsMenu();
    }
}

void SlideStyleCard::build() {
    clearLayout(layout_);
    rows_.clear();
    const SlideStyleCatalog::Selector* selector = SlideStyleCatalog::selector(builtKey_);

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    auto* icon = new QLabel(selector ? QStringLiteral("✎") : QStringLiteral("🖌"), header);
    QPalette accentPalette = icon->palette();
    accentPalette.setColor(QPalette::WindowText, options_.accent);
    icon->setPalette(accentPalette);
    titleRow->addWidget(icon);
    title_ = new QLabel(
        QStringLiteral("ESTILO · ") + (selector ? selector->label : builtKey_).toUpper(), header);
    QFont titleFont = monospacedFont(9, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    title_->setFont(titleFont);
    QPalette secondary = title_->palette();
    secondary.setColor(QPalette::WindowText, secondaryText(this));
    title_->setPalette(secondary);
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    optionsButton_ = new QToolButton(header);
    optionsButton_->setText(QStringLiteral("⋯"));
    optionsButton_->setAccessibleName(QStringLiteral("Opções do estilo"));
    optionsButton_->setAutoRaise(true);
    optionsButton_->setPopupMode(QToolButton::InstantPopup);
    optionsButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    options_menu_ = new QMenu(optionsButton_);
    optionsButton_->setMenu(options_menu_);
    titleRow->addWidget(optionsButton_);
    headerColumn->addLayout(titleRow);
    if (selector) {
        headerColumn->addWidget(
            makeCaption(selector->summary, TextStyle::caption2, tertiaryText(this), header));
    }
    headerColumn->addWidget(makeDivider(Qt::Horizontal, header));
    layout_->addWidget(header);
    buildOptionsMenu();
    setHovering(hovering_);

    if (!selector) {
        layout_->addWidget(makeCaption(
            QStringLiteral("Este estilo não tem ajuste visual. Ele continua no documento e pode "
                           "ser editado no Markdown."),
            TextStyle::caption2, tertiaryText(this), this));
        remainder_ = nullptr;
        return;
    }

    KnobGrid* grid = nullptr;
    for (const SlideStyleCatalog::Property& property : selector->properties) {
        Row row{property, {}, {}, nullptr, nullptr};
        if (const auto* number = std::get_if<SlideStyleCatalog::NumberControl>(&property.control)) {
            if (grid == nullptr) {
                grid = new KnobGrid(this, KnobGrid::Metrics{84, QWIDGETSIZE_MAX, 10});
            }
            ParameterKnob::Options knobOptions;
            knobOptions.title = property.label;
            knobOptions.lower = number->lowerBound;
            knobOptions.upper = number->upperBound;
            knobOptions.step = number->step;
            knobOptions.defaultValue = number->neutral;
            knobOptions.accent = options_.accent;
            knobOptions.size = 30;
            knobOptions.unit = number->unit;
            auto* knob = new ParameterKnob(knobOptions);
            knob->onValueEdited = [this, property](double value) { turn(property, value); };
            if (options_.session != nullptr) {
                holdCommitsWhileDragging(knob, *options_.session);
            }
            knob->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(knob, &QWidget::customContextMenuRequested, knob,
                    [this, knob, property](const QPoint& at) {
                        QMenu menu(knob);
                        QAction* reset =
                            menu.addAction(QStringLiteral("Voltar ao padrão do tema"),
                                           [this, property] { set(property, std::nullopt); });
                        reset->setEnabled(!parsed(StyleDeclaration::value(
                                                      property.key, options_.style->value.peek()))
                                               .has_value());
                        menu.exec(knob->mapToGlobal(at));
                    });
            knob->setGraphicsEffect(new QGraphicsOpacityEffect(knob));
            grid->add(knob);
            row.knob = knob;
        } else {
            std::vector<SlideStyleCatalog::ChoiceOption> choices;
            if (const auto* choice =
                    std::get_if<SlideStyleCatalog::ChoiceControl>(&property.control)) {
                choices = choice->options;
            } else {
                for (const QString& c :
                     std::get<SlideStyleCatalog::CharacterControl>(property.control).characters) {
                    choices.push_back({c, QStringLiteral("Marcador ") + c, c});
                }
            }
            auto* line = new QHBoxLayout;
            line->setSpacing(8);
            auto* name = makeCaption(property.label, TextStyle::caption, secondaryText(this), this);
            name->setWordWrap(false);
            name->setFixedWidth(74);
            line->addWidget(name);
            auto* keys = new QHBoxLayout;
            keys->setSpacing(4);
            const auto addKey = [&](const QString& cap, const QString& help,
                                    std::optional<QString> value) {
                auto* key = new LampKey(capText(cap), this);
                key->setAccent(options_.accent);
                key->setCompact(true);
                key->setToolTip(help);
                key->setAccessibleName(help);
                key->setMinimumWidth(16);
                connect(key, &QAbstractButton::clicked, this,
                        [this, property, value] { set(property, value); });
                keys->addWidget(key);
                row.keys.push_back(key);
                row.values.push_back(value.value_or(QString()));
            };
            addKey(kDefaultCap, property.label + QStringLiteral(": padrão do tema"), std::nullopt);
            for (const auto& option : choices) {
                addKey(option.key, property.label + QStringLiteral(": ") + option.label,
                       option.value);
            }
            line->addLayout(keys);
            line->addStretch(1);
            layout_->addLayout(line);
        }
        rows_.push_back(std::move(row));
    }
    if (grid != nullptr) {
        layout_->addWidget(grid);
    }
    remainder_ = makeCaption(QString(), TextStyle::caption2, tertiaryText(this), this);
    layout_->addWidget(remainder_);
}

void SlideStyleCard::buildOptionsMenu() {
    if (options_menu_ == nullptr) {
        return;
    }
    options_menu_->clear();
    if (SlideStyleCatalog::selector(builtKey_) != nullptr && !options_.alternatives.empty()) {
        QMenu* apply = options_menu_->addMenu(QStringLiteral("Aplicar a"));
        for (const auto& alternative : options_.alternatives) {
            apply->addAction(alternative.label, this, [this, key = alternative.key] {
                options_.style->key.set(key);
                options_.onCommit(QStringLiteral("Mudar alvo do estilo"));
            });
        }
        options_menu_->addAction(QStringLiteral("Voltar ao padrão"), this, [this] {
            options_.style->value.set(QString());
            options_.onCommit(QStringLiteral("Restaurar estilo"));
        });
        options_menu_->addSeparator();
    }
    options_menu_->addAction(QStringLiteral("Remover"), this, [this] {
        if (options_.onRemove) {
            options_.onRemove();
        }
    });
}

void SlideStyleCard::refresh() {
    const QString key = options_.style->key.get();
    if (!built_ || key != builtKey_) {
        built_ = true;
        builtKey_ = key;
        build();
    }
    const QString declaration = options_.style->value.get();
    QSet<QString> known;
    for (Row& row : rows_) {
        known.insert(row.property.key);
        const std::optional<QString> current =
            StyleDeclaration::value(row.property.key, declaration);
        if (row.knob != nullptr) {
            const auto number = std::get<SlideStyleCatalog::NumberControl>(row.property.control);
            const std::optional<double> value = parsed(current);
            row.knob->setValue(value.value_or(number.neutral));
            static_cast<QGraphicsOpacityEffect*>(row.knob->graphicsEffect())
                ->setOpacity(value ? 1.0 : 0.5);
            continue;
        }
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            row.keys[i]->setLit(i == 0 ? !current.has_value()
                                       : current.has_value() && *current == row.values[i]);
        }
    }
    if (remainder_ != nullptr) {
        const QString rest = StyleDeclaration::remainder(declaration, known);
        remainder_->setText(QStringLiteral("Também definido no Markdown: ") + rest);
        remainder_->setVisible(!rest.isEmpty());
    }
}

void SlideStyleCard::set(const SlideStyleCatalog::Property& property,
                         const std::optional<QString>& value) {
    options_.style->value.set(
        StyleDeclaration::setting(property.key, value, options_.style->value.peek()));
    if (options_.onCommit) {
        options_.onCommit(QStringLiteral("Estilo: ") + property.label.toLower());
    }
}

void SlideStyleCard::turn(const SlideStyleCatalog::Property& property, double reported) {
    const auto& number = std::get<SlideStyleCatalog::NumberControl>(property.control);
    options_.style->value.set(StyleDeclaration::setting(property.key, number.written(reported),
                                                        options_.style->value.peek()));
}

std::vector<LampKey*> SlideStyleCard::keys(const QString& property) const {
    for (const Row& row : rows_) {
        if (row.property.key == property) {
            return row.keys;
        }
    }
    return {};
}

ParameterKnob* SlideStyleCard::knob(const QString& property) const {
    for (const Row& row : rows_) {
        if (row.property.key == property) {
            return row.knob;
        }
    }
    return nullptr;
}

void SlideStyleCard::setHovering(bool hovering) {
    hovering_ = hovering;
    if (optionsButton_ != nullptr) {
        // Invisible and not clickable, yet keeping its place in the row.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(optionsButton_->graphicsEffect());
        if (effect == nullptr) {
            effect = new QGraphicsOpacityEffect(optionsButton_);
            optionsButton_->setGraphicsEffect(effect);
        }
        effect->setOpacity(hovering ? 1.0 : 0.0);
        optionsButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !hovering);
    }
    update();
}

void SlideStyleCard::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QFrame::enterEvent(event);
}

void SlideStyleCard::leaveEvent(QEvent* event) {
    setHovering(false);
    QFrame::leaveEvent(event);
}

void SlideStyleCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, withOpacity(palette().color(QPalette::Button), 0.55));
    painter.setPen(QPen(withOpacity(separatorColor(this), hovering_ ? 0.9 : 0.45), 1));
    painter.drawPath(path);
}

}  // namespace lumora::ui
