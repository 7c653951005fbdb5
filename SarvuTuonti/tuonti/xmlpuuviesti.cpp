#include "SarvuTuonti/tuonti/xmlpuuviesti.h"

#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/lainaus.h"

namespace XmlPuu {

std::optional<Syötevirhe> selitys(const Virhe& virhe)
{
    switch (virhe.syy) {
    case Virhe::Syy::kelvoton:
        return std::nullopt;
    case Virhe::Syy::määrittelyt:
        // Notation programs write a score without an internal subset: the
        // file is whole, only made by hand or by a tool that adds to it.
        return Syötevirhe(tuontiteksti("Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue."),
                          tuontiteksti("Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi. Tavallinen MusicXML-tallennus ei kirjoita näitä määrittelyjä."));
    case Virhe::Syy::merkistö:
        return Syötevirhe(tuontiteksti("Tiedoston merkistöä %1 ei voi lukea.", Lainaus::lainattu(virhe.merkistö)),
                          tuontiteksti("Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi UTF-8-merkistöllä."));
    }
    return std::nullopt;
}

} // namespace XmlPuu
