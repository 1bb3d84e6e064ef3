"""The DXF drawings that hdiplot's plots are held against ezdxf's drawing front end with, one per
feature, made with ezdxf in millimetres to be plotted at 1:1 from the printable area's lower-left
corner of an A4 portrait sheet.

    dxf_reference_drawings.py NAME FOLDER

writes FOLDER/NAME.dxf, and FOLDER/NAME.reference.dxf where the reference is to render another
drawing than the one plotted: where ezdxf's front end draws what the CAD program leaves out, the
reference drawing leaves it out too. A drawing whose paper-space layout is plotted writes the
layout's name to FOLDER/NAME.layout, and FOLDER/NAME.probes: places on the paper (millimetres
from the paper space's origin) that must ink or stay blank, one a line as "X Y 1|0 WHAT", found
through ezdxf's own transformation of each viewport.
"""

import math
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader


def new():
    doc = ezdxf.new("R2010", setup=True, units=ezdxf.units.MM)
    return doc, doc.modelspace()


def linetypes():
    """The standard linetypes on every open curve kind, by layer, scaled by the drawing and by
    the entity, a polyline restarting its pattern at each vertex and one running it on. Full
    circles and ellipses are left out: ezdxf's front end lays their patterns clockwise, where the
    CAD program runs them counter-clockwise from angle 0 as it runs an arc's (the unit tests of
    the conversion check those)."""
    doc, msp = new()
    doc.header["$LTSCALE"] = 4
    doc.layers.add("Hidden", linetype="DASHED2")
    names = ["DASHED", "CENTER", "DASHDOT", "PHANTOM", "DOT", "DIVIDE", "CENTERX2"]
    for i, name in enumerate(names):
        msp.add_line((10, 20 + 10 * i), (190, 20 + 10 * i), dxfattribs={"linetype": name})
    msp.add_line((10, 100), (190, 100), dxfattribs={"layer": "Hidden"})
    msp.add_line((10, 110), (190, 110), dxfattribs={"linetype": "DASHED", "ltscale": 2.5})
    msp.add_arc((45, 160), 25, 10, 350, dxfattribs={"linetype": "CENTER"})
    msp.add_arc((110, 160), 25, 0, 200, dxfattribs={"linetype": "DASHED"})
    msp.add_ellipse(
        (160, 160), major_axis=(25, 0), ratio=0.5, start_param=0.3, end_param=5.5,
        dxfattribs={"linetype": "PHANTOM"},
    )
    frame = [(10, 200), (60, 240), (110, 190), (160, 240), (190, 200)]
    msp.add_open_spline(frame, dxfattribs={"linetype": "DASHDOT"})
    corner = [(10, 250), (60, 280), (110, 250), (160, 280)]
    msp.add_lwpolyline(corner, dxfattribs={"linetype": "DASHED"})
    running = msp.add_lwpolyline([(x, y - 10) for x, y in corner], dxfattribs={"linetype": "DASHED"})
    running.dxf.flags = 128
    msp.add_spline([(10, 4), (60, 14), (110, 4), (160, 14), (190, 8)],
                   dxfattribs={"linetype": "DASHED"})
    return doc, None


def lineweights():
    """Lines of every kind of weight: their own, by layer, and DEFAULT, 0.25 mm."""
    doc, msp = new()
    doc.layers.add("Heavy", lineweight=100)
    for i, weight in enumerate([-3, 13, 35, 70, 140, 211]):
        msp.add_line((20, 30 + 25 * i), (180, 30 + 25 * i), dxfattribs={"lineweight": weight})
    msp.add_line((20, 200), (180, 250), dxfattribs={"layer": "Heavy"})
    msp.add_circle((100, 225), 20, dxfattribs={"lineweight": -3})
    return doc, None


def points():
    """Points as $PDMODE draws them: a cross in a circle and a square, 4 mm."""
    doc, msp = new()
    doc.header["$PDMODE"] = 3 + 32 + 64
    doc.header["$PDSIZE"] = 4
    for x in range(20, 200, 30):
        for y in range(30, 280, 40):
            msp.add_point((x, y))
    return doc, None


def not_plotted():
    """Entities on a layer whose plot flag is off and on Defpoints, which the plot leaves out;
    ezdxf's front end shows both, so its reference leaves them out."""
    doc, msp = new()
    doc.layers.add("Construction", color=7).dxf.plot = 0
    msp.add_line((20, 20), (180, 260), dxfattribs={"layer": "Construction"})
    msp.add_circle((100, 140), 60, dxfattribs={"layer": "Defpoints"})
    msp.add_lwpolyline([(20, 260), (180, 260), (180, 20), (20, 20)], close=True)
    reference = ezdxf.new("R2010", setup=True, units=ezdxf.units.MM)
    reference.modelspace().add_lwpolyline(
        [(20, 260), (180, 260), (180, 20), (20, 20)], close=True
    )
    return doc, reference


def dimensions():
    """Linear, aligned, radius, diameter and angular dimensions, drawn from the blocks ezdxf
    renders them into, as the CAD program stores them; their texts MTEXT in the middle of their
    block."""
    doc, msp = new()
    style = "Standard"
    # Text and arrows large enough to compare: 3.5 mm text, 3 mm arrows. The text in a font
    # this machine has, so that ezdxf lays it out with the metrics of the font it draws.
    doc.styles.new("Dims", dxfattribs={"font": "DejaVuSans.ttf"})
    sizes = {"dimtxt": 3.5, "dimasz": 3, "dimexe": 1.5, "dimexo": 1, "dimgap": 1,
             "dimtxsty": "Dims"}
    msp.add_line((20, 20), (120, 20))
    msp.add_linear_dim(base=(20, 40), p1=(20, 20), p2=(120, 20), dimstyle=style, override=sizes).render()
    msp.add_line((20, 80), (100, 130))
    msp.add_aligned_dim(p1=(20, 80), p2=(100, 130), distance=10, dimstyle=style, override=sizes).render()
    msp.add_circle((150, 100), 25)
    msp.add_radius_dim(center=(150, 100), radius=25, angle=45, dimstyle=style, override=sizes).render()
    msp.add_circle((60, 200), 30)
    # Without its text, which begins with the diameter sign: ezdxf draws it as the letter Ø, the
    # plot as the diameter sign.
    msp.add_diameter_dim(
        center=(60, 200), radius=30, angle=135, text=" ", dimstyle=style, override=sizes
    ).render()
    msp.add_line((130, 180), (190, 180))
    msp.add_line((130, 180), (170, 230))
    msp.add_angular_dim_2l(
        base=(165, 200), line1=((130, 180), (190, 180)), line2=((130, 180), (170, 230)),
        dimstyle=style, override=sizes,
    ).render()
    return doc, None


