#include "ui/window/preview_column.h"

#include "deck/deck.h"
#include "deck/render_report.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "engine/native_media_coordinator.h"
#include "export/export_service.h"
#include "export/video/video_export_service.h"
#include "look/theme.h"
#include "render/text/glow.h"
#include "ui/controls/control_style.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/stage/presenter_notes_panel.h"
#include "ui/stage/presenter_notes_view.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/preview_layout.h"
#include "ui/window/symbol_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr int kNotesHeight = 160;

// Calls `resized` whenever it changes size; holds the stage and the advisory box, and paints
// the stage's soft drop shadow beneath it. The shadow is drawn once per stage size and kept:
// a graphics effect on the stage would blur it again on every frame the stage shows.
class StageArea final : public QWidget {
  public:
    std::function<void()> resized;
    QWidget* shadowed = nullptr;

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (resized) {
            resized();
        }
    }

    void paintEvent(QPaintEvent*) override {
        if (shadowed == nullptr || !shadowed->isVisible() || shadowed->size().isEmpty()) {
            return;
        }
        const QSize size = shadowed->size() + QSize(2 * kMargin, 2 * kMargin);
        if (shadow_.size() != size) {
            shadow_ = softShadow(shadowed->size());
        }
        QPainter painter(this);
        painter.drawImage(shadowed->pos() - QPoint(kMargin, kMargin), shadow_);
    }

  private:
    static constexpr int kMargin = 40;  // room for the blur and the downward offset

    // Black at 20 % opacity, blurred 20 points and moved 12 down, with the stage's own
    // rectangle left clear.
    static QImage softShadow(const QSize& stage) {
        QImage image(stage + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRectF frame(QPointF(kMargin, kMargin), QSizeF(stage));
        {
            QPainter painter(&image);
            drawWithShadows(painter, QRectF(image.rect()),
                            [&](QPainter& p) { p.fillRect(frame, Qt::black); },
                            {Shadow{QColor(0, 0, 0, 51), 20, QPointF(0, 12)}});
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(frame, Qt::transparent);
        }
        return image;
    }

    QImage shadow_;
};

// The rounded black box of advisories laid over the bottom of the stage area.
class AdvisoryBox final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, QColor(0, 0, 0, int(0.72 * 255)));
    }
};

