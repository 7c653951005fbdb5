/*
 * Reads and writes the recording choices in the settings store and assembles the recorder's
 * settings from them. avaustempo gives the starting tempo, askella moves it, and asetukset joins
 * the chosen tempo with the song and the stored choices.
 */
#include "Tessivo/midi/nauhoitusvalinnat.h"

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QLocale>
#include <cmath>

namespace {

const QString esisyöttöavain = QStringLiteral("nauhoitus.esisyotto");
const QString metronomiavain = QStringLiteral("nauhoitus.metronomi");
const QString pyöristysavain = QStringLiteral("nauhoitus.pyoristys");
constexpr double tempoaskel = 5;

} // namespace

namespace Nauhoitusvalinnat {

double avaustempo(const Kappale& kappale)
{
    // The song's own tempo wins over the general setting.
    return kappale.tempo ? *kappale.tempo : Asetus::luku(QStringLiteral("tempo"), Tempo::oletus);
}

double askella(double tempo, int suunta)
{
    // std::clamp would let NaN through, so a non-finite tempo starts from the default.
    const double lähtö = std::isfinite(tempo) ? tempo : Tempo::oletus;
    return std::clamp(lähtö + suunta * tempoaskel, Tempo::hitain, Tempo::nopein);
}

QString tempoteksti(double tempo)
{
    // Guards the cast to qint64; within the limit the fraction is cut, so 92.7 shows as 92.
    if (!std::isfinite(tempo) || std::abs(tempo) > 1e9)
        return QStringLiteral("–");
    return QLocale().toString(qint64(std::trunc(tempo)));
}

bool esisyöttö()
{
    return Asetus::totuusarvo(esisyöttöavain, true);
}

bool metronomi()
{
    return Asetus::totuusarvo(metronomiavain, true);
}

Rytmikvantisointi::Pyöristys pyöristys()
{
    return Asetus::valinta(pyöristysavain, Rytmikvantisointi::Pyöristys::selkeä,
                           raakaArvosta<Rytmikvantisointi::Pyöristys>);
}

void asetaEsisyöttö(bool päällä)
{
    Asetus::aseta(esisyöttöavain, päällä);
}

void asetaMetronomi(bool päällä)
{
    Asetus::aseta(metronomiavain, päällä);
}

void asetaPyöristys(Rytmikvantisointi::Pyöristys arvo)
{
    Asetus::aseta(pyöristysavain, raakaArvo(arvo));
}

Nauhoitusohjain::Asetukset asetukset(const Kappale& kappale, double tempo)
{
    // The tempo is limited again, as it may not have passed through askella. The split point stays
    // empty whatever the mode.
    return {.tempo = Tempo::rajattu(tempo),
            .tahtilaji = kappale.tahtilaji,
            .sävellaji = kappale.sävellaji,
            .esisyöttö = esisyöttö(),
            .metronomi = metronomi(),
            .pyöristys = pyöristys(),
            .jakopiste = std::nullopt};
}

} // namespace Nauhoitusvalinnat
