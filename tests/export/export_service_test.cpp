// The export service's outcome handling: panels, progress, errors, cancellation, restarts.
#include "export/export_service.h"
#include "package_support.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::waitUntil;

struct Fixture {
    std::vector<SavePanel> panels;
    std::optional<SaveChoice> choice = SaveChoice{QStringLiteral("/out/Aula.pdf"), false};
    ExportService::Exports exports;

    SaveChooser chooser() {
        return [this](const SavePanel& panel) {
            panels.push_back(panel);
            return choice;
        };
    }
};

// A PDF stand-in that reports `pages` pages, pausing on each, and then does `finish`.
ExportService::Work pagedWork(int pages, std::function<void(const ExportJob&)> finish = {}) {
    return [pages, finish](const ExportJob& job) {
        for (int page = 0; page < pages; ++page) {
            job.cancellation.check();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            job.progress(double(page + 1) / pages);
        }
        job.cancellation.check();
        if (finish) {
            finish(job);
        }
    };
}

TEST(ExportService, ASuccessfulExportReportsItsFileAndFullProgress) {
    Fixture fixture;
    std::vector<ShaderPass> seen;
    fixture.exports.pdf = pagedWork(4, [&](const ExportJob& job) { seen = job.passes; });
    ExportService service(fixture.chooser(), fixture.exports);
    std::vector<ShaderPass> passes(1);
    service.setEffect(passes, CRTParameters{});
    service.chooseAndExport(QStringLiteral("# A"), std::nullopt, QStringLiteral("Aula 1"), false);
    EXPECT_TRUE(service.isExporting());
    // The job copied the effect when it started: a later change does not reach it.
    service.setEffect({}, CRTParameters{});
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    ASSERT_EQ(fixture.panels.size(), 1u);
    EXPECT_EQ(fixture.panels[0].suggestedName, QStringLiteral("Aula 1.pdf"));
    EXPECT_EQ(fixture.panels[0].fileType, QStringLiteral("pdf"));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(service.progress(), 1.0);
    EXPECT_EQ(service.exportedURL(), QStringLiteral("/out/Aula.pdf"));
    EXPECT_EQ(service.error(), std::nullopt);
}

TEST(ExportService, FailureAndCancelledPanelKeepTheirOwnState) {
    Fixture fixture;
    fixture.exports.pdf =
        pagedWork(2, [](const ExportJob&) { throw ExportService::ExportError(); });
    ExportService service(fixture.chooser(), fixture.exports);
    service.chooseAndExport({}, std::nullopt, QStringLiteral("T"), false);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    EXPECT_EQ(service.error(), QStringLiteral("Não foi possível gerar a exportação."));
    EXPECT_EQ(service.exportedURL(), std::nullopt);
    EXPECT_EQ(service.progress(), 1.0);  // the last page's fraction stays

    // A cancelled panel touches nothing, not even the earlier message.
    fixture.choice = std::nullopt;
    service.chooseAndExport({}, std::nullopt, QStringLiteral("T"), false);
    EXPECT_FALSE(service.isExporting());
    EXPECT_EQ(service.error(), QStringLiteral("Não foi possível gerar a exportação."));

    // A confirmed panel clears the message at once.
    fixture.choice = SaveChoice{QStringLiteral("/out/T.pdf"), false};
    service.chooseAndExport({}, std::nullopt, QStringLiteral("T"), false);
    EXPECT_EQ(service.error(), std::nullopt);
    EXPECT_EQ(service.progress(), 0.0);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
}

TEST(ExportService, CancellingEndsWithoutMessageOnceTheJobHasStopped) {
    Fixture fixture;
    std::atomic<bool> release{false};
    fixture.exports.pdf = [&](const ExportJob& job) {
        job.progress(0.25);
        while (!release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        job.cancellation.check();
    };
    ExportService service(fixture.chooser(), fixture.exports);
    service.chooseAndExport({}, std::nullopt, QStringLiteral("T"), false);
    ASSERT_TRUE(waitUntil([&] { return service.progress() == 0.25; }, 3000));
    service.cancel();
    testing::runEventLoop(20);
    EXPECT_TRUE(service.isExporting());  // falls only when the job has ended
    release = true;
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    EXPECT_EQ(service.error(), std::nullopt);
    EXPECT_EQ(service.exportedURL(), std::nullopt);
    EXPECT_EQ(service.progress(), 0.25);
}

TEST(ExportService, ANewStartStopsTheRunningExportWhichPublishesNothing) {
    Fixture fixture;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    int started = 0;
    fixture.exports.pdf = [&](const ExportJob& job) {
        if (++running > 1) {
            ++overlaps;
        }
        ++started;
        const bool first = started == 1;
        for (int page = 0; page < 200; ++page) {
            if (job.cancellation.isCancelled()) {
                --running;
                throw CancellationError();
            }
            job.progress(first ? 0.5 : 0.75);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        --running;
    };
    ExportService service(fixture.chooser(), fixture.exports);
    service.chooseAndExport({}, std::nullopt, QStringLiteral("A"), false);
    testing::runEventLoop(20);
    fixture.choice = SaveChoice{QStringLiteral("/out/B.pdf"), false};
    service.chooseAndExport({}, std::nullopt, QStringLiteral("B"), false);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 5000));
    testing::runEventLoop(20);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(service.exportedURL(), QStringLiteral("/out/B.pdf"));
    EXPECT_EQ(service.progress(), 0.75);
}

