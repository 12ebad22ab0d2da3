// The service as the editorial assistant and the assisted-creation workspace use it. Every
// operation blocks its thread until the reply is read, so callers run it on a pool thread
// and never on the main thread; it throws AIError with the sentence to show, or
// CancellationError once `cancel` is cancelled.
#pragma once

#include <QString>

#include "ai/records/ai_assist_reply.h"
#include "ai/records/ai_assist_request.h"
#include "ai/records/ai_brief.h"
#include "ai/records/ai_generation_request.h"
#include "ai/records/ai_job.h"
#include "ai/records/ai_outline.h"
#include "ai/records/ai_service_limits.h"
#include "platform/cancellation.h"

namespace lumora {

class AIService {
  public:
    virtual ~AIService() = default;

    // The limits the service grants; throws "O acesso à assistência não está ativo." when
    // the access is not active.
    virtual AIServiceLimits checkAccess(const CancellationToken& cancel) const = 0;
    virtual AIBriefQuestion briefingQuestion(const AIBrief& brief,
                                             const CancellationToken& cancel) const = 0;
    // Sends nothing unless request.validate() passes; `key` makes a repeated creation safe.
    virtual AIJob create(const AIGenerationRequest& request, const QString& key,
                         const CancellationToken& cancel) const = 0;
    // The job calls send nothing for an id that is not a hyphenated UUID ("Identificador de
    // trabalho inválido.").
    virtual AIJob job(const QString& id, const CancellationToken& cancel) const = 0;
    virtual AIJob confirmOutline(const QString& id, const AIOutline& outline,
                                 const CancellationToken& cancel) const = 0;
    virtual AIJob cancel(const QString& id, const CancellationToken& cancel) const = 0;
    virtual AIAssistReply assist(const AIAssistRequest& request,
                                 const CancellationToken& cancel) const = 0;
};

}  // namespace lumora
