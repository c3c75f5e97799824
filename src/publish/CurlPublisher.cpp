/*
 * Publishes files to an SFTP or FTP server through libcurl, which is loaded at run time on first
 * use. Every operation reuses one easy handle: prepare() resets its options and sets the URL,
 * limits, credentials and callbacks for one remote path, then perform() runs it and turns
 * libcurl's code and the host-key verdict into a PublisherResult. Uploads go to a hidden temporary
 * name and are renamed into place afterwards; with FTP, the stored size is checked before the
 * rename. During an SFTP connection libcurl calls onHostKey, which checks the key against
 * KnownHosts, and onProgress lets a set m_cancel abort a running transfer.
 */
#include "publish/CurlPublisher.h"

#include "platform/SystemLibrary.h"
#include "publish/PublishLogging.h"
#include "publish/PublishTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace morvane {

// libcurl's calls, loaded with the first server publish.
struct LibCurl {
    // Each pointer has the exact type of libcurl's own declaration, so calls through it are
    // checked against curl.h.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    // True only when every function resolved and curl_global_init succeeded; no pointer is used
    // unless this is set.
    bool loaded = false;
};

namespace {

namespace t = publishtexts;

// The library, loaded and set up once (its global set-up is not thread safe); `loaded` is false
// when it cannot be.
const LibCurl& libcurl()
{
    // A function-local static is initialised once, and C++ makes that initialisation thread safe,
    // so the global set-up runs at most once per process.
    static const LibCurl api = [] {
        LibCurl calls;
        // Destroying this QLibrary object at the end of the lambda does not unload the library, so
        // the resolved pointers stay valid.
        SystemLibrary library(u"curl"_s, 4);
        // The chain stops at the first missing function, and resolve() records only the first
        // failure, so the warning names exactly that one.
        if (!library.resolve(calls.globalInit, "curl_global_init") ||
            !library.resolve(calls.easyInit, "curl_easy_init") ||
            !library.resolve(calls.easyCleanup, "curl_easy_cleanup") ||
            !library.resolve(calls.easyReset, "curl_easy_reset") ||
            !library.resolve(calls.easySetopt, "curl_easy_setopt") ||
            !library.resolve(calls.easyPerform, "curl_easy_perform") ||
            !library.resolve(calls.easyGetinfo, "curl_easy_getinfo") ||
            !library.resolve(calls.easyStrerror, "curl_easy_strerror") ||
            !library.resolve(calls.slistAppend, "curl_slist_append") ||
            !library.resolve(calls.slistFreeAll, "curl_slist_free_all")) {
            qCWarning(lcPublish).noquote() << "libcurl cannot be loaded:" << library.errorString();
            // An empty LibCurl is returned, not the partly resolved one, so `loaded` is false and
            // every pointer is null.
            return LibCurl{};
        }
        // If the global set-up fails, the pointers are filled but `loaded` stays false, so no
        // publisher ever creates a handle.
        calls.loaded = calls.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return calls;
    }();
    return api;
}

// m_curl holds what easyInit returned as an untyped pointer; this gives it back libcurl's type.
CURL* handle(void* curl)
{
    return static_cast<CURL*>(curl);
}

// A list of server commands, freed with it.
class CommandList final {
public:
    // Keeps a reference to the LibCurl, which must outlive the list; the static from libcurl()
    // does. Copying is deleted so the list is freed exactly once.
    explicit CommandList(const LibCurl& curl) : m_curl(curl) {}
    ~CommandList()
    {
        if (m_list)
            m_curl.slistFreeAll(m_list);
    }
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    // curl_slist_append copies the command text and returns the list's head, which becomes m_list.
    void append(const QByteArray& command) { m_list = m_curl.slistAppend(m_list, command.constData()); }
    curl_slist* get() const { return m_list; }

private:
    const LibCurl& m_curl;
    curl_slist* m_list = nullptr;
};

// libcurl's read callback, with the QFile given as READDATA. It asks for size × count bytes,
// returns 0 at end of file to end the upload, and turns a read error into CURL_READFUNC_ABORT.
size_t readFromFile(char* buffer, size_t size, size_t count, void* file)
{
    const qint64 read = static_cast<QFile*>(file)->read(buffer, qint64(size) * qint64(count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Swallows any body the server sends. Returning the full count tells libcurl that every byte was
// handled; a smaller count would fail the transfer.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Errors that concern one file; after any other the connection is not to be trusted.
bool concernsOneFile(CURLcode code)
{
    // perform() reports these codes as FileFailed, so the run can go on with other files; every
    // other code becomes ConnectionFailed.
    switch (code) {
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_READ_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        return true;
    default:
        return false;
    }
}

} // namespace

// The error buffer is one byte larger than libcurl's maximum and zero-filled, so its text is
// always terminated. The handle is created only when the library is loaded. easyInit may also
// return null, and open, upload and remove all check the handle before using m_api.
CurlPublisher::CurlPublisher(const PublishRequest& request, QString knownHostsFile)
    : m_request(request), m_knownHostsFile(std::move(knownHostsFile)),
      m_errorBuffer(CURL_ERROR_SIZE + 1, '\0')
{
    if (libcurl().loaded) {
        m_api = &libcurl();
        m_curl = m_api->easyInit();
    }
}

CurlPublisher::~CurlPublisher()
{
    if (m_curl)
        m_api->easyCleanup(handle(m_curl));
    // The password leaves memory with the publisher.
    m_request.password.fill(u'\0');
}

QString CurlPublisher::urlOf(const QString& remotePath, bool asFolder) const
{
    const PublishDestination& destination = m_request.destination;
    const bool sftp = destination.scheme == PublishDestination::Scheme::Sftp;
    QString url = sftp ? u"sftp://"_s : u"ftp://"_s;
    // An IPv6 address holds colons, so it is bracketed to keep it apart from the port.
    url += destination.host.contains(u':') ? u'[' + destination.host + u']' : destination.host;
    url += u':' + QString::number(destination.port) + u'/';
    QString path = remotePath;
    if (path.startsWith(u'/')) {
        path = path.mid(1);
        // FTP paths are relative to the login folder unless their first slash is spelt %2F.
        if (!sftp)
            url += u"%2F"_s;
    }
    // Empty segments are dropped, so "a//b" becomes "a/b". Each segment is percent-encoded on its
    // own, so a space, '#' or '?' in a name cannot break the URL.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QStringList encoded;
    for (const QString& part : parts)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(part)));
    url += encoded.join(u'/');
    if (asFolder && !encoded.isEmpty())
        url += u'/';
    return url;
}

QByteArray CurlPublisher::sftpQuoted(const QString& path)
{
    QByteArray quoted = path.toUtf8();
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + quoted + '"';
}

// Every operation calls this first. The reset clears options left from the previous operation,
// such as UPLOAD, NOBODY and the quote lists, so none of them carries over.
void CurlPublisher::prepare(const QString& remotePath, bool asFolder)
{
    CURL* curl = handle(m_curl);
    // A reset keeps the open connection; only the options go.
    m_api->easyReset(curl);
    const QByteArray url = urlOf(remotePath, asFolder).toUtf8();
    m_api->easySetopt(curl, CURLOPT_URL, url.constData()); // libcurl copies every string option
    m_api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes its message here during perform; the buffer lives as long as the publisher.
    m_api->easySetopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer.data());
    m_api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_request.limits.connectSeconds));
    m_api->easySetopt(curl, CURLOPT_TIMEOUT, long(m_request.limits.transferSeconds));
    // A transfer that moves less than 1 byte per second for stallSeconds is aborted.
    m_api->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    m_api->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_request.limits.stallSeconds));
    m_api->easySetopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_request.limits.stallSeconds));
    // Switching progress on is what makes libcurl call onProgress, the only way a cancel reaches a
    // running transfer.
    m_api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    m_api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlPublisher::onProgress);
    m_api->easySetopt(curl, CURLOPT_XFERINFODATA, this);
    m_api->easySetopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    // Only these two protocols are allowed, whatever URL the handle is given.
    m_api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "sftp,ftp");
    // Missing folders on the path are created, and a CWD is tried again when MKD fails.
    m_api->easySetopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));

    const QByteArray user = m_request.destination.user.toUtf8();
    m_api->easySetopt(curl, CURLOPT_USERNAME, user.constData());
    // A byte copy of the password, needed only while the options are set (libcurl copies string
    // options); it is wiped at the end.
    QByteArray password = m_request.password.toUtf8();

    if (m_request.destination.scheme == PublishDestination::Scheme::Sftp) {
        // Only SFTP checks host keys; checkHostKey decides, and its verdict later explains the
        // failure.
        m_api->easySetopt(curl, CURLOPT_SSH_HOSTKEYFUNCTION, &CurlPublisher::onHostKey);
        m_api->easySetopt(curl, CURLOPT_SSH_HOSTKEYDATA, this);
        // With an identity file, only public-key login is offered, and the password serves as the
        // key's passphrase.
        if (!m_request.identityFile.isEmpty()) {
            const QByteArray key = QFile::encodeName(m_request.identityFile);
            m_api->easySetopt(curl, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
            m_api->easySetopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, key.constData());
            if (!password.isEmpty())
                m_api->easySetopt(curl, CURLOPT_KEYPASSWD, password.constData());
        } else {
            m_api->easySetopt(curl, CURLOPT_SSH_AUTH_TYPES,
                              long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
            m_api->easySetopt(curl, CURLOPT_PASSWORD, password.constData());
        }
    } else {
        m_api->easySetopt(curl, CURLOPT_PASSWORD, password.constData());
        // CURLUSESSL_ALL requires TLS or fails with CURLE_USE_SSL_FAILED, which perform reports as
        // plain FTP refused; CURLUSESSL_TRY falls back to plain FTP.
        m_api->easySetopt(curl, CURLOPT_USE_SSL,
                          long(m_request.allowInsecureFtp ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        // With TLS 1.3 on the data connections, uploads were seen to lose their tail while the
        // server reported them complete (libcurl 7.88 against a Python FTP server): TLS 1.2 only.
        m_api->easySetopt(curl, CURLOPT_SSLVERSION,
                          long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        if (!m_request.caFile.isEmpty()) {
            const QByteArray ca = QFile::encodeName(m_request.caFile);
            m_api->easySetopt(curl, CURLOPT_CAINFO, ca.constData());
        }
    }
    // Wipes this function's copy; libcurl keeps its own.
    password.fill('\0');
}

// The error buffer and verdict are cleared first, so nothing from an earlier operation is
// reported. The checks run in this order: cancellation, then the host-key verdict, TLS, login,
// per-file codes, and finally a connection failure. whatFor carries a %1 that receives libcurl's
// detail.
PublisherResult CurlPublisher::perform(const QString& whatFor)
{
    m_errorBuffer.fill('\0');
    m_verdict = HostKeyVerdict::NotChecked;
    const CURLcode code = m_api->easyPerform(handle(m_curl));
    if (code == CURLE_OK)
        return PublisherResult::done();

    // libcurl's specific message when it wrote one, otherwise the generic text for the code.
    const QString detail = m_errorBuffer.front() ? QString::fromUtf8(m_errorBuffer.constData())
                                                 : QString::fromUtf8(m_api->easyStrerror(code));
    qCDebug(lcPublish) << "libcurl:" << int(code) << detail;
    const QString server = m_request.destination.displayName();
    using Status = PublisherResult::Status;
    // Once a cancel is requested, any failure counts as Cancelled, whatever code it surfaced as.
    if (m_cancel || code == CURLE_ABORTED_BY_CALLBACK)
        return {Status::Cancelled, t::kCancelled};
    // A rejected host key makes libcurl fail with an SSH code, so the verdict set by checkHostKey
    // gives the real reason. Known, Accepted and NotChecked fall through.
    switch (m_verdict) {
    case HostKeyVerdict::Unknown:
        return {Status::Refused, t::kHostKeyUnknown.arg(server, m_presentedKey), m_presentedKey};
    case HostKeyVerdict::Changed:
        return {Status::Refused, t::kHostKeyChanged.arg(server, m_presentedKey,
                                                        m_knownHosts.fingerprint(m_request.destination.host,
                                                                                 m_request.destination.port),
                                                        m_knownHostsFile)};
    case HostKeyVerdict::NotAccepted:
        return {Status::Refused, t::kHostKeyNotAccepted.arg(server, m_presentedKey, m_request.acceptHostKey)};
    case HostKeyVerdict::NotSaved:
        // The known-hosts file could not be read or saved; the reason comes from KnownHosts.
        return {Status::ConnectionFailed, m_knownHostsError};
    default:
        break;
    }
    if (code == CURLE_USE_SSL_FAILED)
        return {Status::Refused, t::kPlainFtpRefused.arg(server)};
    if (code == CURLE_LOGIN_DENIED)
        return {Status::ConnectionFailed, t::kLoginDenied.arg(server, m_request.destination.user)};
    if (concernsOneFile(code))
        return {Status::FileFailed, whatFor.arg(detail)};
    return {Status::ConnectionFailed, t::kConnectionFailed.arg(server, detail)};
}

// Probes the root folder without transferring a body. This checks the connection, the login and,
// with SFTP, the host key. The "%1" is left in whatFor for perform to fill with the detail.
PublisherResult CurlPublisher::open()
{
    if (!m_curl)
        return {PublisherResult::Status::ConnectionFailed,
                t::kConnectionFailed.arg(m_request.destination.displayName(), t::kReasonNoCurl)};
    prepare(u"/"_s, true);
    m_api->easySetopt(handle(m_curl), CURLOPT_NOBODY, 1L);
    return perform(t::kConnectionFailed.arg(m_request.destination.displayName(), u"%1"_s));
}

// Example: a final path of /www/blog/index.html is first written as
// /www/blog/.index.html.morvane-part. When the final path has no folder, QFileInfo gives ".", so
// the temporary path is the bare name.
PublisherResult CurlPublisher::upload(const QString& localFile, const QString& path)
{
    if (!m_curl)
        return open();
    const QString failure = t::kUploadFailed.arg(path, u"%1"_s);
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return {PublisherResult::Status::FileFailed, failure.arg(file.errorString())};

    const QString finalPath = m_request.destination.remotePath(path);
    const QFileInfo finalInfo(finalPath);
    const QString folder = finalInfo.path() == u"." ? QString() : finalInfo.path();
    const QString tempName = u'.' + finalInfo.fileName() + u".morvane-part"_s;
    const QString tempPath = folder.isEmpty() ? tempName : folder + u'/' + tempName;

    prepare(tempPath, false);
    CURL* curl = handle(m_curl);
    m_api->easySetopt(curl, CURLOPT_UPLOAD, 1L);
    m_api->easySetopt(curl, CURLOPT_READFUNCTION, &readFromFile);
    m_api->easySetopt(curl, CURLOPT_READDATA, &file);
    m_api->easySetopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));

    // libcurl does not copy the list, so it must outlive the perform that uses it.
    CommandList after(*m_api);
    if (m_request.destination.scheme == PublishDestination::Scheme::Sftp) {
        // SFTP acknowledges every write, so the file is whole once the upload succeeds. An SFTP
        // rename does not replace an existing file on most servers (protocol version 3): the old
        // file goes first, if there is one.
        after.append("*rm " + sftpQuoted(finalPath));
        // A leading '*' makes libcurl ignore that command's failure, so a missing old file does
        // not fail the upload. Post-quote commands run only after a successful transfer.
        after.append("rename " + sftpQuoted(tempPath) + ' ' + sftpQuoted(finalPath));
        m_api->easySetopt(curl, CURLOPT_POSTQUOTE, after.get());
        return perform(failure);
    }

    // FTP ends a transfer by closing its data connection, so a server may take a cut-off file for
    // a whole one: its size is checked before it takes its place.
    PublisherResult result = perform(failure);
    if (!result.ok())
        return result;
    // A second request without a body on the temporary file makes libcurl ask for its size, which
    // it reports as the download content length.
    prepare(tempPath, false);
    m_api->easySetopt(curl, CURLOPT_NOBODY, 1L);
    result = perform(failure);
    curl_off_t stored = -1;
    if (result.ok())
        m_api->easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stored);
    CommandList commands(*m_api);
    // A server without the SIZE command tells no size (-1): the transfer's own success stands.
    if (result.ok() && stored >= 0 && stored != curl_off_t(file.size())) {
        // Example: 10240 bytes sent but 8192 stored. The result is FileFailed with both sizes, the
        // temporary file is deleted, and the final file is not touched.
        result = {PublisherResult::Status::FileFailed,
                  failure.arg(t::kReasonCutOff.arg(qint64(stored)).arg(file.size()))};
        // Bare names are enough, because the session stands in the file's folder.
        commands.append("DELE " + tempName.toUtf8());
    } else if (result.ok()) {
        commands.append("RNFR " + tempName.toUtf8());
        commands.append("RNTO " + finalInfo.fileName().toUtf8());
    } else {
        return result;
    }
    // The session stands in the file's folder after these commands' folder changes.
    prepare(folder, true);
    m_api->easySetopt(curl, CURLOPT_NOBODY, 1L);
    m_api->easySetopt(curl, CURLOPT_POSTQUOTE, commands.get());
    const PublisherResult renamed = perform(failure);
    // After a size mismatch the FileFailed result is returned even when the deletion succeeded;
    // otherwise the rename's result is returned.
    return result.ok() ? renamed : result;
}

