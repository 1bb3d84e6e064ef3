// Deterministic mutations of a text for the readers' fuzz tests: each call makes one to four
// edits (erase, insert a token, replace a byte, duplicate a piece, change a digit), so that a
// finding reproduces from the seed.
#pragma once

#include <random>
#include <string>
#include <vector>

std::string mutate(std::string text, const std::vector<std::string>& tokens, std::mt19937& random);
