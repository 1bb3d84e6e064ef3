"""The DXF drawings of hdiplot's end-to-end tests, made with ezdxf, and what each shows where.

Usage: dxf_test_drawings.py NAME FOLDER

writes FOLDER/NAME.dxf and FOLDER/NAME.places. The places file tells the test what the page must
show, in drawing units, one check per line:

    at X Y R G B WHAT               the pixel at the point has the colour
    any X0 Y0 X1 Y1 R G B WHAT      some pixel of the box has it
    all X0 Y0 X1 Y1 R G B WHAT      every pixel of the box has it (white: nothing drawn there)
    extents X0 Y0 X1 Y1             the drawing's extents, for a fitted plot
    skipped TEXT                    what hdiplot's summary names as skipped

Strokes are 1 mm wide (line weight 100) unless a check is about the width, so that a check at a
stroke's centre lies well inside it at 300 and 600 dpi; hairlines and dots are found with `any`
in a small box. Drawings meant for true scale lie within 200 x 200 mm, so that they fit on A4
portrait either way round.
"""

import math
import sys

import ezdxf
from ezdxf import colors

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
ORANGE = (255, 128, 0)
STROKE = 100


def aci(index):
    return colors.aci2rgb(index)


class Drawing:
    def __init__(self):
        self.doc = ezdxf.new("R2010")
        # Millimetres ($INSUNITS 4): what a true scale without --units takes them for.
        self.doc.units = 4
        self.msp = self.doc.modelspace()
        self.lines = []

    def at(self, x, y, rgb, what):
        self.lines.append(f"at {x:g} {y:g} {rgb[0]} {rgb[1]} {rgb[2]} {what}")

    def any(self, box, rgb, what):
        self._box("any", box, rgb, what)

    def all(self, box, rgb, what):
        self._box("all", box, rgb, what)

    def paper(self, x, y, what):
        self.at(x, y, WHITE, what)

    def extents(self, x0, y0, x1, y1):
        self.lines.append(f"extents {x0:g} {y0:g} {x1:g} {y1:g}")

    def skipped(self, text):
        self.lines.append(f"skipped {text}")

    def _box(self, kind, box, rgb, what):
        x0, y0, x1, y1 = box
        self.lines.append(
            f"{kind} {x0:g} {y0:g} {x1:g} {y1:g} {rgb[0]} {rgb[1]} {rgb[2]} {what}"
        )

    def save(self, folder, name):
        self.doc.saveas(f"{folder}/{name}.dxf")
        with open(f"{folder}/{name}.places", "w", encoding="utf-8") as places:
            places.write("\n".join(self.lines) + "\n")


def stroke(colour, **more):
    return dict(color=colour, lineweight=STROKE, **more)


