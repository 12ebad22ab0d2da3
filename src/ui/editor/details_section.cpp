#include "ui/editor/details_section.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "look/theme.h"
#include "ui/controls/color_well.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_ending_controls.h"
#include "ui/editor/slide_form.h"
#include "ui/panes/model_watcher.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const QString kFallbackAccent = QStringLiteral("#2DD4A8");
const QString kFallbackBackground = QStringLiteral("#080C0B");

bool isColorText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\A#[0-9a-fA-F]{6}\\z"));
    return pattern.match(text).hasMatch();
}

QString chromeTitle(SlideDetail detail) {
    switch (detail) {
        case SlideDetail::pagination:
            return QStringLiteral("Paginação");
        case SlideDetail::progress:
            return QStringLiteral("Progresso");
        default:
            return QStringLiteral("Linhas");
    }
}

LampToggle* makeLamp(const QString& title, std::optional<QString> key, const QColor& accent,
                     const QString& help, bool compact, QWidget* parent) {
    LampToggle::Options options;
    options.title = title;
    options.keyText = std::move(key);
    options.accent = accent;
    options.help = help;
    options.compact = compact;
    return new LampToggle(options, parent);
}

}  // namespace

DetailsSection::DetailsSection(const SlideForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(11);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->setAlignment(Qt::AlignTop);
    first->addWidget(makeChromeOverrides(), 0, Qt::AlignTop);
    QFrame* divider = makeDivider(Qt::Vertical, this);
    divider->setFixedHeight(30);
    first->addWidget(divider, 0, Qt::AlignVCenter);
    first->addWidget(makeLocalColors(), 0, Qt::AlignTop);
    first->addStretch(1);
    column_->addLayout(first);
    column_->addSpacing(16);
    column_->addWidget(makeEndingRow());
    column_->addWidget(makeHideContentRow());
    column_->addWidget(makeHeading(QStringLiteral("CUSTOMIZAR INFORMAÇÕES"), this));
    column_->addWidget(
        makeCaption(QStringLiteral("Clique no botão se preferir ocultar a informação deste slide"),
                    TextStyle::caption2, tertiaryText(this), this));
    column_->addWidget(makeDetailField(SlideDetail::badge, QStringLiteral("Etiqueta no canto "
                                                                          "superior")));
    column_->addWidget(makeDetailField(SlideDetail::crumb, QStringLiteral("Caminho no topo")));
    column_->addWidget(makeDetailField(SlideDetail::hint, QStringLiteral("Rodapé deste slide")));

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

DetailsSection::~DetailsSection() = default;

bool DetailsSection::isForcedEmpty(const Slide& slide, SlideDetail detail) {
    return slide.hidesDetails.get() || slide.individualEmptyDetails.get().contains(detail);
}

QString DetailsSection::effectiveBackground() const {
    const QString deck =
        form_.session.deck().firstValue(QStringLiteral("background")).value_or(QString());
    return isColorText(deck) ? deck : kFallbackBackground;
}

QWidget* DetailsSection::makeChromeOverrides() {
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(makeHeading(QStringLiteral("OCULTAR ELEMENTOS"), group));
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    for (SlideDetail detail :
         {SlideDetail::pagination, SlideDetail::progress, SlideDetail::rules}) {
        const QString title = chromeTitle(detail);
        auto* entry = new QHBoxLayout;
        entry->setSpacing(8);
        LampToggle* lamp = makeLamp(
            title, std::nullopt, form_.accent,
            QStringLiteral("Oculta ") + title.toLower() + QStringLiteral(" somente neste slide."),
            false, group);
        lamp->onToggle = [this, detail, title](bool on) {
            form_.slide->forceEmpty(detail, on);
            form_.commit(on ? QStringLiteral("Ocultar ") + title + QStringLiteral(" neste slide")
                            : QStringLiteral("Herdar ") + title + QStringLiteral(" do tema"));
        };
        entry->addWidget(lamp);
        auto* caption = new QLabel(title, group);
        caption->setFont(captionFont(TextStyle::caption));
        entry->addWidget(caption);
        row->addLayout(entry);
        (detail == SlideDetail::pagination ? pagination_
         : detail == SlideDetail::progress ? progress_
                                           : rules_) = lamp;
    }
    column->addLayout(row);
    return group;
}

QWidget* DetailsSection::makeLocalColors() {
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(makeHeading(QStringLiteral("CORES"), group));
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    for (bool foreground : {true, false}) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(6);
        auto* well = new ColorWell(group);
        const QString name = foreground ? QStringLiteral("FG") : QStringLiteral("BG");
        well->setAccessibleName(name);
        well->setToolTip(name);
        // One pick, one commit: the well reports only a confirmed colour.
        well->onPick = [this, foreground](const QColor& color) { commitColor(foreground, color); };
        pair->addWidget(well);
        auto* caption = new QLabel(name, group);
        caption->setFont(captionFont(TextStyle::caption));
        pair->addWidget(caption);
        row->addLayout(pair);
        (foreground ? foreground_ : background_) = well;
    }
    column->addLayout(row);
    return group;
}

