#!/usr/bin/env python3
"""Build the synonym rule database data/rwdb.cfg used by the article rewriter.

How to run (from the repository root):

    apt-get install wordnet-base wamerican-small    # once; Debian 12 packages
    python3 tools/rwdb/build_rwdb.py                # writes data/rwdb.cfg
    python3 tools/rwdb/build_rwdb.py --check        # exit 1 if data/rwdb.cfg is stale
    python3 tools/rwdb/build_rwdb.py --review /tmp/review.txt
                                                    # also list the derived groups
                                                    # and the terms left out

Python 3 standard library only. The output depends only on the files read, so
running it twice gives the same file. tools/rwdb/measure.py shows what a rule
file does to a corpus of articles; read its sample after changing the groups.

Where the rules come from
-------------------------
1. Hand-written groups, tools/rwdb/groups_*.txt, read in name order. Syntax,
   one group per line:

       huge|enormous|massive     plain group, terms exactly as written
       @v protect|safeguard      verb: base, -s, past (-ed) and -ing groups
       @v[-ing,-s] ...           same, leaving out the listed forms
       @n problem|issue          noun: singular and plural groups
       [adj] [adv] [noun]        section headers for the lines below: groups in
       [verb] [free]             [adj], [adv] and [noun] sections get article
                                 rules (see ARTICLES below), groups in [verb]
                                 and [free] sections do not
       # ...                     comment

   Every term of a group must read correctly in the place of every other
   term, whatever stands around it: the rewriter matches strings, so a group
   holds one part of speech in one form (begins|starts, but "began" and
   "started" apart, since "started" is also a past participle), and a word
   whose common readings differ ("worries", "fine", "close", "light") is only
   written inside a phrase that pins its reading down ("worried about").
   Phrases carry the safest variation: write them before single words.
   A group never trades a modal (can, may, might, could), an amount (a few,
   several, a couple of, a number), a connective (because, since, given
   that, while) or an intensifier (simply, merely, just, very) for another or
   for none: that changes what the sentence claims. tests/data/
   tst_shippeddata.cpp checks every group of data/rwdb.cfg for these. Leave
   out words whose senses differ (collect/gather, top/garnish, hide in "fish
   hide"), words that break after a common neighbour ("nearly each day":
   write the longer phrase as a group of its own, it is taken first) and
   formal or stilted stand-ins (purchase, whilst, you have the ability to).

   Groups of an [adj] section also give the groups of their "-ly" adverbs and
   of their "-er"/"-est" forms where at least two members have one
   (beautiful|lovely -> beautifully|...; filthy|grimy -> filthier|grimier). The
   adverbs come from WordNet 3.0's adverb-to-adjective links (the database of
   the wordnet-base package, /usr/share/wordnet) and must be in the common-word
   list /usr/share/dict/american-english-small (package wamerican-small); a
   derived word listed in tools/rwdb/deny_words.txt is left out.

   Irregular verb and noun forms are taken from WordNet's exception lists; a verb
   whose past tense and past participle differ makes the build stop: write such
   groups out by hand, pairing only forms that are the same in both uses.

2. Spelling: the file is British English, like the articles it rewrites. A
   term holding a word of tools/rwdb/american_words.txt or an American "-ize"
   or "-yze" spelling stops the build (a derived group just loses it).

CONTRACTIONS: a term may hold a straight apostrophe inside a word ("don't");
the rewriter matches it in plain text. Only negatives contract safely alone
(do not|don't, is not|isn't): "you are", "you will" and the like cannot
contract at the end of a clause ("who you are." is no "who you're."), so they
are written with the word that follows them ("you are not|you're not");
"it's", "that's" and "there's" are also "it has" before a participle or an
adverb ("it's been", "it's always"), so they are written only with a word
"has" cannot take there ("it's a", "there's no"); "'d" never (he'd is "he
had" or "he would"). tests/data/tst_shippeddata.cpp checks both. In a site build the
article's apostrophes are already entities, so there the contracted terms do
not match and only the long forms are rewritten.

ARTICLES: "an issue" must not become "a problem" -> "an problem". For a group
of words that can follow an article ([adj], [adv] and [noun] sections) whose
words do not all take the same article, a rule is written that rewrites
article and word together ("a problem" <-> "an issue"); as it holds longer
terms it comes first in the file. After "the" all of them are interchanged
("the problem" <-> "the issue"), but the words alone only with words that take
the same article ("massive" <-> "huge", "immense" <-> "enormous"): where the
word before the article was itself rewritten, its match took the space, the
article rule cannot see "a massive", and "a immense" would follow.

Order of the output: a rule comes before every rule holding a word or phrase
that is part of one of its terms ("during the day" before "during"), so that a
phrase is rewritten as a whole before its words are; apart from that, rules
with longer terms first, then in the order written. Each term appears in one
rule only (a word may appear again inside an article rule: "huge", "a huge"
and "the huge"); a term written twice is reported and kept in its first group only.
"""

