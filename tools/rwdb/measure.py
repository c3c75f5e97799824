#!/usr/bin/env python3
"""Measure what a rule file does to a corpus of articles.

Run from the repository root after building morvane-cli:

    python3 tools/rwdb/measure.py                    # the tuned set
    python3 tools/rwdb/measure.py --sample 200       # and a reading sample
    python3 tools/rwdb/measure.py --rules other.cfg some/folder --sample 50 --sample-seed 7
    python3 tools/rwdb/measure.py --heldout --sample 200 --sample-tsv s.tsv
                                                     # tuned and held-out side by
                                                     # side, sample to judge
    python3 tools/rwdb/measure.py --judged tools/rwdb/heldout-sample.tsv
                                                     # share of judged places correct

Every article of the corpus (default, the tuned set: data/apparticles and
tests/data/articles) is rewritten by the real program, morvane-cli rewrite:
the checked rewriting users get (quotations kept, headings in their case,
the article's register and spelling kept, alternatives that do not fit
dropped), or with --literal the rule-database
algorithm alone; once as spintax and twice spun, with the seeds --seeds.
--scratch adds a second tuning set (tools/rwdb/scratch, articles written for
tuning in other niches) in a column of its own, beside the two tuning sets
together; the reading sample, --groups and --unreplaced then draw on both.
With --heldout the held-out set (tests/data/heldout, articles
no rule was written against) is measured too and shown beside it; the reading
sample is then drawn from the held-out places only. Read the held-out figures
only at the end of a round of rule changes, never while writing rules.
Reported:

  changed words   share of an article's words that a rewrite does not keep
                  (word-level alignment of the article and the rewrite)
  seed to seed    share of words in which the two rewrites differ
  places          replaced places per 100 words, and the share of them that
                  offer a single alternative
  top             the replacements chosen most often, as a share of all
                  replacements of both rewrites (the table shows the largest)
  sample          --sample N places drawn at random (seeded by --sample-seed,
                  so the same sample can be drawn again) in the spintax view,
                  each with the replaced term and its context, for reading;
                  --sample-tsv FILE writes them as a table to judge (place,
                  article, context, verdict, reason): a person writes "ok" or
                  "bad" in the verdict column, "ok" only where every
                  alternative offered reads correctly in its context
  judged          --judged FILE: the share of the judged places of such a
                  table that read correctly
  groups          --groups N: the N groups offered most often, with their
                  number of alternatives (where a group offers one, two
                  rewrites never differ: a third term in its rule pays most)
  unreplaced      --unreplaced N: the N most frequent words and 2- to 4-word
                  sequences of the corpus that no replaced place touches,
                  where new rules would pay most

Python 3 standard library only.
"""

import argparse
import difflib
import os
import random
import re
import subprocess
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_CLI = os.path.join(ROOT, 'build', 'dev', 'bin', 'morvane-cli')
DEFAULT_RULES = os.path.join(ROOT, 'data', 'rwdb.cfg')
DEFAULT_CORPUS = [os.path.join(ROOT, 'data', 'apparticles'),
                  os.path.join(ROOT, 'tests', 'data', 'articles')]
DEFAULT_HELDOUT = os.path.join(ROOT, 'tests', 'data', 'heldout')
DEFAULT_SCRATCH = os.path.join(HERE, 'scratch')

GROUP_RE = re.compile(r'\{([^{}]*)\}')
WORD_RE = re.compile(r"[\w'\u2019-]+")


def die(msg):
    sys.stderr.write('measure: %s\n' % msg)
    sys.exit(2)


class Rules:
    """The groups of a rule file, lower-cased, and for every term the
    groups that hold it."""

    def __init__(self, path):
        self.groups = []
        self.holding = {}
        with open(path, encoding='utf-8-sig') as f:
            for line in f.read().splitlines():
                if not (line.startswith('{') and line.endswith('}')):
                    continue
                terms = [t.lower() for t in line[1:-1].split('|') if t]
                for t in terms:
                    self.holding.setdefault(t, []).append(len(self.groups))
                self.groups.append(terms)

    def replaced_term(self, alts, text):
        """The term a place offering `alts` replaced, where `text` starts
        with it: a term of a group holding every alternative, other than
        them. The checked rewriting may have dropped alternatives and
        written them in heading case, so any group holding them all
        explains the place; the longest term found in the text wins."""
        alts = [a.lower() for a in alts]
        groups = None
        for a in alts:
            here = set(self.holding.get(a, ()))
            groups = here if groups is None else groups & here
        best = None
        low = text[:200].lower()
        for g in sorted(groups or ()):
            for t in self.groups[g]:
                if t not in alts and low.startswith(t) and \
                        (best is None or len(t) > len(best)):
                    best = t
        return best


