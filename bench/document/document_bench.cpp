// The document layer's speed: one edit's commit on a 1,000-slide deck, the preparation a
// scheduled commit makes, and opening and saving a 50-slide package with 20 images, also
// after an edit of its preview's slide, with and without a screen look, and the first save of
// the Markdown deck as a package.
#include "bench/support/package_deck.h"
#include "deck/deck.h"
#include "document/file/deck_document.h"
#include "document/file/platform_document.h"
#include "document/icon/project_document_icon.h"
#include "document/session/document_session.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

using bench::noisyPng;

struct Bound {
    MemoryDefaults defaults;
    QTemporaryDir editorial;
    QUndoStack undo;
    std::unique_ptr<DocumentSession> session;
    std::shared_ptr<DeckDocument> document;

    explicit Bound(std::shared_ptr<DeckDocument> doc, const std::optional<QString>& path = {})
        : document(std::move(doc)) {
        session = std::make_unique<DocumentSession>(defaults, AIEditorialArchive(editorial.path()),
                                                    DocumentSession::Services{});
        session->setUndoManager(&undo);
        session->synchronize(document, path, false);
    }
};

void settle() {
    QCoreApplication::processEvents();
}

// One in-place edit of a paragraph in the middle of the deck.
void editMiddleSlide(DocumentSession& session, const QString& text) {
    session.deck().slides.get()[500]->blocks.get()[1]->text.set(text);
}

// Timer firing to re-armed tracking: the commit writes the deck once (the same write arms
// the tracking), replaces the text as one undo step, and the window's synchronize follows.
void commitOneEdit(benchmark::State& state) {
    Bound bound(DeckDocument::create(bench::packageDeckText(1000, 0)));
    DocumentSession& session = *bound.session;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editMiddleSlide(session, QStringLiteral("Edição %1").arg(++round));
        settle();  // the tracking's task schedules the commit and prepares the save
        state.ResumeTiming();
        session.commit(QStringLiteral("Editar apresentação"));
        session.synchronize(bound.document, std::nullopt, false);
    }
}
BENCHMARK(commitOneEdit)->Unit(benchmark::kMillisecond)->Iterations(40);

// The part of the commit above that belongs to the slide engine: its update with the new
// text (source lines refreshed, report rebuilt), to be subtracted from commitOneEdit.
void engineUpdateAfterCommit(benchmark::State& state) {
    Bound bound(DeckDocument::create(bench::packageDeckText(1000, 0)));
    DocumentSession& session = *bound.session;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editMiddleSlide(session, QStringLiteral("Motor %1").arg(++round));
        settle();
        session.commit(QStringLiteral("Editar apresentação"));
        state.ResumeTiming();
        session.renderer().update(session.deckObject(), bound.document->text(), std::nullopt);
    }
}
BENCHMARK(engineUpdateAfterCommit)->Unit(benchmark::kMillisecond)->Iterations(40);

// What scheduling a commit prepares at once: the save's Markdown with the look.
void scheduleCommitPreparation(benchmark::State& state) {
    Bound bound(DeckDocument::create(bench::packageDeckText(1000, 0)));
    DocumentSession& session = *bound.session;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editMiddleSlide(session, QStringLiteral("Preparo %1").arg(++round));
        state.ResumeTiming();
        session.scheduleCommit(QStringLiteral("Editar apresentação"));
    }
}
BENCHMARK(scheduleCommitPreparation)->Unit(benchmark::kMillisecond)->Iterations(40);

struct Package {
    QTemporaryDir folder;
    QString path;
    explicit Package(const QString& look = {}) {
        QDir().mkpath(folder.path() + QStringLiteral("/source/imagens"));
        for (int i = 0; i < 20; ++i) {
            QFile file(folder.path() + QStringLiteral("/source/imagens/foto-%1.png").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(noisyPng(i));
        }
        auto document = DeckDocument::create(bench::packageDeckText(50, 20, look), {},
                                             folder.path() + QStringLiteral("/source"));
        PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
        path = folder.path() + QStringLiteral("/Medida.lumora");
        native.saveNow(path);
    }
};

// The first save of the Markdown deck as a package: every picture of its folder taken in.
void saveMarkdownAsPackage(benchmark::State& state) {
    const Package package;
    const QString source = package.folder.path() + QStringLiteral("/source");
    const auto document = DeckDocument::create(bench::packageDeckText(50, 20), {}, source);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlatformDocument native(document, std::nullopt, QStringLiteral("text/markdown"));
        const QString path = package.folder.path() + QStringLiteral("/Nova-%1.lumora").arg(++round);
        state.ResumeTiming();
        const auto result = native.saveNow(path);
        if (!result.succeeded) {
            state.SkipWithError(result.error.toStdString().c_str());
        }
    }
}
BENCHMARK(saveMarkdownAsPackage)->Unit(benchmark::kMillisecond);

