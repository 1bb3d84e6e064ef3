/*
 * Maps pixel types to their widths in bits, 0 for a value outside the enumeration, and copies
 * models to the heap for the caller to own.
 */
#include <atil/data_model.h>

namespace Atil {

int bitsPerPixel(PixelType type) {
    switch (type) {
    case PixelType::k1Bit:
        return 1;
    case PixelType::k8Bit:
        return 8;
    case PixelType::k32Bit:
        return 32;
    }
    return 0;
}

DataModel::DataModel(PixelType pixelType, int dataType)
    : m_pixelType(pixelType), m_dataType(dataType) {}

DataModel::~DataModel() = default;

DataModel* DataModel::clone() const {
    return new DataModel(*this);
}

} // namespace Atil
