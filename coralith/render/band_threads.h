// Work split into parts run at once, for drawing and encoding large bitmaps. The parts run
// on Qt's shared thread pool because that is the pool the raster paint engine checks: on
// one of its threads the engine blends its spans in place, where on any other thread it
// hands every large span batch to that pool and waits, so that concurrent bands would
// queue dozens of tiny hand-offs per shape behind one another.
#pragma once

#include <functional>

namespace coralith::BandThreads {

// The most parts worth running at once on this machine (1 or more).
int parallelism();

// Calls part(0) … part(count − 1), each once, and returns when all have returned. The
// parts run on the shared pool while it has free threads; the rest, and all of them when
// the caller is itself one of the pool's threads, run on the caller one after another. A
// single part goes to the pool too, so that its drawing stays in place.
void run(int count, const std::function<void(int)>& part);

}  // namespace coralith::BandThreads
