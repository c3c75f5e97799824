#pragma once

#include <QProcess>
#include <QString>

namespace morvane::test {

// The FTP server of ftp_server.py (pyftpdlib) on 127.0.0.1, serving `folder`/root to one user. With
// TLS it requires explicit TLS and presents a self-signed certificate made for 127.0.0.1.
class FtpTestServer final {
public:
    // The Python interpreter that has pyftpdlib and pyOpenSSL, or empty.
    static QString python();
    static QString unavailableReason();

    explicit FtpTestServer(QString folder);
    ~FtpTestServer();

    // Listens on `port`, or a free one when 0; returns once the server accepts connections.
    // With `cut`, files whose names hold it lose their second half once they have arrived.
    bool start(bool tls, int port, QString* error, const QString& cut = {});
    void stop();

    int port() const { return m_port; }
    QString root() const { return m_folder + QStringLiteral("/root"); }
    QString certificate() const { return m_folder + QStringLiteral("/cert.pem"); }
    static QString user() { return QStringLiteral("publisher"); }
    static QString password() { return QStringLiteral("pass-w0rd"); }

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace morvane::test
