/*
 * Defines the HEIDI object, constant-initialized so that dynamic initializers can use it.
 */
#include <heidi/heidi.h>

constinit HT_Heidi HEIDI;
