// The percussion parts of MusicXML: every unpitched hit of a part, through its
// instrument's General MIDI key, lands on a drum of the kit, on the eighths
// by the rule every import shares for notes shorter than an eighth
// (kahdeksasosille()); each drum becomes one extra track. The only reader that follows
// backup and forward.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/tahtikooste.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/tuoturaita.h"
#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"
#include "SarvuYdin/aikajana/rummut.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Instrument identifiers of the part's score-part, to General MIDI keys from 0.
QHash<QString, int> soitinkartta(const XmlElementti& stemma, const XmlElementti& juuri)
{
    QHash<QString, int> kartta;
    const std::optional<QString> tunnus = stemma.attribuutti(u"id");
    for (const XmlElementti* osa : juuri.kaikki(u"score-part")) {
        if (osa->attribuutti(u"id") != tunnus)
            continue;
        for (const XmlElementti* soitin : osa->kaikki(u"midi-instrument")) {
            const std::optional<QString> id = soitin->attribuutti(u"id");
            const XmlElementti* sävel = soitin->etsi(u"midi-unpitched");
            if (!id || !sävel)
                continue;
            // Keys beyond any drum stay out, so the subtraction cannot overflow.
            if (const std::optional<qint64> n = XmlPuu::kokonaisluku(sävel->teksti()); n && *n >= 0 && *n <= 1000)
                kartta.insert(*id, int(*n - 1));
        }
        break;
    }
    return kartta;
}

struct Mitta {
    QHash<int, QSet<double>> lyönnit; // drum (its case) to hit positions as written
    double pituus = 0;
};

// One drum's hits in a measure on the eighths; `pyöristetty` is set when a
// hit moved or gave way.
QSet<double> kahdeksasosilla(const QSet<double>& lyönnit, double pituus, bool& pyöristetty)
{
    QList<double> alut(lyönnit.cbegin(), lyönnit.cend());
    std::sort(alut.begin(), alut.end());
    QList<Rytmikvantisointi::Ruutukohta> kohdat;
    kohdat.reserve(alut.size());
    for (const double a : alut)
        kohdat.append({a, true});
    const QList<std::optional<double>> paikat = Rytmikvantisointi::kahdeksasosille(kohdat, pituus, 1e-6);
    QSet<double> tulos;
    for (qsizetype i = 0; i < alut.size(); ++i) {
        if (!paikat.at(i) || std::abs(*paikat.at(i) - alut.at(i)) > 1e-6)
            pyöristetty = true;
        if (paikat.at(i))
            tulos.insert(*paikat.at(i));
    }
    return tulos;
}

} // namespace

std::optional<QList<Tuoturaita>> Tuoturaita::lyömäsoitinosa(const XmlElementti& stemma, const XmlElementti& juuri,
                                                            int osoittaja, int nimittäjä,
                                                            QList<Epävarmuus>& huomautukset,
                                                            const Tuonti::Tahtinumerointi& numerointi,
                                                            Tuonti::Tapahtumalaskuri* laskuri)
{
    if (!stemma.etsi(u"unpitched"))
        return std::nullopt;
    const QHash<QString, int> kartta = soitinkartta(stemma, juuri);
    double jako = 1;
    Tahtikooste pudotetut;
    Tahtikooste pyöristetyt;
    QList<Mitta> mitat;
    for (const XmlElementti* mitta : stemma.kaikki(u"measure")) {
        Mitta tulos;
        double paikka = 0;
        double nuotinAlku = 0;
        for (const XmlElementti* lapsi : mitta->lapset) {
            const XmlElementti* kestoE = lapsi->etsi(u"duration");
            double kesto = kestoE ? XmlPuu::desimaaliluku(kestoE->teksti()).value_or(0) : 0;
            if (lapsi->nimi == u"attributes") {
                const XmlElementti* j = lapsi->etsi(u"divisions");
                if (const std::optional<double> uusi = j ? XmlPuu::desimaaliluku(j->teksti()) : std::nullopt;
                    uusi && *uusi > 0)
                    jako = *uusi;
                continue;
            }
            kesto /= jako;
            if (lapsi->nimi == u"backup") {
                paikka -= kesto;
            } else if (lapsi->nimi == u"forward") {
                paikka += kesto;
            } else if (lapsi->nimi == u"note") {
                if (!lapsi->lapsi(u"chord")) {
                    nuotinAlku = paikka;
                    paikka += kesto;
                }
                if (lapsi->lapsi(u"unpitched") && !lapsi->lapsi(u"grace")) {
                    const XmlElementti* soitin = lapsi->lapsi(u"instrument");
                    const std::optional<QString> id = soitin ? soitin->attribuutti(u"id") : std::nullopt;
                    const auto avain = id ? kartta.constFind(*id) : kartta.cend();
                    const std::optional<Rumpu> rumpu =
                        avain != kartta.cend() ? Rumpu::gmSävelestä(*avain) : std::nullopt;
                    // A start that is not finite or lies absurdly far has no place in any bar.
                    if (!rumpu || !std::isfinite(nuotinAlku) || std::abs(nuotinAlku) > enimmäispituus) {
                        pudotetut.lisää(int(mitat.size()) + 1);
                    } else {
                        tulos.lyönnit[int(rumpu->laji)].insert(nuotinAlku);
                    }
                }
            }
            tulos.pituus = std::max(tulos.pituus, paikka);
        }
        mitat.append(tulos);
    }
    const double isku = Tahtilaji{osoittaja, nimittäjä}.isku();
    QList<Tuoturaita> raidat;
    for (const auto& [rumpu, nimi] : Raakaarvot<Rumpu>::arvot) {
        Q_UNUSED(nimi);
        const int avain = int(rumpu.laji);
        if (std::none_of(mitat.cbegin(), mitat.cend(), [&](const Mitta& m) { return m.lyönnit.contains(avain); }))
            continue;
        // Every measure becomes a bar of each drum's track.
        if (raidat.isEmpty())
            Tuonti::tarkistaTahtimäärä(mitat.size());
        Tuoturaita raita;
        raita.nimi = rumpu.nimi();
        raita.soitin = Soitin::rummut;
        for (qsizetype i = 0; i < mitat.size(); ++i) {
            const Mitta& m = mitat.at(i);
            bool pyöristetty = false;
            Tahti tahti;
            tahti.tapahtumat =
                rumputahti(kahdeksasosilla(m.lyönnit.value(avain), m.pituus, pyöristetty), rumpu, m.pituus, isku);
            if (pyöristetty)
                pyöristetyt.lisää(int(i) + 1);
            if (laskuri)
                laskuri->lisää(tahti.tapahtumat.size(), i + 1);
            raita.tahdit.append(tahti);
        }
        raidat.append(raita);
    }
    pudotetut.kirjaa(huomautukset, Tuonti::rumpuviesti(pudotetut.luettelo(numerointi)));
    pyöristetyt.kirjaa(huomautukset,
                       tuontiteksti("Rumpujen lyöntejä pyöristettiin kahdeksasosiin, koska sarvuissa ei ole lyhyempiä kestoja. Tahdit: %1.",
                                    pyöristetyt.luettelo(numerointi)));
    return raidat;
}
