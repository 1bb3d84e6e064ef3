# The demo drawing (make demo): a small floor plan on A3 landscape paper, with a title block.
# Millimetres from the lower-left corner of the printable area.
set units=mm color=#000000 weight=0.5

clear

# Rooms, filled in light colours, then the walls over them.
polygon points=20,40;140,40;140,250;20,250 color=#FFF4D6
polygon points=140,160;300,160;300,250;140,250 color=#DDEEFF
polygon points=140,40;220,40;220,160;140,160 color=#E2F5E0
polygon points=220,40;300,40;300,160;220,160 color=#F8E0E8

# Outer walls 1 mm, inner walls 0.6 mm, with door openings.
polyline points=20,40;300,40;300,250;20,250;20,40 weight=1
set weight=0.6
polyline points=140,40;140,160
polyline points=140,190;140,250
polyline points=140,160;220,160
polyline points=250,160;300,160
polyline points=220,40;220,120

# Furniture: a table with two chairs, a bed.
polygon points=60,120;100,120;100,170;60,170 color=#8B5A2B
polygon points=50,135;57,135;57,155;50,155 color=#5A3A1A
polygon points=103,135;110,135;110,155;103,155 color=#5A3A1A
polygon points=160,190;210,190;210,240;160,240 color=#3060A0

# Dimension line with its ticks, in red.
set color=#C00000 weight=0.8
polyline points=20,25;300,25
polyline points=20,20;20,30
polyline points=300,20;300,30

# Door swings: hairlines.
set color=#000000 weight=0
polyline points=140,160;150,166;156,174;158,184;158,190
polyline points=220,160;226,150;234,144;244,142;250,142

# The title block, with the maker's colours as a pixel image.
set color=#000000 weight=0.35
polyline points=320,40;400,40;400,110;320,110;320,40
polygon points=325,90;395,90;395,105;325,105 color=#1F3F7F
image kind=rgb32 at=345,85 file=known_image.png
