// Fuzzes the reader of a document's editorial state (checklist and conversations). A state
// either reads or fails as a whole; one that reads writes itself and reads back equal.
#include "ai/records/ai_editorial_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<AIEditorialState> state = AIEditorialState::decode(bytes);
    if (!state) {
        return 0;
    }
    const std::optional<QByteArray> written = state->encoded();
    if (!written) {
        return 0;  // a real number the writer has no form for
    }
    const std::optional<AIEditorialState> reread = AIEditorialState::decode(*written);
    if (!reread || !(*reread == *state) || reread->encoded() != written) {
        std::abort();
    }
    return 0;
}
