/*
 * Objects enter one process-wide queue when they are constructed and again when their count falls
 * to zero, and drain() deletes those that still have no reference. The queued_ flag keeps an
 * object from being queued twice, so one batch cannot delete it twice.
 */
#include "engine/base/ref_counted.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {
std::vector<RefCounted*>& queue() {
    static std::vector<RefCounted*> q;
    return q;
}
}  // namespace

RefCounted::RefCounted() { ReleaseQueue::enqueue(this); }

RefCounted::~RefCounted() {
    assert(refs_ == 0 && "destroyed while still referenced");
    if (queued_) ReleaseQueue::forget(this);
}

void RefCounted::release() {
    assert(refs_ > 0 && "released more often than retained");
    if (--refs_ == 0) ReleaseQueue::enqueue(this);
}

void ReleaseQueue::enqueue(RefCounted* object) {
    if (object->queued_) return;
    object->queued_ = true;
    queue().push_back(object);
}

void ReleaseQueue::forget(RefCounted* object) {
    auto& q = queue();
    auto it = std::find(q.begin(), q.end(), object);
    if (it != q.end()) *it = nullptr;
    object->queued_ = false;
}

void ReleaseQueue::drain() {
    auto& q = queue();
    while (!q.empty()) {
        std::vector<RefCounted*> batch;
        // Destructors may release further objects. Those land in the emptied queue, not in the
        // batch being walked, and the outer loop takes them next.
        batch.swap(q);
        for (RefCounted* object : batch) {
            if (!object) continue;
            // Cleared for survivors too, so that an object retained since can be queued again at
            // its next zero.
            object->queued_ = false;
            if (object->refs_ == 0) delete object;
        }
    }
}

}  // namespace eng