def entities():
    """Every kind the reader draws, one in each 40 mm cell, coloured by index."""
    d = Drawing()
    m = d.msp
    red, yellow, green, cyan, blue, magenta = (aci(i) for i in range(1, 7))

    m.add_line((5, 20), (35, 20), dxfattribs=stroke(1))
    d.at(20, 20, red, "line")
    d.paper(20, 23, "beside the line")
    d.paper(2, 20, "beyond the line's start")

    m.add_circle((60, 20), 12, dxfattribs=stroke(5))
    for angle in range(0, 360, 45):
        a = math.radians(angle)
        d.at(60 + 12 * math.cos(a), 20 + 12 * math.sin(a), blue, f"circle at {angle} degrees")
    d.paper(60, 20, "circle's centre")

    m.add_arc((100, 20), 12, 0, 90, dxfattribs=stroke(3))
    d.at(100 + 12 * math.cos(math.pi / 4), 20 + 12 * math.sin(math.pi / 4), green, "arc")
    d.paper(88, 20, "beyond the arc's end, at 180 degrees")
    d.paper(100, 8, "beyond the arc's end, at 270 degrees")

    m.add_ellipse((140, 20), major_axis=(15, 0), ratio=0.5, dxfattribs=stroke(6))
    for x, y in ((155, 20), (140, 27.5), (125, 20), (140, 12.5)):
        d.at(x, y, magenta, "ellipse")
    d.paper(140, 20, "ellipse's centre")
    d.paper(140, 35, "where a circle would be, above the ellipse")

    # A vertical major axis and half the turn: the left half, from the top to the bottom.
    m.add_ellipse(
        (180, 20), major_axis=(0, 15), ratio=0.4, start_param=0, end_param=math.pi,
        dxfattribs=stroke(4),
    )
    d.at(174, 20, cyan, "elliptic arc")
    d.at(180 - 6 * math.sin(math.pi / 4), 20 + 15 * math.cos(math.pi / 4), cyan, "elliptic arc")
    d.paper(186, 20, "the elliptic arc's other half")

    # Right to left, a bulge of 1 is the half circle above the chord.
    m.add_lwpolyline([(35, 55, 0, 0, 1), (5, 55, 0, 0, 0)], format="xyseb", dxfattribs=stroke(1))
    d.at(20, 70, red, "polyline arc of a positive bulge")
    d.paper(20, 55, "the bulged segment's chord")
    d.paper(20, 40, "where the bulge's other sense would go")

    m.add_lwpolyline([(45, 60), (75, 60)], dxfattribs=dict(color=5, const_width=3))
    d.at(60, 60, blue, "polyline of constant width")
    d.at(60, 61, blue, "polyline of constant width, 1 mm off its centre")
    d.paper(60, 63.5, "beside the polyline of constant width")

    # Start width 0, end width 8: a wedge.
    m.add_lwpolyline([(85, 60, 0, 8, 0), (115, 60, 0, 0, 0)], format="xyseb",
                     dxfattribs=dict(color=3))
    d.at(112, 62.5, green, "wide end of the wedge")
    d.at(112, 57.5, green, "wide end of the wedge")
    d.paper(88, 62.5, "beside the narrow end of the wedge")

    m.add_polyline2d([(125, 45), (155, 45), (155, 75), (125, 75)], close=True,
                     dxfattribs=stroke(6))
    for x, y, side in ((140, 45, "bottom"), (155, 60, "right"), (140, 75, "top"),
                       (125, 60, "closing left")):
        d.at(x, y, magenta, f"old-style polyline, {side} side")
    d.paper(140, 60, "inside the old-style polyline")

    # A clamped cubic of four control points is a Bezier curve: (180, 67.5) at t = 1/2.
    m.add_open_spline([(165, 45), (165, 75), (195, 75), (195, 45)], degree=3,
                      dxfattribs=stroke(4))
    d.at(180, 67.5, cyan, "spline of control points")
    d.paper(180, 75, "the spline's control polygon")
    d.paper(180, 55, "below the spline")

    m.add_spline([(5, 90), (20, 110), (35, 90)], dxfattribs=stroke(1))
    d.any((19.5, 109.5, 20.5, 110.5), red, "spline through its middle fit point")
    d.paper(20, 95, "under the fitted spline")

    # SOLID's third and fourth points are the far side's left and right: a rectangle, not a bow.
    m.add_solid([(45, 85), (75, 85), (45, 115), (75, 115)], dxfattribs=dict(color=5))
    for x, y in ((60, 100), (47, 87), (73, 113), (47, 100), (73, 100)):
        d.at(x, y, blue, "solid")
    d.paper(60, 118, "above the solid")

    m.add_trace([(85, 90), (115, 90), (85, 110), (115, 110)], dxfattribs=dict(color=3))
    for x, y in ((100, 100), (87, 100), (113, 100)):
        d.at(x, y, green, "trace")
    d.paper(100, 113, "above the trace")

    # A 3D face plots as its edges, as the CAD program's wireframe shows it.
    m.add_3dface([(125, 85), (155, 85), (155, 115), (125, 115)], dxfattribs=stroke(6))
    for x, y in ((140, 85), (125, 100), (155, 100), (140, 115)):
        d.at(x, y, magenta, "3D face's edge")
    d.paper(140, 100, "inside the 3D face")
    d.paper(140, 118, "above the 3D face")

    hatch = m.add_hatch(color=4)
    hatch.paths.add_polyline_path(
        [(165, 85), (195, 85), (195, 115), (165, 115)], flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL
    )
    hatch.paths.add_polyline_path(
        [(175, 95), (185, 95), (185, 105), (175, 105)], flags=ezdxf.const.BOUNDARY_PATH_OUTERMOST
    )
    for x, y in ((168, 88), (192, 112), (180, 90), (170, 100)):
        d.at(x, y, cyan, "hatch")
    d.paper(180, 100, "the hatch's hole")
    d.paper(180, 118, "above the hatch")

    # A half disc of edges: a line and an arc.
    hatch = m.add_hatch(color=1)
    edges = hatch.paths.add_edge_path(flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
    edges.add_line((5, 125), (35, 125))
    edges.add_arc((20, 125), 15, 0, 180)
    d.at(20, 132, red, "hatch of a line and an arc")
    d.at(20, 138, red, "hatch of a line and an arc")
    d.paper(20, 122, "below the half disc")
    d.paper(8, 138, "outside the half disc's arc")

    # A square whose top side bulges into a half circle.
    hatch = m.add_hatch(color=5)
    hatch.paths.add_polyline_path(
        [(45, 125, 0), (75, 125, 0), (75, 140, 1), (45, 140, 0)],
        flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL,
    )
    d.at(60, 150, blue, "hatch within its bulged side")
    d.at(60, 130, blue, "hatch")
    d.paper(46, 152, "outside the hatch's bulge")

    m.add_point((100, 140), dxfattribs=stroke(3))
    d.any((99.7, 139.7, 100.3, 140.3), green, "point")
    d.all((103, 137, 106, 143), WHITE, "beside the point")

    # DejaVu Sans: "HI" of cap height 10 is about 14 mm long.
    m.add_text("HI", height=10, dxfattribs=dict(color=6, insert=(125, 135)))
    d.any((125, 140, 140, 140), magenta, "text")
    d.all((124, 146.5, 152, 149), WHITE, "above the text's capitals")
    d.all((124, 131, 152, 133.5), WHITE, "below the text's baseline")
    d.all((142, 136, 152, 144), WHITE, "after the text")

    # Turned a quarter: the text runs upwards, its capitals to the left of the baseline.
    m.add_text("HI", height=8, rotation=90, dxfattribs=dict(color=4, insert=(185, 125)))
    d.any((181, 126, 181, 136), cyan, "text turned a quarter")
    d.all((186.5, 125, 195, 140), WHITE, "below the turned text's baseline")
    d.all((170, 125, 175.5, 140), WHITE, "above the turned text's capitals")

    text = m.add_text("HI", height=8, dxfattribs=dict(color=1))
    text.set_placement((20, 170), align=ezdxf.enums.TextEntityAlignment.BOTTOM_CENTER)
    d.any((16, 174, 24, 174), red, "centred text")
    d.all((3, 170, 12.5, 178), WHITE, "left of the centred text")
    d.all((27.5, 170, 35, 178), WHITE, "right of the centred text")

    text = m.add_text("HI", height=8, dxfattribs=dict(color=5))
    text.set_placement((75, 170), align=ezdxf.enums.TextEntityAlignment.BOTTOM_RIGHT)
    d.any((65, 174, 74, 174), blue, "right-aligned text")
    d.all((76, 168, 79, 180), WHITE, "right of the right-aligned text")
    d.all((55, 168, 62, 180), WHITE, "left of the right-aligned text")

    # Two paragraphs from the top left corner; the formatting codes print nothing.
    m.add_mtext(
        "{\\fArial|b0;HI}\\PHI",
        dxfattribs=dict(color=3, insert=(85, 195), char_height=5, attachment_point=1),
    )
    d.any((85, 192.5, 95, 192.5), green, "first line of the text of paragraphs")
    d.any((85, 184, 95, 184), green, "second line of the text of paragraphs")
    d.all((84, 188, 100, 188.8), WHITE, "between the lines of the text of paragraphs")
    d.all((84, 196.5, 100, 199), WHITE, "above the text of paragraphs")
    d.all((100, 189, 120, 199), WHITE, "after the first paragraph's text")

    # Left to right, a bulge of -1 (clockwise) is the half circle above the chord too.
    m.add_polyline2d([(125, 180, 0, 0, -1), (155, 180, 0, 0, 0)], format="xyseb",
                     dxfattribs=stroke(6))
    d.at(140, 195, magenta, "old-style polyline arc of a negative bulge")
    d.paper(140, 165, "where the negative bulge's other sense would go")

    d.skipped("none")
    return d


def blocks():
    """INSERTs: nested, scaled, mirrored, rotated, based, in arrays; colours BYBLOCK."""
    d = Drawing()
    doc, m = d.doc, d.msp
    red, green, cyan, blue, magenta = aci(1), aci(3), aci(4), aci(5), aci(6)
    doc.layers.add("green_layer", color=3)

    square = doc.blocks.new("square")
    square.add_solid([(-2, -2), (2, -2), (-2, 2), (2, 2)], dxfattribs=dict(color=0))
    pair = doc.blocks.new("pair")
    pair.add_blockref("square", (0, 0), dxfattribs=dict(color=0))
    pair.add_blockref("square", (10, 0), dxfattribs=dict(color=0))
    flag = doc.blocks.new("flag")
    flag.add_solid([(0, 0), (8, 0), (0, 4), (8, 4)], dxfattribs=dict(color=1))
    based = doc.blocks.new("based", base_point=(10, 10))
    based.add_solid([(8, 8), (12, 8), (8, 12), (12, 12)], dxfattribs=dict(color=5))
    nested = doc.blocks.new("pair_turned")
    nested.add_blockref("pair", (0, 0), dxfattribs=dict(color=0, rotation=90))
    own_layer = doc.blocks.new("own_layer")
    own_layer.add_solid([(-2, -2), (2, -2), (-2, 2), (2, 2)],
                        dxfattribs=dict(color=256, layer="green_layer"))

    m.add_blockref("square", (20, 20), dxfattribs=dict(color=3))
    d.at(20, 20, green, "block of a BYBLOCK solid")
    d.paper(20, 23, "above the block")

    m.add_blockref("pair", (60, 20), dxfattribs=dict(color=5, xscale=2, yscale=2))
    d.at(60, 20, blue, "nested block, scaled 2, first")
    d.at(80, 20, blue, "nested block, scaled 2, second")
    d.at(63, 23, blue, "nested block, scaled 2, its corner")
    d.paper(70, 20, "between the scaled blocks")

    m.add_blockref("pair", (120, 20), dxfattribs=dict(color=6, rotation=90))
    d.at(120, 20, magenta, "nested block turned a quarter, first")
    d.at(120, 30, magenta, "nested block turned a quarter, second")
    d.paper(130, 20, "where the unturned block would be")

    m.add_blockref("flag", (60, 60), dxfattribs=dict(xscale=-1))
    d.at(56, 62, red, "mirrored block")
    d.paper(64, 62, "where the unmirrored block would be")

    m.add_blockref("flag", (100, 60), dxfattribs=dict(xscale=2, rotation=90))
    d.at(98, 70, red, "block stretched along x, then turned a quarter")
    d.paper(108, 62, "where the unturned block would be")
    d.paper(98, 78, "beyond the stretched block's end")

    m.add_blockref("based", (140, 60))
    d.at(140, 60, blue, "block with a base point")
    d.paper(150, 70, "where the block would be without its base point")

    m.add_blockref("square", (20, 100), dxfattribs=dict(
        color=1, column_count=4, row_count=3, column_spacing=10, row_spacing=8))
    for column in range(4):
        for row in range(3):
            d.at(20 + 10 * column, 100 + 8 * row, red, f"array, column {column}, row {row}")
    d.paper(25, 100, "between the array's columns")
    d.paper(20, 104, "between the array's rows")
    d.paper(60, 100, "beyond the array's last column")

    m.add_blockref("square", (120, 100), dxfattribs=dict(
        color=3, rotation=90, column_count=3, column_spacing=10))
    for column in range(3):
        d.at(120, 100 + 10 * column, green, f"array turned a quarter, column {column}")
    d.paper(130, 100, "where the unturned array's column would be")

    m.add_blockref("pair_turned", (20, 150), dxfattribs=dict(color=4, xscale=2, yscale=2))
    d.at(20, 150, cyan, "three levels of blocks, first")
    d.at(20, 170, cyan, "three levels of blocks, second")
    d.paper(40, 150, "where the unturned three levels would be")

    m.add_blockref("own_layer", (60, 150), dxfattribs=dict(color=1))
    d.at(60, 150, green, "BYLAYER in a block: its own layer's colour")

    d.skipped("none")
    return d


def layers():
    """Layers off and frozen, colours by layer and true colour, line weights."""
    d = Drawing()
    doc, m = d.doc, d.msp
    red, cyan, magenta = aci(1), aci(4), aci(6)
    blue_layer = doc.layers.add("blue", color=5)
    blue_layer.dxf.lineweight = 200
    doc.layers.add("off", color=1).off()
    doc.layers.add("frozen", color=1).freeze()

    m.add_line((5, 20), (35, 20), dxfattribs=dict(layer="blue", color=256, lineweight=-1))
    d.at(20, 20, aci(5), "BYLAYER colour")
    d.at(20, 20.7, aci(5), "BYLAYER line weight of 2 mm, 0.7 mm off the centre")
    d.paper(20, 22, "beside the line of 2 mm")

    for x, layer in ((45, "off"), (85, "frozen")):
        m.add_line((x, 20), (x + 30, 20), dxfattribs=dict(layer=layer, lineweight=STROKE))
        m.add_solid([(x, 25), (x + 30, 25), (x, 35), (x + 30, 35)], dxfattribs=dict(layer=layer))
        d.paper(x + 15, 20, f"a line on a layer {layer}")
        d.paper(x + 15, 30, f"a solid on a layer {layer}")

    m.add_line((125, 20), (155, 20), dxfattribs=stroke(7))
    d.at(140, 20, BLACK, "colour 7 on white paper")

    line = m.add_line((165, 20), (195, 20), dxfattribs=stroke(5))
    line.rgb = ORANGE
    d.at(180, 20, ORANGE, "true colour over the index")

    for index, x in ((30, 20), (140, 60)):
        m.add_line((x - 15, 100), (x + 15, 100), dxfattribs=stroke(index))
        d.at(x, 100, aci(index), f"colour index {index}")

    m.add_line((85, 100), (115, 100), dxfattribs=stroke(1, layer="blue"))
    d.at(100, 100, red, "the entity's colour over its layer's")

    for x, weight in ((5, -3), (45, 0)):
        m.add_line((x, 60), (x + 30, 60), dxfattribs=dict(color=1, lineweight=weight))
        name = "DEFAULT" if weight < 0 else "0"
        d.any((x + 15, 59.7, x + 15, 60.3), red, f"hairline of line weight {name}")
        d.all((x + 15, 60.6, x + 15, 61.5), WHITE, f"beside the hairline of line weight {name}")

    m.add_line((85, 60), (115, 60), dxfattribs=dict(color=6, lineweight=50))
    d.at(100, 60, magenta, "line weight 0.5 mm")
    d.paper(100, 60.6, "beside the line of 0.5 mm")

    byblock = doc.blocks.new("byblock_line")
    byblock.add_line((0, 0), (30, 0), dxfattribs=dict(color=0, lineweight=-2))
    m.add_blockref("byblock_line", (125, 60), dxfattribs=dict(color=4, lineweight=200))
    d.at(140, 60, cyan, "BYBLOCK colour")
    d.at(140, 60.7, cyan, "BYBLOCK line weight of 2 mm, 0.7 mm off the centre")
    d.paper(140, 62, "beside the block's line of 2 mm")

    hidden = doc.blocks.new("on_layer_off")
    hidden.add_line((0, 0), (30, 0), dxfattribs=dict(layer="off", lineweight=STROKE))
    m.add_blockref("on_layer_off", (165, 60))
    d.paper(180, 60, "a block's line on a layer off")

    frozen_insert = doc.blocks.new("on_blue")
    frozen_insert.add_solid([(0, 0), (30, 0), (0, 10), (30, 10)], dxfattribs=dict(layer="blue"))
    m.add_blockref("on_blue", (165, 90), dxfattribs=dict(layer="frozen"))
    d.paper(180, 95, "a block inserted on a frozen layer")

    m.add_line((5, 140), (35, 140), dxfattribs=dict(color=256, lineweight=STROKE))
    d.at(20, 140, BLACK, "BYLAYER on layer 0, of colour 7")

    # What a block holds on layer 0 takes the insert's layer; its entities on other layers keep
    # theirs.
    mixed = doc.blocks.new("mixed_layers")
    mixed.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)], dxfattribs=dict(layer="0"))
    mixed.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)], dxfattribs=dict(layer="blue"))
    m.add_blockref("mixed_layers", (5, 175), dxfattribs=dict(layer="blue"))
    d.at(10, 180, aci(5), "a block's layer 0 BYLAYER on the insert's layer")
    d.at(30, 180, aci(5), "a block's entity on a layer of its own")
    m.add_blockref("mixed_layers", (45, 175), dxfattribs=dict(layer="off"))
    d.paper(50, 180, "a block's layer 0 on the insert's layer that is off")
    d.at(70, 180, aci(5), "a block's entity on a layer of its own, inserted on a layer off")

    d.skipped("none")
    return d


