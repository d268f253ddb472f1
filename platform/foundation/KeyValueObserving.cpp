/*
 * Keeps, for each key path, the observers to tell when an object's field changes, and calls them
 * directly from the setter. An observed setter asks `hasObservers` first; only when the path has
 * an entry does it build old and new values with `observedForm` and pass them to
 * `notifyObservers`. The registry holds weak references, and expired ones are swept out when a
 * path is added to, removed from or notified. Nothing here locks, so registering and notifying on
 * one object must not overlap between threads.
 */
#include "platform/foundation/KeyValueObserving.h"

#include <algorithm>

#include "platform/foundation/Json.h"

namespace {

bool isObserver(const std::weak_ptr<KeyValueObserver>& entry, const KeyValueObserver* observer) {
    // A dead entry never matches, even when a new observer now lives at the old one's address.
    const auto strong = entry.lock();
    return strong && strong.get() == observer;
}

}  // namespace

// The value is copied once into shared immutable storage, so copies of this object are cheap and a
// later change of the field cannot alter what observers were given.
ObservedValue::ObservedValue(const Json& value) : json_(std::make_shared<const Json>(value)) {}

void KeyValueObservable::addObserver(const std::shared_ptr<KeyValueObserver>& observer,
                                     std::string_view keyPath) {
    if (!observer) return;
    if (!registry_) registry_ = std::make_unique<Registry>();
    auto entry = registry_->find(keyPath);
    if (entry == registry_->end()) entry = registry_->emplace(std::string(keyPath), Observers{}).first;
    Observers& observers = entry->second;
    // Sweeping first keeps dead entries from piling up on a path whose observers come and go
    // without withdrawing.
    std::erase_if(observers, [](const auto& weak) { return weak.expired(); });
    if (std::none_of(observers.begin(), observers.end(),
                     [&](const auto& weak) { return isObserver(weak, observer.get()); })) {
        observers.push_back(observer);
    }
}

void KeyValueObservable::removeObserver(const KeyValueObserver* observer, std::string_view keyPath) {
    if (!registry_) return;
    const auto entry = registry_->find(keyPath);
    if (entry == registry_->end()) return;
    std::erase_if(entry->second,
                  [&](const auto& weak) { return weak.expired() || isObserver(weak, observer); });
    // `hasObservers` only looks for the entry, so one left with an empty list would make setters
    // build values for nobody.
    if (entry->second.empty()) registry_->erase(entry);
    if (registry_->empty()) registry_.reset();
}

void KeyValueObservable::removeObserver(const KeyValueObserver* observer) {
    if (!registry_) return;
    for (auto entry = registry_->begin(); entry != registry_->end();) {
        std::erase_if(entry->second,
                      [&](const auto& weak) { return weak.expired() || isObserver(weak, observer); });
        // `erase` returns the following entry, since an erased iterator may not be advanced.
        entry = entry->second.empty() ? registry_->erase(entry) : std::next(entry);
    }
    if (registry_->empty()) registry_.reset();
}

bool KeyValueObservable::hasObservers(std::string_view keyPath) const {
    return registry_ && registry_->find(keyPath) != registry_->end();
}

void KeyValueObservable::notifyObservers(std::string_view keyPath, const ObservedValue& oldValue,
                                         const ObservedValue& newValue) {
    if (!registry_) return;
    const auto entry = registry_->find(keyPath);
    if (entry == registry_->end()) return;
    // Observers may register and withdraw while they are told: walk a copy, and before each call ask
    // whether the observer is still registered for this path.
    const Observers snapshot = entry->second;
    const std::string path(keyPath);
    for (const auto& weak : snapshot) {
        // The strong reference keeps the observer alive through its own call, even if its last
        // other owner lets go of it there.
        const auto observer = weak.lock();
        if (!observer) continue;
        if (!isStillObserving(observer.get(), keyPath)) continue;
        observer->observeValueForKeyPath(path, *this, oldValue, newValue);
    }
    // Looks the path up again, because an observer that withdrew during its call may have erased
    // `entry` or the whole registry.
    dropExpiredObservers(keyPath);
}

bool KeyValueObservable::isStillObserving(const KeyValueObserver* observer, std::string_view keyPath) const {
    if (!registry_) return false;
    const auto entry = registry_->find(keyPath);
    if (entry == registry_->end()) return false;
    return std::any_of(entry->second.begin(), entry->second.end(),
                       [&](const auto& weak) { return isObserver(weak, observer); });
}

void KeyValueObservable::dropExpiredObservers(std::string_view keyPath) {
    if (!registry_) return;
    const auto entry = registry_->find(keyPath);
    if (entry == registry_->end()) return;
    std::erase_if(entry->second, [](const auto& weak) { return weak.expired(); });
    if (entry->second.empty()) registry_->erase(entry);
    if (registry_->empty()) registry_.reset();
}

ObservedValue KeyValueObservable::observedForm(const Json& value) {
    return ObservedValue(value);
}
ObservedValue KeyValueObservable::observedForm(const std::string& value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(bool value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(int32_t value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(uint32_t value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(int64_t value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(uint64_t value) {
    return ObservedValue(Json(value));
}
ObservedValue KeyValueObservable::observedForm(double value) {
    return ObservedValue(Json(value));
}
