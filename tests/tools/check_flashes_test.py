#!/usr/bin/python3
"""The flash measurement of tools/check-flashes on frames made for the purpose: what flashes
too often over a large area fails, what flashes slowly, over a small area, or only fades
passes, and a saturated red flash fails even where the luminance hardly changes."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "check-flashes")


def tool():
    loader = importlib.machinery.SourceFileLoader("check_flashes", TOOL)
    loaded = importlib.util.spec_from_loader("check_flashes", loader)
    module = importlib.util.module_from_spec(loaded)
    loader.exec_module(module)
    return module


FLASHES = tool()
FPS = 30
SIZE = (180, 320)  # a quarter of the screen's size: the tool scales areas to the screen


def frames(folder, colour_at, seconds=2.0, box=None):
    """Writes PNG frames: `colour_at(t)` gives the colour of the box (the whole frame when
    none) at time t; the rest stays mid grey."""
    paths = []
    for i in range(int(seconds * FPS)):
        img = Image.new("RGB", SIZE, (128, 128, 128))
        img.paste(colour_at(i / FPS), box or (0, 0) + SIZE)
        path = os.path.join(folder, f"{i:04d}.png")
        img.save(path)
        paths.append(path)
    return paths


def blink(hz, on, off):
    return lambda t: on if int(t * hz * 2) % 2 == 0 else off


class FlashMeasure(unittest.TestCase):
    def measure(self, colour_at, box=None):
        with tempfile.TemporaryDirectory() as folder:
            return FLASHES.measure(frames(folder, colour_at, box=box), FPS)

    def test_what_harms_fails_and_what_does_not_passes(self):
        white, black = (255, 255, 255), (0, 0, 0)
        cases = [
            ("the whole screen black and white five times a second", blink(5, white, black), None, False),
            ("the whole screen twice a second", blink(2, white, black), None, True),
            ("a small square five times a second", blink(5, white, black), (80, 140, 100, 180), True),
            ("a slow fade to black", lambda t: (int(255 * (1 - t / 2)),) * 3, None, True),
            ("saturated red five times a second, hardly brighter",
             blink(5, (255, 0, 0), (200, 0, 0)), None, False),
        ]
        for what, colour_at, box, passes in cases:
            with self.subTest(what):
                report = self.measure(colour_at, box)
                self.assertEqual(report["passes"], passes, report)

    def test_counts_flashes_per_second(self):
        report = self.measure(blink(5, (255, 255, 255), (0, 0, 0)))
        self.assertEqual(report["mostFlashesPerSecond"], 5)
        red = self.measure(blink(5, (255, 0, 0), (200, 0, 0)))
        self.assertEqual(red["mostFlashesPerSecond"], 0, "the luminance changes less than a tenth")
        self.assertEqual(red["mostRedFlashesPerSecond"], 5)


if __name__ == "__main__":
    unittest.main()
