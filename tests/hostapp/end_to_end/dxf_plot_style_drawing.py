"""The DXF drawing of hdiplot's plot style tests, made with ezdxf.

Usage: dxf_plot_style_drawing.py FOLDER

writes FOLDER/styles.dxf, in millimetres, for a plot at 1:1 from the printable area's lower-left
corner: 10 mm squares (SOLIDs) at x = 10 + 20 i, y 10 to 20, of the colours red (1), yellow (2),
grey 8, grey 9, grey 253 and the true colour (0, 160, 0), i = 0 to 5; a red (1) line of weight
0.25 mm from (10, 50) to (110, 50); a blue (5) line of weight 1.00 mm from (10, 70) to (110, 70); a
yellow (2) line from (10, 90) to (110, 90) and a grey 9 line from (10, 110) to (110, 110), both of
weight 0.50 mm. The same again on the paper of the layouts (A4 portrait, no margins, at 1:1):
"Styled", whose plot style table is "red.ctb", "Hairlines", plotted without line weights, and
"Scaled", whose line weights scale with the plot.
"""

import sys

import ezdxf


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} FOLDER")
    doc = ezdxf.new("R2010", units=ezdxf.units.MM)
    styled = doc.layouts.new("Styled")
    styled.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    styled.set_plot_style("red.ctb")
    hairlines = doc.layouts.new("Hairlines")
    hairlines.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    hairlines.print_lineweights(False)
    scaled = doc.layouts.new("Scaled")
    scaled.page_setup(size=(210, 297), margins=(0, 0, 0, 0), units="mm")
    scaled.scale_lineweights(True)
    for space in (doc.modelspace(), styled, hairlines, scaled):
        for i, colour in enumerate([1, 2, 8, 9, 253, None]):
            x = 10 + 20 * i
            attributes = (
                {"color": colour} if colour else {"true_color": ezdxf.rgb2int((0, 160, 0))}
            )
            space.add_solid([(x, 10), (x + 10, 10), (x, 20), (x + 10, 20)], dxfattribs=attributes)
        space.add_line((10, 50), (110, 50), dxfattribs={"color": 1, "lineweight": 25})
        space.add_line((10, 70), (110, 70), dxfattribs={"color": 5, "lineweight": 100})
        space.add_line((10, 90), (110, 90), dxfattribs={"color": 2, "lineweight": 50})
        space.add_line((10, 110), (110, 110), dxfattribs={"color": 9, "lineweight": 50})
    doc.saveas(f"{sys.argv[1]}/styles.dxf")


if __name__ == "__main__":
    main()
