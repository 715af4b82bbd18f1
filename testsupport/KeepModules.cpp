// Preloaded into programs that tests start under AddressSanitizer: shared
// libraries stay loaded to the end, so that LeakSanitizer still sees the
// globals of a library unloaded at exit (the GL driver's), and names it.
extern "C" int dlclose(void*) {
    return 0;
}
