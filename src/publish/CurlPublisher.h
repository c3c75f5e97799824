#pragma once

#include "publish/KnownHosts.h"
#include "publish/PublishRequest.h"
#include "publish/Publisher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace morvane {

struct LibCurl;

// Publishes to an SFTP server, or an FTP server over explicit TLS, with libcurl. One connection is
// kept open for the whole publish. SFTP host keys are checked against the user's known host keys;
// FTP requires TLS unless the request allows plain FTP. Every operation has the request's time
// limits.
class CurlPublisher final : public Publisher {
public:
    // `knownHostsFile`: where the accepted SFTP host keys are read from and written to.
    CurlPublisher(const PublishRequest& request, QString knownHostsFile);
    ~CurlPublisher() override;
    CurlPublisher(const CurlPublisher&) = delete;
    CurlPublisher& operator=(const CurlPublisher&) = delete;

    PublisherResult open() override;
    PublisherResult upload(const QString& localFile, const QString& path) override;
    PublisherResult remove(const QString& path) override;
    void cancel() override { m_cancel = true; }

    // The "SHA256:..." fingerprint of the host key the SFTP server presented last, if any.
    QString presentedHostKey() const { return m_presentedKey; }

private:
    enum class HostKeyVerdict { NotChecked, Known, Accepted, Unknown, Changed, NotAccepted, NotSaved };

    void prepare(const QString& remotePath, bool asFolder);
    PublisherResult perform(const QString& whatFor);
    int checkHostKey(const QByteArray& key);
    bool isGone(const QString& path);

    QString urlOf(const QString& remotePath, bool asFolder) const;
    static QByteArray sftpQuoted(const QString& path);

    static int onHostKey(void* self, int keyType, const char* key, size_t keyLength);
    static int onProgress(void* self, long long, long long, long long, long long);

    PublishRequest m_request;
    const LibCurl* m_api = nullptr; // libcurl's calls, once it is loaded
    void* m_curl = nullptr;         // CURL*, kept out of this header
    std::atomic<bool> m_cancel{false};
    QString m_knownHostsFile;
    KnownHosts m_knownHosts;
    bool m_knownHostsRead = false;
    QString m_knownHostsError;
    HostKeyVerdict m_verdict = HostKeyVerdict::NotChecked;
    QString m_presentedKey;
    QByteArray m_errorBuffer;
};

} // namespace morvane
