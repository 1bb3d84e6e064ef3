// The picture both languages' dialogs are checked on: conversion switched on, rule 1 enabled and
// the grey of picker index 250 picked for its print colour.
#pragma once

#include <windows.h>

#include <string>

// The event script that leads there and takes the picture into `path`, then cancels.
std::string dialog_picture_script(const std::string& path);
// Checks the picture: its size (the template's in pixels, in the frame), the tick of 1001, the
// picked swatch of 1008 and the greyed list 1006 beside the enabled 1004.
void expect_dialog_picture(const std::string& path, int width_units, int height_units);
// The colour of an owner-drawn colour list's swatch in the picture, the list's place given in
// dialog units.
COLORREF swatch_in_picture(const std::string& path, int x_units, int y_units);
