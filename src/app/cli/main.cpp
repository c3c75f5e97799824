/*
 * Dispatches the morvane-cli command line. The first argument after the program path picks a
 * subcommand, whose runner gets all the remaining arguments with the command name still first, and
 * the runner's result becomes the exit code. "--version"/"-v" and "--help"/"-h" print their text
 * and return kExitOk. Anything else goes to usageError with the usage text, including a run with
 * no argument at all.
 */
#include "app/cli/BuildCommand.h"
#include "app/cli/CliSupport.h"
#include "app/cli/PublishCommand.h"
#include "app/cli/RewriteCommand.h"
#include "app/cli/TitlesCommand.h"
#include "app/cli/TranscriptCommand.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace morvane::cli;

namespace {

const QString kUsage =
    u"Usage: morvane-cli <command> [options]\n"
    u"\n"
    u"Commands:\n"
    u"  build       build a site from a folder of articles\n"
    u"  demo        build the demo site from the shipped demo data\n"
    u"  rewrite     rewrite an article with the rule database\n"
    u"  transcript  print the captions of a video as article text, or its languages\n"
    u"  titles      print 20 article titles made of keywords and title patterns\n"
    u"  publish     put a built site on its server or in a folder, sending what changed\n"
    u"\n"
    u"Run morvane-cli <command> --help for the options of a command, morvane-cli --version for the "
    u"version."_s;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Both programs share the user's data folder, ~/.local/share/morvane on Linux.
    QCoreApplication::setApplicationName(u"morvane"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));

    // mid(1) drops the program path, and value(0) returns an empty string when nothing follows it.
    // For example, "morvane-cli build x" gives ["build", "x"], and runBuild receives both items.
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    if (command == u"build")
        return runBuild(arguments);
    if (command == u"demo")
        return runDemo(arguments);
    if (command == u"rewrite")
        return runRewrite(arguments);
    if (command == u"transcript")
        return runTranscript(arguments);
    if (command == u"titles")
        return runTitles(arguments);
    if (command == u"publish")
        return runPublish(arguments);
    if (command == u"--version" || command == u"-v") {
        printOut(u"morvane-cli "_s + QCoreApplication::applicationVersion());
        return kExitOk;
    }
    if (command == u"--help" || command == u"-h") {
        printOut(kUsage);
        return kExitOk;
    }
    // An empty command shows only the usage text. An unknown one is named in quotes before it.
    return usageError(command.isEmpty() ? kUsage : u"Unknown command \""_s + command + u"\".\n\n"_s + kUsage);
}
