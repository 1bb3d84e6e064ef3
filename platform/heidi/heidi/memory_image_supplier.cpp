/*
 * Serves rectangles of an in-memory picture as image blocks through the request and release
 * callbacks set in m_record. Each request is logged and rendered into the single m_rows buffer at
 * the requested depth, with transparent or clipped pixels replaced by a key or background value.
 * One filled block can be out at a time, because refilling m_rows would change pixels still in
 * use; until its release, further requests are refused. The record holds the supplier's address,
 * so the supplier must not move while the record is in use.
 */
#include <heidi/memory_image_supplier.h>

#include <heidi/contour_set.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

constexpr BYTE Key_Rgb[3] = {42, 78, 87};

// Bits 16 to 23 of the color are compared with the first palette byte and the low bits with the
// third. The top byte takes no part.
std::int64_t distance(DWORD color, const BYTE* rgb) {
    std::int64_t sum = 0;
    const int channels[3] = {static_cast<int>((color >> 16) & 0xFF),
                             static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF)};
    for (int i = 0; i < 3; ++i) {
        const std::int64_t d = channels[i] - rgb[i];
        sum += d * d;
    }
    return sum;
}

// Rows are padded to a multiple of 4 bytes: 33 pixels at 1 bit take 8 bytes, and 5 pixels at 8
// bits also take 8. A 2-bit request uses a whole byte for each pixel, as fill_rows writes it.
std::int64_t stride_of(const HT_Image_Request& request, std::int64_t width) {
    if (request.bits_per_pixel == 32)
        return 4 * width;
    const std::int64_t bits = request.bits_per_pixel == 1 ? width : 8 * width;
    return ((bits + 31) / 8) & ~std::int64_t{3};
}

int palette_size(WORD bits) {
    return bits == 1 ? 2 : bits == 2 ? 4 : 256;
}

// The clip points of a request as a region: split by the contour lengths when the request
// names them and they add up, else one contour.
std::optional<HT_Contour_Set_Data> clip_of(const HT_Image_Request& request) {
    if (!request.clip_points || request.clip_value_1 <= 0)
        return std::nullopt;
    const LONG count = request.clip_value_1;
    // clip_value_2 carries the address of the contour lengths as an integer; a null address leads
    // to one contour.
    const LONG* lengths =
        reinterpret_cast<const LONG*>(static_cast<std::uintptr_t>(request.clip_value_2));
    std::vector<LONG> split;
    // Reading stops as soon as the lengths reach the point count, so no entry beyond the needed
    // ones is touched.
    for (LONG sum = 0; lengths && sum < count; sum += split.back()) {
        if (lengths[split.size()] <= 0)
            break;
        split.push_back(lengths[split.size()]);
    }
    // With 7 points, lengths 4 and 3 give two contours, while 4 and 5 add up to 9 and fall back to
    // a single contour of 7.
    if (std::accumulate(split.begin(), split.end(), std::int64_t{0}) != count)
        split.assign(1, count);
    std::vector<std::vector<HT_DC_Point>> contours;
    const LONG* point = request.clip_points;
    for (LONG length : split) {
        contours.emplace_back();
        for (LONG i = 0; i < length; ++i, point += 2)
            contours.back().push_back(
                HT_DC_Point{static_cast<float>(point[0]), static_cast<float>(point[1]), 0.0f});
    }
    return HT_Contour_Set_Data(contours);
}

} // namespace

HT_Memory_Image_Supplier::HT_Memory_Image_Supplier(std::shared_ptr<const HT_Pixel_Image> picture,
                                                   const HT_Int_Point& top_left, bool transparent)
    : m_picture(std::move(picture)) {
    m_record.x0 = 0;
    m_record.y0 = 0;
    m_record.x1 = m_picture->width - 1;
    m_record.y1 = m_picture->height - 1;
    m_record.request = on_request;
    m_record.release = on_release;
    m_record.transform[2] = top_left.x;
    // Source rows count upward from the bottom of the picture. For height 10 and top_left.y 50 the
    // offset is 41, so at unit scale the top row, 9, lands on 50.
    m_record.transform[5] = static_cast<double>(top_left.y) - (m_picture->height - 1);
    m_record.transparent = transparent ? 1 : 0;
    m_record.user_data = this;
}

HT_Image_Block* HT_Memory_Image_Supplier::on_request(HT_Image_Request* request, void* user_data,
                                                     void**) {
    return static_cast<HT_Memory_Image_Supplier*>(user_data)->deliver(*request);
}

void HT_Memory_Image_Supplier::on_release(HT_Image_Block* block, void* user_data, void*) {
    auto* self = static_cast<HT_Memory_Image_Supplier*>(user_data);
    // Releasing the refusal block must not mark the buffer free, since the real block may still be
    // out.
    if (block == &self->m_block)
        self->m_block_out = false;
}

