#include "document/session/video_export_runner.h"

#include <QObject>
#include <QPointer>

#include <thread>

namespace lumora {

VideoExportRunner::VideoExportRunner(Chooser chooser, Exporter exporter,
                                     std::function<bool()> sharingDefault)
    : isExporting_(registrar_, int(Property::isExporting), false),
      isOptimizing_(registrar_, int(Property::isOptimizing), false),
      progress_(registrar_, int(Property::progress), 0.0),
      error_(registrar_, int(Property::error)),
      exportedURL_(registrar_, int(Property::exportedURL)),
      chooser_(std::move(chooser)),
      exporter_(std::move(exporter)),
      sharingDefault_(std::move(sharingDefault)),
      context_(std::make_unique<QObject>()) {}

VideoExportRunner::~VideoExportRunner() {
    cancelRunning();
}

void VideoExportRunner::cancelRunning() {
    ++generation_;
    cancellation_.cancel();
    if (running_.valid()) {
        running_.wait();  // the run checks its token per frame and ends soon
    }
    cancellation_ = CancellationSource();
}

void VideoExportRunner::chooseAndExport(const VideoExportRequest& request) {
    const std::optional<Destination> destination =
        chooser_ ? chooser_(request.title + QStringLiteral(".mp4"),
                            sharingDefault_ ? sharingDefault_() : false)
                 : std::nullopt;
    if (!destination) {
        return;
    }
    cancelRunning();
    isExporting_.set(true);
    isOptimizing_.set(false);
    progress_.set(0.0);
    error_.set(std::nullopt);
    exportedURL_.set(std::nullopt);
    const std::uint64_t generation = generation_;
    const CancellationToken token = cancellation_.token();
    QObject* context = context_.get();
    // Results reach the main thread through the context; a superseded run is dropped there.
    const auto publish = [this, context, generation](std::function<void()> change) {
        QMetaObject::invokeMethod(
            context,
            [this, generation, change] {
                if (generation == generation_) {
                    change();
                }
            },
            Qt::QueuedConnection);
    };
    running_ = std::async(std::launch::async, [this, request, destination, token, publish] {
        try {
            const QString url = exporter_(request, *destination, token, [&](double value) {
                publish([this, value] { progress_.set(value); });
            });
            token.check();
            publish([this, url] {
                exportedURL_.set(url);
                isExporting_.set(false);
                isOptimizing_.set(false);
            });
        } catch (const CancellationError&) {
        } catch (const std::exception& failure) {
            const QString message = QString::fromUtf8(failure.what());
            publish([this, message] {
                error_.set(message);
                isExporting_.set(false);
                isOptimizing_.set(false);
            });
        }
    });
}

}  // namespace lumora
