#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

#include <QPainter>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/drawn_bounds.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/mermaid_view_model.h"
#include "coralith/render/render_cache.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

using DiagramRenderer::paddedCanvas;

const DiagramTheme kLight(false);
const DiagramTheme kDark(true);

RenderPlan emptyPlan(Size size, std::vector<Route> edges = {}) {
    return {size, std::move(edges), std::make_shared<const DrawFunction>([](QPainter&) {})};
}

TEST(PaddedCanvasTest, LimitsMarginsAndOrigin) {
    EXPECT_FALSE(paddedCanvas({100, 0}, {}));
    EXPECT_EQ(paddedCanvas({3999, 100}, {})->canvasSize, (Size{4011, 112}));
    EXPECT_EQ(paddedCanvas({3999, 100}, {})->scale, 1);
    const auto moved = paddedCanvas({100, 50}, {{{-30, 10}, {20, 10}}});
    EXPECT_EQ(moved->originX, 46);
    EXPECT_EQ(moved->originY, 6);
    // Where the drawing puts ink outside its plan, the canvas grows to hold it; ink half a
    // point past the area does not move a side.
    const auto inked = paddedCanvas({100, 50}, {}, Rect{-17.5, -4.5, 40, 71});
    EXPECT_EQ(inked->canvasSize, (Size{129, 82}));
    EXPECT_EQ(inked->originX, 23);
    EXPECT_EQ(inked->originY, 10);
    EXPECT_EQ(paddedCanvas({100, 50}, {}, Rect{-0.5, -0.5, 101, 51})->canvasSize, (Size{112, 62}));
}

TEST(PaddedCanvasTest, LargeDrawingsAreScaledUnderTheBound) {
    const struct {
        Size plan;
        std::vector<Route> edges;
        Size canvas;
    } cases[] = {
        {{4000, 100}, {}, {3999 + 12, 100 * 3999.0 / 4000 + 12}},
        {{34680, 400}, {}, {3999 + 12, 400 * 3999.0 / 34680 + 12}},
        {{1473, 4865}, {}, {1473 * 3999.0 / 4865 + 12, 3999 + 12}},
        {{100, 50}, {{{-3990, 10}}}, {3999 + 12, 50 * 3999.0 / 4100 + 12}},
    };
    for (const auto& c : cases) {
        const auto canvas = paddedCanvas(c.plan, c.edges);
        ASSERT_TRUE(canvas) << c.plan.width;
        EXPECT_NEAR(canvas->canvasSize.width, c.canvas.width, 1e-9) << c.plan.width;
        EXPECT_NEAR(canvas->canvasSize.height, c.canvas.height, 1e-9) << c.plan.width;
        EXPECT_LT(canvas->scale, 1);
    }
    // Scaled to a strip under 40 px, nothing could be read: no canvas.
    EXPECT_FALSE(paddedCanvas({50000, 300}, {}));
    EXPECT_FALSE(paddedCanvas({100, 20000}, {}));
    EXPECT_TRUE(paddedCanvas({3990, 20}, {}));  // not scaled: drawn as it is
    // Ink far past the plan, here 6000 to its left, is followed however far it reaches:
    // the whole drawing, that ink included, is scaled under the bound.
    const auto farInk = paddedCanvas({3000, 400}, {}, Rect{-6000.5, 0, 9001, 400});
    ASSERT_TRUE(farInk);
    EXPECT_NEAR(farInk->canvasSize.width, 3999 + 12, 1e-9);
    EXPECT_NEAR(farInk->canvasSize.height, 400 * 3999.0 / 9000 + 12, 1e-9);
    EXPECT_NEAR(farInk->originX + (-6000) * farInk->scale, 6, 1e-9);
    // The left edge point lands 6 points in from the canvas's edge.
    const auto shifted = paddedCanvas({100, 50}, {{{-3990, 10}}});
    EXPECT_NEAR(shifted->originX + (-4000) * shifted->scale, 6, 1e-9);
}

