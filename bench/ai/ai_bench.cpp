// The AI client's costs: a job reply at its full 52,000,000-byte cap read from a loopback
// service and decoded (time and the process's peak memory), and the assistant request's
// slides of a 200-slide deck (target: under 50 ms).
#include "ai/ai_service_client.h"
#include "ai/records/ai_assist_request.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "tests/support/loopback_http_server.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace lumora;

constexpr qint64 kJobCap = 52'000'000;
const QString kJobId = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");

// A completed job whose draft fills the reply to exactly the cap.
QByteArray fullJobReply() {
    const QByteArray head =
        R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","status":"completed","created_at":1,)"
        R"("usage":{"input_tokens":1,"output_tokens":1,"requests":1},)"
        R"("draft":{"schema_version":1,"title":"D","slides":[)";
    const QByteArray tail = "]}}";
    QByteArray body = head;
    const QByteArray slideHead = R"({"title":"S","layout":"content","source_ids":[],)"
                                 R"("blocks":[{"kind":"paragraph","items":[],"text":")";
    const QByteArray slideTail = R"("}],"notes":""})";
    const qint64 perSlide = (kJobCap - head.size() - tail.size()) / 200;
    for (int i = 0; i < 200; ++i) {
        const qint64 room = i < 199 ? perSlide : kJobCap - tail.size() - body.size();
        const qint64 text = room - slideHead.size() - slideTail.size() - (i < 199 ? 1 : 0);
        body += slideHead + QByteArray(text, 'a') + slideTail;
        if (i < 199) {
            body += ',';
        }
    }
    body += tail;
    return body;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_FullJobReplyFromLoopback(benchmark::State& state) {
    testing::LoopbackHTTPServer server;
    const QByteArray body = fullJobReply();
    if (body.size() != kJobCap) {
        state.SkipWithError("the reply is not at the cap");
        return;
    }
    server.answer(QStringLiteral("/v1/jobs/") + kJobId, {200, "application/json", body});
    const AIServiceClient client(server.url(QStringLiteral("/")), QStringLiteral("bench"));
    for (auto _ : state) {
        const AIJob job = client.job(kJobId);
        benchmark::DoNotOptimize(job.draft->slides.size());
    }
    state.SetBytesProcessed(state.iterations() * kJobCap);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_FullJobReplyFromLoopback)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AssistSlidesOf200SlideDeck(benchmark::State& state) {
    QStringList slides;
    for (int i = 0; i < 200; ++i) {
        slides.append(QStringLiteral("# Slide %1\n\nUm parágrafo com **ênfase**.\n\n- um\n- dois\n"
                                     "- três\n\n```swift\nlet x = %1\n```\n\nNotas: fala %1.")
                          .arg(i));
    }
    const auto deck = DeckParser::parse(slides.join(QStringLiteral("\n\n---\n\n")));
    for (auto _ : state) {
        const auto request = AIAssistRequest::slidesOf(*deck, AIAssistRequest::Scope::deck, 0, {});
        benchmark::DoNotOptimize(request.size());
    }
}
BENCHMARK(BM_AssistSlidesOf200SlideDeck)->Unit(benchmark::kMillisecond);

}  // namespace
