// The plot style table a layout names, found as the CAD program finds it, by its file name alone:
// beside the drawing, then in the folder the environment variable HDIPLOT_PLOT_STYLES names (the
// CAD program's plot styles folder, copied). Names are compared without regard to case, as on
// the file system the drawing was made on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

inline constexpr char Plot_Styles_Variable[] = "HDIPLOT_PLOT_STYLES";

// `table` as the layout stores it, perhaps with a Windows folder; `drawing_folder` none for a
// drawing read from standard input. None when no folder holds it.
std::optional<std::filesystem::path>
find_layout_pen_table(const std::string& table,
                      const std::optional<std::filesystem::path>& drawing_folder);

// Where it was looked for, for the message that it was not found.
std::string layout_pen_table_places(const std::optional<std::filesystem::path>& drawing_folder);
