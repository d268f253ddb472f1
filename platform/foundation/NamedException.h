#pragma once
// The platform's named exceptions: a name that says what kind of fault it is and a reason for people.
#include <stdexcept>
#include <string>

class NamedException : public std::runtime_error {
public:
    NamedException(std::string name, std::string reason);

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

    // A hook that a subclass must supply and did not.
    static NamedException methodNotDefined();
    // A caller broke the rules of an object (a table whose rows do not add up, say).
    static NamedException internalInconsistency(std::string reason);

private:
    std::string name_;
    std::string reason_;
};

inline constexpr const char* kMethodNotDefinedException = "Method Not Defined Exception";
inline constexpr const char* kMethodNotDefinedReason = "Error, attempting to call an undefined method.";
inline constexpr const char* kInternalInconsistencyException = "NSInternalInconsistencyException";
