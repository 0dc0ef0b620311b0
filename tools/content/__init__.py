"""Tessaline content generator modules (see tools/gen_content.py)."""
