// Bringing material in: pasted text at once, a web page and chosen files in a task. Local
// files are read on the shared pool, one after another; saved web pages and live pages go
// through the page reader, which needs the main thread. The first failure ends an import.
#include "ai/creation/ai_workspace.h"
#include "ai/import/local_source_importer.h"
#include "ai/import/url_source_importer.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

namespace lumora {

namespace {

bool isSavedPage(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QStringLiteral("html") || extension == QStringLiteral("htm");
}

// One import of chosen files, worked through in order.
struct FileImport {
    AIWorkspace& workspace;
    QObject* context;
    std::shared_ptr<AIWorkspaceTask> reading;
    QStringList paths;
    qsizetype next = 0;
    // Appends within the material limits, or throws their error.
    std::function<void(const AISource&)> append;
};

void endFileImport(const FileImport& import) {
    import.workspace.importing.set(false);
    import.workspace.importTask.reset();
    import.reading->finish();
}

void readNextFile(const std::shared_ptr<FileImport>& import);

// Takes the source read from the current file, or its failure, and goes on with the next.
void takeFile(const std::shared_ptr<FileImport>& import, const std::exception_ptr& failure,
              const std::optional<AISource>& source) {
    import->workspace.importTask.reset();
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
        import->reading->checkCancellation();
        import->append(*source);
    } catch (const CancellationError&) {
        endFileImport(*import);
        return;
    } catch (...) {
        import->workspace.notice.set(QFileInfo(import->paths[import->next]).fileName() +
                                     QStringLiteral(": ") + errorText(std::current_exception()));
        endFileImport(*import);
        return;
    }
    ++import->next;
    QMetaObject::invokeMethod(
        import->context, [import] { readNextFile(import); }, Qt::QueuedConnection);
}

void readNextFile(const std::shared_ptr<FileImport>& import) {
    if (import->next >= import->paths.size() || import->reading->isCancelled()) {
        endFileImport(*import);
        return;
    }
    const QString path = import->paths[import->next];
    if (isSavedPage(path)) {
        // The page reader runs events while it loads: the workspace may be gone afterwards.
        const QPointer<QObject> alive(import->context);
        std::optional<AISource> source;
        std::exception_ptr failure;
        try {
            source = URLSourceImporter::readFile(path);
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive) {
            takeFile(import, failure, source);
        }
        return;
    }
    import->workspace.importTask = import->reading->run<AISource>(
        [path](const CancellationToken& cancel) { return LocalSourceImporter::read(path, cancel);
},
        [import](PoolOutcome<AISource> outcome) {
    takeFile(import, outcome.error, outcome.value);
        });
}  // namespace

}  // namespace lumora

void AIWorkspace::append(const AISource& source) {
    if (sources.get().size() >= std::size_t(maximumSources) ||
        characterCount() + source.characterCount() > maximumCharacters) {
        throw AIError(
            QStringLiteral("O piloto aceita até 10 fontes e 80.000 caracteres no total."));
    }
    std::vector<AISource> grown = sources.get();
    grown.push_back(source);
    sources.set(std::move(grown));
}

void AIWorkspace::addPasted() {
    try {
        append(LocalSourceImporter::makeSource(QStringLiteral("Texto colado"), AISource::Kind::text,
                                               {{QStringLiteral("Texto"), pastedText.get()}}, {},
                                               std::nullopt));
    } catch (...) {
        notice.set(errorText(std::current_exception()));
        return;
    }
    pastedText.set(QString());
    notice.set(std::nullopt);
}

void AIWorkspace::addPage() {
    if (locked()) {
        return;
    }
    const QString address = pageAddress.get();
    importing.set(true);
    notice.set(std::nullopt);
    const std::shared_ptr<AIWorkspaceTask> reading = beginTask();
    QObject* context = context_.get();
    QMetaObject::invokeMethod(
        context,
        [this, context, address, reading] {
            // The page reader runs events while it loads: the workspace may be gone afterwards.
            const QPointer<QObject> alive(context);
            try {
                const AISource source = URLSourceImporter::read(address);
                if (!alive) {
                    return;
                }
                reading->checkCancellation();
                append(source);
                pageAddress.set(QString());
            } catch (const CancellationError&) {
            } catch (...) {
                if (!alive) {
                    return;
                }
                notice.set(errorText(std::current_exception()));
            }
            importing.set(false);
            reading->finish();
        },
        Qt::QueuedConnection);
}

void AIWorkspace::importFiles(const QStringList& paths) {
    if (locked()) {
        return;
    }
    importing.set(true);
    notice.set(std::nullopt);
    auto import = std::make_shared<FileImport>(
        FileImport{*this, context_.get(), beginTask(), paths, 0,
                   [this](const AISource& source) { append(source); }});
    QMetaObject::invokeMethod(
        import->context, [import] { readNextFile(import); }, Qt::QueuedConnection);
}

}  // namespace lumora
