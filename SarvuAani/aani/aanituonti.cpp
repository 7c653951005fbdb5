/*
 * Turns a chord analysis into editable text and the text back into a song. Going out, the analysed
 * chords are divided into bars, the uncertain bars are numbered and the bars are written as text.
 * Coming back, the core parses the text line by line and its chords are placed into the bars of a
 * new chord sheet, followed by the remarks. The two directions share no state, so the caller must
 * carry the uncertain bar numbers from one to the other.
 */
#include "SarvuAani/aani/aanituonti.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuAani/aani/savellajiarvio.h"
#include "SarvuYdin/malli/sointukulku.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace Aanituonti {

std::pair<QString, QList<int>> sointukulku(const Sointuanalyysi& analyysi, const Tahtilaji& tahtilaji,
                                           int kohotahti)
{
    // This one chord list feeds the bar division, while the choice between flat and sharp names
    // comes from a key estimated over the frames. The spelling is thus the same in every bar of
    // the text.
    const auto soinnut = analyysi.soinnut();
    const int iskuja = tahtilaji.iskuja();
    const auto tahdit = Tahtijako::jaa(soinnut, iskuja, kohotahti, tahtilaji.sointuPuolivälissä());
    QList<int> epävarmat;
    for (size_t i = 0; i < tahdit.size(); ++i)
        if (tahdit[i].epävarma)
            epävarmat.append(static_cast<int>(i) + 1);
    const bool alennuksin = Sävellajiarvio::arvioi(analyysi.kehykset).käyttääAlennuksia();
    return {teksti(tahdit, alennuksin), epävarmat};
}

QString teksti(std::span<const Tahtisoinnut> tahdit, bool alennuksin)
{
    QStringList rivit;
    QStringList rivi;
    for (const Tahtisoinnut& tahti : tahdit) {
        QStringList soinnut;
        for (const auto& sointu : {tahti.alku, tahti.puoliväli})
            if (sointu)
                soinnut.append(sointu->sointu(alennuksin).nimi);
        // A bar without chords still gets a placeholder, since dropping it would shift the numbers
        // of the bars after it.
        rivi.append(soinnut.isEmpty() ? Sointukulku::tyhjäTahti : soinnut.join(u' '));
        if (rivi.size() == 4) {
            rivit.append(rivi.join(QStringLiteral(" | ")));
            rivi.clear();
        }
    }
    // Writes out a last line of fewer than four bars: nine bars give lines of 4, 4 and 1.
    if (!rivi.isEmpty())
        rivit.append(rivi.join(QStringLiteral(" | ")));
    return rivit.join(u'\n');
}

Epävarmuus katkeamishuomautus(double sekuntia)
{
    // Limiting the value comes before the cast, because converting a non-finite or too large
    // double to an integer is undefined. Fractions are cut off: 125.9 s becomes 125 and reads
    // 2:05.
    const auto kokonaiset = static_cast<qint64>(std::isfinite(sekuntia) ? std::clamp(sekuntia, 0.0, 1e9) : 0.0);
    const QString kohta =
        QStringLiteral("%1:%2").arg(kokonaiset / 60).arg(kokonaiset % 60, 2, 10, QLatin1Char('0'));
    return {.viesti = aaniteksti("Tiedosto katkesi kohdassa %1. Soinnut on tunnistettu siihen asti.", kohta),
            .lähde = Epävarmuus::Lähde::ai};
}

Kappale kappale(const QString& teksti, const Tahtilaji& tahtilaji, const QString& nimi, const Sävellaji& sävellaji,
                const QList<int>& epävarmat, std::optional<double> katkesi)
{
    Kappale tulos = uusiSointulehti(nimi, tahtilaji);
    tulos.sävellaji = sävellaji;
    tulos.tahdit.clear();

    static const QRegularExpression rivinvaihdot(
        QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
    // A Windows line end splits twice and leaves an empty piece between, which the empty-line test
    // skips.
    for (const QString& raaka : teksti.split(rivinvaihdot)) {
        const QString rivi = raaka.trimmed();
        if (rivi.isEmpty())
            continue;
        for (const QList<Tahdinsointu>& soinnut : Sointukulku::jäsennä(rivi, tahtilaji)) {
            const auto indeksi = static_cast<int>(tulos.tahdit.size());
            // The bar has to exist before its chords are placed, as they are addressed by its
            // index.
            tulos.tahdit.append(tyhjäTahti(tulos, 1));
            for (const Tahdinsointu& sointu : soinnut)
                sijoitaSointu(tulos, sointu.sointu, indeksi, Sointusijoitus{.isku = sointu.isku});
        }
        // last() needs a non-empty list, and a line may have given no bars.
        if (!tulos.tahdit.isEmpty())
            tulos.tahdit.last().rivinvaihto = true;
    }
    if (tulos.tahdit.isEmpty())
        throw Syötevirhe(aaniteksti("Sointuja ei löytynyt."), aaniteksti("Kirjoita soinnut muodossa C | F G | C."));

    tulos.epävarmuudet.clear();
    tulos.epävarmuudet.append(
        {.viesti = aaniteksti("Soinnut tunnistettiin äänestä. Tunnistus ei ole koskaan täydellinen: kuuntele ja korjaa."),
         .lähde = Epävarmuus::Lähde::ai});
    if (!epävarmat.isEmpty()) {
        QStringList numerot;
        for (int numero : epävarmat)
            numerot.append(QString::number(numero));
        // The remark is tied to the first uncertain bar but names them all: for 3 and 7 it sits at
        // bar 3 and lists "3, 7".
        tulos.epävarmuudet.append({.tahti = epävarmat.first(),
                                   .viesti = aaniteksti("Epävarmat soinnut tahdeissa %1.", numerot.join(QStringLiteral(", "))),
                                   .lähde = Epävarmuus::Lähde::ai});
    }
    if (katkesi)
        tulos.epävarmuudet.append(katkeamishuomautus(*katkesi));
    return tulos;
}

} // namespace Aanituonti
