// Intrusive reference counting for engine objects (nodes, actions, textures, ...).
//
// A Ref starts with a count of one held by whoever called `new`; `RefPtr::adopt` takes that
// reference over. Objects are only ever touched from the main thread, so the count is not atomic.
//
// RefPtr is strict on purpose: it never turns into a raw pointer on its own (`Node* n =
// Node::create();` would dangle), a raw pointer becomes one only by an explicit construction, and a
// downcast needs staticPointerCast/dynamicPointerCast. Calls that take an object for a moment (or
// retain it themselves) take a Borrowed<T>, which accepts a raw pointer and any RefPtr alike, so
// `addChild(Sprite::create(...))` needs no `.get()`.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Const, so that a holder of a read-only object (a frame's batch) can keep it alive.
    void retain() const { ++refCount_; }
    void release() const
    {
        if (--refCount_ == 0) {
            delete this;
        }
    }
    int referenceCount() const { return refCount_; }

protected:
    virtual ~Ref() = default;

private:
    mutable int refCount_ = 1;
};

// Owning handle. Copying retains, destruction releases.
template <class T> class Borrowed;

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership of an object someone else keeps alive.
    explicit RefPtr(T* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    // Upcasts only; a downcast goes through staticPointerCast or dynamicPointerCast.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get()))
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach())
    {
    }
    // A callee keeping what it was lent.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const Borrowed<U>& object) : RefPtr(static_cast<T*>(object.get()))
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

    // Hands the reference over to the caller, who must release it.
    [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }
    void reset() { *this = RefPtr(); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.object_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

// A pointer parameter that takes a raw pointer or any RefPtr to T (or a subclass) without `.get()`.
// It owns nothing: the callee retains what it keeps. Only ever a parameter, never stored.
template <class T> class Borrowed {
public:
    Borrowed(std::nullptr_t) {}
    Borrowed(T* object) : object_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Borrowed(const RefPtr<U>& object) : object_(object.get())
    {
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

// Allocates T, runs init(args...), and returns null when init fails.
template <class T, class... Args> RefPtr<T> createWithInit(Args&&... args)
{
    auto object = RefPtr<T>::adopt(new T());
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

// A RefPtr to the same object as a type the caller knows it has.
template <class T, class U> RefPtr<T> staticPointerCast(const RefPtr<U>& object)
{
    return RefPtr<T>(static_cast<T*>(object.get()));
}

// A RefPtr to the same object when it is a T, else null.
template <class T, class U> RefPtr<T> dynamicPointerCast(const RefPtr<U>& object)
{
    return RefPtr<T>(dynamic_cast<T*>(object.get()));
}

template <class T, class U> T* dynamicCast(U* object)
{
    return dynamic_cast<T*>(object);
}

} // namespace engine