QFont monospaced(double points, QFont::Weight weight, double spacing) {
    QFont font = ui::fixedWidthFont();
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QToolButton* plainButton(const QString& symbol, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(SymbolIcons::icon(symbol));
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly
                                              : Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

PreviewColumn::PreviewColumn(DocumentSession& session, Services services, QWidget* parent)
    : QWidget(parent), session_(session), services_(std::move(services)) {
    setMinimumWidth(420);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(makeHeader());

    auto* area = new StageArea;
    area->resized = [this] { layoutStage(); };
    stageArea_ = area;
    stage_ = new SlideStage(session_.renderer(), &session_.effects(), session_.visualPalette(),
                            stageEnding(session_.deck(), session_.index()), stageArea_);
    area->shadowed = stage_;
    advisories_ = new AdvisoryBox;
    advisories_->setParent(stageArea_);
    advisoryRows_ = new QVBoxLayout(advisories_);
    advisoryRows_->setContentsMargins(12, 8, 12, 8);
    advisoryRows_->setSpacing(4);
    advisories_->hide();
    layout_->addWidget(stageArea_, 1);
    layout_->addWidget(makeControls());

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { update(); });
    watcher_->refreshNow();
}

PreviewColumn::~PreviewColumn() = default;

QWidget* PreviewColumn::makeHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 19, 24, 19);
    dot_ = new QLabel;
    dot_->setFixedSize(5, 5);
    status_ = new QLabel;
    status_->setFont(monospaced(10, QFont::DemiBold, 1.6));
    row->addWidget(dot_);
    row->addSpacing(7 - row->spacing());
    row->addWidget(status_);
    row->addStretch(1);

    exported_ =
        plainButton(QStringLiteral("checkmark.circle"), QStringLiteral("Exportado"), header);
    connect(exported_, &QToolButton::clicked, this, [this] {
        if (!exportedPath_.isEmpty() && services_.reveal) {
            services_.reveal(exportedPath_);
        }
    });
    row->addWidget(exported_);

    nativePreview_ = plainButton(QStringLiteral("rectangle.inset.filled"),
                                 QStringLiteral("Prévia nativa (experimental)"), header);
    QFont small = nativePreview_->font();
    small.setPointSizeF(small.pointSizeF() - 2);
    nativePreview_->setFont(small);
    nativePreview_->setToolTip(QStringLiteral("Abrir a prévia nativa experimental do slide atual"));
    nativePreview_->setAccessibleName(QStringLiteral("Prévia nativa experimental"));
    nativePreview_->setAccessibleDescription(
        QStringLiteral("Abre uma prévia somente para leitura do slide atual"));
    connect(nativePreview_, &QToolButton::clicked, this, [this] {
        if (services_.onNativePreview) {
            services_.onNativePreview();
        }
    });
    row->addWidget(nativePreview_);

    pending_ = new QLabel;
    pending_->setFont(monospaced(9, QFont::Medium, 1.2));
    pending_->setFixedHeight(20);
    row->addWidget(pending_);

    caption_ = new QLabel;
    caption_->setFont(monospaced(9, QFont::Medium, 1.2));
    caption_->setFixedHeight(20);
    row->addWidget(caption_);

    slideMenu_ = plainButton(QStringLiteral("ellipsis.circle"), QString(), header);
    slideMenu_->setPopupMode(QToolButton::InstantPopup);
    slideMenu_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(slideMenu_);
    menu->addAction(QStringLiteral("Duplicar slide"), this,
                    [this] { session_.duplicateSlide(session_.index()); });
    menu->addAction(QStringLiteral("Mover para cima"), this,
                    [this] { session_.moveSlide(session_.index(), -1); });
    menu->addAction(QStringLiteral("Mover para baixo"), this,
                    [this] { session_.moveSlide(session_.index(), 1); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Remover slide"), this,
                    [this] { session_.deleteSlide(session_.index()); });
    slideMenu_->setMenu(menu);
    row->addWidget(slideMenu_);
    return header;
}

QWidget* PreviewColumn::makeControls() {
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(28, 20, 28, 20);
    row->setSpacing(20);
    previous_ = plainButton(QStringLiteral("chevron.left"), QString(), controls);
    previous_->setToolTip(QStringLiteral("Slide anterior"));
    previous_->setAccessibleName(QStringLiteral("Slide anterior"));
    connect(previous_, &QToolButton::clicked, this, [this] { session_.navigate(-1); });
    counter_ = new QLabel;
    counter_->setFont(monospaced(11, QFont::Medium, 0));
    next_ = plainButton(QStringLiteral("chevron.right"), QString(), controls);
    next_->setToolTip(QStringLiteral("Próximo slide"));
    next_->setAccessibleName(QStringLiteral("Próximo slide"));
    connect(next_, &QToolButton::clicked, this, [this] { session_.navigate(1); });
    media_ = plainButton(QStringLiteral("play.fill"), QStringLiteral("Reproduzir"), controls);
    connect(media_, &QToolButton::clicked, this, [this] {
        NativeMediaCoordinator& media = session_.renderer().media();
        if (media.isPlaying()) {
            media.pause();
        } else {
            // The stage follows the running media through the engine.
            session_.renderer().toggleMedia();
        }
        refresh();
    });
    notes_ = plainButton(QStringLiteral("text.bubble"), QStringLiteral("Notas"), controls);
    connect(notes_, &QToolButton::clicked, this, [this] {
        if (session_.notesDetached()) {
            if (services_.notesPanel != nullptr && services_.notesPanel->panel() != nullptr) {
                services_.notesPanel->panel()->raise();
                services_.notesPanel->panel()->activateWindow();
            }
        } else {
            session_.setShowNotes(!session_.showNotes());
        }
    });
    row->addWidget(previous_);
    row->addWidget(counter_);
    row->addWidget(next_);
    row->addStretch(1);
    row->addWidget(media_);
    row->addWidget(notes_);
    return controls;
}

