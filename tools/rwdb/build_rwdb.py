#!/usr/bin/env python3
"""Build the synonym rule database data/rwdb.cfg used by the article rewriter.

How to run (from the repository root):

    apt-get install wordnet-base wamerican-small    # once; Debian 12 packages
    python3 tools/rwdb/build_rwdb.py                # writes data/rwdb.cfg
    python3 tools/rwdb/build_rwdb.py --check        # exit 1 if data/rwdb.cfg is stale
    python3 tools/rwdb/build_rwdb.py --review /tmp/auto.txt
                                                    # also list the generated groups
                                                    # with their WordNet glosses

Python 3 standard library only. The output depends only on the files read, so
running it twice gives the same file.

Where the rules come from
-------------------------
1. Hand-written groups, tools/rwdb/groups_*.txt, read in name order. They are
   read first, so a word they use is not used again by a generated group: they
   decide how the common words of an article are rewritten. Syntax, one group
   per line:

       big|large|huge            plain group, terms exactly as written
       @v protect|safeguard      verb: base, -s, past (-ed) and -ing groups
       @v[-ing,-s] ...           same, leaving out the listed forms
       @n problem|issue          noun: singular and plural groups
       [adj] [adv] [noun]        section headers for the lines below: groups in
       [verb] [free]             [adj], [adv] and [noun] sections get article
                                 rules (see ARTICLES below), groups in [verb]
                                 and [free] sections do not
       # ...                     comment

   Groups of an [adj] section also give the groups of their "-ly" adverbs and
   of their "-er"/"-est" forms where at least two members have one
   (beautiful|lovely -> beautifully|...; wide|broad -> wider|broader).

   Irregular verb and noun forms are taken from WordNet's exception lists; a verb
   whose past tense and past participle differ makes the build stop, write such
   groups out by hand.

2. Groups generated from WordNet 3.0 (the database of the wordnet-base package,
   /usr/share/wordnet; the English thesaurus of mythes-en-us is built from the
   same data). A WordNet synset gives a group when at least two of its members
   pass every filter:
     - the word is lower case (no proper nouns), letters only (no hyphenated
       compounds), and every word of it is in the common-word list
       /usr/share/dict/american-english-small (package wamerican-small);
     - the synset is the word's dominant meaning across ALL parts of speech,
       judged by WordNet's sense-tagged corpus counts (cntlist.rev): either the
       word has exactly one sense, or this is its first sense in its part of
       speech and holds most of the word's tagged uses;
     - the word is not an inflected verb form (participles such as "surrounded"
       read as verbs in running text);
     - the synset has no usage label (slang, colloquialism, disparagement,
       archaism, ...) and, for nouns and verbs, no topic or region label; its
       gloss does not call it offensive, informal, archaic, British, ...;
     - the word is not in tools/rwdb/deny_words.txt and not already used by
       an earlier group.
   Adjective synsets, adverb synsets (one-word "-ly" adverbs only), noun
   synsets of everyday categories under stricter thresholds (one-word nouns,
   with their plurals) and verb synsets (one-word verbs, inflected; a form is
   left out when it is also a noun or adjective) are used, and the adverbs and
   graded forms of the adjective groups as above. Members far rarer than the
   most used member of their synset are left out (FREQ_RATIO), and so are
   spelling variants ("skilful" beside "skillful"). Every generated group was
   read in the --review listing; what did not read well is in deny_words.txt.

ARTICLES: "an issue" must not become "an problem". For a group of words that
can follow an article ([adj], [adv], [noun] sections and generated adjective
and noun groups) whose words do not all take the same article, a second rule
is written that rewrites article and word together ("a problem" <-> "an
issue"); as it holds longer terms it comes first in the file, so the plain
rule only sees the word where no article stands before it.

Order of the output: a rule comes before every rule holding a word or phrase
that is part of one of its terms ("during the day" before "during"), so that a
phrase is rewritten as a whole before its words are; apart from that, rules
with longer terms first, hand-written before generated. Each term appears in
one rule only (a word may appear again inside an article rule: "huge" and
"a huge").
"""

import argparse
import difflib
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
LICENSE_FILE = os.path.join(ROOT, 'data', 'rwdb-LICENSE.txt')

