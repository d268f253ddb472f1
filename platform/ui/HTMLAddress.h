#pragma once
// Addresses as a page uses them: relative ones resolved against the page's base, file URLs turned into
// paths, and form fields encoded the way browsers send them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

// `reference` resolved against `base`; an empty base leaves it as written.
std::string resolveHTMLAddress(const std::string& base, const std::string& reference);
// The path of a "file:" URL with its escapes decoded, or nothing for any other address.
std::optional<std::string> filePathOfURL(const std::string& url);
// An http or https address: one that is fetched over the network.
bool isNetworkAddress(const std::string& url);
// The bytes of the file a "file:" URL names, or nothing when it is no file URL or cannot be read.
std::optional<std::string> contentsOfFileURL(const std::string& url);
// application/x-www-form-urlencoded: blanks become "+", everything but letters, digits and "*-._" %XX.
std::string formURLEncoded(const std::vector<std::pair<std::string, std::string>>& fields);
// The address with its query (and fragment) replaced by `query`.
std::string addressWithQuery(const std::string& address, const std::string& query);
