// Giving memory that a large job freed back to the system. The allocator keeps the free
// blocks of every arena for later use, so after a job that drew many large images the
// process would stay larger, though nothing uses the memory.
#pragma once

namespace lumora::FreedMemory {

// Returns the free pages of the arenas' free lists and the main arena's top to the system;
// call when a large job has ended. (Other threads' arenas keep their top block, up to the
// allocator's trim threshold each.)
void returnToSystem();

}  // namespace lumora::FreedMemory
