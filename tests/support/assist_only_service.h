// An in-process service for the editorial assistant's tests and benchmarks: subclasses answer
// questions; every other call is a fault of the code under test and fails loudly.
#pragma once

#include "ai/ai_service.h"
#include "platform/ai_error.h"

namespace lumora::testing {

class AssistOnlyService : public AIService {
  public:
    AIServiceLimits checkAccess(const CancellationToken&) const override { unexpected(); }
    AIBriefQuestion briefingQuestion(const AIBrief&, const CancellationToken&) const override {
        unexpected();
    }
    AIJob create(const AIGenerationRequest&, const QString&,
                 const CancellationToken&) const override {
        unexpected();
    }
    AIJob job(const QString&, const CancellationToken&) const override { unexpected(); }
    AIJob confirmOutline(const QString&, const AIOutline&,
                         const CancellationToken&) const override {
        unexpected();
    }
    AIJob cancel(const QString&, const CancellationToken&) const override { unexpected(); }

  private:
    [[noreturn]] static void unexpected() { throw AIError(QStringLiteral("Chamada inesperada.")); }
};

}  // namespace lumora::testing
