#include <atil/row_converter.h>

namespace Atil {

RowConverter::~RowConverter() = default;

} // namespace Atil
