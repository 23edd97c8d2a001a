#include "engine/render/DecodePool.h"

#include <algorithm>
#include <system_error>

namespace engine {

DecodePool& DecodePool::instance()
{
    static DecodePool pool;
    return pool;
}

DecodePool::DecodePool()
{
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Enough to decode a scene's images side by side without taking the machine from the frame.
    constexpr unsigned kMaxWorkers = 3;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
    for (unsigned i = 0; i < count; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // as many as could be had
        }
    }
#endif
}

DecodePool::~DecodePool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear(); // unclaimed work is done by whoever needs it, or by nobody
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

bool DecodePool::submit(std::shared_ptr<Job> job)
{
    if (workers_.empty() || !job) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void DecodePool::work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->runOnWorker();
    }
}

} // namespace engine
