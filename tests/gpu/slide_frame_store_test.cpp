#include "gpu/slide_frame_store.h"
#include "deck/deck_parser.h"
#include "tests/gpu/gpu_test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace lumora {
namespace {

// Slides "S0" … "S<count-1>", one frame each.
QString deckOf(int count) {
    QStringList slides;
    for (int i = 0; i < count; ++i) {
        slides << QStringLiteral("# S%1\n").arg(i);
    }
    return slides.join(QStringLiteral("\n---\n\n"));
}

class FrameStoreTest : public ::testing::Test {
  protected:
    void open(int slides, std::optional<std::int64_t> layered = std::nullopt) {
        engine = std::make_shared<NativeSlideEngine>(NativeSlideTimeline::Mode::presentation);
        const QString text = deckOf(slides);
        engine->update(DeckParser::parse(text), text, std::nullopt);
        renderer = std::shared_ptr<CRTRenderer>(testing::makeRenderer());
        renderer->allocationHook = [this](const QString& role) {
            uploads += role == QStringLiteral("upload") ? 1 : 0;
            return true;
        };
        store = SlideFrameStore::make(engine, renderer, layered);
    }
    TexturePtr request(SlideFrame frame) {
        bool finished = false;
        TexturePtr result;
        store->texture(frame, [&](TexturePtr texture) {
            result = std::move(texture);
            finished = true;
        });
        wait(finished);
        return result;
    }
    void prefetch(SlideFrame frame) {
        bool finished = false;
        store->prefetchNeighbours(frame, [&] { finished = true; });
        wait(finished);
    }
    static void wait(const bool& finished) {
        QElapsedTimer timer;
        timer.start();
        while (!finished && timer.elapsed() < 20000) {
            QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(finished);
    }

    std::shared_ptr<NativeSlideEngine> engine;
    std::shared_ptr<CRTRenderer> renderer;
    std::shared_ptr<SlideFrameStore> store;
    int uploads = 0;
};

TEST_F(FrameStoreTest, AFrameIsRenderedOnceAtTwiceTheCanvasWidth) {
    open(3);
    const TexturePtr first = request({1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 2560);
    request({0, 0});
    EXPECT_EQ(request({1, 0}), first);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(store->recent(), (std::vector<SlideFrame>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(store->layerTextures({1, 0}) == std::nullopt);
}

TEST_F(FrameStoreTest, TheNinthFrameEvictsTheLeastRecentlyUsedWithItsLayers) {
    open(10, 0);
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(request({i, 0}), nullptr) << i;
        if (i == 0) {
            ASSERT_TRUE(store->layerTextures({0, 0}).has_value());
        }
    }
    EXPECT_FALSE(store->contains({0, 0}));
    EXPECT_FALSE(store->layerTextures({0, 0}).has_value());
    EXPECT_EQ(store->recent().size(), SlideFrameStore::capacity);
    EXPECT_EQ(store->recent().front(), (SlideFrame{1, 0}));
}

TEST_F(FrameStoreTest, AFrameThatCannotBeRenderedLeavesTheStoreAsItWas) {
    open(0);
    EXPECT_EQ(request({0, 0}), nullptr) << "an empty deck has no slide to draw";
    EXPECT_TRUE(store->recent().empty());

    open(2);
    request({0, 0});

    renderer->allocationHook = [](const QString& role) { return role != QStringLiteral("upload"); };
    EXPECT_EQ(request({1, 0}), nullptr);
    EXPECT_FALSE(store->contains({1, 0}));
    EXPECT_EQ(store->recent(), (std::vector<SlideFrame>{{0, 0}}));
}

TEST_F(FrameStoreTest, PrefetchingPreparesTheNextThenThePreviousFrame) {
    open(3);
    prefetch({0, 0});
    EXPECT_EQ(store->recent(), (std::vector<SlideFrame>{{1, 0}}))
        << "the first frame has no previous";
    request({2, 0});
    const int before = uploads;
    prefetch({1, 0});
    EXPECT_EQ(uploads, before + 1) << "only the previous frame was missing";
    EXPECT_EQ(store->recent(), (std::vector<SlideFrame>{{1, 0}, {2, 0}, {0, 0}}));
}

TEST_F(FrameStoreTest, DroppingTheStoreMidRequestIsSafe) {
    open(2);
    bool finished = false;
    store->texture({1, 0}, [&](const TexturePtr& texture) {
        EXPECT_NE(texture, nullptr);
        finished = true;
    });
    store.reset();
    wait(finished);
}

}  // namespace
}  // namespace lumora
