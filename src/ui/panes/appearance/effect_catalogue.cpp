#include "ui/panes/appearance/effect_catalogue.h"

#include "document/session/document_session.h"
#include "look/effect_chain.h"
#include "ui/controls/control_style.h"
#include "ui/panes/appearance/thumbnail_picture.h"
#include "ui/panes/deck_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

// One effect of the grid: its thumbnail, lit while the chain uses it, and its name.
class EffectCell final : public QAbstractButton {
  public:
    EffectCell(CRTEffect effect, const QImage* image, bool lit, QColor accent, QWidget* parent)
        : QAbstractButton(parent),
          effect_(effect),
          image_(image),
          lit_(lit),
          accent_(std::move(accent)) {
        setToolTip(label(effect));
        setAccessibleName(label(effect));
        setMinimumSize(80, 52 + 3 + 14);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintThumbnail(painter, QRectF(0, 0, width(), 52),
                       {.image = image_, .markSize = 13, .lit = lit_, .accent = accent_}, this);
        QFont font = QApplication::font();
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(secondaryText(this));
        const QRectF name(0, 55, width(), height() - 55);
        painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetrics(font).elidedText(label(effect_), Qt::ElideRight, width()));
    }

  private:
    CRTEffect effect_;
    const QImage* image_;
    bool lit_;
    QColor accent_;
};

}  // namespace

std::vector<CRTEffect> catalogueResults(const QString& search) {
    const QString text = trimmedBlanks(search);
    std::vector<CRTEffect> results;
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        if (effect == CRTEffect::off || effect == CRTEffect::both) {
            continue;
        }
        if (text.isEmpty() || label(effect).contains(text, Qt::CaseInsensitive)) {
            results.push_back(effect);
        }
    }
    return results;
}

EffectCatalogue::EffectCatalogue(DocumentSession& session, QWidget* parent)
    : QFrame(parent, Qt::Popup), session_(session) {
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(320, 360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Buscar"));
    search_->setClearButtonEnabled(true);
    column->addWidget(search_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    gridHolder_ = new QWidget;
    grid_ = new QGridLayout(gridHolder_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(8);
    grid_->setAlignment(Qt::AlignTop);
    scroll->setWidget(gridHolder_);
    column->addWidget(scroll, 1);
    connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    rebuild();
}

void EffectCatalogue::setPreviews(const std::map<CRTEffect, QImage>* previews) {
    previews_ = previews;
    // A closed catalogue is rebuilt when it opens.
    if (isVisible()) {
        rebuild();
    }
}

void EffectCatalogue::rebuild() {
    // A cell may be the one whose click led here: it goes once its signal has returned.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    shown_ = catalogueResults(search_->text());
    const auto& chain = session_.effects().chain();
    const QColor accent = deckControlAccent(session_.deck());
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const CRTEffect effect = shown_[i];
        const bool used = std::any_of(chain.begin(), chain.end(),
                                      [effect](const ShaderPass& p) { return p.effect == effect; });
        const QImage* image = nullptr;
        if (previews_ != nullptr) {
            const auto found = previews_->find(effect);
            image = found != previews_->end() ? &found->second : nullptr;
        }
        auto* cell = new EffectCell(effect, image, used, accent, gridHolder_);
        connect(cell, &QAbstractButton::clicked, this, [this, effect] { choose(effect); });
        grid_->addWidget(cell, static_cast<int>(i) / 3, static_cast<int>(i) % 3);
        cell->show();
    }
}

void EffectCatalogue::choose(CRTEffect effect) {
    session_.effects().add(effect);
    hide();
    search_->clear();
}

AddEffectButton::AddEffectButton(DocumentSession& session, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(QStringLiteral("+  Adicionar efeito"), this);
    button_->setAccessibleName(QStringLiteral("Adicionar efeito"));
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(button_);
    catalogue_ = new EffectCatalogue(session, this);
    connect(button_, &QPushButton::clicked, this, &AddEffectButton::showCatalogue);
}

bool AddEffectButton::isShowingCatalogue() const {
    return catalogue_->isVisible();
}

void AddEffectButton::showCatalogue() {
    catalogue_->rebuild();
    const QPoint below = button_->mapToGlobal(QPoint(0, button_->height()));
    catalogue_->move(below);
    catalogue_->show();
    catalogue_->searchField()->setFocus();
}

}  // namespace lumora::ui
