#include "ZPRestOperation.h"

#include "Utility.h"

// The server sends these codes for answers that are not meant for the screen that called; what they mean
// is the server's business, so they are dropped without a word to anyone.
bool ZPRestOperation::preProcessResponse(const Json& responseCode, const Json&) {
    for (int dropped : {5, 6, 7}) {
        if (Utility::isNumber(responseCode, dropped)) return false;
    }
    return true;
}