import argparse
import heapq
import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WORDNET_DIR = '/usr/share/wordnet'
COMMON_WORDS = '/usr/share/dict/american-english-small'
DEFAULT_OUT = os.path.join(ROOT, 'data', 'rwdb.cfg')
LICENSE_FILE = os.path.join(ROOT, 'data', 'licenses', 'rwdb-LICENSE.txt')
AMERICAN_WORDS = os.path.join(HERE, 'american_words.txt')
DENY_WORDS = os.path.join(HERE, 'deny_words.txt')

# A word may hold one apostrophe between letters ("don't"); see CONTRACTIONS.
WORD = r"[a-z]+(?:'[a-z]+)?"
TERM_RE = re.compile(r"^%s(?:[ -]%s)*$" % (WORD, WORD))
# "-ize"/"-yze" endings that are American spellings; "size", "seize", "prize",
# "maize" and the like are the same on both sides.
AMERICAN_IZE = re.compile(r'(?:iz|yz)(?:e|es|ed|er|ers|ing|ation|ations)$')
SAME_IZE = re.compile(r'^(?:down|over|under)?(?:si|sei|pri|mai|bai|capsi)z')


def die(msg):
    sys.stderr.write('build_rwdb: %s\n' % msg)
    sys.exit(2)


# --------------------------------------------------------------------------
# WordNet: word forms and adverb-to-adjective links
# --------------------------------------------------------------------------

class WordNet:
    def __init__(self, path):
        self.path = path
        for f in ['verb.exc', 'noun.exc', 'adj.exc', 'data.adj', 'data.adv']:
            if not os.path.exists(os.path.join(path, f)):
                die('%s/%s missing: apt-get install wordnet-base' % (path, f))
        self._load_exceptions()
        self._load_adverbs()

    def _open(self, name):
        return open(os.path.join(self.path, name), encoding='latin-1')

    def _synsets(self, name):
        """(offset, [words]) and pointers (symbol, offset, source/target)
        of every synset of a data file."""
        with self._open(name) as f:
            for line in f:
                if line.startswith('  '):
                    continue
                parts = line.partition('|')[0].split()
                wcount = int(parts[3], 16)
                words = [re.sub(r'\((a|p|ip)\)$', '', parts[4 + 2 * n])
                         for n in range(wcount)]
                i = 4 + 2 * wcount
                ptrs = [tuple(parts[i + 1 + 4 * k:i + 5 + 4 * k])
                        for k in range(int(parts[i]))]
                yield parts[0], words, ptrs

    def _load_adverbs(self):
        # adjective -> the "-ly" adverbs WordNet derives from it
        adjectives = dict((off, words)
                          for off, words, _p in self._synsets('data.adj'))
        self.adj_adverbs = defaultdict(set)
        for _off, words, ptrs in self._synsets('data.adv'):
            for sym, off, pos, st in ptrs:
                if sym == '\\' and pos in ('a', 's') and st != '0000':
                    src, dst = int(st[:2], 16), int(st[2:], 16)
                    adj = adjectives[off][dst - 1].lower()
                    self.adj_adverbs[adj].add(words[src - 1].lower())

    def _load_exceptions(self):
        self.exc_forms = {}
        for pos in ('verb', 'noun', 'adj'):
            forms = defaultdict(list)
            with self._open(pos + '.exc') as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2:
                        for base in parts[1:]:
                            forms[base].append(parts[0])
            self.exc_forms[pos] = forms

    # ---- inflection -------------------------------------------------------

    def verb_forms(self, base):
        """Return dict s/ed/ing -> form; 'ed' is None when the past tense
        cannot be told from the past participle (irregular verbs)."""
        exc = sorted(self.exc_forms['verb'].get(base, []))
        out = {'s': third_person(base)}
        ing = [x for x in exc if x.endswith('ing')]
        ed = [x for x in exc if not x.endswith('ing')]
        out['ing'] = ing[0] if ing else regular_ing(base)
        if not ed:
            out['ed'] = regular_ed(base)
        elif all(x.endswith('ed') for x in ed) and len(set(ed)) == 1:
            out['ed'] = ed[0]            # doubled consonant: stopped
        else:
            out['ed'] = None
        return out

    def plural(self, noun):
        words = noun.split(' ')
        last = words[-1]
        exc = sorted(self.exc_forms['noun'].get(last, []))
        words[-1] = exc[0] if exc else regular_plural(last)
        return ' '.join(words)


