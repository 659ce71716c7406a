#!/usr/bin/env python3
# Draws the desktop icons into resources/desktop/icons/hicolor/: the program's icon (a cloth square
# with a stitched heart) and the chart file icon (a page with a stitched chart), as SVG, and PNG
# copies at the usual sizes for desktops that do not read SVG (ImageMagick's "convert").
# Usage: tools/desktop_icons.py   (run by hand; the output is committed)
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "desktop", "icons", "hicolor")
HEART = [(1, 0), (2, 0), (4, 0), (5, 0), (0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1), (0, 2),
         (1, 2), (2, 2), (3, 2), (4, 2), (5, 2), (6, 2), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (2, 4),
         (3, 4), (4, 4), (3, 5)]
SIZES = [16, 24, 32, 48, 64, 128, 256]


def stitches(cells, x0, y0, s, colour, width):
    out = []
    for cx, cy in cells:
        x, y, m = x0 + cx * s, y0 + cy * s, s * 0.16
        out.append(f'<path d="M{x + m:.1f} {y + m:.1f}L{x + s - m:.1f} {y + s - m:.1f}'
                   f'M{x + s - m:.1f} {y + m:.1f}L{x + m:.1f} {y + s - m:.1f}" stroke="{colour}" '
                   f'stroke-width="{width}" stroke-linecap="round"/>')
    return "\n  ".join(out)


def grid(x0, y0, s, n, colour, width):
    return "\n  ".join(f'<path d="M{x0 + i * s:.1f} {y0}V{y0 + n * s}M{x0} {y0 + i * s:.1f}H{x0 + n * s}" '
                       f'stroke="{colour}" stroke-width="{width}"/>' for i in range(n + 1))


def program_icon():
    s, x0, y0 = 24, 32, 32
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="12" y="12" width="232" height="232" rx="36" fill="#f4ecd8" stroke="#8a7350" stroke-width="6"/>
  {grid(x0, y0, s, 8, "#cbbd9c", 2)}
  {stitches([(x + 1, y + 1) for x, y in HEART], x0, y0, s, "#c8283c", 7)}
  {stitches([(0, 7), (1, 7), (6, 7), (7, 7), (0, 6), (7, 6)], x0, y0, s, "#2f7d45", 7)}
</svg>
'''


def chart_icon():
    s, gx, gy, n = 16, 72, 100, 7
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <path d="M48 16H168L216 64V240H48Z" fill="#ffffff" stroke="#6b6b6b" stroke-width="6" stroke-linejoin="round"/>
  <path d="M168 16V64H216" fill="#e6e6e6" stroke="#6b6b6b" stroke-width="6" stroke-linejoin="round"/>
  <rect x="{gx}" y="{gy}" width="{s * n}" height="{s * n}" fill="#f4ecd8"/>
  {grid(gx, gy, s, n, "#b9ab8a", 1.5)}
  {stitches([(x, y + 1) for x, y in HEART], gx, gy, s, "#c8283c", 4.5)}
  <rect x="72" y="44" width="72" height="10" rx="3" fill="#8a7350"/>
  <rect x="72" y="64" width="48" height="8" rx="3" fill="#b9ab8a"/>
</svg>
'''


def main():
    for context, name, svg in (("apps", "kestrova", program_icon()),
                               ("mimetypes", "application-x-kestrova-chart", chart_icon())):
        folder = os.path.join(ROOT, "scalable", context)
        os.makedirs(folder, exist_ok=True)
        source = os.path.join(folder, name + ".svg")
        with open(source, "w") as f:
            f.write(svg)
        for size in SIZES:
            out = os.path.join(ROOT, f"{size}x{size}", context)
            os.makedirs(out, exist_ok=True)
            subprocess.run(["convert", "-background", "none", source, "-resize", f"{size}x{size}", "-strip",
                            "PNG32:" + os.path.join(out, name + ".png")], check=True)


if __name__ == "__main__":
    main()