PresenterNotesView* PreviewColumn::floatingNotes() const {
    return floatingNotes_;
}

bool PreviewColumn::showsDockedNotes() const {
    const bool presenting =
        services_.presentation != nullptr && services_.presentation->isPresenting();
    return !session_.notesDetached() && (session_.showNotes() || presenting);
}

void PreviewColumn::refresh() {
    watcher_->refreshNow();
}

void PreviewColumn::update() {
    const Deck& deck = session_.deck();
    const QColor accent = ui::deckControlAccent(deck);
    const bool presenting =
        services_.presentation != nullptr && services_.presentation->isPresenting();
    const int count = int(deck.slides.get().size());
    const int index = session_.index();
    const EditorPane pane = session_.pane();

    // Every keystroke refreshes the column: the accent's pictures and style sheets are made
    // again only when the accent changed (a style sheet re-polishes its widget each time).
    if (accent != accent_) {
        accent_ = accent;
        QPixmap dot(5, 5);
        dot.fill(Qt::transparent);
        {
            QPainter painter(&dot);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(accent_);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(0, 0, 5, 5));
        }
        dot_->setPixmap(dot);
        exported_->setIcon(SymbolIcons::icon(QStringLiteral("checkmark.circle"), accent_));
        exported_->setStyleSheet(QStringLiteral("color: %1;").arg(accent_.name()));
        pending_->setStyleSheet(QStringLiteral("color: %1;").arg(accent_.name()));
    }
    status_->setText(presenting ? QStringLiteral("NO PALCO") : QStringLiteral("PREVIEW"));

    std::optional<QString> exported;
    if (services_.videoExporter != nullptr && services_.videoExporter->exportedURL()) {
        exported = services_.videoExporter->exportedURL();
    } else if (services_.exporter != nullptr && services_.exporter->exportedURL()) {
        exported = services_.exporter->exportedURL();
    }
    exportedPath_ = exported.value_or(QString());
    exported_->setVisible(exported.has_value());

    // The slide caption and its menu stay whatever the inspector shows.
    caption_->setText(PreviewLayout::slideCaption(index, count));
    const auto pending = PreviewLayout::pendingCaption(pane, session_.editorial().pendingCount());
    pending_->setVisible(pending.has_value());
    pending_->setText(pending.value_or(QString()));
    pending_->setStyleSheet(QStringLiteral("color: %1;").arg(accent_.name()));

    NativeSlideEngine& engine = session_.renderer();
    const SlideFrame frame = engine.frame();
    previous_->setEnabled(frame.index != 0 || presenting);
    next_->setEnabled(frame.index < count - 1 || presenting);
    counter_->setText(PreviewLayout::counter(index, count));

    NativeMediaCoordinator& media = engine.media();
    const bool hasMedia = !media.players().empty() || media.hasAnimations();
    media_->setVisible(hasMedia);
    const bool playing = media.isPlaying();
    if (mediaPlaying_ != playing) {
        mediaPlaying_ = playing;
        media_->setText(playing ? QStringLiteral("Pausar") : QStringLiteral("Reproduzir"));
        media_->setIcon(SymbolIcons::icon(playing ? QStringLiteral("pause.fill")
                                                  : QStringLiteral("play.fill")));
        media_->setToolTip(playing ? QStringLiteral("Pausar a mídia do slide")
                                   : QStringLiteral("Reproduzir a mídia do slide"));
    }
    notes_->setToolTip(session_.notesDetached()
                           ? QStringLiteral("Trazer a janela de notas para frente")
                           : QStringLiteral("Mostrar ou ocultar notas na prévia"));

    stage_->setAppearance(session_.visualPalette(), stageEnding(deck, index));
    updateAdvisories();
    placeNotes();
    // Both places of the notes turn white while the show runs.
    if (dockedNotes_ != nullptr) {
        dockedNotes_->setPresenting(presenting);
    }
    if (floatingNotes_) {
        floatingNotes_->setPresenting(presenting);
    }
}

