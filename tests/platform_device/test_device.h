// The smallest device a host can drive: it holds a copy of the definition it is given and
// records what the host's default operations call on it.
#pragma once

#include <heidi/device_data.h>

#include <string>
#include <vector>

class HT_Plotter_Definition;

class Test_Device : public HT_Plotter_Device_Data {
public:
    ~Test_Device() override;

    void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition> definition) override;
    int establish_configuration() override;
    void begin_picture(HT_Document_Info* document) override;
    void end_picture() override;
    void update(const HT_Int_Rectangle& updated) override;

    int establish_result = 0;
    // The current window when establish_configuration ran.
    HT_Int_Size window_at_establish;
    std::vector<std::string> calls;
    HT_Document_Info* begun = nullptr;
    HT_Int_Rectangle updated;
};
