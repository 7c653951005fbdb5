/*
 * Maps durations, note figures and octaves to display texts, each looked up through ydinteksti on
 * every call, so no result is kept here.
 */
#include "SarvuYdin/malli/nimitykset.h"

#include "SarvuYdin/alusta/kaannos.h"

QString nimi(Kesto kesto)
{
    switch (kesto) {
    case Kesto::koko: return ydinteksti("Kokonuotti");
    case Kesto::puoli: return ydinteksti("Puolinuotti");
    case Kesto::neljäsosa: return ydinteksti("Neljäsosa");
    case Kesto::kahdeksasosa: return ydinteksti("Kahdeksasosa");
    }
    // The switch has no default, so a value outside the enumeration ends here and gives a null
    // string.
    return {};
}

QString nimi(Muoto muoto)
{
    switch (muoto) {
    case Muoto::risti: return ydinteksti("Risti");
    case Muoto::neliö: return ydinteksti("Neliö");
    case Muoto::ympyrä: return ydinteksti("Ympyrä");
    case Muoto::kolmio: return ydinteksti("Kolmio");
    case Muoto::vinoneliö: return ydinteksti("Vinoneliö");
    }
    return {};
}

QString nimi(Oktaavi oktaavi)
{
    // The lines starting with a colon are notes for translators that Qt's text extraction picks
    // up; keep each directly above its string.
    switch (oktaavi) {
    //: oktaavialan nimi
    case Oktaavi::iso: return ydinteksti("iso");
    //: oktaavialan nimi
    case Oktaavi::pieni: return ydinteksti("pieni");
    //: oktaavialan nimi
    case Oktaavi::yksiviivainen: return ydinteksti("yksiviivainen");
    //: oktaavialan nimi
    case Oktaavi::kaksiviivainen: return ydinteksti("kaksiviivainen");
    //: oktaavialan nimi
    case Oktaavi::kolmiviivainen: return ydinteksti("kolmiviivainen");
    }
    return {};
}