// Asks for the path without a body; "not found" or "access denied" is taken to mean the file is
// gone.
bool CurlPublisher::isGone(const QString& remotePath)
{
    prepare(remotePath, false);
    m_api->easySetopt(handle(m_curl), CURLOPT_NOBODY, 1L);
    m_errorBuffer.fill('\0');
    const CURLcode code = m_api->easyPerform(handle(m_curl));
    return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_REMOTE_ACCESS_DENIED;
}

// SFTP runs an rm with the full quoted path before a request to the root folder. FTP runs DELE
// with the bare name after the request has entered the file's folder.
PublisherResult CurlPublisher::remove(const QString& path)
{
    if (!m_curl)
        return open();
    const QString remotePath = m_request.destination.remotePath(path);
    const QFileInfo info(remotePath);
    CommandList commands(*m_api);
    if (m_request.destination.scheme == PublishDestination::Scheme::Sftp) {
        prepare(u"/"_s, true);
        commands.append("rm " + sftpQuoted(remotePath));
        m_api->easySetopt(handle(m_curl), CURLOPT_QUOTE, commands.get());
    } else {
        prepare(info.path() == u"." ? QString() : info.path(), true);
        commands.append("DELE " + info.fileName().toUtf8());
        m_api->easySetopt(handle(m_curl), CURLOPT_POSTQUOTE, commands.get());
    }
    m_api->easySetopt(handle(m_curl), CURLOPT_NOBODY, 1L);
    PublisherResult result = perform(t::kDeleteFailed.arg(path, u"%1"_s));
    // Deleting a file someone already deleted is no failure.
    if (result.status == PublisherResult::Status::FileFailed && isGone(remotePath))
        return PublisherResult::done();
    return result;
}

