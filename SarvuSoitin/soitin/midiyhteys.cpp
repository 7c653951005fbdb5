// Key messages out of a stream of MIDI bytes.

#include "SarvuSoitin/soitin/midiyhteys.h"

void Midiyhteys::pura(std::span<const std::uint8_t> tavut, double aika, std::vector<Saapunut>& ulos)
{
    size_t i = 0;
    while (i < tavut.size()) {
        const std::uint8_t tila = tavut[i];
        if (!(tila & 0x80)) {
            ++i; // a data byte without its status
            continue;
        }
        const std::uint8_t tyyppi = tila & 0xF0;
        if ((tyyppi == 0x80 || tyyppi == 0x90) && i + 2 < tavut.size() && !(tavut[i + 1] & 0x80)
            && !(tavut[i + 2] & 0x80)) {
            if (const std::optional<MidiViesti> v = MidiViesti::tavuista(tavut.subspan(i, 3)))
                ulos.push_back({*v, aika});
            i += 3;
            continue;
        }
        ++i;
        // Skip the data bytes of any other message.
        while (i < tavut.size() && !(tavut[i] & 0x80))
            ++i;
    }
}

bool Midiyhteys::läpivienti(const QString& lähde)
{
    // The kernel names the port "Midi Through Port-N" whatever the language.
    return lähde.startsWith(QLatin1String("Midi Through"));
}

QStringList Midiyhteys::koskettimet(const QStringList& lähteet)
{
    QStringList tulos;
    for (const QString& lähde : lähteet)
        if (!läpivienti(lähde))
            tulos.append(lähde);
    return tulos;
}
