// Parts that every plotter capabilities or configuration carries and that hold nothing a raster
// driver reads: pens, raster options, line types, initialisation and termination strings.
#pragma once

#include <heidi/cloneable.h>

class HT_Pen_Capabilities : public HT_Cloneable<HT_Pen_Capabilities> {
public:
    HT_Pen_Capabilities() : HT_Cloneable("HT_Pen_Capabilities") {}
};

class HT_Raster_Capabilities : public HT_Cloneable<HT_Raster_Capabilities> {
public:
    HT_Raster_Capabilities() : HT_Cloneable("HT_Raster_Capabilities") {}
};

class HT_Linetype_Capabilities : public HT_Cloneable<HT_Linetype_Capabilities> {
public:
    HT_Linetype_Capabilities() : HT_Cloneable("HT_Linetype_Capabilities") {}
};

class HT_Init_Term_Capabilities : public HT_Cloneable<HT_Init_Term_Capabilities> {
public:
    HT_Init_Term_Capabilities() : HT_Cloneable("HT_Init_Term_Capabilities") {}
};

class HT_Pen_Configuration : public HT_Cloneable<HT_Pen_Configuration> {
public:
    HT_Pen_Configuration() : HT_Cloneable("HT_Pen_Configuration") {}
};

class HT_Init_Term_Configuration : public HT_Cloneable<HT_Init_Term_Configuration> {
public:
    HT_Init_Term_Configuration() : HT_Cloneable("HT_Init_Term_Configuration") {}
};
