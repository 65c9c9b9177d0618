// Options the sanitizers start with in every program and test of a sanitizer build, so that a
// run needs no environment: leak checks on, undefined behaviour stops the program with a stack,
// and the findings inside system libraries listed in this folder's suppression files are skipped.
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment still override single options.
// Also keeps every loaded library mapped until the end (see dlclose below).

#define GRIDDAY_VISIBLE extern "C" __attribute__((visibility("default"), used))

GRIDDAY_VISIBLE const char* __asan_default_options() { return "detect_leaks=1"; }

GRIDDAY_VISIBLE const char* __lsan_default_options() {
  // print_suppressions=0: a clean run writes nothing, so any report file is a finding.
  return "print_suppressions=0:suppressions=" GRIDDAY_SANITIZE_DIR "/lsan.supp";
}

GRIDDAY_VISIBLE const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:suppressions=" GRIDDAY_SANITIZE_DIR "/ubsan.supp";
}

// The GL driver (Mesa's swrast_dri.so, with LLVM) is unloaded while the program exits, before the
// leak check runs: what only the driver's own globals pointed at then looks leaked, from an
// "<unknown module>" that no suppression can name. Libraries stay loaded in a sanitizer build, so
// the check sees the driver's memory as it is, still referenced. (Exported with
// --export-dynamic-symbol, so the libraries' own calls land here.)
GRIDDAY_VISIBLE int dlclose(void*) { return 0; }
