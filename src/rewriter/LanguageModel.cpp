#include "rewriter/LanguageModel.h"

#include "rewriter/RewriterLogging.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <sphinxbase/err.h>
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

using namespace Qt::StringLiterals;

namespace morvane {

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
    // The library's own progress messages would land on standard error.
    static std::once_flag quiet;
    std::call_once(quiet, [] { err_set_logfp(nullptr); });
    logmath_t* logMath = logmath_init(1.0001, 0, 0);
    ngram_model_t* model =
        ngram_model_read(nullptr, QFile::encodeName(path).constData(), NGRAM_AUTO, logMath);
    if (!model) {
        logmath_free(logMath);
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
    : m_model(model), m_logMath(logMath), m_sentenceStart(ngram_wid(model, "<s>")),
      m_sentenceEnd(ngram_wid(model, "</s>"))
{
}

LanguageModel::~LanguageModel()
{
    ngram_model_free(m_model);
    logmath_free(m_logMath);
}

int LanguageModel::wordId(QStringView word) const
{
    if (word.isEmpty())
        return kUnknown;
    const QByteArray utf8 = word.toUtf8();
    // A look-up in the model's word table only reads it: no lock.
    const int id = ngram_wid(m_model, utf8.constData());
    return id < 0 || id == ngram_unknown_wid(m_model) ? kUnknown : id;
}

double LanguageModel::log10Probability(int word, const int* history, int historySize) const
{
    int32 words[2] = {0, 0};
    const int count = std::clamp(historySize, 0, 2);
    std::copy(history, history + count, words);
    int32 used = 0;
    // Scoring with a full history updates the model's cache of the last history's back-off
    // weights, so one thread scores at a time.
    std::lock_guard lock(m_mutex);
    return logmath_log_to_log10(m_logMath, ngram_ng_prob(m_model, word, words, count, &used));
}

} // namespace morvane
