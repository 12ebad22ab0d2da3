// The video export's choose-and-export step: a save panel (with the sharing choice), then one
// export run on a worker. A new export first cancels the running one and waits for it to
// end, so two runs never write at once, and a run that was superseded publishes nothing.
#pragma once

#include "document/session/presentation_services.h"
#include "platform/cancellation.h"
#include "platform/observation.h"

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <optional>

namespace lumora {

class VideoExportRunner final : public VideoExportServicing {
  public:
    enum class Property : int { isExporting, isOptimizing, progress, error, exportedURL };

    struct Destination {
        QString url;
        bool optimizeForSharing = false;
    };
    // The save panel: proposes `defaultName`, starts the sharing checkbox at
    // `sharingInitially`; none when cancelled.
    using Chooser = std::function<std::optional<Destination>(const QString& defaultName,
                                                             bool sharingInitially)>;
    // Writes the video on a worker thread, checking the token per frame and reporting
    // progress in 0…1; returns the written file or throws.
    using Exporter = std::function<QString(
        const VideoExportRequest& request, const Destination& destination,
        const CancellationToken& cancellation, const std::function<void(double)>& progress)>;

    VideoExportRunner(Chooser chooser, Exporter exporter, std::function<bool()> sharingDefault);
    ~VideoExportRunner() override;

    ObservationRegistrar& registrar() { return registrar_; }
    bool isExporting() const { return isExporting_.get(); }
    bool isOptimizing() const { return isOptimizing_.get(); }
    double progress() const { return progress_.get(); }
    const std::optional<QString>& error() const { return error_.get(); }
    const std::optional<QString>& exportedURL() const { return exportedURL_.get(); }

    void chooseAndExport(const VideoExportRequest& request) override;

  private:
    void cancelRunning();

    ObservationRegistrar registrar_;
    Tracked<bool> isExporting_;
    Tracked<bool> isOptimizing_;
    Tracked<double> progress_;
    Tracked<std::optional<QString>> error_;
    Tracked<std::optional<QString>> exportedURL_;
    Chooser chooser_;
    Exporter exporter_;
    std::function<bool()> sharingDefault_;
    CancellationSource cancellation_;
    std::future<void> running_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<QObject> context_;
};

}  // namespace lumora
