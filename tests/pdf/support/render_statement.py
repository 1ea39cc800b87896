#!/usr/bin/python3
# SPDX-License-Identifier: AGPL-3.0-or-later
# Draws the pages of a test statement with another PDF producer than Qt's, so that the tests read
# what other writers put in a file: how they cut text into runs, order and space glyphs, embed
# fonts.
#
#   render_statement.py PRODUCER OUTPUT.pdf < PAGES.json
#   render_statement.py --check PRODUCER    exit status 0 when the producer is installed
#
# PRODUCER is cairo, reportlab or weasyprint. PAGES.json is what PdfGenerator describes: {"pages":
# [{"width", "height", "texts": [{"x", "y", "text", "size", "angle", "slant"}]}]} in points, y
# growing downward from the top of each text's line box, angles in degrees clockwise. The
# interpreter is Debian's, whose packages hold the producers.
import html
import importlib.util
import json
import math
import sys

FONT_FAMILY = "DejaVu Sans"
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def with_cairo(pages, output):
    import cairo

    surface = cairo.PDFSurface(output, pages[0]["width"], pages[0]["height"])
    context = cairo.Context(surface)
    context.select_font_face(FONT_FAMILY)
    # Advances hinted to whole points, as programs laying pages out for the screen have them:
    # cairo then places every glyph on its own, a TJ adjustment after each.
    options = cairo.FontOptions()
    options.set_hint_metrics(cairo.HINT_METRICS_ON)
    options.set_hint_style(cairo.HINT_STYLE_FULL)
    context.set_font_options(options)
    for page in pages:
        surface.set_size(page["width"], page["height"])
        for text in page["texts"]:
            context.save()
            context.translate(text["x"], text["y"])
            context.rotate(math.radians(text["angle"]))
            context.transform(cairo.Matrix(1, 0, -text["slant"], 1, 0, 0))
            context.set_font_size(text["size"])
            context.move_to(0, context.font_extents()[0])
            context.show_text(text["text"])
            context.restore()
        context.show_page()
    surface.finish()


def with_reportlab(pages, output):
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.pdfgen import canvas

    pdfmetrics.registerFont(TTFont("DejaVuSans", FONT_FILE))
    # The creation date stays out so that one description always makes the same file.
    pdf = canvas.Canvas(output, invariant=1)
    for page in pages:
        height = page["height"]
        pdf.setPageSize((page["width"], height))
        for text in page["texts"]:
            pdf.saveState()
            pdf.translate(text["x"], height - text["y"])  # reportlab's y grows upward
            pdf.rotate(-text["angle"])
            pdf.transform(1, 0, text["slant"], 1, 0, 0)
            pdf.setFont("DejaVuSans", text["size"])
            pdf.drawString(0, -pdfmetrics.getAscent("DejaVuSans", text["size"]), text["text"])
            pdf.restoreState()
        pdf.showPage()
    pdf.save()


def with_weasyprint(pages, output):
    import weasyprint

    styles = [f"body {{ margin: 0; font-family: '{FONT_FAMILY}'; }}",
              ".page { position: relative; overflow: hidden; break-after: page; }",
              ".text { position: absolute; white-space: pre; transform-origin: 0 0; }"]
    body = []
    for number, page in enumerate(pages):
        size = f"{page['width']}pt {page['height']}pt"
        styles.append(f"@page p{number} {{ size: {size}; margin: 0; }}")
        body.append(f'<div class="page" style="page: p{number}; width: {page["width"]}pt; '
                    f'height: {page["height"]}pt">')
        for text in page["texts"]:
            skew = -math.degrees(math.atan(text["slant"]))
            body.append(f'<div class="text" style="left: {text["x"]}pt; top: {text["y"]}pt; '
                        f'font-size: {text["size"]}pt; '
                        f'transform: rotate({text["angle"]}deg) skewX({skew}deg)">'
                        f'{html.escape(text["text"])}</div>')
        body.append("</div>")
    document = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>" + "\n".join(styles)
                + "</style></head><body>" + "\n".join(body) + "</body></html>")
    weasyprint.HTML(string=document).write_pdf(output)


PRODUCERS = {"cairo": with_cairo, "reportlab": with_reportlab, "weasyprint": with_weasyprint}


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        # Finds the producer's package without the time importing it takes.
        sys.exit(0 if importlib.util.find_spec(sys.argv[2]) else 1)
    if len(sys.argv) != 3 or sys.argv[1] not in PRODUCERS:
        sys.exit(f"usage: render_statement.py {{{'|'.join(PRODUCERS)}}} OUTPUT.pdf < PAGES.json")
    pages = json.load(sys.stdin)["pages"]
    if not pages:
        sys.exit("render_statement.py: no page to draw")
    PRODUCERS[sys.argv[1]](pages, sys.argv[2])


if __name__ == "__main__":
    main()
