#include "gpu/presentation_controller.h"
#include "deck/deck_parser.h"
#include "look/crt_effect_setting.h"
#include "platform/reduce_motion.h"
#include "platform/screen_list.h"
#include "tests/gpu/gpu_test_support.h"
#include "tests/support/gif_builder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <set>

namespace lumora {
namespace {

using Action = PresentationController::KeyAction;

TEST(PresentationKeys, KeysMapToActionsWithCtrlStandingForCommand) {
    struct Case {
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        std::optional<Action> expected;
    };
    const Case cases[] = {
        {Qt::Key_Return, {}, Qt::ControlModifier, Action::stop},
        {Qt::Key_Enter, {}, Qt::ControlModifier | Qt::KeypadModifier, Action::stop},
        {Qt::Key_Right, {}, Qt::ControlModifier, std::nullopt},
        {Qt::Key_X, QStringLiteral("x"), {}, Action::switchScreen},
        {Qt::Key_X, QStringLiteral("X"), Qt::ShiftModifier, Action::switchScreen},
        {Qt::Key_Right, {}, {}, Action::next},
        {Qt::Key_Down, {}, Qt::ShiftModifier, Action::next},
        {Qt::Key_PageDown, {}, Qt::AltModifier, Action::next},
        {Qt::Key_Left, {}, {}, Action::previous},
        {Qt::Key_Up, {}, {}, Action::previous},
        {Qt::Key_PageUp, {}, {}, Action::previous},
        {Qt::Key_Escape, {}, {}, Action::stop},
        {Qt::Key_Return, QStringLiteral("\r"), {}, std::nullopt},
        {Qt::Key_Space, QStringLiteral(" "), {}, std::nullopt},
        {Qt::Key_Home, {}, {}, std::nullopt},
        {Qt::Key_A, QStringLiteral("a"), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresentationController::action(c.key, c.text, c.modifiers), c.expected)
            << c.key << " " << c.text.toStdString();
    }
}

TEST(PresentationKeys, StepDurations) {
    DocumentVisualConfiguration configuration;
    DocumentTransitionConfiguration glitch;
    glitch.duration = 2.0;
    configuration.transitions[QStringLiteral("glitch")] = glitch;
    const std::optional<DocumentVisualConfiguration> with = configuration;
    const std::optional<DocumentVisualConfiguration> without;
    using C = PresentationController;
    EXPECT_EQ(C::duration(SlideTransition::shutdown, true, false, 1.5, with), 1.5);
    EXPECT_EQ(C::duration(SlideTransition::glitch, false, false, std::nullopt, with), 2.0);
    EXPECT_EQ(C::duration(SlideTransition::glitch, false, true, std::nullopt, with), 0.25);
    EXPECT_DOUBLE_EQ(*C::duration(SlideTransition::fade, false, true, std::nullopt, with),
                     0.3 * 0.6);
    EXPECT_EQ(C::duration(SlideTransition::terminal, false, false, std::nullopt, with), 7.0);
    EXPECT_EQ(C::duration(SlideTransition::fade, false, false, std::nullopt, without),
              std::nullopt);
    EXPECT_LE(*C::duration(SlideTransition::terminal, false, true, std::nullopt, without), 0.25);
}

const QString kDeck = QStringLiteral(
    "# Um\n\n---\n\n[.build-lists: true]\n\n## Dois\n\n- a\n- b\n- c\n\n---\n\n## Três\n");

class ShowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ScreenList::setForTesting(
            std::vector<DisplayScreen>{{QStringLiteral("A"), QRect(0, 0, 320, 180), 1},
                                       {QStringLiteral("B"), QRect(400, 0, 320, 180), 1}});
        ReduceMotion::setOverride(true);  // every step a cut: frames are checked at once
        controller.makeRenderer = [this]() -> std::shared_ptr<CRTRenderer> {
            if (!shadersAvailable) {
                throw std::runtime_error("sem shaders");
            }
            auto renderer = std::shared_ptr<CRTRenderer>(testing::makeRenderer());
            renderer->allocationHook = [this](const QString& role) {
                return !(failUploads && role == QStringLiteral("upload"));
            };
            return renderer;
        };
    }
    void TearDown() override {
        controller.stop();
        ScreenList::setForTesting(std::nullopt);
        ReduceMotion::setOverride(std::nullopt);
    }
    void start(const QString& text = kDeck, const std::optional<QUrl>& directory = {}) {
        request.deck = DeckParser::parse(text);
        request.source = text;
        request.engine =
            std::make_shared<NativeSlideEngine>(NativeSlideTimeline::Mode::presentation);
        request.engine->update(request.deck, text, directory);
        request.perSlideTransitions = PerSlideTransitionResolver(text, SlideTransition::fade);
        request.windowTitle = QStringLiteral("Apresentação — Lumora");
        controller.start(request, settings);
        settle();
    }
    void settle() {
        QElapsedTimer timer;
        timer.start();
        while (!controller.isIdle() && timer.elapsed() < 20000) {
            QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QGuiApplication::processEvents();
    }
    // Runs events until `done` holds or the time is up; returns whether it held.
    bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < milliseconds) {
            QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }
    void press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QGuiApplication::sendEvent(controller.window(), &event);
        settle();
    }

    MemoryDefaults defaults;
    CRTEffectSetting settings{defaults, false};
    PresentationController controller;
    PresentationRequest request;
    bool shadersAvailable = true;
    bool failUploads = false;
};

