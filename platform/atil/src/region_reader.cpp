#include <atil/region_reader.h>

#include "image_link.h"
#include "row_transfer.h"

namespace Atil {

RegionReader::RegionReader(std::shared_ptr<detail::ImageLink> link, Offset origin, Size size,
                           std::size_t rowBytes)
    : m_link(std::move(link)), m_origin(origin), m_size(size), m_rowBytes(rowBytes) {}

RegionReader::~RegionReader() = default;

bool RegionReader::rowsLeft() const {
    return m_link->store && m_nextRow < m_size.height;
}

bool RegionReader::readNextRow(DataBuffer& row) {
    if (!rowsLeft() || row.size() < m_rowBytes)
        return false;
    detail::readRow(*m_link->store, m_origin.y + m_nextRow, m_origin.x, m_size.width, row.data(),
                    m_nextRow + 1 == m_size.height);
    ++m_nextRow;
    return true;
}

} // namespace Atil