void PreviewColumn::updateAdvisories() {
    NativeSlideEngine& engine = session_.renderer();
    QStringList rows;
    const auto& error = engine.error();
    const qint64 shown = engine.frame().index;
    QStringList warnings;
    for (const SlideSummary& summary : engine.report().slides) {
        if (summary.id == shown) {
            warnings = summary.warnings;
            break;
        }
    }
    if (error) {
        rows << QStringLiteral("E") + *error;
    }
    for (const QString& warning : warnings) {
        rows << QStringLiteral("W") + warning;
    }
    if (rows == shownAdvisories_) {
        return;
    }
    shownAdvisories_ = rows;
    while (QLayoutItem* item = advisoryRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& row : rows) {
        const bool isError = row.startsWith(QLatin1Char('E'));
        const QColor color = isError ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x9F, 0x0A);
        auto* line = new QWidget;
        auto* box = new QHBoxLayout(line);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(6);
        auto* icon = new QLabel;
        icon->setPixmap(
            SymbolIcons::icon(QStringLiteral("exclamationmark.triangle"), color).pixmap(12, 12));
        auto* text = new QLabel(row.mid(1));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        QFont font = text->font();
        font.setPointSizeF(font.pointSizeF() - 1);
        text->setFont(font);
        box->addWidget(icon, 0, Qt::AlignTop);
        box->addWidget(text, 1);
        advisoryRows_->addWidget(line);
    }
    advisories_->setVisible(!rows.isEmpty());
    layoutStage();
}

void PreviewColumn::layoutStage() {
    const QSizeF region = stageArea_->size();
    const QSizeF size = PreviewLayout::stageSize(region);
    const QRectF frame(
        QPointF((region.width() - size.width()) / 2, (region.height() - size.height()) / 2), size);
    stage_->setGeometry(frame.toRect());
    stageArea_->update();
    if (advisories_->isVisible()) {
        const int width = std::max(0, int(region.width()) - 52);
        advisories_->setFixedWidth(width);
        advisories_->adjustSize();
        advisories_->move(26, int(region.height()) - advisories_->height() - 6);
        advisories_->raise();
    }
}

void PreviewColumn::placeNotes() {
    const bool shown = showsDockedNotes();
    if (!shown) {
        if (dockedNotes_ != nullptr) {
            layout_->removeWidget(dockedNotes_);
            dockedNotes_->deleteLater();
            dockedNotes_ = nullptr;
        }
        return;
    }
    if (dockedNotes_ == nullptr) {
        dockedNotes_ = new PresenterNotesView(
            session_, false, [this] { detachNotes(); }, [] {});
        dockedNotes_->setFixedHeight(kNotesHeight);
    }
    layout_->removeWidget(dockedNotes_);
    // Header, notes on top, stage, controls, notes at the bottom.
    if (session_.notesPlacement() == PresenterNotesPlacement::top) {
        layout_->insertWidget(1, dockedNotes_);
    } else {
        layout_->addWidget(dockedNotes_);
    }
    dockedNotes_->show();
}

void PreviewColumn::detachNotes() {
    session_.setNotesDetached(true);
    if (services_.notesPanel == nullptr) {
        return;
    }
    QPointer<PresenterNotesPanelController> controller(services_.notesPanel);
    DocumentSession* session = &session_;
    auto content =
        std::make_unique<PresenterNotesView>(*session, true, nullptr, [controller, session] {
            if (controller) {
                controller->close();
            }
            session->setNotesDetached(false);
            session->setShowNotes(true);
        });
    content->setPresenting(services_.presentation != nullptr &&
                           services_.presentation->isPresenting());
    floatingNotes_ = content.get();
    services_.notesPanel->show(std::move(content), [session] {
        session->setNotesDetached(false);
        session->setShowNotes(true);
    });
}

void PreviewColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.85 * 255)));
}

}  // namespace lumora
