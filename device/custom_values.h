// Values of the custom items of a plot configuration, found by key. An item that is missing,
// holds no value or holds a text counts as absent; integers and booleans read as each other.
#pragma once

#include <heidi/custom_items.h>
#include <windows.h>

#include <optional>

std::optional<LONG> custom_long(const HT_Custom_Configuration* items, const WCHAR* key);
std::optional<bool> custom_bool(const HT_Custom_Configuration* items, const WCHAR* key);
