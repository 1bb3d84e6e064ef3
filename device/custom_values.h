// Values of the custom items of a plot configuration, found by key. An item that is missing,
// holds no value or holds a text counts as absent; integers and booleans read as each other.
#pragma once

#include <heidi/custom_items.h>
#include <windows.h>

#include <optional>

std::optional<LONG> custom_long(const HT_Custom_Configuration* items, const WCHAR* key);
// The same for an item already found (an empty handle counts as absent).
std::optional<LONG> custom_item_long(const HT_Smart_Pointer<HT_Custom_Item>& item);
std::optional<bool> custom_bool(const HT_Custom_Configuration* items, const WCHAR* key);
