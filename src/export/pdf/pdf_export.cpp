#include "export/pdf/pdf_export.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_asset_loader.h"
#include "engine/native_slide_timeline.h"
#include "export/export_service.h"
#include "export/pdf/pdf_links.h"
#include "export/pdf/pdf_page_document.h"
#include "platform/freed_memory.h"
#include "platform/mapped_memory.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"

#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora::PdfExport {

namespace {

// One finished page, waiting to be added in page order.
struct Page {
    bool ready = false;
    QByteArray deflated;
    int width = 0;
    int height = 0;
    std::vector<NativeSlideLink> links;
    std::optional<double> bezelDepth;  // the page went through the effect with the bezel on
    std::exception_ptr error;
};

// The pages are drawn on threads of Qt's shared pool, which lends them for the export: the
// raster engine hands every large fill made on any other thread to that pool and waits for
// it, a thread wake per fill, while on one of the pool's own threads it fills in place. The
// pool grows by the threads an export takes and shrinks back when it ends, so that the
// window's own fills, and the other work sent there, still find threads free.
class LentThreads {
  public:
    explicit LentThreads(int count) : count_(count) { grow(count_); }
    ~LentThreads() { grow(-count_); }
    LentThreads(const LentThreads&) = delete;
    LentThreads& operator=(const LentThreads&) = delete;

    static QThreadPool& pool() { return *QThreadPool::globalInstance(); }

  private:
    static void grow(int by) {
        // Two exports at once each add and take back their own share.
        static std::mutex resizing;
        const std::lock_guard lock(resizing);
        pool().setMaxThreadCount(pool().maxThreadCount() + by);
    }

    int count_;
};

// The screen effect's own thread for one export: its GPU context is made, used and released
// there, while the drawing threads go on drawing and compressing the other pages.
class EffectLane {
  public:
    using Effect = std::function<std::optional<QImage>(const QImage&)>;

    explicit EffectLane(Effect effect) : effect_(std::move(effect)), thread_([this] { run(); }) {}

    ~EffectLane() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    EffectLane(const EffectLane&) = delete;
    EffectLane& operator=(const EffectLane&) = delete;

    // `image` through the effect, on the lane's thread; rethrows what the effect threw.
    std::optional<QImage> apply(const QImage& image) {
        Request request{&image, {}, {}, false};
        std::unique_lock lock(mutex_);
        waiting_.push_back(&request);
        changed_.notify_all();
        changed_.wait(lock, [&] { return request.done; });
        if (request.error) {
            std::rethrow_exception(request.error);
        }
        return std::move(request.result);
    }

  private:
    struct Request {
        const QImage* image;
        std::optional<QImage> result;
        std::exception_ptr error;
        bool done;
    };

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stopped_ || !waiting_.empty(); });
            if (waiting_.empty()) {
                return;
            }
            Request* request = waiting_.front();
            waiting_.pop_front();
            lock.unlock();
            try {
                request->result = effect_(*request->image);
            } catch (...) {
                request->error = std::current_exception();
            }
            lock.lock();
            request->done = true;
            changed_.notify_all();
        }
    }

    Effect effect_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request*> waiting_;
    bool stopped_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

// Draws and compresses the pages on the drawing threads, each holding at most one page image
// at a time; the caller takes them in order.
class PageWorkers {
  public:
    PageWorkers(const ExportJob& job, std::shared_ptr<const Deck> deck,
                std::vector<std::int64_t> slides, bool withEffect)
        : job_(job),
          deck_(std::move(deck)),
          timeline_(deck_, NativeSlideTimeline::Mode::export_),
          slides_(std::move(slides)),
          pages_(slides_.size()) {
        screen_.themeLayers = true;
        screen_.shaderOverlay = !active(job.passes).empty();
        screen_.monitorBezel = job.parameters.showBezel;
        if (job.directory) {
            directoryURL_ = QUrl::fromLocalFile(*job.directory);
        }
        if (withEffect) {
            effect_ = std::make_unique<EffectLane>(job.effect);
        }
        // With the effect, the GPU step is the slow one (and on a software GPU it takes every
        // core): two drawing threads keep a page ready for it without crowding it out.
        const int threads = effect_ ? 2 : std::max(1, QThread::idealThreadCount());
        running_ = std::min<int>(threads, int(slides_.size()));
        lent_.emplace(running_);
        for (int i = 0; i < running_; ++i) {
            LentThreads::pool().start([this] {
                run();
                const std::lock_guard lock(mutex_);
                --running_;
                changed_.notify_all();
            });
        }
    }

