#pragma once
// Intrusive reference counting with deferred destruction.
//
// A new object starts with no reference and is queued: whoever wants to keep
// it retains it (adding a node to a parent does). Objects whose count is zero
// are destroyed only when the release queue drains, once at the end of every
// frame, so code may keep using an object it has just let go of until then.

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() { ++refs_; }
    // Drops one reference; at zero the object waits for the end of the frame.
    void release();
    int referenceCount() const { return refs_; }

protected:
    RefCounted();
    virtual ~RefCounted();

private:
    friend class ReleaseQueue;
    int refs_ = 0;
    bool queued_ = false;
};

// Objects waiting for destruction. One queue for the whole process.
class ReleaseQueue {
public:
    // Destroys every queued object that still has no reference, including
    // those released by the destructors it runs.
    static void drain();

private:
    friend class RefCounted;
    static void enqueue(RefCounted* object);
    static void forget(RefCounted* object);
};

// Owning handle: retains on copy, releases on destruction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

}  // namespace eng
