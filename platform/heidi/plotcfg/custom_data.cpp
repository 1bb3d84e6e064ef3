/*
 * Gives the base class of custom data its destructor.
 */
#include <heidi/custom_data.h>

HT_Custom_Data::~HT_Custom_Data() = default;
