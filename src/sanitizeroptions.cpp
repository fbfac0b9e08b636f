// Linked into every program and test of a sanitized build: a finding stops the program with a
// report and a failing exit, so that no test passes over one. The environment's
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override these.

extern "C" {

const char* __asan_default_options() {
    return "abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:"
           "check_initialization_order=1:detect_leaks=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "suppressions=" TESSERA_LSAN_SUPPRESSIONS;
}

}
