// Default options of the sanitizer runtime, compiled into every sanitized executable.
//
// GCC 12's AddressSanitizer hooks __tls_get_addr and, when a dynamic TLS block starts at page
// offset 16, guesses that an old-glibc header sits in front of it. llvmpipe's libLLVM has such a
// block, so depending on the heap layout (Mesa's shader cache, the number of CPUs) LeakSanitizer's
// tracer scans a bogus range at exit and dies with signal 11 after every test has passed. Not
// intercepting __tls_get_addr removes the guess; nothing we test relies on it. Living in the
// executable itself, the default holds for direct runs and for tests that set ASAN_OPTIONS of their
// own (the environment only overrides the options it names).
extern "C" const char* __asan_default_options();  // NOLINT(bugprone-reserved-identifier)

extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "intercept_tls_get_addr=0";
}
