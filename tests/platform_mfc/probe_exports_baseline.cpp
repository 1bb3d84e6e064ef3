// The same kind of module as the probe, without the framework: what it exports is what any
// module built this way exports.
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT void* probe_module_state() {
    return nullptr;
}