def rewrite(args, article, seed, spintax):
    cmd = [args.cli, 'rewrite', '--rules', args.rules, '--seed', str(seed)]
    if args.literal:
        cmd.append('--literal')
    if spintax:
        cmd.append('--spintax')
    cmd.append(article)
    run = subprocess.run(cmd, capture_output=True, check=False)
    if run.returncode != 0:
        die('%s failed (%d): %s' % (' '.join(cmd), run.returncode,
                                    run.stderr.decode('utf-8', 'replace')))
    return run.stdout.decode('utf-8')


def split_spintax(spintax):
    """Literal texts and groups: [lit0, [alts1], lit1, [alts2], ...]."""
    parts, at = [], 0
    for m in GROUP_RE.finditer(spintax):
        parts.append(spintax[at:m.start()])
        parts.append(m.group(1).split('|'))
        at = m.end()
    parts.append(spintax[at:])
    return parts


class Place:
    def __init__(self, article, start, term, alts):
        self.article = article
        self.start = start        # where the term stands in the article
        self.term = term          # the term as it stands in the article
        self.alts = alts          # the alternatives offered there


def places_of(name, original, spintax, replaced):
    """The replaced places of one article, located in the original text."""
    parts = split_spintax(spintax)
    out, at = [], 0
    for i in range(0, len(parts) - 1, 2):
        lit, alts = parts[i], parts[i + 1]
        if original[at:at + len(lit)] != lit:
            die('%s: the spintax does not follow the article near %r'
                % (name, lit[-40:]))
        at += len(lit)
        term = replaced.replaced_term(alts, original[at:])
        if term is None:
            die('%s: no rule explains {%s} at %r'
                % (name, '|'.join(alts), original[at:at + 40]))
        out.append(Place(name, at, original[at:at + len(term)], alts))
        at += len(term)
    if original[at:] != parts[-1]:
        die('%s: the spintax does not end like the article' % name)
    return out


def chosen(name, spun, spintax):
    """The alternative the spinner chose at every group, in order."""
    parts = split_spintax(spintax)
    out, at = [], 0
    for i in range(0, len(parts) - 1, 2):
        lit, alts, after = parts[i], parts[i + 1], parts[i + 2]
        at += len(lit)
        for alt in sorted(alts, key=len, reverse=True):
            if spun.startswith(alt, at) and \
                    spun.startswith(after, at + len(alt)):
                out.append(alt)
                at += len(alt)
                break
        else:
            die('%s: the rewrite does not follow the spintax near %r'
                % (name, spun[at:at + 40]))
    return out


def words(text):
    return WORD_RE.findall(text)


def difference(a, b):
    """Share of words of the longer text that the alignment does not keep."""
    wa, wb = words(a), words(b)
    m = difflib.SequenceMatcher(None, wa, wb, autojunk=False)
    kept = sum(block.size for block in m.get_matching_blocks())
    return 1 - kept / max(len(wa), len(wb), 1)


def context(text, start, end, width):
    """Up to `width` characters either side of text[start:end], on its line."""
    left = text.rfind('\n', 0, start) + 1
    right = text.find('\n', end)
    right = len(text) if right < 0 else right
    before = text[max(left, start - width):start]
    after = text[end:min(right, end + width)]
    return before, after


def unreplaced(originals, places, top):
    """The most frequent words and word sequences outside every replaced
    place, lower-cased; a sequence does not cross punctuation."""
    covered = dict((name, bytearray(len(text)))
                   for name, text in originals.items())
    for p in places:
        covered[p.article][p.start:p.start + len(p.term)] = \
            b'\x01' * len(p.term)
    counts = [Counter() for _n in range(4)]
    for name, text in originals.items():
        run = []                  # the words of the current uncovered stretch
        at = 0
        for m in WORD_RE.finditer(text):
            between = text[at:m.start()]
            at = m.end()
            inside = any(covered[name][m.start():m.end()])
            if inside or between != ' ':
                run = []
            if inside:
                continue
            run.append(m.group(0).lower())
            for n in range(min(4, len(run))):
                counts[n][' '.join(run[-n - 1:])] += 1
    for n, c in enumerate(counts):
        print('\nunreplaced %d-word sequences:' % (n + 1))
        print('  ' + ', '.join('%s %d' % (w, k) for w, k in
                               c.most_common(top)))


def article_files(dirs):
    files = []
    for d in dirs:
        if not os.path.isdir(d):
            die('%s is no folder' % d)
        files += sorted(os.path.join(d, f) for f in os.listdir(d)
                        if f.endswith('.txt'))
    return files


