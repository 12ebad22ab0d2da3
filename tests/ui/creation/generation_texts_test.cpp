#include "ui/creation/generation_texts.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(GenerationTexts, TitleAndProgressFollowTheJob) {
    struct Case {
        AIJob::Status status;
        const char* title;
        std::optional<double> progress;
    };
    const Case cases[] = {
        {AIJob::Status::queued, "Aguardando o serviço", 0.08},
        {AIJob::Status::researching, "Pesquisando material na web", 0.15},
        {AIJob::Status::planning, "Planejando a narrativa", 0.25},
        {AIJob::Status::awaitingOutline, "Confira o roteiro para continuar", 0.4},
        {AIJob::Status::composing, "Compondo os slides", 0.55},
        {AIJob::Status::reviewing, "Revisando o conteúdo", 0.85},
        {AIJob::Status::completed, "Sua primeira versão está pronta", std::nullopt},
        {AIJob::Status::failed, "Geração interrompida", std::nullopt},
        {AIJob::Status::cancelled, "Geração cancelada", std::nullopt},
    };
    for (const Case& each : cases) {
        AIJob job;
        job.status = each.status;
        EXPECT_EQ(GenerationTexts::title(job, true), QString::fromUtf8(each.title));
        EXPECT_EQ(GenerationTexts::progress(each.status), each.progress) << each.title;
    }
    EXPECT_EQ(GenerationTexts::title(std::nullopt, true), "Enviando o material");
    EXPECT_EQ(GenerationTexts::title(std::nullopt, false), "Retomar geração");
}

TEST(GenerationTexts, NumbersSummaryAndIssues) {
    EXPECT_EQ(GenerationTexts::entryNumber(0), "01");
    EXPECT_EQ(GenerationTexts::entryNumber(9), "10");
    EXPECT_EQ(GenerationTexts::entryNumber(10), "11");
    EXPECT_EQ(GenerationTexts::entryNumber(99), "100");
    EXPECT_EQ(GenerationTexts::reviewSummary(QStringLiteral("Faltou must_cover; ver MUST_Cover.")),
              "Faltou Pontos obrigatórios; ver Pontos obrigatórios.");
    EXPECT_EQ(GenerationTexts::issueText(
                  AIReview::Issue{0, QStringLiteral("alta"), QStringLiteral("Corte o texto.")}),
              "Slide 1: Corte o texto.");

    AIEditorialState state;
    for (const auto status :
         {AIEditorialItem::Status::pending, AIEditorialItem::Status::resolved,
          AIEditorialItem::Status::pending, AIEditorialItem::Status::dismissed}) {
        AIEditorialItem item;
        item.status = status;
        state.items.push_back(item);
    }
    EXPECT_EQ(GenerationTexts::pendingText(state), "2 pendente(s) no checklist");
}

TEST(GenerationTexts, LimitsLine) {
    EXPECT_EQ(GenerationTexts::limitsText(AIServiceLimits{120, 4, 12}),
              "De 4 a 12 slides, com até 120 caracteres por título e objetivo.");
}

}  // namespace
}  // namespace lumora