VOWELS = 'aeiou'


def third_person(b):
    if b in ('be', 'have', 'do', 'go'):
        return {'be': 'is', 'have': 'has', 'do': 'does', 'go': 'goes'}[b]
    if re.search(r'(s|x|z|ch|sh)$', b):
        return b + 'es'
    if re.search(r'[^aeiou]y$', b):
        return b[:-1] + 'ies'
    return b + 's'


def regular_plural(b):
    if re.search(r'(s|x|z|ch|sh)$', b):
        return b + 'es'
    if re.search(r'[^aeiou]y$', b):
        return b[:-1] + 'ies'
    return b + 's'


def regular_ed(b):
    if b.endswith('e'):
        return b + 'd'
    if re.search(r'[^aeiou]y$', b):
        return b[:-1] + 'ied'
    return b + 'ed'


def regular_ing(b):
    if b.endswith('ie'):
        return b[:-2] + 'ying'
    if b.endswith('e') and not re.search(r'(ee|ye|oe)$', b):
        return b[:-1] + 'ing'
    return b + 'ing'


# Article agreement: words that begin with a vowel letter but a consonant
# sound, and the reverse.
CONSONANT_SOUND = re.compile(
    r'^(eu|ewe|uni(?!nt|mp|nd|ns|nc|ntent|nhib|dent)|unan|use|usu|ut[eio]|ura|uri|'
    r'uro|ure|uku|one\b|once|onesided)')
VOWEL_SOUND = re.compile(r'^(hour|honest|honor|honour|heir|herb)')


def takes_an(term):
    t = term.split(' ')[0].split('-')[0]
    if VOWEL_SOUND.match(t):
        return True
    if t[0] in VOWELS:
        return not CONSONANT_SOUND.match(t)
    return False


def read_lines(path):
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if line:
                yield n, line


def check_term(term, where):
    if not TERM_RE.match(term):
        die('%s: bad term %r (lower-case letters, single spaces, hyphens, '
            'an apostrophe inside a word)'
            % (where, term))


def expand_curated(wn, path):
    """Yield (terms, split_by_onset, section, file:line) for every group
    of one hand-written file."""
    split, section = True, 'adj'
    for n, line in read_lines(path):
        where = '%s:%d' % (os.path.basename(path), n)
        m = re.match(r'^\[(adj|adv|noun|verb|free)\]$', line)
        if m:
            section = m.group(1)
            split = section in ('adj', 'adv', 'noun')
            continue
        m = re.match(r'^@([vn])(?:\[([^\]]*)\])?\s+(.*)$', line)
        kind, skip, body = (m.group(1), m.group(2), m.group(3)) if m \
            else ('', None, line)
        terms = [t.strip() for t in body.split('|')]
        for t in terms:
            check_term(t, where)
        if len(terms) < 2:
            die('%s: a group needs two terms' % where)
        skip = set(x.strip() for x in (skip or '').split(',') if x.strip())
        if kind == 'v':
            forms = {'base': terms}
            for key in ('s', 'ed', 'ing'):
                out = []
                for t in terms:
                    words = t.split(' ')
                    vf = wn.verb_forms(words[0])
                    if vf[key] is None:
                        if '-' + key in skip:
                            out = None
                            break
                        die('%s: %r has an irregular past; write its forms out '
                            'or use @v[-ed]' % (where, t))
                    out.append(' '.join([vf[key]] + words[1:]))
                forms[key] = out
            for key in ('base', 's', 'ed', 'ing'):
                if '-' + key not in skip and forms[key]:
                    yield forms[key], False, 'verb', where
        elif kind == 'n':
            yield terms, split, section, where
            yield [wn.plural(t) for t in terms], False, section, where
        else:
            yield terms, split, section, where


# --------------------------------------------------------------------------
# Spelling variety
# --------------------------------------------------------------------------

def read_word_list(path):
    words = set()
    if os.path.exists(path):
        for _n, line in read_lines(path):
            words.add(line)
    return words


