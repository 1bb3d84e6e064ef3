// Some tests ask for more memory than a 32-bit process can have and expect a refusal; under
// AddressSanitizer an allocation that fails must also just return null for them to see it.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
