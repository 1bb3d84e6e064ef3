/*
 * Prints a plug-in's error report as labelled lines, one a field, followed by its trace entries in
 * index order.
 */
#include "cli/report_printer.h"

#include <ostream>

#include <win/text_conversion.h>

namespace {

const char* report_class(const HT_Exception& report) {
    // The severe class is tested first, so that a severe error which is also an HT_Error keeps its
    // narrower name.
    if (dynamic_cast<const HT_Severe_Error*>(&report))
        return "HT_Severe_Error";
    if (dynamic_cast<const HT_Error*>(&report))
        return "HT_Error";
    return "HT_Exception";
}

// A null text prints as an empty field.
std::string utf8(const WCHAR* text) {
    return win_text::utf16_to_utf8(text ? text : u"");
}

} // namespace

void print_error_report(std::ostream& out, const HT_Exception& report) {
    out << "error report: " << report_class(report) << " (severity " << report.severity() << ")\n"
        << "  id:       " << report.message_id() << '\n'
        << "  message:  " << win_text::utf16_to_utf8(report.message_text()) << '\n'
        << "  location: " << utf8(report.location()) << '\n'
        << "  detail:   " << utf8(report.detail()) << '\n'
        << "  stamp:    " << utf8(report.stamp()) << '\n';
    for (int i = 0; i < report.trace_count(); ++i)
        out << "  trace:    " << utf8(report.trace(i)) << '\n';
}