void DetailsSection::commitColor(bool foreground, const QColor& color) {
    (foreground ? form_.slide->accent : form_.slide->background).set(Theme::hex(color));
    form_.commit(QStringLiteral("Cores do slide"));
}

QWidget* DetailsSection::makeEndingRow() {
    endingRow_ = new QWidget(this);
    endingColumn_ = new QVBoxLayout(endingRow_);
    endingColumn_->setContentsMargins(0, 0, 0, 0);
    endingColumn_->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->setAlignment(Qt::AlignTop);
    endingLamp_ =
        makeLamp(QStringLiteral("Desliga a apresentação"), QStringLiteral("⏻"), form_.accent,
                 QStringLiteral("Ao chegar neste slide avançando, aplica a transição "
                                "de encerramento."),
                 true, endingRow_);
    endingLamp_->onToggle = [this](bool on) {
        Slide& slide = *form_.slide;
        slide.endsPresentation.set(on);
        if (!on) {
            slide.endsPresentationTransition.set(std::nullopt);
            slide.endsPresentationDuration.set(std::nullopt);
            slide.hidesDetails.set(false);
        }
        form_.commit(QStringLiteral("Desliga a apresentação"));
    };
    row->addWidget(endingLamp_, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(new QLabel(QStringLiteral("Desliga a apresentação"), endingRow_));
    text->addWidget(makeCaption(QStringLiteral("Ao chegar ao último slide, aplica o efeito e o "
                                               "escurecimento escolhidos aqui."),
                                TextStyle::caption2, tertiaryText(this), endingRow_));
    row->addLayout(text, 1);
    endingColumn_->addLayout(row);
    return endingRow_;
}

QWidget* DetailsSection::makeHideContentRow() {
    hideContentRow_ = new QWidget(this);
    auto* column = new QVBoxLayout(hideContentRow_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    hideContentLamp_ = makeLamp(
        QStringLiteral("Esconder conteúdo"), QStringLiteral("Ø"), form_.accent,
        QStringLiteral("Ativa os quatro campos vazios e oculta paginação, progresso e linhas. Ao "
                       "desligar, restaura os sete controles e seus textos."),
        true, hideContentRow_);
    hideContentLamp_->onToggle = [this](bool on) {
        form_.slide->hidesDetails.set(on);
        form_.commit(on ? QStringLiteral("Esconder conteúdo")
                        : QStringLiteral("Restaurar conteúdo"));
    };
    row->addWidget(hideContentLamp_);
    row->addWidget(makeCaption(QStringLiteral("Esconder conteúdo"), TextStyle::caption,
                               secondaryText(this), hideContentRow_));
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(makeCaption(QStringLiteral("Oculta os quatro detalhes, paginação, progresso "
                                                 "e linhas; mantém o corpo do slide."),
                                  TextStyle::caption2, tertiaryText(this), hideContentRow_));
    return hideContentRow_;
}

QWidget* DetailsSection::makeDetailField(SlideDetail detail, const QString& label) {
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(makeCaption(label, TextStyle::caption, secondaryText(this), group));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* field = new QLineEdit(group);
    field->setAccessibleName(label);
    connect(field, &QLineEdit::textEdited, this,
            [this, detail](const QString& text) { form_.slide->setValue(text, detail); });
    row->addWidget(field, 1);
    LampToggle* lamp = makeLamp(QStringLiteral("Vazio"), QStringLiteral("Ø"), form_.accent,
                                QStringLiteral("Não mostra este detalhe mesmo que o tema o "
                                               "defina."),
                                true, group);
    lamp->onToggle = [this, detail](bool on) {
        form_.slide->forceEmpty(detail, on);
        form_.commit(on ? QStringLiteral("Forçar detalhe vazio")
                        : QStringLiteral("Herdar detalhe do tema"));
    };
    row->addWidget(lamp);
    column->addLayout(row);
    switch (detail) {
        case SlideDetail::badge:
            badge_ = field, badgeLamp_ = lamp;
            break;
        case SlideDetail::crumb:
            crumb_ = field, crumbLamp_ = lamp;
            field->setPlaceholderText(QStringLiteral("Ex.: parte-02/workflow"));
            break;
        default:
            hint_ = field, hintLamp_ = lamp;
            field->setPlaceholderText(QStringLiteral("Ex.: Projeto 01 · Workflow"));
            break;
    }
    return group;
}

LampToggle* DetailsSection::chromeLamp(SlideDetail detail) const {
    switch (detail) {
        case SlideDetail::pagination:
            return pagination_;
        case SlideDetail::progress:
            return progress_;
        case SlideDetail::rules:
            return rules_;
        default:
            return nullptr;
    }
}

QLineEdit* DetailsSection::detailField(SlideDetail detail) const {
    switch (detail) {
        case SlideDetail::badge:
            return badge_;
        case SlideDetail::crumb:
            return crumb_;
        case SlideDetail::hint:
            return hint_;
        default:
            return nullptr;
    }
}

LampToggle* DetailsSection::detailLamp(SlideDetail detail) const {
    switch (detail) {
        case SlideDetail::badge:
            return badgeLamp_;
        case SlideDetail::crumb:
            return crumbLamp_;
        case SlideDetail::hint:
            return hintLamp_;
        default:
            return nullptr;
    }
}

void DetailsSection::refresh() {
    Slide& slide = *form_.slide;
    const Deck& deck = form_.session.deck();
    for (SlideDetail detail :
         {SlideDetail::pagination, SlideDetail::progress, SlideDetail::rules}) {
        chromeLamp(detail)->setOn(isForcedEmpty(slide, detail));
    }

    const QString deckAccentText = deck.firstValue(QStringLiteral("accent")).value_or(QString());
    const QString accent = slide.accent.get();
    foreground_->setColor(Theme::color(isColorText(accent)           ? accent
                                       : isColorText(deckAccentText) ? deckAccentText
                                                                     : kFallbackAccent));
    const QString background = slide.background.get();
    background_->setColor(
        Theme::color(isColorText(background) ? background : effectiveBackground()));

    const int count = int(deck.slides.get().size());
    const bool last = form_.position == count - 1;
    const bool ends = slide.endsPresentation.get();
    endingRow_->setVisible(last);
    endingLamp_->setOn(ends);
    const bool showControls = last && ends;
    if (showControls && endingControls_ == nullptr) {
        SlideEndingControls::Options options;
        options.slide = form_.slide;
        options.accent = form_.accent;
        DocumentSession* session = &form_.session;
        options.transitionDuration = [session](SlideTransition transition) {
            return session->transitionEffects().duration(transition);
        };
        options.onCommit = [session](const QString& action) { session->commit(action); };
        options.knobSize = 38;
        options.session = session;
        endingControls_ = new SlideEndingControls(std::move(options), endingRow_);
        endingColumn_->addWidget(endingControls_);
    } else if (!showControls && endingControls_ != nullptr) {
        endingControls_->hide();
        endingControls_->deleteLater();
        endingControls_ = nullptr;
    }
    const bool hides = slide.hidesDetails.get();
    hideContentRow_->setVisible(hides && !(last && ends));
    hideContentLamp_->setOn(hides);

    const QString deckBadge = deck.firstValue(QStringLiteral("badge")).value_or(QString());
    badge_->setPlaceholderText(deckBadge.isEmpty() ? QStringLiteral("Ex.: 03 / ENTREGA")
                                                   : deckBadge);
    for (SlideDetail detail : {SlideDetail::badge, SlideDetail::crumb, SlideDetail::hint}) {
        QLineEdit* field = detailField(detail);
        showModelText(field, slide.value(detail));
        const bool empty = isForcedEmpty(slide, detail);
        field->setEnabled(!empty);
        detailLamp(detail)->setOn(empty);
        detailLamp(detail)->setEnabled(!hides);
    }
}

}  // namespace lumora::ui
