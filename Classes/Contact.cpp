/*
 * Compares two contacts by a chosen name.
 */
#include "Contact.h"

#include "platform/foundation/Conversions.h"

// With both names empty the key is an empty string.
const std::string& Contact::sortKey(bool byFirstName) const {
    if (byFirstName) return firstName.empty() ? lastName : firstName;
    return lastName.empty() ? firstName : lastName;
}

Contact::Ordering Contact::compareContact(const Contact& other) const {
    // This contact's flag governs both keys, so a list being sorted needs the same flag on every
    // contact.
    const int order = compareCaseInsensitive(sortKey(sortByFirstName), other.sortKey(sortByFirstName));
    if (order < 0) return Ordering::Ascending;
    return order > 0 ? Ordering::Descending : Ordering::Same;
}
