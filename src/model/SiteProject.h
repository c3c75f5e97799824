#pragma once

#include "model/BuildInput.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace morvane {

// A site's whole set-up as kept in its project file, NAME.morvane: the build input (article
// folder, the five slots, the site's texts, background, variation, rewriting), an optional seed,
// the folder the site is built into and where it is published. Paths inside the project file's
// folder are written relative to it, so the folder can be moved or shared as a whole. Passwords are
// never part of a project.
struct SiteProject {
    static constexpr int kFormatMajor = 1;
    static constexpr int kFormatMinor = 0;
    static inline const QString kExtension = QStringLiteral(".morvane");

    BuildInput input;
    std::optional<std::uint64_t> seed;
    // Where the variations' sites are built (a site is OUTPUT/template<V>); empty: NAME-site beside
    // the project file (outputFolderFor).
    QString outputFolder;
    QString publishDestination; // a publish address such as sftp://user@host/path; empty when none
    // The file's fields as read, those of newer versions included: saving writes them back.
    QJsonObject storedFields;

    // The output folder of this project when it is saved as `projectFile`.
    QString outputFolderFor(const QString& projectFile) const;

    // Reads a project file. False, with the reason, for a file that cannot be read, is no project,
    // is damaged or comes from a newer major format; `project` is then unchanged.
    static bool load(const QString& projectFile, SiteProject& project, QString* error = nullptr);
    // Writes the project to `projectFile` through a temporary file and a rename. False, with the
    // reason, when it cannot be written (the old file then stays as it was).
    bool save(const QString& projectFile, QString* error = nullptr) const;

    // The JSON of the project saved as `projectFile`, and back (paths relative to its folder).
    QJsonObject toJson(const QString& projectFile) const;
    static bool fromJson(const QJsonObject& json, const QString& projectFile, SiteProject& project,
                         QString* error = nullptr);
};

// NAME of NAME.morvane.
QString projectName(const QString& projectFile);
// NAME-site beside NAME.morvane.
QString defaultOutputFolder(const QString& projectFile);

} // namespace morvane