    ~PageWorkers() {
        std::unique_lock lock(mutex_);
        stopped_ = true;
        changed_.wait(lock, [&] { return running_ == 0; });
    }

    PageWorkers(const PageWorkers&) = delete;
    PageWorkers& operator=(const PageWorkers&) = delete;

    // Waits for page `index`; rethrows what stopped it.
    Page take(std::size_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pages_[index].ready; });
        Page page = std::move(pages_[index]);
        if (page.error) {
            stopped_ = true;
            std::rethrow_exception(page.error);
        }
        return page;
    }

  private:
    // Each thread draws every page it takes on one canvas and compresses it with one set of
    // buffers, all mapped outside the allocator for the length of the export: freed page
    // after page, such large blocks would stay in the thread's arena once the export ends.
    void run() {
        const QSize size(pagePixels, pagePixels * 9 / 16);
        const qsizetype lineBytes = qsizetype(size.width()) * 4;
        MappedMemory canvasMemory;
        std::optional<PdfPageDocument::Compressor> compressor;
        try {
            canvasMemory = MappedMemory(std::size_t(lineBytes) * std::size_t(size.height()));
            compressor.emplace();
        } catch (...) {
            // The page this thread would have drawn next reports why it was not.
            Page page;
            page.error = std::current_exception();
            page.ready = true;
            const std::lock_guard lock(mutex_);
            if (!stopped_ && next_ < slides_.size()) {
                pages_[next_++] = std::move(page);
                changed_.notify_all();
            }
            return;
        }
        QImage canvas(canvasMemory.data(), size.width(), size.height(), lineBytes,
                      QImage::Format_ARGB32_Premultiplied);
        const NativeSlideRenderer renderer;
        while (true) {
            std::size_t index = 0;
            {
                const std::lock_guard lock(mutex_);
                if (stopped_ || next_ >= slides_.size()) {
                    return;
                }
                index = next_++;
            }
            Page page;
            try {
                page = draw(renderer, canvas, canvasMemory, *compressor, slides_[index]);
            } catch (...) {
                page.error = std::current_exception();
            }
            page.ready = true;
            const std::lock_guard lock(mutex_);
            pages_[index] = std::move(page);
            changed_.notify_all();
        }
    }

    Page draw(const NativeSlideRenderer& renderer, QImage& canvas, MappedMemory& canvasMemory,
              PdfPageDocument::Compressor& compressor, std::int64_t slideIndex) {
        job_.cancellation.check();
        const Slide& slide = *deck_->slides.peek().at(std::size_t(slideIndex));
        std::optional<NativeSlideAssets> assets;
        try {
            const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(*deck_, slide);
            assets = loader_.load(
                NativeSlideAssetLoader::plan(slide, directoryURL_, options.backgroundImage.value),
                job_.cancellation);
        } catch (const CancellationError&) {
            throw;
        } catch (const std::exception&) {
            // The page is drawn without its prepared images; the export goes on.
        }
        job_.cancellation.check();
        const NativeSlideVisibility visibility = timeline_.visibility(SlideFrame{slideIndex, 0});
        NativeSlideRenderResult rendered =
            renderer.render(*deck_, int(slideIndex), job_.directory.value_or(QString()), {},
                            &visibility, assets ? &*assets : nullptr, pagePixels,
                            NativeSlideRenderer::Layer::composite, screen_, &canvas);
        Page page;
        QImage image = std::move(rendered.image);
        if (effect_) {
            if (std::optional<QImage> effected = effect_->apply(image)) {
                image = std::move(*effected);
                if (job_.parameters.showBezel) {
                    page.bezelDepth = job_.parameters.bezelDepth;
                }
            }
        }
        page.width = image.width();
        page.height = image.height();
        if (image.constBits() == canvasMemory.data()) {
            // The page is the canvas, drawn anew for the next page: compressed over itself.
            page.deflated =
                compressor.compressInPlace(canvasMemory.data(), image.width(), image.height(),
                                           std::size_t(image.bytesPerLine()));
        } else {
            page.deflated = compressor.compress(image);
        }
        page.links = std::move(rendered.links);
        return page;
    }

    const ExportJob& job_;
    std::shared_ptr<const Deck> deck_;
    NativeSlideTimeline timeline_;
    std::vector<std::int64_t> slides_;
    NativeSlideRenderer::Screen screen_;
    std::optional<QUrl> directoryURL_;
    NativeSlideAssetLoader loader_;  // its own cache, shared by the threads
    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<EffectLane> effect_;
    std::optional<LentThreads> lent_;  // the pool's room for the drawing tasks
    std::vector<Page> pages_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    int running_ = 0;  // drawing tasks not yet ended
};

