#include "rewriter/LanguageModel.h"

#include "platform/StringOps.h"
#include "platform/SystemLibrary.h"
#include "rewriter/RewriterLogging.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <sphinxbase/err.h>
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The calls of the model's reader, loaded with the first model rather than at every start.
struct SphinxBase {
    decltype(&err_set_logfp) setLogFile = nullptr;
    decltype(&logmath_init) logMathInit = nullptr;
    decltype(&logmath_free) logMathFree = nullptr;
    decltype(&logmath_log_to_log10) logToLog10 = nullptr;
    decltype(&ngram_model_read) modelRead = nullptr;
    decltype(&ngram_model_free) modelFree = nullptr;
    decltype(&ngram_wid) wordId = nullptr;
    decltype(&ngram_unknown_wid) unknownWordId = nullptr;
    decltype(&ngram_ng_prob) probability = nullptr;
    QString error; // why the library cannot be used; empty when it can
};

const SphinxBase& sphinxbase()
{
    static const SphinxBase api = [] {
        SphinxBase calls;
        SystemLibrary library(u"sphinxbase"_s, 3);
        if (!library.resolve(calls.setLogFile, "err_set_logfp") ||
            !library.resolve(calls.logMathInit, "logmath_init") ||
            !library.resolve(calls.logMathFree, "logmath_free") ||
            !library.resolve(calls.logToLog10, "logmath_log_to_log10") ||
            !library.resolve(calls.modelRead, "ngram_model_read") ||
            !library.resolve(calls.modelFree, "ngram_model_free") ||
            !library.resolve(calls.wordId, "ngram_wid") ||
            !library.resolve(calls.unknownWordId, "ngram_unknown_wid") ||
            !library.resolve(calls.probability, "ngram_ng_prob")) {
            SphinxBase missing;
            missing.error = u"the model reader's library cannot be loaded: "_s + library.errorString();
            return missing;
        }
        // The library's own progress messages would land on standard error.
        calls.setLogFile(nullptr);
        return calls;
    }();
    return api;
}

} // namespace

QString LanguageModel::systemPath()
{
    return u"/usr/share/pocketsphinx/model/en-us/en-us.lm.bin"_s;
}

QString LanguageModel::locate(const QString& applicationFolder)
{
    const QString own = QDir(applicationFolder).filePath(u"en-us.lm.bin"_s);
    return QFileInfo(own).isFile() ? own : systemPath();
}

std::shared_ptr<const LanguageModel> LanguageModel::load(const QString& path, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": no such file"_s;
        return nullptr;
    }
    const SphinxBase& calls = sphinxbase();
    if (!calls.error.isEmpty()) {
        if (error)
            *error = calls.error;
        return nullptr;
    }
    logmath_t* logMath = calls.logMathInit(1.0001, 0, 0);
    ngram_model_t* model = calls.modelRead(nullptr, QFile::encodeName(path).constData(), NGRAM_AUTO, logMath);
    if (!model) {
        calls.logMathFree(logMath);
        if (error)
            *error = QDir::toNativeSeparators(path) + u": not a language model the rewriter can read"_s;
        return nullptr;
    }
    return std::shared_ptr<const LanguageModel>(new LanguageModel(model, logMath));
}

std::shared_ptr<const LanguageModel> LanguageModel::loadForRewriting(const QString& path)
{
    QString error;
    auto model = load(path, &error);
    if (!model) {
        static std::once_flag told;
        std::call_once(told, [&error] {
            qCWarning(lcRewriter).noquote()
                << u"no language model ("_s + error + u"): rewriting without the context check"_s;
        });
    }
    return model;
}

LanguageModel::LanguageModel(ngram_model_s* model, logmath_s* logMath)
    : m_model(model), m_logMath(logMath), m_sentenceStart(sphinxbase().wordId(model, "<s>")),
      m_sentenceEnd(sphinxbase().wordId(model, "</s>"))
{
}

LanguageModel::~LanguageModel()
{
    sphinxbase().modelFree(m_model);
    sphinxbase().logMathFree(m_logMath);
}

int LanguageModel::wordId(QStringView word) const
{
    if (word.isEmpty())
        return kUnknown;
    // Most words are short and ASCII: they are looked up without an allocation.
    char ascii[64];
    QByteArray utf8;
    const char* spelling = ascii;
    if (word.size() < qsizetype(sizeof ascii) && isAscii(word)) {
        std::transform(word.begin(), word.end(), ascii, [](QChar c) { return char(c.unicode()); });
        ascii[word.size()] = '\0';
    } else {
        utf8 = word.toUtf8();
        spelling = utf8.constData();
    }
    // A look-up in the model's word table only reads it: no lock.
    const SphinxBase& calls = sphinxbase();
    const int id = calls.wordId(m_model, spelling);
    return id < 0 || id == calls.unknownWordId(m_model) ? kUnknown : id;
}

std::vector<double> LanguageModel::log10Probabilities(const std::vector<Query>& queries) const
{
    const auto hashOf = [](const Query& q) {
        const std::uint32_t first = q.historySize > 0 ? std::uint32_t(q.history[0]) : 0;
        const std::uint32_t second = q.historySize > 1 ? std::uint32_t(q.history[1]) : 0;
        std::uint64_t key = (std::uint64_t(std::uint32_t(q.word)) << 32 | first) ^
                            std::uint64_t(second) << 7 ^ std::uint64_t(q.historySize) << 60;
        // Mixed, so that the low bits a slot is chosen by depend on every field.
        key = (key ^ (key >> 29)) * 0xBF58476D1CE4E5B9ULL;
        return std::size_t(key ^ (key >> 32));
    };
    const auto equal = [](const Query& a, const Query& b) {
        return a.word == b.word && a.historySize == b.historySize &&
               (a.historySize < 1 || a.history[0] == b.history[0]) &&
               (a.historySize < 2 || a.history[1] == b.history[1]);
    };
    std::vector<double> scores;
    scores.reserve(queries.size());
    // Scoring with a full history updates the model's cache of the last history's back-off
    // weights, so one thread scores at a time; a text's queries go together, so the lock is taken
    // once a text and not once a word.
    const SphinxBase& calls = sphinxbase();
    std::lock_guard lock(m_mutex);
    // The articles of a site share many contexts (a term on its own, a common phrase): scores
    // asked before are kept, each query in one slot of the table, which a later query of that slot
    // takes over.
    if (m_known.empty())
        m_known.resize(kKnownScores);
    for (const Query& query : queries) {
        KnownScore& known = m_known[hashOf(query) & (kKnownScores - 1)];
        if (!known.used || !equal(known.query, query)) {
            int32 history[2] = {query.history[0], query.history[1]};
            int32 used = 0;
            const int32 logProbability =
                calls.probability(m_model, query.word, history, query.historySize, &used);
            known = {query, calls.logToLog10(m_logMath, logProbability), true};
        }
        scores.push_back(known.score);
    }
    return scores;
}

} // namespace morvane
