#pragma once
// Included once, by the test main of each test program (a static library alone would not be linked in).
// Sanitizer settings of the test programs when the environment gives none (scripts/test.sh sets the same).
// intercept_tls_get_addr=0: the leak checker otherwise crashes scanning the toolkit's dynamic TLS blocks.
extern "C" {
const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:"
         "intercept_tls_get_addr=0";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// __argz_add_sep: glibc 2.36 newlocale keeps the search list it builds from LOCPATH (locales compiled for tests).
const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus\nleak:__argz_add_sep\n"; }
}
