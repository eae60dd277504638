#!/usr/bin/env python3
"""Makes the deployable web page: a folder that holds the page's files and nothing else, ready to be copied to any
static server, with the guide (Bedienung.html and its pictures) beside it. Scripts and style sheets are minified (esbuild, for browsers of 2020 on). The program's wasm is
written twice: compressed (voltarikum.wasm.gz, which the page inflates in the
browser, so that a server that compresses nothing still sends little) and as it is (voltarikum.wasm, for browsers
without DecompressionStream). The folder is made anew, so nothing of an earlier build is left in it.

Usage: web_site.py ZOPFLI ESBUILD BUILD_DIR SITE_DIR GUIDE_DIR PAGE_FILE ...
  (BUILD_DIR holds the program's voltarikum.js and voltarikum.wasm; GUIDE_DIR the rendered guide, see
  guide_html.py; PAGE_FILE the page's own files)
"""
import pathlib
import shutil
import subprocess
import sys


def main():
    zopfli, esbuild = sys.argv[1], sys.argv[2]
    build_dir, site = pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    guide = pathlib.Path(sys.argv[5])
    page_files = [pathlib.Path(p) for p in sys.argv[6:]]
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(guide, site)
    for source in page_files + [build_dir / "voltarikum.js", build_dir / "voltarikum.wasm"]:
        if source.suffix in (".js", ".css"):
            subprocess.run([esbuild, "--minify", "--target=es2020", "--charset=utf8", "--log-level=warning",
                            str(source), f"--outfile={site / source.name}"], check=True)
        else:
            shutil.copyfile(source, site / source.name)
    # zopfli's deflate is a few percent smaller than zlib's best, and the same bytes at every build.
    with open(site / "voltarikum.wasm.gz", "wb") as out:
        subprocess.run([zopfli, "-c", "--gzip", str(site / "voltarikum.wasm")], stdout=out, check=True)


if __name__ == "__main__":
    main()