def hatches():
    """Pattern hatches of single, crossed, dashed and dotted lines, scaled and turned, with the
    three island detections around an island holding a core; solid fills beside them. ezdxf's
    front end fills every hatch as the normal detection does, so its reference gives the outer
    and the ignoring hatches only the loops those detections fill between."""
    doc, msp = new()
    reference, reference_msp = new()
    outer = [(0, 0), (50, 0), (50, 50), (0, 50)]
    island = [(15, 15), (35, 15), (35, 35), (15, 35)]
    core = [(22, 22), (28, 22), (28, 28), (22, 28)]
    cells = [
        ("ANSI31", 1, 0, 0), ("ANSI37", 1, 0, 0), ("BRICK", 0.5, 0, 0),
        ("AR-BRSTD", 0.05, 0, 0), ("HONEY", 0.5, 30, 0), ("ANSI31", 2, 90, 1),
        ("DOTS", 1, 0, 0), ("ANSI33", 1, 0, 2),
    ]
    for i, (name, scale, angle, style) in enumerate(cells):
        x, y = 10 + (i % 3) * 62, 10 + (i // 3) * 62
        loops = [[(x + px, y + py) for px, py in loop] for loop in (outer, island, core)]
        for space, kept in ((msp, loops), (reference_msp, loops[: [3, 2, 1][style]])):
            hatch = space.add_hatch(color=7)
            hatch.set_pattern_fill(name, scale=scale, angle=angle)
            hatch.dxf.hatch_style = style if space is msp else 0
            for loop in kept:
                hatch.paths.add_polyline_path(loop)
    for space in (msp, reference_msp):
        solid = space.add_hatch(color=7)
        solid.paths.add_polyline_path([(134, 134), (184, 134), (184, 184), (134, 184)])
        solid.paths.add_polyline_path([(149, 149), (169, 149), (169, 169), (149, 169)])
    return doc, reference


def wireframes():
    """3D faces, one with an invisible edge, a polyface and a polygon mesh and a MESH: their
    edges, as the CAD program plots them in the top view."""
    doc, msp = new()
    msp.add_3dface([(20, 20), (80, 20), (80, 80), (20, 80)])
    msp.add_3dface([(100, 20), (160, 20), (130, 80)], dxfattribs={"invisible": 2})
    polyface = msp.add_polyface()
    polyface.append_faces(
        [[(20, 100), (60, 100), (60, 140)], [(20, 100), (60, 140), (20, 140)]]
    )
    mesh = msp.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (100 + 20 * m, 100 + 15 * n, 0))
    solid_mesh = msp.add_mesh()
    with solid_mesh.edit_data() as data:
        data.vertices = [(20, 180, 0), (80, 180, 0), (80, 240, 0), (20, 240, 0), (50, 270, 0)]
        data.faces = [(0, 1, 2, 3), (3, 2, 4)]
    return doc, None


def wipeouts():
    """A wipeout over lines drawn before it, under lines drawn after it."""
    doc, msp = new()
    for y in range(20, 200, 10):
        msp.add_line((20, y), (180, y))
    msp.add_wipeout([(50, 50), (150, 50), (150, 150), (50, 150)])
    for x in range(30, 180, 20):
        msp.add_line((x, 20), (x, 190))
    return doc, None


def leaders():
    """Leaders with the closed filled arrowhead of their dimension style, one with its own arrow
    size, one without an arrowhead; a curved one is among the fit-point splines."""
    doc, msp = new()
    msp.add_leader([(20, 20), (60, 60), (100, 60)], dimstyle="Standard")
    msp.add_leader([(20, 100), (80, 140), (120, 140)], dimstyle="Standard",
                   override={"dimasz": 6})
    plain = msp.add_leader([(20, 180), (100, 200)], dimstyle="Standard")
    plain.dxf.has_arrowhead = 0
    msp.add_leader([(120, 20), (150, 80), (180, 100), (190, 160)], dimstyle="Standard",
                   override={"dimasz": 4})
    return doc, None


def multileader_text_style(doc):
    """A text style in a font this machine has, so that ezdxf lays the texts out with the metrics
    of the font it draws."""
    doc.styles.new("Notes", dxfattribs={"font": "DejaVuSans.ttf"})
    return "Notes"


def add_text_multileader(msp, text, alignment, leaders, at, dogleg=None, color=None):
    builder = msp.add_multileader_mtext("Standard")
    builder.set_content(text, color=color, char_height=5, alignment=alignment, style="Notes")
    if dogleg is not None:
        builder.set_connection_properties(landing_gap=2, dogleg_length=dogleg)
    for side, vertices in leaders:
        builder.add_leader_line(side, [Vec2(v) for v in vertices])
    builder.build(insert=Vec2(at))
    return builder.multileader


