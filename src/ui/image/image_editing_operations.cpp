// The sheet's four operations: loading the original, the debounced render, the AI request
// and the commit to the opener. Each heavy step runs on the pool with copies of what it
// needs; the main thread applies the answer only while the step is still the current one.
#include "ai/ai_connection.h"
#include "bitmap/animated_gif_editing.h"
#include "bitmap/animated_gif_frames.h"
#include "bitmap/bitmap_editing_processor.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"
#include "platform/pool_job.h"
#include "platform/qstring_text.h"
#include "ui/image/image_editing_sheet.h"

namespace lumora::ui {

namespace {

// After the last change of the settings.
constexpr int kRenderDelay = 140;
constexpr qsizetype kMaximumReferenceBytes = 12'000'000;
constexpr qsizetype kMaximumContextCharacters = 12'000;

QString unreadableImage() {
    return QStringLiteral("Não foi possível abrir esta imagem.");
}

}  // namespace

QByteArray ImageEditingSheet::artReference(const QByteArray& rendered) {
    QByteArray reference = rendered;
    if (AnimatedGIFEditing::hasGIFSignature(reference)) {
        // The service draws still images: the first frame stands for the animation.
        reference = BitmapEditingProcessor::png(BitmapEditingProcessor::decode(reference, 4096));
    }
    if (reference.size() > kMaximumReferenceBytes) {
        throw AIError(
            QStringLiteral("A referência ficou grande demais. Use um tamanho de "
                           "trabalho menor para gerar com IA."));
    }
    return reference;
}

void ImageEditingSheet::load() {
    if (importedData_ || renderTask_) {
        return;
    }
    prompt_ = inputs_.artPrompt ? inputs_.artPrompt->prompt : QString();
    if (!inputs_.source && inputs_.image.isNull()) {
        notice_ = unreadableImage();
        refresh();
        return;
    }
    auto task = std::make_unique<Task>();
    Task* const self = task.get();
    const std::optional<NativeMediaSource> source = inputs_.source;
    const QImage image = inputs_.image;
    const auto reader = inputs_.originalData;
    task->job = startPoolJob<QByteArray>(
        this,
        [source, image, reader](const CancellationToken& cancellation) {
            cancellation.check();
            if (source) {
                if (!reader) {
                    throw AIError(unreadableImage());
                }
                return reader(*source, cancellation);
            }
            if (!image.isNull()) {
                return BitmapEditingProcessor::png(image);
            }
            throw AIError(unreadableImage());
        },
        [this, self](PoolOutcome<QByteArray> outcome) {
            if (renderTask_.get() != self) {
                return;  // replaced by a render, which took over the entry
            }
            if (self->cancelled && !outcome.error) {
                outcome.error = std::make_exception_ptr(CancellationError());
            }
            if (outcome.error) {
                if (!isCancellation(outcome.error)) {
                    notice_ = errorText(outcome.error);
                }
                renderTask_.reset();
                refresh();
                return;
            }
            finishLoad(*outcome.value);
        });
    renderTask_ = std::move(task);
    refresh();
}

void ImageEditingSheet::finishLoad(const QByteArray& bytes) {
    importedGIF_ = AnimatedGIFEditing::hasGIFSignature(bytes);
    if (importedGIF_) {
        // Opening checks the GIF's limits now, so a GIF that cannot be edited fails here.
        try {
            AnimatedGIFEditing::metadata(*AnimatedGIFEditing::source(bytes));
        } catch (...) {
            notice_ = errorText(std::current_exception());
            renderTask_.reset();
            refresh();
            return;
        }
    }
    importedData_ = bytes;
    render();
}

void ImageEditingSheet::render() {
    if (renderTask_) {
        renderTask_->cancel();
    }
    const std::optional<QByteArray> input = generatedData_ ? generatedData_ : importedData_;
    if (!input) {
        return;
    }
    const QUuid token = QUuid::createUuid();
    renderID_ = token;
    notice_.reset();
    auto task = std::make_unique<Task>();
    task->debounce = std::make_unique<QTimer>();
    task->debounce->setSingleShot(true);
    task->debounce->setTimerType(Qt::PreciseTimer);
    task->debounce->setInterval(kRenderDelay);
    const BitmapEditingSettings settings = settings_;
    const QUuid sourceID = sourceID_;
    const QByteArray bytes = *input;
    QObject::connect(task->debounce.get(), &QTimer::timeout, this,
                     [this, token, bytes, settings, sourceID] {
                         startRender(token, bytes, settings, sourceID);
                     });
    task->debounce->start();
    renderTask_ = std::move(task);
    refresh();
}

void ImageEditingSheet::startRender(const QUuid& token, const QByteArray& input,
                                    const BitmapEditingSettings& settings, const QUuid& sourceID) {
    if (!renderTask_ || renderID_ != token) {
        return;
    }
    ++renderCount_;
    renderTask_->job = startPoolJob<QByteArray>(
        this,
        [input, settings](const CancellationToken& cancellation) {
            return AnimatedGIFEditing::hasGIFSignature(input)
                       ? AnimatedGIFEditing::render(input, settings, cancellation)
                       : BitmapEditingProcessor::render(input, settings, cancellation);
        },
        [this, token, settings, sourceID](PoolOutcome<QByteArray> outcome) {
            if (renderID_ != token) {
                return;  // a newer render holds the token: this result is stale
            }
            if (renderTask_ && renderTask_->cancelled && !outcome.error) {
                outcome.error = std::make_exception_ptr(CancellationError());
            }
            if (!outcome.error) {
                renderedData_ = *outcome.value;
                renderedSettings_ = settings;
                renderedSourceID_ = sourceID;
            } else if (!isCancellation(outcome.error)) {
                notice_ = errorText(outcome.error);
            }
            renderTask_.reset();
            refresh();
        });
}

void ImageEditingSheet::generate() {
    if (!ready() || !renderedData_) {
        return;
    }
    AIArtRequest request;
    request.prompt = trimmedPrompt();
    request.slideContext = characterPrefix(inputs_.slideContext, kMaximumContextCharacters);
    request.style = style_;
    const bool withReference = !firstArtGeneration();
    const QByteArray rendered = *renderedData_;
    notice_.reset();
    std::optional<AIServiceClient> client;
    try {
        if (!inputs_.connection) {
            throw AIError(QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
        }
        client = inputs_.connection->client();
    } catch (...) {
        notice_ = errorText(std::current_exception());
        refresh();
        return;
    }
    auto task = std::make_unique<Task>();
    Task* const self = task.get();
    task->job = startPoolJob<QByteArray>(
        this,
        [request, withReference, rendered,
         client = *client](const CancellationToken& cancellation) mutable {
            if (withReference) {
                request.referenceImageBase64 =
                    QString::fromLatin1(artReference(rendered).toBase64());
            }
            const AIArtReply reply = client.art(request, cancellation);
            cancellation.check();
            const QByteArray image = reply.imageData();
            // Only to prove it is an image; the bytes are kept as they came.
            BitmapEditingProcessor::decode(image, 4096);
            return image;
        },
        [this, self, request](PoolOutcome<QByteArray> outcome) {
            if (generationTask_.get() != self) {
                return;
            }
            if (self->cancelled || (outcome.error && isCancellation(outcome.error))) {
                notice_ = QStringLiteral("Geração cancelada.");
            } else if (outcome.error) {
                notice_ = errorText(outcome.error);
            } else {
                generatedData_ = *outcome.value;
                generatedPrompt_ = request.prompt;
                generatedStyle_ = request.style;
                sourceID_ = QUuid::createUuid();
                preview_ = Preview::result;
                generationTask_.reset();
                render();
                return;
            }
            generationTask_.reset();
            refresh();
        });
    generationTask_ = std::move(task);
    refresh();
}

void ImageEditingSheet::cancelGeneration() {
    if (generationTask_) {
        generationTask_->cancel();
    }
}

void ImageEditingSheet::returnToImported() {
    cancelGeneration();
    generatedData_.reset();
    generatedPrompt_.reset();
    generatedStyle_.reset();
    sourceID_ = QUuid::createUuid();
    preview_ = Preview::result;
    render();
    refresh();
}

void ImageEditingSheet::commit(bool insertAsNew) {
    if (!canCommit() || !renderedData_) {
        return;
    }
    const QByteArray rendered = *renderedData_;
    const QImage image = QImage::fromData(rendered);
    if (image.isNull()) {
        return;
    }
    try {
        if (inputs_.artPrompt) {
            if (!inputs_.onArtCommit || !generatedPrompt_) {
                throw AIError(QStringLiteral("Gere a imagem antes de inserir."));
            }
            inputs_.onArtCommit(image, *generatedPrompt_);
        } else if (AnimatedGIFEditing::hasGIFSignature(rendered)) {
            if (!inputs_.onAnimatedCommit) {
                throw AIError(QStringLiteral("Esta imagem animada precisa ser salva como GIF."));
            }
            inputs_.onAnimatedCommit(rendered, insertAsNew);
        } else if (inputs_.onCommit) {
            inputs_.onCommit(image, insertAsNew);
        }
    } catch (...) {
        notice_ = errorText(std::current_exception());
        refresh();
        return;
    }
    accept();
}

}  // namespace lumora::ui
