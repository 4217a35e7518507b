#pragma once
// A small pool of threads that runs jobs in the order they were queued. Jobs
// must not depend on each other: each writes its own files and keeps what it
// made in its own part of the output, so the result does not depend on which
// thread runs what, or when.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ag {

class WorkQueue {
public:
    // threads >= 1; with one thread the jobs run one after another, in order.
    explicit WorkQueue(unsigned threads);
    // Finishes the queued jobs, then stops the threads.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Queues a job; the future rethrows whatever it threw. Never wait on a
    // future from inside a job: with one thread that waits for ever.
    std::future<void> submit(std::function<void()> job);

    unsigned threads() const { return unsigned(workers_.size()); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Lends a queue's threads to forRows while it lives; one at a time.
class LendThreads {
public:
    explicit LendThreads(WorkQueue& queue);
    ~LendThreads();
    LendThreads(const LendThreads&) = delete;
    LendThreads& operator=(const LendThreads&) = delete;
};

// Calls rows(begin, end) over [first, last) in bands of about `pixels` per
// band for a picture `width` wide, on the lent queue's idle threads and on
// the caller's; returns once every band is done. The bands must touch
// disjoint memory. Safe inside a job: the caller works through the bands
// itself, so it only ever waits for bands already running. Without a lent
// queue, or for a single band, it runs in place.
void forRows(int first, int last, int width, const std::function<void(int, int)>& rows, int pixels = 24576);

// Waits for every future in order and rethrows the first failure among them.
void waitAll(std::vector<std::future<void>>& futures);

// One thread a core.
unsigned defaultThreadCount();
// A thread count written as a whole number from 1 to 256; 0 when it is not one.
unsigned parseThreadCount(const std::string& text);

}  // namespace ag
