// The files the driver names in its records: code page 1252 paths with '\' or '/' separators.
#pragma once

#include <string>
#include <string_view>

// The POSIX path (UTF-8, '/') that a driver path stands for.
std::string posix_path(std::string_view cp1252_path);

bool is_file(std::string_view cp1252_path);
bool is_file_or_directory(std::string_view cp1252_path);
