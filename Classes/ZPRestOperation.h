#pragma once
// The game's operation for server calls: answers with the codes 5, 6 and 7 reach nobody.
#include "RestOperation.h"

class ZPRestOperation : public RestOperation {
public:
    bool preProcessResponse(const Json& responseCode, const Json& parsedResponse) override;
};
