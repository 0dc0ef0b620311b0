#!/usr/bin/env python3
"""Builds the localization tables from one source, so every language has every key.

Source: tools/i18n/strings/*.json, each an object of entries {"s_key": {"English": ..., "French": ...,
"_note": "where it shows"}} (names starting with "_" are comments). Output: content/Localization.csv
(English) and content/Localization-<Language>.csv, each "Key,<Language>" then one row per key.

  python3 tools/i18n/gen_tables.py           write the tables
  python3 tools/i18n/gen_tables.py --check   fail when the tables are stale or a key is missing

Checks: every entry has a text in all 15 languages; every key named by content
(content/localization_keys_content.json) or by a localized label of a layout (content/UI, content/Scenes)
has an entry; the English text of a content key matches what content says.
"""
import glob
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STRINGS = os.path.join(ROOT, "tools", "i18n", "strings")
CONTENT = os.path.join(ROOT, "content")
LANGUAGES = ["English", "Arabic", "Chinese", "French", "German", "Indonesian", "Italian", "Japanese",
             "Korean", "Portuguese", "Russian", "Spanish", "Thai", "Turkish", "Vietnamese"]
LABEL_TYPES = {"UILocalize", "UILocalizeFirstUpper", "UILocalizeToUpper", "UILocalizeWithNumber"}


def rel(path):
    return os.path.relpath(path, ROOT)


def load_entries(problems):
    entries, origin = {}, {}
    for path in sorted(glob.glob(os.path.join(STRINGS, "*.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            problems.append(f"{rel(path)}: {e}")
            continue
        for key, entry in doc.items():
            if key.startswith("_"):
                continue
            if key in entries:
                problems.append(f"{rel(path)}: key \"{key}\" is also defined in {origin[key]}")
                continue
            if not isinstance(entry, dict):
                problems.append(f"{rel(path)}: {key}: expected an object of texts by language")
                continue
            for lang in LANGUAGES:
                text = entry.get(lang)
                if not isinstance(text, str) or not text.strip():
                    problems.append(f"{rel(path)}: {key}: no {lang} text")
            for lang in entry:
                if not lang.startswith("_") and lang not in LANGUAGES:
                    problems.append(f"{rel(path)}: {key}: unknown language \"{lang}\"")
            entries[key] = entry
            origin[key] = rel(path)
    return entries, origin


def content_keys(problems):
    path = os.path.join(CONTENT, "localization_keys_content.json")
    if not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f"{rel(path)}: {e}")
        return {}


def layout_keys(problems):
    """Keys of the localized labels of every layout: "key", else the label's own text."""
    found = {}

    def walk(node, path, pointer):
        if not isinstance(node, dict):
            return
        comps = node.get("components", [])
        if isinstance(comps, list):
            label_text = ""
            for c in comps:
                if isinstance(c, dict) and c.get("type") == "Label":
                    label_text = c.get("text", "")
            for i, c in enumerate(comps):
                if isinstance(c, dict) and c.get("type") in LABEL_TYPES:
                    key = c.get("key") or label_text
                    if key:
                        found.setdefault(key, f"{rel(path)}: {pointer}/components/{i}")
        for i, child in enumerate(node.get("children", []) or []):
            walk(child, path, f"{pointer}/children/{i}")

    for folder in ("UI", "Scenes"):
        for path in sorted(glob.glob(os.path.join(CONTENT, folder, "**", "*.json"), recursive=True)):
            try:
                with open(path, encoding="utf-8") as f:
                    walk(json.load(f), path, "")
            except (OSError, ValueError) as e:
                problems.append(f"{rel(path)}: {e}")
    return found


def csv_cell(text):
    if any(ch in text for ch in ',"\r\n') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def render_tables(entries):
    tables = {}
    for lang in LANGUAGES:
        name = "Localization.csv" if lang == "English" else f"Localization-{lang}.csv"
        lines = [f"Key,{lang}"]
        for key, entry in entries.items():
            lines.append(f"{csv_cell(key)},{csv_cell(entry.get(lang, ''))}")
        tables[name] = "\n".join(lines) + "\n"
    return tables


def main(argv):
    check = "--check" in argv
    problems = []
    entries, origin = load_entries(problems)
    for key, english in content_keys(problems).items():
        if key not in entries:
            problems.append(f"content/localization_keys_content.json: key \"{key}\" (\"{english}\") has no "
                            f"translations in tools/i18n/strings")
        elif entries[key].get("English") != english:
            problems.append(f"{origin[key]}: {key}: English text \"{entries[key].get('English')}\" differs from "
                            f"content's \"{english}\"; update the translations")
    for key, where in layout_keys(problems).items():
        if key not in entries:
            problems.append(f"{where}: localized label key \"{key}\" has no entry in tools/i18n/strings")
    tables = render_tables(entries)
    stale = []
    for name, text in tables.items():
        path = os.path.join(CONTENT, name)
        if check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        elif not problems:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    for p in problems:
        print(p, file=sys.stderr)
    if stale:
        print("stale tables (run python3 tools/i18n/gen_tables.py): " + ", ".join(stale), file=sys.stderr)
    if problems or stale:
        return 1
    if not check:
        print(f"wrote {len(tables)} tables of {len(entries)} keys")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
