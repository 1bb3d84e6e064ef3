#include "build_identity.h"

// The build passes its name and language as compile definitions.
#define ORVAN_WIDEN2(text) u##text
#define ORVAN_WIDEN(text) ORVAN_WIDEN2(text)

const WCHAR Build_Module_Name[] = ORVAN_WIDEN(ORVAN_BUILD_NAME);
const WCHAR Build_Help_File[] = u"drv_orvan_LW80R62K_" ORVAN_WIDEN(ORVAN_BUILD_LANGUAGE) u".chm";