POS_FILES = {'n': 'noun', 'v': 'verb', 'a': 'adj', 'r': 'adv'}
SS_NUM = {'n': 1, 'v': 2, 'a': 3, 's': 5, 'r': 4}

# Noun categories (WordNet lexicographer files) used for generated noun groups:
# all but the top-level abstractions and plants (taxonomy names).
NOUN_LEXFILES = set(range(4, 29)) - {20}

# Dominance thresholds (share of tagged uses, minimum tagged uses) for nouns
# and for the other parts of speech.
NOUN_SHARE = (0.75, 3)
OTHER_SHARE = (0.6, 2)
ROMAN = re.compile(r'^[ivxlcdm]+$')

# Members of a generated group must be used at least 1/FREQ_RATIO as often as
# the most used member, once that one has FREQ_FLOOR tagged uses.
FREQ_RATIO = 12
FREQ_FLOOR = 15

TERM_RE = re.compile(r"^[a-z]+(?:[ -][a-z]+)*$")


def die(msg):
    sys.stderr.write('build_rwdb: %s\n' % msg)
    sys.exit(2)


# --------------------------------------------------------------------------
# WordNet
# --------------------------------------------------------------------------

class WordNet:
    def __init__(self, path):
        self.path = path
        for f in ['cntlist.rev', 'verb.exc', 'noun.exc', 'adj.exc'] + \
                 ['data.' + x for x in POS_FILES.values()] + \
                 ['index.' + x for x in POS_FILES.values()]:
            if not os.path.exists(os.path.join(path, f)):
                die('%s/%s missing: apt-get install wordnet-base' % (path, f))
        self._load_counts()
        self._load_data()
        self._load_index()
        self._load_exceptions()

    def _open(self, name):
        return open(os.path.join(self.path, name), encoding='latin-1')

    def _load_counts(self):
        self.tagcount = {}
        with self._open('cntlist.rev') as f:
            for line in f:
                key, _num, cnt = line.split()
                self.tagcount[key] = int(cnt)

    def _load_data(self):
        self.synsets = {}
        for pos, fname in POS_FILES.items():
            with self._open('data.' + fname) as f:
                for line in f:
                    if line.startswith('  '):
                        continue
                    head, _, gloss = line.partition('|')
                    parts = head.split()
                    off, lexf, sst = parts[0], int(parts[1]), parts[2]
                    wcount = int(parts[3], 16)
                    words, i = [], 4
                    for _ in range(wcount):
                        w = re.sub(r'\((a|p|ip)\)$', '', parts[i])
                        words.append((w, int(parts[i + 1], 16), parts[i] != w))
                        i += 2
                    pcount = int(parts[i])
                    i += 1
                    ptrs = []
                    for _ in range(pcount):
                        ptrs.append(tuple(parts[i:i + 4]))
                        i += 4
                    self.synsets[(pos, off)] = {
                        'pos': pos, 'off': off, 'lexf': lexf, 'sst': sst,
                        'words': words, 'ptrs': ptrs, 'gloss': gloss.strip()}
        # tagged-corpus count of every (word, synset) pair, via sense keys
        for s in self.synsets.values():
            head = ''
            if s['sst'] == 's':
                for sym, off, tpos, _st in s['ptrs']:
                    if sym == '&' and tpos in ('a', 's'):
                        h = self.synsets[('a', off)]['words'][0]
                        head = '%s:%02d' % (h[0].lower(), h[1])
                        break
            if not head:
                head = ':'
            s['count'] = {}
            for w, lex_id, _marked in s['words']:
                key = '%s%%%d:%02d:%02d:%s' % (w.lower(), SS_NUM[s['sst']],
                                                s['lexf'], lex_id, head)
                s['count'][w.lower()] = self.tagcount.get(key, 0)

    def _load_index(self):
        # senses[lemma] = [(pos, rank, synset), ...] over all parts of speech
        self.senses = defaultdict(list)
        for pos, fname in POS_FILES.items():
            with self._open('index.' + fname) as f:
                for line in f:
                    if line.startswith('  '):
                        continue
                    parts = line.split()
                    lemma, pcount = parts[0], int(parts[3])
                    offs = parts[4 + pcount + 2:]
                    for rank, off in enumerate(offs):
                        self.senses[lemma].append(
                            (pos, rank, self.synsets[(pos, off)]))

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

    def all_verb_forms(self):
        forms = set()
        for lemma, senses in self.senses.items():
            if '_' in lemma or not any(p == 'v' for p, _r, _s in senses):
                continue
            vf = self.verb_forms(lemma)
            forms.update(x for x in vf.values() if x)
            forms.update(self.exc_forms['verb'].get(lemma, []))
        return forms

    def plural(self, noun):
        words = noun.split(' ')
        last = words[-1]
        exc = sorted(self.exc_forms['noun'].get(last, []))
        words[-1] = exc[0] if exc else regular_plural(last)
        return ' '.join(words)


