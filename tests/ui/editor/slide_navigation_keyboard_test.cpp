// Up and Down between slides in a real window: consumed at the ends with the follow-up
// action, left to modifiers, text fields, combo boxes and open sheets, and taken over a
// button or a list.
#include "ui/editor/slide_navigation_keyboard.h"
#include "tests/document/session_support.h"
#include "tests/ui/ui_support.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::spin;

struct WindowFixture : testing::SessionFixture {
    QWidget window;
    SlideNavigationKeyboard* keyboard = nullptr;
    QLineEdit* field = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
    int navigations = 0;

    explicit WindowFixture(const QString& text) {
        open(text);
        auto* column = new QVBoxLayout(&window);
        keyboard = new SlideNavigationKeyboard(&window);
        keyboard->setFixedSize(1, 1);
        keyboard->setSession(session.get());
        keyboard->onNavigate = [this] { ++navigations; };
        field = new QLineEdit(QStringLiteral("texto"), &window);
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        button = new QPushButton(QStringLiteral("Botão"), &window);
        list = new QListWidget(&window);
        list->addItems({QStringLiteral("1"), QStringLiteral("2")});
        for (QWidget* w : std::initializer_list<QWidget*>{keyboard, field, combo, button, list}) {
            column->addWidget(w);
        }
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        focus->setFocus();
        spin(5);
        QTest::keyClick(focus, key, modifiers);
        spin(5);
    }
};

TEST(SlideNavigationKeyboard, ArrowsMoveAndAreConsumedAtTheEnds) {
    WindowFixture f(QStringLiteral("# Um\n\n---\n\n# Dois\n"));
    ASSERT_TRUE(f.keyboard->isMonitoring());
    f.press(f.button, Qt::Key_Down);
    EXPECT_EQ(f.session->index(), 1);
    EXPECT_EQ(f.navigations, 1);
    // Down on the last slide: nothing moves, yet the key is consumed.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_TRUE(f.keyboard->handle(f.button, &down));
    EXPECT_EQ(f.session->index(), 1);
    EXPECT_EQ(f.navigations, 2);
    f.press(f.list, Qt::Key_Up);
    EXPECT_EQ(f.session->index(), 0);
}

TEST(SlideNavigationKeyboard, KeysOthersNeedPassThrough) {
    WindowFixture f(QStringLiteral("# Um\n\n---\n\n# Dois\n\n---\n\n# Três\n"));
    struct Case {
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Case> cases{
        {f.button, Qt::ShiftModifier}, {f.button, Qt::ControlModifier}, {f.button, Qt::AltModifier},
        {f.button, Qt::MetaModifier},  {f.field, Qt::NoModifier},       {f.combo, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        f.press(c.focus, Qt::Key_Down, c.modifiers);
        EXPECT_EQ(f.session->index(), 0) << c.focus->metaObject()->className();
    }
    EXPECT_EQ(f.combo->currentIndex(), 1);
    EXPECT_EQ(f.navigations, 0);
    // Other keys, a running presentation, an open sheet.
    f.press(f.button, Qt::Key_Right);
    f.presentation->presenting = true;
    f.press(f.button, Qt::Key_Down);
    f.presentation->presenting = false;
    QDialog sheet(&f.window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    spin(20);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(f.keyboard->handle(f.button, &down));
    sheet.hide();
    f.keyboard->hide();
    EXPECT_FALSE(f.keyboard->handle(f.button, &down));
    EXPECT_EQ(f.session->index(), 0);
}

TEST(SlideNavigationKeyboard, EmptyDeckOrNoWindowPasses) {
    WindowFixture f(QStringLiteral("---\ntitle: x\n---\n"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(f.keyboard->handle(f.button, &down));
    SlideNavigationKeyboard loose;
    EXPECT_FALSE(loose.isMonitoring());
    loose.setParent(&f.window);
    EXPECT_TRUE(loose.isMonitoring());
    loose.setParent(nullptr);
    EXPECT_FALSE(loose.isMonitoring());
}

}  // namespace
}  // namespace lumora::ui
