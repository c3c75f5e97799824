#pragma once

#include "rewriter/WordMap.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace morvane {

// What an article shows of its register and spelling, read once from its text, and whether an
// alternative of the rewrite would go against it.
//
// An article uses contractions when a word of its own (outside quotation marks) is one: "n't", "'re",
// "'ll", "'ve", "'m", and "'s" or "'d" after a pronoun or a word such as "there", "that" or "let"
// ("it's", "let's", "I'd"; "the dog's" is no contraction). Apostrophes count straight, curly and as
// the entities a build writes (&#39;, &#8217;, &rsquo;). An article without contractions is taken to
// be written formally: an alternative with a contraction, or with one of a short list of plainly
// informal words and phrases ("kids", "stuff", "a bunch of", "reach out", "pretty" for "rather", ...),
// goes against it.
//
// A word the article writes with a hyphen ("e-mail") is not to be offered closed ("email"), and a
// word it writes closed not with a hyphen; inflected forms count as the same word ("emails" decides
// for "e-mail"). Where the article writes both, either goes.
//
// An alternative with a word the article uses a sentence or so before or after the place ("often"
// made "frequently" beside the article's own "frequently") would read as a repetition.
class ArticleRegister final {
public:
    enum class Clash {
        None,        // the alternative fits the article
        Contraction, // a contraction in an article that uses none
        Informal,    // an informal word or phrase in an article without contractions
        Spelling,    // a word spelt with or without a hyphen where the article does the other
        Echo,        // a word the article uses within a sentence or so of the place
    };

    // Reads `text`, which must outlive the register, as `folded` must; `quoted` are its quotations
    // (quotedRanges). `folded` is the text case-folded unit by unit, or empty when folding moves
    // units (the text is then searched ignoring case).
    ArticleRegister(QStringView text, QStringView folded,
                    const std::vector<std::pair<qsizetype, qsizetype>>& quoted);

    bool usesContractions() const { return m_contractions; }

    // False when `alternative` holds none of the informal words and phrases, so that it cannot be
    // informal in any article; what clash() needs to know of it in every article.
    static bool mayBeInformal(QStringView alternative);

    // Why `alternative` (a rule's term, in lower case, spaces as spaces) would go against the
    // article when it stands in place of `original`, which covers [from, to) of the text;
    // Clash::None when it fits. `informal` is mayBeInformal(alternative), worked out once.
    Clash clash(QStringView alternative, bool informal, QStringView original, qsizetype from,
                qsizetype to) const;

private:
    // True when a content word of the alternative (four letters or more, no function word such as
    // "with" or "about", and not in the original) stands near the place: it would read as a
    // repetition.
    bool echoes(QStringView alternative, QStringView original, qsizetype from, qsizetype to) const;
    // False when the alternative cannot go against the article: the common case, answered
    // without making a string.
    bool mayClash(QStringView alternative, bool informal) const;
    // Whether the article writes a word with one of these forms closed, or with a hyphen.
    bool writesClosed(const QStringList& forms) const;
    bool writesHyphenated(const QStringList& forms) const;

    // The article's words written closed, in lower case, apostrophes left out; made at the first
    // question.
    const WordSet& closedWords() const;

    QStringView m_text;
    QStringView m_folded;
    bool m_contractions = false;
    mutable std::optional<WordSet> m_closedWords;
    // Every form of the article's hyphenated words (the word, and the word less an ending such as
    // "s" or "ed"), hyphens left out.
    WordSet m_hyphenatedForms;
};

} // namespace morvane
