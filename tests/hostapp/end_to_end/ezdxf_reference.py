"""The independent reference for hdiplot's DXF plots: ezdxf's drawing front end (its matplotlib
back end) renders a drawing's model space as hdiplot plots it at 1:1 in millimetres from the
printable area's lower-left corner, onto an image of the printable area at the same resolution,
written as a binary PPM (P6). Given a LAYOUT, it renders that paper-space layout instead, in paper
millimetres, the paper space's origin at the printable area's lower-left corner as the CAD
program puts it, with the model space shown through the layout's viewports.

    ezdxf_reference.py DRAWING.dxf OUT.ppm WIDTH_MM HEIGHT_MM DPI [LAYOUT]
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
import ezdxf.path  # noqa: E402
from matplotlib.patches import PathPatch  # noqa: E402

POINTS_PER_MM = 72 / 25.4


class ClippingBackend(MatplotlibBackend):
    """ezdxf's matplotlib back end sets a viewport's clipping path on the whole axes, where it
    has no effect: here each artist drawn while a viewport's path is set is clipped to it."""

    def __init__(self, axes, **kwargs):
        super().__init__(axes, **kwargs)
        self._clip = None
        self._clip_from = 0

    def set_clipping_path(self, path=None, scale=1.0):
        if self._clip is not None:
            for artist in self.ax._children[self._clip_from:]:
                artist.set_clip_path(self._clip)
        self._clip = None
        if path:
            self._clip = PathPatch(ezdxf.path.to_matplotlib_path([path]), transform=self.ax.transData)
            self._clip_from = len(self.ax._children)
        return True


def main(drawing, out, width_mm, height_mm, dpi, layout_name=None):
    doc = ezdxf.readfile(drawing)
    layout = doc.layouts.get(layout_name) if layout_name else doc.modelspace()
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
    paper = LayoutProperties.from_layout(layout)
    paper.set_colors("#ffffff")
    # The context resolves the layers' linetypes before it reads the LTYPE table, and the front
    # end given the paper's properties resolves them no more: every linetype by layer would be
    # continuous unless the layers are resolved again here.
    context = RenderContext(doc)
    context.set_current_layout(layout)
    Frontend(context, ClippingBackend(axes, adjust_figure=False), config=config).draw_layout(
        layout, finalize=False, layout_properties=paper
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
    main(
        sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]),
        sys.argv[6] if len(sys.argv) > 6 else None,
    )
