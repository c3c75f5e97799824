#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morvane {

// The site's texts and choices, named after the fields of the settings panel. Values are used as
// typed: nothing is checked, trimmed or escaped when a page is filled.
struct SiteSettings {
    QString siteName;
    QString siteHeadline;
    QString siteDescription;
    QString footer;
    QString relatedArticles = QStringLiteral("Featured Articles");
    QString readMore = QStringLiteral("Read More");
    QString moreArticles = QStringLiteral("More Articles");
    QString adTitle = QStringLiteral("Learn How to YXZ.");
    QString adDescription = QStringLiteral("Learn How to XYZ with just some clicks.");
    QString buttonText = QStringLiteral("Learn More");
    QString buttonUrl = QStringLiteral("http://");
    QString videoId;          // a bare video id; empty selects the template set without video
    QString siteUrl;          // the site's address ("https://example.com/"); empty when not given
    QString backgroundFolder; // folder of the background image list
    QString backgroundFile;   // selected file of that list; empty when none is selected
    QString variation = QStringLiteral("1");
    bool rewriteArticles = false;

    // The defaults, with the first .jpg of the program data's appimages selected.
    static SiteSettings defaults(const QString& programData);

    // Full path of the selected background image; empty when none is selected.
    QString backgroundPath() const;
};

// The .jpg files of a folder, sorted by name.
QStringList backgroundImages(const QString& folder);

// A background image and the folder it is in.
struct BackgroundImage {
    QString folder;
    QString file;
};
// The .jpg files of each folder in turn (the shipped images, then the user's), each folder's sorted
// by name.
QList<BackgroundImage> backgroundImages(const QStringList& folders);

} // namespace morvane