TEST(PaddedCanvasTest, RefusesNonFiniteSizesAndBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(paddedCanvas({nan, 100}, {}));
    EXPECT_FALSE(paddedCanvas({100, inf}, {}));
    EXPECT_FALSE(paddedCanvas({100, 100}, {{{10, 10}, {nan, 20}}}));
    EXPECT_FALSE(paddedCanvas({100, 100}, {{{10, nan}}}));
    EXPECT_FALSE(paddedCanvas({100, 100}, {{{-inf, 20}}}));
    EXPECT_FALSE(DiagramRenderer::imageFromPlan(emptyPlan({100, 100}, {{{nan, 1}}}), {}));
}

TEST(DrawnBoundsTest, CoversInkOnly) {
    using DiagramRenderer::drawnBounds;
    EXPECT_FALSE(drawnBounds([](QPainter&) {}));
    EXPECT_FALSE(drawnBounds([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, 50, 50));
    }));
    // A stroke reaches half its pen width beyond the outline; moves and scales apply.
    const auto stroked = drawnBounds([](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.translate(10, 20);
        painter.scale(2, 2);
        painter.drawRect(QRectF(-5, 0, 10, 10));
    });
    ASSERT_TRUE(stroked);
    EXPECT_EQ(*stroked, (Rect{-4, 16, 28, 28}));
    const auto clipped = drawnBounds([](QPainter& painter) {
        painter.setClipRect(QRectF(0, 0, 30, 30));
        painter.fillRect(QRectF(-50, -5, 200, 15), Qt::red);
    });
    ASSERT_TRUE(clipped);
    EXPECT_EQ(*clipped, (Rect{0, 0, 30, 10}));
    // Text: from its left end to the advance, ascent above to descent below the baseline.
    const std::string text = "Ink far to the left";
    const Size box = DiagramRenderer::measure(text, 10.5, FontWeight::regular);
    const auto written = drawnBounds([&](QPainter& painter) {
        DiagramRenderer::drawText(text, {-20, 5}, 10.5, FontWeight::regular, Qt::black, painter);
    });
    ASSERT_TRUE(written);
    EXPECT_NEAR(written->x, -20 - box.width / 2, 0.01);
    EXPECT_NEAR(written->width, box.width, 0.01);
    EXPECT_NEAR(written->midY(), 5, 0.5);
    EXPECT_NEAR(written->height, box.height, 0.5);
}

TEST(FrontEndTest, InkOutsideThePlanWidensTheCanvas) {
    RenderPlan plan{{100, 40}, {}, std::make_shared<const DrawFunction>([](QPainter& painter) {
                        painter.fillRect(QRectF(-30, 0, 200, 20), Qt::black);
                    })};
    const auto picture = DiagramRenderer::imageFromPlan(plan, std::nullopt);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (Size{211, 52}));
    const QImage bitmap = picture->rasterize(1);
    EXPECT_EQ(testing::alphaAt(bitmap, 1, 7, 10), 255);    // the ink's left end
    EXPECT_EQ(testing::alphaAt(bitmap, 1, 204, 10), 255);  // and its right end
    EXPECT_EQ(testing::alphaAt(bitmap, 1, 3, 10), 0);      // the margins stay clear
    EXPECT_EQ(testing::alphaAt(bitmap, 1, 208, 10), 0);
}

TEST(FrontEndTest, EveryTitleLabelAndNodeStaysOnTheCanvas) {
    const char* sources[] = {
        "timeline\ntitle A timeline title far wider than the two periods drawn below it\n"
        "2020 : A\n2021 : B\n",
        "sequenceDiagram\nA->>B: hi\nB->>B: a self message whose text runs far past the "
        "right edge of the last lifeline\n",
        "stateDiagram-v2\n[*] --> A\nA --> B : a transition label much wider than its states\n",
        "mindmap\n  root((A root))\n    A branch with a long name\n    Another long branch\n",
    };
    for (const char* source : sources) {
        for (const DiagramTheme& theme : {kLight, kDark}) {
            const auto picture = MermaidRenderer::image(source, theme, DiagramSpacing::regular);
            ASSERT_TRUE(picture) << source;
            const auto ink =
                DiagramRenderer::drawnBounds([&](QPainter& painter) { picture->paint(painter); });
            ASSERT_TRUE(ink) << source;
            // The whole ink and its 6-point margin (within a rounding of the stroke) fit.
            EXPECT_GE(ink->minX(), 5.5) << source;
            EXPECT_GE(ink->minY(), 5.5) << source;
            EXPECT_LE(ink->maxX(), picture->size().width - 5.5) << source;
            EXPECT_LE(ink->maxY(), picture->size().height - 5.5) << source;
        }
    }
}

