"""A large DXF drawing for the DXF benchmark, made with ezdxf: a site plan of 80 x 110 m in
millimetres, with the mix of entities of a real CAD drawing (mostly lines and polylines, then arcs,
circles, texts, block references, solid and pattern hatches, a few splines, ellipses, solids and
points), on a dozen layers of their own colours, line weights and linetypes (dashed roads and
services, a centre-lined grid), and some entities dashed of their own. The same count and seed
give the same drawing.

Usage: /usr/bin/python3 large_drawing.py OUTPUT.dxf [ENTITIES [SEED]]   (defaults 100000, 1)
"""

import math
import random
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

WIDTH, HEIGHT = 80_000, 110_000

# Kinds of entities and their shares of the model space, as counted in architects' plans.
MIX = (
    ("line", 40),
    ("lwpolyline", 18),
    ("arc", 8),
    ("circle", 7),
    ("text", 8),
    ("mtext", 2),
    ("insert", 9),
    ("hatch", 3),
    ("spline", 2),
    ("ellipse", 1),
    ("solid", 1),
    ("point", 1),
)

LAYERS = (("WALLS", 7, 50, "Continuous"), ("DOORS", 1, 25, "Continuous"),
          ("WINDOWS", 5, 25, "Continuous"), ("FURNITURE", 30, 18, "Continuous"),
          ("PLANTING", 3, 18, "Continuous"), ("ROADS", 8, 35, "DASHED"),
          ("KERBS", 9, 25, "DASHED2"), ("TEXT", 7, 18, "Continuous"),
          ("DIMENSIONS", 2, 13, "Continuous"), ("SERVICES", 140, 25, "DASHDOT"),
          ("HATCHING", 254, 0, "Continuous"), ("GRID", 250, 9, "CENTER"))
PATTERNS = ("ANSI31", "ANSI37", "BRICK", "HONEY", "AR-BRSTD")


def add_blocks(doc):
    door = doc.blocks.new("DOOR")
    door.add_line((0, 0), (0, 900))
    door.add_arc((0, 0), 900, 0, 90)
    tree = doc.blocks.new("TREE")
    tree.add_circle((0, 0), 1500)
    for i in range(8):
        a = math.pi * i / 4
        tree.add_line((0, 0), (1400 * math.cos(a), 1400 * math.sin(a)))
    car = doc.blocks.new("CAR")
    car.add_lwpolyline([(0, 0, 0, 0, 0.2), (4500, 0, 0, 0, 0.2), (4500, 1800, 0, 0, 0.2),
                        (0, 1800, 0, 0, 0.2)], format="xyseb", close=True)
    car.add_lwpolyline([(1200, 200), (3000, 200), (3000, 1600), (1200, 1600)], close=True)
    chair = doc.blocks.new("CHAIR")
    chair.add_lwpolyline([(-220, -220), (220, -220), (220, 220), (-220, 220)], close=True)
    table = doc.blocks.new("TABLE_SET")
    table.add_lwpolyline([(-800, -450), (800, -450), (800, 450), (-800, 450)], close=True)
    for x in (-400, 400):
        table.add_blockref("CHAIR", (x, 700))
        table.add_blockref("CHAIR", (x, -700), dxfattribs=dict(rotation=180))
    return ("DOOR", "TREE", "CAR", "TABLE_SET")


