// Chord symbols and progressions: the symbol reader, the typing buffer and the
// progression line, fed the same text. Refusals are fine; crashes and hangs
// are not. A progression that reads is written back and read again.

#include "SarvuYdin/malli/sointukirjoitus.h"
#include "SarvuYdin/malli/sointukulku.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QString teksti = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(koko));
    if (const std::optional<Sointu> sointu = sointuMerkistä(teksti))
        (void)sointuMerkistä(sointu->nimi);
    (void)onSointumerkki(teksti);
    (void)siistittySointumerkki(teksti);

    Sointukirjoitus kirjoitus;
    for (qsizetype i = 0; i < teksti.size(); ++i)
        kirjoitus.lisää(teksti.mid(i, 1));
    (void)kirjoitus.vahvista();

    try {
        Kappale kappale;
        for (const QList<Tahdinsointu>& soinnut : Sointukulku::jäsennä(teksti, kappale.tahtilaji)) {
            Tahti tahti;
            tahti.soinnut = soinnut;
            kappale.tahdit.append(tahti);
        }
        (void)Sointukulku::jäsennä(sointukulkuTekstinä(kappale), kappale.tahtilaji);
    } catch (const Syötevirhe&) {
    }
    return 0;
}
