/*
 * Keeps the tables behind GDI handles, one for brushes and palettes and one for device contexts. A
 * handle is a key from a counter that both tables share, not an address, so each use goes through
 * a lookup that fails cleanly once the entry is gone. The tables own their entries, and a pointer
 * from a lookup holds until that entry is removed. Contexts refer to their brush and palette by
 * handle, which is why deleting an object first searches the contexts.
 */
#include "gdi_objects.h"

#include <map>
#include <memory>

namespace {

std::map<HGDIOBJ, std::unique_ptr<Gdi_Object>>& objects() {
    // Built on the first call, so the table is ready even when a static initialiser in another
    // source file creates an object.
    static std::map<HGDIOBJ, std::unique_ptr<Gdi_Object>> table;
    return table;
}

std::map<HDC, std::unique_ptr<Device_Context>>& contexts() {
    static std::map<HDC, std::unique_ptr<Device_Context>> table;
    return table;
}

// Handles are never reused, so a stale one cannot reach a newer object.
std::uintptr_t next_handle() {
    static std::uintptr_t last = 0x20000;
    last += 4;
    return last;
}

HGDIOBJ stock_brush(COLORREF colour) {
    Gdi_Object brush;
    brush.kind = Gdi_Object::Kind::brush;
    brush.colour = colour;
    brush.stock = true;
    return add_gdi_object(std::move(brush));
}

} // namespace

Gdi_Object* gdi_object(HGDIOBJ handle) {
    const auto found = objects().find(handle);
    if (found == objects().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

Device_Context* device_context(HDC handle) {
    const auto found = contexts().find(handle);
    if (found == contexts().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

HGDIOBJ add_gdi_object(Gdi_Object object) {
    const auto handle = reinterpret_cast<HGDIOBJ>(next_handle());
    objects().emplace(handle, std::make_unique<Gdi_Object>(std::move(object)));
    return handle;
}

HDC add_device_context(Device_Context dc) {
    // Each stored context has a brush and a palette from here on; later code relies on this and
    // does not test for null.
    if (!dc.palette)
        dc.palette = default_palette();
    if (!dc.brush)
        dc.brush = GetStockObject(WHITE_BRUSH);
    const auto handle = reinterpret_cast<HDC>(next_handle());
    contexts().emplace(handle, std::make_unique<Device_Context>(std::move(dc)));
    return handle;
}

void remove_device_context(HDC handle) {
    contexts().erase(handle);
}

bool gdi_object_selected(HGDIOBJ handle) {
    for (const auto& [dc, context] : contexts()) {
        // One comparison with both fields is enough: handles are unique across kinds, so a brush
        // never matches a palette.
        if (context->brush == handle || context->palette == handle)
            return true;
    }
    return false;
}

void remove_gdi_object(HGDIOBJ handle) {
    objects().erase(handle);
}

HPALETTE default_palette() {
    static const HPALETTE palette = [] {
        // The order matters: GetSystemPaletteEntries puts the first ten at the start of the system
        // palette and the last ten at its end.
        constexpr PALETTEENTRY Static_Colours[20] = {
            {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
            {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
            {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
            {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
            {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
        };
        Gdi_Object object;
        object.kind = Gdi_Object::Kind::palette;
        object.entries.assign(std::begin(Static_Colours), std::end(Static_Colours));
        object.stock = true;
        return add_gdi_object(std::move(object));
    }();
    return palette;
}

void set_source_colour(cairo_t* cairo, COLORREF colour) {
    // Each part is scaled from 0..255 to cairo's 0..1, so 255 gives exactly 1. The top byte of the
    // colour is ignored.
    cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetBValue(colour) / 255.0);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    Gdi_Object brush;
    brush.kind = Gdi_Object::Kind::brush;
    brush.colour = colour;
    return add_gdi_object(std::move(brush));
}

HGDIOBJ GetStockObject(int object) {
    // Both brushes are made once, on the first call, and the same handles are returned from then
    // on.
    static const HGDIOBJ white = stock_brush(RGB(255, 255, 255));
    static const HGDIOBJ black = stock_brush(RGB(0, 0, 0));
    switch (object) {
    case WHITE_BRUSH:
        return white;
    case BLACK_BRUSH:
        return black;
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    const Gdi_Object* found = gdi_object(object);
    if (!found)
        return FALSE;
    // Deleting a stock object reports success but keeps it, since its handle is cached in a static
    // and will be handed out again.
    if (found->stock)
        return TRUE;
    // A context holds only the handle, so erasing a selected object would leave that context with
    // a stale one, and RealizePalette would dereference null.
    if (gdi_object_selected(object))
        return FALSE;
    remove_gdi_object(object);
    return TRUE;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Gdi_Object object;
    object.kind = Gdi_Object::Kind::palette;
    // The entries are copied, so the caller may free the structure afterwards. It must really hold
    // palNumEntries entries behind its header.
    object.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return add_gdi_object(std::move(object));
}

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries) {
    const Gdi_Object* found = gdi_object(palette);
    if (!found || found->kind != Gdi_Object::Kind::palette || first >= found->entries.size())
        return 0;
    // The check above keeps first below the size, so this cannot wrap. With 20 entries, first 15
    // and count 10 the result is 5. A null buffer still gets the count.
    const UINT available = static_cast<UINT>(found->entries.size()) - first;
    const UINT copied = count < available ? count : available;
    if (entries) {
        for (UINT i = 0; i < copied; ++i)
            entries[i] = found->entries[first + i];
    }
    return copied;
}
