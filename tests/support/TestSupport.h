#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace morvane::test {

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Every file below `folder`, as paths relative to it, sorted.
QStringList filesBelow(const QString& folder);

// A template that shows every tag of the tag table and "#OC#" between markers, so a test reads back
// the value each tag got: "[SITENAME]value[/SITENAME]".
QString probeTemplate();
// The values of a page made from probeTemplate(), by tag name ("SITENAME", "ARTICLELINK_2", ...).
QMap<QString, QString> probeValues(const QString& page);

// A temporary application folder with probe template sets for variation 1 (with and without
// video), a background image and an article folder.
class AppFixture {
public:
    AppFixture();

    QString app() const { return m_dir.path(); }
    QString articles() const;
    QString background() const;
    QString path(const QString& relative) const;

    // Writes an article into the article folder (or another folder below the fixture).
    QString addArticle(const QString& name, const QByteArray& text, const QString& folder = {});
    // A template set "template<variation>" (with its "_novideo" twin) made of probe templates.
    void addTemplateSet(const QString& variation);

private:
    QTemporaryDir m_dir;
};

} // namespace morvane::test
