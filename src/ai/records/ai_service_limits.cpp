#include "ai/records/ai_service_limits.h"

#include "platform/ai_error.h"

namespace lumora {

AIJSON::Value AIServiceLimits::json() const {
    return {{"line", line}, {"slide_count_max", slideCountMax}, {"slide_count_min", slideCountMin}};
}

AIServiceLimits AIServiceLimits::read(AIRecordReader& reader) {
    const AIServiceLimits defaults;
    const AIServiceLimits limits{reader.integer("line", defaults.line),
                                 reader.integer("slideCountMin", defaults.slideCountMin),
                                 reader.integer("slideCountMax", defaults.slideCountMax)};
    if (limits.line < 1 || limits.slideCountMin < 1 ||
        limits.slideCountMax < limits.slideCountMin) {
        throw AIError(QStringLiteral("O serviço informou limites de edição inválidos."));
    }
    return limits;
}

}  // namespace lumora
