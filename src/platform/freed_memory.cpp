#include "platform/freed_memory.h"

#include <malloc.h>

namespace lumora::FreedMemory {

void returnToSystem() {
    malloc_trim(0);
}

}  // namespace lumora::FreedMemory
