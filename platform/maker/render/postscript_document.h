// The document structure of a job's stream: one document per job, one page per document.
#pragma once

#include "output_stream.h"
#include "page_geometry.h"

#include <string_view>

struct Document_Identity {
    std::string_view title;
    std::string_view user;
};

// Header comments and the prolog; the job's records follow as setup comments.
void write_document_start(Output_Stream& out, const Page_Geometry& page,
                          const Document_Identity& identity);
void write_document_setup(Output_Stream& out, const Page_Geometry& page);
// The page's records follow as page setup comments.
void write_page_start(Output_Stream& out);
void write_page_setup(Output_Stream& out, const Page_Geometry& page);
void write_page_end(Output_Stream& out);
void write_document_end(Output_Stream& out, int pages);
