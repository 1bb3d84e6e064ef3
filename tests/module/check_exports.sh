#!/usr/bin/env bash
# The plug-in binds to the host libraries of its own interface version and to the Windows
# libraries, and exports exactly the device entry and the members of its three host-facing classes.
set -euo pipefail
plugin=$1
version=$2

needed=$(readelf -d "$plugin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for lib in heidi plotcfg pm pmutil hcreg; do
    grep -qx "${lib}${version}.dll" <<<"$needed" || { echo "missing NEEDED ${lib}${version}.dll"; exit 1; }
done
for lib in kernel32.dll user32.dll version.dll advapi32.dll winspool.drv; do
    grep -qx "${lib}" <<<"$needed" || { echo "missing NEEDED ${lib}"; exit 1; }
done
other=$((version == 14 ? 15 : 14))
if grep -q "${other}\.dll" <<<"$needed"; then
    echo "binds to version ${other} libraries:"; echo "$needed"; exit 1
fi

exports=$(nm -D --defined-only --demangle "$plugin" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort)
expected=$(sort <<'LIST'
HD_Create_Plotter_Device
HT_RASTER_Plotter_Class_Factory::HD_Create_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler>) const
HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Capabilities(char16_t const*, char16_t const*, char16_t const*) const
HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Configuration(char16_t const*, char16_t const*, char16_t const*) const
HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>) const
HT_RASTER_Plotter_Class_Factory::HT_RASTER_Plotter_Class_Factory()
HT_RASTER_Plotter_Class_Factory::HT_RASTER_Plotter_Class_Factory()
HT_RASTER_Plotter_Class_Factory::~HT_RASTER_Plotter_Class_Factory()
HT_RASTER_Plotter_Class_Factory::~HT_RASTER_Plotter_Class_Factory()
HT_RASTER_Plotter_Class_Factory::~HT_RASTER_Plotter_Class_Factory()
HT_RASTER_Plotter_Definition::CustomConfigure(HWND__*)
HT_RASTER_Plotter_Definition::Custom_Config_UI_Available()
HT_RASTER_Plotter_Definition::get_driver_hints_helpfile(HT_String&, HT_String&)
HT_RASTER_Plotter_Definition::get_true_device_colors(HT_Smart_Pointer<HT_Palette>) const
RASTER_DRC_Caps_Loader::Load(HT_Smart_Pointer<HT_Plotter_Definition>, HT_Caps_Loader::Load_Policy)
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader()
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader()
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler>)
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler>)
LIST
)
unexpected=$(comm -23 <(echo "$exports") <(echo "$expected"))
if [ -n "$unexpected" ]; then
    echo "unexpected exports:"; echo "$unexpected"; exit 1
fi
# The custom properties dialog comes with the dialog; every other export must be there already.
missing=$(comm -13 <(echo "$exports") <(echo "$expected") | grep -v -e '::CustomConfigure(' || true)
if [ -n "$missing" ]; then
    echo "missing exports:"; echo "$missing"; exit 1
fi
echo "exports of $plugin as expected"
