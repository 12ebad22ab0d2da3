// Fuzzes the readers of the service's replies and the key mapping. The first byte picks the
// reader; the rest is the reply body. Every reader must either give a record or fail with
// its own error, and a record it gives must write itself and read back equal.
#include "ai/records/ai_assist_reply.h"
#include "ai/records/ai_brief.h"
#include "ai/records/ai_generation_request.h"
#include "ai/records/ai_job.h"
#include "ai/records/ai_service_limits.h"
#include "platform/ai_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace lumora;

template <typename T>
void roundTrip(const QByteArray& body) {
    std::optional<T> record;
    try {
        record = AIRecordReader::decode<T>(body, &T::read);
    } catch (const AIRecordDecodingError&) {
        return;
    } catch (const AIError&) {
        return;
    }
    const std::optional<QByteArray> written = AIJSON::encode(record->json());
    if (!written) {
        return;  // a real number the writer has no form for
    }
    const T reread = AIRecordReader::decode<T>(*written, &T::read);
    // Reals written in their shortest form read back equal; NaN never parses.
    if (!(reread == *record)) {
        std::abort();
    }
}

void keys(std::string_view text) {
    // Written keys hold no capital; a key without "_" names its field unchanged.
    for (const char c : AIJSON::snakeCaseKey(text)) {
        if (c >= 'A' && c <= 'Z') {
            std::abort();
        }
    }
    if (text.find('_') == std::string_view::npos && AIJSON::fieldName(text) != text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 6) {
        case 0:
            roundTrip<AIServiceLimits>(body);
            break;
        case 1:
            roundTrip<AIJob>(body);
            break;
        case 2:
            roundTrip<AIAssistReply>(body);
            break;
        case 3:
            roundTrip<AIGenerationRequest>(body);
            break;
        case 4:
            roundTrip<AIBriefQuestion>(body);
            break;
        default:
            keys(std::string_view(body.constData(), size_t(body.size())));
            break;
    }
    return 0;
}
