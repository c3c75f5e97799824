/*
 * Saves and loads a site project as one JSON object. toJson starts from the fields last read from
 * the file, so unknown keys survive a load and save, and it overwrites the keys it owns. Paths
 * inside the project file's folder are stored relative to it. fromJson checks the format, reads
 * every field through FieldReader into a fresh project, and hands it to the caller only when no
 * field had a wrong type. load bounds the size and parses the JSON first, and save writes through
 * QSaveFile.
 */
#include "model/SiteProject.h"

#include "model/ProjectFileTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A project holds a few paths and texts; anything larger is no project.
constexpr qint64 kMaxProjectSize = qint64(16) * 1024 * 1024;

const QString kFormat = u"format"_s;
const QString kArticleFolder = u"articleFolder"_s;
const QString kSlots = u"slots"_s;
const QString kSite = u"site"_s;
const QString kBackground = u"background"_s;
const QString kVariation = u"variation"_s;
const QString kRewrite = u"rewriteArticles"_s;
const QString kSeed = u"seed"_s;
const QString kOutputFolder = u"outputFolder"_s;
const QString kPublish = u"publish"_s;
const QString kDestination = u"destination"_s;

// The site's texts under the names of the command line's options.
struct TextField {
    QString key;
    // A pointer to member lets one table drive both writing and reading. For the "footer" entry,
    // input.settings.*text.field is the footer text.
    QString SiteSettings::*field;
};
const TextField kTextFields[] = {
    {u"siteName"_s, &SiteSettings::siteName},
    {u"headline"_s, &SiteSettings::siteHeadline},
    {u"description"_s, &SiteSettings::siteDescription},
    {u"footer"_s, &SiteSettings::footer},
    {u"featuredText"_s, &SiteSettings::relatedArticles},
    {u"readMore"_s, &SiteSettings::readMore},
    {u"moreArticles"_s, &SiteSettings::moreArticles},
    {u"adTitle"_s, &SiteSettings::adTitle},
    {u"adDescription"_s, &SiteSettings::adDescription},
    {u"buttonText"_s, &SiteSettings::buttonText},
    {u"buttonUrl"_s, &SiteSettings::buttonUrl},
    {u"videoId"_s, &SiteSettings::videoId},
    {u"siteUrl"_s, &SiteSettings::siteUrl},
};

// A major of 2 and a minor of 3 give "2.3", the form fromJson's pattern accepts.
QString formatVersion()
{
    return QString::number(SiteProject::kFormatMajor) + u'.' + QString::number(SiteProject::kFormatMinor);
}

// `path` as the project file in `base` keeps it: relative inside that folder, absolute outside.
QString storedPath(const QDir& base, const QString& path)
{
    // An empty path stays empty, which the reader turns back into "no path".
    if (path.isEmpty())
        return {};
    QString absolute = QDir::cleanPath(base.absoluteFilePath(path));
    QString relative = base.relativeFilePath(absolute);
    // An empty relative path means the folder itself, stored as "." so it does not read back as
    // "no path".
    if (relative.isEmpty())
        return u"."_s;
    // With base /p, /p/articles is stored as "articles". /q/x gives "../q/x" and is stored
    // absolute, as is a path on another drive, whose relative form stays absolute.
    if (relative == u".." || relative.startsWith(u"../") || QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

QString loadedPath(const QDir& base, const QString& stored)
{
    if (stored.isEmpty())
        return {};
    // Backslash separators are accepted. Absolute paths pass through unchanged, and relative ones
    // are resolved against the project file's folder.
    return QDir::cleanPath(base.absoluteFilePath(QDir::fromNativeSeparators(stored)));
}

// Reads the fields of one JSON object, remembering the first field of a wrong type.
class FieldReader final {
public:
    explicit FieldReader(const QJsonObject& object, QString prefix = {})
        : m_object(object), m_prefix(std::move(prefix))
    {
    }

    // A missing or null field leaves `out` as it was, so the defaults of a fresh project stay.
    void text(const QString& key, QString& out)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return;
        if (!value.isString())
            return fail(key, projectfiletexts::kNotText);
        out = value.toString();
    }
    void boolean(const QString& key, bool& out)
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return;
        if (!value.isBool())
            return fail(key, projectfiletexts::kNotBoolean);
        out = value.toBool();
    }
    // On a wrong type the problem is recorded and an empty object is returned, so a reader built
    // on it finds no fields.
    QJsonObject object(const QString& key)
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isUndefined() && !value.isNull() && !value.isObject())
            fail(key, projectfiletexts::kNotObject);
        return value.toObject();
    }
    // Only the first problem is kept. With prefix "site." and key "footer" it reads: the field
    // "site.footer" is not a text.
    void fail(const QString& key, const QString& problem)
    {
        if (m_problem.isEmpty())
            m_problem = projectfiletexts::kBadField.arg(m_prefix + key, problem);
    }
    const QString& problem() const { return m_problem; }
    const QJsonObject& json() const { return m_object; }

