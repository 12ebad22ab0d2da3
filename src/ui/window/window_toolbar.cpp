#include "ui/window/window_toolbar.h"

#include "deck/deck.h"
#include "deck/render_report.h"
#include "deck/slide_template.h"
#include "document/session/document_session.h"
#include "document/session/screen_number.h"
#include "export/export_service.h"
#include "export/video/video_export_service.h"
#include "look/theme.h"
#include "platform/resources.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/export_options_menu.h"
#include "ui/window/symbol_icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace lumora {

namespace {

QToolButton* toolButton(const QString& symbol, const QString& text, const QString& help,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(SymbolIcons::icon(symbol));
    button->setText(text);
    button->setToolTip(help);
    button->setAccessibleName(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The brand image drawn as a one-colour template in `color`, sharp when scaled.
QPixmap tinted(const QImage& image, const QColor& color, QSize size) {
    QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(scaled.rect(), color);
    painter.end();
    return QPixmap::fromImage(scaled);
}

}  // namespace

WindowToolbar::WindowToolbar(DocumentSession& session, Services services, QWidget* parent)
    : QToolBar(parent), session_(session), services_(std::move(services)) {
    setObjectName(QStringLiteral("documentToolbar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    brandImage_ = QImage(Resources::path(QStringLiteral("lumora-logo.png")));
    brand_ = new QLabel(this);
    brand_->setFixedSize(129, 32);
    brand_->setAccessibleName(QStringLiteral("Lumora"));
    addWidget(brand_);
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);

    newSlide_ =
        toolButton(QStringLiteral("plus.rectangle.on.rectangle"), QStringLiteral("Novo slide"),
                   QStringLiteral("Adicionar um slide (Ctrl+Shift+N)"), this);
    newSlide_->setPopupMode(QToolButton::InstantPopup);
    auto* templates = new QMenu(newSlide_);
    for (const SlideTemplate slideTemplate : RawEnum<SlideTemplate>::cases) {
        templates->addAction(SymbolIcons::icon(symbol(slideTemplate)), label(slideTemplate), this,
                             [this, slideTemplate] { session_.addSlide(slideTemplate); });
    }
    newSlide_->setMenu(templates);
    addWidget(newSlide_);

    export_ =
        toolButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Exportar"),
                   QStringLiteral("Exportar PDF, HTML portátil, Markdown simples ou vídeo"), this);
    export_->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(export_);
    exports->addAction(QStringLiteral("Exportar PDF…"), this,
                       [this] { session_.exportDocument(false); });
    ExportOptionsMenu::addEffectInPDF(*exports, session_);
    exports->addAction(QStringLiteral("Exportar HTML portátil…"), this,
                       [this] { session_.exportDocument(true); });
    exports->addAction(QStringLiteral("Exportar Lumora Markdown…"), this,
                       [this] { session_.exportLumoraMarkdown(); });
    exports->addAction(QStringLiteral("Exportar Markdown simples…"), this,
                       [this] { session_.exportMarkdown(); });
    exports->addSeparator();
    ExportOptionsMenu::addSecondsPerSlide(*exports, session_);
    exports->addAction(QStringLiteral("Exportar vídeo…"), this, [this] { session_.exportVideo(); });
    export_->setMenu(exports);
    addWidget(export_);

    guide_ = toolButton(QStringLiteral("questionmark.circle"), QStringLiteral("Guia"),
                        QStringLiteral("Como usar o Lumora"), this);
    connect(guide_, &QToolButton::clicked, this, [this] { session_.setShowGuide(true); });
    addWidget(guide_);

    screen_ = toolButton(QStringLiteral("display"), QStringLiteral("Tela"),
                         QStringLiteral("Escolher a tela de apresentação"), this);
    screen_->setPopupMode(QToolButton::InstantPopup);
    auto* screens = new QMenu(screen_);
    // The screens as the system reports them when the menu opens.
    connect(screens, &QMenu::aboutToShow, this, [this] { fillScreens(); });
    screen_->setMenu(screens);
    fillScreens();
    addWidget(screen_);

    present_ = toolButton(QStringLiteral("play.fill"), QStringLiteral("Apresentar"),
                          QStringLiteral("Apresentar (Ctrl+Return)"), this);
    connect(present_, &QToolButton::clicked, this, [this] {
        if (services_.present) {
            services_.present();
        }
    });
    addWidget(present_);

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { update(); });
    watcher_->refreshNow();
}

WindowToolbar::~WindowToolbar() = default;

void WindowToolbar::fillScreens() {
    QMenu* menu = screen_->menu();
    menu->clear();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QString name = screen->name();
        menu->addAction(name, this, [this, screen = QPointer<QScreen>(screen)] {
            // A screen that is gone or tells no number clears the choice.
            std::optional<std::uint32_t> number;
            if (screen) {
                number = ScreenNumber::of(screen);
            }
            session_.setScreenID(number);
            if (services_.present) {
                services_.present();
            }
        });
    }
}

void WindowToolbar::refresh() {
    watcher_->refreshNow();
}

void WindowToolbar::update() {
    // Every keystroke refreshes the toolbar: pictures, icons and style sheets are made again
    // only when what they show changed (a style sheet re-polishes the button each time).
    const Deck& deck = session_.deck();
    const QColor accent = ui::deckControlAccent(deck);
    if (!brandImage_.isNull() && accent != brandTint_) {
        brandTint_ = accent;
        brand_->setPixmap(tinted(brandImage_, accent, brand_->size()));
    }
    const bool exporting =
        (services_.exporter != nullptr && services_.exporter->isExporting()) ||
        (services_.videoExporter != nullptr && services_.videoExporter->isExporting());
    export_->setEnabled(!session_.renderer().report().slides.empty() && !exporting);
    const bool presenting =
        services_.presentation != nullptr && services_.presentation->isPresenting();
    const PresentLook look{presenting, Theme::controlTint(ui::deckAccent(deck))};
    if (look != presentLook_) {
        presentLook_ = look;
        present_->setText(presenting ? QStringLiteral("Encerrar") : QStringLiteral("Apresentar"));
        present_->setAccessibleName(present_->text());
        present_->setIcon(SymbolIcons::icon(
            presenting ? QStringLiteral("stop.fill") : QStringLiteral("play.fill"), look.tint));
        present_->setToolTip(presenting ? QStringLiteral("Encerrar (Ctrl+Return)")
                                        : QStringLiteral("Apresentar (Ctrl+Return)"));
        present_->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(look.tint.name()));
    }
    present_->setEnabled(!deck.slides.get().empty());
}

}  // namespace lumora