TEST_F(ShowTest, KeysStepThroughBuildStepsAndSlides) {
    start();
    ASSERT_TRUE(controller.isPresenting());
    ASSERT_NE(controller.surface(), nullptr);
    EXPECT_EQ(controller.window()->title(), QStringLiteral("Apresentação — Lumora"));
    EXPECT_EQ(controller.window()->geometry(), QRect(400, 0, 320, 180))
        << "no screen chosen: the last of the list";
    EXPECT_NE(controller.surface()->current, nullptr);
    const TexturePtr first = controller.surface()->current;
    press(Qt::Key_Right);
    EXPECT_EQ(controller.frame(), (SlideFrame{1, 0}));
    EXPECT_NE(controller.surface()->current, first);
    int steps = 0;
    while (controller.frame().index == 1 && steps < 10) {
        press(Qt::Key_Right);
        ++steps;
    }
    EXPECT_GT(steps, 1) << "the list is revealed item by item";
    EXPECT_EQ(controller.frame(), (SlideFrame{2, 0}));
    press(Qt::Key_Left);
    EXPECT_EQ(controller.frame().index, 1);
    EXPECT_GT(controller.frame().step, 0) << "back from step 0 lands on the last build step";
    ReduceMotion::setOverride(false);
    press(Qt::Key_Right);
    EXPECT_EQ(controller.frame(), (SlideFrame{2, 0}));
    EXPECT_EQ(controller.surface()->direction, 1.0f);
    press(Qt::Key_Left);
    EXPECT_EQ(controller.surface()->direction, -1.0f);
    EXPECT_EQ(controller.surface()->transition, SlideTransition::fade);
    press(Qt::Key_Left);
    EXPECT_EQ(controller.surface()->transition, SlideTransition::fade) << "the build transition";
    EXPECT_GT(controller.surface()->transitionSeconds, 0.0);
    EXPECT_LE(controller.surface()->transitionSeconds, 0.25);
    press(Qt::Key_Return);
    EXPECT_TRUE(controller.isPresenting()) << "Return alone passes on";
    press(Qt::Key_Return, {}, Qt::ControlModifier);
    EXPECT_FALSE(controller.isPresenting());
    EXPECT_EQ(controller.window(), nullptr);
}

TEST_F(ShowTest, XMovesTheShowToTheNextScreenAndWraps) {
    start();
    press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(controller.window()->geometry(), QRect(0, 0, 320, 180));
    press(Qt::Key_X, QStringLiteral("X"), Qt::ShiftModifier);
    EXPECT_EQ(controller.window()->geometry(), QRect(400, 0, 320, 180));
    ScreenList::setForTesting(
        std::vector<DisplayScreen>{{QStringLiteral("A"), QRect(400, 0, 320, 180), 1}});
    press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(controller.window()->geometry(), QRect(400, 0, 320, 180));
    press(Qt::Key_Escape);
    EXPECT_FALSE(controller.isPresenting());
}

