// The achievement indices waiting for their banner, oldest first. Fixed capacity, so unlocking an
// achievement in the middle of a frame allocates nothing; every achievement fits once, which is
// all a process can unlock.
#pragma once

#include <array>
#include <cstddef>

namespace gillwick {

class BannerQueue {
public:
    static constexpr std::size_t kCapacity = 32;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // The oldest entry; -1 when empty.
    int front() const { return empty() ? -1 : entries_[head_]; }
    // False (and nothing queued) when full.
    bool push_back(int achievement)
    {
        if (size_ == kCapacity) return false;
        entries_[(head_ + size_) % kCapacity] = achievement;
        ++size_;
        return true;
    }
    void pop_front()
    {
        if (empty()) return;
        head_ = (head_ + 1) % kCapacity;
        --size_;
    }
    void clear() { head_ = size_ = 0; }

private:
    std::array<int, kCapacity> entries_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace gillwick
