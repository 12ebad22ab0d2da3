#include "export/video/video_export_service.h"

#include "export/gpu/gpu_frame_rendering.h"
#include "platform/defaults.h"

namespace lumora {

VideoExportService::VideoExportService(SaveChooser chooser, Exporter exporter,
                                       std::function<bool()> sharingDefault, Reveal reveal)
    : isExporting_(registrar_, int(Property::isExporting), false),
      isOptimizing_(registrar_, int(Property::isOptimizing), false),
      progress_(registrar_, int(Property::progress), 0.0),
      error_(registrar_, int(Property::error)),
      exportedURL_(registrar_, int(Property::exportedURL)),
      chooser_(std::move(chooser)),
      exporter_(std::move(exporter)),
      sharingDefault_(std::move(sharingDefault)),
      reveal_(std::move(reveal)) {}

VideoExportService::~VideoExportService() = default;

bool VideoExportService::storedSharingChoice(const Defaults& defaults) {
    return defaults.boolean(QStringLiteral("optimizeVideoForSharing")).value_or(false);
}

VideoExportService::Exporter VideoExportService::standardExporter(
    VideoExport::Environment environment) {
    if (!environment.renderer) {
        // A renderer that cannot be made fails the export with its own message.
        environment.renderer = &GpuFrameRendering::make;
    }
    return [environment](const VideoExportRequest& request, const Destination& destination,
                         const CancellationToken& cancellation,
                         const VideoExport::Reporter& reporter) {
        VideoExport::run(request, destination.url, destination.optimizeForSharing, environment,
                         cancellation, reporter);
        return destination.url;
    };
}

void VideoExportService::chooseAndExport(const VideoExportRequest& request) {
    SavePanel panel;
    panel.suggestedName = request.title + QStringLiteral(".mp4");
    panel.fileType = QStringLiteral("mp4");
    panel.optionTitle = QStringLiteral("Otimizar para compartilhamento");
    panel.optionInitially = sharingDefault_ ? sharingDefault_() : false;
    const std::optional<SaveChoice> choice = chooser_ ? chooser_(panel) : std::nullopt;
    if (!choice) {
        return;
    }
    // The running export stops first and publishes nothing more.
    task_.cancelAndWait();
    isExporting_.set(true);
    isOptimizing_.set(false);
    progress_.set(0.0);
    error_.set(std::nullopt);
    exportedURL_.set(std::nullopt);
    const Destination destination{choice->path, choice->option};
    task_.start([this, request, destination](const CancellationToken& token,
                                             const ExportTask::Publish& publish) {
        const VideoExport::Reporter reporter{
            [this, publish](double value) { publish([this, value] { progress_.set(value); }); },
            [this, publish](bool value) { publish([this, value] { isOptimizing_.set(value); }); }};
        try {
            const QString url = exporter_(request, destination, token, reporter);
            token.check();
            publish([this, url] {
                exportedURL_.set(url);
                isExporting_.set(false);
                isOptimizing_.set(false);
                if (reveal_) {
                    reveal_(url);
                }
            });
        } catch (const CancellationError&) {
            publish([this] {
                isExporting_.set(false);
                isOptimizing_.set(false);
            });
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