def american(term, american_words):
    """The first word or phrase of term that is American rather than
    British English, or None."""
    for phrase in american_words:
        if ' ' in phrase and re.search(r'(^| )%s( |$)' % re.escape(phrase),
                                       term):
            return phrase
    for word in re.split(r'[ -]', term):
        if word in american_words or \
                (AMERICAN_IZE.search(word) and not SAME_IZE.match(word)):
            return word
    return None


# --------------------------------------------------------------------------
# Derived groups: adverbs and graded forms of the hand-written adjectives
# --------------------------------------------------------------------------

class Derivations:
    def __init__(self, wn, common, deny):
        self.wn = wn
        self.common = common
        self.deny = deny

    def word_ok(self, word):
        return word in self.common and word not in self.deny

    def adjective_forms(self, terms):
        """Groups derived from a group of adjectives: their "-ly" adverbs
        (WordNet's adverb-to-adjective links) and their "-er"/"-est" forms,
        where at least two members have one."""
        out = []
        advs = []
        for t in terms:
            for a in sorted(self.wn.adj_adverbs.get(t, ())):
                if a.startswith(t[:max(3, len(t) - 2)]) and \
                        self.word_ok(a) and a not in advs:
                    advs.append(a)
                    break
        out.append(advs)
        for suffix in ('er', 'est'):
            forms = []
            for t in terms:
                f = self.graded(t, suffix)
                if f and self.word_ok(f) and f not in forms:
                    forms.append(f)
            out.append(forms)
        return [g for g in out if len(g) >= 2]

    def graded(self, adj, suffix):
        """"-er"/"-est" form of a one-syllable adjective or a two-syllable
        one in "-y" (longer ones take "more"/"most": "more robust")."""
        if ' ' in adj or '-' in adj:
            return None
        for f in sorted(self.wn.exc_forms['adj'].get(adj, [])):
            if f.endswith(suffix):
                return f
        syllables = len(re.findall(r'[aeiouy]+', adj[:-1] if
                                   adj.endswith('e') else adj))
        if not (syllables == 1 or (syllables == 2 and adj.endswith('y'))):
            return None
        if adj.endswith('e'):
            return adj + suffix[1:]
        if re.search(r'[^aeiou]y$', adj):
            return adj[:-1] + 'i' + suffix
        if re.search(r'[^aeiou][aeiou][bdgmnpt]$', adj):
            return adj + adj[-1] + suffix      # big, bigger
        return adj + suffix


# --------------------------------------------------------------------------
# Assembly
# --------------------------------------------------------------------------

class RuleSet:
    def __init__(self):
        self.rules = []      # (origin index, terms)
        self.used = set()
        self.dropped = []

    def add(self, terms, split, origin, note=''):
        fresh = []
        for t in terms:
            if t in self.used or t in fresh:
                self.dropped.append((t, 'repeat', note))
            else:
                fresh.append(t)
        if len(fresh) < 2:
            for t in fresh:
                self.dropped.append((t, 'alone', note))
            return
        self.used.update(fresh)
        if not (split and len(set(takes_an(t) for t in fresh)) > 1):
            self.rules.append((origin, fresh))
            return
        # "an issue" must become "a problem": the article and the word are
        # rewritten together by a rule of their own, which comes first as it
        # holds longer terms
        self.rules.append((origin, [('an ' if takes_an(t) else 'a ') + t
                                    for t in fresh]))
        self.rules.append((origin, ['the ' + t for t in fresh]))
        # Where the article rule cannot see the article (the word before it
        # was rewritten and took the space), the word alone is rewritten only
        # by words that take the same article.
        for an in (False, True):
            same = [t for t in fresh if takes_an(t) == an]
            if len(same) >= 2:
                self.rules.append((origin, same))
            else:
                self.dropped.extend((t, 'article', note) for t in same)

    def ordered(self):
        """Rules in file order. A rule goes before every rule holding a
        word or phrase that is part of one of its longer terms ("during the
        day" before "during"), so that phrases are rewritten whole. Apart
        from that: rules with longer terms first, then hand-written before
        derived, then the order they were added in."""
        def words(t):
            return t.count(' ') + 1

        rules = [terms for _origin, terms in self.rules]
        rank = sorted(range(len(rules)), key=lambda i: (
            -max(words(t) for t in rules[i]), self.rules[i][0], i))
        position = dict((i, n) for n, i in enumerate(rank))
        owner = defaultdict(set)
        for i, terms in enumerate(rules):
            for t in terms:
                owner[t].add(i)
        after = defaultdict(set)          # i -> rules that must follow i
        blockers = defaultdict(int)
        for i, terms in enumerate(rules):
            for t in terms:
                w = t.split(' ')
                for n in range(1, len(w)):
                    for k in range(len(w) - n + 1):
                        for j in owner.get(' '.join(w[k:k + n]), ()):
                            if j != i and j not in after[i]:
                                after[i].add(j)
                                blockers[j] += 1
        ready = [position[i] for i in range(len(rules)) if not blockers[i]]
        heapq.heapify(ready)
        out, done = [], set()
        while len(out) < len(rules):
            if not ready:                 # a cycle: keep the plain order
                ready = [position[i] for i in range(len(rules))
                         if i not in done]
                heapq.heapify(ready)
            i = rank[heapq.heappop(ready)]
            if i in done:
                continue
            done.add(i)
            out.append(sorted(rules[i], key=lambda t: -words(t)))
            for j in after[i]:
                blockers[j] -= 1
                if blockers[j] == 0 and j not in done:
                    heapq.heappush(ready, position[j])
        return out


