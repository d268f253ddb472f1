#pragma once
// A person of the phone's address book, as the invitation screen keeps it.
#include <string>

class Contact {
public:
    enum class Ordering { Ascending = -1, Same = 0, Descending = 1 };

    // Orders by this contact's choice of name (first or last, the other when that one is missing) for
    // both contacts, ignoring case.
    Ordering compareContact(const Contact& other) const;

    std::string firstName;
    std::string lastName;
    std::string email;
    std::string phoneNumber;
    bool checked = false;
    bool sortByFirstName = false;

private:
    const std::string& sortKey(bool byFirstName) const;
};
