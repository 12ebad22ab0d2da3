#include "export/video/video_export.h"

#include "engine/native_frame_source.h"
#include "export/video/mp4_video_writer.h"
#include "export/video/sharing_video_optimizer.h"
#include "export/video/video_error.h"
#include "export/video/video_frame_plan.h"
#include "platform/defaults.h"
#include "platform/uuid_text.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <exception>
#include <filesystem>

namespace lumora::VideoExport {

namespace {

// Removes the temporary files on every way out.
struct TemporaryFiles {
    std::vector<QString> paths;
    ~TemporaryFiles() {
        for (const QString& path : paths) {
            QFile::remove(path);
        }
    }
};

// The frame source answers through this thread's event loop; waits for one answer.
class FrameImages {
  public:
    FrameImages(std::shared_ptr<const Deck> deck, const std::optional<QString>& directory,
                bool bezel)
        : source_(std::move(deck),
                  directory ? std::optional<QUrl>(QUrl::fromLocalFile(*directory)) : std::nullopt,
                  1280, NativeFrameSource::Screen{true, true, bezel},
                  NativeSlideTimeline::Mode::presentation) {}

    QImage image(SlideFrame frame, NativeFrameSource::Layer layer,
                 std::optional<double> mediaTime) {
        NativeFrameSource::Result result;
        await([&](const std::function<void()>& done) {
            source_.image(frame, layer, mediaTime, [&, done](NativeFrameSource::Result answer) {
                result = std::move(answer);
                done();
            });
        });
        if (result.error) {
            std::rethrow_exception(result.error);
        }
        return result.image;
    }

    bool hasAnimatedImages(SlideFrame frame) {
        std::optional<bool> answer;
        std::exception_ptr error;
        await([&](const std::function<void()>& done) {
            source_.hasAnimatedImages(
                frame, [&, done](std::optional<bool> value, std::exception_ptr failure) {
                    answer = value;
                    error = failure;
                    done();
                });
        });
        if (error) {
            std::rethrow_exception(error);
        }
        return answer.value_or(false);
    }

  private:
    static void await(const std::function<void(const std::function<void()>&)>& start) {
        QEventLoop loop;
        bool finished = false;
        start([&] {
            finished = true;
            loop.quit();
        });
        if (!finished) {
            loop.exec();
        }
    }

    NativeFrameSource source_;
};

QImage opaqueFrame(const QImage& image) {
    if (image.isNull()) {
        throw VideoError(VideoError::Kind::writer);
    }
    return image;
}

// Draws and encodes every planned frame into `path`.
void writeFrames(const VideoExportRequest& request, const VideoFramePlan& plan,
                 VideoFrameRendering& renderer, const QString& path,
                 const CancellationToken& cancellation, double share, const Reporter& reporter) {
    FrameImages images(plan.deck(), request.directory, plan.look().parameters.showBezel);
    Mp4VideoWriter writer(path);
    const int total = std::max(1, plan.totalFrames());
    // Frames handed to the renderer (the index of the next video frame) and frames handed on
    // to the writer: the renderer keeps up to framesInFlight() frames going between the two,
    // so drawing, reading back and encoding overlap.
    int submitted = 0;
    int written = 0;
    const int inFlight = std::max(1, renderer.framesInFlight());
    const auto writeOldest = [&] {
        writer.append(opaqueFrame(renderer.take()), cancellation);
        ++written;
        if (reporter.progress) {
            reporter.progress(std::min(1.0, double(written) / total) * share);
        }
        cancellation.check();
    };
    // Media time counted in whole frames, so that it never drifts from k / 30 s.
    int mediaFrames = 0;
    const auto mediaTime = [&] { return double(mediaFrames) / VideoFramePlan::framesPerSecond; };
    std::optional<QImage> previous;
    std::vector<ShaderPass> previousChain;

    for (std::size_t i = 0; i < plan.frames().size(); ++i) {
        cancellation.check();
        const VideoFrameStep step = plan.step(i);
        if (i > 0 && plan.frames()[i - 1].index != step.frame.index) {
            mediaFrames = 0;  // animated images restart on every new slide
        }
        const bool animated = images.hasAnimatedImages(step.frame);
        // A frame that cannot be drawn ends the export: a video missing a slide is not done.
        QImage current =
            opaqueFrame(images.image(step.frame, NativeFrameSource::Layer::composite, mediaTime()));
        std::optional<QImage> endingBackground;
        std::optional<QImage> endingContent;
        if (step.ending && request.ending.dimsBackground != request.ending.dimsContent) {
            endingBackground = opaqueFrame(
                images.image(step.frame, NativeFrameSource::Layer::background, std::nullopt));
            endingContent = opaqueFrame(
                images.image(step.frame, NativeFrameSource::Layer::content, std::nullopt));
        }
        bool firstVideoFrame = true;
        const auto writeFrame = [&](bool transition, int f, int n) {
            if (animated && !firstVideoFrame) {
                current = opaqueFrame(
                    images.image(step.frame, NativeFrameSource::Layer::composite, mediaTime()));
            }
            firstVideoFrame = false;
            VideoFrameRequest frame;
            frame.from = transition ? &*previous : &current;
            frame.to = &current;
            frame.progress = transition ? float(f) / float(n) : 1.0f;
            frame.transition = transition ? step.transition : SlideTransition::none;
            frame.passes = &step.chain;
            frame.outgoingPasses = transition ? &previousChain : nullptr;
            frame.terminalShutdown = transition && step.terminalShutdown;
            frame.endingDimming = step.endingDimming;
            frame.endingDimsBackground = request.ending.dimsBackground;
            frame.endingDimsContent = request.ending.dimsContent;
            frame.endingBackground = endingBackground ? &*endingBackground : nullptr;
            frame.endingContent = endingContent ? &*endingContent : nullptr;
            frame.transitionConfiguration = &step.configuration;
            frame.parameters = plan.look().parameters;
            frame.motion = plan.look().motion;
            frame.time = float(submitted) / float(VideoFramePlan::framesPerSecond);
            renderer.submit(frame);
            ++submitted;
            ++mediaFrames;
            if (submitted - written >= inFlight) {
                writeOldest();
            } else {
                cancellation.check();
            }
        };
        if (previous && step.transitionFrames >= 1) {
            for (int f = 0; f < step.transitionFrames; ++f) {
                writeFrame(true, f, step.transitionFrames);
            }
        }
        for (int h = 0; h < plan.holdLength(); ++h) {
            writeFrame(false, h, plan.holdLength());
        }
        if (step.ending) {
            break;  // the video ends on the ending slide's first frame
        }
        previous = current;
        previousChain = step.chain;
    }
    while (written < submitted) {
        writeOldest();
    }
    writer.finish(cancellation);
}

// Puts `from` at `to` in one step, replacing what stood there.
void moveIntoPlace(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdString()),
                            std::filesystem::path(to.toStdString()), error);
    if (error) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível salvar “%1”: %2")
                .arg(QFileInfo(to).fileName(), QString::fromLocal8Bit(error.message().c_str()))
                .toStdString());
    }
}

}  // namespace