def multileader_mtext():
    """Multileaders with MTEXT content: attached at the middle of their first line on the left and
    on the right, a paragraph break in one, and centred at the bottom in the multileader's own
    colour. Lines of one run each, aligned left or centred: ezdxf's front end aligns a line by its
    ink and a run after another by its own ink, where the CAD program goes by the glyphs'
    advances, which the unit tests of the text layout hold."""
    doc, msp = new()
    multileader_text_style(doc)
    side = mleader.ConnectionSide
    add_text_multileader(msp, "Column C3", mleader.TextAlignment.left, [(side.left, [(20, 30)])],
                         (60, 60))
    add_text_multileader(msp, "Beam\\Pover door", mleader.TextAlignment.left,
                         [(side.right, [(190, 60)])], (110, 100))
    add_text_multileader(msp, "Red note", mleader.TextAlignment.center,
                         [(side.bottom, [(105, 140)])], (105, 190), color=1)
    return doc, None


def multileader_block():
    """Multileaders with block content: a tag of a circle and a cross at its extents' centre,
    scaled, and the same block by its insertion point; an arrowhead of a block, ezdxf's dot."""
    doc, msp = new()
    tag = doc.blocks.new("Tag", base_point=(0, 0))
    tag.add_circle((5, 5), 5)
    tag.add_line((0, 5), (10, 5))
    tag.add_line((5, 0), (5, 10))
    side = mleader.ConnectionSide
    for block_scale, alignment, vertices, at, arrow in [
        (1.5, mleader.BlockAlignment.center_extents, [(20, 30)], (70, 70), ""),
        (1, mleader.BlockAlignment.insertion_point, [(180, 40), (170, 120)], (120, 160), "DOT"),
    ]:
        builder = msp.add_multileader_block("Standard")
        builder.set_content(name="Tag", scale=block_scale, alignment=alignment)
        if arrow:
            builder.set_arrow_properties(name=arrow, size=3)
        builder.add_leader_line(side.left if at[0] > vertices[0][0] else side.right,
                                [Vec2(v) for v in vertices])
        builder.build(insert=Vec2(at))
    return doc, None


def multileader_leaders():
    """One multileader with several leaders on both sides of its text, two lines to the left,
    one bent through a vertex, and one to the right; a multileader whose leader lines are red and
    0.5 mm, with a larger arrowhead."""
    doc, msp = new()
    multileader_text_style(doc)
    side = mleader.ConnectionSide
    add_text_multileader(
        msp, "Wall W2", mleader.TextAlignment.left,
        [(side.left, [(20, 40)]), (side.left, [(20, 200), (40, 180)]),
         (side.right, [(190, 120)])],
        (90, 130))
    builder = msp.add_multileader_mtext("Standard")
    builder.set_content("Pipe", char_height=5, style="Notes")
    builder.set_leader_properties(color=1, lineweight=50)
    builder.set_arrow_properties(size=6)
    builder.add_leader_line(side.left, [Vec2(30, 250)])
    builder.build(insert=Vec2(110, 270))
    return doc, None


def multileader_dogleg():
    """Doglegs of their own length, and a multileader without one, which ezdxf's front end
    draws as if it had a dogleg of the length stored: its reference stores none."""
    doc, msp = new()
    reference, reference_msp = new()
    side = mleader.ConnectionSide
    for space in (msp, reference_msp):
        multileader_text_style(space.doc)
        add_text_multileader(space, "Long landing", mleader.TextAlignment.left,
                             [(side.left, [(20, 40)])], (80, 80), dogleg=25)
        add_text_multileader(space, "Short", mleader.TextAlignment.right,
                             [(side.right, [(190, 150)])], (120, 200), dogleg=4)
        straight = add_text_multileader(space, "No landing", mleader.TextAlignment.left,
                                        [(side.left, [(20, 220)])], (70, 260), dogleg=0)
        if space is reference_msp:
            straight.dxf.dogleg_length = 0
            for leader in straight.context.leaders:
                leader.dogleg_length = 0
    return doc, reference


# A plane tilted 60 degrees about the drawing's x axis, its normal towards -y: its x axis is the
# drawing's, its y axis rises at 60 degrees, so that the plan shows its y at half its length.
TILTED = (0, -math.sin(math.radians(60)), math.cos(math.radians(60)))


def tilted_planes():
    """Entities in planes other than the plan, seen from above as the CAD program plots them: a
    circle as an ellipse, an arc as an elliptical arc, bulged polylines (lightweight with an
    elevation, and 2D) as their ellipses' arcs, a solid, a hatch, an inserted block of a circle
    and lines, in planes tilted about the x axis and askew; an arc and a partial ellipse in the
    plane seen from below, which run the other way round. ezdxf's front end leaves a TEXT in a
    tilted plane out: its reference draws the text the plan shows instead, level, half as high and
    twice as wide."""
    askew = (0.4, 0.3, math.sqrt(1 - 0.25))
    # Where the askew plane's own coordinates are, for entities whose plan is to lie about a
    # place of the page: that place in them, and their height there.
    askew_at = ezdxf.math.OCS(askew).from_wcs
    down = (0, 0, -1)
    drawings = []
    for reference in (False, True):
        doc, msp = new()
        doc.styles.new("Sans", dxfattribs={"font": "DejaVuSans.ttf"})
        msp.add_circle((40, 60), 25, dxfattribs={"extrusion": TILTED})
        msp.add_circle(askew_at((100, 80, 0)), 15, dxfattribs={"extrusion": askew})
        msp.add_arc((150, 80), 25, 20, 250, dxfattribs={"extrusion": TILTED})
        x, y, height = askew_at((95, 235, 0))
        polyline = msp.add_lwpolyline(
            [(x, y, 0, 0, 0.6), (x + 50, y, 0, 0, -0.4), (x + 50, y + 40), (x, y + 40, 0, 0, 1)],
            format="xyseb", close=True, dxfattribs={"extrusion": askew})
        polyline.dxf.elevation = height
        msp.add_polyline2d([(110, 220), (150, 250), (190, 220)],
                           dxfattribs={"extrusion": TILTED, "elevation": (0, 0, -20)})
        msp.add_solid([(120, 300), (160, 300), (120, 330), (160, 330)],
                      dxfattribs={"extrusion": TILTED})
        x, y, height = askew_at((150, 100, 0))
        hatch = msp.add_hatch(color=7, dxfattribs={"extrusion": askew, "elevation": (0, 0, height)})
        hatch.paths.add_polyline_path([(x, y), (x + 30, y), (x + 30, y + 30), (x, y + 30)])
        block = doc.blocks.new("Mark")
        block.add_circle((0, 0), 10)
        block.add_line((-15, 0), (15, 0))
        block.add_line((0, -15), (0, 15))
        msp.add_blockref("Mark", (40, 540), dxfattribs={"extrusion": TILTED, "rotation": 30})
        msp.add_arc((-175, 270), 12, 0, 120, dxfattribs={"extrusion": down})
        msp.add_ellipse((155, 245), major_axis=(20, 0), ratio=0.5, start_param=0.2,
                        end_param=2.5, dxfattribs={"extrusion": down})
        if reference:
            msp.add_text("Tilted 60", height=4, dxfattribs={"style": "Sans", "width": 2}
                         ).set_placement((100, 200))
        else:
            msp.add_text("Tilted 60", height=8, dxfattribs={"style": "Sans", "extrusion": TILTED}
                         ).set_placement((100, 400))
        drawings.append(doc)
    return drawings[0], drawings[1]


