/*
 * Gives the three bidi classes their destructors in one place.
 */
#include <heidi/bidi.h>

HT_Bidi_Capabilities::~HT_Bidi_Capabilities() = default;

HT_Bidi_Configuration::~HT_Bidi_Configuration() = default;

HT_Plotter_Validator::~HT_Plotter_Validator() = default;