TEST(FrontEndTest, DiagramsBeyondTheBoundAreDrawnScaled) {
    std::string chain = "flowchart LR\n";
    for (int i = 0; i < 500; ++i) {
        chain += "  N" + std::to_string(i) + " --> N" + std::to_string(i + 1) + "\n";
    }
    std::string wide = "flowchart TD\n";
    for (int i = 0; i < 200; ++i) {
        wide += "  R --> C" + std::to_string(i) + "[Consumer " + std::to_string(i) + "]\n";
    }
    for (const auto& [name, source] : {std::pair{"chain", chain}, std::pair{"wide", wide}}) {
        const auto parsed = MermaidParser::parse(source);
        ASSERT_TRUE(parsed) << name;
        const RenderPlan plan =
            DiagramRenderer::renderPlan(*parsed, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_GE(std::max(plan.size.width, plan.size.height), 4000) << name;
        const auto picture =
            MermaidRenderer::image(source, testing::slideTheme(), DiagramSpacing::regular);
        // Scaled so far that its other side would fall under 40 px, a drawing could not be
        // read: the front end refuses it, and the slide says so.
        const double shorter = std::min(plan.size.width, plan.size.height) * 3999 /
                                   std::max(plan.size.width, plan.size.height) +
                               12;
        ASSERT_EQ(picture.has_value(), shorter >= 40) << name << ": " << shorter;
        if (!picture)
            continue;
        EXPECT_LE(std::max(picture->size().width, picture->size().height), 4011) << name;
        // Uniformly: the plan's proportions survive, up to the fixed margin.
        const double planAspect = plan.size.width / plan.size.height;
        const double pictureAspect = (picture->size().width - 12) / (picture->size().height - 12);
        EXPECT_NEAR(pictureAspect / planAspect, 1, 0.1) << name;
        const QImage bitmap = MermaidRenderer::outputBitmap(*picture);
        ASSERT_FALSE(bitmap.isNull()) << name;
        testing::savePicture(bitmap, std::string("scaled-") + name + ".png");
    }
}

TEST(CaptionTest, BandWidthAndShift) {
    const MermaidDiagram chart(Flowchart{});
    const std::string caption(40, 'W');
    const double text = DiagramRenderer::measure(caption, 12.5, FontWeight::semibold).width;
    ASSERT_GT(text + 16, 100);
    const RenderPlan plan =
        DiagramRenderer::captionedPlan(emptyPlan({100, 50}, {{{0, 0}}}), caption, chart, kLight);
    EXPECT_DOUBLE_EQ(plan.size.width, text + 16);
    EXPECT_DOUBLE_EQ(plan.size.height, 76);
    EXPECT_DOUBLE_EQ(plan.edgePolylines[0][0].x, (text + 16 - 100) / 2);
    EXPECT_DOUBLE_EQ(plan.edgePolylines[0][0].y, 26);
    const RenderPlan empty =
        DiagramRenderer::captionedPlan(emptyPlan({10, 50}), std::string(), chart, kLight);
    EXPECT_EQ(empty.size, (Size{16, 76}));
    EXPECT_EQ(DiagramRenderer::captionedPlan(emptyPlan({10, 50}), std::nullopt, chart, kLight).size,
              (Size{10, 50}));
}

TEST(CaptionTest, PieWithItsOwnTitleGetsNoBand) {
    const std::string own = "---\ntitle: Front matter\n---\npie title Own\n\"A\" : 1\n";
    const std::string bare = "---\ntitle: Front matter\n---\npie\n\"A\" : 1\n";
    const auto parsedOwn = MermaidParser::parseWithMetadata(own);
    const auto parsedBare = MermaidParser::parseWithMetadata(bare);
    const RenderPlan ownPlan =
        DiagramRenderer::renderPlan(parsedOwn->diagram, kLight, DiagramSpacing::regular);
    const RenderPlan barePlan =
        DiagramRenderer::renderPlan(parsedBare->diagram, kLight, DiagramSpacing::regular);
    EXPECT_EQ(
        DiagramRenderer::captionedPlan(ownPlan, "Front matter", parsedOwn->diagram, kLight).size,
        ownPlan.size);
    EXPECT_EQ(DiagramRenderer::captionedPlan(barePlan, "Front matter", parsedBare->diagram, kLight)
                  .size.height,
              barePlan.size.height + 26);
}

TEST(RenderCacheTest, CostKeysAndSharing) {
    EXPECT_EQ(RenderCache::costOf({100, 50}), 80000u);
    const std::string source = "flowchart TD\nA[Cache me]-->B";
    const auto first = MermaidRenderer::image(source, kLight, DiagramSpacing::regular);
    const auto second = MermaidRenderer::image(source, kLight, DiagramSpacing::regular);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->sharesDrawingWith(*second));
    EXPECT_EQ(first->altText(), second->altText());
    for (const auto& other :
         {MermaidRenderer::image(source + "\n", kLight, DiagramSpacing::regular),
          MermaidRenderer::image(source, kDark, DiagramSpacing::regular),
          MermaidRenderer::image(source, kLight, DiagramSpacing::compact)}) {
        ASSERT_TRUE(other);
        EXPECT_FALSE(first->sharesDrawingWith(*other));
    }
}