TEST_F(ShowTest, WithoutARendererSlidesShowAsPlainImagesAndArrowsStillStep) {
    shadersAvailable = false;
    start();
    ASSERT_EQ(controller.surface(), nullptr);
    ASSERT_NE(controller.fallback(), nullptr);
    EXPECT_FALSE(controller.fallback()->image().isNull());
    press(Qt::Key_Right);
    EXPECT_EQ(controller.frame().index, 1);
}

TEST_F(ShowTest, AFirstFrameThatCannotBeMadeFallsBackToPlainImages) {
    failUploads = true;
    start();
    EXPECT_EQ(controller.surface(), nullptr);
    ASSERT_NE(controller.fallback(), nullptr);
    EXPECT_FALSE(controller.fallback()->image().isNull());
}

TEST_F(ShowTest, StoppingInTheMiddleOfAStepIsSafe) {
    start();
    controller.navigate(1);
    controller.navigate(1);
    controller.stop();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(controller.isPresenting());
}

// A deck whose second slide holds a looping four-frame GIF, written into `folder`.
QString gifDeck(const QTemporaryDir& folder) {
    testing::GIFPlan plan{64, 64};
    plan.loop = 0;
    for (int i = 0; i < 4; ++i) {
        testing::GIFFramePlan frame{0, 0, 64, 64};
        frame.fill = std::uint8_t(i);
        frame.delayCentiseconds = 5;
        plan.frames.push_back(frame);
    }
    QFile gif(folder.filePath(QStringLiteral("anim.gif")));
    if (gif.open(QIODevice::WriteOnly)) {
        gif.write(testing::buildGIF(plan));
    }
    return QStringLiteral("# Um\n\n---\n\n## GIF\n\n![](anim.gif)\n");
}

TEST_F(ShowTest, AGIFKeepsMovingOnTheGPUSurfaceAtTheScreensWidth) {
    QTemporaryDir folder;
    start(gifDeck(folder), QUrl::fromLocalFile(folder.path()));
    ASSERT_NE(controller.surface(), nullptr);
    EXPECT_EQ(controller.surface()->current->size().width(), 2560) << "a still slide";
    press(Qt::Key_Right);
    ASSERT_EQ(controller.frame().index, 1);
    // The media frames are drawn at the screen's width (320 × 1), not the store's 2560.
    ASSERT_TRUE(waitUntil([&] { return controller.surface()->current->size().width() == 320; }));
    std::set<const GpuTexture*> shown;
    EXPECT_TRUE(waitUntil([&] {
        shown.insert(controller.surface()->current.get());
        return shown.size() >= 4;
    })) << "the surface is given a new picture as the GIF plays";

    // Back on the still slide the loop ends: the picture stays the store's.
    press(Qt::Key_Left);
    ASSERT_EQ(controller.frame().index, 0);
    const GpuTexture* still = controller.surface()->current.get();
    EXPECT_FALSE(waitUntil([&] { return controller.surface()->current.get() != still; }, 400));
}

TEST_F(ShowTest, AGIFKeepsMovingInThePlainImageShow) {
    shadersAvailable = false;
    QTemporaryDir folder;
    start(gifDeck(folder), QUrl::fromLocalFile(folder.path()));
    ASSERT_NE(controller.fallback(), nullptr);
    press(Qt::Key_Right);
    ASSERT_EQ(controller.frame().index, 1);
    std::set<qint64> pictures;
    EXPECT_TRUE(waitUntil([&] {
        pictures.insert(controller.fallback()->image().cacheKey());
        return pictures.size() >= 4;
    })) << "each drawing of the moving slide reaches the window";
    controller.fallback()->image().save(
        QString::fromStdString(testing::outputPath("plain-show-gif-slide.png")));
    controller.stop();
    EXPECT_FALSE(request.engine->onRendered) << "the show leaves the engine as it found it";
}

}  // namespace
}  // namespace lumora
