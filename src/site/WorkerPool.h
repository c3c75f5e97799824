#pragma once

#include <QThreadPool>
#include <functional>

namespace morvane {

// The worker threads of one build: a number of independent items shared out over them, each
// item taken by the next thread that is free.
class WorkerPool final {
public:
    // `threads` workers; 0 for one per core (or MORVANE_BUILD_THREADS when that is set).
    explicit WorkerPool(int threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threadCount() const { return m_pool.maxThreadCount(); }

    // Runs `work` once for every item from 0 to count - 1 and returns when all are done. While it
    // waits, `tick` (when given) is called on the calling thread with the number of items done,
    // at most every `tickMilliseconds`.
    void run(qsizetype count, const std::function<void(qsizetype)>& work,
             const std::function<void(qsizetype)>& tick = {}, int tickMilliseconds = 50);

private:
    QThreadPool m_pool;
};

} // namespace morvane