HT_Image_Block* HT_Memory_Image_Supplier::deliver(const HT_Image_Request& request) {
    m_requests.push_back(request);
    if (m_block_out) {
        // The refusal has its own block, which leaves the one in use unchanged.
        m_refused = HT_Image_Block{};
        m_refused.status[0] = 1;
        return &m_refused;
    }
    m_block = HT_Image_Block{};
    // The consistency check comes first because color_at indexes the pixels unchecked. On failure
    // m_block_out stays false, so the next request is served without a release.
    if (!m_picture->is_consistent() || !fill_rows(request)) {
        m_block.status[0] = 1;
        return &m_block;
    }
    m_block.rows = m_rows.data();
    m_block.stride = static_cast<LONG>(
        stride_of(request, request.rectangle[2] - std::int64_t{request.rectangle[0]} + 1));
    m_block_out = true;
    return &m_block;
}

bool HT_Memory_Image_Supplier::fill_rows(const HT_Image_Request& request) {
    const LONG x0 = request.rectangle[0], first = request.rectangle[1];
    const LONG x1 = request.rectangle[2], last = request.rectangle[3];
    const WORD bits = request.bits_per_pixel;
    // Rectangle edges are inclusive and must lie within the picture; nothing is clipped to fit.
    if (x0 < 0 || x0 > x1 || x1 >= m_picture->width || first < 0 || first > last ||
        last >= m_picture->height)
        return false;
    if (bits != 1 && bits != 2 && bits != 8 && bits != 32)
        return false;
    if (bits != 32 && !request.palette)
        return false;
    const std::int64_t width = std::int64_t{x1} - x0 + 1;
    const std::int64_t stride = stride_of(request, width);
    const std::int64_t rows = std::int64_t{last} - first + 1;
    // Zero filling matters for 1-bit rows, where the loop only sets bits, and it also clears the
    // padding.
    m_rows.assign(static_cast<std::size_t>(stride * rows), 0);

    const std::optional<HT_Contour_Set_Data> clip = clip_of(request);
    const double* t = request.transform;
    std::unordered_map<DWORD, BYTE> known;
    // Finds the palette index for a visible pixel. Only the 8-bit search is worth remembering, as
    // it scans the palette; its map key omits the top byte, which distance ignores too.
    auto index_of = [&](DWORD color) -> BYTE {
        if (bits == 8)
            if (auto hit = known.find(color & 0xFFFFFF); hit != known.end())
                return hit->second;
        // The background index remains the answer if no candidate is within the palette.
        int best = request.background.index;
        std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
        auto consider = [&](int index) {
            if (index < 0 || index >= palette_size(bits))
                return;
            const std::int64_t d = distance(color, request.palette + 3 * index);
            if (d < best_distance) {
                best_distance = d;
                best = index;
            }
        };
        // At 8 bits the transparent key is left out, so that a visible pixel does not turn
        // transparent. The smaller depths choose between background and foreground; background is
        // tried first and wins a tie.
        if (bits == 8) {
            for (int index = 0; index < 256; ++index)
                if (index != request.transparent_key.index)
                    consider(index);
            known.emplace(color & 0xFFFFFF, static_cast<BYTE>(best));
        } else {
            consider(request.background.index);
            consider(request.foreground.index);
        }
        return static_cast<BYTE>(best);
    };

    for (std::int64_t i = 0; i < rows; ++i) {
        // Output runs from the highest source row down, while picture rows count from the top.
        // With height 10 and last 9, the first output row is source row 9, which is picture row 0.
        const std::int64_t source_row = last - i;
        const LONG picture_row = static_cast<LONG>(m_picture->height - 1 - source_row);
        BYTE* out = &m_rows[static_cast<std::size_t>(i * stride)];
        for (std::int64_t j = 0; j < width; ++j) {
            const std::int64_t column = x0 + j;
            const DWORD color = m_picture->color_at(static_cast<LONG>(column), picture_row);
            // The request's transform gives the position that is tested against the clip region.
            const double x = t[0] * column + t[1] * source_row + t[2];
            const double y = t[3] * column + t[4] * source_row + t[5];
            const bool hidden =
                (m_record.transparent && (color >> 24) == 0) ||
                (clip && !clip->point_inside(static_cast<float>(x), static_cast<float>(y), 0.0f));
            switch (bits) {
            case 32: {
                BYTE* p = out + 4 * j;
                if (hidden) {
                    p[0] = Key_Rgb[0], p[1] = Key_Rgb[1], p[2] = Key_Rgb[2], p[3] = 0;
                } else {
                    // Bits 16 to 23 go out first, the reverse of the order in which the three
                    // channels are packed in the DWORD.
                    p[0] = static_cast<BYTE>(color >> 16), p[1] = static_cast<BYTE>(color >> 8);
                    p[2] = static_cast<BYTE>(color), p[3] = static_cast<BYTE>(color >> 24);
                }
                break;
            }
            case 8:
                out[j] =
                    hidden ? static_cast<BYTE>(request.transparent_key.index) : index_of(color);
                break;
            case 2:
                // At this depth a hidden pixel is index 0, whatever the background index is.
                out[j] = hidden ? 0 : index_of(color);
                break;
            case 1:
                // The leftmost pixel is the highest bit: j 10 sets 0x20 in the second byte.
                if ((hidden ? request.background.index : index_of(color)) == 1)
                    out[j / 8] |= static_cast<BYTE>(0x80 >> (j % 8));
                break;
            }
        }
    }
    return true;
}
