// Intrusive reference counting for engine objects (nodes, actions, textures, ...).
//
// A Ref starts with a count of one held by whoever called `new`; `RefPtr::adopt` takes that
// reference over. Objects are only ever touched from the main thread, so the count is not atomic.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release()
    {
        if (--refCount_ == 0) {
            delete this;
        }
    }
    int referenceCount() const { return refCount_; }

protected:
    virtual ~Ref() = default;

private:
    int refCount_ = 1;
};

// Owning handle. Copying retains, destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership of an object someone else keeps alive.
    RefPtr(T* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get()))
    {
    }
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach())
    {
    }
    ~RefPtr()
    {
        if (object_) object_->release();
    }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over the reference a fresh `new` returns.
    static RefPtr adopt(T* fresh)
    {
        RefPtr p;
        p.object_ = fresh;
        return p;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

    T* detach() { return std::exchange(object_, nullptr); }
    void reset() { *this = RefPtr(); }

private:
    T* object_ = nullptr;
};

// Allocates T, runs init(args...), and returns null when init fails.
template <class T, class... Args>
RefPtr<T> createWithInit(Args&&... args)
{
    auto object = RefPtr<T>::adopt(new T());
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

template <class T, class U>
T* dynamicCast(U* object)
{
    return dynamic_cast<T*>(object);
}

} // namespace engine
