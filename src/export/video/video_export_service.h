// The video export of one document window: a save panel with the sharing choice, then one
// export run on a worker. A new export first cancels the running one and waits for it to
// end, so two runs never write at once, and a superseded run publishes nothing. The window
// watches `isExporting`, `isOptimizing`, `progress`, `error` and `exportedURL`; its "Cancelar"
// calls `cancel()`.
#pragma once

#include "export/export_services.h"
#include "export/export_task.h"
#include "export/save_panel.h"
#include "export/video/video_export.h"
#include "platform/observation.h"

#include <QString>

#include <functional>
#include <optional>

namespace lumora {

class Defaults;

class VideoExportService final : public VideoExportServicing {
  public:
    enum class Property : int { isExporting, isOptimizing, progress, error, exportedURL };

    struct Destination {
        QString url;
        bool optimizeForSharing = false;
        bool operator==(const Destination&) const = default;
    };
    // Writes the video on a worker thread, checking the token per frame and reporting
    // through `reporter`; returns the written file or throws.
    using Exporter = std::function<QString(
        const VideoExportRequest& request, const Destination& destination,
        const CancellationToken& cancellation, const VideoExport::Reporter& reporter)>;
    // Shows the written file in the file manager.
    using Reveal = std::function<void(const QString& file)>;

    // `sharingDefault` gives the check box's starting state (the stored
    // "optimizeVideoForSharing"); the service never writes it back.
    VideoExportService(SaveChooser chooser, Exporter exporter, std::function<bool()> sharingDefault,
                       Reveal reveal = {});
    ~VideoExportService() override;

    // The check box's starting state as the user last stored it ("optimizeVideoForSharing",
    // off when absent).
    static bool storedSharingChoice(const Defaults& defaults);
    // The exporter this program ships: the frame renderer of `environment` (the GPU renderer
    // when it names none) and its stored durations, the encoder found on its search path.
    static Exporter standardExporter(VideoExport::Environment environment);

    ObservationRegistrar& registrar() { return registrar_; }
    bool isExporting() const { return isExporting_.get(); }
    bool isOptimizing() const { return isOptimizing_.get(); }
    double progress() const { return progress_.get(); }
    const std::optional<QString>& error() const { return error_.get(); }
    const std::optional<QString>& exportedURL() const { return exportedURL_.get(); }
    void clearError() { error_.set(std::nullopt); }

    void chooseAndExport(const VideoExportRequest& request) override;
    // Asks the running export to stop; `isExporting` falls once it has ended, with no message.
    void cancel() { task_.cancel(); }
    // Blocks until the running export has ended; its outcome arrives through the event loop.
    void waitForJob() { task_.wait(); }

  private:
    ObservationRegistrar registrar_;
    Tracked<bool> isExporting_;
    Tracked<bool> isOptimizing_;
    Tracked<double> progress_;
    Tracked<std::optional<QString>> error_;
    Tracked<std::optional<QString>> exportedURL_;
    SaveChooser chooser_;
    Exporter exporter_;
    std::function<bool()> sharingDefault_;
    Reveal reveal_;
    ExportTask task_;  // last: stops the run before the rest goes
};

}  // namespace lumora
