// The program's own window on a real X display with its registered panes: the appearance
// gallery and the effect catalogue filled by the GPU preview store, a show that stays the top
// window through its ending slide, and the detached presenter notes over the show. Screenshots
// of the screen go to the output.
#include "app/inspector_panes.h"
#include "document/session/document_session.h"
#include "gpu/presentation_controller.h"
#include "look/appearance_preset.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/window/window_manager.h"
#include "tests/ui/window/window_support.h"
#include "ui/panes/appearance/appearance_pane.h"
#include "ui/panes/appearance/preset_gallery.h"
#include "ui/panes/appearance/store_thumbnails.h"
#include "ui/stage/presenter_notes_panel.h"
#include "ui/stage/presenter_notes_view.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/document_window.h"
#include "ui/window/inspector_column.h"
#include "ui/window/preview_column.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

void saveScreen(const std::string& name) {
    runEvents(100);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QString::fromStdString(testing::outputPath(name + ".png"))));
}

// How many different colours a picture holds: a drawn slide has many, a placeholder few.
int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

// Where a window stands among the X server's windows, 0 at the bottom: the root's children
// come bottom to top. Read on Qt's own connection, so every request Qt made comes first.
int stackingPosition(const QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        ADD_FAILURE() << "not on X11";
        return -1;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree) {
        ADD_FAILURE() << "no window tree";
        return -1;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        if (children[i] == xcb_window_t(window.winId())) {
            return i;
        }
    }
    ADD_FAILURE() << "window not among the root's children";
    return -1;
}

// The preview store's cache in a scratch folder and no packaged pictures: every one is
// rendered. A base, so that it exists before the controller's panes are made.
struct PreviewFolder {
    testing::Scratch previews;
    EffectPreviewStore::Options options() const {
        EffectPreviewStore::Options options;
        options.cacheFolder = previews.path(QStringLiteral("EffectPreviews"));
        options.packagedFolder = previews.path(QStringLiteral("NoPackagedPreviews"));
        return options;
    }
};

struct ProgramWindow : PreviewFolder, testing::ControllerFixture {
    DocumentWindow* window = nullptr;

