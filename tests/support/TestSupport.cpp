/*
 * Helpers shared by the tests: writing and reading files, listing a folder tree, and a probe
 * template whose filled pages parse back into tag values. AppFixture builds a throwaway
 * application folder in a QTemporaryDir that lives as long as the fixture. All its paths are built
 * by path() below that folder.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace morvane::test {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, so a path several folders deep can be written in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY2 in a void function fails the running test and returns from here; the number of
    // bytes written is not checked.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which looks the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and System are added so that dot files and special entries are listed too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The list is sorted so tests can compare it with a literal list.
    files.sort();
    return files;
}

QString probeTemplate()
{
    static const QStringList tags = {u"SITENAME"_s,          u"SITEHEADLINE"_s,
                                     u"SITEDESCRIPTION"_s,   u"ADTITLE"_s,
                                     u"ADDESCRIPTION"_s,     u"ADCTA"_s,
                                     u"ADCTA_URL"_s,         u"ADTUBEID"_s,
                                     u"FOOTERTEXT"_s,        u"ARTICLESUMMARY_1"_s,
                                     u"ARTICLESUMMARY_2"_s,  u"ARTICLESUMMARY_3"_s,
                                     u"ARTICLESUMMARY_4"_s,  u"ARTICLE_TITLE"_s,
                                     u"ARTICLE_CONTENT"_s,   u"ARTICLETITLE_1"_s,
                                     u"ARTICLETITLE_2"_s,    u"ARTICLETITLE_3"_s,
                                     u"ARTICLETITLE_4"_s,    u"ARTICLELINK_1"_s,
                                     u"ARTICLELINK_2"_s,     u"ARTICLELINK_3"_s,
                                     u"ARTICLELINK_4"_s,     u"READMORE"_s,
                                     u"ARTICLES_HEADLINE"_s, u"ARTICLE_DESCRIPTION"_s,
                                     u"CANONICAL"_s,         u"PAGE_URL"_s,
                                     u"SHARE_TAGS"_s};
    QString text;
    for (const QString& tag : tags)
        text += u"["_s + tag + u"]#"_s + tag + u"#[/"_s + tag + u"]\n"_s;
    text += u"[OC]#OC#[/OC]\n"_s;
    return text;
}

QMap<QString, QString> probeValues(const QString& page)
{
    // The backreference \1 makes the closing marker name the same tag. The lazy .*? with
    // DotMatchesEverything takes a value up to its first closing marker, across lines if needed. A
    // repeated tag keeps its last value.
    static const QRegularExpression field(u"\\[([A-Z_0-9]+)\\](.*?)\\[/\\1\\]"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
    QMap<QString, QString> values;
    for (const QRegularExpressionMatch& match : field.globalMatch(page))
        values.insert(match.captured(1), match.captured(2));
    return values;
}

AppFixture::AppFixture()
{
    // Every fixture starts with set 1, a background file and an empty article folder, in that
    // order.
    addTemplateSet(u"1"_s);
    writeFile(background(), QByteArray("\xFF\xD8 background image"));
    QDir().mkpath(articles());
}

QString AppFixture::path(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString AppFixture::articles() const
{
    return path(u"articles"_s);
}

QString AppFixture::background() const
{
    return path(u"appimages/Image1.jpg"_s);
}

QString AppFixture::addArticle(const QString& name, const QByteArray& text, const QString& folder)
{
    const QString file = QDir(folder.isEmpty() ? articles() : path(folder)).filePath(name);
    writeFile(file, text);
    return file;
}

void AppFixture::addTemplateSet(const QString& variation)
{
    const QByteArray probe = probeTemplate().toUtf8();
    const QString set = path(u"template"_s + variation);
    // The first line differs between the set and its _novideo twin, so probeValues(page)["VIDEO"]
    // tells which template made a page: yes or no.
    writeFile(set + u"/index.html"_s, "[VIDEO]yes[/VIDEO]\n" + probe);
    writeFile(set + u"/article.html"_s, "[VIDEO]yes[/VIDEO]\n" + probe);
    writeFile(set + u"/assets/css/style.css"_s, "body{}");
    writeFile(set + u"/assets/images/bg.jpg"_s, "template background");
    writeFile(set + u"_novideo/index.html"_s, "[VIDEO]no[/VIDEO]\n" + probe);
    writeFile(set + u"_novideo/article.html"_s, "[VIDEO]no[/VIDEO]\n" + probe);
}

} // namespace morvane::test
