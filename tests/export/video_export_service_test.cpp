// The video export service's outcome handling: the panel, restarts, cancellation, reveal.
#include "export/video/video_export_service.h"
#include "package_support.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(VideoExportService, ASecondExportCancelsAndAwaitsTheFirst) {
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    QStringList written;
    std::mutex writtenLock;
    int choice = 0;
    QStringList revealed;
    VideoExportService service(
        [&](const SavePanel& panel) -> std::optional<SaveChoice> {
            EXPECT_EQ(panel.suggestedName, QStringLiteral("Talk.mp4"));
            EXPECT_EQ(panel.optionTitle, QStringLiteral("Otimizar para compartilhamento"));
            EXPECT_FALSE(panel.optionInitially);
            return SaveChoice{QStringLiteral("/out/%1.mp4").arg(++choice), false};
        },
        [&](const VideoExportRequest&, const VideoExportService::Destination& destination,
            const CancellationToken& token, const VideoExport::Reporter& reporter) {
            if (++running > 1) {
                ++overlaps;
            }
            for (int frame = 0; frame < 50; ++frame) {
                if (token.isCancelled()) {
                    --running;
                    throw CancellationError();
                }
                reporter.progress(frame / 50.0);
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
            {
                const std::lock_guard lock(writtenLock);
                written.append(destination.url);
            }
            --running;
            return destination.url;
        },
        [] { return false; }, [&](const QString& file) { revealed.append(file); });
    VideoExportRequest request;
    request.title = QStringLiteral("Talk");
    service.chooseAndExport(request);
    testing::runEventLoop(30);
    service.chooseAndExport(request);
    ASSERT_TRUE(testing::waitUntil([&] { return !service.isExporting(); }, 3000));
    testing::runEventLoop(50);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(written, QStringList{QStringLiteral("/out/2.mp4")});
    EXPECT_EQ(service.exportedURL(), QStringLiteral("/out/2.mp4"));
    EXPECT_EQ(service.error(), std::nullopt);
    EXPECT_EQ(revealed, QStringList{QStringLiteral("/out/2.mp4")});
}

TEST(VideoExportService, TheSharingChoiceStartsFromTheStoredValueAndCancelRevealsNothing) {
    std::optional<SaveChoice> answer;
    std::vector<SavePanel> panels;
    std::atomic<bool> sharingSeen{false};
    std::atomic<bool> release{false};
    QStringList revealed;
    VideoExportService service(
        [&](const SavePanel& panel) {
            panels.push_back(panel);
            return answer;
        },
        [&](const VideoExportRequest&, const VideoExportService::Destination& destination,
            const CancellationToken& token, const VideoExport::Reporter& reporter) -> QString {
            sharingSeen = destination.optimizeForSharing;
            reporter.optimizing(true);
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            token.check();
            return destination.url;
        },
        [] { return true; }, [&](const QString& file) { revealed.append(file); });
    VideoExportRequest request;
    request.title = QStringLiteral("Aula de Física");
    service.chooseAndExport(request);  // the panel is cancelled: nothing changes
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels[0].optionInitially);
    EXPECT_EQ(panels[0].suggestedName, QStringLiteral("Aula de Física.mp4"));
    EXPECT_FALSE(service.isExporting());

    answer = SaveChoice{QStringLiteral("/out/a.mp4"), true};
    service.chooseAndExport(request);
    ASSERT_TRUE(testing::waitUntil([&] { return service.isOptimizing(); }, 3000));
    EXPECT_TRUE(sharingSeen);
    service.cancel();
    testing::runEventLoop(20);
    EXPECT_TRUE(service.isExporting());  // falls only once the run has ended
    release = true;
    ASSERT_TRUE(testing::waitUntil([&] { return !service.isExporting(); }, 3000));
    EXPECT_FALSE(service.isOptimizing());
    EXPECT_EQ(service.error(), std::nullopt);
    EXPECT_EQ(service.exportedURL(), std::nullopt);
    EXPECT_TRUE(revealed.isEmpty());
}

}  // namespace
}  // namespace lumora
