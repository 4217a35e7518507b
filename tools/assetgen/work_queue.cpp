/*
 * Jobs wait in a deque under one mutex; a worker takes the front one and runs it with the mutex
 * released, so a job can submit more. forRows cuts a range of rows into bands, which the caller
 * and helper jobs on the lent queue claim from one atomic counter. A job's exception travels
 * through its future, a band's through the shared Bands. The lent queue is a bare pointer, so its
 * LendThreads must go first.
 */
#include "tools/assetgen/work_queue.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace ag {

WorkQueue::WorkQueue(unsigned threads) {
    if (threads < 1) threads = 1;
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::future<void> WorkQueue::submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
}

void WorkQueue::work() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Reached with no jobs only when stopping, so jobs still queued run first.
            if (jobs_.empty()) return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        task();
    }
}

namespace {

std::atomic<WorkQueue*> lent{nullptr};

// The bands of one forRows call, shared with the helper jobs, which may
// start after the call has returned: they then find no band left to take.
struct Bands {
    // The count rounds up: rows 0 to 10 in steps of 4 give (10 + 3) / 4 = 3 bands, the last of 2
    // rows.
    Bands(int from, int to, int rowsPerBand, const std::function<void(int, int)>& body)
        : first(from), last(to), step(rowsPerBand), count((to - from + rowsPerBand - 1) / rowsPerBand), rows(body) {}

    // Takes and runs bands until none is left.
    void work() {
        // A late helper draws a number past the end and never touches `rows`, whose function may
        // be gone by then.
        for (int band; (band = next.fetch_add(1)) < count;) {
            const int begin = first + band * step;
            try {
                rows(begin, std::min(last, begin + step));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failed) failed = std::current_exception();
            }
            // A failed band counts as done too, or the caller would wait for ever.
            std::lock_guard lock(mutex);
            if (++done == count) allDone.notify_all();
        }
    }

    const int first, last, step, count;
    const std::function<void(int, int)>& rows;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;
    std::exception_ptr failed;
};

}  // namespace

LendThreads::LendThreads(WorkQueue& queue) {
    WorkQueue* none = nullptr;
    // A throw here skips the destructor, so the earlier loan stays in place.
    if (!lent.compare_exchange_strong(none, &queue)) throw std::logic_error("threads already lent");
}

LendThreads::~LendThreads() { lent = nullptr; }

void forRows(int first, int last, int width, const std::function<void(int, int)>& rows, int pixels) {
    if (last <= first) return;
    const int step = std::max(1, pixels / std::max(1, width));
    WorkQueue* queue = lent.load();
    if (!queue || last - first <= step) {
        rows(first, last);
        return;
    }
    auto bands = std::make_shared<Bands>(first, last, step, rows);
    // One less, as the caller takes bands too: 8 threads and 3 bands give 2 helpers.
    const int helpers = std::min(int(queue->threads()), bands->count) - 1;
    for (int i = 0; i < helpers; ++i) queue->submit([bands] { bands->work(); });
    bands->work();
    std::unique_lock lock(bands->mutex);
    bands->allDone.wait(lock, [&] { return bands->done == bands->count; });
    if (bands->failed) std::rethrow_exception(bands->failed);
}

void waitAll(std::vector<std::future<void>>& futures) {
    std::exception_ptr first;
    for (std::future<void>& f : futures) {
        // Goes on after a failure, so every job has ended before the exception leaves.
        try {
            f.get();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

unsigned defaultThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? cores : 1;
}

unsigned parseThreadCount(const std::string& text) {
    // At most three digits keeps stoul from overflowing.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const unsigned n = unsigned(std::stoul(text));
    return n <= 256 ? n : 0;
}

}  // namespace ag
