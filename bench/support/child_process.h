// Runs a function in a forked child and brings back its plain-data result, so that each case's
// peak resident memory is its own.
#pragma once

#include <cstddef>
#include <functional>

// False when the child could not be started or did not deliver a whole result.
bool runInChild(const std::function<void(void*)>& work, void* result, std::size_t size);
