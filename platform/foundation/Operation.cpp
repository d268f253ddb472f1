/*
 * Announces flag changes to observers; call after the flag has flipped, since the old value is
 * taken as its opposite.
 */
#include "platform/foundation/Operation.h"

#include "platform/foundation/Json.h"

void Operation::didChangeExecuting() {
    const bool now = isExecuting();
    notifyObservers(kIsExecutingKey, Json(!now), Json(now));
}

void Operation::didChangeFinished() {
    const bool now = isFinished();
    notifyObservers(kIsFinishedKey, Json(!now), Json(now));
}