QString temporaryVideoURL(const QString& destination) {
    return QFileInfo(destination)
        .absoluteDir()
        .filePath(QStringLiteral(".lumora-") + uuidText(QUuid::createUuid()) +
                  QStringLiteral(".mp4"));
}

void run(const VideoExportRequest& request, const QString& destination, bool optimizeForSharing,
         const Environment& environment, const CancellationToken& cancellation,
         const Reporter& reporter) {
    std::optional<QString> encoder;
    if (optimizeForSharing) {
        encoder = environment.findEncoder
                      ? environment.findEncoder()
                      : SharingVideoOptimizer::executableURL(environment.searchPath);
        if (!encoder) {
            throw SharingVideoOptimizer::Failure::ffmpegMissing();
        }
    }
    TemporaryFiles temporaries;
    const QString rendered = temporaryVideoURL(destination);
    temporaries.paths.push_back(rendered);
    std::optional<QString> copy;
    if (optimizeForSharing) {
        copy = temporaryVideoURL(destination);
        temporaries.paths.push_back(*copy);
    }

    std::unique_ptr<VideoFrameRendering> renderer =
        environment.renderer ? environment.renderer() : std::make_unique<StraightFrameRendering>();
    MemoryDefaults noStoredValues;
    const VideoFramePlan plan(request, environment.defaults
                                           ? *environment.defaults
                                           : static_cast<const Defaults&>(noStoredValues));
    if (plan.frames().empty()) {
        throw VideoError(VideoError::Kind::emptyDeck);
    }
    writeFrames(request, plan, *renderer, rendered, cancellation, optimizeForSharing ? 0.9 : 1.0,
                reporter);
    cancellation.check();
    if (!optimizeForSharing) {
        moveIntoPlace(rendered, destination);
        if (reporter.progress) {
            reporter.progress(1.0);
        }
        return;
    }
    const auto optimizing = [&](bool value) {
        if (reporter.optimizing) {
            reporter.optimizing(value);
        }
    };
    optimizing(true);
    try {
        SharingVideoOptimizer::optimize(rendered, *copy, *encoder, cancellation);
        cancellation.check();
        moveIntoPlace(*copy, destination);
    } catch (...) {
        optimizing(false);
        throw;
    }
    optimizing(false);
    if (reporter.progress) {
        reporter.progress(1.0);
    }
}

}  // namespace lumora::VideoExport
