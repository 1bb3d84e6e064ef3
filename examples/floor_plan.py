"""Writes floor_plan.dxf, the DXF example of `make demo`: a flat of 12 x 8 m drawn in millimetres,
as an architect's CAD program would: walls, doors and windows as blocks, furniture, solid-filled
columns, a tiled mat hatched with a pattern, an overhead beam dashed and a centre line, the overall
dimensions, room names, a title block beside the plan, a layer of construction lines that is
switched off.
Its sheet, the layout "Plan", is A3 landscape: a title block in paper millimetres and a viewport
showing the plan at 1:50, on a layer of its own that does not plot (its view still does).

Run with Debian's Python, which has python3-ezdxf: /usr/bin/python3 examples/floor_plan.py
"""

import math
import pathlib

import ezdxf
from ezdxf.enums import TextEntityAlignment

WALL = 240  # outer wall thickness, mm
INNER = 115


def layers(doc):
    for name, colour, weight in (
        ("WALLS", 7, 70),
        ("DOORS", 1, 35),
        ("WINDOWS", 5, 35),
        ("FURNITURE", 30, 25),
        ("COLUMNS", 8, 25),
        ("TEXT", 7, 25),
        ("TITLE", 7, 50),
        ("DIMENSIONS", 7, 18),
        ("OVERHEAD", 8, 25),
        ("AXES", 1, 18),
    ):
        layer = doc.layers.add(name, color=colour)
        layer.dxf.lineweight = weight
    doc.layers.get("OVERHEAD").dxf.linetype = "DASHED"
    doc.layers.get("AXES").dxf.linetype = "CENTER"
    doc.layers.add("CONSTRUCTION", color=3).off()


def blocks(doc):
    # A door of 900 mm: the leaf and its swing, hinged at the origin, opening to +y.
    door = doc.blocks.new("DOOR_900")
    door.add_line((0, 0), (0, 900))
    door.add_arc((0, 0), 900, 0, 90)
    # A window of 1200 mm in a wall of the outer thickness: frame and two panes.
    window = doc.blocks.new("WINDOW_1200")
    window.add_lwpolyline([(0, 0), (1200, 0), (1200, WALL), (0, WALL)], close=True)
    window.add_line((0, WALL / 2 - 30), (1200, WALL / 2 - 30))
    window.add_line((0, WALL / 2 + 30), (1200, WALL / 2 + 30))
    chair = doc.blocks.new("CHAIR")
    chair.add_lwpolyline([(-220, -220), (220, -220), (220, 220), (-220, 220)], close=True)
    chair.add_lwpolyline([(-220, 180), (220, 180)], dxfattribs=dict(const_width=40))
    # The table and its four chairs: a block of blocks.
    table = doc.blocks.new("DINING_TABLE")
    table.add_lwpolyline([(-800, -450), (800, -450), (800, 450), (-800, 450)], close=True)
    for x in (-400, 400):
        table.add_blockref("CHAIR", (x, 700))
        table.add_blockref("CHAIR", (x, -700), dxfattribs=dict(rotation=180))
    bed = doc.blocks.new("BED")
    bed.add_lwpolyline([(0, 0), (1600, 0), (1600, 2000), (0, 2000)], close=True)
    for x in (150, 850):
        bed.add_lwpolyline([(x, 1650), (x + 600, 1650), (x + 600, 1900), (x, 1900)], close=True)
    bed.add_line((0, 1500), (1600, 1500))
    column = doc.blocks.new("COLUMN")
    hatch = column.add_hatch(color=256)
    hatch.paths.add_polyline_path([(-150, -150), (150, -150), (150, 150), (-150, 150)])


