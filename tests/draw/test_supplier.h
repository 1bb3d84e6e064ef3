// A shared-image supplier that keeps a byte copy of every request record as it arrived and
// answers with rows it was given: one row repeated for every row asked for (stride 0).
#pragma once

#include <heidi/shared_image.h>

#include <array>
#include <cstring>
#include <vector>

using Request_Bytes = std::array<BYTE, sizeof(HT_Image_Request)>;

class Test_Supplier {
public:
    Test_Supplier(LONG x0, LONG y0, LONG x1, LONG y1);
    Test_Supplier(const Test_Supplier&) = delete;
    Test_Supplier& operator=(const Test_Supplier&) = delete;

    HT_Image_Supplier record;
    std::vector<BYTE> row;
    // Requests answered with a block; later ones get none.
    int blocks_left = 1 << 30;
    WORD block_status[2] = {0, 0};
    // Written into the request's bits per pixel before answering, when not 0.
    WORD rewrite_bits = 0;

    std::vector<Request_Bytes> requests;
    // What the palette and clip point addresses of each request held while it was made.
    std::vector<std::vector<BYTE>> palettes;
    std::vector<std::vector<LONG>> clip_points;
    std::vector<BYTE> outstanding_at_request;
    std::vector<BYTE> outstanding_at_release;

    template <typename T> static T field(const Request_Bytes& bytes, std::size_t offset) {
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }

private:
    static HT_Image_Block* on_request(HT_Image_Request* request, void* user_data, void** extra);
    static void on_release(HT_Image_Block* block, void* user_data, void* extra);

    HT_Image_Block m_block;
};
