#!/usr/bin/env python3
"""Renders the German guide (docs/Bedienung.md) to one HTML page, Bedienung.html, with the pictures it shows in
images/ beside it, so that it reads the same installed, beside the web page and on the project's site. The Markdown
is GitHub's (cmark-gfm with its tables), and the headings get GitHub's anchors, so the guide's own links work in
both. A link to an anchor that no heading has, or a picture that is not there, stops the build.

Usage: guide_html.py CMARK_GFM GUIDE.md OUTPUT_DIR
"""
import html
import pathlib
import re
import shutil
import subprocess
import sys
import urllib.parse

STYLE = """
body { margin: 0 auto; max-width: 60rem; padding: 1rem 1.5rem 3rem; font: 16px/1.5 sans-serif; color: #222;
       background: #fff; }
h1, h2, h3 { line-height: 1.25; }
h2 { margin-top: 2.5rem; border-bottom: 1px solid #ccc; }
img { max-width: 100%; height: auto; image-rendering: pixelated; }
table { border-collapse: collapse; margin: 1rem 0; }
th, td { border: 1px solid #bbb; padding: 0.25rem 0.5rem; text-align: left; vertical-align: top; }
code { font-size: 0.9em; background: #f3f3f3; padding: 0 0.2em; }
pre { background: #f3f3f3; padding: 0.5rem 0.75rem; overflow-x: auto; }
pre code { padding: 0; }
"""


def github_anchor(text, taken):
    """The id GitHub gives a heading: its text in lower case, without punctuation, blanks as hyphens; a repeated
    one numbered."""
    slug = re.sub(r"[^\w\- ]", "", text.strip().lower()).replace(" ", "-")
    anchor, n = slug, 0
    while anchor in taken:
        n += 1
        anchor = f"{slug}-{n}"
    taken.add(anchor)
    return anchor


def plain_text(markup):
    return html.unescape(re.sub(r"<[^>]+>", "", markup))


def main():
    cmark, source, output = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    body = subprocess.run([cmark, "--extension", "table", "--extension", "autolink", "--extension", "strikethrough",
                           str(source)], check=True, capture_output=True, text=True).stdout

    taken = set()
    body = re.sub(r"<h([1-6])>(.*?)</h\1>",
                  lambda m: f'<h{m[1]} id="{github_anchor(plain_text(m[2]), taken)}">{m[2]}</h{m[1]}>', body)
    for target in re.findall(r'<a href="#([^"]*)"', body):
        if urllib.parse.unquote(html.unescape(target)) not in taken:
            raise SystemExit(f"{source}: the link #{target} leads to no heading")

    shutil.rmtree(output, ignore_errors=True)
    (output / "images").mkdir(parents=True)
    for picture in sorted(set(re.findall(r'<img src="([^"]*)"', body))):
        name = urllib.parse.unquote(html.unescape(picture))
        if not re.fullmatch(r"images/[\w.-]+\.png", name):
            raise SystemExit(f"{source}: the picture {name} is not one of images/*.png")
        if not (source.parent / name).is_file():
            raise SystemExit(f"{source}: the picture {name} is missing")
        shutil.copyfile(source.parent / name, output / name)

    title = plain_text(re.search(r"<h1[^>]*>(.*?)</h1>", body)[1])
    page = ('<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n<main>\n{body}</main>\n"
            "</body>\n</html>\n")
    (output / "Bedienung.html").write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
