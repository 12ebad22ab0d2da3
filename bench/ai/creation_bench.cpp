// Assisted creation's files and conversion at their largest: converting a 20-slide draft
// with 3 visuals (target under 10 ms), writing a work file that holds 80,000 characters of
// material, as every poll does (under 15 ms), and listing 30 such drafts (under 150 ms).
#include "ai/creation/ai_draft_converter.h"
#include "ai/creation/ai_work_archive.h"

#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;
using Kind = AIDraft::ContentBlock::Kind;

AIGenerationRequest fullRequest(int slides) {
    AIGenerationRequest request;
    request.brief.topic = QStringLiteral("Energia solar no Brasil");
    request.brief.audience = QStringLiteral("Gestores públicos");
    request.brief.objective = QStringLiteral("Mostrar custos e ganhos");
    request.brief.slideCount = slides;
    for (int s = 0; s < 10; ++s) {
        AISource source;
        source.id = QStringLiteral("s%1").arg(s);
        source.title = QStringLiteral("Fonte %1").arg(s);
        for (int p = 0; p < 4; ++p) {
            source.parts.push_back({source.id + QStringLiteral("-%1").arg(p + 1),
                                    QStringLiteral("Página %1").arg(p + 1),
                                    QString(2000, QChar(u'a' + p))});
        }
        request.sources.push_back(source);
    }
    return request;
}

AIDraft fullDraft(int slides) {
    AIDraft draft;
    draft.title = QStringLiteral("Energia solar no Brasil");
    for (int i = 0; i < slides; ++i) {
        draft.slides.push_back(
            {QStringLiteral("Slide %1: o que muda").arg(i + 1),
             QStringLiteral("content"),
             {{Kind::paragraph, QString(400, u'p'), {}, {}},
              {Kind::bullets, {}, QStringList(5, QStringLiteral("- item com 12. números")), {}},
              {Kind::code, QStringList(40, QStringLiteral("x = 1")).join(u'\n'), {}, "python"}},
             QString(2000, u'n'),
             {QStringLiteral("s%1-1").arg(i % 10), QStringLiteral("s%1-2").arg(i % 10)}});
    }
    for (int v = 0; v < 3; ++v) {
        AIGeneratedVisual visual;
        visual.id = QStringLiteral("v%1").arg(v);
        visual.slideIndex = v * 5;
        visual.format = AIGeneratedVisual::Format::mermaid;
        visual.source = QStringLiteral("graph TD\nA-->B\nB-->C");
        visual.prompt = QStringLiteral("um fluxo");
        draft.visuals.push_back(visual);
    }
    return draft;
}

AIWork fullWork() {
    AIWork work;
    work.request = fullRequest(20);
    work.endpoint = QStringLiteral("https://servico.example/");
    work.key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return work;
}

void BM_Convert20SlidesWith3Visuals(benchmark::State& state) {
    const AIDraft draft = fullDraft(20);
    const AIGenerationRequest request = fullRequest(20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AIDraftConverter::markdown(draft, request, {}, std::nullopt));
    }
}
BENCHMARK(BM_Convert20SlidesWith3Visuals)->Unit(benchmark::kMillisecond);

void BM_WriteWorkWith80000Characters(benchmark::State& state) {
    QTemporaryDir folder;
    const AIWorkArchive archive(folder.path() + QStringLiteral("/current-work.json"));
    const AIWork work = fullWork();
    for (auto _ : state) {
        archive.write(work);
    }
}
BENCHMARK(BM_WriteWorkWith80000Characters)->Unit(benchmark::kMillisecond);

void BM_List30FullDrafts(benchmark::State& state) {
    QTemporaryDir folder;
    const AIWorkArchive archive(folder.path() + QStringLiteral("/current-work.json"));
    const AIWork work = fullWork();
    for (int i = 0; i < 30; ++i) {
        archive.saveDraft(work);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(archive.listDrafts());
    }
}
BENCHMARK(BM_List30FullDrafts)->Unit(benchmark::kMillisecond);

}  // namespace