VOWELS = 'aeiou'


def spelling_variant(a, b):
    if abs(len(a) - len(b)) > 2 or a[0] != b[0]:
        return False
    return difflib.SequenceMatcher(None, a, b).ratio() >= 0.8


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


# --------------------------------------------------------------------------
# Hand-written lists
# --------------------------------------------------------------------------

def read_lines(path):
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if line:
                yield n, line


def check_term(term, where):
    if not TERM_RE.match(term):
        die('%s: bad term %r (lower-case letters, single spaces, hyphens)'
            % (where, term))


def expand_curated(wn, path):
    """Yield (terms, split_by_onset, section) for every group of one
    hand-written file."""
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
                    yield forms[key], False, 'verb'
        elif kind == 'n':
            yield terms, split, section
            yield [wn.plural(t) for t in terms], False, section
        else:
            yield terms, split, section


# --------------------------------------------------------------------------
# Generated groups
# --------------------------------------------------------------------------

BAD_GLOSS = re.compile(r'\b(offensive|obscene|vulgar|slang|disparaging|'
                       r'derogatory|ethnic slur|informal|archaic|obsolete|'
                       r'dialect|british|chiefly|scots?|irish)\b', re.I)


class Generator:
    """Groups taken from WordNet synsets; see the notes at the top."""

    def __init__(self, wn, common, deny):
        self.wn = wn
        self.common = common
        self.deny = deny
        self.verb_forms = wn.all_verb_forms()
        self.irregular_plurals = set(
            f for forms in wn.exc_forms['noun'].values() for f in forms)
        # adjective (synset offset, word number) -> [(adverb, adverb synset)]
        self.adverbs = defaultdict(list)
        self.adj_adverbs = defaultdict(set)
        for s in wn.synsets.values():
            if s['pos'] != 'r':
                continue
            for sym, off, pos, st in s['ptrs']:
                if sym == '\\' and pos in ('a', 's') and st != '0000':
                    src, dst = int(st[:2], 16), int(st[2:], 16)
                    word = s['words'][src - 1][0]
                    self.adverbs[(off, dst)].append((word, s))
                    adj = wn.synsets[('a', off)]['words'][dst - 1][0]
                    self.adj_adverbs[adj.lower()].add(word.lower())

    def word_ok(self, word, multi=False):
        t = word.replace('_', ' ')
        if word != word.lower() or not TERM_RE.match(t) or t in self.deny:
            return None
        if ' ' in t and not multi:
            return None
        # hyphenated words are mostly rare compounds ("grey-headed",
        # "cone-bearing") that the common-word list cannot vouch for
        if '-' in t:
            return None
        if t not in self.common and \
                not (' ' in t and all(p in self.common for p in t.split(' '))):
            return None
        return t

    def dominant(self, lemma, synset, min_share, min_total):
        """True when synset is the main meaning of lemma over all parts of
        speech: its only sense, or its first sense in its part of speech
        holding min_share of the lemma's tagged uses (at least min_total of
        them). A word with no tagged uses at all passes only with at most
        two senses, this one first."""
        senses = self.wn.senses[lemma]
        if len(senses) == 1:
            return True
        total = sum(s['count'].get(lemma, 0) for _p, _r, s in senses)
        for _p, rank, s in senses:
            if s is synset:
                if rank != 0:
                    return False
                if total == 0:
                    return len(senses) <= 2
                mine = s['count'].get(lemma, 0)
                return total >= min_total and mine >= min_share * total
        return False

    def synset_ok(self, s, strict):
        if BAD_GLOSS.search(s['gloss']):
            return False
        for sym, _off, _pos, _st in s['ptrs']:
            if sym == ';u' or (strict and sym in (';r', ';c')):
                return False
        return True

    def has_pos(self, word, pos):
        return any(p == pos for p, _r, _s in
                   self.wn.senses.get(word.replace(' ', '_'), []))

    def members(self, s, multi=False):
        """(term, word number) of the synset words that pass the filters."""
        out = []
        for n, (w, _lex, _marked) in enumerate(s['words'], 1):
            t = self.word_ok(w, multi)
            if t is None or t in [m for m, _n in out]:
                continue
            if ' ' not in t and t in self.verb_forms and s['pos'] != 'v':
                continue                 # "surrounded", "pressing"
            if s['pos'] == 'r' and ' ' not in t and not t.endswith('ly'):
                continue                 # "up", "as", "still": function words
            if s['pos'] == 'r' and ' ' in t and \
                    t.split(' ')[0] in ('a', 'an', 'the', 'each', 'every'):
                continue                 # "a little": a determiner in disguise
            if s['pos'] == 'n' and self.plural_of_noun(t):
                continue                 # "minutes" (of a meeting)
            if s['pos'] == 'n':
                ok = self.dominant(w, s, *NOUN_SHARE)
            else:
                ok = self.dominant(w, s, *OTHER_SHARE)
            if ok and not ROMAN.match(t):
                out.append((t, n))
        # "green" and "dark-green" are not synonyms: drop compounds that
        # contain another member
        singles = set(m for m, _n in out if ' ' not in m and '-' not in m)
        out = [(m, n) for m, n in out
               if not ('-' in m and singles & set(m.split('-')))]
        # a word far rarer than its partners reads as a change of register
        # ("provide" -> "furnish"): keep words within a factor of the most
        # used member, judged by all their tagged uses
        use = dict((m, self.uses(m)) for m, _n in out)
        top = max(use.values()) if use else 0
        if top >= FREQ_FLOOR:
            out = [(m, n) for m, n in out if use[m] * FREQ_RATIO >= top]
        # spelling variants ("skillful", "skilful") are no rewrite: keep the
        # most used spelling only
        kept = []
        for m, n in sorted(out, key=lambda x: -use[x[0]]):
            if not any(spelling_variant(m, k) for k, _n in kept):
                kept.append((m, n))
        return [x for x in out if x in kept]

    def plural_of_noun(self, t):
        cands = [t[:-1], t[:-2]] if t.endswith('s') else []
        if t.endswith('ies'):
            cands.append(t[:-3] + 'y')
        return t in self.irregular_plurals or \
            any(c and self.has_pos(c, 'n') for c in cands)

    def uses(self, term):
        lemma = term.replace(' ', '_')
        return sum(s['count'].get(lemma, 0)
                   for _p, _r, s in self.wn.senses.get(lemma, []))

    def groups(self):
        out = []

        def add(weight, kind, terms, gloss):
            if len(terms) >= 2:
                out.append((weight, kind, terms, gloss))

        for key in sorted(self.wn.synsets):
            s = self.wn.synsets[key]
            pos = s['pos']
            if pos == 'a' and s['lexf'] != 0:     # pertainyms, participles
                continue
            if pos == 'n' and s['lexf'] not in NOUN_LEXFILES:
                continue
            if not self.synset_ok(s, strict=pos in ('n', 'v')):
                continue
            weight = sum(s['count'].values())
            gloss = s['gloss']
            if pos == 'a':
                mem = self.members(s)
                add(weight, 'a', [m for m, _n in mem], gloss)
                if len(mem) >= 2:
                    add(weight, 'a-ly', self.derived_adverbs(s, mem), gloss)
            elif pos == 'r':
                # multi-word adverbs ("at that place", "quite a") are idioms
                # whose fit depends on their neighbours: hand-written only
                add(weight, 'r', [m for m, _n in self.members(s)], gloss)
            elif pos == 'n':
                add(weight, 'n', [m for m, _n in self.members(s)], gloss)
            else:
                for kind, terms in self.verb_groups(s):
                    add(weight, kind, terms, gloss)
        # most used meanings first, then a stable order
        out.sort(key=lambda g: (-g[0], g[1], g[2]))
        return out

    def adjective_forms(self, terms):
        """Groups derived from a group of adjectives: their "-ly" adverbs
        (WordNet's adverb-to-adjective links) and their "-er"/"-est" forms,
        where at least two members have one."""
        out = []
        advs = []
        for t in terms:
            for a in sorted(self.adj_adverbs.get(t, ())):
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
        return adj + suffix

    def derived_adverbs(self, s, members):
        advs = []
        for _m, n in members:
            for word, adv_syn in self.adverbs.get((s['off'], n), []):
                t = self.word_ok(word)
                if t and t not in advs and \
                        self.dominant(word, adv_syn, *OTHER_SHARE):
                    advs.append(t)
        return advs

    def verb_groups(self, s):
        """Inflected groups of a verb synset. A form is left out when any
        member's form is also a noun or an adjective ("repair", "relieved",
        "meeting"), since the text would use it in that other role."""
        mem = [m for m, _n in self.members(s)]
        if len(mem) < 2:
            return []
        forms = {k: [] for k in ('base', 's', 'ed', 'ing')}
        for m in mem:
            vf = self.wn.verb_forms(m)
            vf['base'] = m
            for k in forms:
                f = vf[k]
                if forms[k] is None:
                    continue
                if f is None or f not in self.common or f in self.deny or \
                        self.has_pos(f, 'n') or self.has_pos(f, 'a') or \
                        (k == 's' and self.has_pos(m, 'n')):
                    forms[k] = None
                else:
                    forms[k].append(f)
        return [('v-' + k, forms[k]) for k in ('base', 's', 'ed', 'ing')
                if forms[k]]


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
        self.rules.append((origin, fresh))
        self.used.update(fresh)
        if split and len(set(takes_an(t) for t in fresh)) > 1:
            # "an issue" must become "a problem": the article and the word
            # are rewritten together by a rule of their own, which comes
            # first as it holds longer terms
            self.rules.append((origin, [('an ' if takes_an(t) else 'a ') + t
                                        for t in fresh]))

    def ordered(self):
        """Rules in file order. A rule goes before every rule holding a
        word or phrase that is part of one of its longer terms ("during the
        day" before "during"), so that phrases are rewritten whole. Apart
        from that: rules with longer terms first, then hand-written before
        generated, then the order they were added in."""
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
    deny = set()
    deny_path = os.path.join(HERE, 'deny_words.txt')
    if os.path.exists(deny_path):
        for _n, line in read_lines(deny_path):
            deny.add(line)

    rules = RuleSet()
    gen = Generator(wn, common, deny)
    curated_adjectives = []
    curated = sorted(f for f in os.listdir(HERE)
                     if f.startswith('groups_') and f.endswith('.txt'))
    for name in curated:
        for terms, split, section in expand_curated(wn,
                                                    os.path.join(HERE, name)):
            rules.add(terms, split, 0, name)
            if section == 'adj':
                curated_adjectives.append(terms)
    n_curated = len(rules.rules)

    review = []

    def add_generated(terms, split, kind, gloss):
        before = len(rules.rules)
        rules.add(terms, split, 1, kind)
        for _origin, t in rules.rules[before:]:
            review.append('%s %s  ## %s' % (kind, '|'.join(t), gloss[:90]))
        return rules.rules[before:]

    # adverbs and graded forms of the hand-written adjectives
    for terms in curated_adjectives:
        for forms in gen.adjective_forms(terms):
            add_generated(forms, True, 'a-derived', '|'.join(terms))
    for _weight, kind, terms, gloss in gen.groups():
        added = add_generated(terms, not kind.startswith('v-'), kind, gloss)
        for _o, t in added:
            if kind == 'n':
                plural = [wn.plural(x) for x in t]
                if all(p in common for p in plural):
                    add_generated(plural, False, 'n-plural', gloss)
            elif kind == 'a':
                for forms in gen.adjective_forms(t):
                    add_generated(forms, True, 'a-derived', '|'.join(t))
    lines = license_header()
    lines.append('#')
    lines.append('# %d rules: %d hand-written, %d generated. '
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
                    help='write the generated groups with glosses to FILE')
    args = ap.parse_args()
    text, review, rules = build(args)
    if args.review:
        with open(args.review, 'w', encoding='utf-8') as f:
            f.write('\n'.join(review) + '\n')
            f.write('\n# dropped terms\n')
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
