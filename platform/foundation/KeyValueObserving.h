#pragma once
// Key-value observation: an object tells the observers of one of its key paths of every change, at once
// and on the calling thread, with the value before and after. Every call of an observed setter counts
// as a change, also when it stores the value that was there.
//
// Observers are not held: one that has gone away is dropped and never called. Registering for a key
// path that is never set does nothing harmful, and an observer may remove itself or others while it is
// being told; an observer removed that way is not told any more.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/JsonFwd.h"

class KeyValueObservable;

// A value before or after a change: nothing, a JSON value (numbers, texts, flags) or a shared object.
class ObservedValue {
public:
    ObservedValue() = default;
    ObservedValue(const Json& value);  // NOLINT: values pass as they are
    template <class T>
    ObservedValue(std::shared_ptr<T> object)  // NOLINT
        : object_(std::move(object)), type_(typeid(T)) {}

    bool isNone() const { return !json_ && !object_; }
    // The JSON value; none when this is an object or nothing.
    const Json* json() const { return json_.get(); }
    // The object, when it is one of type T (exactly the type it was stored as); otherwise none.
    template <class T>
    std::shared_ptr<T> object() const {
        if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(object_));
    }
    const void* objectIdentity() const { return object_.get(); }

private:
    std::shared_ptr<const Json> json_;
    std::shared_ptr<const void> object_;
    std::type_index type_ = typeid(void);
};

class KeyValueObserver {
public:
    virtual ~KeyValueObserver() = default;
    virtual void observeValueForKeyPath(const std::string& keyPath, const KeyValueObservable& object,
                                        const ObservedValue& oldValue, const ObservedValue& newValue) = 0;
};

class KeyValueObservable {
public:
    KeyValueObservable() = default;
    // A copy is a new object: its observers are its own.
    KeyValueObservable(const KeyValueObservable&) {}
    KeyValueObservable& operator=(const KeyValueObservable&) { return *this; }
    virtual ~KeyValueObservable() = default;

    // Registering an observer again for the same path changes nothing: it is told once per change.
    void addObserver(const std::shared_ptr<KeyValueObserver>& observer, std::string_view keyPath);
    void removeObserver(const KeyValueObserver* observer, std::string_view keyPath);
    // Withdraws the observer from every path.
    void removeObserver(const KeyValueObserver* observer);
    bool hasObservers() const { return registry_ != nullptr; }
    bool hasObservers(std::string_view keyPath) const;

protected:
    // The setter of an observed field: stores the value and tells the path's observers. Without observers
    // it is a plain store; the values are only built when someone is listening.
    template <class Field, class Value>
    void setObserved(std::string_view keyPath, Field& field, Value&& value) {
        if (!hasObservers(keyPath)) {
            field = std::forward<Value>(value);
            return;
        }
        ObservedValue oldValue = observedForm(field);
        field = std::forward<Value>(value);
        notifyObservers(keyPath, oldValue, observedForm(field));
    }
    void notifyObservers(std::string_view keyPath, const ObservedValue& oldValue,
                         const ObservedValue& newValue);

    // How fields are handed to observers: numbers and texts as JSON, shared objects as themselves.
    static ObservedValue observedForm(const Json& value);
    static ObservedValue observedForm(const std::string& value);
    static ObservedValue observedForm(bool value);
    static ObservedValue observedForm(int32_t value);
    static ObservedValue observedForm(uint32_t value);
    static ObservedValue observedForm(int64_t value);
    static ObservedValue observedForm(uint64_t value);
    static ObservedValue observedForm(double value);
    template <class T>
    static ObservedValue observedForm(const std::shared_ptr<T>& object) {
        return ObservedValue(object);
    }

private:
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Observers = std::vector<std::weak_ptr<KeyValueObserver>>;
    using Registry = std::unordered_map<std::string, Observers, TransparentHash, std::equal_to<>>;

    bool isStillObserving(const KeyValueObserver* observer, std::string_view keyPath) const;
    void dropExpiredObservers(std::string_view keyPath);

    // Made on the first registration, so that an object nobody watches carries one empty pointer.
    std::unique_ptr<Registry> registry_;
};
