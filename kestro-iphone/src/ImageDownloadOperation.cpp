/*
 * Keeps the caller's callback with the request, then hands it the picture built from the received
 * bytes and the requested address.
 */
#include "ImageDownloadOperation.h"

#include "platform/graphics/UIImage.h"

void ImageDownloadOperation::initWithRequest(URLRequest request, const FinishedAction& finished) {
    setRequest(std::move(request));
    finishedSelector_ = finished.held();
}

void ImageDownloadOperation::runFinishedSelector() {
    finishedSelector_(UIImage::imageWithData(receivedData()), request()->url().absoluteString());
}
