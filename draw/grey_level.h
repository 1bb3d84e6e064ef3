// The grey that stands for a colour on grey output: the eye's weights of red, green and blue.
#pragma once

#include <algorithm>

inline int grey_level(int red, int green, int blue) {
    return std::clamp((30 * red + 59 * green + 11 * blue) / 100, 0, 255);
}