def small(dx, dy):
    """A 40 x 20 drawing framed by a hairline, moved by (dx, dy): for fitted plots and corners."""
    d = Drawing()
    m = d.msp
    m.add_lwpolyline([(dx, dy), (dx + 40, dy), (dx + 40, dy + 20), (dx, dy + 20)], close=True,
                     dxfattribs=dict(color=8))
    d.extents(dx, dy, dx + 40, dy + 20)
    d.any((dx + 20, dy - 0.1, dx + 20, dy + 0.1), aci(8), "bottom of the frame")
    d.any((dx + 20, dy + 19.9, dx + 20, dy + 20.1), aci(8), "top of the frame")

    m.add_solid([(dx + 5, dy + 5), (dx + 10, dy + 5), (dx + 5, dy + 10), (dx + 10, dy + 10)],
                dxfattribs=dict(color=1))
    d.at(dx + 7.5, dy + 7.5, aci(1), "solid")

    m.add_line((dx + 15, dy + 15), (dx + 35, dy + 15), dxfattribs=stroke(3))
    d.at(dx + 25, dy + 15, aci(3), "line")
    # 0.3 drawing units are 1.5 mm or more on paper: a weight is not scaled with the drawing.
    d.all((dx + 24, dy + 15.3, dx + 26, dy + 15.3), WHITE, "beside the line of 1 mm")

    m.add_circle((dx + 27, dy + 7), 4, dxfattribs=stroke(5))
    d.at(dx + 31, dy + 7, aci(5), "circle")
    d.at(dx + 27, dy + 3, aci(5), "circle")
    d.paper(dx + 27, dy + 7, "circle's centre")

    d.skipped("none")
    return d


