#pragma once

#include "rewriter/ArticleRegister.h"
#include "rewriter/LanguageModel.h"
#include "rewriter/RuleDatabase.h"
#include "rewriter/SpintaxOf.h"

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

namespace morvane {

// Checks the places of the literal rewrite before they become spintax. A place inside quotation
// marks keeps its text: those are someone's words. On a heading in title case the alternatives are
// written in heading case. With a language model, an alternative that fits its sentence much worse
// than the original (by more than the margin, in log10 probability) is dropped; a place left with
// no alternative keeps its text. Without a model no alternative is dropped for its fit. An
// alternative that goes against the article's register or spelling (contractions in an article
// without any, informal words there, "e-mail" where it writes "email": see ArticleRegister) is
// dropped in the same way.
class RewriteChecker final {
public:
    // Chosen on 150 hand-labelled alternatives of the demo and test articles (tools/rwdb/
    // lm-labels-tuned.tsv): it drops a third of the bad ones and a tenth of the good ones. On 480
    // alternatives of four held-out sets it still leaves the largest share of good ones among
    // those kept.
    static constexpr double kDefaultMargin = 1.0;

    struct Alternative {
        QString text;            // as it would be written, in its case, spaces as spaces
        double difference = 0.0; // its fit minus the original's; 0 when the model cannot judge it
        bool judged = false;     // false without a model, with a word the model does not know, or on a clash
        bool kept = true;
        ArticleRegister::Clash clash = ArticleRegister::Clash::None; // why the article keeps it out
    };
    struct CheckedPlace {
        SpintaxPlace place;
        QString original; // the term as it stands in the text
        bool quoted = false;
        bool heading = false;
        bool unchecked = false;                // a group of nested braces, left as the literal rewrite has it
        std::vector<Alternative> alternatives; // empty when the place keeps its text
    };

    // Checks the places of `rules`, which must outlive the checker.
    RewriteChecker(const RuleDatabase& rules, std::shared_ptr<const LanguageModel> model,
                   double margin = kDefaultMargin);
    ~RewriteChecker();
    RewriteChecker(const RewriteChecker&) = delete;
    RewriteChecker& operator=(const RewriteChecker&) = delete;

    bool hasModel() const { return m_model != nullptr; }

    // Every place of `found` with what the check makes of it, in text order.
    std::vector<CheckedPlace> check(const SpintaxPlaces& found) const;
    // The spintax of the checked places: what spintaxOf gives, less what the check keeps out.
    QString spintax(const SpintaxPlaces& found) const;
    // The checked spintax spun: spin(spintax(found), random), drawing as that draws.
    QString rewrite(const SpintaxPlaces& found, RandomEngine& random) const;

private:
    struct TermChoices;
    // What a term's alternatives are, worked out at its first place and kept.
    const TermChoices& choicesOf(RuleDatabase::TermRef term) const;
    QString spintax(const SpintaxPlaces& found, const std::vector<CheckedPlace>& checked) const;

    const RuleDatabase& m_rules;
    std::shared_ptr<const LanguageModel> m_model;
    double m_margin;
    // The index of every rule's first term among the terms of all rules: the term (r, t) is
    // m_choices[m_firstTerms[r] + t], made at its first place.
    std::vector<qsizetype> m_firstTerms;
    mutable std::vector<std::atomic<const TermChoices*>> m_choices;
};

} // namespace morvane
