#pragma once
// Small routines that the library and the game share: reading server values, the device identifier,
// digests, alerts, stopping the client when the connection is lost, and photos.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/JsonFwd.h"

class UIActionSheet;
class UIActionSheetDelegate;
class UIAlertViewDelegate;
class UIImage;
class UIImagePickerController;
class UIImagePickerControllerDelegate;

class Utility {
public:
    Utility() = delete;

    // None (a null pointer) for none, the JSON null and the empty text; otherwise the value itself.
    static const Json* stringIfNotEmpty(const Json* value);
    // Yes only for the text "1".
    static bool isStringTrue(const Json* value);
    // Yes when the number equals the integer in value (1 and 1.0 both equal 1).
    static bool isNumber(const Json& number, int sameAsInt);
    // The MD5 digest of the text's UTF-8 bytes up to the first zero byte, as 32 upper-case hex digits.
    static std::string md5(std::string_view text);
    // The device's identifier: made once for the installation and kept in its data folder.
    static std::string getUDID();

    // The library's alert: the title, the message and one button "Ok"; nobody hears of the tap.
    static void alertWithTitle(const std::string& title, const std::string& message);
    // An alert with a cancel button and at most one other; the delegate (not held) hears which was tapped.
    static void displayWithTitle(const std::string& title, const std::string& message,
                                 const std::shared_ptr<UIAlertViewDelegate>& delegate,
                                 const std::string& cancelButtonTitle,
                                 const std::optional<std::string>& otherButtonTitles);

    // Stops the client after a lost connection, by the handler the application installs at start
    // (`showConnectionRequiredPicture`); until then, and in tests that do not care, it shows nothing.
    static void internetConnectionFailed();
    static void setInternetConnectionFailedHandler(std::function<void()> handler);
    // Covers the key window (else the first window) with the connection-required picture for the rest of
    // the run; every further failure lays another copy on top.
    static void showConnectionRequiredPicture();

    // A sheet offering the photo sources the device has ("Take Photo", "Choose Existing Photo"), and
    // "Cancel" last.
    static std::shared_ptr<UIActionSheet> generateCameraChooserActionSheetWithTitle(
        const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate);
    // The picker for the source of the tapped button; none for "Cancel" or a source the device lacks.
    static std::shared_ptr<UIImagePickerController> generateImagePickerWithActionSheet(
        const UIActionSheet& actionSheet, int clickedButtonAtIndex,
        const std::shared_ptr<UIImagePickerControllerDelegate>& delegate);
    // The photo upright and scaled down so that its longer side is at most 480 pixels.
    static std::shared_ptr<UIImage> scaleAndRotateImage(const std::shared_ptr<UIImage>& image);
};
