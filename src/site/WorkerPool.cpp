/*
 * Spreads numbered items over a QThreadPool. run starts one task per thread, at most one per item,
 * and each task takes the next index from a shared atomic counter until none are left, while the
 * caller waits.
 */
#include "site/WorkerPool.h"

#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>

namespace morvane {

WorkerPool::WorkerPool(int threads)
{
    if (threads <= 0)
        threads = qEnvironmentVariableIntValue("MORVANE_BUILD_THREADS");
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    m_pool.setMaxThreadCount(std::max(threads, 1));
}

WorkerPool::~WorkerPool()
{
    m_pool.waitForDone();
}

void WorkerPool::run(qsizetype count, const std::function<void(qsizetype)>& work,
                     const std::function<void(qsizetype)>& tick, int tickMilliseconds)
{
    if (count <= 0)
        return;
    // Both counters live on this stack and the tasks capture them by reference, so run must not
    // return before the pool is done.
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> done = 0;
    const int workers = int(std::min<qsizetype>(m_pool.maxThreadCount(), count));
    for (int n = 0; n < workers; ++n) {
        m_pool.start([&] {
            for (qsizetype item = next++; item < count; item = next++) {
                work(item);
                ++done;
            }
        });
    }
    if (!tick) {
        m_pool.waitForDone();
        return;
    }
    while (!m_pool.waitForDone(tickMilliseconds))
        tick(done.load());
}

} // namespace morvane
