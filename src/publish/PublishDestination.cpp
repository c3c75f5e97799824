/*
 * Turns a typed publish address into a checked PublishDestination, and the destination back into
 * text. parse works in stages. It trims the text and rejects control characters, lets QUrl in
 * strict mode judge the syntax, and picks the scheme. It then refuses passwords, queries,
 * fragments and ".." segments before filling in host, user, port and path for each scheme.
 * normalisedUrl, displayName and remotePath only read the fields that parse set, so they assume a
 * destination that passed it.
 */
#include "publish/PublishDestination.h"

#include "publish/PublishTexts.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Catches the C0 controls, DEL and the C1 range 0x80 to 0x9f, none of which is printable.
bool holdsControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            return true;
    }
    return false;
}

// Returns false so that callers can write "return fail(...), std::nullopt" as one statement: the
// comma discards the false and the empty optional is returned.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// The path with repeated and trailing slashes taken out; "/" stays "/".
QString cleanPath(const QString& path)
{
    // Example: "//a///b/" splits into "a" and "b" and becomes "/a/b"; "/" splits into nothing and
    // becomes "/".
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    const QString joined = parts.join(u'/');
    return path.startsWith(u'/') ? u'/' + joined : joined;
}

} // namespace

std::optional<PublishDestination> PublishDestination::parse(const QString& text, QString* error)
{
    namespace t = publishtexts;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fail(error, t::kAddressEmpty), std::nullopt;
    // Checked here on the raw text and again below on the decoded path and user name, because
    // percent escapes turn into control characters only when decoded.
    if (holdsControl(trimmed))
        return fail(error, t::kAddressControl), std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return fail(error, t::kAddressInvalid.arg(trimmed)), std::nullopt;

    PublishDestination destination;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"sftp")
        destination.scheme = Scheme::Sftp;
    else if (scheme == u"ftp")
        destination.scheme = Scheme::Ftp;
    else if (scheme == u"file")
        destination.scheme = Scheme::File;
    else
        return fail(error, t::kAddressScheme.arg(trimmed)), std::nullopt;

    // A "user:" with an empty password still says a password belongs in the address.
    if (!url.password().isEmpty() || url.userInfo(QUrl::FullyEncoded).contains(u':'))
        return fail(error, t::kAddressPassword), std::nullopt;
    if (url.hasQuery() || url.hasFragment())
        return fail(error, t::kAddressExtra.arg(trimmed)), std::nullopt;

    // The fully decoded path is the one the remaining checks and the stored path use.
    const QString path = url.path(QUrl::FullyDecoded);
    if (holdsControl(path) || holdsControl(url.userName(QUrl::FullyDecoded)))
        return fail(error, t::kAddressControl), std::nullopt;
    // Only a whole ".." segment is refused; a name such as "a..b" passes.
    if (path.split(u'/').contains(u".."_s))
        return fail(error, t::kAddressParent.arg(trimmed)), std::nullopt;

    if (destination.scheme == Scheme::File) {
        const QString host = url.host().toLower();
        if (!host.isEmpty() && host != u"localhost")
            return fail(error, t::kAddressFileHost.arg(trimmed)), std::nullopt;
        if (!url.userName().isEmpty() || url.port() != -1)
            return fail(error, t::kAddressFileHost.arg(trimmed)), std::nullopt;
        destination.path = cleanPath(path);
        // A relative path or the root itself is refused, so a folder publish always names a folder
        // below "/".
        if (!destination.path.startsWith(u'/') || destination.path == u"/")
            return fail(error, t::kAddressNoFolder.arg(trimmed)), std::nullopt;
        return destination;
    }

    destination.host = url.host(QUrl::FullyDecoded).toLower();
    if (destination.host.isEmpty())
        return fail(error, t::kAddressNoHost.arg(trimmed)), std::nullopt;
    destination.user = url.userName(QUrl::FullyDecoded);
    if (destination.user.isEmpty())
        return fail(error, t::kAddressNoUser.arg(trimmed, scheme)), std::nullopt;
    const int defaultPort = destination.scheme == Scheme::Sftp ? 22 : 21;
    destination.port = url.port(defaultPort);
    if (destination.port < 1 || destination.port > 65535)
        return fail(error, t::kAddressPort.arg(trimmed)), std::nullopt;

    if (destination.scheme == Scheme::Sftp) {
        destination.path = cleanPath(path);
        // As with folders, an SFTP path must name a folder below the root.
        if (destination.path.isEmpty() || destination.path == u"/")
            return fail(error, t::kAddressNoFolder.arg(trimmed)), std::nullopt;
    } else {
        // ftp://host/site is "site" in the login folder, ftp://host//srv/site the absolute /srv/site.
        const QString relative = path.startsWith(u'/') ? path.mid(1) : path;
        destination.path = cleanPath(relative);
    }
    return destination;
}

QString PublishDestination::normalisedUrl() const
{
    QUrl url;
    switch (scheme) {
    case Scheme::Sftp:
        url.setScheme(u"sftp"_s);
        break;
    case Scheme::Ftp:
        url.setScheme(u"ftp"_s);
        break;
    case Scheme::File:
        url.setScheme(u"file"_s);
        url.setHost(QString());
        url.setPath(path, QUrl::DecodedMode);
        // Folder addresses carry no user or port, so they return before those are set.
        return url.toString(QUrl::FullyEncoded);
    }
    url.setUserName(user, QUrl::DecodedMode);
    url.setHost(host);
    url.setPort(port);
    // An FTP path is relative to the login folder: the URL's first slash only separates it.
    url.setPath(scheme == Scheme::Sftp ? path : u'/' + path, QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

QString PublishDestination::displayName() const
{
    if (scheme == Scheme::File)
        return path;
    // A host containing ':' is an IPv6 address; it is bracketed so that the port stays readable,
    // as in "[::1]:22".
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return shownHost + u':' + QString::number(port);
}

QString PublishDestination::remotePath(const QString& relative) const
{
    // An empty path is the FTP login folder, so the site path is used unchanged.
    if (path.isEmpty())
        return relative;
    // Example: a path of "/var/www" with "css/site.css" gives "/var/www/css/site.css".
    return path.endsWith(u'/') ? path + relative : path + u'/' + relative;
}

} // namespace morvane
