#include "ui/editor/layout_section.h"

#include "deck/raw_enum.h"
#include "deck/slide.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lit_selection.h"
#include "ui/editor/slide_form.h"
#include "ui/panes/model_watcher.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

// A glyph standing for each tile's symbol.
QString glyph(std::optional<SlideLayout> layout) {
    if (!layout) {
        return QStringLiteral("✦");
    }
    switch (*layout) {
        case SlideLayout::cover:
            return QStringLiteral("❖");
        case SlideLayout::section:
            return QStringLiteral("▤");
        case SlideLayout::content:
            return QStringLiteral("☰");
        case SlideLayout::center:
            return QStringLiteral("▣");
        case SlideLayout::quote:
            return QStringLiteral("❝");
    }
    return {};
}

}  // namespace

LayoutTile::LayoutTile(std::optional<SlideLayout> layout, const QColor& accent, QWidget* parent)
    : QAbstractButton(parent), layout_(layout), accent_(accent) {
    setText(LayoutSection::label(layout));
    setToolTip(LayoutSection::help(layout));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LayoutTile::setLit(bool lit) {
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

QSize LayoutTile::sizeHint() const {
    QFont small = font();
    small.setPointSizeF(10);
    const QFontMetrics metrics(small);
    return {metrics.horizontalAdvance(text()) + 12, 9 + 16 + 4 + metrics.height() + 9};
}

void LayoutTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    LitSelection look;
    look.accent = accent_;
    look.cornerRadius = 8;
    look.isOn = lit_;
    look.restingFill = withOpacity(palette().color(QPalette::Button), 0.5);
    look.restingForeground = primaryText(this);
    look.separator = separatorColor(this);
    look.primary = primaryText(this);
    look.paint(painter, QRectF(rect()).adjusted(1, 1, -1, -1),
               [this](QPainter& p, const QColor& color) {
                   p.setPen(color);
                   QFont symbolFont = font();
                   symbolFont.setPointSizeF(13);
                   p.setFont(symbolFont);
                   const QRectF area(rect());
                   p.drawText(QRectF(0, 7, area.width(), 18), Qt::AlignCenter, glyph(layout_));
                   QFont labelFont = font();
                   labelFont.setPointSizeF(10);
                   p.setFont(labelFont);
                   p.drawText(QRectF(2, 29, area.width() - 4, area.height() - 36),
                              Qt::AlignHCenter | Qt::AlignTop, text());
               });
}

LayoutSection::LayoutSection(const SlideForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(makeHeading(QStringLiteral("ESTILO DO SLIDE"), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(7);
    std::vector<std::optional<SlideLayout>> choices{std::nullopt};
    for (SlideLayout layout : RawEnum<SlideLayout>::cases) {
        choices.emplace_back(layout);
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* tile = new LayoutTile(choices[i], form_.accent, this);
        connect(tile, &QAbstractButton::clicked, this, [this, layout = choices[i]] {
            form_.slide->layout.set(layout);
            form_.commit(QStringLiteral("Mudar layout"));
        });
        grid->addWidget(tile, int(i) / 3, int(i) % 3);
        tiles_.push_back(tile);
    }
    for (int c = 0; c < 3; ++c) {
        grid->setColumnStretch(c, 1);
    }
    column->addLayout(grid);
    description_ = makeCaption(QString(), TextStyle::caption2, secondaryText(this), this);
    column->addWidget(description_);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

LayoutSection::~LayoutSection() = default;

QString LayoutSection::label(std::optional<SlideLayout> layout) {
    if (!layout) {
        return QStringLiteral("Automático");
    }
    switch (*layout) {
        case SlideLayout::cover:
            return QStringLiteral("Abertura");
        case SlideLayout::section:
            return QStringLiteral("Divisor");
        case SlideLayout::content:
            return QStringLiteral("Conteúdo");
        case SlideLayout::center:
            return QStringLiteral("Destaque");
        case SlideLayout::quote:
            return QStringLiteral("Citação");
    }
    return {};
}

QString LayoutSection::help(std::optional<SlideLayout> layout) {
    if (!layout) {
        return QStringLiteral("Deixa o Lumora decidir pelo conteúdo do slide.");
    }
    switch (*layout) {
        case SlideLayout::cover:
            return QStringLiteral("O primeiro slide, com o título grande.");
        case SlideLayout::section:
            return QStringLiteral("Anuncia uma nova parte da conversa.");
        case SlideLayout::content:
            return QStringLiteral("Título com lista, texto ou imagem.");
        case SlideLayout::center:
            return QStringLiteral("Uma frase sozinha no centro.");
        case SlideLayout::quote:
            return QStringLiteral("Uma citação em destaque.");
    }
    return {};
}

QString LayoutSection::description() const {
    return description_->text();
}

void LayoutSection::refresh() {
    const std::optional<SlideLayout> chosen = form_.slide->layout.get();
    for (LayoutTile* tile : tiles_) {
        tile->setLit(tile->layout() == chosen);
    }
    if (chosen) {
        description_->setText(help(chosen));
    } else {
        // Reading the blocks makes the sentence follow the content.
        (void)form_.slide->blocks.get();
        const SlideLayout effective = form_.slide->effectiveLayout(form_.position);
        description_->setText(QStringLiteral("O Lumora escolhe pelo conteúdo: ") +
                              label(effective).toLower() + QLatin1Char('.'));
    }
}

}  // namespace lumora::ui