def fit_splines():
    """Splines given by their fit points alone, which the CAD program interpolates: without end
    tangents, with both, closed, and a leader curved through its vertices, which leaves its first
    and last vertices along its first and last segments. ezdxf's front end leaves a closed one
    open: its reference gives the fit points back to the first and, both ends, the tangent
    across the join, which the fit points' symmetry gives."""
    drawings = []
    for reference in (False, True):
        doc, msp = new()
        wave = [(20, 20), (50, 60), (80, 30), (120, 70), (150, 40), (190, 60)]
        msp.add_spline(wave)
        tangents = msp.add_spline([(x, y + 60) for x, y in wave])
        tangents.dxf.start_tangent = (0, 1, 0)
        tangents.dxf.end_tangent = (1, -1, 0)
        # A hexagon's corners round (100, 220), the first at its right.
        corners = [(100 + 40 * math.cos(math.radians(a)), 220 + 30 * math.sin(math.radians(a)))
                   for a in range(0, 360, 60)]
        if reference:
            closed = msp.add_spline(corners + corners[:1])
            closed.dxf.start_tangent = (0, 1, 0)
            closed.dxf.end_tangent = (0, 1, 0)
        else:
            msp.add_spline(corners).closed = True
        curved = msp.add_leader([(20, 100), (60, 130), (110, 110), (150, 140)],
                                dimstyle="Standard")
        curved.dxf.path_type = 1
        drawings.append(doc)
    return drawings[0], drawings[1]


def text_styles():
    """TEXT and MTEXT in three styles: a TrueType font by its file, a family with bold in the
    style's extended data, and a single-stroke shape font, which both draw in DejaVu Sans (ezdxf
    because matplotlib falls back to its default font for a font it lacks, hdiplot by its table of
    substitutes). The fonts are those the install script installs, so that ezdxf lays the texts out
    with the metrics of the fonts it draws. A style's width factor and obliquing angle are not
    given: ezdxf's front end leaves them out of an MTEXT, and a TEXT keeps its own."""
    doc, msp = new()
    doc.styles.new("Sans", dxfattribs={"font": "LiberationSans-Regular.ttf"})
    serif = doc.styles.new("SerifBold", dxfattribs={"font": ""})
    serif.set_extended_font_data("Liberation Serif", bold=True)
    doc.styles.new("Shape", dxfattribs={"font": "simplex.shx"})
    for row, style in enumerate(["Sans", "SerifBold", "Shape"]):
        y = 250 - 80 * row
        msp.add_text(f"{style} Wall 12", height=6, dxfattribs={"style": style}).set_placement(
            (15, y))
        msp.add_text("centred 3.5 m", height=4, dxfattribs={"style": style}).set_placement(
            (105, y - 15), align=ezdxf.enums.TextEntityAlignment.CENTER)
        msp.add_text("narrow", height=5, dxfattribs={"style": style, "width": 0.7}).set_placement(
            (190, y - 30), align=ezdxf.enums.TextEntityAlignment.RIGHT)
        msp.add_mtext("Room\\PKitchen", dxfattribs={"style": style, "char_height": 5}).set_location(
            (15, y - 40))
    return doc, None


def mtext_codes():
    """MTEXT inline codes, one formatted word per line so that the reference's layout, which
    advances a word by its ink rather than by its glyphs' advances, puts each word where the CAD
    program does: colours by index and true colour, absolute and relative heights, width factor,
    a bold family, underline and overline, obliquing; and a half-height run at the top, in the
    middle and on the baseline of its line. ezdxf's front end puts such a run at the top whatever
    its alignment: the reference draws each run as an MTEXT of its own where the CAD program puts
    it, after the advances of DejaVu Sans's glyphs before it. Stacks, which ezdxf draws at full
    height where the CAD program draws them smaller, and tracking, which ezdxf ignores, are held
    by the unit tests of the text layout instead."""
    doc, msp = new()
    reference, reference_msp = new()
    codes = [
        "{\\C1;Red}", "{\\c16711680;Blue}", "{\\H1.5x;Tall}", "{\\H4;Low}",
        "{\\W1.6;Wide}", "{\\fLiberation Serif|b1;Bold}", "\\LUnder\\l", "\\OOver\\o",
        "{\\Q20;Slant}",
    ]
    for space in (msp, reference_msp):
        space.add_mtext("\\P".join(codes[:5]), dxfattribs={"char_height": 6}).set_location((20, 270))
        space.add_mtext("\\P".join(codes[5:]), dxfattribs={"char_height": 6}).set_location((110, 270))
        space.add_mtext("{\\C3;Green}\\P{\\H2x;Big}", dxfattribs={"char_height": 5}).set_location(
            (20, 120))
    aligned = "TA{\\H0.5x;\\A2;TA}\\P{\\A1;TA{\\H0.5x;TA}}\\PTA{\\H0.5x;TA}"
    msp.add_mtext(aligned, dxfattribs={"char_height": 6}).set_location((110, 120))
    after = dejavu_advance("TA", 6)
    for line, drop in enumerate([0, 1.5, 3]):
        top = 120 - line * 10  # lines 5/3 of their height apart
        reference_msp.add_mtext("TA", dxfattribs={"char_height": 6}).set_location((110, top))
        reference_msp.add_mtext("TA", dxfattribs={"char_height": 3}).set_location(
            (110 + after, top - drop))
    return doc, reference


