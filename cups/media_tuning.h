// The tuning of a job's media from the settings file the plug-in's custom properties keep for
// every media ("orvanLW80R62K.px_" in the temporary folder): the queue's MediaType carries the
// values the dialog would have copied into a plot configuration for that media. The file is read
// as the plug-in reads it (settings/settings_text.h): the first <dpiSpeed> or <dpiQuality>
// section, in it the first <paperNN>, in it the first of each of the ten elements.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "queue_options.h"

// Where the plug-in finds the settings file: the system's temporary folder (TMP, TEMP, TMPDIR:
// under CUPS, its TempDir), then the file's name.
std::filesystem::path settings_file_path();

// The file's text; empty when there is none, or when it is longer than the plug-in reads.
std::string read_settings_file(const std::filesystem::path& path);

// Papers 1 to 12 of the file are the colour media, 13 to 20 the monochrome media (grey and
// bitonal pages).
int tuning_paper(int media_index, bool colour);

// The ten tuning items of `paper` in the speed (300 dpi) or quality mode ("custom.GammaMode_Speed"
// = "long 1", ...); empty when the text lacks the paper or any of its elements.
Configuration_Settings media_tuning(std::string_view settings_text, int paper, bool speed);
