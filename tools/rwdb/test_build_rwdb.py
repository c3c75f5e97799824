#!/usr/bin/env python3
"""Tests of the rule database builder and of data/rwdb.cfg.

Run from the repository root:  python3 -m unittest tools/rwdb/test_build_rwdb.py
The tests that rebuild the file need the Debian packages wordnet-base and
wamerican-small; they are skipped where those are missing.
"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_rwdb as b  # noqa: E402

TERM = r"[a-z]+(?:'[a-z]+)?(?:[ -][a-z]+(?:'[a-z]+)?)*"
RULE_RE = re.compile(r'^\{%s(?:\|%s)+\}$' % (TERM, TERM))
HAVE_DATA = os.path.exists(os.path.join(b.WORDNET_DIR, 'data.adj')) and \
    os.path.exists(b.COMMON_WORDS)


def read_rules(path=b.DEFAULT_OUT):
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    return lines, [l[1:-1].split('|') for l in lines if l.startswith('{')]


class WordForms(unittest.TestCase):
    def test_inflection_rules(self):
        cases = [
            (b.third_person, 'watch', 'watches'), (b.third_person, 'carry', 'carries'),
            (b.third_person, 'play', 'plays'), (b.third_person, 'have', 'has'),
            (b.regular_ed, 'bake', 'baked'), (b.regular_ed, 'worry', 'worried'),
            (b.regular_ed, 'stay', 'stayed'), (b.regular_ing, 'bake', 'baking'),
            (b.regular_ing, 'lie', 'lying'), (b.regular_ing, 'see', 'seeing'),
            (b.regular_plural, 'box', 'boxes'), (b.regular_plural, 'city', 'cities'),
            (b.regular_plural, 'day', 'days'),
        ]
        for fn, word, want in cases:
            self.assertEqual(fn(word), want, (fn.__name__, word))

    def test_article_choice(self):
        an = ['issue', 'hour', 'honest', 'umbrella', 'unpleasant', 'eatery',
              'out of date']
        a = ['problem', 'useful', 'unique', 'european', 'one-way', 'house',
             'university']
        for w in an:
            self.assertTrue(b.takes_an(w), w)
        for w in a:
            self.assertFalse(b.takes_an(w), w)


class Spelling(unittest.TestCase):
    def test_term_shape(self):
        # an apostrophe stands only inside a word, straight, once a word
        for term in ["don't", "you're not", "well-known", "do not"]:
            self.assertRegex(term, b.TERM_RE)
        for term in ["'tis", "dont'", "do  not", "Don't", "don\u2019t",
                     "o'cl'ock", "do not "]:
            self.assertNotRegex(term, b.TERM_RE)

    def test_american_words_and_spellings_are_found(self):
        us = b.read_word_list(b.AMERICAN_WORDS)
        cases = [('colour scheme', None), ('color scheme', 'color'),
                 ('emphasise', None), ('emphasize', 'emphasize'),
                 ('organizing', 'organizing'), ('analyze', 'analyze'),
                 ('size', None), ('oversized', None), ('seize', None), ('prize', None),
                 ('travelled', None), ('traveled', 'traveled'),
                 ('a grocery store', 'grocery store'), ('grocery', None),
                 ('co-worker', None), ('coworker', 'coworker')]
        for term, want in cases:
            self.assertEqual(b.american(term, us), want, term)

    def test_shipped_file_is_british(self):
        us = b.read_word_list(b.AMERICAN_WORDS)
        _lines, rules = read_rules()
        for terms in rules:
            for t in terms:
                self.assertIsNone(b.american(t, us), t)


class RuleAssembly(unittest.TestCase):
    def test_mixed_articles_get_an_article_rule_first(self):
        rs = b.RuleSet()
        rs.add(['problem', 'issue'], True, 0)
        rs.add(['fast', 'quick'], True, 0)         # same article: no extra rule
        rs.add(['often', 'frequently'], False, 0)  # not after an article
        rs.add(['huge', 'enormous', 'massive', 'immense'], True, 0)
        out = rs.ordered()
        # article and word together come first, then the word after "the"
        self.assertEqual(sorted(out[:4]), [
            ['a huge', 'an enormous', 'a massive', 'an immense'],
            ['a problem', 'an issue'],
            ['the huge', 'the enormous', 'the massive', 'the immense'],
            ['the problem', 'the issue']])
        # a word alone only turns into a word that takes the same article
        self.assertEqual(sorted(out[4:]), sorted([['fast', 'quick'], ['often', 'frequently'],
                                                  ['huge', 'massive'], ['enormous', 'immense']]))
        self.assertIn(('problem', 'article', ''), rs.dropped)

    def test_repeated_and_lonely_terms_are_dropped(self):
        rs = b.RuleSet()
        rs.add(['glad', 'pleased'], False, 0)
        rs.add(['pleased', 'content'], False, 0)
        self.assertEqual(rs.ordered(), [['glad', 'pleased']])
        self.assertIn(('pleased', 'repeat', ''), rs.dropped)
        self.assertIn(('content', 'alone', ''), rs.dropped)

    def test_phrase_rule_precedes_the_rule_of_its_word(self):
        rs = b.RuleSet()
        rs.add(['during', 'in the course of'], False, 0)   # 4-word term
        rs.add(['during the day', 'in the daytime'], False, 0)
        out = rs.ordered()
        self.assertEqual(out[0], ['during the day', 'in the daytime'])
        self.assertEqual(out[1], ['in the course of', 'during'])


class GeneratedFile(unittest.TestCase):
    def test_shape_and_uniqueness(self):
        lines, rules = read_rules()
        self.assertGreaterEqual(len(rules), 1000)
        for line in lines:
            if line and not line.startswith('#'):
                self.assertRegex(line, RULE_RE)
            if line.startswith('#'):
                self.assertNotIn('{', line)
        seen = {}
        for n, terms in enumerate(rules):
            for t in terms:
                self.assertNotIn(t, seen, 'term in two rules: %r' % t)
                seen[t] = n
        self.assertTrue(any('WordNet 3.0 Copyright 2006 by Princeton' in l
                            for l in lines if l.startswith('#')))

    def test_no_term_is_hidden_by_an_earlier_rule(self):
        """A phrase must come before any rule holding one of its words or
        sub-phrases, or it would never match."""
        _lines, rules = read_rules()
        first = {}
        for n, terms in enumerate(rules):
            for t in terms:
                first[t] = n
        for n, terms in enumerate(rules):
            for t in terms:
                w = t.split(' ')
                for size in range(1, len(w)):
                    for k in range(len(w) - size + 1):
                        part = ' '.join(w[k:k + size])
                        if part in first and first[part] != n:
                            self.assertLess(n, first[part], (t, part))

    def test_article_rules_agree(self):
        _lines, rules = read_rules()
        for terms in rules:
            if all(re.match(r'^an? ', t) for t in terms):
                for t in terms:
                    art, word = t.split(' ', 1)
                    self.assertEqual(art == 'an', b.takes_an(word), t)

    @unittest.skipUnless(HAVE_DATA, 'wordnet-base / wamerican-small missing')
    def test_build_is_reproducible_and_current(self):
        with tempfile.TemporaryDirectory() as tmp:
            outs = []
            for name in ('a.cfg', 'b.cfg'):
                path = os.path.join(tmp, name)
                args = type('Args', (), dict(out=path, wordnet=b.WORDNET_DIR,
                                             words=b.COMMON_WORDS))
                text, _review, _rules = b.build(args)
                outs.append(text)
            self.assertEqual(outs[0], outs[1])
        with open(b.DEFAULT_OUT, encoding='utf-8') as f:
            self.assertEqual(f.read(), outs[0],
                             'data/rwdb.cfg is stale: run build_rwdb.py')


if __name__ == '__main__':
    unittest.main()