// Reads the known-hosts file on the first key only; after a failed read m_knownHostsRead stays
// false, so the next connection reads it again. A stored fingerprint decides Known or Changed.
// Without one, the key is taken only when it equals the fingerprint the request accepts, and only
// after it has been saved. Example: no entry and no accepted key gives Unknown. Any MISMATCH makes
// libcurl drop the connection.
int CurlPublisher::checkHostKey(const QByteArray& key)
{
    m_presentedKey = KnownHosts::fingerprintOf(key);
    if (!m_knownHostsRead) {
        if (!m_knownHosts.load(m_knownHostsFile, &m_knownHostsError)) {
            m_verdict = HostKeyVerdict::NotSaved;
            return CURLKHMATCH_MISMATCH;
        }
        m_knownHostsRead = true;
    }
    const PublishDestination& destination = m_request.destination;
    const QString known = m_knownHosts.fingerprint(destination.host, destination.port);
    if (!known.isEmpty()) {
        m_verdict = known == m_presentedKey ? HostKeyVerdict::Known : HostKeyVerdict::Changed;
        return m_verdict == HostKeyVerdict::Known ? CURLKHMATCH_OK : CURLKHMATCH_MISMATCH;
    }
    if (m_request.acceptHostKey.isEmpty()) {
        m_verdict = HostKeyVerdict::Unknown;
        return CURLKHMATCH_MISMATCH;
    }
    // Spaces around a pasted fingerprint are ignored.
    if (m_request.acceptHostKey.trimmed() != m_presentedKey) {
        m_verdict = HostKeyVerdict::NotAccepted;
        return CURLKHMATCH_MISMATCH;
    }
    m_knownHosts.accept(destination.host, destination.port, m_presentedKey);
    if (!m_knownHosts.save(m_knownHostsFile, &m_knownHostsError)) {
        m_verdict = HostKeyVerdict::NotSaved;
        return CURLKHMATCH_MISMATCH;
    }
    qCInfo(lcPublish) << "accepted the host key" << m_presentedKey << "of" << destination.displayName();
    m_verdict = HostKeyVerdict::Accepted;
    return CURLKHMATCH_OK;
}

// A static entry point for libcurl, with `self` taken from SSH_HOSTKEYDATA; the key type is
// ignored and the key bytes are copied.
int CurlPublisher::onHostKey(void* self, int, const char* key, size_t keyLength)
{
    return static_cast<CurlPublisher*>(self)->checkHostKey(QByteArray(key, qsizetype(keyLength)));
}

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which perform reports as
// Cancelled. The byte counts are ignored.
int CurlPublisher::onProgress(void* self, long long, long long, long long, long long)
{
    return static_cast<CurlPublisher*>(self)->m_cancel ? 1 : 0;
}

} // namespace morvane