def clipped():
    """A solid and a line within limits of 20, 20 to 80, 60, and a solid above them that a plot
    of the limits or of a window within them leaves out."""
    d = Drawing()
    m = d.msp
    # Saved as $LIMMIN and $LIMMAX.
    m.reset_limits((20, 20), (80, 60))
    m.add_solid([(30, 30), (40, 30), (30, 40), (40, 40)], dxfattribs=dict(color=1))
    d.at(35, 35, aci(1), "solid within the limits")
    m.add_line((50, 50), (70, 50), dxfattribs=stroke(3))
    d.at(60, 50, aci(3), "line within the limits")
    m.add_solid([(45, 65), (55, 65), (45, 75), (55, 75)], dxfattribs=dict(color=5))
    d.paper(50, 70, "a solid beyond the limits")
    d.extents(30, 30, 70, 75)
    d.skipped("none")
    return d


def skipped():
    """A kind the reader does not draw beside a line it does, and dimensions, drawn from their
    blocks but for the one on a frozen layer."""
    d = Drawing()
    doc, m = d.doc, d.msp
    doc.layers.add("frozen").freeze()
    m.add_line((10, 10), (60, 10), dxfattribs=stroke(1))
    d.at(35, 10, aci(1), "line among skipped entities")
    for y, layer in ((40, "0"), (60, "0"), (80, "frozen")):
        m.add_linear_dim(base=(10, y + 10), p1=(10, y), p2=(60, y),
                         dxfattribs=dict(layer=layer)).render()
    m.add_xline((100, 10), (1, 1))
    d.at(20, 50, BLACK, "the first dimension's line")
    # Hidden entities are not skipped ones: the frozen layer's dimension is not counted.
    d.skipped('1 "XLINE"')
    return d


