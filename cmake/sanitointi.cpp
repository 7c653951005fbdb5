// Linked into every test program of the sanitizer build (TESSIVO_SANITIZERS):
// the leaks that LeakSanitizer is not to count, all inside libraries outside
// this project that keep or lose memory by their own design.
extern "C" const char* __lsan_default_suppressions()
{
    // PDFium, inside QtPdf, keeps part of a document whose loading failed.
    return "leak:libQt6Pdf.so\n";
}
