"""Writes scene JSON so that it reads and diffs well: a value goes on one line when it fits
in the width, otherwise its entries go one per line."""

import json

WIDTH = 100


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _write(value, indent, out, lead):
    flat = _inline(value)
    if len(flat) + indent + len(lead) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        out.append(" " * indent + lead + flat)
        return
    inner = indent + 2
    if isinstance(value, dict):
        out.append(" " * indent + lead + "{")
        items = list(value.items())
        for i, (k, v) in enumerate(items):
            _write(v, inner, out, json.dumps(k, ensure_ascii=False) + ": ")
            if i < len(items) - 1:
                out[-1] += ","
        out.append(" " * indent + "}")
    else:
        out.append(" " * indent + lead + "[")
        for i, v in enumerate(value):
            _write(v, inner, out, "")
            if i < len(value) - 1:
                out[-1] += ","
        out.append(" " * indent + "]")


def dumps(value):
    out = []
    _write(value, 0, out, "")
    return "\n".join(out) + "\n"
