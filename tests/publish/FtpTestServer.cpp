#include "publish/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace morvane::test {
namespace {

bool hasModules(const QString& python)
{
    QProcess probe;
    probe.start(python, {u"-c"_s, u"import pyftpdlib, OpenSSL"_s});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

} // namespace

QString FtpTestServer::python()
{
    // Debian's packages go to the system interpreter, which another python3 on the PATH may hide.
    static const QString found = [] {
        for (const QString& candidate :
             {u"/usr/bin/python3"_s, QStandardPaths::findExecutable(u"python3"_s)}) {
            if (!candidate.isEmpty() && QFileInfo(candidate).isExecutable() && hasModules(candidate))
                return candidate;
        }
        return QString();
    }();
    return found;
}

QString FtpTestServer::unavailableReason()
{
    if (python().isEmpty())
        return u"no python3 with pyftpdlib and pyOpenSSL (Debian python3-pyftpdlib, python3-openssl)"_s;
    if (QStandardPaths::findExecutable(u"openssl"_s).isEmpty())
        return u"openssl is not installed"_s;
    return {};
}

FtpTestServer::FtpTestServer(QString folder) : m_folder(std::move(folder))
{
    QDir().mkpath(root());
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

bool FtpTestServer::start(bool tls, int port, QString* error, const QString& cut)
{
    QStringList arguments{QStringLiteral(MORVANE_SOURCE_DIR "/tests/publish/ftp_server.py"),
                          u"--root"_s,
                          root(),
                          u"--user"_s,
                          user(),
                          u"--password"_s,
                          password(),
                          u"--port"_s,
                          QString::number(port)};
    if (tls) {
        const QString key = m_folder + u"/key.pem"_s;
        if (!QFileInfo::exists(certificate())) {
            QProcess openssl;
            openssl.start(u"openssl"_s,
                          {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, key,
                           u"-out"_s, certificate(), u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=127.0.0.1"_s,
                           u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s});
            if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
                *error = u"openssl cannot make a certificate: "_s +
                         QString::fromLocal8Bit(openssl.readAllStandardError());
                return false;
            }
        }
        arguments << u"--cert"_s << certificate() << u"--key"_s << key;
    }
    if (!cut.isEmpty())
        arguments << u"--cut"_s << cut;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python(), arguments);
    QByteArray output;
    const QDeadlineTimer deadline(20000);
    while (!output.contains('\n')) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = u"the FTP server does not start: "_s +
                     QString::fromLocal8Bit(m_process.readAllStandardError());
            stop();
            return false;
        }
        m_process.waitForReadyRead(200);
        output += m_process.readAllStandardOutput();
    }
    if (!output.startsWith("PORT ")) {
        *error = u"the FTP server says: "_s + QString::fromLocal8Bit(output);
        stop();
        return false;
    }
    m_port = output.mid(5).trimmed().toInt();
    return true;
}

void FtpTestServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

} // namespace morvane::test
