// The shoebox: what the host hands a driver along with its definition for one plot session. It
// carries the CAD program's own part, the AutoCAD shoebox, which names a path.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/owned_part.h>
#include <heidi/string.h>

class HT_AutoCAD_Shoebox : public HT_Cloneable<HT_AutoCAD_Shoebox> {
public:
    HT_AutoCAD_Shoebox() : HT_Cloneable("HT_AutoCAD_Shoebox") {}

    const HT_String& get_path() const { return m_path; }
    void set_path(const WCHAR* path);

private:
    HT_String m_path;
};

class HT_Shoebox : public HT_Cloneable<HT_Shoebox> {
public:
    HT_Shoebox() : HT_Cloneable("HT_Shoebox") {}

    // Empty until attached.
    HT_Smart_Pointer<HT_AutoCAD_Shoebox> get_autocad_shoebox() const { return m_autocad.handle(); }
    // Keeps a copy; the caller keeps its own.
    void attach_autocad_shoebox(const HT_AutoCAD_Shoebox* shoebox);

private:
    HT_Owned_Part<HT_AutoCAD_Shoebox> m_autocad;
};
