// morvane-corpus FOLDER [COUNT] [WORDS] [MARKDOWN_FOLDER]: writes the benchmark's article corpus,
// and the same articles as Markdown pages when a Markdown folder is given.
#include "Corpus.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fputs("Usage: morvane-corpus FOLDER [COUNT] [WORDS] [MARKDOWN_FOLDER]\n", stderr);
        return 1;
    }
    const int count = arguments.size() > 2 ? arguments.at(2).toInt() : 1000;
    const int words = arguments.size() > 3 ? arguments.at(3).toInt() : 600;
    morvane::bench::writeCorpus(arguments.at(1), count, words, arguments.value(4));
    return 0;
}
