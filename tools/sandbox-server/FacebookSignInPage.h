#pragma once
// A stand-in for Facebook's sign-in page, so that the client's login dialog has something to show: a
// form that asks for a name and answers it with a Facebook login made up for that name, as JSON:
//
//   GET  /facebook/login           the form
//   POST /facebook/login  name=... {"uid": "<digits>", "session_key": "<hex>", "secret": "<hex>"}
//
// The same name always gives the same user id, so a player can sign in again as the Facebook user they
// linked; the session key and secret are new every time. An empty name gets the form again, with a word.
#include <cstdint>
#include <string>

namespace httplib {
class Server;
}

namespace sandbox {

void installFacebookSignInPage(httplib::Server& http);

// The made-up Facebook user of a name: a twelve-digit number.
uint64_t facebookUserIdOfName(const std::string& name);

}  // namespace sandbox