class Measured:
    """The figures of one set of articles."""

    def __init__(self, label):
        self.label = label
        self.places = []
        self.picks = Counter()    # lower-cased alternatives chosen
        self.changed = []         # per article, mean of the two rewrites
        self.seed_diff = []       # per article
        self.originals = {}

    def words(self):
        return sum(len(words(t)) for t in self.originals.values())

    def figures(self):
        """(name, value text) rows of the side-by-side table."""
        n = len(self.changed)
        total = sum(self.picks.values())
        single = sum(1 for p in self.places if len(p.alts) == 1)
        top = self.picks.most_common(1)
        return [
            ('articles (words)', '%d (%d)' % (n, self.words())),
            ('changed words', '%.1f%%' % (100 * sum(self.changed) / n)),
            ('  lowest article', '%.1f%%' % (100 * min(self.changed))),
            ('two seeds differ', '%.1f%%' % (100 * sum(self.seed_diff) / n)),
            ('  lowest article', '%.1f%%' % (100 * min(self.seed_diff))),
            ('places per 100 words',
             '%.1f' % (100 * len(self.places) / max(self.words(), 1))),
            ('one alternative only',
             '%.1f%%' % (100 * single / max(len(self.places), 1))),
            ('largest replacement',
             '%.2f%% %s' % (100 * top[0][1] / total, top[0][0]) if top
             else '-'),
        ]


def measure(args, label, dirs, replaced, per_article):
    m = Measured(label)
    for path in article_files(dirs):
        name = os.path.relpath(path, ROOT)
        with open(path, encoding='utf-8-sig') as f:
            original = f.read()
        m.originals[name] = original
        spintax = rewrite(args, path, args.seeds[0], True)
        here = places_of(name, original, spintax, replaced)
        m.places += here
        spun = [rewrite(args, path, s, False) for s in args.seeds]
        for text in spun:
            m.picks.update(a.lower() for a in chosen(name, text, spintax))
        m.changed.append(sum(difference(original, t) for t in spun) / 2)
        m.seed_diff.append(difference(spun[0], spun[1]))
        if per_article:
            print('%5.1f%% %5.1f%% %4d  %s' % (100 * m.changed[-1],
                                               100 * m.seed_diff[-1],
                                               len(here), name))
    if not m.changed:
        die('no articles in %s' % ', '.join(dirs))
    return m


def pooled(sets):
    """The places and texts of several measured sets as one."""
    m = Measured(' + '.join(s.label for s in sets))
    for s in sets:
        m.places += s.places
        m.picks.update(s.picks)
        m.changed += s.changed
        m.seed_diff += s.seed_diff
        m.originals.update(s.originals)
    return m


def print_table(sets):
    rows = [f.figures() for f in sets]
    width = max(len(r[1]) for f in rows for r in f) + 2
    print('%-22s' % '' + ''.join('%-*s' % (width, s.label) for s in sets))
    for k in range(len(rows[0])):
        print('%-22s' % rows[0][k][0] +
              ''.join('%-*s' % (width, r[k][1]) for r in rows))


def sample_places(m, count, seed):
    rng = random.Random(seed)
    return rng.sample(m.places, min(count, len(m.places)))


def spintax_context(m, p, width):
    """The place in its context: the alternatives as spintax, then the
    term as it stands in the article."""
    text = m.originals[p.article]
    before, after = context(text, p.start, p.start + len(p.term), width)
    return '%s{%s}%s    [%s]' % (before, '|'.join(p.alts), after, p.term)


def write_tsv(path, m, sample, width):
    """The sample as a table for a person to judge; place is the offset of
    the term in its article, so a row can be found again."""
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write('place\tarticle\tcontext\tverdict\treason\n')
        for p in sample:
            ctx = spintax_context(m, p, width).replace('\t', ' ')
            f.write('%d\t%s\t%s\t\t\n' % (p.start, os.path.basename(p.article),
                                          ctx))


OK_VERDICTS = ('ok', 'yes', 'y', 'correct')
BAD_VERDICTS = ('bad', 'no', 'n', 'wrong')