TEST(RenderCacheTest, RefusedTextsAreNotCached) {
    const std::size_t before = RenderCache::shared().count();
    EXPECT_FALSE(MermaidRenderer::image(std::string(50001, 'x'), kLight, DiagramSpacing::regular));
    EXPECT_FALSE(MermaidRenderer::image("flowchart TD\nA-->B\n%%" + std::string(50000, 'x'), kLight,
                                        DiagramSpacing::regular));
    EXPECT_EQ(RenderCache::shared().count(), before);
}

TEST(RenderCacheTest, EvictsOldestAndKeepsNothingCostlierThanTheLimit) {
    RenderCache cache(200000);
    const auto picture = [](double w, double h) {
        return std::make_shared<const DiagramImage>(
            Size{w, h}, std::make_shared<const DrawFunction>([](QPainter&) {}), std::nullopt);
    };
    cache.store({"a", "t", "s"}, picture(100, 50));
    cache.store({"b", "t", "s"}, picture(100, 50));
    EXPECT_TRUE(cache.lookup({"a", "t", "s"}));
    cache.store({"c", "t", "s"}, picture(100, 50));  // b is the least recently used
    EXPECT_TRUE(cache.lookup({"a", "t", "s"}));
    EXPECT_FALSE(cache.lookup({"b", "t", "s"}));
    EXPECT_EQ(cache.totalCost(), 160000u);
    cache.store({"huge", "t", "s"}, picture(4000, 4000));
    EXPECT_FALSE(cache.lookup({"huge", "t", "s"}));
    EXPECT_EQ(cache.count(), 2u);
}

TEST(FacadeTest, SourceFormats) {
    using MermaidRenderer::DiagramSourceFormat;
    EXPECT_EQ(MermaidRenderer::sourceFormat("dot"), DiagramSourceFormat::dot);
    EXPECT_EQ(MermaidRenderer::sourceFormat("sqlDDL"), DiagramSourceFormat::sqlDDL);
    for (const char* other : {" dot", "DOT", "dot ", "", "sqlddl"}) {
        EXPECT_FALSE(MermaidRenderer::sourceFormat(other)) << other;
    }
    std::string order;
    for (const auto format : MermaidRenderer::allSourceFormats()) {
        order += std::string(MermaidRenderer::rawValue(format)) + ",";
    }
    EXPECT_EQ(order, "mermaid,dot,wendril,sqlDDL,gitLog,");
    EXPECT_EQ(MermaidRenderer::cacheKeySource(DiagramSourceFormat::dot, "a -> b"),
              "dot\x01"
              "a -> b");
    EXPECT_EQ(MermaidRenderer::cacheKeySource(DiagramSourceFormat::mermaid, "pie"), "pie");
}

