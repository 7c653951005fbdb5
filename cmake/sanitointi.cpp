// Linked into every test program of the sanitizer build (TESSIVO_SANITIZERS):
// the leaks that LeakSanitizer is not to count, all inside libraries outside
// this project that keep or lose memory by their own design.
extern "C" const char* __lsan_default_suppressions()
{
    // PDFium, inside QtPdf, keeps part of a document whose loading failed.
    // SANE's test backend loses the buffer of a reader thread it cancels.
    // Qt's D-Bus keeps the replies of calls still pending at the end (the
    // keyring's). Fontconfig keeps its patterns until FcFini(), which Qt
    // never calls.
    return "leak:libQt6Pdf.so\n"
           "leak:libsane-test.so\n"
           "leak:libQt6DBus.so\n"
           "leak:libfontconfig.so\n";
}

// Libraries loaded at run time (SANE's scanner backends, Qt's plugins) stay
// loaded: LeakSanitizer names the library of a leak only while it is there,
// and a leak inside a library outside this project is then suppressed above
// by its name instead of failing the test as an unknown frame.
extern "C" int dlclose(void*)
{
    return 0;
}
