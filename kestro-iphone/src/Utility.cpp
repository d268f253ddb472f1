/*
 * Offers static routines that keep no state here but one replaceable handler for a lost
 * connection. The photo sheet and the picker work as a pair over one table: the first lists the
 * titles of the sources at hand, the second turns the tapped title back into its source. The rest
 * read loosely typed server values, show alerts, and shrink photos that are too large.
 */
#include "Utility.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/Settings.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImagePickerController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"

namespace {

const char kConnectionRequiredPicture[] = "splash_fullscreen_connection_required.png";
constexpr int kLargestPhotoSide = 480;

// The photo sources a sheet offers, in its order, with the button that stands for each.
struct PhotoSource {
    const char* buttonTitle;
    UIImagePickerControllerSourceType sourceType;
};
// The title is both the button's label and the key the picker is found by, so the titles must
// differ from each other and from "Cancel".
const PhotoSource kPhotoSources[] = {
    {"Take Photo", UIImagePickerControllerSourceType::camera},
    {"Choose Existing Photo", UIImagePickerControllerSourceType::photoLibrary},
};

std::function<void()>& connectionFailedHandler() {
    // Made on first use, so it is ready however early a handler is installed; returned by
    // reference so that the setter can assign to it.
    static std::function<void()> handler;
    return handler;
}

}  // namespace

const Json* Utility::stringIfNotEmpty(const Json* value) {
    if (value == nullptr || value->is_null()) return nullptr;
    // Only the text "" counts as empty: "0", the number 0 and false come back as they are.
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return nullptr;
    return value;
}

bool Utility::isStringTrue(const Json* value) {
    // The number 1, true and the text "true" all give no.
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == "1";
}

bool Utility::isNumber(const Json& number, int sameAsInt) {
    if (number.is_number_integer()) return number.get<int64_t>() == sameAsInt;
    if (number.is_number_unsigned())
        return sameAsInt >= 0 && number.get<uint64_t>() == static_cast<uint64_t>(sameAsInt);
    // Compared exactly, with no rounding: 1.5 equals neither 1 nor 2.
    if (number.is_number_float()) return number.get<double>() == static_cast<double>(sameAsInt);
    return false;
}

std::string Utility::md5(std::string_view text) {
    // Cuts the view without copying: the five bytes "ab", zero, "cd" are digested as "ab".
    const size_t zero = text.find('\0');
    return md5UpperHex(zero == std::string_view::npos ? text : text.substr(0, zero));
}

std::string Utility::getUDID() {
    return deviceIdentifier(Settings::current().dataDirectory);
}

void Utility::alertWithTitle(const std::string& title, const std::string& message) {
    UIAlertView::create(title, message, nullptr, std::string("Ok"))->show();
}

void Utility::displayWithTitle(const std::string& title, const std::string& message,
                               const std::shared_ptr<UIAlertViewDelegate>& delegate,
                               const std::string& cancelButtonTitle,
                               const std::optional<std::string>& otherButtonTitles) {
    std::vector<std::string> others;
    if (otherButtonTitles) others.push_back(*otherButtonTitles);
    UIAlertView::create(title, message, delegate, cancelButtonTitle, others)->show();
}

void Utility::internetConnectionFailed() {
    // Calling an empty `std::function` throws, so the test lets a failure before any handler is
    // installed pass quietly.
    if (auto& handler = connectionFailedHandler()) handler();
}

void Utility::setInternetConnectionFailedHandler(std::function<void()> handler) {
    connectionFailedHandler() = std::move(handler);
}

void Utility::showConnectionRequiredPicture() {
    const auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    auto picture = std::make_shared<UIImageView>(UIImage::imageNamed(kConnectionRequiredPicture));
    // The client has stopped: the picture takes every touch, so nothing under it can still be tapped.
    picture->setUserInteractionEnabled(true);
    window->addSubview(picture);
}

std::shared_ptr<UIActionSheet> Utility::generateCameraChooserActionSheetWithTitle(
    const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate) {
    std::vector<std::string> sources;
    for (const auto& source : kPhotoSources) {
        // Leaving a source out moves the later buttons up: without a camera, "Choose Existing
        // Photo" comes first instead of second. That is why the picker goes by title and not by
        // index.
        if (UIImagePickerController::isSourceTypeAvailable(source.sourceType))
            sources.push_back(source.buttonTitle);
    }
    return std::make_shared<UIActionSheet>(title, delegate, std::string("Cancel"), std::nullopt, sources);
}

std::shared_ptr<UIImagePickerController> Utility::generateImagePickerWithActionSheet(
    const UIActionSheet& actionSheet, int clickedButtonAtIndex,
    const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) {
    const std::string tapped = actionSheet.buttonTitleAtIndex(clickedButtonAtIndex);
    for (const auto& source : kPhotoSources) {
        // The source is asked for again here, so a title alone is not enough to get a picker.
        // "Cancel" matches no entry and falls through to the null below.
        if (tapped != source.buttonTitle ||
            !UIImagePickerController::isSourceTypeAvailable(source.sourceType))
            continue;
        auto picker = std::make_shared<UIImagePickerController>();
        picker->setSourceType(source.sourceType);
        picker->setDelegate(delegate);
        return picker;
    }
    return nullptr;
}

// Pictures here are decoded upright, so only the size may need to change.
std::shared_ptr<UIImage> Utility::scaleAndRotateImage(const std::shared_ptr<UIImage>& image) {
    if (!image) return nullptr;
    const int width = image->pixelWidth(), height = image->pixelHeight();
    const int longer = std::max(width, height);
    // Never scales up: a small photo comes back as the same object, not a copy.
    if (longer <= kLargestPhotoSide) return image;
    const double factor = static_cast<double>(kLargestPhotoSide) / longer;
    const double scale = image->scale();
    // Rounded in pixels, then divided by the scale to give points. For 1200 by 900 pixels at scale
    // 2 the factor is 0.4, giving 480 by 360 pixels, or 240 by 180 points. The lower bound of 1
    // keeps a very thin photo drawable: 2000 by 1 would otherwise round to a height of 0.
    const CGSize size = CGSizeMake(std::max(1.0, std::round(width * factor)) / scale,
                                   std::max(1.0, std::round(height * factor)) / scale);
    UIGraphicsBeginImageContext(size, scale);
    UIGraphicsGetCurrentContext()->drawImageInRect(*image, CGRectMake(0, 0, size.width, size.height));
    // Taken before the context ends, since there is no current image to take from it afterwards.
    auto scaled = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return scaled;
}
