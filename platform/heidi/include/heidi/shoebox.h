// The shoebox: what the host hands a driver along with its definition for one plot session. It
// carries the CAD program's own part, the AutoCAD shoebox, which names a path; the plot status of
// the running plot; and the plot file name.
#pragma once

#include <heidi/cloneable.h>
#include <heidi/owned_part.h>
#include <heidi/plot_status.h>
#include <heidi/smart_pointer.h>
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

    // The status of the plot this shoebox goes with, shared by every copy of the shoebox; null
    // until the host application sets one. The pointer stays the shoebox's.
    HT_Plot_Status* get_plot_status() const { return m_plot_status.get(); }
    void set_plot_status(HT_Smart_Pointer<HT_Plot_Status> status) {
        m_plot_status = std::move(status);
    }

    // Where the plot goes when it goes to a file (the path has a file part); a plot to a device
    // may still name the folder of its work files. Empty when absent.
    const HT_String& get_plot_file_name() const { return m_plot_file_name; }
    void set_plot_file_name(const WCHAR* path) { m_plot_file_name.copy(path); }

private:
    HT_Owned_Part<HT_AutoCAD_Shoebox> m_autocad;
    HT_Smart_Pointer<HT_Plot_Status> m_plot_status;
    HT_String m_plot_file_name;
};
