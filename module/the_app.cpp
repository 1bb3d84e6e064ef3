/*
 * MFC finds this object through its CWinApp constructor, so it must be global.
 */
#include "mfcdll1_app.h"

CMfcdll1App theApp;
