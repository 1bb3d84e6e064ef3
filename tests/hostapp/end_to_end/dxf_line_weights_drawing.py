"""The DXF drawing of hdiplot's line weight tests, made with ezdxf.

Usage: dxf_line_weights_drawing.py FOLDER

writes FOLDER/weights.dxf, in millimetres, for a plot at 1:1 from the printable area's lower-left
corner. For the weights 0.13, 0.35, 1.00 and 2.11 mm, i = 0 to 3, at x0 = 10 + 45 i: a horizontal
LINE from (x0, 20) to (x0 + 35, 20), a vertical one from (x0 + 17.5, 40) to (x0 + 17.5, 75) and a
diagonal one from (x0, 90) to (x0 + 35, 125). Hairlines (weight 0) of the same three directions:
from (10, 140) to (45, 140), from (60, 140) to (60, 175) and from (70, 140) to (105, 175). An
LWPOLYLINE of constant width 2.11 mm (and no weight) from (120, 140) to (160, 140) to (160, 175); a
CIRCLE of weight 1.00 mm round (60, 230), radius 20; a filled square (SOLID) from (120, 200) to
(150, 230).
"""

import sys

import ezdxf

WEIGHTS = [13, 35, 100, 211]


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} FOLDER")
    doc = ezdxf.new("R2010", units=ezdxf.units.MM)
    msp = doc.modelspace()
    for i, weight in enumerate(WEIGHTS):
        x0 = 10 + 45 * i
        weighed = {"lineweight": weight}
        msp.add_line((x0, 20), (x0 + 35, 20), dxfattribs=weighed)
        msp.add_line((x0 + 17.5, 40), (x0 + 17.5, 75), dxfattribs=weighed)
        msp.add_line((x0, 90), (x0 + 35, 125), dxfattribs=weighed)
    hairline = {"lineweight": 0}
    msp.add_line((10, 140), (45, 140), dxfattribs=hairline)
    msp.add_line((60, 140), (60, 175), dxfattribs=hairline)
    msp.add_line((70, 140), (105, 175), dxfattribs=hairline)
    msp.add_lwpolyline([(120, 140), (160, 140), (160, 175)], dxfattribs={"const_width": 2.11, "lineweight": 0})
    msp.add_circle((60, 230), 20, dxfattribs={"lineweight": 100})
    msp.add_solid([(120, 200), (150, 200), (120, 230), (150, 230)])
    doc.saveas(f"{sys.argv[1]}/weights.dxf")


if __name__ == "__main__":
    main()
