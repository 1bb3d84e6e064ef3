// Marks a member as part of the module's outside surface (see exports.map).
#pragma once

#define HDI_EXPORT __attribute__((visibility("default")))
