// Giving memory that a large job freed back to the system. The allocator keeps the free
// blocks of every arena for later use, so after a job that drew many large images the
// process would stay larger, though nothing uses the memory.
#pragma once

#include <functional>

namespace lumora::FreedMemory {

// Returns the free pages of the arenas' free lists and the main arena's top to the system;
// call when a large job has ended. (Other threads' arenas keep their top block, up to the
// allocator's trim threshold each.)
void returnToSystem();

// For a job whose worker threads made what it leaves behind: runs `release`, which frees
// it, while every arena gives the free memory at its top back as blocks are freed into it,
// then returns the rest as returnToSystem() does. A worker thread's arena gives its top back
// only on such a free (trimming reaches the main arena's top alone), and otherwise keeps up
// to the trim threshold free, which the allocator raises to twice the largest block it has
// freed: tens of megabytes per thread once a page image has come and gone.
void returnToSystem(const std::function<void()>& release);

}  // namespace lumora::FreedMemory