// Opening: reading the package and the first synchronize (parse, look, 640-pixel preview).
void openPackage(benchmark::State& state) {
    const Package package;
    for (auto _ : state) {
        Bound bound(DeckDocument::read(package.path, DocumentContentType::lumoraProject),
                    package.path);
        benchmark::DoNotOptimize(bound.session->projectPreviewPNG());
    }
}
BENCHMARK(openPackage)->Unit(benchmark::kMillisecond);

// Saving: the snapshot and the safe write, every file flushed, the new tree swapped in.
void savePackage(benchmark::State& state) {
    const Package package;
    Bound bound(DeckDocument::read(package.path, DocumentContentType::lumoraProject), package.path);
    PlatformDocument native(bound.document, package.path,
                            DocumentContentTypes::lumoraProjectIdentifier);
    for (auto _ : state) {
        const auto result = native.saveNow(package.path);
        if (!result.succeeded) {
            state.SkipWithError(result.error.toStdString().c_str());
        }
    }
}
BENCHMARK(savePackage)->Unit(benchmark::kMillisecond);

// An edit of the preview's slide and the save after it: the commit draws the 640-pixel
// preview again, through the deck's screen look when it has one (a CRT pass and the bezel, on
// the GPU: run under xvfb-run with QT_QPA_PLATFORM=xcb), and the package is written. The
// open before the timing draws the first preview ("openMs"; with the look, the first in the
// process also makes the GPU renderer).
void editAndSavePackage(benchmark::State& state) {
    const bool withLook = state.range(0) != 0;
    const Package package(
        withLook ? QStringLiteral("{\"version\":1,\"screen\":{\"showBezel\":true,"
                                  "\"chain\":[{\"id\":\"5B0F3C2A-1D4E-4F60-8A7B-9C0D1E2F3A4B\","
                                  "\"effect\":\"crt\",\"isOn\":true,\"intensity\":1,"
                                  "\"settings\":{}}]}}")
                 : QString());
    QElapsedTimer open;
    open.start();
    Bound bound(DeckDocument::read(package.path, DocumentContentType::lumoraProject), package.path);
    state.counters["openMs"] = double(open.nsecsElapsed()) / 1e6;
    PlatformDocument native(bound.document, package.path,
                            DocumentContentTypes::lumoraProjectIdentifier);
    DocumentSession& session = *bound.session;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.deck().slides.get()[0]->blocks.get()[1]->text.set(
            QStringLiteral("Capa %1").arg(++round));
        settle();
        state.ResumeTiming();
        session.commit(QStringLiteral("Editar apresentação"));
        const auto result = native.saveNow(package.path);
        if (!result.succeeded) {
            state.SkipWithError(result.error.toStdString().c_str());
        }
    }
}
BENCHMARK(editAndSavePackage)->ArgName("look")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The preview's pass through a CRT pass and the bezel on the GPU alone, at its 640 × 360
// pixels: upload, draw, read back (the renderer made before the timing).
void previewThroughLook(benchmark::State& state) {
    QImage slide(640, 360, QImage::Format_ARGB32_Premultiplied);
    slide.fill(QColor(16, 16, 16));
    const std::vector<ShaderPass> passes{
        ShaderPass{QUuid::createUuid(), CRTEffect::crt, true, 1.0, {}}};
    CRTParameters parameters;
    parameters.showBezel = true;
    if (!ProjectDocumentIcon::applyEffects(slide, passes, parameters)) {
        state.SkipWithError("no GPU renderer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProjectDocumentIcon::applyEffects(slide, passes, parameters));
    }
}
BENCHMARK(previewThroughLook)->Unit(benchmark::kMillisecond);

}  // namespace
