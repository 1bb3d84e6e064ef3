"""The independent reference for hdiplot's DXF plots: ezdxf's drawing front end (its matplotlib
back end) renders a drawing's model space as hdiplot plots it at 1:1 in millimetres from the
printable area's lower-left corner, onto an image of the printable area at the same resolution,
written as a binary PPM (P6).

    ezdxf_reference.py DRAWING.dxf OUT.ppm WIDTH_MM HEIGHT_MM DPI
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration, LinePolicy  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

POINTS_PER_MM = 72 / 25.4


def main(drawing, out, width_mm, height_mm, dpi):
    doc = ezdxf.readfile(drawing)
    figure = plt.figure(figsize=(width_mm / 25.4, height_mm / 25.4), dpi=dpi)
    axes = figure.add_axes((0, 0, 1, 1))
    # Line weights are millimetres on paper, as hdiplot and the CAD program print them; dashes
    # are drawn as the linetype says rather than approximated. The front end draws a linetype's
    # dot as a dash of min_dash_length, and lengthens the pattern by as much at every dot: at its
    # 0.1 mm the dashes of a long dash-dot line drift millimetres from where the CAD program puts
    # them, so it gets a length too small to drift.
    config = Configuration.defaults().with_changes(
        lineweight_scaling=POINTS_PER_MM,
        min_lineweight=72 / dpi,
        line_policy=LinePolicy.ACCURATE,
        min_dash_length=0.001,
        pdsize=doc.header.get("$PDSIZE", 0),
        pdmode=doc.header.get("$PDMODE", 0),
    )
    # Paper is white and colour 7 prints black.
    paper = LayoutProperties.from_layout(doc.modelspace())
    paper.set_colors("#ffffff")
    Frontend(RenderContext(doc), MatplotlibBackend(axes, adjust_figure=False), config=config).draw_layout(
        doc.modelspace(), finalize=False, layout_properties=paper
    )
    axes.set_xlim(0, width_mm)
    axes.set_ylim(0, height_mm)
    axes.set_axis_off()
    figure.canvas.draw()
    width, height = figure.canvas.get_width_height()
    rgba = bytes(figure.canvas.buffer_rgba())
    with open(out, "wb") as ppm:
        ppm.write(b"P6\n%d %d\n255\n" % (width, height))
        ppm.write(bytes(b for i, b in enumerate(rgba) if i % 4 != 3))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]))
