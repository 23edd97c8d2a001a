// The one small pool of threads that decodes image files ahead of drawing, shared by every
// texture: a prefetch queues its work here instead of starting a thread of its own (a scene's
// dozens of images once meant dozens of threads at once, each spreading the heap over an arena).
//
// A job is claimed once, by a worker or by whoever needs its result first, so a texture drawn
// before a worker got to it decodes on the spot instead of waiting behind the queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DecodePool {
public:
    // Work for a worker: run() is called at most once, on a worker thread.
    struct Job {
        virtual ~Job() = default;
        virtual void runOnWorker() = 0;
    };

    static DecodePool& instance();
    // False when the pool has no thread (a browser build without threads, or none could be
    // made): the caller then does the work itself when it needs it.
    bool submit(std::shared_ptr<Job> job);
    std::size_t threadCount() const { return workers_.size(); }

    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

private:
    DecodePool();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
