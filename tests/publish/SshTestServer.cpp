#include "publish/SshTestServer.h"

#include "publish/FreePort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace morvane::test {
namespace {

const QString kSshd = u"/usr/sbin/sshd"_s;

bool run(const QString& program, const QStringList& arguments, QString* output, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = program + u" failed: "_s + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

// The process and everything it started, children first.
QList<qint64> processTree(qint64 pid)
{
    QList<qint64> tree;
    QFile children(u"/proc/%1/task/%1/children"_s.arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                tree += processTree(child.trimmed().toLongLong());
        }
    }
    tree.append(pid);
    return tree;
}

bool makeKey(const QString& path, QString* error)
{
    QFile::remove(path);
    QFile::remove(path + u".pub"_s);
    return run(u"ssh-keygen"_s, {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(), u"-f"_s, path}, nullptr,
               error);
}

} // namespace

QString SshTestServer::unavailableReason()
{
    if (!QFileInfo(kSshd).isExecutable())
        return u"OpenSSH's sshd (Debian openssh-server) is not installed"_s;
    if (QStandardPaths::findExecutable(u"ssh-keygen"_s).isEmpty())
        return u"ssh-keygen (Debian openssh-client) is not installed"_s;
    return {};
}

SshTestServer::SshTestServer(QString folder) : m_folder(std::move(folder)) {}

SshTestServer::~SshTestServer()
{
    stop();
}

QString SshTestServer::user() const
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

bool SshTestServer::prepare(QString* error)
{
    if (!makeKey(m_folder + u"/host_key"_s, error) || !makeKey(clientKey(), error) ||
        !makeKey(strangerKey(), error))
        return false;
    return QFile::copy(clientKey() + u".pub"_s, m_folder + u"/authorized_keys"_s);
}

bool SshTestServer::replaceHostKey(QString* error)
{
    return makeKey(m_folder + u"/host_key"_s, error);
}

QString SshTestServer::hostKeyFingerprint(QString* error) const
{
    QString output;
    QString failure;
    if (!run(u"ssh-keygen"_s, {u"-l"_s, u"-E"_s, u"sha256"_s, u"-f"_s, m_folder + u"/host_key.pub"_s},
             &output, &failure)) {
        if (error)
            *error = failure;
        return {};
    }
    return output.section(u' ', 1, 1);
}

bool SshTestServer::start(int port, QString* error)
{
    m_port = port ? port : freeLoopbackPort();
    // As root sshd wants its privilege separation folder, which a system without the service lacks.
    if (geteuid() == 0)
        QDir().mkpath(u"/run/sshd"_s);
    const QString config = m_folder + u"/sshd_config"_s;
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    file.write(QStringLiteral("ListenAddress 127.0.0.1:%1\n"
                              "HostKey %2/host_key\n"
                              "AuthorizedKeysFile %2/authorized_keys\n"
                              "PubkeyAuthentication yes\n"
                              "PasswordAuthentication no\n"
                              "KbdInteractiveAuthentication no\n"
                              "PermitRootLogin yes\n"
                              "UsePAM no\n"
                              "StrictModes no\n"
                              "PidFile none\n"
                              "Subsystem sftp internal-sftp\n")
                   .arg(m_port)
                   .arg(m_folder)
                   .toLocal8Bit());
    file.close();

    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(kSshd, {u"-D"_s, u"-e"_s, u"-f"_s, config});
    if (!m_process.waitForStarted(10000)) {
        *error = u"sshd does not start: "_s + m_process.errorString();
        return false;
    }
    QByteArray log;
    const QDeadlineTimer deadline(15000);
    while (!log.contains("Server listening on")) {
        if (m_process.state() != QProcess::Running || deadline.hasExpired()) {
            *error =
                u"sshd does not listen: "_s + QString::fromLocal8Bit(log + m_process.readAllStandardError());
            stop();
            return false;
        }
        m_process.waitForReadyRead(200);
        log += m_process.readAllStandardError();
    }
    return true;
}

void SshTestServer::killWithSessions()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    for (const qint64 pid : processTree(m_process.processId()))
        ::kill(pid_t(pid), SIGKILL);
    m_process.waitForFinished(10000);
}

void SshTestServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

} // namespace morvane::test