    explicit ProgramWindow(const QString& deck)
        : ControllerFixture(inspectorPanes(nullptr, options())) {
        testing::useAppStyle();
        chooser.opens.push_back(scratch.write(QStringLiteral("deck.md"), deck.toUtf8()));
        controller->openDocument();
        window = controller->windows().front().get();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
};

TEST(ProgramWindow, TheGalleryAndTheCatalogueShowRenderedLooksAndLightTheAppliedOne) {
    ProgramWindow f(testing::showcaseDeck());
    DocumentSession& session = f.window->session();
    session.setPane(EditorPane::appearance);
    runEvents(50);
    auto* pane = dynamic_cast<ui::AppearancePane*>(f.window->inspector()->paneWidget());
    ASSERT_NE(pane, nullptr);

    // Rendered on the store's thread; the wait only bounds a very loaded machine.
    const std::vector<AppearancePreset>& looks = AppearancePreset::builtIn();
    ASSERT_TRUE(waitUntil([&] { return pane->presetPreviews().size() == looks.size(); }, 180'000));
    EXPECT_EQ(pane->previews().size(), RawEnum<CRTEffect>::cases.size());
    for (const auto& [id, image] : pane->presetPreviews()) {
        EXPECT_GT(colours(image), 64) << "a rendered slide, not a flat placeholder";
    }

    // A look applied from its tile lights that tile alone.
    ui::PresetGallery& gallery = *pane->gallery();
    std::size_t chosen = 0;
    while (chosen < looks.size() && looks[chosen].name != QStringLiteral("Apple2")) {
        ++chosen;
    }
    ASSERT_LT(chosen, looks.size());
    QTest::mouseClick(gallery.tiles()[chosen], Qt::LeftButton);
    runEvents(100);
    for (std::size_t i = 0; i < gallery.tiles().size(); ++i) {
        EXPECT_EQ(gallery.tiles()[i]->isChecked(), i == chosen) << looks[i].name.toStdString();
    }
    if (auto* grid = gallery.findChild<QScrollArea*>()) {
        grid->ensureWidgetVisible(gallery.tiles()[chosen]);
    }
    pane->ensureWidgetVisible(&gallery);
    saveScreen("program_window_gallery");
}

TEST(ProgramWindow, TheShowStaysTheTopWindowThroughItsEndingSlide) {
    // No look at all: the stage needs the GPU only for the ending's fade.
    ProgramWindow f(QStringLiteral("# Um\n\n---\n\n# Dois\n\n---\n\n@ends-presentation\n# Fim\n"));
    DocumentWindow& window = *f.window;
    ASSERT_TRUE(
        waitUntil([&] { return !window.previewColumn()->stage()->shownImage().isNull(); }, 15'000));
    // Without a GPU look the window composes no OpenGL, so a keystroke's repaint stays a
    // plain raster flush of what changed.
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    window.present();
    auto& show = static_cast<PresentationController&>(window.presentation());
    ASSERT_NE(show.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(show.window()));
    const QPoint centre = show.window()->geometry().center();
    for (int i = 0; i < 2; ++i) {
        waitUntil([&] { return show.isIdle(); }, 10'000);
        QTest::keyClick(show.window(), Qt::Key_Right);
    }
    waitUntil([&] { return show.isIdle(); }, 10'000);
    // The editor follows the show to its ending slide and draws its fade there.
    EXPECT_TRUE(waitUntil([&] { return window.session().index() == 2; }, 5000));
    // The fade gives the stage its OpenGL view, for which the window is made anew; the show
    // must be above it once that has happened, however long it takes on a loaded machine.
    EXPECT_TRUE(waitUntil(
        [&] { return window.windowHandle()->surfaceType() == QSurface::OpenGLSurface; }, 10'000));
    runEvents(300);
    EXPECT_EQ(QGuiApplication::topLevelAt(centre), show.window());
    saveScreen("program_window_show_at_its_ending");
    QTest::keyClick(show.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.presentation().isPresenting(); }, 5000));
}

// Notes taken out into their panel are read during the show: white, and above the show's
// window when it opens, when it takes the keyboard and after the document window is made anew
// for its ending slide's fade.
TEST(ProgramWindow, DetachedNotesStayAboveTheShowInWhite) {
    ProgramWindow f(
        QStringLiteral("# Um\n\n^ Lembrar a demonstração ao vivo.\n\n---\n\n# Dois\n\n---\n\n"
                       "@ends-presentation\n# Fim\n"));
    DocumentWindow& window = *f.window;
    ASSERT_TRUE(
        waitUntil([&] { return !window.previewColumn()->stage()->shownImage().isNull(); }, 15'000));
    window.previewColumn()->detachNotes();
    QWidget* panel = window.notesPanel().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    PresenterNotesView* notes = window.previewColumn()->floatingNotes();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->notesText()->toPlainText(), QStringLiteral("Lembrar a demonstração ao vivo."));
    const auto colour = [&] { return notes->notesText()->palette().color(QPalette::Text); };
    EXPECT_NE(colour(), QColor(Qt::white));

    window.present();
    auto& show = static_cast<PresentationController&>(window.presentation());
    ASSERT_NE(show.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(show.window()));
    waitUntil([&] { return show.isIdle(); }, 10'000);
    runEvents(300);
    EXPECT_EQ(colour(), QColor(Qt::white));
    EXPECT_GT(stackingPosition(*panel->windowHandle()), stackingPosition(*show.window()));
    // The keys still reach the show.
    EXPECT_EQ(QGuiApplication::focusWindow(), show.window());
    saveScreen("program_window_notes_over_show");

    for (int i = 0; i < 2; ++i) {
        waitUntil([&] { return show.isIdle(); }, 10'000);
        QTest::keyClick(show.window(), Qt::Key_Right);
    }
    EXPECT_TRUE(waitUntil([&] { return window.session().index() == 2; }, 5000));
    EXPECT_TRUE(waitUntil(
        [&] { return window.windowHandle()->surfaceType() == QSurface::OpenGLSurface; }, 10'000));
    runEvents(300);
    const int document = stackingPosition(*window.windowHandle());
    EXPECT_GT(stackingPosition(*show.window()), document);
    EXPECT_GT(stackingPosition(*panel->windowHandle()), stackingPosition(*show.window()));
    EXPECT_EQ(notes->notesText()->toPlainText(), PresenterNotesView::placeholder);
    saveScreen("program_window_notes_over_ending");

    QTest::keyClick(show.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.presentation().isPresenting(); }, 5000));
    runEvents(50);
    EXPECT_NE(colour(), QColor(Qt::white));
}

// Under a window manager, as a user's desktop runs the program: the window manager keeps a
// show that fills the screen and has the keyboard above every other window that stays on
// top, so the panel must stay above it by other means, through the whole show, clicks on the
// show and on the panel included, while the keys still reach the show.
TEST(ProgramWindow, UnderAWindowManagerDetachedNotesStayAboveTheShowThatKeepsTheKeys) {
    testing::WindowManager manager;
    ASSERT_TRUE(manager.isRunning()) << "openbox did not take the display";
    ProgramWindow f(
        QStringLiteral("# Um\n\n^ Lembrar a demonstração ao vivo.\n\n---\n\n# Dois\n\n---\n\n"
                       "# Três\n\n---\n\n@ends-presentation\n# Fim\n"));
    DocumentWindow& window = *f.window;
    ASSERT_TRUE(
        waitUntil([&] { return !window.previewColumn()->stage()->shownImage().isNull(); }, 15'000));
    window.previewColumn()->detachNotes();
    QWidget* panel = window.notesPanel().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    PresenterNotesView* notes = window.previewColumn()->floatingNotes();
    ASSERT_NE(notes, nullptr);

    // Just detached, the panel has the keyboard, and the show's shortcut starts the show.
    ASSERT_TRUE(
        waitUntil([&] { return manager.activeWindow() == panel->windowHandle()->winId(); }, 3000));
    testing::WindowManager::key(QStringLiteral("ctrl+Return"));
    ASSERT_TRUE(waitUntil([&] { return window.presentation().isPresenting(); }, 5000));
    auto& show = static_cast<PresentationController&>(window.presentation());
    ASSERT_NE(show.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(show.window()));
    const auto panelAboveShow = [&] {
        const int below = manager.stackingPosition(*show.window());
        return below >= 0 && manager.stackingPosition(*panel->windowHandle()) > below;
    };
    const auto showHasKeys = [&] { return manager.activeWindow() == show.window()->winId(); };
    // Each check waits a little: the window manager answers on its own time.
    const auto expectAbove = [&](const char* when) {
        EXPECT_TRUE(waitUntil(panelAboveShow, 3000)) << when;
        runEvents(200);
        EXPECT_TRUE(panelAboveShow()) << when;
        EXPECT_TRUE(waitUntil(showHasKeys, 3000)) << when;
    };
    const auto nextSlide = [&](std::int64_t index) {
        waitUntil([&] { return show.isIdle(); }, 10'000);
        testing::WindowManager::key(QStringLiteral("Right"));
        EXPECT_TRUE(waitUntil([&] { return window.session().index() == index; }, 5000)) << index;
    };
    waitUntil([&] { return show.isIdle(); }, 10'000);
    expectAbove("when the show opens");
    EXPECT_EQ(notes->notesText()->palette().color(QPalette::Text), QColor(Qt::white));
    saveScreen("window_manager_notes_over_show");

    nextSlide(1);
    expectAbove("after a slide change");

    // A click on the show, away from the panel.
    const QPoint corner = show.window()->geometry().bottomLeft() + QPoint(40, -40);
    ASSERT_FALSE(panel->frameGeometry().contains(corner));
    testing::WindowManager::click(corner);
    expectAbove("after a click on the show");

    // The panel brought forward by hand, then the show clicked again.
    testing::WindowManager::click(panel->frameGeometry().center());
    EXPECT_TRUE(
        waitUntil([&] { return manager.activeWindow() == panel->windowHandle()->winId(); }, 3000));
    testing::WindowManager::click(corner);
    expectAbove("after a click on the show once the panel was brought forward");
    nextSlide(2);
    expectAbove("after the keys moved the show on");

    // The ending slide's fade makes the document window anew.
    nextSlide(3);
    EXPECT_TRUE(waitUntil(
        [&] { return window.windowHandle()->surfaceType() == QSurface::OpenGLSurface; }, 10'000));
    expectAbove("at the ending slide");
    EXPECT_GT(manager.stackingPosition(*show.window()),
              manager.stackingPosition(*window.windowHandle()));
    saveScreen("window_manager_notes_over_ending");

    waitUntil([&] { return show.isIdle(); }, 10'000);
    testing::WindowManager::key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !window.presentation().isPresenting(); }, 5000));
}

// The thumbnail store's renderer belongs to the store's thread. Closed at any moment, while
// its context is made or a set of thumbnails is drawn, the store frees it there; freed on the
// main thread, the context would abort the program.
TEST(StoreThumbnails, ClosedWhileDrawingFreesItsRendererOnItsOwnThread) {
    QTemporaryDir cache;
    for (const int delay : {0, 30, 120, 400}) {
        EffectPreviewStore::Options options;
        options.defaults = std::make_shared<MemoryDefaults>();
        options.cacheFolder = cache.path();
        options.packagedFolder = cache.filePath(QStringLiteral("none"));
        int answered = 0;
        {
            ui::StoreThumbnails thumbnails(options);
            thumbnails.useExampleSlide();
            thumbnails.previews(QStringLiteral("#2DD4A8"), QStringLiteral("#080C0B"),
                                [&](std::map<CRTEffect, QImage>) { ++answered; });
            runEvents(delay);
        }
        runEvents(20);
        EXPECT_LE(answered, 1) << delay;
    }
}

}  // namespace
}  // namespace lumora
