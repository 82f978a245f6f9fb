"""Stand-in pictures for views the artists have not laid out yet, and for pictures a layout
names before the file exists: the name, large and legible, on the room's dark wood."""

from xml.sax.saxutils import escape

FOLDER = "placeholder"  # below assets/pictures/


def view_svg(view):
    size = 96 if len(view) <= 8 else max(40, int(96 * 8 / len(view)))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="700" height="600" viewBox="0 0 700 600">
<!-- Stand-in for the view {escape(view)} until its picture and layout exist. -->
<rect x="0" y="0" width="700" height="600" fill="#3B2A1E"/>
<rect x="20" y="20" width="660" height="560" rx="24" fill="#B8834A" stroke="#F3E6CF" stroke-width="6" stroke-dasharray="24 16"/>
<text x="350" y="{300 + size // 3}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="#F3E6CF" text-anchor="middle">{escape(view)}</text>
<text x="350" y="520" font-family="DejaVu Sans" font-size="32" fill="#F3E6CF" text-anchor="middle">view still to be drawn</text>
</svg>
"""


MISSING_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
<!-- Stands in for a picture that a layout names before its file exists. -->
<rect x="4" y="4" width="92" height="92" rx="10" fill="#B5493A" stroke="#F3E6CF" stroke-width="6"/>
<text x="50" y="70" font-family="DejaVu Sans" font-weight="bold" font-size="60" fill="#F3E6CF" text-anchor="middle">?</text>
</svg>
"""
MISSING_ID = FOLDER + "/missing_picture"
