/*
 * Looks up an environment variable to decide whether band images are produced.
 */
#include "band_work_setting.h"

#include <cstdlib>
#include <cstring>

bool band_images_wanted() {
    const char* setting = std::getenv("ORVAN_MAKER_BAND_WORK");
    return !setting || std::strcmp(setting, "none") != 0;
}
