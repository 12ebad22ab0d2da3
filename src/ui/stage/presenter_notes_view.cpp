#include "ui/stage/presenter_notes_view.h"

#include "deck/render_report.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "engine/native_slide_engine.h"
#include "ui/controls/control_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumora {

namespace {

constexpr double smallestFont = 12;
constexpr double largestFont = 36;
constexpr double fontStep = 2;
constexpr double standardLineSpacing = 5;

QString placementTitle(PresenterNotesPlacement placement) {
    return placement == PresenterNotesPlacement::bottom ? QStringLiteral("Na base")
                                                        : QStringLiteral("No topo");
}

QToolButton* headerButton(const QString& text, const QString& help, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setAutoRaise(true);
    return button;
}

Qt::Alignment lineAlignment(const std::optional<QString>& alignment) {
    if (alignment == QStringLiteral("right")) {
        return Qt::AlignRight;
    }
    if (alignment == QStringLiteral("center")) {
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

}  // namespace

PresenterNotesView::PresenterNotesView(DocumentSession& session, bool isFloating,
                                       std::function<void()> onDetach, std::function<void()> onDock,
                                       QWidget* parent)
    : QWidget(parent), session_(session), isFloating_(isFloating) {
    // Always the dark scheme: the notes sit next to a dark stage or over a presentation.
    QPalette dark = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        dark.setColor(role, QColor(255, 255, 255, 140));
    }
    dark.setColor(QPalette::Base, Qt::transparent);
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    setPalette(dark);
    // No fill of its own: the paint event lays a black veil over what lies behind, nearly
    // opaque in the panel and nearly clear when docked.
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(20, isFloating ? 16 : 8, 20, 16);
    if (!isFloating) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
    }

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("NOTAS DO APRESENTADOR"), this);
    QFont titleFont = ui::fixedWidthFont();
    titleFont.setPointSizeF(9);
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    smaller_ = headerButton(QStringLiteral("A−"), QStringLiteral("Diminuir fonte das notas"), this);
    connect(smaller_, &QToolButton::clicked, this, [this] { session_.adjustNotesFont(-fontStep); });
    header->addWidget(smaller_);
    size_ = new QLabel(this);
    QFont sizeFont = font();
    sizeFont.setPointSizeF(10);
    sizeFont.setStyleHint(QFont::Monospace);
    size_->setFont(sizeFont);
    header->addWidget(size_);
    larger_ = headerButton(QStringLiteral("A+"), QStringLiteral("Aumentar fonte das notas"), this);
    connect(larger_, &QToolButton::clicked, this, [this] { session_.adjustNotesFont(fontStep); });
    header->addWidget(larger_);
    if (isFloating) {
        dock_ = headerButton(QStringLiteral("Acoplar"),
                             QStringLiteral("Voltar com as notas para a interface"), this);
        connect(dock_, &QToolButton::clicked, this, [onDock = std::move(onDock)] {
            if (onDock) {
                onDock();
            }
        });
    } else {
        placement_ =
            headerButton(QString(), QStringLiteral("Posição das notas na interface"), this);
        placement_->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(placement_);
        for (const PresenterNotesPlacement choice :
             {PresenterNotesPlacement::top, PresenterNotesPlacement::bottom}) {
            menu->addAction(placementTitle(choice), this, [this, choice] {
                if (session_.notesPlacement() != choice) {
                    session_.setNotesPlacement(choice);
                }
            });
        }
        placement_->setMenu(menu);
        header->addWidget(placement_);
        dock_ = headerButton(QStringLiteral("Destacar"),
                             QStringLiteral("Abrir notas em janela flutuante"), this);
        connect(dock_, &QToolButton::clicked, this, [onDetach = std::move(onDetach)] {
            if (onDetach) {
                onDetach();
            }
        });
    }
    header->addWidget(dock_);
    column->addLayout(header);

    text_ = new QTextEdit(this);
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text_->viewport()->setAutoFillBackground(false);
    column->addWidget(text_, 1);

    observe();
}

void PresenterNotesView::setPresenting(bool presenting) {
    if (presenting_ != presenting) {
        presenting_ = presenting;
        refresh();
    }
}

void PresenterNotesView::observe() {
    observation_ = observeOnce([this] { refresh(); },
                               [this] { QTimer::singleShot(0, this, [this] { observe(); }); });
}

void PresenterNotesView::refresh() {
    const double fontSize = session_.notesFontSize();
    smaller_->setEnabled(fontSize > smallestFont);
    larger_->setEnabled(fontSize < largestFont);
    const int whole = static_cast<int>(std::lround(fontSize));
    size_->setText(QStringLiteral("%1 pt").arg(whole));
    size_->setAccessibleName(QStringLiteral("Fonte das notas: %1 pontos").arg(whole));
    if (placement_ != nullptr) {
        placement_->setText(placementTitle(session_.notesPlacement()));
    }

    QString notes;
    if (const std::shared_ptr<Slide> slide = session_.slide()) {
        notes = slide->notes.get();
    }
    if (notes.isEmpty()) {
        notes = QString::fromUtf8(placeholder);
    }
    NativeSlideEngine& engine = session_.renderer();
    const qint64 index = engine.frame().index;
    std::optional<PresenterNoteStyle> style;
    for (const SlideSummary& summary : engine.report().slides) {
        if (summary.id == index) {
            style = summary.noteStyle;
            break;
        }
    }
    const double scale = style && style->scale ? *style->scale : 1.0;
    const double lineSpacing =
        style && style->lineHeight ? *style->lineHeight : standardLineSpacing;
    const Qt::Alignment alignment = lineAlignment(style ? style->alignment : std::nullopt);

    QFont notesFont = font();
    notesFont.setPointSizeF(fontSize * scale);
    text_->setFont(notesFont);
    QPalette colours = text_->palette();
    colours.setColor(QPalette::Text, presenting_ ? QColor(Qt::white) : QColor(255, 255, 255, 140));
    text_->setPalette(colours);
    text_->setPlainText(notes);
    QTextCursor cursor(text_->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    // Spacing between lines, in points, on top of the font's own height.
    block.setLineHeight(lineSpacing * logicalDpiY() / 72.0, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
}

void PresenterNotesView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, isFloating_ ? 240 : 3));
}

}  // namespace lumora
