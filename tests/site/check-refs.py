#!/usr/bin/env python3
"""Checks the references of a built site that linkinator does not follow.

  - every url(...) of a stylesheet that points into the site names an existing file;
  - every link with a fragment ("#content", "page.html#top") that points into the site names a
    page that exists and holds an element with that id.

Usage: check-refs.py SITE_FOLDER
Prints one line per broken reference and exits 1 when there is any.
"""

import html.parser
import os
import re
import sys
import urllib.parse

CSS_URL = re.compile(r"url\(\s*(['\"]?)(.*?)\1\s*\)")


def is_local(address):
    parts = urllib.parse.urlsplit(address)
    return not parts.scheme and not parts.netloc and not address.startswith("data:")


class PageScan(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if name in ("id", "name") and (name == "id" or tag == "a"):
                self.ids.add(value)
            if name == "href":
                self.links.append(value)


def scan(path):
    page = PageScan()
    with open(path, encoding="utf-8", errors="replace") as handle:
        page.feed(handle.read())
    return page


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = os.path.abspath(sys.argv[1])
    problems = []
    pages = {}
    for folder, _, files in os.walk(site):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".html"):
                pages[path] = scan(path)
            elif name.endswith(".css"):
                with open(path, encoding="utf-8", errors="replace") as handle:
                    for _, address in CSS_URL.findall(handle.read()):
                        if not is_local(address):
                            continue
                        target = urllib.parse.unquote(urllib.parse.urlsplit(address).path)
                        if not os.path.isfile(os.path.normpath(os.path.join(folder, target))):
                            problems.append(f"{os.path.relpath(path, site)}: url({address}) names no file")

    for path, page in sorted(pages.items()):
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if not parts.fragment or not is_local(link):
                continue
            target = path
            if parts.path:
                target = os.path.normpath(os.path.join(os.path.dirname(path), urllib.parse.unquote(parts.path)))
            fragment = urllib.parse.unquote(parts.fragment)
            if target not in pages:
                problems.append(f"{os.path.relpath(path, site)}: {link} names no page of the site")
            elif fragment not in pages[target].ids:
                problems.append(f"{os.path.relpath(path, site)}: {link} names no element id")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
