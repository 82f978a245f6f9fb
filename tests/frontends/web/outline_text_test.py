#!/usr/bin/python3
"""tools/outline-text: outlined pictures look like their sources, and text it cannot lay out
exactly is refused with the file and line rather than guessed."""

import importlib.machinery
import importlib.util
import io
import os
import subprocess
import unittest

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PICTURES = os.path.join(ROOT, "assets", "pictures")


def load_outliner():
    path = os.path.join(ROOT, "tools", "outline-text")
    loader = importlib.machinery.SourceFileLoader("outline_text", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("outline_text", loader))
    loader.exec_module(module)
    return module


outline_text = load_outliner()


def render(svg_text):
    png = subprocess.run(["rsvg-convert"], input=svg_text.encode(), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def differing(a, b):
    """The share of pixels that differ clearly (by more than a quarter in any channel)."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 64 else 0)
    return sum(1 for v in diff.getdata() if v) / (a.width * a.height)


def svg(body, width=200, height=60):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="100%%" height="100%%" fill="#fff"/>%s</svg>' % (width, height, width, height, body))


class OutlinedLooksLikeSource(unittest.TestCase):
    # Pictures with much text: bold and normal, every anchor, stroked titles.
    CASES = [
        "walkthrough/page_17.svg",
        "title/title_background.svg",
        "title/newgame_check.svg",
        "ui/ad_rewarded_sample.svg",
    ]

    def test_pictures_render_as_before(self):
        for name in self.CASES:
            with self.subTest(picture=name):
                with open(os.path.join(PICTURES, name), encoding="utf-8") as f:
                    source = f.read()
                outlined = outline_text.outline_svg(source, name)
                self.assertNotIn("<text", outlined)
                self.assertLess(differing(render(source), render(outlined)), 0.001)

    def test_anchors_weights_and_kerning(self):
        texts = "".join(
            '<text x="100" y="%d" font-family="DejaVu Sans" font-size="18" %s fill="#000">'
            'AVA office &amp; Tea</text>' % (18 + 20 * i, attrs)
            for i, attrs in enumerate(['', 'text-anchor="middle" font-weight="bold"', 'text-anchor="end"']))
        source = svg(texts, width=220)
        self.assertLess(differing(render(source), render(outline_text.outline_svg(source))), 0.001)

    def test_presentation_is_kept(self):
        out = outline_text.outline_svg(svg(
            '<text x="5" y="40" font-family="DejaVu Sans" font-size="30" fill="#e33" stroke="#000" '
            'stroke-width="2" transform="rotate(5)">Hi</text>'))
        self.assertRegex(out, r'<path d="M[^"]+" fill="#e33" stroke="#000" stroke-width="2" '
                              r'transform="rotate\(5\)" aria-label="Hi"/>')


class RefusesWhatItCannotLayOut(unittest.TestCase):
    CASES = [
        ('<text x="1" y="9" font-family="Comic Sans" font-size="9">a</text>', "font-family"),
        ('<text x="1" y="9" font-family="DejaVu Sans" font-size="9"><tspan>a</tspan></text>', "tspan"),
        ('<text x="1 5" y="9" font-family="DejaVu Sans" font-size="9">ab</text>', "x must be one number"),
        ('<text x="1" y="9" font-family="DejaVu Sans" font-size="9" letter-spacing="2">a</text>',
         "letter-spacing"),
        ('<text x="1" y="9" font-family="DejaVu Sans" font-size="9">\u4e00</text>', "no glyph"),
    ]

    def test_refusals_name_the_file_and_line(self):
        for text, why in self.CASES:
            with self.subTest(why=why):
                with self.assertRaises(outline_text.OutlineError) as caught:
                    outline_text.outline_svg("<svg>\n\n" + text + "</svg>", "broken.svg")
                self.assertIn("broken.svg:3:", str(caught.exception))
                self.assertIn(why, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
