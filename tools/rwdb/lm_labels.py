#!/usr/bin/env python3
"""Labelled places for choosing the margin of the rewrite's context check.

The rows come from morvane-rewrite-places (built with the benchmarks): every alternative the
checked rewrite considers, with the fit difference the language model gives it (its fit in the
sentence minus the original's, log10). An alternative is dropped when the difference is below
minus the margin.

    build/dev/bin/morvane-rewrite-places data/rwdb.cfg ARTICLE... > places.tsv
    python3 tools/rwdb/lm_labels.py sample places.tsv --count 150 --seed 18 > labels.tsv
    (judge every row: verdict "good" or "bad", and a short reason)
    python3 tools/rwdb/lm_labels.py score labels.tsv [--margin 1.5]

`score` shows, for a range of margins, how many bad alternatives the check drops (recall) and how
many of the dropped ones are bad (precision), and the good ones it loses.
"""
import argparse
import csv
import random
import sys

FIELDS = ['article', 'place', 'context', 'original', 'alternative', 'difference', 'verdict', 'reason']


def read_rows(path):
    with open(path, newline='', encoding='utf-8') as f:
        return list(csv.DictReader(f, delimiter='\t', quoting=csv.QUOTE_NONE))


def sample(args):
    rows = [r for r in read_rows(args.places) if r['difference'] != '-']
    rng = random.Random(args.seed)
    chosen = rng.sample(rows, min(args.count, len(rows)))
    chosen.sort(key=lambda r: (r['article'], int(r['place'])))
    out = csv.writer(sys.stdout, delimiter='\t', quoting=csv.QUOTE_NONE, escapechar='\\', lineterminator='\n')
    out.writerow(FIELDS)
    for r in chosen:
        out.writerow([r['article'], r['place'], r['context'], r['original'], r['alternative'],
                      r['difference'], '', ''])


def measure(rows, margin):
    bad = [r for r in rows if r['verdict'] == 'bad']
    good = [r for r in rows if r['verdict'] == 'good']
    dropped = lambda r: float(r['difference']) < -margin
    bad_dropped = sum(map(dropped, bad))
    good_dropped = sum(map(dropped, good))
    precision = bad_dropped / (bad_dropped + good_dropped) if bad_dropped + good_dropped else float('nan')
    recall = bad_dropped / len(bad) if bad else float('nan')
    kept = len(good) + len(bad) - bad_dropped - good_dropped
    kept_good = (len(good) - good_dropped) / kept if kept else float('nan')
    return len(good), len(bad), bad_dropped, good_dropped, precision, recall, kept_good


def score(args):
    rows = [r for r in read_rows(args.labels) if r['verdict'] in ('good', 'bad')]
    margins = [args.margin] if args.margin is not None else [0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0]
    print('margin  good  bad  bad dropped  good dropped  precision  recall  good among kept')
    for m in margins:
        g, b, bd, gd, p, r, k = measure(rows, m)
        print('%6.2f  %4d  %3d  %11d  %12d  %9.2f  %6.2f  %15.3f' % (m, g, b, bd, gd, p, r, k))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest='command', required=True)
    s = sub.add_parser('sample', help='a seeded sample of judged alternatives, to label')
    s.add_argument('places')
    s.add_argument('--count', type=int, default=150)
    s.add_argument('--seed', type=int, default=18)
    s.set_defaults(run=sample)
    c = sub.add_parser('score', help='precision and recall of the check on labelled rows')
    c.add_argument('labels')
    c.add_argument('--margin', type=float)
    c.set_defaults(run=score)
    args = ap.parse_args()
    args.run(args)


if __name__ == '__main__':
    main()
