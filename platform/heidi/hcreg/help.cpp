/*
 * Appends each help request to one process-wide list, storing null strings as empty; a host reads
 * that list by reference and clears it.
 */
#include <heidi/hcreg.h>

namespace {

std::vector<Host_Help_Request>& requests() {
    static std::vector<Host_Help_Request> shown;
    return shown;
}

} // namespace

void _DoHtmlHelp(const WCHAR* file, const WCHAR* topic, int command) {
    requests().push_back({file ? file : u"", topic ? topic : u"", command});
}

const std::vector<Host_Help_Request>& Host_Help_Requests() {
    return requests();
}

void Host_Clear_Help_Requests() {
    requests().clear();
}
