/*
 * Takes over the chosen size's name, printable area and flag together.
 */
#include <heidi/media_configuration.h>

void HT_Media_Configuration::select_size(const HT_Media_Size& size) {
    m_size_name = size.get_name();
    m_area = size.get_printable_area();
    m_size_flag = size.get_size_flag();
}
