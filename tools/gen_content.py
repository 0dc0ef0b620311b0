#!/usr/bin/env python3
"""Generates Tessaline's whole content set (data assets and SVG art) into content/.

    python3 tools/gen_content.py [--out DIR]

Deterministic: the same sources always write the same bytes. Only the folders listed in
tools/content/out.py are replaced; content/audio, content/UI and the localization tables are
left alone. See docs/content.md for the records and conventions.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import build  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "content")))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    report = build.build_all(args.out)
    if not args.quiet:
        print(report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
