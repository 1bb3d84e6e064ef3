#include "queue_sizes.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <cups/cups.h>

#include <cmath>

#include <win/text_conversion.h>

namespace {

// What the capability files' names say after the size name, in French and in Korean, and the
// source it means.
struct Source_Word {
    std::string_view word;
    int source;
    bool landscape;
};

constexpr Source_Word Source_Words[] = {
    {"_Portrait_Papier_roul.", 0, false},
    {"_Paysage_Papier_roul.", 0, true},
    {"_Eco._papier_roul.", 1, false},
    {"_Bac_feuille_\xC3\xA0_feuille", 2, false},
    {"_Alim_manuelle", 3, false},
    {"_\xEB\xA1\xA4_\xEC\x9A\xA9\xEC\xA7\x80(\xEC\x84\xB8\xEB\xA1\x9C)", 0, false}, // 롤_용지(세로)
    {"_\xEB\xA1\xA4_\xEC\x9A\xA9\xEC\xA7\x80(\xEA\xB0\x80\xEB\xA1\x9C)", 0, true}, // 롤_용지(가로)
    {"_\xEB\xA1\xA4_\xEC\x9A\xA9\xEC\xA7\x80_\xEC\xA0\x88\xEC\x95\xBD", 1, false}, // 롤_용지_절약
    {"_\xEB\x82\xB1\xEC\x9E\xA5_\xEA\xB8\x89\xEC\xA7\x80\xED\x95\xA8", 2, false}, // 낱장_급지함
    {"_\xEC\x88\x98\xEB\x8F\x99_\xEA\xB8\x89\xEC\xA7\x80", 3, false},             // 수동_급지
};

bool read_dimensions(const std::string& name, double& width, double& length) {
    const std::size_t open = name.rfind('(');
    if (open == std::string::npos)
        return false;
    char tail = 0;
    return std::sscanf(name.c_str() + open, "(%lf_x_%lf_mm%c", &width, &length, &tail) == 3 &&
           tail == ')' && width > 0 && length > 0;
}

// The Adobe standard name of the portrait sheet where it has one ("Tabloid" for ANSI B), else the
// capability file's name of the size; a landscape sheet adds "Rotated".
std::string keyword_of(std::string base, double width_mm, double length_mm, bool landscape) {
    if (landscape)
        std::swap(width_mm, length_mm);
    const pwg_media_t* standard = pwgMediaForSize(static_cast<int>(std::lround(width_mm * 100)),
                                                  static_cast<int>(std::lround(length_mm * 100)));
    if (standard && standard->ppd)
        base = standard->ppd;
    std::erase(base, '_');
    return landscape ? base + "Rotated" : base;
}

} // namespace

std::vector<Queue_Size> queue_sizes(const HT_Plotter_Definition& definition,
                                    Queue_Variant variant) {
    std::vector<Queue_Size> sizes;
    const auto capabilities = definition.get_plotter_capabilities();
    if (!capabilities)
        return sizes;
    const auto media = capabilities->get_media_capabilities();
    if (!media)
        return sizes;
    for (int i = 0; i < media->get_size_count(); ++i) {
        const auto size = media->get_size(i);
        Queue_Size queue;
        queue.name = win_text::utf16_to_utf8(size->get_name().c_str());
        if (!read_dimensions(queue.name, queue.width_mm, queue.length_mm))
            continue;
        const auto word = std::find_if(std::begin(Source_Words), std::end(Source_Words),
                                       [&](const Source_Word& source) {
                                           return queue.name.find(source.word) != std::string::npos;
                                       });
        if (word == std::end(Source_Words))
            continue;
        queue.keyword = keyword_of(queue.name.substr(0, queue.name.find(word->word)),
                                   queue.width_mm, queue.length_mm, word->landscape);
        queue.source = word->source;
        queue.area = size->get_printable_area();
        // A sheet's width runs across the printer; a hundredth of a millimetre is the names'
        // rounding.
        if (variant == Queue_Variant::narrow && queue.width_mm > Narrow_Printer_Width_Mm + 0.005)
            continue;
        sizes.push_back(std::move(queue));
    }
    return sizes;
}

long device_id_of(Queue_Variant variant) {
    return variant == Queue_Variant::narrow ? 0 : 2;
}
