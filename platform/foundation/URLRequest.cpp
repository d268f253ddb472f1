/*
 * Stores header fields in a map whose case-insensitive order serves both setting and lookup.
 */
#include "platform/foundation/URLRequest.h"

#include "platform/foundation/Conversions.h"

bool URLRequest::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return compareCaseInsensitive(a, b) < 0;
}

URLRequest::URLRequest(URL url, double timeoutInterval)
    : url_(std::move(url)), timeoutInterval_(timeoutInterval) {}

void URLRequest::setValue(std::string value, std::string_view forHTTPHeaderField) {
    auto found = headers_.find(forHTTPHeaderField);
    if (found != headers_.end()) {
        // Only the value changes: the name keeps the spelling it was first set with.
        found->second = std::move(value);
    } else {
        headers_.emplace(std::string(forHTTPHeaderField), std::move(value));
    }
}

const std::string* URLRequest::valueForHTTPHeaderField(std::string_view field) const {
    auto found = headers_.find(field);
    // The pointer leads into the map, so setting the field again changes the string it shows.
    return found == headers_.end() ? nullptr : &found->second;
}
