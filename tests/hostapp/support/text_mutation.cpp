/*
 * Edits its own copy of a text at random places. Every choice is drawn from the caller's
 * generator, so adding, removing or reordering a draw changes what a known seed produces.
 */
#include "support/text_mutation.h"

#include <algorithm>
#include <cctype>

std::string mutate(std::string text, const std::vector<std::string>& tokens, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    // Erasing can empty the text, and the loop then stops because the positions are taken modulo
    // its size.
    for (int edit = 0; edit < edits && !text.empty(); ++edit) {
        const std::size_t at = random() % text.size();
        switch (random() % 5) {
        case 0:
            text.erase(at, 1 + random() % 12);
            break;
        case 1:
            // `tokens` must not be empty, since its size is the divisor.
            text.insert(at, tokens[random() % tokens.size()]);
            break;
        case 2:
            text[at] = static_cast<char>(random() % 256);
            break;
        case 3: {
            const std::size_t length = std::min<std::size_t>(1 + random() % 40, text.size() - at);
            text.insert(random() % text.size(), text.substr(at, length));
            break;
        }
        default:
            // An edit that lands on another character changes nothing but still counts.
            if (std::isdigit(static_cast<unsigned char>(text[at])))
                text[at] = static_cast<char>('0' + random() % 10);
            break;
        }
    }
    return text;
}
