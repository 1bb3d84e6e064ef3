// The custom properties dialog run through the driver's definition (CustomConfigure) on a plot
// configuration made for the test, in a settings folder of the test's own, with the user played
// by an event script. What the dialog showed is read from the headless back end's record.
#pragma once

#include "custom_definition.h"
#include "settings_folder.h"

#include <heidi/plotter_definition.h>

#include <optional>
#include <string>
#include <vector>

struct Dialog_Setup {
    LONG colours = 256;
    float dpi_x = 300.0f;
    // Added to (or replacing the value of) the standard items.
    std::vector<Item> items = {};
    // Standard items that the configuration lacks, and those the capabilities do not offer.
    std::vector<std::u16string> missing = {};
    std::vector<std::u16string> without_capability = {};
};

class Custom_Dialog_Test : public Settings_Folder_Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the definition; the items are every printer item of both modes and the colour
    // substitution items, each offered as a capability, with the values of `setup`.
    void configure(const Dialog_Setup& setup);
    // Runs CustomConfigure with the script; its result.
    bool run(const std::string& script);

    // The value an item holds (booleans as 0 or 1); nothing when it is absent.
    std::optional<LONG> held(const std::u16string& key) const;
    // The last state of a control of the last custom properties dialog.
    const Platform_Window& control(int id) const;
    const Platform_Window& dialog() const;
    std::vector<std::u16string> entries(int id) const;

    HT_Smart_Pointer<HT_Plotter_Definition> definition;
};
