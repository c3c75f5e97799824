/*
 * Runs the titles command. It reads a keyword file, checks that it is plain text, and has
 * TitleGenerator combine the keywords with a pattern file into titles, which are printed one per
 * line. A NoKeywords problem is refused with exit 2. NoPatterns and TooLong end with exit 1. Each
 * of these prints the generator's message on standard error.
 */
#include "app/cli/TitlesCommand.h"

#include "app/cli/CliSupport.h"
#include "platform/TextFile.h"
#include "titles/TitleGenerator.h"
#include "titles/TitleTexts.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace morvane::cli {

int runTitles(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Prints 20 article titles made of keywords and title patterns."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption keywords{u"keywords"_s, u"File of keywords, one per line (required)."_s,
                                      u"FILE"_s};
    const QCommandLineOption patterns{
        u"patterns"_s, u"File of title patterns (default: the application folder's combine.lst)."_s,
        u"FILE"_s};
    const QCommandLineOption seed = seedOption();
    parser.addOptions({keywords, patterns, seed});
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(u"Unexpected argument \""_s + parser.positionalArguments().first() + u"\"."_s);
    if (!parser.isSet(keywords))
        return usageError(u"--keywords FILE is required."_s);

    std::optional<std::uint64_t> seedValue;
    // readSeed has already printed the usage error when it fails.
    if (!readSeed(parser, seed, seedValue))
        return kExitFailure;
    RandomEngine random = RandomEngine::seededOrRandom(seedValue);
    QString keywordText;
    QString error;
    if (!loadText(parser.value(keywords), keywordText, &error))
        return usageError(u"The keyword file \""_s + parser.value(keywords) + u"\" cannot be read: "_s +
                          error);
    // Binary input is refused before anything is generated; the message names the keyword file.
    if (!TitleGenerator::isPlainText(keywordText))
        return usageError(QString(titletexts::kBinaryFile).arg(parser.value(keywords)));

    // --patterns wins; otherwise TitleGenerator::patternFile chooses the file from the program
    // data folder.
    const QString patternFile = parser.isSet(patterns)
                                    ? parser.value(patterns)
                                    : TitleGenerator::patternFile(appFolders().programData);
    const TitleGenerator::Batch batch = TitleGenerator::generate(keywordText, patternFile, random);
    switch (batch.problem) {
    case TitleGenerator::Batch::Problem::NoKeywords:
        printErr(batch.message);
        return kExitRefused;
    case TitleGenerator::Batch::Problem::NoPatterns:
    case TitleGenerator::Batch::Problem::TooLong:
        printErr(batch.message);
        return kExitFailure;
    case TitleGenerator::Batch::Problem::None:
        break;
    }
    // A failed write to standard output turns into exit 1 here.
    return printResult(batch.titles);
}

} // namespace morvane::cli
