#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace morvane::test {

// What a run of morvane-cli gave.
struct Run {
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QString out;
    QString err;
};

// Runs the morvane-cli of the build with `arguments`, `input` on its standard input. (A header of
// its own, so the build's application folder comes from the test that includes it.)
inline Run runCli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(MORVANE_APP_DIR "/morvane-cli"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace morvane::test
