#pragma once
// The game server's side of the wire format: the multipart form the client posts, and the signature
// that covers its parameters.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

using Params = std::map<std::string, std::string>;

// The boundary named by a "multipart/form-data; boundary=..." content type, or none.
std::optional<std::string> boundaryOf(std::string_view contentType);

// The form's fields by name. The client writes "\r\n--B\r\n" before every part and after the last one,
// with no closing "--"; a closing "--" is accepted too. None when the body is not such a form.
std::optional<Params> parseMultipart(std::string_view body, std::string_view boundary);

// MD5 (upper-case hex) over name=value pairs sorted by name, case-insensitively, followed by the secret.
// "sig" itself is never covered.
std::string signatureOf(const Params& params, std::string_view secret);

}  // namespace sandbox
