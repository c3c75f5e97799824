#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <mutex>
#include <vector>

struct ngram_model_s;
struct logmath_s;

namespace morvane {

// A trigram language model of English read from a binary model file: the log10 probability of a
// word after the words before it. Words are looked up as they are spelt (the model's words are in
// lower case). Scoring is safe from several threads at once.
class LanguageModel final {
public:
    // A word the model does not know.
    static constexpr int kUnknown = -1;

    // Where Debian's package pocketsphinx-en-us puts its English model.
    static QString systemPath();
    // The model file the rewriter uses: APPLICATIONFOLDER/en-us.lm.bin when it is there, otherwise
    // the system's.
    static QString locate(const QString& applicationFolder);
    // The model in `path`; nullptr when it cannot be read, with the reason in `error`.
    static std::shared_ptr<const LanguageModel> load(const QString& path, QString* error = nullptr);
    // The model for the rewrite's context check, or nullptr: the rewrite then goes without the
    // check, and the first such case of a run is logged.
    static std::shared_ptr<const LanguageModel> loadForRewriting(const QString& path);

    ~LanguageModel();
    LanguageModel(const LanguageModel&) = delete;
    LanguageModel& operator=(const LanguageModel&) = delete;

    // The id of a word, or kUnknown. Safe from several threads at once.
    int wordId(QStringView word) const;
    int sentenceStart() const { return m_sentenceStart; }
    int sentenceEnd() const { return m_sentenceEnd; }
    // A word after its history of 0 to 2 words, the most recent word first.
    struct Query {
        int word;
        int history[2];
        int historySize;
    };
    // log10 P(word | history) of every query, in their order.
    std::vector<double> log10Probabilities(const std::vector<Query>& queries) const;

private:
    LanguageModel(ngram_model_s* model, logmath_s* logMath);

    ngram_model_s* m_model;
    logmath_s* m_logMath;
    int m_sentenceStart;
    int m_sentenceEnd;
    mutable std::mutex m_mutex;
    // Scores worked out before, by a hash of their query; made at the first scoring.
    struct KnownScore {
        Query query;
        double score;
        bool used;
    };
    static constexpr std::size_t kKnownScores = std::size_t(1) << 16;
    mutable std::vector<KnownScore> m_known; // guarded by m_mutex
};

} // namespace morvane
