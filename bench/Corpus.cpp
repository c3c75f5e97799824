/*
 * Generates a reproducible corpus of synthetic articles from a fixed topic list and word list, and
 * names its files. writeCorpus draws from one seeded RandomEngine through every article in turn,
 * so each file depends on the draws made for the articles before it. corpusArticleName gives the
 * file names that both writeCorpus and the benchmarks use.
 */
#include "Corpus.h"

#include "platform/RandomEngine.h"
#include "platform/StringOps.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace morvane::bench {
namespace {

// Ten topics, taken by index % 10, so articles 3, 13 and 23 share one.
const QStringList kTopics = {u"sleep"_s, u"stress"_s, u"exercise"_s, u"food"_s, u"friends"_s,
                             u"work"_s,  u"habits"_s, u"mood"_s,     u"rest"_s, u"family"_s};

// Common words of web articles, so that a rule database finds as many places as in real text.
const QStringList kWords =
    QStringLiteral(
        "the a of to and in is it you that was for on are with as they be at one have this from or had by "
        "but what some we can out other were all there when up use your how said an each she which do their "
        "time if will way about many then them would like so these her long make thing see him two has look "
        "more day could go come did number no most people my over know water than call first who may down "
        "side been now find good great important small large quickly easily often really very simple "
        "different little better best help start feel happy sad tired healthy strong helpful difficult hard "
        "easy new old big clear common useful possible certain quick slow calm busy early late quiet "
        "careful honest gentle regular daily weekly simply usually mostly slowly gradually especially "
        "however also because although while after before during around between through without "
        "friend doctor family habit routine problem answer reason idea goal plan step change result "
        "choose begin keep try talk listen learn walk sleep eat drink rest build grow improve reduce")
        .split(u' ');

} // namespace

QString corpusArticleName(int index)
{
    // Zero-pads the index to four digits without cutting wider numbers: index 42 gives "article
    // 0042 about exercise.txt" and index 12345 gives "article 12345 about work.txt".
    return u"article %1 about %2.txt"_s.arg(index, 4, 10, QChar(u'0'))
        .arg(kTopics.at(index % kTopics.size()));
}

void writeCorpus(const QString& folder, int count, int words, const QString& markdownFolder)
{
    QDir().mkpath(folder);
    if (!markdownFolder.isEmpty())
        QDir().mkpath(markdownFolder);
    // A fixed seed and one engine for all articles, so for the same `words` a smaller count gives
    // the same first articles.
    RandomEngine random(2024);
    for (int index = 0; index < count; ++index) {
        const QString title = u"Article %1 About %2"_s.arg(index).arg(kTopics.at(index % kTopics.size()));
        QString text = title + u"\r\n"_s;
        int written = 0;
        // Words are counted per whole sentence and checked only between paragraphs, so an article
        // overshoots `words`. With words <= 0 it holds only the title line.
        while (written < words) {
            text += u"\r\n"_s;
            const int sentences = 3 + int(random.below(4));
            for (int s = 0; s < sentences; ++s) {
                const int length = 8 + int(random.below(12));
                QString sentence;
                for (int w = 0; w < length; ++w) {
                    if (w > 0)
                        sentence += random.below(12) == 0 ? u", "_s : u" "_s;
                    sentence += kWords.at(qsizetype(random.below(std::uint64_t(kWords.size()))));
                }
                // The sentence is never empty here, since length is at least 8.
                sentence[0] = sentence[0].toUpper();
                text += sentence + (s + 1 < sentences ? u". "_s : u".\r\n"_s);
                written += length;
            }
        }
        saveText(QDir(folder).filePath(corpusArticleName(index)), text, nullptr, SaveMode::Direct);
        if (!markdownFolder.isEmpty()) {
            // Cuts off the title line and its CRLF (title.size() + 2 characters) and keeps the
            // body's leading blank line. The title moves into the front matter.
            const QString page = u"---\ntitle: \""_s + title + u"\"\n---\n"_s + text.sliced(title.size() + 2);
            saveText(QDir(markdownFolder).filePath(u"article-%1.md"_s.arg(index, 4, 10, QChar(u'0'))),
                     replaceAll(page, u"\r\n"_s, u"\n"_s, Qt::CaseSensitive), nullptr, SaveMode::Direct);
        }
    }
}

} // namespace morvane::bench
