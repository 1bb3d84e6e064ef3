/*
 * Sets a shoebox's path and its attached AutoCAD shoebox, calling host_setter before the latter is
 * copied in.
 */
#include <heidi/shoebox.h>

#include "host_operation.h"

void HT_AutoCAD_Shoebox::set_path(const WCHAR* path) {
    host_set(__func__, m_path, path);
}

void HT_Shoebox::attach_autocad_shoebox(const HT_AutoCAD_Shoebox* shoebox) {
    host_setter(__func__);
    m_autocad.copy_from(shoebox);
}