def dejavu_advance(text, cap_height):
    """How far DejaVu Sans's glyphs of `text` advance, kerned, at capitals `cap_height` high."""
    from matplotlib import ft2font

    font = ft2font.FT2Font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
    # At a pixel a font unit, the kerning in 1/64 pixels is in 1/64 font units.
    font.set_size(font.units_per_EM, 72)
    capital = font.load_char(ord("H"), flags=ft2font.LOAD_NO_SCALE)
    scale = cap_height / capital.horiBearingY
    units, previous = 0, None
    for character in text:
        glyph = font.get_char_index(ord(character))
        if previous is not None:
            units += font.get_kerning(previous, glyph, ft2font.KERNING_UNFITTED) / 64
        units += font.load_char(ord(character), flags=ft2font.LOAD_NO_SCALE).horiAdvance
        previous = glyph
    return units * scale
def images(folder):
    """IMAGEs as the CAD program stores them (IMAGE, IMAGEDEF, IMAGEDEF_REACTOR), of a PNG and a
    JPEG file this drawing writes beside itself: upright, turned and scaled, sheared, clipped by a
    polygon, and one whose file is missing, which shows as its frame; an image on a layer that does
    not plot; a line drawn before an image, hidden under its light pixels, and one drawn after it.
    ezdxf's front end draws nothing of an image, not even its frame, so its reference draws each
    image's pixels as filled parallelograms where ezdxf's own pixel vectors put them, in the
    colours Pillow decodes from the files, a clipped image's cut to the clip boundary ezdxf gives
    (boundary_path_wcs), and a missing file's frame as a polyline along that boundary: the plot,
    as Ghostscript renders it, is held pixel by pixel against where ezdxf puts the pictures'
    pixels."""
    from PIL import Image
    from ezdxf.math import Vec3
    from ezdxf.math.clipping import clip_polygon_2d

    dark_red, navy, white, black = (128, 0, 0), (0, 0, 128), (255, 255, 255), (0, 0, 0)
    # A picture no turn or mirror maps onto itself: dark bands, a corner marked apart.
    png = Image.new("RGB", (16, 12), white)
    for x in range(16):
        for y in range(12):
            if y < 3 or x < 2:
                png.putpixel((x, y), black)
            elif x >= 12 and y >= 8:
                png.putpixel((x, y), dark_red)
            elif (x // 4 + y // 4) % 2:
                png.putpixel((x, y), navy)
    png.save(f"{folder}/bands.png")
    # Flat blocks of 8 by 8 pixels, which JPEG keeps flat.
    jpeg = Image.new("RGB", (16, 16), white)
    for x in range(16):
        for y in range(16):
            if (x < 8) != (y < 8) or (x >= 8 and y >= 8):
                jpeg.putpixel((x, y), black if x < 8 else navy)
    jpeg.save(f"{folder}/quarters.jpg", quality=95)

    doc, msp = new()
    doc.layers.add("Hidden pictures").dxf.plot = 0
    bands = doc.add_image_def(filename="bands.png", size_in_pixel=(16, 12))
    quarters = doc.add_image_def(filename="C:\\Drawings\\pictures\\quarters.jpg",
                                 size_in_pixel=(16, 16))
    missing = doc.add_image_def(filename="missing.png", size_in_pixel=(10, 10))
    msp.add_line((10, 230), (100, 230))
    upright = msp.add_image(bands, insert=(20, 200), size_in_units=(64, 48))
    msp.add_line((10, 210), (100, 260))
    turned = msp.add_image(quarters, insert=(150, 180), size_in_units=(40, 40), rotation=30)
    sheared = msp.add_image(bands, insert=(110, 110), size_in_units=(64, 48))
    sheared.dxf.u_pixel = Vec3(4, 1)
    sheared.dxf.v_pixel = Vec3(1.5, 3.5)
    clipped = msp.add_image(quarters, insert=(20, 90), size_in_units=(64, 64))
    clipped.set_boundary_path([(2, 1), (15, 4), (12, 15), (1, 11)])
    lost = msp.add_image(missing, insert=(30, 20), size_in_units=(50, 40))
    msp.add_image(bands, insert=(120, 20), size_in_units=(64, 48),
                  dxfattribs={"layer": "Hidden pictures"})

    reference, reference_msp = new()
    pictures = {"bands.png": png, "quarters.jpg": Image.open(f"{folder}/quarters.jpg").convert("RGB")}

    def draw(image, picture, clip):
        u, v = Vec3(image.dxf.u_pixel), Vec3(image.dxf.v_pixel)
        origin = Vec3(image.dxf.insert)
        width, height = picture.size
        for column in range(width):
            for row in range(height):
                low = origin + u * column + v * (height - 1 - row)
                cell = [low, low + u, low + u + v, low + v]
                if clip:
                    cell = clip_polygon_2d(clip, cell)
                if len(cell) < 3:
                    continue
                red, green, blue = picture.getpixel((column, row))
                fill = reference_msp.add_hatch()
                fill.rgb = (red, green, blue)
                fill.paths.add_polyline_path([(p.x, p.y) for p in cell])

    reference_msp.add_line((10, 230), (100, 230))
    draw(upright, pictures["bands.png"], None)
    reference_msp.add_line((10, 210), (100, 260))
    draw(turned, pictures["quarters.jpg"], None)
    draw(sheared, pictures["bands.png"], None)
    draw(clipped, pictures["quarters.jpg"], [(p.x, p.y) for p in clipped.boundary_path_wcs()[:-1]])
    reference_msp.add_lwpolyline([(p.x, p.y) for p in lost.boundary_path_wcs()], close=True)
    return doc, reference


def layouts():
    """A floor plan in millimetres and its sheet: an A4 portrait layout with a title block, a
    viewport at 1:50 showing the whole plan with the furniture layer frozen in it, and a detail
    at 1:10 of the plan's corner, twisted by -30 degrees and clipped by an L-shaped polyline. Its
    texts in a font this machine has."""
    doc, msp = new()
    doc.styles.new("Title", dxfattribs={"font": "DejaVuSans.ttf"})
    doc.layers.add("Walls", color=7, lineweight=50)
    doc.layers.add("Furniture", color=7)
    msp.add_lwpolyline([(0, 0), (9000, 0), (9000, 6000), (0, 6000)], close=True,
                       dxfattribs={"layer": "Walls"})
    msp.add_lwpolyline([(250, 250), (8750, 250), (8750, 5750), (250, 5750)], close=True,
                       dxfattribs={"layer": "Walls"})
    msp.add_line((4000, 250), (4000, 5750), dxfattribs={"layer": "Walls"})
    msp.add_arc((4000, 3000), 900, 0, 90, dxfattribs={"layer": "Walls"})
    column = msp.add_hatch(color=7)
    column.paths.add_polyline_path([(-150, -150), (150, -150), (150, 150), (-150, 150)])
    msp.add_circle((6500, 3000), 600, dxfattribs={"layer": "Furniture"})
    msp.add_lwpolyline([(2000, 2000), (3000, 2000), (3000, 3000), (2000, 3000)], close=True,
                       dxfattribs={"layer": "Furniture"})
    msp.add_circle((350, 150), 80, dxfattribs={"layer": "Furniture"})

    doc.layouts.rename("Layout1", "Sheet")
    sheet = doc.layouts.get("Sheet")
    sheet.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    sheet.add_lwpolyline([(10, 10), (200, 10), (200, 287), (10, 287)], close=True,
                         dxfattribs={"lineweight": 50})
    sheet.add_lwpolyline([(110, 10), (110, 35), (200, 35)], dxfattribs={"lineweight": 35})
    sheet.add_text("FLOOR PLAN 1:50", dxfattribs={"style": "Title", "height": 5}).set_placement(
        (115, 20))
    doc.layers.add("Viewports", color=7)
    plan = sheet.add_viewport(center=(105, 190), size=(190, 130), view_center_point=(4500, 3000),
                              view_height=130 * 50, dxfattribs={"layer": "Viewports"})
    plan.frozen_layers = ["Furniture"]
    clip = sheet.add_lwpolyline([(50, 30), (160, 30), (160, 70), (110, 70), (110, 100), (50, 100)],
                                close=True, dxfattribs={"layer": "Viewports"})
    detail = sheet.add_viewport(center=(105, 65), size=(120, 80), view_center_point=(0, 0),
                                view_height=80 * 10, dxfattribs={"layer": "Viewports"})
    detail.dxf.view_twist_angle = -30
    detail.dxf.flags = detail.dxf.flags | 0x10000
    detail.dxf.clipping_boundary_handle = clip.dxf.handle

    def at(viewport, x, y):
        p = viewport.get_transformation_matrix().transform((x, y, 0))
        return p.x, p.y

    probes = [
        (*at(plan, 9000, 3000), 1, "the plan's outer wall at 1:50"),
        (*at(plan, 4000, 1500), 1, "the plan's inner wall"),
        (*at(plan, 6500 + 600, 3000), 0, "the furniture frozen in the plan's viewport"),
        (*at(detail, 0, 0), 1, "the column's fill at the detail's centre"),
        (*at(detail, 400, 0), 1, "the outer wall in the twisted detail"),
        (*at(detail, 350 + 80, 150), 1, "the furniture shown in the detail"),
        (*at(detail, 0, 400), 0, "the outer wall in the detail's rectangle, beyond its clip"),
        (*at(detail, 600, 250), 0, "the inner wall beyond the detail's rectangle"),
        (10, 150, 1, "the title block's frame"),
    ]
    return doc, None, ("Sheet", probes)


def curved_clips():
    """An A4 portrait layout whose two viewports onto a filled square of the model are clipped by
    a circle and by an ellipse of the paper space, at 1:2: each shows the fill within the curve,
    none in its rectangle's corners."""
    doc, msp = new()
    fill = msp.add_hatch(color=3)
    fill.paths.add_polyline_path([(-200, -200), (200, -200), (200, 200), (-200, 200)])
    doc.layouts.rename("Layout1", "Sheet")
    sheet = doc.layouts.get("Sheet")
    sheet.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    circle = sheet.add_circle((105, 200), 50)
    round_view = sheet.add_viewport(center=(105, 200), size=(120, 120), view_center_point=(0, 0),
                                    view_height=120 * 2)
    ellipse = sheet.add_ellipse((105, 70), major_axis=(75, 0), ratio=0.45)
    oval_view = sheet.add_viewport(center=(105, 70), size=(160, 80), view_center_point=(0, 0),
                                   view_height=80 * 2)
    for view, clip in ((round_view, circle), (oval_view, ellipse)):
        view.dxf.flags = view.dxf.flags | 0x10000
        view.dxf.clipping_boundary_handle = clip.dxf.handle
    probes = [
        (105, 200, 1, "the fill at the circle's centre"),
        (105 + 45, 200, 1, "the fill just within the circle"),
        (105 + 55, 200 + 55, 0, "the circled viewport's corner, beyond the circle"),
        (105 + 70, 70, 1, "the fill just within the ellipse"),
        (105 + 75, 70 + 35, 0, "the oval viewport's corner, beyond the ellipse"),
        (105 - 75, 70 - 35, 0, "the oval viewport's other corner"),
    ]
    return doc, None, ("Sheet", probes)


def title_block(doc, space, at, fields):
    """A title block as the CAD program keeps one: a block of frame lines and attribute
    definitions, inserted with its attributes filled in, in a font this machine has."""
    if "Title block" not in doc.blocks:
        doc.styles.new("Title", dxfattribs={"font": "DejaVuSans.ttf"})
        block = doc.blocks.new("Title block")
        block.add_lwpolyline([(0, 0), (90, 0), (90, 30), (0, 30)], close=True,
                             dxfattribs={"lineweight": 50})
        block.add_line((0, 15), (90, 15))
        block.add_line((60, 0), (60, 15))
        for tag, x, y, height in [("TITLE", 3, 19, 6), ("NUMBER", 3, 4, 4), ("SCALE", 63, 4, 4)]:
            block.add_attdef(tag, (x, y), dxfattribs={"height": height, "style": "Title"})
    space.add_blockref("Title block", at).add_auto_attribs(fields)


def three_text_styles(doc):
    """Three text styles of TrueType fonts this machine has, by file and by family with bold, so
    that ezdxf lays the texts out with the metrics of the fonts it draws."""
    doc.styles.new("Sans", dxfattribs={"font": "LiberationSans-Regular.ttf"})
    serif = doc.styles.new("SerifBold", dxfattribs={"font": ""})
    serif.set_extended_font_data("Liberation Serif", bold=True)
    doc.styles.new("Dims", dxfattribs={"font": "DejaVuSans.ttf"})
    return "Sans", "SerifBold", "Dims"


def architectural_plan():
    """A flat's plan as an architect draws one, in sheet millimetres at 1:50 (its dimensions
    measure the building's): outer walls hatched with ANSI31, an inner wall with AR-BRSTD, a door
    and its swing, windows in the walls, linear and aligned dimensions, an overhead beam dashed and
    a centre line, room names in three text styles, walls of their own weight over lines of the
    DEFAULT weight, a title block with attributes, and a layer of construction lines that does not
    plot, which ezdxf's front end shows: its reference leaves that layer out."""
    doc, msp = new()
    reference, reference_msp = new()
    for space in (msp, reference_msp):
        sans, serif, dims = three_text_styles(space.doc)
        space.doc.header["$LTSCALE"] = 5
        space.doc.layers.add("Walls", lineweight=50)
        space.doc.layers.add("Openings", lineweight=25)
        space.doc.layers.add("Dimensions", lineweight=18)
        space.doc.layers.add("Construction").dxf.plot = 0
        outer = [(20, 130), (190, 130), (190, 250), (20, 250)]
        inner = [(25, 135), (185, 135), (185, 245), (25, 245)]
        walls = space.add_hatch(color=7, dxfattribs={"layer": "Walls"})
        walls.set_pattern_fill("ANSI31", scale=0.5)
        walls.paths.add_polyline_path(outer, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
        walls.paths.add_polyline_path(inner, flags=ezdxf.const.BOUNDARY_PATH_OUTERMOST)
        # The windows cut the wall: islands its hatch leaves out.
        for x in (45, 140):
            walls.paths.add_polyline_path([(x, 245), (x + 25, 245), (x + 25, 250), (x, 250)])
        for loop in (outer, inner):
            space.add_lwpolyline(loop, close=True, dxfattribs={"layer": "Walls"})
        partition = [(100, 135), (105, 135), (105, 200), (100, 200)]
        bricks = space.add_hatch(color=7, dxfattribs={"layer": "Walls"})
        bricks.set_pattern_fill("AR-BRSTD", scale=0.02)
        bricks.paths.add_polyline_path(partition)
        space.add_lwpolyline(partition, close=True, dxfattribs={"layer": "Walls"})
        # The door between the rooms: its leaf open, its swing a quarter circle.
        space.add_line((100, 200), (100, 218), dxfattribs={"layer": "Openings"})
        space.add_arc((100, 200), 18, 0, 90, dxfattribs={"layer": "Openings"})
        # Windows: a frame across the wall and its two panes.
        for x in (45, 140):
            space.add_lwpolyline([(x, 245), (x + 25, 245), (x + 25, 250), (x, 250)], close=True,
                                 dxfattribs={"layer": "Openings"})
            for y in (246.8, 248.2):
                space.add_line((x, y), (x + 25, y), dxfattribs={"layer": "Openings"})
        # The beam overhead, dashed, and the axis of the columns, a centre line.
        space.add_line((25, 170), (100, 170), dxfattribs={"linetype": "DASHED"})
        space.add_line((150, 125), (150, 255), dxfattribs={"linetype": "CENTER"})
        # Furniture in the DEFAULT weight.
        space.add_circle((60, 180), 12)
        space.add_lwpolyline([(125, 150), (175, 150), (175, 185), (125, 185)], close=True)
        for text, x, y, style, height in [
            ("Living", 60, 220, sans, 6), ("Kitchen", 145, 220, serif, 5),
            ("Bedroom", 150, 140, dims, 4),
        ]:
            space.add_text(text, height=height, dxfattribs={"style": style}).set_placement(
                (x, y), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
        sizes = {"dimtxt": 3, "dimasz": 2.5, "dimexe": 1.5, "dimexo": 1, "dimgap": 1,
                 "dimtxsty": dims, "dimlfac": 50}
        attributes = {"layer": "Dimensions"}
        space.add_linear_dim(base=(20, 115), p1=(20, 130), p2=(190, 130), dimstyle="Standard",
                             override=sizes, dxfattribs=attributes).render()
        space.add_linear_dim(base=(10, 130), p1=(20, 130), p2=(20, 250), angle=90,
                             dimstyle="Standard", override=sizes, dxfattribs=attributes).render()
        space.add_line((125, 185), (175, 150))
        space.add_aligned_dim(p1=(125, 185), p2=(175, 150), distance=8, dimstyle="Standard",
                              override=sizes, dxfattribs=attributes).render()
        if space is msp:
            for x in range(20, 191, 10):
                space.add_line((x, 130), (x, 250), dxfattribs={"layer": "Construction"})
        title_block(space.doc, space, (110, 20),
                    {"TITLE": "Flat B2", "NUMBER": "A-101", "SCALE": "1:50"})
    return doc, reference


def mechanical_part():
    """A flange plate as a mechanical drawing: its outline with filleted corners, two holes and a
    bore with their centre lines (CENTER), the bore's far side hidden (HIDDEN), a section through
    the plate hatched with ANSI31, radius, diameter and angular dimensions, a leader to a note,
    and a title block with attributes."""
    doc, msp = new()
    sans, serif, dims = three_text_styles(doc)
    doc.header["$LTSCALE"] = 3
    # ezdxf's standard linetypes have no HIDDEN: short dashes, gaps half as long, at the size of
    # its others.
    doc.linetypes.add("HIDDEN", pattern=[1.905, 1.27, -0.635], description="Hidden __ __ __")
    doc.layers.add("Outline", lineweight=50)
    doc.layers.add("Axes", linetype="CENTER", lineweight=18)
    doc.layers.add("Hidden", linetype="HIDDEN", lineweight=25)
    # The plate, 140 by 80 mm, its corners filleted with a radius of 10 mm.
    x0, y0, x1, y1, r = 30, 160, 170, 240, 10
    quarter = math.tan(math.pi / 8)  # the bulge of a quarter circle
    msp.add_lwpolyline(
        [(x0 + r, y0, 0), (x1 - r, y0, quarter), (x1, y0 + r, 0), (x1, y1 - r, quarter),
         (x1 - r, y1, 0), (x0 + r, y1, quarter), (x0, y1 - r, 0), (x0, y0 + r, quarter)],
        format="xyb", close=True, dxfattribs={"layer": "Outline"})
    holes = [(50, 200, 6), (150, 200, 6), (100, 200, 15)]
    for x, y, radius in holes:
        msp.add_circle((x, y), radius, dxfattribs={"layer": "Outline"})
        msp.add_line((x - radius - 4, y), (x + radius + 4, y), dxfattribs={"layer": "Axes"})
        msp.add_line((x, y - radius - 4), (x, y + radius + 4), dxfattribs={"layer": "Axes"})
    # The counterbore's far side, hidden behind the plate: two half circles, since ezdxf's front
    # end lays a full circle's pattern clockwise, where the CAD program runs it as an arc's.
    for start in (0, 180):
        msp.add_arc((100, 200), 22, start, start + 180, dxfattribs={"layer": "Hidden"})
    # The section through the plate's axis, below it: plate 10 mm thick, the bore cut through.
    section_y0, section_y1 = 120, 130
    for left, right in [(x0, 85), (115, x1)]:
        loop = [(left, section_y0), (right, section_y0), (right, section_y1), (left, section_y1)]
        cut = msp.add_hatch(color=7)
        cut.set_pattern_fill("ANSI31", scale=0.5)
        cut.paths.add_polyline_path(loop)
        msp.add_lwpolyline(loop, close=True, dxfattribs={"layer": "Outline"})
    msp.add_line((100, section_y0 - 5), (100, section_y1 + 5), dxfattribs={"layer": "Axes"})
    for x in (78, 122):
        msp.add_line((x, section_y0), (x, section_y1), dxfattribs={"layer": "Hidden"})
    sizes = {"dimtxt": 3.5, "dimasz": 3, "dimexe": 1.5, "dimexo": 1, "dimgap": 1,
             "dimtxsty": dims}
    msp.add_radius_dim(center=(x1 - r, y1 - r), radius=r, angle=45, dimstyle="Standard",
                       override=sizes).render()
    # Without its text, which begins with the diameter sign: ezdxf draws it as the letter Ø, the
    # plot as the diameter sign.
    msp.add_diameter_dim(center=(100, 200), radius=15, angle=60, text=" ", dimstyle="Standard",
                         override=sizes).render()
    msp.add_line((50, 200), (80, 255))
    # The slanted line first: given the other way round, ezdxf renders the reflex angle.
    msp.add_angular_dim_2l(base=(75, 215), line1=((50, 200), (80, 255)),
                           line2=((50, 200), (90, 200)), dimstyle="Standard",
                           override=sizes).render()
    msp.add_leader([(150, 206), (165, 265), (180, 265)], dimstyle="Standard",
                   override={"dimasz": 3})
    msp.add_mtext("2 holes\\Ptapped M10", dxfattribs={"char_height": 3.5, "style": sans}
                  ).set_location((150, 275))
    msp.add_text("SECTION A-A", height=5, dxfattribs={"style": serif}).set_placement(
        (100, 100), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    title_block(doc, msp, (110, 20), {"TITLE": "Flange", "NUMBER": "M-204", "SCALE": "1:1"})
    return doc, None


DRAWINGS = {
    f.__name__: f
    for f in [
        linetypes, lineweights, points, not_plotted, dimensions, hatches, wireframes, wipeouts,
        leaders, layouts, curved_clips,
        text_styles, mtext_codes, multileader_mtext, multileader_block, multileader_leaders,
        multileader_dogleg, images, tilted_planes, fit_splines, architectural_plan,
        mechanical_part,
    ]
}


def main(name, folder):
    drawing = DRAWINGS[name]
    # A drawing that lays pictures on itself writes their files beside it.
    doc, reference, *layout = drawing(folder) if drawing.__code__.co_argcount else drawing()
    doc.saveas(f"{folder}/{name}.dxf")
    if reference is not None:
        reference.saveas(f"{folder}/{name}.reference.dxf")
    if layout:
        layout_name, probes = layout[0]
        with open(f"{folder}/{name}.layout", "w") as out:
            out.write(layout_name)
        with open(f"{folder}/{name}.probes", "w") as out:
            for x, y, inked, what in probes:
                out.write(f"{x:.3f} {y:.3f} {inked} {what}\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
