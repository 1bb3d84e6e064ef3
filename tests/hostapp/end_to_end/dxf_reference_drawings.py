"""The DXF drawings that hdiplot's plots are held against ezdxf's drawing front end with, one per
feature, made with ezdxf in millimetres to be plotted at 1:1 from the printable area's lower-left
corner of an A4 portrait sheet.

    dxf_reference_drawings.py NAME FOLDER

writes FOLDER/NAME.dxf, and FOLDER/NAME.reference.dxf where the reference is to render another
drawing than the one plotted: where ezdxf's front end draws what the CAD program leaves out, the
reference drawing leaves it out too.
"""

import math
import sys

import ezdxf


def new():
    doc = ezdxf.new("R2010", setup=True, units=ezdxf.units.MM)
    return doc, doc.modelspace()


def linetypes():
    """The standard linetypes on every open curve kind, by layer, scaled by the drawing and by
    the entity, a polyline restarting its pattern at each vertex and one running it on. Full
    circles and ellipses are left out: ezdxf's front end lays their patterns clockwise, where the
    CAD program runs them counter-clockwise from angle 0 as it runs an arc's (the unit tests of
    the conversion check those); and a spline through fit points, whose curve ezdxf interpolates
    otherwise than the CAD program."""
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


DRAWINGS = {f.__name__: f for f in [linetypes, lineweights, points, not_plotted]}


def main(name, folder):
    doc, reference = DRAWINGS[name]()
    doc.saveas(f"{folder}/{name}.dxf")
    if reference is not None:
        reference.saveas(f"{folder}/{name}.reference.dxf")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
