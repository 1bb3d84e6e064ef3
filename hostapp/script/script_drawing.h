// A plot script drawn through the host's renderer, primitive by primitive, in script order.
#pragma once

#include <heidi/renderer_engine.h>

#include "script/plot_script.h"

void draw_plot_script(HT_Renderer_Engine& engine, const Plot_Script& script);
// One primitive, for primitives made as they are drawn.
void draw_plot_primitive(HT_Renderer_Engine& engine, const Plot_Primitive& primitive);