private:
    QJsonObject m_object;
    QString m_prefix;
    QString m_problem;
};

bool failWith(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QString projectName(const QString& projectFile)
{
    const QString name = QFileInfo(projectFile).fileName();
    // The extension is removed only when the name ends with it exactly, case included.
    return name.endsWith(SiteProject::kExtension) ? name.chopped(SiteProject::kExtension.size()) : name;
}

QString defaultOutputFolder(const QString& projectFile)
{
    const QFileInfo file(projectFile);
    // The folder sits next to the project file: /work/shop plus the extension gives
    // /work/shop-site.
    return QDir::cleanPath(file.absoluteDir().filePath(projectName(projectFile) + u"-site"_s));
}

QString SiteProject::outputFolderFor(const QString& projectFile) const
{
    return outputFolder.isEmpty() ? defaultOutputFolder(projectFile) : outputFolder;
}

QJsonObject SiteProject::toJson(const QString& projectFile) const
{
    const QDir base = QFileInfo(projectFile).absoluteDir();
    // Starting from the stored fields keeps keys this code does not write.
    QJsonObject json = storedFields;
    json[kFormat] = formatVersion();
    json[kArticleFolder] = storedPath(base, input.articles.folder());
    QJsonArray slots;
    for (int n = 0; n < FeaturedSlots::kCount; ++n)
        slots.append(storedPath(base, input.slots.slot(n).path));
    json[kSlots] = slots;
    // The site and publish groups are merged the same way, keeping their unknown keys.
    QJsonObject site = storedFields.value(kSite).toObject();
    for (const TextField& text : kTextFields)
        site[text.key] = input.settings.*text.field;
    json[kSite] = site;
    json[kBackground] = storedPath(base, input.settings.backgroundPath());
    json[kVariation] = input.settings.variation;
    json[kRewrite] = input.settings.rewriteArticles;
    // Written as a string because JSON numbers are doubles and cannot hold every 64-bit value. The
    // key is removed otherwise, so a seed from the file does not linger.
    if (seed)
        json[kSeed] = QString::number(*seed);
    else
        json.remove(kSeed);
    // The output folder is always written, the default included. fromJson recognises the default
    // and clears it.
    json[kOutputFolder] = storedPath(base, outputFolderFor(projectFile));
    QJsonObject publish = storedFields.value(kPublish).toObject();
    publish[kDestination] = publishDestination;
    json[kPublish] = publish;
    return json;
}

bool SiteProject::fromJson(const QJsonObject& json, const QString& projectFile, SiteProject& project,
                           QString* error)
{
    static const QRegularExpression versionPattern(u"^(\\d{1,6})\\.(\\d{1,6})$"_s);
    const QRegularExpressionMatch version = versionPattern.match(json.value(kFormat).toString());
    if (!version.hasMatch())
        return failWith(error, projectfiletexts::kNotAProject.arg(QDir::toNativeSeparators(projectFile)));
    // Only the major number is compared, so a file with a newer minor number still opens.
    if (version.captured(1).toInt() > kFormatMajor)
        return failWith(error, projectfiletexts::kNewerFormat.arg(QDir::toNativeSeparators(projectFile),
                                                                  version.captured(0),
                                                                  QString::number(kFormatMajor)));

    const QDir base = QFileInfo(projectFile).absoluteDir();
    // Read into a fresh project so the caller's project is left untouched when any field fails.
    SiteProject read;
    read.storedFields = json;
    FieldReader fields(json);

    QString articleFolder;
    fields.text(kArticleFolder, articleFolder);
    // Constructing the ArticleFolder lists the folder at once.
    read.input.articles = ArticleFolder(loadedPath(base, articleFolder));

    const QJsonValue slotsValue = json.value(kSlots);
    // A missing slots key leaves all five empty. A wrong count is recorded, but as many entries as
    // exist are still read, stopping at the first one that is not a string.
    if (!slotsValue.isUndefined()) {
        const QJsonArray slots = slotsValue.toArray();
        if (!slotsValue.isArray() || slots.size() != FeaturedSlots::kCount)
            fields.fail(kSlots, projectfiletexts::kNotFiveSlots);
        for (int n = 0; n < slots.size() && n < FeaturedSlots::kCount; ++n) {
            if (!slots.at(n).isString()) {
                fields.fail(kSlots, projectfiletexts::kNotText);
                break;
            }
            const QString path = loadedPath(base, slots.at(n).toString());
            if (!path.isEmpty()) {
                const QFileInfo article(path);
                // The file name and folder are split back out of the resolved path for fillSlot.
                read.input.slots.fillSlot(n, article.fileName(), article.path());
            }
        }
    }

    // The prefix makes a bad site text report as, for example, "site.headline".
    FieldReader site(fields.object(kSite), kSite + u'.');
    for (const TextField& text : kTextFields)
        site.text(text.key, read.input.settings.*text.field);

    QString background;
    fields.text(kBackground, background);
    if (!background.isEmpty()) {
        const QFileInfo image(loadedPath(base, background));
        read.input.settings.backgroundFolder = image.path();
        read.input.settings.backgroundFile = image.fileName();
    }
    fields.text(kVariation, read.input.settings.variation);
    fields.boolean(kRewrite, read.input.settings.rewriteArticles);

    const QJsonValue seedValue = json.value(kSeed);
    // The seed must be a string of digits that fits 64 bits. A JSON number or a negative text is
    // recorded as a problem.
    if (!seedValue.isUndefined() && !seedValue.isNull()) {
        bool ok = false;
        const std::uint64_t seed = seedValue.toString().toULongLong(&ok);
        if (!seedValue.isString() || !ok)
            fields.fail(kSeed, projectfiletexts::kNotSeed);
        else
            read.seed = seed;
    }

    QString output;
    fields.text(kOutputFolder, output);
    output = loadedPath(base, output);
    // The default follows the file, so a copy saved under another name builds into its own folder.
    read.outputFolder = output == defaultOutputFolder(projectFile) ? QString() : output;

    FieldReader publish(fields.object(kPublish), kPublish + u'.');
    publish.text(kDestination, read.publishDestination);

    // Problems are checked in the order fields, site, publish, and only the first non-empty one is
    // reported.
    for (const QString& problem : {fields.problem(), site.problem(), publish.problem()}) {
        if (!problem.isEmpty())
            return failWith(error,
                            projectfiletexts::kDamaged.arg(QDir::toNativeSeparators(projectFile), problem));
    }
    project = std::move(read);
    return true;
}

bool SiteProject::load(const QString& projectFile, SiteProject& project, QString* error)
{
    const QString shown = QDir::toNativeSeparators(projectFile);
    QFile file(projectFile);
    // Checked before opening so that a folder or a missing path gets its own reason.
    if (!QFileInfo(projectFile).isFile())
        return failWith(error, projectfiletexts::kCannotRead.arg(shown, QFileInfo::exists(projectFile)
                                                                            ? u"it is not a file"_s
                                                                            : u"there is no such file"_s));
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, projectfiletexts::kCannotRead.arg(shown, file.errorString()));
    // The size is checked first, and the read is also capped at one byte past the limit. A file
    // whose reported size understates its content is still caught when more than the limit
    // arrives.
    if (file.size() > kMaxProjectSize)
        return failWith(error, projectfiletexts::kTooLarge.arg(shown));
    const QByteArray bytes = file.read(kMaxProjectSize + 1);
    if (bytes.size() > kMaxProjectSize)
        return failWith(error, projectfiletexts::kTooLarge.arg(shown));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failWith(error, projectfiletexts::kDamaged.arg(
                                   shown, projectfiletexts::kJsonError.arg(
                                              parseError.errorString(), QString::number(parseError.offset))));
    if (!document.isObject())
        return failWith(error, projectfiletexts::kNotAProject.arg(shown));
    return fromJson(document.object(), projectFile, project, error);
}

bool SiteProject::save(const QString& projectFile, QString* error) const
{
    QSaveFile file(projectFile);
    const QByteArray bytes = QJsonDocument(toJson(projectFile)).toJson(QJsonDocument::Indented);
    // QSaveFile replaces the project file only when commit succeeds, so a failed open, a short
    // write or a failed commit leaves the existing file unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failWith(error, projectfiletexts::kCannotWrite.arg(QDir::toNativeSeparators(projectFile),
                                                                  file.errorString()));
    return true;
}

} // namespace morvane
