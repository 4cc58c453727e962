#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// Keeps released objects for reuse. Get takes an inactive one (or creates one) and runs the take
// action; Release runs the release action and keeps the object, unless maxSize objects are already
// kept, in which case the destroy action ends it. With collectionCheck a second release of a kept
// object is refused before any action runs.
template <class T>
class ObjectPool {
public:
    using CreateFunc = std::function<T()>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(CreateFunc createFunc, Action actionOnGet = nullptr, Action actionOnRelease = nullptr,
                        Action actionOnDestroy = nullptr, bool collectionCheck = true,
                        int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(createFunc)),
          onGet_(std::move(actionOnGet)),
          onRelease_(std::move(actionOnRelease)),
          onDestroy_(std::move(actionOnDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize) {
        if (!create_) throw std::invalid_argument("createFunc must not be empty.");
        if (maxSize <= 0) throw std::invalid_argument("Max Size must be greater than 0");
        inactive_.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T element = [&] {
            if (inactive_.empty()) {
                T made = create_();
                ++countAll_;
                return made;
            }
            T kept = std::move(inactive_.back());
            inactive_.pop_back();
            return kept;
        }();
        if (onGet_) onGet_(element);
        return element;
    }

    void Release(T element) {
        if (collectionCheck_ && std::find(inactive_.begin(), inactive_.end(), element) != inactive_.end())
            throw std::invalid_argument(
                "Trying to release an object that has already been released to the pool.");
        if (onRelease_) onRelease_(element);
        if (static_cast<int>(inactive_.size()) < maxSize_) {
            inactive_.push_back(std::move(element));
        } else {
            // Beyond the pool's size: the object ends here and is no longer counted.
            --countAll_;
            if (onDestroy_) onDestroy_(element);
        }
    }

    // Destroys every kept object. Objects that are out keep counting as active and may still come back.
    void Clear() {
        std::vector<T> kept;
        kept.swap(inactive_);
        countAll_ -= static_cast<int>(kept.size());
        if (onDestroy_)
            for (T& element : kept) onDestroy_(element);
    }

    int CountAll() const { return countAll_; }
    int CountActive() const { return countAll_ - CountInactive(); }
    int CountInactive() const { return static_cast<int>(inactive_.size()); }

private:
    CreateFunc create_;
    Action onGet_;
    Action onRelease_;
    Action onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> inactive_;
};

}  // namespace engine