TEST(FacadeTest, EveryFormatDrawsThroughItsOwnReader) {
    using MermaidRenderer::DiagramSourceFormat;
    const struct {
        DiagramSourceFormat format;
        std::string source;
    } cases[] = {
        {DiagramSourceFormat::mermaid, "flowchart LR\n  a --> b\n"},
        {DiagramSourceFormat::dot, "digraph { a -> b; b -> c }"},
        {DiagramSourceFormat::wendril, "workflow Release\n  agent Builder\n"},
        {DiagramSourceFormat::sqlDDL,
         "CREATE TABLE users (id INTEGER PRIMARY KEY);\n"
         "CREATE TABLE orders (id INTEGER PRIMARY KEY, user_id REFERENCES users);"},
        {DiagramSourceFormat::gitLog, "abc1234 (HEAD -> main) First\n"},
    };
    for (const auto& c : cases) {
        const auto name = std::string(MermaidRenderer::rawValue(c.format));
        const auto picture =
            MermaidRenderer::image(c.source, c.format, kLight, DiagramSpacing::regular);
        ASSERT_TRUE(picture) << name;
        EXPECT_TRUE(picture->altText()) << name;
        EXPECT_TRUE(MermaidRenderer::pngData(c.source, c.format, kLight, DiagramSpacing::regular))
            << name;
        EXPECT_TRUE(MermaidRenderer::altText(c.source, c.format)) << name;
        EXPECT_TRUE(MermaidRenderer::diagnose(c.source, c.format).empty()) << name;
        // A second call is the cached picture.
        EXPECT_TRUE(MermaidRenderer::image(c.source, c.format, kLight, DiagramSpacing::regular)
                        ->sharesDrawingWith(*picture))
            << name;
    }
    // The same text as Mermaid and as DOT are two entries: one draws, the other does not.
    const std::string dot = "digraph { x -> y }";
    EXPECT_TRUE(
        MermaidRenderer::image(dot, DiagramSourceFormat::dot, kDark, DiagramSpacing::regular));
    EXPECT_FALSE(MermaidRenderer::image(dot, kDark, DiagramSpacing::regular));
    EXPECT_FALSE(MermaidRenderer::image("not sql", DiagramSourceFormat::sqlDDL, kLight,
                                        DiagramSpacing::regular));
    EXPECT_FALSE(MermaidRenderer::altText("not sql", DiagramSourceFormat::sqlDDL));

    // A text that gives no picture says why, in each format's own terms.
    const auto why = [](std::string_view source, DiagramSourceFormat format) {
        const auto found = MermaidRenderer::diagnose(source, format);
        return found.size() == 1 ? found.front().message : std::string("(none)");
    };
    EXPECT_EQ(why("not sql", DiagramSourceFormat::sqlDDL), "the sqlDDL text holds no diagram");
    EXPECT_EQ(why("", DiagramSourceFormat::mermaid), "source is empty");
    std::string history;
    for (int i = 0; i < 501; ++i) {
        history += std::to_string(1000000 + i + 1) + " " + std::to_string(1000000 + i) + "\n";
    }
    history += "1000000 root\n";
    EXPECT_EQ(why(history, DiagramSourceFormat::gitLog),
              "history has 501 parent links; the limit is 500");
    EXPECT_FALSE(MermaidRenderer::image(history, DiagramSourceFormat::gitLog, kLight,
                                        DiagramSpacing::regular));
}

TEST(FacadeTest, SceneAndSVGOfMermaidText) {
    const auto svg = MermaidRenderer::svg("---\ntitle: Fluxo\n---\nflowchart LR\n  a --> b\n",
                                          kDark, DiagramSpacing::regular);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->rfind("<svg", 0), 0u) << svg->substr(0, 80);
    EXPECT_EQ(svg->find("Fluxo"), std::string::npos);  // front matter makes no caption here
    EXPECT_FALSE(MermaidRenderer::renderScene("not a diagram", kDark, DiagramSpacing::regular));
    EXPECT_FALSE(MermaidRenderer::svg("", kLight, DiagramSpacing::regular));
}

TEST(FacadeTest, AsynchronousEntryHonoursCancellation) {
    lumora::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_FALSE(MermaidRenderer::renderImage("flowchart TD\nA-->B", kLight,
                                              DiagramSpacing::regular, cancelled.token())
                     .get());
    const auto drawn =
        MermaidRenderer::renderImage("flowchart TD\nA-->B", kLight, DiagramSpacing::regular, {})
            .get();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->altText(), "Flowchart with 2 nodes and 1 connection: A, B.");
}