def gradients():
    """Gradient hatches in their kinds: a linear one from red to blue, a cylinder from green at
    its edges to white in its middle, an inverted spherical one white at its rim."""
    d = Drawing()
    m = d.msp
    linear = m.add_hatch()
    linear.set_gradient((255, 0, 0), (0, 0, 255), name="LINEAR")
    linear.paths.add_polyline_path([(20, 20), (120, 20), (120, 60), (20, 60)])
    d.at(22, 40, (250, 0, 5), "the linear gradient's red end")
    d.at(70, 40, (128, 0, 127), "the linear gradient's middle")
    d.at(118, 40, (5, 0, 250), "the linear gradient's blue end")
    cylinder = m.add_hatch()
    cylinder.set_gradient((0, 160, 0), (255, 255, 255), name="CYLINDER")
    cylinder.paths.add_polyline_path([(20, 80), (120, 80), (120, 120), (20, 120)])
    d.at(21, 100, (3, 162, 3), "the cylinder's edge")
    d.at(70, 100, (250, 252, 250), "the cylinder's middle")
    d.at(119, 100, (3, 162, 3), "the cylinder's other edge")
    sphere = m.add_hatch()
    sphere.set_gradient((0, 0, 255), (255, 255, 0), name="INVSPHERICAL")
    sphere.paths.add_polyline_path([(140, 20), (180, 20), (180, 60), (140, 60)])
    d.at(160, 40, (0, 0, 255), "the inverted sphere's middle")
    d.paper(160, 65, "above the gradients")
    d.skipped("none")
    return d


