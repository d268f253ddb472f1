#pragma once
// The delegate form of a server call: told the answer with its response code, or that the answer was
// unusable. Both are always answered.
#include <string>

#include "platform/foundation/JsonFwd.h"

class RestResponseDelegate {
public:
    virtual ~RestResponseDelegate() = default;
    virtual void remoteMethodDidLoad(const std::string& method, int responseCode,
                                     const Json& parsedResponse) = 0;
    virtual void remoteMethodDidFail(const std::string& method) = 0;
};
