#!/usr/bin/env python3
"""Measure what a rule file does to a corpus of articles.

Run from the repository root after building morvane-cli:

    python3 tools/rwdb/measure.py                    # the figures
    python3 tools/rwdb/measure.py --sample 200       # and a reading sample
    python3 tools/rwdb/measure.py --rules other.cfg some/folder --sample 50 --sample-seed 7

Every article of the corpus (default: data/apparticles and tests/data/articles)
is rewritten by the real program (morvane-cli rewrite) once as spintax and twice
spun, with the seeds --seeds. Reported:

  changed words   share of an article's words that a rewrite does not keep
                  (word-level alignment of the article and the rewrite)
  seed to seed    share of words in which the two rewrites differ
  places          replaced places, and how many offer a single alternative
  top             the replacements chosen most often, as a share of all
                  replacements of both rewrites
  sample          --sample N places drawn at random (seeded by --sample-seed,
                  so the same sample can be drawn again) in the spintax view,
                  each with the replaced term and its context, for reading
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

GROUP_RE = re.compile(r'\{([^{}]*)\}')
WORD_RE = re.compile(r"[\w'\u2019-]+")


def die(msg):
    sys.stderr.write('measure: %s\n' % msg)
    sys.exit(2)


def load_rules(path):
    """Map the lower-cased alternatives of every group the rewriter can
    insert to the term it replaces."""
    replaced = {}
    with open(path, encoding='utf-8-sig') as f:
        for line in f.read().splitlines():
            if not (line.startswith('{') and line.endswith('}')):
                continue
            terms = [t for t in line[1:-1].split('|') if t]
            for n, t in enumerate(terms):
                rest = tuple(x.lower() for x in terms[:n] + terms[n + 1:])
                replaced.setdefault(rest, t.lower())
    return replaced


def rewrite(cli, rules, article, seed, spintax):
    args = [cli, 'rewrite', '--rules', rules, '--seed', str(seed)]
    if spintax:
        args.append('--spintax')
    args.append(article)
    run = subprocess.run(args, capture_output=True, check=False)
    if run.returncode != 0:
        die('%s failed (%d): %s' % (' '.join(args), run.returncode,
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
        term = replaced.get(tuple(a.lower() for a in alts))
        if term is None or original[at:at + len(term)].lower() != term:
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('corpus', nargs='*', default=DEFAULT_CORPUS,
                    help='folders of .txt articles')
    ap.add_argument('--cli', default=DEFAULT_CLI)
    ap.add_argument('--rules', default=DEFAULT_RULES)
    ap.add_argument('--seeds', type=int, nargs=2, default=(1, 2))
    ap.add_argument('--top', type=int, default=15,
                    help='how many of the most chosen replacements to list')
    ap.add_argument('--sample', type=int, default=0, metavar='N',
                    help='draw N replaced places for reading')
    ap.add_argument('--sample-seed', type=int, default=1)
    ap.add_argument('--width', type=int, default=60,
                    help='context characters either side of a sampled place')
    ap.add_argument('--per-article', action='store_true')
    ap.add_argument('--groups', type=int, default=0, metavar='N',
                    help='list the N groups offered most often')
    ap.add_argument('--unreplaced', type=int, default=0, metavar='N',
                    help='list the N most frequent words and sequences '
                         'that are not replaced')
    args = ap.parse_args()
    if not os.access(args.cli, os.X_OK):
        die('%s is not built: cmake --build --preset dev --target morvane-cli'
            % args.cli)
    replaced = load_rules(args.rules)

    places, picks = [], Counter()
    changed, seed_diff, originals = [], [], {}
    for path in article_files(args.corpus):
        name = os.path.relpath(path, ROOT)
        with open(path, encoding='utf-8-sig') as f:
            original = f.read()
        originals[name] = original
        spintax = rewrite(args.cli, args.rules, path, args.seeds[0], True)
        here = places_of(name, original, spintax, replaced)
        places += here
        spun = [rewrite(args.cli, args.rules, path, s, False)
                for s in args.seeds]
        for text in spun:
            picks.update(a.lower() for a in chosen(name, text, spintax))
        changed.append(sum(difference(original, t) for t in spun) / 2)
        seed_diff.append(difference(spun[0], spun[1]))
        if args.per_article:
            print('%5.1f%% %5.1f%% %4d  %s' % (100 * changed[-1],
                                               100 * seed_diff[-1],
                                               len(here), name))

    n = len(changed)
    if not n:
        die('no articles')
    single = sum(1 for p in places if len(p.alts) == 1)
    total_words = sum(len(words(t)) for t in originals.values())
    print('rules:          %s' % os.path.relpath(args.rules, ROOT))
    print('articles:       %d (%d words)' % (n, total_words))
    print('changed words:  %.1f%% (mean of the articles; lowest %.1f%%)'
          % (100 * sum(changed) / n, 100 * min(changed)))
    print('seed to seed:   %.1f%% (lowest %.1f%%)'
          % (100 * sum(seed_diff) / n, 100 * min(seed_diff)))
    print('places:         %d, %.1f%% with a single alternative'
          % (len(places), 100 * single / max(len(places), 1)))
    total = sum(picks.values())
    print('top replacements (share of %d):' % total)
    for word, count in picks.most_common(args.top):
        print('  %5.2f%%  %4d  %s' % (100 * count / total, count, word))

    if args.groups:
        offered = Counter('|'.join(p.alts).lower() for p in places)
        print('\ngroups offered most often (places, alternatives):')
        for group, count in offered.most_common(args.groups):
            print('  %4d  %d  {%s}' % (count, group.count('|') + 1, group))
    if args.unreplaced:
        unreplaced(originals, places, args.unreplaced)

    if args.sample:
        rng = random.Random(args.sample_seed)
        sample = rng.sample(places, min(args.sample, len(places)))
        print('\nreading sample: %d places, --sample-seed %d'
              % (len(sample), args.sample_seed))
        for k, p in enumerate(sample, 1):
            text = originals[p.article]
            before, after = context(text, p.start, p.start + len(p.term),
                                    args.width)
            print('%3d. %s{%s}%s    [%s]  (%s)'
                  % (k, before, '|'.join(p.alts), after, p.term,
                     os.path.basename(p.article)))


if __name__ == '__main__':
    main()
