// A second video export waits for the first to stop; the first publishes nothing.
#include "document/session/video_export_runner.h"
#include "package_support.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(VideoExportRunner, ASecondExportCancelsAndAwaitsTheFirst) {
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    QStringList written;
    std::mutex writtenLock;
    int choice = 0;
    VideoExportRunner runner(
        [&](const QString& name, bool sharing) -> std::optional<VideoExportRunner::Destination> {
            EXPECT_EQ(name, QStringLiteral("Talk.mp4"));
            EXPECT_FALSE(sharing);
            return VideoExportRunner::Destination{QStringLiteral("/out/%1.mp4").arg(++choice),
                                                  false};
        },
        [&](const VideoExportRequest&, const VideoExportRunner::Destination& destination,
            const CancellationToken& token, const std::function<void(double)>& progress) {
            if (++running > 1) {
                ++overlaps;
            }
            for (int frame = 0; frame < 50; ++frame) {
                if (token.isCancelled()) {
                    --running;
                    throw CancellationError();
                }
                progress(frame / 50.0);
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
            {
                const std::lock_guard lock(writtenLock);
                written.append(destination.url);
            }
            --running;
            return destination.url;
        },
        [] { return false; });
    VideoExportRequest request;
    request.title = QStringLiteral("Talk");
    runner.chooseAndExport(request);
    testing::runEventLoop(30);
    runner.chooseAndExport(request);
    ASSERT_TRUE(testing::waitUntil([&] { return !runner.isExporting(); }, 3000));
    testing::runEventLoop(50);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(written, QStringList{QStringLiteral("/out/2.mp4")});
    EXPECT_EQ(runner.exportedURL(), QStringLiteral("/out/2.mp4"));
    EXPECT_EQ(runner.error(), std::nullopt);
}

}  // namespace
}  // namespace lumora
