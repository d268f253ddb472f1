/*
 * Keeps the one shared kit in a function-local static: null until install is called, and replaced
 * by each later install.
 */
#include "platform/kits/FacebookKit.h"

#include <utility>

namespace {

std::shared_ptr<FacebookKit>& installedKit() {
    static std::shared_ptr<FacebookKit> kit;
    return kit;
}

}  // namespace

std::shared_ptr<FacebookKit> FacebookKit::installed() {
    return installedKit();
}

void FacebookKit::install(std::shared_ptr<FacebookKit> kit) {
    installedKit() = std::move(kit);
}
