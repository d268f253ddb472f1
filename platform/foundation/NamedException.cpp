/*
 * Builds exceptions whose `what()` reads "name: reason" while both parts stay available
 * separately.
 */
#include "platform/foundation/NamedException.h"

// The base is initialised first, so it reads both strings before they are moved.
NamedException::NamedException(std::string name, std::string reason)
    : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}

NamedException NamedException::methodNotDefined() {
    return NamedException(kMethodNotDefinedException, kMethodNotDefinedReason);
}

NamedException NamedException::internalInconsistency(std::string reason) {
    return NamedException(kInternalInconsistencyException, std::move(reason));
}
