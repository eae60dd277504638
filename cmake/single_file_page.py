#!/usr/bin/env python3
"""Makes the web page into one file that works opened from the file system: the style sheets and scripts of
index.html written into it, and the program's compressed wasm as base64 handed to the page's loader as
Module.wasmGzip, so that nothing is fetched. Its Content-Security-Policy allows exactly the scripts and styles it holds, by hash.

Usage: single_file_page.py WEB_DIR OUTPUT   (WEB_DIR holds the built page: index.html and the files it names)
"""
import base64
import hashlib
import pathlib
import re
import sys


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main():
    web_dir = pathlib.Path(sys.argv[1])
    output = pathlib.Path(sys.argv[2])
    page = (web_dir / "index.html").read_text(encoding="utf-8")
    scripts, styles = [], []

    def inline_style(match):
        text = (web_dir / match.group(1)).read_text(encoding="utf-8")
        styles.append(text)
        return "<style" + (match.group(2) or "") + ">" + text + "</style>"

    def inline_script(match):
        name = match.group(1)
        text = (web_dir / name).read_text(encoding="utf-8")
        if "</script" in text.lower():
            raise SystemExit(f"{name} holds '</script', which would end its script element early")
        parts = []
        if name == "voltarikum.js":
            wasm = base64.b64encode((web_dir / "voltarikum.wasm.gz").read_bytes()).decode("ascii")
            parts.append(f"Module.wasmGzip = Uint8Array.from(atob('{wasm}'), (c) => c.charCodeAt(0));")
        parts.append(text)
        scripts.extend(parts)
        return "".join(f"<script>{p}</script>" for p in parts)

    page = re.sub(r'<link rel="stylesheet" href="([^"]+)"( media="[^"]+")?>', inline_style, page)
    page = re.sub(r'<link rel="manifest" href="[^"]+">\n?', "", page)
    page = re.sub(r'<link rel="preload" [^>]+>\n?', "", page)
    page = re.sub(r'<script src="([^"]+)"></script>', inline_script, page)
    page = page.replace('<html lang="de">', '<html lang="de" data-single-file>', 1)
    policy = ("default-src 'none'; script-src " + " ".join(source_hash(s) for s in scripts) + " 'wasm-unsafe-eval'; "
              "style-src " + " ".join(source_hash(s) for s in styles) + "; img-src blob: data:; base-uri 'none'; "
              "form-action 'none'")
    page, replaced = re.subn(r'(<meta http-equiv="Content-Security-Policy"\s+content=")[^"]*(")',
                             lambda m: m.group(1) + policy + m.group(2), page)
    if replaced != 1:
        raise SystemExit("index.html has no Content-Security-Policy to replace")
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
