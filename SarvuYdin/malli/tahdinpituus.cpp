/*
 * Compares the summed note lengths of bars with what the time signature or the pick-up asks for,
 * and words the differences for the user. Two paths exist: kestoero() and kestoselitys() judge one
 * bar's melody and keep quiet about unfinished bars, while validoiTahdit() goes through the whole
 * song with its extra tracks and collects remarks. Both leave a wholly empty melody alone and
 * ignore differences within kestoToleranssi. Lengths are in quarter notes throughout, and bar
 * indices start from 0 until a remark is made.
 */
#include "SarvuYdin/malli/tahdinpituus.h"

#include "SarvuYdin/alusta/kaannos.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

bool onKeskeneräinen(const Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return false;
    const Tahti& t = kappale.tahdit[tahti];
    if (t.onTyhjä())
        return true;
    // Only the last bar may be short without being wrong. The longest track decides, so a short
    // melody over a full extra track counts as finished and kestoero() reports it.
    if (tahti == kappale.tahdit.size() - 1)
        return kappale.tahtilaji.kesto() > t.pituus();
    return false;
}

// The tolerance keeps rounding in summed lengths from making an exactly full bar overfull. A
// pick-up bar is measured against its own length: with a pick-up of 1, a first bar of 1.5 is
// overfull.
bool onYlitäysi(const Kappale& kappale, int tahti)
{
    return kappale.onTahti(tahti) && kappale.tahdit[tahti].pituus() > kappale.odotettuKesto(tahti) + kestoToleranssi;
}

QList<bool> ylitäydetTahdit(const Kappale& kappale)
{
    QList<bool> tulos;
    tulos.reserve(kappale.tahdit.size());
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        tulos.append(onYlitäysi(kappale, i));
    return tulos;
}

bool onTyhjäMelodia(const Kappale& kappale)
{
    // A song without bars counts as empty too, since all_of holds for an empty range.
    return std::all_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(),
                       [](const Tahti& t) { return t.tapahtumat.isEmpty(); });
}

std::optional<double> kestoero(const Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti) || onKeskeneräinen(kappale, tahti) || onTyhjäMelodia(kappale))
        return std::nullopt;
    const double odotettu = (tahti == 0 && kappale.kohotahti > kestoToleranssi) ? kappale.kohotahti
                                                                                : kappale.tahtilaji.kesto();
    // Here the melody alone is measured, unlike in onYlitäysi(), so an overlong extra track gives
    // no difference.
    const double ero = kappale.tahdit[tahti].kesto() - odotettu;
    if (std::fabs(ero) <= kestoToleranssi)
        return std::nullopt;
    return ero;
}

std::optional<QString> kestoselitys(const Kappale& kappale, int tahti)
{
    if (const std::optional<double> ero = kestoero(kappale, tahti))
        return kestoselitys(kappale.tahtilaji, *ero);
    return std::nullopt;
}

// Tries whole and half beats first, then eighths. In 4/4 a difference of 0.5 is one half beat; in
// 6/8, where the beat is 1.5, the same 0.5 is a third of a beat and is worded as one eighth
// instead. The sign only picks between too much and missing.
QString kestoselitys(const Tahtilaji& tahtilaji, double ero)
{
    const bool liikaa = ero > 0;
    const double iskuja = std::fabs(ero) / tahtilaji.isku();
    const double puolikkaita = 2 * iskuja;
    const double pyöristetty = std::round(puolikkaita);
    // Counting in half beats makes both whole and half beats integers, so one test covers them; 1,
    // 2 and 3 have wordings of their own.
    if (std::fabs(puolikkaita - pyöristetty) < kestoToleranssi) {
        if (pyöristetty == 1)
            return liikaa ? ydinteksti("Tahdissa on puoli iskua liikaa") : ydinteksti("Tahdista puuttuu puoli iskua");
        if (pyöristetty == 2)
            return liikaa ? ydinteksti("Tahdissa on yksi isku liikaa") : ydinteksti("Tahdista puuttuu yksi isku");
        if (pyöristetty == 3)
            return liikaa ? ydinteksti("Tahdissa on puolitoista iskua liikaa")
                          : ydinteksti("Tahdista puuttuu puolitoista iskua");
        const QString määrä = muotoileMäärä(iskuja);
        return liikaa ? ydinteksti("Tahdissa on %1 iskua liikaa", määrä)
                      : ydinteksti("Tahdista puuttuu %1 iskua", määrä);
    }
    if (std::fabs(2 * std::fabs(ero) - 1) < kestoToleranssi)
        return liikaa ? ydinteksti("Tahdissa on yksi kahdeksasosa liikaa")
                      : ydinteksti("Tahdista puuttuu yksi kahdeksasosa");
    // What is left is given as a possibly fractional count of eighths: 0.25 in 4/4 becomes 0.5.
    const QString määrä = muotoileMäärä(2 * std::fabs(ero));
    return liikaa ? ydinteksti("Tahdissa on %1 kahdeksasosaa liikaa", määrä)
                  : ydinteksti("Tahdista puuttuu %1 kahdeksasosaa", määrä);
}

