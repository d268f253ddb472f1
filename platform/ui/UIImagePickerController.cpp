/*
 * Reports every photo source as unavailable, whichever one is asked for.
 */
#include "platform/ui/UIImagePickerController.h"

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType) {
    return false;
}
