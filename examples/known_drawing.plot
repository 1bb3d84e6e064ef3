# The drawing of the end-to-end tests: large areas of known colours at known places, so that the
# page Ghostscript renders back from the printer stream can be checked pixel by pixel. It fits the
# printable area of every size from A4 up. Millimetres from the lower-left corner of the printable
# area. tests/hostapp/end_to_end/known_drawing.h holds the same places and colours.
set units=mm color=#000000 weight=0

clear

# Squares of 50 mm in the primaries and black.
polygon points=10,210;60,210;60,260;10,260 color=#FF0000
polygon points=80,210;130,210;130,260;80,260 color=#00FF00
polygon points=150,210;200,210;200,260;150,260 color=#0000FF
polygon points=10,130;60,130;60,180;10,180 color=#000000

# A wide line 4 mm across, and hairlines beside it.
polyline points=10,100;200,100 weight=4
polyline points=10,90;200,90;200,80;10,80

# The same picture of 480 x 480 pixels in four quadrants (cyan, magenta above; yellow, black
# below), as a pixel image and as a shared image. One image pixel per device pixel: 40.6 mm a
# side at 300 dpi, 20.3 mm at 600 dpi. "at" is the top-left corner.
image kind=rgb32 at=80,180 file=known_image.png
shared kind=rgb32 at=150,180 file=known_image.png
