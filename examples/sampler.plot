# A sheet of every primitive hdiplot's renderer knows. Millimetres from the lower-left corner of
# the printable area until "set units=px".
set units=mm color=#000000 weight=0

clear

# Hairlines: one-pixel dots along the line.
polyline points=10,10;100,10;100,60
dot at=5,5 color=#FF0000

# A wide line: triangle strips, 0.7 mm across.
polyline points=10,20;60,50;110,20 weight=0.7 color=#0000FF

# A filled polygon (concave) in green.
polygon points=120,10;180,10;180,60;150,30;120,60 color=#00A000

# Everything up to "unclip" is cut to the inside of two squares.
clip points=10,70;60,70;60,120;10,120|70,70;120,70;120,120;70,120
polygon points=0,65;130,65;130,125;0,125 color=#FFC000
unclip

# Pixel images, one image pixel per device pixel; "at" is the top-left pixel.
image kind=rgb32 at=140,120 size=2x2 data=FFFF0000FF00FF00\
FF0000FFFFFFFFFF
image kind=index8 at=150,120 size=3x1 data=000102 palette=#000000,#FF0000,#FFFFFF
image kind=bitonal at=160,120 size=10x2 data=A5C0FF80 format=3

# A shared image, delivered to the device in blocks of rows; its transparent pixels (alpha 00)
# leave the page as it is.
shared kind=rgb32 at=170,120 size=2x1 data=00000000FF123456 transparent=yes

# Device pixels from here on.
set units=px
dot at=0,0 color=#FF00FF
shared at=40,40 size=1x1 data=FF00FF00