TEST(FacadeTest, ManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> drawnCount = 0;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &drawnCount] {
            for (int round = 0; round < 6; ++round) {
                const std::string source = round % 2 == 0
                                               ? std::string(testing::kLoginSequence)
                                               : "flowchart LR\nA" + std::to_string(t % 3) +
                                                     "-->B\nB-->C{" + std::to_string(round) + "}";
                const auto image = MermaidRenderer::image(source, DiagramTheme(t % 2 == 0),
                                                          DiagramSpacing::regular);
                if (image && !image->rasterize(1).isNull()) {
                    ++drawnCount;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(drawnCount, 48);
}

TEST(FacadeTest, LargeBitmapsDrawnInBandsMatchOnePass) {
    // Twelve labelled chains of seven steps: over two million pixels at scale 2.
    std::string source = "flowchart LR\n";
    for (int chain = 0; chain < 12; ++chain) {
        for (int step = 0; step < 6; ++step) {
            const std::string from = "s" + std::to_string(chain) + "_" + std::to_string(step);
            const std::string to = "s" + std::to_string(chain) + "_" + std::to_string(step + 1);
            source += "  " + from + "[Etapa " + std::to_string(step) + "] -->|" +
                      std::to_string(chain) + "| " + to + "\n";
        }
    }
    const auto image = MermaidRenderer::image(source, kDark, DiagramSpacing::regular);
    ASSERT_TRUE(image);
    const QImage banded = image->rasterize(2);
    ASSERT_GE(qint64(banded.width()) * banded.height(), 2'000'000);
    QImage whole(banded.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.scale(2, 2);
    image->paint(painter);
    painter.end();
    EXPECT_EQ(banded, whole);
}

TEST(ViewModelTest, ContentLabelsAndEquality) {
    const MermaidViewModel empty("", std::nullopt, DiagramSpacing::regular);
    const auto fallback = empty.content(false);
    EXPECT_FALSE(fallback.image);
    EXPECT_EQ(fallback.accessibilityLabel, "Unrecognized diagram source");

    // A diagram far beyond the size bound is drawn, scaled, never refused.
    std::string chain = "flowchart TD\n";
    for (int i = 0; i < 120; ++i) {
        chain += "N" + std::to_string(i) + "-->N" + std::to_string(i + 1) + "\n";
    }
    const auto large = MermaidViewModel(chain, std::nullopt, DiagramSpacing::regular).content(true);
    EXPECT_TRUE(large.image);
    EXPECT_EQ(large.accessibilityLabel, MermaidRenderer::altText(chain));

    const MermaidViewModel shown("flowchart TD\nA-->B\nB-->C", std::nullopt,
                                 DiagramSpacing::regular);
    EXPECT_EQ(shown.content(false).accessibilityLabel,
              "Flowchart with 3 nodes and 2 connections: A, B, C.");
    EXPECT_FALSE(shown.content(false).image->sharesDrawingWith(*shown.content(true).image));
    const MermaidViewModel fixed("flowchart TD\nA-->B", DiagramTheme(false),
                                 DiagramSpacing::regular);
    EXPECT_TRUE(fixed.content(false).image->sharesDrawingWith(*fixed.content(true).image));

    EXPECT_EQ(fixed, MermaidViewModel("flowchart TD\nA-->B", DiagramTheme(false),
                                      DiagramSpacing::regular));
    EXPECT_FALSE(fixed ==
                 MermaidViewModel("flowchart TD\nA-->B", std::nullopt, DiagramSpacing::regular));

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 32));
    EXPECT_TRUE(paletteIsDark(dark));
    dark.setColor(QPalette::Window, QColor(236, 236, 236));
    EXPECT_FALSE(paletteIsDark(dark));
    EXPECT_EQ(fittedSize({200, 100}, {1000, 1000}), QSizeF(200, 100));
    EXPECT_EQ(fittedSize({200, 100}, {100, 1000}), QSizeF(100, 50));
}

}  // namespace
}  // namespace coralith