def walls(msp):
    outer = [(0, 0), (12000, 0), (12000, 8000), (0, 8000)]
    inner = [(WALL, WALL), (12000 - WALL, WALL), (12000 - WALL, 8000 - WALL), (WALL, 8000 - WALL)]
    hatch = msp.add_hatch(color=256, dxfattribs=dict(layer="WALLS"))
    hatch.paths.add_polyline_path(outer, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
    hatch.paths.add_polyline_path(inner, flags=ezdxf.const.BOUNDARY_PATH_OUTERMOST)
    for points in (outer, inner):
        msp.add_lwpolyline(points, close=True, dxfattribs=dict(layer="WALLS"))
    # Inner walls, with openings for the doors.
    for points in (
        [(5000, WALL), (5000, 3000)],
        [(5000, 3900), (5000, 8000 - WALL)],
        [(WALL, 4500), (1500, 4500)],
        [(2400, 4500), (5000, 4500)],
        [(5000, 4500), (6000, 4500)],
        [(6900, 4500), (12000 - WALL, 4500)],
        [(8000, 4500), (8000, 5500)],
        [(8000, 6400), (8000, 8000 - WALL)],
    ):
        msp.add_lwpolyline(points, dxfattribs=dict(layer="WALLS", const_width=INNER))


def openings(msp):
    for insert, rotation in (((5000, 3000), 0), ((1500, 4500), 0), ((6000, 4500), 0),
                             ((8000, 5500), 90), ((12000 - WALL, 1200), 90)):
        msp.add_blockref("DOOR_900", insert, dxfattribs=dict(layer="DOORS", rotation=rotation))
    for x in (1500, 6500, 9500):
        msp.add_blockref("WINDOW_1200", (x, 0), dxfattribs=dict(layer="WINDOWS"))
        msp.add_blockref("WINDOW_1200", (x, 8000 - WALL), dxfattribs=dict(layer="WINDOWS"))
    msp.add_blockref("WINDOW_1200", (WALL, 6000), dxfattribs=dict(layer="WINDOWS", rotation=90))


def furnishing(msp):
    msp.add_blockref("DINING_TABLE", (2600, 2300), dxfattribs=dict(layer="FURNITURE"))
    msp.add_blockref("BED", (11700, 5300), dxfattribs=dict(layer="FURNITURE", rotation=90,
                                                          xscale=1, yscale=1))
    # A round table with a ring of stools, and an oval rug.
    msp.add_circle((8500, 2200), 500, dxfattribs=dict(layer="FURNITURE"))
    for i in range(6):
        a = 2 * math.pi * i / 6
        msp.add_circle((8500 + 800 * math.cos(a), 2200 + 800 * math.sin(a)), 180,
                       dxfattribs=dict(layer="FURNITURE"))
    msp.add_ellipse((2700, 6200), major_axis=(1300, 0), ratio=0.5,
                    dxfattribs=dict(layer="FURNITURE", color=140))
    # A sofa with rounded arms.
    msp.add_lwpolyline([(1200, 5200, 0, 0, 0), (4200, 5200, 0, 0, 0.4), (4200, 5900, 0, 0, 0),
                        (1200, 5900, 0, 0, 0.4)], format="xyseb", close=True,
                       dxfattribs=dict(layer="FURNITURE", color=30))
    # A plant's leaves.
    msp.add_spline([(5400, 5000), (5700, 5400), (5500, 5800), (5800, 6100)],
                   dxfattribs=dict(layer="FURNITURE", color=3))
    msp.add_blockref("COLUMN", (5000, 4500), dxfattribs=dict(layer="COLUMNS"))
    # A tiled mat at the entrance, hatched with a pattern.
    mat = msp.add_hatch(color=256, dxfattribs=dict(layer="FURNITURE"))
    mat.set_pattern_fill("ANSI37", scale=40)
    mat.paths.add_polyline_path([(10300, 600), (11600, 600), (11600, 1800), (10300, 1800)])
    # The beam above the living room, dashed as what lies overhead, and the axis of the columns.
    msp.add_line((WALL, 3600), (5000, 3600), dxfattribs=dict(layer="OVERHEAD"))
    msp.add_line((5000, -200), (5000, 8200), dxfattribs=dict(layer="AXES"))
    # The grid the plan was laid out on, left switched off.
    for x in range(0, 12001, 1000):
        msp.add_line((x, 0), (x, 8000), dxfattribs=dict(layer="CONSTRUCTION"))


def labels(msp):
    for text, x, y in (("Living", 2600, 1000), ("Kitchen", 8500, 3400), ("Bedroom", 9900, 7300),
                       ("Hall", 6500, 6200), ("Study", 2600, 7200)):
        label = msp.add_text(text, height=250, dxfattribs=dict(layer="TEXT"))
        label.set_placement((x, y), align=TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("Entrance", height=180, rotation=90,
                 dxfattribs=dict(layer="TEXT", insert=(11500, 1000)))


def dimensions(msp):
    # Text and arrows 2.5 mm high on a sheet at 1:50.
    sizes = {"dimtxt": 125, "dimasz": 125, "dimexo": 60, "dimexe": 60, "dimgap": 40}
    attributes = dict(layer="DIMENSIONS")
    msp.add_linear_dim(base=(0, -350), p1=(0, 0), p2=(12000, 0), override=sizes,
                       dxfattribs=attributes).render()
    msp.add_linear_dim(base=(-150, 0), p1=(0, 0), p2=(0, 8000), angle=90, override=sizes,
                       dxfattribs=attributes).render()


def title_block(msp):
    msp.add_lwpolyline([(12500, 0), (16500, 0), (16500, 1500), (12500, 1500)], close=True,
                       dxfattribs=dict(layer="TITLE"))
    msp.add_mtext("Flat 3, second floor\\PScale 1:50\\PDrawn with ezdxf",
                  dxfattribs=dict(layer="TITLE", insert=(12650, 1350), char_height=200,
                                  attachment_point=1))
    # A true colour for the firm's mark.
    mark = msp.add_circle((16000, 750), 300, dxfattribs=dict(layer="TITLE"))
    mark.rgb = (0, 120, 90)


def sheet(doc):
    layout = doc.layouts.get("Layout1")
    doc.layouts.rename("Layout1", "Plan")
    layout.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    doc.layers.add("VIEWPORTS", color=7).dxf.plot = 0
    title = dict(layer="TITLE")
    layout.add_lwpolyline([(10, 10), (410, 10), (410, 287), (10, 287)], close=True,
                          dxfattribs=title)
    layout.add_lwpolyline([(290, 10), (290, 50), (410, 50)], dxfattribs=title)
    layout.add_mtext("Flat 3, second floor\\PScale 1:50\\PDrawn with ezdxf",
                     dxfattribs=dict(layer="TITLE", insert=(295, 46), char_height=5,
                                     attachment_point=1))
    # The whole flat, 12 x 8 m, at 1:50 is 240 x 160 mm; the viewport leaves a margin round it.
    layout.add_viewport(center=(150, 160), size=(250, 180), view_center_point=(6000, 4000),
                        view_height=180 * 50, dxfattribs=dict(layer="VIEWPORTS"))


def main():
    doc = ezdxf.new("R2010", setup=["linetypes"])
    # The standard patterns are a few millimetres long: on a plan at 1:50 they are wanted 5 mm
    # long on paper, 250 times longer in the drawing.
    doc.header["$LTSCALE"] = 250
    doc.header["$INSUNITS"] = 4  # millimetres
    layers(doc)
    blocks(doc)
    msp = doc.modelspace()
    walls(msp)
    openings(msp)
    furnishing(msp)
    labels(msp)
    dimensions(msp)
    title_block(msp)
    sheet(doc)
    doc.saveas(pathlib.Path(__file__).with_name("floor_plan.dxf"))


if __name__ == "__main__":
    main()