def main():
    output = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    doc = ezdxf.new("R2010", setup=["linetypes"])
    doc.header["$INSUNITS"] = 4
    # The standard patterns are inches long; a site plan in millimetres plotted at 1:200 wants
    # them some fifty times longer.
    doc.header["$LTSCALE"] = 50
    for name, colour, weight, linetype in LAYERS:
        layer = doc.layers.add(name, color=colour, linetype=linetype)
        layer.dxf.lineweight = weight
    blocks = add_blocks(doc)
    msp = doc.modelspace()
    layer_names = [name for name, _, _, _ in LAYERS]
    kinds = [kind for kind, share in MIX for _ in range(share)]

    def place():
        return rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)

    def attributes():
        attribs = dict(layer=rng.choice(layer_names))
        if rng.random() < 0.05:
            attribs["linetype"] = rng.choice(("HIDDEN", "PHANTOM", "DOT"))
        return attribs

    for _ in range(count):
        kind = rng.choice(kinds)
        x, y = place()
        a = rng.uniform(0, 2 * math.pi)
        size = rng.uniform(200, 6000)
        if kind == "line":
            msp.add_line((x, y), (x + size * math.cos(a), y + size * math.sin(a)),
                         dxfattribs=attributes())
        elif kind == "lwpolyline":
            points = [(x + rng.uniform(-size, size), y + rng.uniform(-size, size), 0, 0,
                       rng.choice((0, 0, 0, 0.4, -0.6))) for _ in range(rng.randint(3, 12))]
            attribs = attributes()
            if rng.random() < 0.2:
                attribs["const_width"] = rng.choice((50, 100, 240))
            msp.add_lwpolyline(points, format="xyseb", close=rng.random() < 0.5,
                               dxfattribs=attribs)
        elif kind == "arc":
            msp.add_arc((x, y), size / 2, rng.uniform(0, 360), rng.uniform(0, 360),
                        dxfattribs=attributes())
        elif kind == "circle":
            msp.add_circle((x, y), size / 4, dxfattribs=attributes())
        elif kind == "text":
            text = msp.add_text(f"R{rng.randint(1, 999)} {rng.choice(('Office', 'Store', 'WC'))}",
                                height=rng.choice((180, 250, 350)),
                                rotation=rng.choice((0, 0, 0, 90)),
                                dxfattribs=dict(layer="TEXT"))
            text.set_placement((x, y), align=rng.choice(list(TextEntityAlignment)[:3]))
        elif kind == "mtext":
            msp.add_mtext("Note {\\fArial|b1;" + str(rng.randint(1, 99)) +
                          "}:\\Pcheck on site\\Pbefore works", dxfattribs=dict(
                              layer="TEXT", insert=(x, y), char_height=200,
                              attachment_point=rng.randint(1, 9)))
        elif kind == "insert":
            attribs = dict(layer=rng.choice(layer_names), rotation=rng.uniform(0, 360))
            if rng.random() < 0.1:
                attribs.update(column_count=rng.randint(2, 5), row_count=rng.randint(1, 3),
                               column_spacing=2500, row_spacing=5000)
            msp.add_blockref(rng.choice(blocks), (x, y), dxfattribs=attribs)
        elif kind == "hatch":
            hatch = msp.add_hatch(color=rng.randint(1, 255), dxfattribs=dict(layer="HATCHING"))
            if rng.random() < 0.5:
                hatch.set_pattern_fill(rng.choice(PATTERNS), scale=rng.choice((20, 50, 100)),
                                       angle=rng.choice((0, 45, 90)))
            corners = [(x + size * math.cos(a + i * math.pi / 2),
                        y + size * math.sin(a + i * math.pi / 2)) for i in range(4)]
            hatch.paths.add_polyline_path(corners, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
            if rng.random() < 0.3:
                hatch.paths.add_polyline_path(
                    [(x + (px - x) / 3, y + (py - y) / 3) for px, py in corners],
                    flags=ezdxf.const.BOUNDARY_PATH_OUTERMOST)
        elif kind == "spline":
            msp.add_spline([(x + i * size / 4, y + rng.uniform(-size, size) / 4)
                            for i in range(5)], dxfattribs=attributes())
        elif kind == "ellipse":
            msp.add_ellipse((x, y), major_axis=(size * math.cos(a), size * math.sin(a)),
                            ratio=rng.uniform(0.2, 1), dxfattribs=attributes())
        elif kind == "solid":
            msp.add_solid([(x, y), (x + size, y), (x, y + size / 3), (x + size, y + size / 3)],
                          dxfattribs=attributes())
        else:
            msp.add_point((x, y), dxfattribs=attributes())
    doc.saveas(output)


if __name__ == "__main__":
    main()
