#pragma once

#include <QString>
#include <utility>

namespace morvane {

// What one operation of a publisher came to.
struct PublisherResult {
    enum class Status {
        Done,
        FileFailed,       // this file only: the next may still work
        ConnectionFailed, // the connection is gone or never came up: stop
        Refused,          // the server may not be trusted (host key, no encryption): stop
        Cancelled,
    };

    PublisherResult() = default;
    PublisherResult(Status result, QString text, QString presentedKey = {})
        : status(result), message(std::move(text)), hostKey(std::move(presentedKey))
    {
    }

    Status status = Status::Done;
    QString message; // what happened, for the user
    QString hostKey; // the fingerprint of a server key not accepted yet, when that refused the login

    bool ok() const { return status == Status::Done; }
    static PublisherResult done() { return {}; }
};

// Puts files at a destination. One implementation per kind of destination (a server reached
// through a protocol, a local folder); object storage or a static host would be another. Paths
// are site paths ("css/site.css") relative to the destination's folder. Not thread safe: one
// publisher serves one publish, on one thread.
class Publisher {
public:
    virtual ~Publisher() = default;

    // Connects and logs in (checking the server's identity), or checks that the folder can be used.
    virtual PublisherResult open() = 0;
    // Sends `localFile` under a temporary name beside `path`, creating missing folders, and renames
    // it to `path` once it has arrived whole, so that no visitor ever gets part of a file.
    virtual PublisherResult upload(const QString& localFile, const QString& path) = 0;
    // Deletes `path`; a file already gone counts as deleted.
    virtual PublisherResult remove(const QString& path) = 0;
    // Makes the operation under way fail as soon as it can; any thread may call it.
    virtual void cancel() = 0;
};

} // namespace morvane
