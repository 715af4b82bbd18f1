// A loadable module that stands in for an accelerator's plug-in.
extern "C" int KorvelTestModule() {
    return 1;
}
