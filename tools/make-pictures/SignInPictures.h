#pragma once

#include <string>

// The pictures of the way in: the sign-in splash, the account-creation and after-adoption backdrops and
// their buttons. Written into the bundle folder given.
void writeSignInPictures(const std::string& bundleFolder);
