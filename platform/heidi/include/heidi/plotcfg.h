// Everything of the plot configuration library.
#pragma once

#include <heidi/caps_loader.h>
#include <heidi/class_factory.h>
#include <heidi/plotter_definition.h>
