// Fuzz target: any bytes through the XML tree and its queries.
#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <cstddef>
#include <cstdint>

// Malformed input may end only in XmlPuu::Virhe; an exception of another type leaves the function
// uncaught and stops the fuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const XmlPuu::Dokumentti d = XmlPuu::jäsennä(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const XmlElementti& juuri = d.juuri();
        (void)juuri.kaikki(u"a").size();
        (void)juuri.etsi(u"b");
        (void)juuri.teksti();
        // Each child's text comes from the input, so both number readers also meet text that is no
        // number.
        for (const XmlElementti* e : juuri.lapset) {
            (void)XmlPuu::kokonaisluku(e->teksti());
            (void)XmlPuu::desimaaliluku(e->teksti());
        }
    } catch (const XmlPuu::Virhe&) {
    }
    return 0;
}
