/*
 * Runs the rewrite command. It reads an article from a file or from standard input and rewrites it
 * into spintax with the rule database. It then writes either that spintax or one variant spun from
 * it to standard output as UTF-8. The checked rewriter, which also loads a language model, is used
 * unless --literal asks for the database's own algorithm. One random engine, seeded by --seed or
 * at random, serves both rewriting and spinning.
 */
#include "app/cli/RewriteCommand.h"

#include "app/cli/CliSupport.h"
#include "platform/TextFile.h"
#include "rewriter/CheckedRewriter.h"
#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace morvane::cli {

int runRewrite(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Rewrites an article (FILE, or standard input) with the rule database."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption rules{u"rules"_s, u"Rule file (default: the application folder's rwdb.cfg)."_s,
                                   u"FILE"_s};
    const QCommandLineOption spintax{u"spintax"_s, u"Write the spintax instead of one spun variant."_s};
    const QCommandLineOption seed = seedOption();
    const QCommandLineOption literal{
        u"literal"_s,
        u"The rule database's own algorithm, without the checks (quotations, headings, fit)."_s};
    const QCommandLineOption model{
        u"language-model"_s,
        u"Language model of the fit check (default: the application folder's en-us.lm.bin, else "_s +
            LanguageModel::systemPath() + u")."_s,
        u"FILE"_s};
    parser.addOptions({rules, spintax, seed, literal, model});
    parser.addPositionalArgument(u"FILE"_s, u"The article; standard input without one."_s, u"[FILE]"_s);
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(u"Give at most one article file."_s);

    std::optional<std::uint64_t> seedValue;
    // The seed is checked before any article is read, so a bad --seed fails without touching the
    // input.
    if (!readSeed(parser, seed, seedValue))
        return kExitFailure;
    RandomEngine random = RandomEngine::seededOrRandom(seedValue);

    QString article;
    if (files.isEmpty()) {
        // Without a FILE, the whole of standard input is read to its end.
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return usageError(u"Standard input cannot be read."_s);
        article = decodeText(input.readAll());
    } else {
        QString error;
        if (!loadText(files.first(), article, &error))
            return usageError(u"The article \""_s + files.first() + u"\" cannot be read: "_s + error);
    }

    // Without --rules, the rule file is rwdb.cfg in the program data folder found by appFolders.
    const QString rulePath =
        parser.isSet(rules) ? parser.value(rules) : QDir(appFolders().programData).filePath(u"rwdb.cfg"_s);
    auto database = std::make_shared<const RuleDatabase>(RuleDatabase::fromFile(rulePath));
    QString result;
    if (parser.isSet(literal)) {
        result = spintaxOf(article, *database, random);
    } else {
        // --language-model wins; otherwise LanguageModel::locate picks the model from the program
        // data folder.
        const QString modelPath =
            parser.isSet(model) ? parser.value(model) : LanguageModel::locate(appFolders().programData);
        result =
            CheckedRewriter(database, LanguageModel::loadForRewriting(modelPath)).spintax(article, random);
    }
    // Without --spintax, one variant is drawn from the spintax, continuing with the same random
    // engine that the rewriting used.
    if (!parser.isSet(spintax))
        result = spin(result, random);
    // Written as it is, with no line end added; the exit code depends on whether flushing
    // succeeds.
    const QByteArray bytes = result.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

} // namespace morvane::cli