def judged(path):
    """The share correct of a judged table; rows without a verdict are
    counted apart."""
    good = bad = open_rows = 0
    reasons = Counter()
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    if not lines or not lines[0].startswith('place\tarticle\tcontext'):
        die('%s: not a sample table (its first line names the columns)'
            % path)
    for n, line in enumerate(lines[1:], 2):
        cols = line.split('\t')
        if len(cols) < 4:
            die('%s:%d: expected place, article, context, verdict, reason'
                % (path, n))
        verdict = cols[3].strip().lower()
        if verdict in OK_VERDICTS:
            good += 1
        elif verdict in BAD_VERDICTS:
            bad += 1
            reasons[(cols[4] if len(cols) > 4 else '').strip() or '-'] += 1
        elif not verdict:
            open_rows += 1
        else:
            die('%s:%d: verdict %r is neither ok nor bad' % (path, n, verdict))
    total = good + bad
    print('judged:         %s' % os.path.relpath(path, ROOT))
    print('read correctly: %d of %d (%.1f%%)%s'
          % (good, total, 100 * good / max(total, 1),
             ', %d not judged yet' % open_rows if open_rows else ''))
    if reasons:
        print('reasons of the wrong places:')
        for reason, count in reasons.most_common():
            print('  %4d  %s' % (count, reason))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('corpus', nargs='*', default=DEFAULT_CORPUS,
                    help='folders of .txt articles (the tuned set)')
    ap.add_argument('--heldout', nargs='?', const=DEFAULT_HELDOUT,
                    metavar='DIR',
                    help='also measure the held-out articles (default '
                         'tests/data/heldout) and sample from them')
    ap.add_argument('--scratch', nargs='?', const=DEFAULT_SCRATCH,
                    metavar='DIR',
                    help='also measure a second tuning set (default '
                         'tools/rwdb/scratch), in a column of its own')
    ap.add_argument('--cli', default=DEFAULT_CLI)
    ap.add_argument('--rules', default=DEFAULT_RULES)
    ap.add_argument('--literal', action='store_true',
                    help='pass --literal on to morvane-cli rewrite')
    ap.add_argument('--seeds', type=int, nargs=2, default=(1, 2))
    ap.add_argument('--top', type=int, default=15,
                    help='how many of the most chosen replacements to list')
    ap.add_argument('--sample', type=int, default=0, metavar='N',
                    help='draw N replaced places for reading')
    ap.add_argument('--sample-seed', type=int, default=1)
    ap.add_argument('--sample-tsv', metavar='FILE',
                    help='write the sample as a table to judge')
    ap.add_argument('--judged', metavar='FILE',
                    help='only report the share correct of a judged table')
    ap.add_argument('--width', type=int, default=60,
                    help='context characters either side of a sampled place')
    ap.add_argument('--per-article', action='store_true')
    ap.add_argument('--groups', type=int, default=0, metavar='N',
                    help='list the N groups offered most often')
    ap.add_argument('--unreplaced', type=int, default=0, metavar='N',
                    help='list the N most frequent words and sequences '
                         'that are not replaced')
    args = ap.parse_args()
    if args.judged:
        judged(args.judged)
        return
    if not os.access(args.cli, os.X_OK):
        die('%s is not built: cmake --build --preset dev --target morvane-cli'
            % args.cli)
    replaced = Rules(args.rules)

    sets = [measure(args, 'tuned', args.corpus, replaced, args.per_article)]
    if args.scratch:
        sets.append(measure(args, 'scratch', [args.scratch], replaced,
                            args.per_article))
    if args.heldout:
        if article_files([args.heldout]):
            sets.append(measure(args, 'held-out', [args.heldout], replaced,
                                args.per_article))
        else:
            print('held-out: no articles in %s, measuring the tuning sets'
                  % os.path.relpath(args.heldout, ROOT))
            args.heldout = None
    tuning = [m for m in sets if m.label != 'held-out']
    tuned = pooled(tuning) if len(tuning) > 1 else tuning[0]
    shown = tuning + ([tuned] if len(tuning) > 1 else []) + sets[len(tuning):]
    print('rules: %s%s' % (os.path.relpath(args.rules, ROOT),
                           ', --literal' if args.literal else ''))
    print_table(shown)
    for m in shown[len(tuning) - 1 if len(tuning) > 1 else 0:]:
        total = sum(m.picks.values())
        print('\ntop replacements, %s (share of %d):' % (m.label, total))
        for word, count in m.picks.most_common(args.top):
            print('  %5.2f%%  %4d  %s' % (100 * count / total, count, word))

    if args.groups:
        offered = Counter('|'.join(p.alts).lower() for p in tuned.places)
        print('\ngroups offered most often, %s (places, alternatives):'
              % tuned.label)
        for group, count in offered.most_common(args.groups):
            print('  %4d  %d  {%s}' % (count, group.count('|') + 1, group))
    if args.unreplaced:
        unreplaced(tuned.originals, tuned.places, args.unreplaced)

    if args.sample:
        source = sets[-1] if args.heldout else tuned
        sample = sample_places(source, args.sample, args.sample_seed)
        print('\nreading sample, %s: %d places, --sample-seed %d'
              % (source.label, len(sample), args.sample_seed))
        for k, p in enumerate(sample, 1):
            print('%3d. %s  (%s)' % (k, spintax_context(source, p, args.width),
                                     os.path.basename(p.article)))
        if args.sample_tsv:
            write_tsv(args.sample_tsv, source, sample, args.width)
            print('\nwrote %s: fill in the verdict column (ok or bad)'
                  % args.sample_tsv)


if __name__ == '__main__':
    main()
