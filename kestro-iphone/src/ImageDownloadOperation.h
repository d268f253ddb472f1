#pragma once
// A remote operation that fetches a picture: the finished callback gets the picture made from the bytes
// (none when they are no picture) and the address it was asked for. There is no unusable answer, so
// there is no failed callback; a lost connection stops the client like any other.
#include <memory>
#include <string>

#include "RemoteOperation.h"
#include "platform/foundation/TargetAction.h"

class UIImage;

class ImageDownloadOperation : public RemoteOperation {
public:
    using FinishedAction = TargetAction<const std::shared_ptr<UIImage>&, const std::string&>;

    ImageDownloadOperation() = default;

    // The target is held until the operation goes away.
    void initWithRequest(URLRequest request, const FinishedAction& finished);

protected:
    void runFinishedSelector() override;

private:
    FinishedAction finishedSelector_;
};