struct CountingEffect final : StillEffectRendering {
    int* calls;
    explicit CountingEffect(int* calls) : calls(calls) {}
    std::optional<QImage> renderStill(const QImage& image, const std::vector<ShaderPass>&,
                                      const CRTParameters&) override {
        ++*calls;
        return image.mirrored();
    }
};

TEST(ExportService, TheEffectRendererIsMadeOnFirstNeedAndRetriedAfterAFailure) {
    Fixture fixture;
    int attempts = 0;
    int renders = 0;
    std::vector<bool> results;
    fixture.exports.pdf = [&](const ExportJob& job) {
        const QImage page(4, 4, QImage::Format_RGB32);
        for (int i = 0; i < 3; ++i) {
            results.push_back(job.effect(page).has_value());
        }
    };
    ExportService service(fixture.chooser(), fixture.exports,
                          [&]() -> std::unique_ptr<StillEffectRendering> {
                              if (++attempts == 1) {
                                  throw std::runtime_error("sem GPU");
                              }
                              return std::make_unique<CountingEffect>(&renders);
                          });
    // No active pass and no bezel: no effect, and no renderer is made.
    service.runExport({}, std::nullopt, QStringLiteral("/out/a.pdf"), false, CancellationToken());
    EXPECT_EQ(results, std::vector<bool>({false, false, false}));
    EXPECT_EQ(attempts, 0);

    CRTParameters bezel;
    bezel.showBezel = true;
    service.setEffect({}, bezel);
    results.clear();
    service.runExport({}, std::nullopt, QStringLiteral("/out/a.pdf"), false, CancellationToken());
    EXPECT_EQ(results, std::vector<bool>({false, true, true}));
    EXPECT_EQ(attempts, 2);  // kept once made
    EXPECT_EQ(renders, 2);
}

TEST(ExportService, TheMediaAnExportLeftOutArePublishedWithItsFile) {
    Fixture fixture;
    const LeftOutMedia leftOut{
        {QStringLiteral("../logo.png"), LeftOutMedium::Reason::outsideFolder}};
    fixture.exports.html = [&leftOut](const ExportJob& job) { job.leftOut(leftOut); };
    fixture.exports.pdf = pagedWork(1, [&leftOut](const ExportJob& job) {
        job.leftOut(leftOut);
        throw std::runtime_error("Falhou.");
    });
    ExportService service(fixture.chooser(), fixture.exports);
    service.chooseAndExport(QStringLiteral("# A"), std::nullopt, QStringLiteral("A"), true);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    EXPECT_EQ(service.leftOutMedia(), leftOut);

    // A failed export names none: its error says what went wrong.
    service.chooseAndExport(QStringLiteral("# A"), std::nullopt, QStringLiteral("A"), false);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    EXPECT_EQ(service.error(), QStringLiteral("Falhou."));
    EXPECT_TRUE(service.leftOutMedia().empty());

    // The window's notice clears the list once shown.
    service.chooseAndExport(QStringLiteral("# A"), std::nullopt, QStringLiteral("A"), true);
    ASSERT_TRUE(waitUntil([&] { return !service.isExporting(); }, 3000));
    ASSERT_EQ(service.leftOutMedia(), leftOut);
    service.clearLeftOutMedia();
    EXPECT_TRUE(service.leftOutMedia().empty());
}

TEST(ExportService, InlineRunsReportTheirOutcome) {
    Fixture fixture;
    ExportService service(fixture.chooser(), fixture.exports);
    service.runInline([] { return QStringLiteral("/out/Aula"); });
    EXPECT_FALSE(service.isExporting());
    EXPECT_EQ(service.progress(), 1.0);
    EXPECT_EQ(service.exportedURL(), QStringLiteral("/out/Aula"));
    service.runInline([]() -> QString { throw std::runtime_error("Falhou."); });
    EXPECT_EQ(service.error(), QStringLiteral("Falhou."));
    EXPECT_EQ(service.exportedURL(), std::nullopt);
    EXPECT_EQ(service.progress(), 0.0);
}

}  // namespace
}  // namespace lumora