def all_hidden():
    """Every entity on a layer that is off: the plot is a blank page, not no page."""
    d = Drawing()
    d.doc.layers.add("hidden").off()
    d.msp.add_solid([(10, 10), (60, 10), (10, 60), (60, 60)],
                    dxfattribs=dict(layer="hidden", color=1))
    d.all((20, 20, 50, 50), WHITE, "where the hidden solid would be")
    d.skipped("none")
    return d


def self_insert():
    """Block Loop_A inserts Loop_B, which inserts Loop_A."""
    d = Drawing()
    a = d.doc.blocks.new("Loop_A")
    b = d.doc.blocks.new("Loop_B")
    a.add_blockref("Loop_B", (1, 0))
    b.add_blockref("Loop_A", (1, 0))
    d.msp.add_blockref("Loop_A", (10, 10))
    return d


def layouts():
    """Two paper-space layouts: "Plan", the active one, on A3 landscape, and "Detail" on A4
    landscape (its entities in a block of its own), whose places are paper millimetres: a line
    of the paper space, and a viewport at 1:2 onto a model line it clips and two circles, one on
    a layer frozen in the viewport."""
    d = Drawing()
    d.doc.layers.add("Hidden here")
    d.msp.add_line((-100, 50), (200, 50), dxfattribs=stroke(3))
    d.msp.add_circle((50, 50), 40, dxfattribs=stroke(5))
    d.msp.add_circle((50, 50), 30, dxfattribs=stroke(5, layer="Hidden here"))
    d.doc.layouts.rename("Layout1", "Plan")
    d.doc.layouts.get("Plan").page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    detail = d.doc.layouts.new("Detail")
    detail.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm")
    detail.add_line((20, 20), (180, 20), dxfattribs=stroke(1))
    viewport = detail.add_viewport(center=(100, 100), size=(80, 60), view_center_point=(50, 50),
                                   view_height=120)
    viewport.frozen_layers = ["Hidden here"]
    d.at(100, 20, aci(1), "the layout's own line")
    d.at(90, 100, aci(3), "the model line through the viewport at 1:2")
    d.all((45, 98, 55, 102), WHITE, "the model line beyond the viewport's rectangle")
    d.at(100, 120, aci(5), "the circle at 1:2")
    d.all((98, 83, 102, 87), WHITE, "the circle on the layer frozen in the viewport")
    d.skipped("none")
    return d


