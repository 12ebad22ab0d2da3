// Finishing a generation: the deck text of the finished job, the folder of its generated
// images, the review checklist built once from the service's review, the new document, and
// keeping later corrections in the work file.
#include "ai/creation/ai_draft_converter.h"
#include "ai/creation/ai_workspace.h"
#include "deck/deck_parser.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/file/deck_document.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"

#include <QDir>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace lumora {

namespace {

constexpr int kMostFolderNameCharacters = 100;

// The job of a finished generation: a work whose job completed with a draft.
const AIJob& finishedJob(const std::optional<AIWork>& work) {
    if (!work || !work->job || work->job->status != AIJob::Status::completed || !work->job->draft) {
        throw AIError(QStringLiteral("Aguarde a conclusão da geração."));
    }
    return *work->job;
}

// The web sources of a finished job: as re-read here when they were, else as the service
// reported them.
std::vector<AISource> researchedSources(const std::vector<AISource>& verified, const AIJob& job) {
    if (!verified.empty()) {
        return verified;
    }
    return job.research ? job.research->sources : std::vector<AISource>{};
}

// The key reduced to whole characters that are letters, numbers or "-", at most 100, so
// that no key can lead the folder elsewhere.
QString folderName(const QString& key) {
    QString name;
    int kept = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, key);
    qsizetype start = 0;
    while (kept < kMostFolderNameCharacters && graphemes.toNextBoundary() != -1) {
        const qsizetype end = graphemes.position();
        const QString character = key.mid(start, end - start);
        start = end;
        const char32_t first = character.toUcs4().value(0);
        if (QChar::isLetterOrNumber(first) || character == QStringLiteral("-")) {
            name += character;
            ++kept;
        }
    }
    return name;
}

}  // namespace

QString AIWorkspace::composedMarkdown() const {
    if (const std::optional<QString>& text = relieved.get()) {
        return *text;
    }
    const AIJob& job = finishedJob(work.get());
    return AIDraftConverter::markdown(*job.draft, work.get()->request,
                                      researchedSources(verified, job), visualDirectory());
}

QString AIWorkspace::visualDirectory() const {
    const std::optional<AIWork>& current = work.get();
    const QString key = current ? current->key : QStringLiteral("preview");
    return QDir(archive.folder()).filePath(QStringLiteral("visuals/") + folderName(key));
}

AIEditorialState AIWorkspace::editorialState() {
    const AIJob& job = finishedJob(work.get());
    const AIWork& current = *work.get();
    if (current.editorialState) {
        return *current.editorialState;
    }
    // The review's slide indices describe the deck as the service composed it, so the
    // checklist is anchored to the converted draft, never to corrected text.
    const std::vector<AISource> researched = researchedSources(verified, job);
    const QString markdown =
        AIDraftConverter::markdown(*job.draft, current.request, researched, visualDirectory());

    AIGenerationRequest origin = current.request;
    for (const AISource& source : researched) {
        const bool known =
            std::any_of(current.request.sources.begin(), current.request.sources.end(),
                        [&source](const AISource& requested) { return requested.id == source.id; });
        if (!known) {
            origin.sources.push_back(source);
        }
    }
    const AIReview review = job.review.value_or(AIReview{});
    const std::shared_ptr<Deck> deck = DeckParser::parse(markdown);
    return AIEditorialChecklist(review, origin, *deck).state();
}

std::shared_ptr<DeckDocument> AIWorkspace::makeEditorialDocument() {
    const AIEditorialState state = editorialState();
    const QString markdown = composedMarkdown();
    AIWork stored = *work.get();
    stored.editorialState = state;
    archive.write(stored);
    work.set(std::move(stored));
    return DeckDocument::create(markdown, state, visualDirectory());
}

void AIWorkspace::persistEditorial(const QString& markdown,
                                   const std::optional<AIEditorialState>& state) {
    if (!work.get()) {
        return;
    }
    AIWork corrected = *work.get();
    corrected.correctedMarkdown = markdown;
    if (state) {
        corrected.editorialState = state;
    }
    relieved.set(markdown);
    work.set(corrected);
    try {
        archive.write(corrected);
    } catch (...) {
        notice.set(QStringLiteral("Não foi possível guardar os ajustes desta geração. Mantenha a "
                                  "janela aberta e salve a apresentação no editor. ") +
                   errorText(std::current_exception()));
    }
}

}  // namespace lumora
