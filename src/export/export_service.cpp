#include "export/export_service.h"

#include <exception>

namespace lumora {

ExportService::ExportService(SaveChooser chooser, Exports exports, StillEffectFactory effectFactory)
    : progress_(registrar_, int(Property::progress), 0.0),
      isExporting_(registrar_, int(Property::isExporting), false),
      error_(registrar_, int(Property::error)),
      exportedURL_(registrar_, int(Property::exportedURL)),
      leftOutMedia_(registrar_, int(Property::leftOutMedia)),
      chooser_(std::move(chooser)),
      exports_(std::move(exports)),
      effectFactory_(std::move(effectFactory)) {}

ExportService::~ExportService() = default;

void ExportService::setEffect(std::vector<ShaderPass> passes, CRTParameters parameters) {
    passes_ = std::move(passes);
    parameters_ = parameters;
}

void ExportService::cancel() {
    task_.cancel();
}

std::optional<SaveChoice> ExportService::chooseDestination(const SavePanel& panel) const {
    return chooser_ ? chooser_(panel) : std::nullopt;
}

void ExportService::begin() {
    // A start while an export runs first stops that one; it publishes nothing more.
    task_.cancelAndWait();
    isExporting_.set(true);
    progress_.set(0.0);
    error_.set(std::nullopt);
    exportedURL_.set(std::nullopt);
    leftOutMedia_.set({});
}

void ExportService::chooseAndExport(const QString& source, const std::optional<QString>& directory,
                                    const QString& title, bool html) {
    const QString type = html ? QStringLiteral("html") : QStringLiteral("pdf");
    const std::optional<SaveChoice> choice =
        chooseDestination(SavePanel{title + QLatin1Char('.') + type, type, {}, {}, false});
    if (!choice) {
        return;
    }
    begin();
    const QString destination = choice->path;
    const Work& work = html ? exports_.html : exports_.pdf;
    // The job copies the effect now: a later change does not reach the running export.
    const ExportJob prepared = makeJob(source, directory, destination, html, {}, {});
    task_.start([this, work, prepared, destination](const CancellationToken& token,
                                                    const ExportTask::Publish& publish) {
        try {
            if (!work) {
                throw ExportError();
            }
            ExportJob job = prepared;
            job.cancellation = token;
            job.progress = [this, publish](double value) {
                publish([this, value] { progress_.set(value); });
            };
            LeftOutMedia leftOut;
            job.leftOut = [&leftOut](LeftOutMedia media) { leftOut = std::move(media); };
            work(job);
            publish([this, destination, leftOut] {
                leftOutMedia_.set(leftOut);
                exportedURL_.set(destination);
                isExporting_.set(false);
            });
        } catch (const CancellationError&) {
            publish([this] { isExporting_.set(false); });
        } catch (const std::exception& failure) {
            const QString message = QString::fromUtf8(failure.what());
            publish([this, message] {
                error_.set(message);
                isExporting_.set(false);
            });
        }
    });
}

ExportJob ExportService::makeJob(const QString& source, const std::optional<QString>& directory,
                                 const QString& destination, bool html,
                                 const CancellationToken& cancellation,
                                 std::function<void(double)> progress) {
    ExportJob job;
    job.source = source;
    job.directory = directory;
    job.destination = destination;
    job.cancellation = cancellation;
    job.progress = progress ? std::move(progress) : [](double) {};
    if (!html) {
        job.passes = passes_;
        job.parameters = parameters_;
        job.effect = [this, passes = passes_, parameters = parameters_](const QImage& image) {
            return applyEffect(image, passes, parameters);
        };
    }
    return job;
}

void ExportService::runExport(const QString& source, const std::optional<QString>& directory,
                              const QString& destination, bool html,
                              const CancellationToken& cancellation,
                              const std::function<void(double)>& progress) {
    const Work& work = html ? exports_.html : exports_.pdf;
    if (!work) {
        throw ExportError();
    }
    work(makeJob(source, directory, destination, html, cancellation, progress));
}

std::optional<QImage> ExportService::applyEffect(const QImage& image,
                                                 const std::vector<ShaderPass>& passes,
                                                 const CRTParameters& parameters) {
    if (!parameters.showBezel && active(passes).empty()) {
        return std::nullopt;
    }
    if (!crt_ && effectFactory_) {
        try {
            crt_ = effectFactory_();
        } catch (const std::exception&) {
            // No GPU for this page: it shows the plain image; the next page tries again.
        }
    }
    if (!crt_) {
        return std::nullopt;
    }
    return crt_->renderStill(image, passes, parameters);
}

void ExportService::chooseAndExportMarkdown(const QString& source,
                                            const std::optional<QString>& directory,
                                            const QString& title) {
    if (exports_.markdown) {
        exports_.markdown(*this, source, directory, title);
    }
}

void ExportService::chooseAndExportLumoraMarkdown(const QString& source,
                                                  const std::optional<QString>& directory,
                                                  const QString& title) {
    if (exports_.lumoraMarkdown) {
        exports_.lumoraMarkdown(*this, source, directory, title);
    }
}

void ExportService::runInline(const std::function<QString()>& work, LeftOutMedia leftOut) {
    begin();
    try {
        const QString written = work();
        progress_.set(1.0);
        leftOutMedia_.set(std::move(leftOut));
        exportedURL_.set(written);
    } catch (const std::exception& failure) {
        error_.set(QString::fromUtf8(failure.what()));
    }
    isExporting_.set(false);
}

}  // namespace lumora
