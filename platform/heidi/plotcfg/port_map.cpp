/*
 * Maps port names to destination text and keeps the connect and send timeouts, all in one
 * process-wide record behind one lock. Names are folded to upper case before they are stored or
 * looked up. Destinations are checked when set, so what find returns from the map can be parsed
 * again. A name of the form IP_A.B.C.D works without an entry.
 */
#include <heidi/port_map.h>

#include "port_destination.h"

#include <map>
#include <mutex>

namespace {

constexpr char16_t Ip_Prefix[] = u"IP_";
constexpr int Default_Timeout_Ms = 10000;
constexpr const char* Raw_Printing_Port = "9100";

struct Port_Settings {
    std::mutex lock;
    std::map<std::u16string, std::string> destinations;
    int connect_timeout_ms = Default_Timeout_Ms;
    int send_timeout_ms = Default_Timeout_Ms;
};

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive together.
Port_Settings& settings() {
    static Port_Settings instance;
    return instance;
}

char16_t fold(char16_t c) {
    // Folds a to z only, independent of locale: "lpt1:" and "LPT1:" share one entry, while
    // accented letters stay distinct.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string key_of(const WCHAR* port) {
    std::u16string key;
    // A null name becomes an empty key, which set refuses and find does not match.
    for (const WCHAR* c = port ? port : u""; *c; ++c)
        key.push_back(fold(*c));
    return key;
}

// The address part of a port named "IP_A.B.C.D", as 8-bit text; empty for any other name.
std::string ip_port_address(const std::u16string& key) {
    const std::u16string prefix = Ip_Prefix;
    if (key.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::string address;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        // Refused before the cast, which could otherwise turn a wider character into an unrelated
        // 8-bit one.
        if (key[i] > 0x7F)
            return {};
        address.push_back(static_cast<char>(key[i]));
    }
    return parse_ipv4_address(address) ? address : std::string();
}

// A timeout of 0 would mean no limit at all to the socket layer.
int at_least_one(int milliseconds) {
    return milliseconds < 1 ? 1 : milliseconds;
}

} // namespace

namespace HT_Port_Map {

bool set(const WCHAR* port, const std::string& destination) {
    const std::u16string key = key_of(port);
    // Checked before the lock is taken, so a refused call leaves an earlier mapping of the same
    // port in place.
    if (key.empty() || !parse_port_destination(destination))
        return false;
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.destinations[key] = destination;
    return true;
}

// Removing an unknown port does nothing. A port named IP_A.B.C.D still resolves afterwards through
// the fallback in find.
void remove(const WCHAR* port) {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.destinations.erase(key_of(port));
}

void clear() {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.destinations.clear();
}

std::string find(const WCHAR* port) {
    const std::u16string key = key_of(port);
    {
        Port_Settings& s = settings();
        std::lock_guard guard(s.lock);
        auto it = s.destinations.find(key);
        // An explicit entry wins over the address in the name. The text is copied while the lock
        // is held, so a later remove cannot affect the caller.
        if (it != s.destinations.end())
            return it->second;
    }
    const std::string address = ip_port_address(key);
    // IP_A.B.C.D becomes "tcp:A.B.C.D:9100"; other unmapped names give an empty string.
    return address.empty() ? std::string() : "tcp:" + address + ":" + Raw_Printing_Port;
}

// Values below 1 are raised to 1. open_port reads the timeouts when it connects, so a change
// applies to later connections, not to one already open.
void set_connect_timeout(int milliseconds) {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.connect_timeout_ms = at_least_one(milliseconds);
}

void set_send_timeout(int milliseconds) {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.send_timeout_ms = at_least_one(milliseconds);
}

int get_connect_timeout() {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.connect_timeout_ms;
}

int get_send_timeout() {
    Port_Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.send_timeout_ms;
}

} // namespace HT_Port_Map