void addLinks(PdfPageDocument& document, const std::vector<std::int64_t>& slides, int page,
              const Page& drawn) {
    for (const NativeSlideLink& link : drawn.links) {
        const QRectF bounds = PdfLinks::pageBounds(link.frame, drawn.bezelDepth);
        if (link.target) {
            const auto found = std::find(slides.begin(), slides.end(), std::int64_t(*link.target));
            if (found != slides.end()) {
                document.addJump(page, bounds, int(found - slides.begin()));
                continue;
            }
        }
        // No target, or a slide the export leaves out: the address, when it may open.
        if (const std::optional<QByteArray> address = PdfLinks::openableAddress(link.url)) {
            document.addAddress(page, bounds, *address);
        }
    }
}

// What the drawing threads made for the document, each page's compressed samples in the
// arena of the thread that compressed it: freed when the export ends, however it ends, so
// that those arenas give back what the pages and the drawing left free in them.
struct DrawnPages {
    DrawnPages() = default;
    DrawnPages(const DrawnPages&) = delete;
    DrawnPages& operator=(const DrawnPages&) = delete;
    ~DrawnPages() {
        FreedMemory::returnToSystem([this] {
            document.reset();
            pages.clear();
        });
    }

    std::unique_ptr<PdfPageDocument> document = std::make_unique<PdfPageDocument>();
    std::vector<Page> pages;  // links wait until every page exists (jumps point forward)
};

}  // namespace

void write(const ExportJob& job) {
    const std::shared_ptr<const Deck> deck = DeckParser::parse(job.source);
    const std::vector<std::int64_t> slides =
        NativeSlideTimeline(deck, NativeSlideTimeline::Mode::export_).eligibleSlideIndices();
    if (slides.empty()) {
        throw ExportService::ExportError();
    }
    const bool withEffect = job.effect && (job.parameters.showBezel || !active(job.passes).empty());

    DrawnPages drawn;
    PdfPageDocument& document = *drawn.document;
    std::vector<Page>& finished = drawn.pages;
    {
        PageWorkers workers(job, deck, slides, withEffect);
        for (std::size_t i = 0; i < slides.size(); ++i) {
            Page page = workers.take(i);
            document.addPage(std::move(page.deflated), page.width, page.height);
            finished.push_back(std::move(page));
            if (job.progress) {
                job.progress(double(i + 1) / double(slides.size()));
            }
        }
    }
    job.cancellation.check();
    for (std::size_t i = 0; i < finished.size(); ++i) {
        addLinks(document, slides, int(i), finished[i]);
    }
    // The document goes straight into the temporary file that replaces the destination in
    // one step, never whole into memory first.
    QSaveFile file(job.destination);
    const auto writeError = [&] {
        return std::runtime_error(QStringLiteral("Não foi possível gravar “%1”: %2")
                                      .arg(job.destination, file.errorString())
                                      .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) {
        throw writeError();
    }
    try {
        document.write(file);
    } catch (const std::exception&) {
        // A device that refused bytes is a write error; anything else, a document not made.
        const bool refused = file.error() != QFileDevice::NoError;
        if (refused) {
            throw writeError();
        }
        throw ExportService::ExportError();
    }
    job.cancellation.check();
    if (!file.commit()) {
        throw writeError();
    }
}

}  // namespace lumora::PdfExport
