// Drums around a short melody the way careless files have them: a stray hit
// of a kit drum or of a percussion note the kit lacks, from just past the
// melody to far beyond the longest song the import makes, and grooves that
// stop before the melody does or go on after it. A reading is right when the
// song lasts to the last hit it keeps (or the melody's end), holds exactly
// the hits of the file that it keeps, and no remark names a bar the song
// lacks or says the song was cut where it was not.

#include "korpus.h"
#include "midikorpus.h"

#include "SarvuTuonti/tuonti/tuonti.h"

#include <QJsonObject>

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

// The longest song the import makes, in bars.
constexpr int pisin = 2000;

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    // Where the stray hit lies: in bars after the song's first (none: -1).
    const QList<int> etäisyydet{-1, 6, 39, 1998, 1999, 2000, 2001, 2500, 2999};
    // A kit drum (kick, crash) or a note the kit lacks (cowbell, triangle, one below the kit).
    const QList<int> soittimet{36, 49, 56, 81, 20};
    int n = 0;
    for (const int etäisyys : etäisyydet)
        for (const int soitin : soittimet) {
            Käsi käsi(quint32(31000 + n));
            const int ppq = käsi.yksi(QList<int>{96, 192, 480, 960});
            const int melodiaTahteja = käsi.yksi(QList<int>{2, 4, 8});
            // The groove: shorter than the melody, as long, or longer.
            const int rumpuTahteja = std::max(1, melodiaTahteja + käsi.yksi(QList<int>{-1, 0, 2}));
            const bool tasajako = käsi.kolikko(); // hi-hat eighths, or a last hit on the and of four
            Raita laulu{.nimi = QByteArray("Melody"), .ohjelma = 0};
            for (int i = 0; i < melodiaTahteja * 4; ++i)
                laulu.sävelet.append({double(i), i + 0.9, asteelta(60, (i * 3 + n) % 8), 0, 90});
            Raita rummut{.nimi = QByteArray("Drums")};
            int lyöntejä = 0;
            for (int i = 0; i < rumpuTahteja * 4; ++i) {
                rummut.sävelet.append({double(i), i + 0.1, i % 2 ? 38 : 36, 9, 100});
                ++lyöntejä;
                if (tasajako || i + 1 == rumpuTahteja * 4) {
                    rummut.sävelet.append({i + 0.5, i + 0.6, 42, 9, 70});
                    ++lyöntejä;
                }
            }
            int tahteja = std::max(melodiaTahteja, rumpuTahteja);
            const bool kitissä = soitin >= 35 && soitin <= 59 && soitin != 54 && soitin != 56 && soitin != 58;
            if (etäisyys >= 0) {
                // On the bar's second beat: a hit on the bar line is the
                // bar's own, however far.
                rummut.sävelet.append({etäisyys * 4.0 + 1, etäisyys * 4.0 + 1.1, soitin, 9, 100});
                if (kitissä && etäisyys < pisin) {
                    ++lyöntejä;
                    tahteja = std::max(tahteja, etäisyys + 1);
                }
            }
            std::stable_sort(rummut.sävelet.begin(), rummut.sävelet.end(),
                             [](const Soitettu& a, const Soitettu& b) { return a.alku < b.alku; });
            const int tempo = int(60'000'000 / käsi.väliltä(70, 150));
            Raita johtaja{.nimi = QByteArray("Song"), .tempo = tempo, .tahtilaji = true};
            QList<Raita> raidat;
            switch (n % 3) {
            case 0:
                laulu.sävelet += rummut.sävelet;
                std::stable_sort(laulu.sävelet.begin(), laulu.sävelet.end(),
                                 [](const Soitettu& a, const Soitettu& b) { return a.alku < b.alku; });
                laulu.tempo = tempo;
                laulu.tahtilaji = true;
                raidat = {laulu};
                break;
            case 1:
                raidat = {johtaja, laulu, rummut};
                break;
            default:
                rummut.tempo = tempo;
                rummut.tahtilaji = true;
                raidat = {rummut, laulu};
                break;
            }
            const Kirjoitustapa tapa{käsi.kolikko(), käsi.kolikko(), false};
            tapaukset.push_back({QStringLiteral("harha_%1_%2_%3").arg(etäisyys + 1).arg(soitin).arg(n, 3, 10, QChar(u'0')),
                                 "mid", tiedosto(raidat, ppq, tapa),
                                 QJsonObject{{"tahteja", tahteja}, {"lyonteja", lyöntejä}}});
            ++n;
        }
    return tapaukset;
}

Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    const Kappale kappale = Tuonti::tuo(tavut, tiedostonimi);
    const int tahteja = odotus.value("tahteja").toInt();
    const int lyöntejä = odotus.value("lyonteja").toInt();
    // The hits: the notes of the tracks after the melody, a note that
    // continues the one before it across a bar line counted too, as it is heard.
    int luettuja = 0;
    for (const Tahti& tahti : kappale.tahdit)
        if (tahti.lisäraidat)
            for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
                luettuja += int(std::count_if(raita.cbegin(), raita.cend(), [](const Tapahtuma& e) { return e.onSävel(); }));
    const bool katkaistu = std::any_of(kappale.epävarmuudet.cbegin(), kappale.epävarmuudet.cend(),
                                       [](const Epävarmuus& e) { return e.viesti.contains(u"ensimmäistä tahtia"); });
    const bool ohiTahtien = std::any_of(kappale.epävarmuudet.cbegin(), kappale.epävarmuudet.cend(), [&](const Epävarmuus& e) {
        return e.tahti && *e.tahti > kappale.tahdit.size();
    });
    const bool oikein = kappale.tahdit.size() == tahteja && luettuja == lyöntejä && !katkaistu && !ohiTahtien;
    return {oikein, QStringLiteral("%1 tahtia (odotettu %2), %3 lyöntiä (odotettu %4)%5%6")
                        .arg(kappale.tahdit.size())
                        .arg(tahteja)
                        .arg(luettuja)
                        .arg(lyöntejä)
                        .arg(katkaistu ? QStringLiteral(", katkaistu") : QString())
                        .arg(ohiTahtien ? QStringLiteral(", huomautus tahdista jota ei ole") : QString())};
}

const Rekisteröinti rekisteröinti{Perhe{"midirummutkaukana", tee, lue}};

} // namespace