def license_header():
    with open(LICENSE_FILE, encoding='utf-8') as f:
        text = f.read().rstrip('\n').split('\n')
    return ['# ' + line if line else '#' for line in text]


def build(args):
    wn = WordNet(args.wordnet)
    if not os.path.exists(args.words):
        die('%s missing: apt-get install wamerican-small' % args.words)
    with open(args.words, encoding='utf-8') as f:
        common = set(w.strip() for w in f if w.strip() == w.strip().lower())
    american_words = read_word_list(AMERICAN_WORDS)
    derive = Derivations(wn, common, read_word_list(DENY_WORDS))

    rules = RuleSet()
    adjectives = []
    curated = sorted(f for f in os.listdir(HERE)
                     if f.startswith('groups_') and f.endswith('.txt'))
    for name in curated:
        path = os.path.join(HERE, name)
        for terms, split, section, where in expand_curated(wn, path):
            for t in terms:
                word = american(t, american_words)
                if word:
                    die('%s: %r is American English (%r)' % (where, t, word))
            rules.add(terms, split, 0, where)
            if section == 'adj':
                adjectives.append(terms)
    n_curated = len(rules.rules)

    review = []
    for terms in adjectives:
        for forms in derive.adjective_forms(terms):
            forms = [t for t in forms if not american(t, american_words)]
            before = len(rules.rules)
            rules.add(forms, True, 1, 'derived from ' + '|'.join(terms))
            review += ['%s  ## %s' % ('|'.join(t), '|'.join(terms))
                       for _o, t in rules.rules[before:]]
    lines = license_header()
    lines.append('#')
    lines.append('# %d rules: %d hand-written, %d derived. '
                 'Built by tools/rwdb/build_rwdb.py; do not edit by hand.'
                 % (len(rules.rules), n_curated, len(rules.rules) - n_curated))
    lines.append('')
    for terms in rules.ordered():
        lines.append('{' + '|'.join(terms) + '}')
    return '\n'.join(lines) + '\n', review, rules


def main():
    ap = argparse.ArgumentParser(description='Build data/rwdb.cfg')
    ap.add_argument('--out', default=DEFAULT_OUT)
    ap.add_argument('--wordnet', default=WORDNET_DIR)
    ap.add_argument('--words', default=COMMON_WORDS)
    ap.add_argument('--check', action='store_true',
                    help='do not write; exit 1 if the output file differs')
    ap.add_argument('--review', metavar='FILE',
                    help='write the derived groups and the terms left out '
                         'to FILE')
    args = ap.parse_args()
    text, review, rules = build(args)
    for t, why, where in rules.dropped:
        if why != 'article' and not where.startswith('derived'):
            sys.stderr.write('build_rwdb: %s: %r left out (%s)\n'
                             % (where, t, why))
    if args.review:
        with open(args.review, 'w', encoding='utf-8') as f:
            f.write('\n'.join(review) + '\n')
            f.write('\n# terms left out\n')
            for t, why, note in rules.dropped:
                f.write('%s\t%s\t%s\n' % (why, t, note))
    if args.check:
        try:
            with open(args.out, encoding='utf-8') as f:
                same = f.read() == text
        except OSError:
            same = False
        print('up to date' if same else 'STALE: rerun build_rwdb.py')
        sys.exit(0 if same else 1)
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(text)
    print('wrote %s: %d rules' % (args.out, len(rules.rules)))


if __name__ == '__main__':
    main()
