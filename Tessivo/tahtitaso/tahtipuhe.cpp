#include "Tessivo/tahtitaso/tahtipuhe.h"

#include "SarvuPiirto/piirto/saavutettavuus.h"
#include "SarvuPiirto/piirto/sointulaatikko.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"

#include <QLocale>

namespace {

QString paikkojenKuvaus(const QList<Tahtiasettelu::Paikka>& paikat, bool tavuineen)
{
    QStringList osat;
    for (const Tahtiasettelu::Paikka& p : paikat)
        if (const QString k = Saavutettavuus::kuvaa(p, true, tavuineen); !k.isEmpty())
            osat.append(k);
    return osat.join(QStringLiteral(", "));
}

} // namespace

QString tahdinPuheNimi(const Tahtiasettelu& tahti, const Kappale& kappale)
{
    QStringList osat{kappale.tahdinNimi(tahti.indeksi)};
    const bool kappaleessa = tahti.indeksi >= 0 && tahti.indeksi < kappale.tahdit.size();
    if (kappaleessa)
        if (const QString s = sanat(kappale, tahti.indeksi); !s.isEmpty())
            osat.append(s);
    if (tahti.sävelraitaY)
        if (const QString s = paikkojenKuvaus(tahti.paikat, false); !s.isEmpty())
            osat.append(s);
    if (kappaleessa && !kappale.tahdit.at(tahti.indeksi).soinnut.isEmpty()) {
        QStringList soinnut;
        for (const Tahdinsointu& s : kappale.tahdit.at(tahti.indeksi).soinnut)
            soinnut.append(kuvaus(s.sointu));
        osat.append(QStringLiteral("soinnut ") + soinnut.join(QStringLiteral(", ")));
    }
    for (const Tahtiasettelu::Raitakaista& kaista : tahti.lisäkaistat)
        if (const QString s = paikkojenKuvaus(kaista.paikat, true); !s.isEmpty())
            osat.append(kappale.raidanNimi(kaista.raita) + QStringLiteral(": ") + s);
    osat.append(tahti.kertauskuvaus());
    if (tahti.epävarma && tahti.kestoselitys)
        osat.append(*tahti.kestoselitys);
    return osat.join(QStringLiteral(": "));
}

QString tahdinPuheArvo(const Tahtikerros& kerros, const Muokkaustila& tila)
{
    const int tahti = kerros.indeksi();
    const QLocale paikallinen;
    if (kerros.onValitullaAlueella(tila))
        return tessivoteksti("Tahti valittu");
    if (tila.valittu && tila.valittu->tahti == tahti)
        return tessivoteksti("Valittu sävel %1", paikallinen.toString(tila.valittu->indeksi + 1));
    if (tila.valinta && tila.valinta->tahti == tahti)
        return tessivoteksti("Valittu isku %1", paikallinen.toString(tila.valinta->sijoitus.isku + 1, 'g', 6));
    if (kerros.kohdistimenX(tila))
        return tessivoteksti("Kohdistin kohdassa %1", paikallinen.toString(tila.kohdistin->kohta + 1));
    return {};
}
