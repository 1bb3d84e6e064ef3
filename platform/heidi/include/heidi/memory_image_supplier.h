// The host's supplier of a shared image it holds in memory: it answers each request with the
// rows asked for, in the pixel kind and bits the request names, marking transparent pixels
// (alpha 0 in a transparent image, or outside the request's clip points) with the request's
// key. One block is out at a time; a request it cannot serve gets a block whose first status
// value is 1.
#pragma once

#include <heidi/geometry.h>
#include <heidi/pixel_image.h>
#include <heidi/shared_image.h>

#include <memory>
#include <vector>

class HT_Memory_Image_Supplier {
public:
    // The picture's top-left pixel goes to the device point `top_left`; its columns and rows
    // become the supplier's rectangle, row 0 the bottom row of the picture.
    HT_Memory_Image_Supplier(std::shared_ptr<const HT_Pixel_Image> picture,
                             const HT_Int_Point& top_left, bool transparent);
    HT_Memory_Image_Supplier(const HT_Memory_Image_Supplier&) = delete;
    HT_Memory_Image_Supplier& operator=(const HT_Memory_Image_Supplier&) = delete;

    HT_Image_Supplier& get_record() { return m_record; }
    // Every request received, in order.
    const std::vector<HT_Image_Request>& get_requests() const { return m_requests; }
    bool has_block_out() const { return m_block_out; }

private:
    static HT_Image_Block* on_request(HT_Image_Request* request, void* user_data, void** extra);
    static void on_release(HT_Image_Block* block, void* user_data, void* extra);

    HT_Image_Block* deliver(const HT_Image_Request& request);
    bool fill_rows(const HT_Image_Request& request);

    std::shared_ptr<const HT_Pixel_Image> m_picture;
    HT_Image_Supplier m_record;
    std::vector<HT_Image_Request> m_requests;
    std::vector<BYTE> m_rows;
    HT_Image_Block m_block;
    // Answers a request that comes while m_block is out, leaving that block intact.
    HT_Image_Block m_refused;
    bool m_block_out = false;
};
