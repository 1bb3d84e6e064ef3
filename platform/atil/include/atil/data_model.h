// What a pixel of an image is: its size, and a data type code that the caller chooses and the
// image carries along. Images copy the model they are given, so a caller may delete its own
// model as soon as the image exists.
#pragma once

namespace Atil {

// Pixel sizes, by the codes callers pass for them.
enum class PixelType : int { k1Bit = 0, k8Bit = 1, k32Bit = 3 };

// 1, 8 or 32; 0 for a code that names no size this library stores.
int bitsPerPixel(PixelType type);

class DataModel {
public:
    DataModel(PixelType pixelType, int dataType);
    virtual ~DataModel();

    virtual DataModel* clone() const;

    PixelType pixelType() const { return m_pixelType; }
    int bitsPerPixel() const { return Atil::bitsPerPixel(m_pixelType); }
    int dataType() const { return m_dataType; }

protected:
    DataModel(const DataModel&) = default;
    DataModel& operator=(const DataModel&) = delete;

private:
    PixelType m_pixelType;
    int m_dataType;
};

} // namespace Atil
