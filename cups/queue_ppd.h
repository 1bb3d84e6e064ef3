// What the filter takes from the queue's PPD (the file CUPS names in PPD): the build of the plug-in
// the queue plots with, the printer variant, and the choice of every option once the job's options
// are marked on the PPD's defaults.
#pragma once

#include <map>
#include <string>

struct Queue_Ppd {
    std::string build;
    long device_id = 0;
    // By option keyword.
    std::map<std::string, std::string> choices;
};

// `job_options` is the option text of the job (argv[5]). Throws std::runtime_error when the PPD
// cannot be read or lacks the plug-in's attributes, Wrong_Input_Error for a job option naming a
// choice the PPD does not have.
Queue_Ppd read_queue_ppd(const std::string& path, const std::string& job_options);

// The PPD's attributes that name the plug-in's build and the variant.
inline constexpr char Build_Attribute[] = "OrvanBuild";
inline constexpr char Device_Attribute[] = "OrvanDeviceID";
