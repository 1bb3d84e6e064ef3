// A device whose actions record what the renderer hands them. Strips can instead be handed on
// to the host's polytriangle drawing, as a driver does with clipped faces, so that tests see
// the pixels a primitive covers.
#pragma once

#include <heidi/device_data.h>
#include <heidi/rendition.h>
#include <heidi/shared_image.h>

#include <set>
#include <utility>
#include <vector>

class Recording_Device : public HT_Plotter_Device_Data {
public:
    struct Dot {
        HT_DCI_Point point;
        DWORD color = 0;
        BYTE index = 0;
        bool color_given = false;
    };
    struct Image_Call {
        int action = 0;
        HT_Int_Point p1;
        HT_Int_Point p2;
        LONG stride = 0;
        std::vector<BYTE> bytes;
        int format = -1;
    };
    struct Shared_Call {
        int action = 0;
        HT_DC_Point point;
        const HT_Shared_Image* image = nullptr;
    };

    // Palette entries 0 white, 1 black, 2 red, 3 green, 4 blue.
    Recording_Device(int color_system, LONG width, LONG height, int bitonal_format = 3);

    void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition>) override {}

    std::set<std::pair<LONG, LONG>> dot_pixels() const;

    bool decompose_strips = false;
    std::vector<Dot> dots;
    std::vector<std::vector<HT_DCI_Point>> strips;
    std::vector<Image_Call> images;
    std::vector<Shared_Call> shared;
    int clears = 0;
};
