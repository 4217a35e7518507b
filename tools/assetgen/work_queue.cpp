#include "tools/assetgen/work_queue.h"

#include <exception>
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
            if (jobs_.empty()) return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        task();
    }
}

void waitAll(std::vector<std::future<void>>& futures) {
    std::exception_ptr first;
    for (std::future<void>& f : futures) {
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
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const unsigned n = unsigned(std::stoul(text));
    return n <= 256 ? n : 0;
}

}  // namespace ag
