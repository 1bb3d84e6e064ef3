// The drawing state the renderer passes to every action: the current colour in true colour and
// as an index of the device palette, the clip region, the weight factor and the face-attribute
// code of the primitive being drawn.
#pragma once

#include <heidi/contour_set.h>

#include <windows.h>

#include <memory>

class HT_Rendition {
public:
    // Faces drawn with this code are handed on whole to the host's own polytriangle drawing.
    static constexpr int Face_Host_Drawn = 64;

    // 0xAARRGGBB, blue in the low byte.
    DWORD get_color() const { return m_color; }
    void set_color(DWORD color) { m_color = color; }
    BYTE get_color_index() const { return m_color_index; }
    void set_color_index(BYTE index) { m_color_index = index; }

    // Null when nothing is clipped.
    const HT_Contour_Set_Data* get_clip_region() const { return m_clip.get(); }
    void set_clip_region(std::shared_ptr<const HT_Contour_Set_Data> clip) {
        m_clip = std::move(clip);
    }

    // Scales the host's idea of line weight; 0 leaves it as the device has it.
    float get_weight_factor() const { return m_weight_factor; }
    void set_weight_factor(float factor) { m_weight_factor = factor; }
    int get_face_attributes() const { return m_face_attributes; }
    void set_face_attributes(int code) { m_face_attributes = code; }

private:
    DWORD m_color = 0xFF000000;
    BYTE m_color_index = 0;
    std::shared_ptr<const HT_Contour_Set_Data> m_clip;
    float m_weight_factor = 0.0f;
    int m_face_attributes = 0;
};
