#pragma once

#include <QProcess>
#include <QString>

namespace morvane::test {

// An OpenSSH server on 127.0.0.1 for the publishing tests, run as the current user with a host key,
// a client key pair and its configuration in `folder`. It serves SFTP and accepts the client key only.
class SshTestServer final {
public:
    // Why the server cannot run here (no sshd or ssh-keygen), or empty.
    static QString unavailableReason();

    explicit SshTestServer(QString folder);
    ~SshTestServer();

    // Generates the keys; false with the reason when it cannot.
    bool prepare(QString* error);
    // Listens on `port`, or a free port when 0; returns once the server accepts connections.
    bool start(int port, QString* error);
    void stop();
    // Stops the server and every session it runs, as a crash or a power cut would.
    void killWithSessions();
    // A new host key, used from the next start: the server's identity changes.
    bool replaceHostKey(QString* error);

    int port() const { return m_port; }
    QString user() const;
    QString clientKey() const { return m_folder + QStringLiteral("/client_key"); }
    QString strangerKey() const { return m_folder + QStringLiteral("/stranger_key"); }
    // "SHA256:..." of the host key, as ssh-keygen shows it.
    QString hostKeyFingerprint(QString* error = nullptr) const;

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace morvane::test
