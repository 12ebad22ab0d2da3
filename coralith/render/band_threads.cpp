#include "coralith/render/band_threads.h"

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

#include <QThread>
#include <QThreadPool>

namespace coralith::BandThreads {

int parallelism() {
    return std::max(1, QThreadPool::globalInstance()->maxThreadCount());
}

void run(int count, const std::function<void(int)>& part) {
    if (count <= 0) {
        return;
    }
    QThreadPool* const pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        // A pool thread waiting on parts queued behind it could wait for itself.
        for (int i = 0; i < count; ++i) {
            part(i);
        }
        return;
    }
    std::latch done(count);
    std::vector<int> onCaller;
    for (int i = 0; i < count; ++i) {
        // tryStart: a part is never queued behind the pool's long jobs.
        const bool started = pool->tryStart([&part, &done, i] {
            part(i);
            done.count_down();
        });
        if (!started) {
            onCaller.push_back(i);
        }
    }
    for (const int i : onCaller) {
        part(i);
        done.count_down();
    }
    done.wait();
}

}  // namespace coralith::BandThreads
