// The one object per document window that runs the PDF, portable HTML and Markdown exports.
// Every export first asks for its destination; a cancelled panel changes nothing. PDF and HTML
// then run as one cancellable job on a worker; the Markdown exports run to the end inside
// their entry points. The window watches `progress`, `isExporting`, `error`, `exportedURL`
// and `leftOutMedia`, and its "Cancelar" button calls `cancel()`.
#pragma once

#include "export/export_job.h"
#include "export/export_services.h"
#include "export/export_task.h"
#include "export/save_panel.h"
#include "export/still_effect_rendering.h"
#include "platform/observation.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lumora {

class ExportService final : public ExportServicing {
  public:
    enum class Property : int { progress, isExporting, error, exportedURL, leftOutMedia };

    // The PDF could not be built: no slide to export, or the writer failed.
    class ExportError : public std::runtime_error {
      public:
        enum class Kind { creation };
        explicit ExportError(Kind kind = Kind::creation)
            : std::runtime_error("Não foi possível gerar a exportação."), kind_(kind) {}
        Kind kind() const { return kind_; }

      private:
        Kind kind_;
    };

    // Writes `job.destination`, checking `job.cancellation` between pages; throws on failure.
    using Work = std::function<void(const ExportJob& job)>;
    // A Markdown export: asks for its destination and reports through `chooseDestination`
    // and `runInline`.
    using EntryPoint =
        std::function<void(ExportService& service, const QString& source,
                           const std::optional<QString>& directory, const QString& title)>;
    struct Exports {
        Work pdf;
        Work html;
        EntryPoint markdown;
        EntryPoint lumoraMarkdown;
    };
    // The exports this program ships.
    static Exports standardExports();

    // The screen effect this program ships: the GPU renderer, made on first need.
    static StillEffectFactory standardEffect();

    explicit ExportService(SaveChooser chooser, Exports exports = standardExports(),
                           StillEffectFactory effectFactory = standardEffect());
    ~ExportService() override;
    ExportService(const ExportService&) = delete;
    ExportService& operator=(const ExportService&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }
    double progress() const { return progress_.get(); }
    bool isExporting() const { return isExporting_.get(); }
    const std::optional<QString>& error() const { return error_.get(); }
    const std::optional<QString>& exportedURL() const { return exportedURL_.get(); }
    // The window's alert clears the message when dismissed.
    void clearError() { error_.set(std::nullopt); }
    // The media the last successful export left out (nothing outside the document folder is
    // read into an export); the window names them once and then clears the list.
    const LeftOutMedia& leftOutMedia() const { return leftOutMedia_.get(); }
    void clearLeftOutMedia() { leftOutMedia_.set({}); }

    const std::vector<ShaderPass>& passes() const { return passes_; }
    const CRTParameters& parameters() const { return parameters_; }
    void setEffect(std::vector<ShaderPass> passes, CRTParameters parameters) override;

    void chooseAndExport(const QString& source, const std::optional<QString>& directory,
                         const QString& title, bool html) override;
    void chooseAndExportMarkdown(const QString& source, const std::optional<QString>& directory,
                                 const QString& title) override;
    void chooseAndExportLumoraMarkdown(const QString& source,
                                       const std::optional<QString>& directory,
                                       const QString& title) override;

    // Asks the running PDF or HTML export to stop. It writes nothing; `isExporting` falls
    // when it has ended, without a message.
    void cancel();
    // Blocks until the running export has ended (shutdown and tests); its outcome is
    // published through the event loop.
    void waitForJob() { task_.wait(); }

    // Runs the PDF (html false) or HTML export on the calling thread, writing `destination`.
    void runExport(const QString& source, const std::optional<QString>& directory,
                   const QString& destination, bool html, const CancellationToken& cancellation,
                   const std::function<void(double)>& progress = {});

    // For the Markdown entry points: the save panel, and a run to the end on this thread.
    // `work` returns what `exportedURL` reports; its exception's text becomes `error`.
    // `leftOut` is what `leftOutMedia` reports once `work` has succeeded.
    std::optional<SaveChoice> chooseDestination(const SavePanel& panel) const;
    void runInline(const std::function<QString()>& work, LeftOutMedia leftOut = {});

  private:
    ExportJob makeJob(const QString& source, const std::optional<QString>& directory,
                      const QString& destination, bool html, const CancellationToken& cancellation,
                      std::function<void(double)> progress);
    std::optional<QImage> applyEffect(const QImage& image, const std::vector<ShaderPass>& passes,
                                      const CRTParameters& parameters);
    void begin();

    ObservationRegistrar registrar_;
    Tracked<double> progress_;
    Tracked<bool> isExporting_;
    Tracked<std::optional<QString>> error_;
    Tracked<std::optional<QString>> exportedURL_;
    Tracked<LeftOutMedia> leftOutMedia_;
    SaveChooser chooser_;
    Exports exports_;
    StillEffectFactory effectFactory_;
    std::vector<ShaderPass> passes_;
    CRTParameters parameters_;
    // Made by the first page that needs the effect and kept for later exports; only the
    // running job touches it, and jobs never overlap.
    std::unique_ptr<StillEffectRendering> crt_;
    ExportTask task_;  // last: its destructor stops the job before the rest goes
};

}  // namespace lumora
