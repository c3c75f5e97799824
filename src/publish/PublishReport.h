#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morvane {

// How a publish went: what arrived, what did not and why, and a summary line for the user.
struct PublishReport {
    enum class Outcome {
        Published, // every change arrived (or there was none)
        Refused,   // nothing was sent: the address, the server's identity or its lack of encryption
        Failed,    // some changes or all did not arrive; the next publish finishes the job
        Cancelled,
    };

    struct Failure {
        QString path;
        QString reason;
    };

    Outcome outcome = Outcome::Failed;
    QString message;        // why the publish was refused or failed; empty when it was published
    QString summary;        // one line: what was done
    QString unknownHostKey; // "SHA256:..." of a server key not seen before, when that refused the publish
    QStringList arrived;    // site paths uploaded, replaced or deleted, in the order they were
    QList<Failure> failed;  // the changes that did not happen
    int uploaded = 0;
    int replaced = 0;
    int deleted = 0;
    int kept = 0;
};

} // namespace morvane
