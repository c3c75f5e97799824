#pragma once

#include <QString>
#include <optional>

namespace morvane {

// Where the passwords the user asks to remember are kept: the system keychain on a desktop, a
// map in tests. Nothing else ever writes a password anywhere.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;

    // The password kept under `key`; nothing when none is kept or the store cannot be reached.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False, with the reason, when the password could not be kept.
    virtual bool write(const QString& key, const QString& password, QString* error = nullptr) = 0;
    // Forgets the password kept under `key`, if any.
    virtual void remove(const QString& key) = 0;
};

} // namespace morvane