// Unlike kestoero(), this also reports a short last bar and an empty bar within a melody that has
// events elsewhere.
QList<Epävarmuus> validoiTahdit(const Kappale& kappale)
{
    QList<Epävarmuus> huomautukset;
    const Tahtilaji& laji = kappale.tahtilaji;
    const bool kohotahti = kappale.kohotahti > kestoToleranssi && !kappale.tahdit.isEmpty();
    auto odotettu = [&](int i) { return (i == 0 && kohotahti) ? kappale.kohotahti : laji.kesto(); };
    auto lisää = [&](int i, const QString& viesti) {
        // A remark carries the bar's position counted from 1, pick-up included, whatever number
        // its text shows; tahdinNimiHuomautukselle() turns it back into an index.
        huomautukset.append(Epävarmuus{i + 1, viesti, Epävarmuus::Lähde::validointi});
    };

    // An empty melody skips only this loop; the extra tracks below are still checked.
    const int melodianTahtia = onTyhjäMelodia(kappale) ? 0 : int(kappale.tahdit.size());
    for (int i = 0; i < melodianTahtia; ++i) {
        const double kesto = kappale.tahdit[i].kesto();
        if (std::fabs(kesto - odotettu(i)) <= kestoToleranssi)
            continue;
        // The pick-up must be handled here: tahdinNumero() gives none for it, and the other branch
        // dereferences that number.
        if (i == 0 && kohotahti)
            lisää(i, ydinteksti("Kohotahdin kestojen summa on %1 neljäsosaa, mutta kohotahti on %2.",
                                muotoileMäärä(kesto), muotoileMäärä(kappale.kohotahti)));
        else
            lisää(i, ydinteksti("Tahdin %1 kestojen summa on %2 neljäsosaa, mutta tahtilaji %3/%4 odottaa %5.",
                                *kappale.tahdinNumero(i), muotoileMäärä(kesto), laji.osoittaja, laji.nimittäjä,
                                muotoileMäärä(odotettu(i))));
    }

    // Entry 0 of the track list is the melody, so extra tracks exist only from two entries on.
    if (!kappale.raidat || kappale.raidat->size() < 2)
        return huomautukset;
    // Extra tracks number their bars like the melody, but the pick-up bar is
    // bar 1 here.
    const bool kohotahtiLuvuissa = kappale.kohotahti > kestoToleranssi;
    for (int raita = 1; raita < kappale.raidat->size(); ++raita) {
        for (int i = 0; i < kappale.tahdit.size(); ++i) {
            const QList<Tapahtuma> tapahtumat = kappale.tahdit[i].tapahtumatRaidalla(raita);
            // A track with nothing in this bar is treated as resting, not as short.
            if (tapahtumat.isEmpty())
                continue;
            const double odotus = (i == 0 && kohotahtiLuvuissa) ? kappale.kohotahti : laji.kesto();
            const double summa = tapahtumienKesto(tapahtumat);
            if (std::fabs(summa - odotus) <= kestoToleranssi)
                continue;
            // Index 3 is bar 3 in a song with a pick-up and bar 4 in one without.
            const int numero = kohotahtiLuvuissa ? (i == 0 ? 1 : i) : i + 1;
            lisää(i, ydinteksti("%1: tahdin %2 kestojen summa on %3 neljäsosaa, mutta tahtilaji %4/%5 odottaa %6.",
                                kappale.raidanNimi(raita), numero, muotoileMäärä(summa), laji.osoittaja,
                                laji.nimittäjä, muotoileMäärä(odotus)));
        }
    }
    return huomautukset;
}

QString muotoileMäärä(double määrä)
{
    double pyöristetty = std::round(määrä * 100) / 100;
    // A small negative such as -0.001 rounds to negative zero, which equals 0 and is replaced by
    // the plain one.
    if (pyöristetty == 0)
        pyöristetty = 0; // no "-0"
    return QLocale().toString(pyöristetty, 'f', QLocale::FloatingPointShortest);
}
