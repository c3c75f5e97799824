#pragma once

#include "platform/PasswordStore.h"

namespace morvane {

// Passwords in the system keychain (the Secret Service, the macOS Keychain, the Windows
// Credential Manager) under the service "Morvane". Each call waits for the keychain's answer.
class KeychainPasswordStore final : public PasswordStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& password, QString* error = nullptr) override;
    void remove(const QString& key) override;
};

} // namespace morvane