def layout_setting(setting):
    """One layout "Sheet" on A4 portrait, no margins, whose stored plot settings hold `setting`;
    its places are paper millimetres: a red square, a blue one, the paper between them."""
    d = Drawing()
    sheet = d.doc.layouts.new("Sheet")
    sheet.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    sheet.add_solid([(20, 20), (60, 20), (20, 50), (60, 50)], dxfattribs=dict(color=1))
    sheet.add_solid([(120, 70), (160, 70), (120, 100), (160, 100)], dxfattribs=dict(color=5))
    d.extents(20, 20, 160, 100)
    d.at(40, 35, aci(1), "the red square")
    d.paper(90, 60, "between the squares")
    plot = sheet.dxf_layout.dxf
    if setting == "window":
        sheet.set_plot_type(4)
        sheet.set_plot_window((10, 10), (100, 110))
        d.all((125, 75, 155, 95), WHITE, "the blue square, outside the window")
    else:
        d.at(140, 85, aci(5), "the blue square")
    if setting == "offset":
        plot.plot_origin_x_offset = 15
        plot.plot_origin_y_offset = 25
    elif setting == "centred":
        sheet.plot_centered(True)
        # Where the CAD program centred it on its own device: not this one's centre.
        plot.plot_origin_x_offset = 40
        plot.plot_origin_y_offset = 60
    elif setting.startswith("turned_"):
        plot.plot_rotation = int(setting[len("turned_"):]) // 90
    elif setting == "fitted":
        sheet.use_standard_scale(True)
        plot.standard_scale_type = 0
    elif setting == "half":
        plot.scale_denominator = 2
    elif setting == "extents":
        sheet.set_plot_type(1)
    elif setting == "margins":
        # Top, right, bottom, left: the printable area 20 to 195 across, 30 to 272 up.
        sheet.page_setup(size=(210, 297), margins=(25, 15, 30, 20), units="mm")
    d.skipped("none")
    return d


LAYOUT_SETTINGS = ["offset", "centred", "turned_90", "turned_180", "turned_270", "window",
                   "fitted", "half", "extents", "margins"]

DRAWINGS = {
    "entities": entities,
    "blocks": blocks,
    "layers": layers,
    "small": lambda: small(0, 0),
    "small_below_left": lambda: small(-40, -20),
    "clipped": clipped,
    "skipped": skipped,
    "all_hidden": all_hidden,
    "gradients": gradients,
    "self_insert": self_insert,
    "layouts": layouts,
    **{f"layout_{setting}": (lambda s=setting: layout_setting(s)) for setting in LAYOUT_SETTINGS},
}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in DRAWINGS:
        sys.exit(f"usage: {sys.argv[0]} {'|'.join(DRAWINGS)} FOLDER")
    name, folder = sys.argv[1], sys.argv[2]
    DRAWINGS[name]().save(folder, name)


if __name__ == "__main__":
    main()
