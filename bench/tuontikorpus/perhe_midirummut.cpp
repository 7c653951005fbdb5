// Drums that play on after the melody, as band arrangements and backing
// tracks have them: an 8-bar melody over 8 to 16 bars of a groove, the drums
// in a track of their own (first or last) or on channel 10 of the melody's
// track, some ending on a crash. A reading is right when the song lasts to
// the drums' last bar, that bar is heard, and no remark says it was cut.

#include "korpus.h"
#include "midikorpus.h"

#include "SarvuTuonti/tuonti/tuonti.h"

#include <QJsonObject>

namespace {

using namespace Tuontikorpus;
using namespace Tuontikorpus::Midi;

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tapaukset;
    const QList<int> pituudet{16, 12, 10, 8, 16, 9};
    for (int n = 0; n < 24; ++n) {
        Käsi käsi(quint32(12000 + n));
        const int ppq = käsi.yksi(QList<int>{96, 192, 240, 480, 960});
        const double huojunta = käsi.yksi(QList<double>{0, 0.01, 0.02});
        auto heilahdus = [&] { return huojunta > 0 ? käsi.väliltä(-huojunta, huojunta) : 0.0; };
        const int rumpuTahteja = pituudet.at(n % pituudet.size());
        const int asettelu = n % 3; // 0 drums in the melody's track, 1 drums last, 2 drums first
        Raita laulu{.nimi = QByteArray("Melody"), .ohjelma = 0};
        const int juuri = käsi.yksi(QList<int>{60, 62, 65, 67});
        for (int i = 0; i < 32; ++i) {
            const double alku = i + (i ? heilahdus() : 0);
            laulu.sävelet.append({alku, i + käsi.väliltä(0.8, 0.98), asteelta(juuri, (i * 3 + n) % 8), 0,
                                  käsi.kokonaisluku(60, 110)});
        }
        Raita rummut{.nimi = QByteArray("Drums")};
        for (int i = 0; i < rumpuTahteja * 4; ++i) {
            const double isku = i + (i ? heilahdus() : 0);
            rummut.sävelet.append({isku, isku + 0.1, i % 2 ? 38 : 36, 9, 100});
            rummut.sävelet.append({isku + 0.5, isku + 0.6, 42, 9, 70});
        }
        int tahteja = rumpuTahteja;
        if (n % 4 == 1) {
            // A closing crash on the downbeat after the groove.
            rummut.sävelet.append({rumpuTahteja * 4.0, rumpuTahteja * 4.0 + 1, 49, 9, 120});
            ++tahteja;
        }
        std::stable_sort(rummut.sävelet.begin(), rummut.sävelet.end(),
                         [](const Soitettu& a, const Soitettu& b) { return a.alku < b.alku; });
        Raita johtaja{.nimi = QByteArray("Song"), .tempo = int(60'000'000 / käsi.väliltä(70, 150)), .tahtilaji = true};
        QList<Raita> raidat;
        if (asettelu == 0) {
            laulu.sävelet += rummut.sävelet;
            std::stable_sort(laulu.sävelet.begin(), laulu.sävelet.end(),
                             [](const Soitettu& a, const Soitettu& b) { return a.alku < b.alku; });
            laulu.tempo = johtaja.tempo;
            laulu.tahtilaji = true;
            raidat = {laulu};
        } else if (asettelu == 1) {
            raidat = {johtaja, laulu, rummut};
        } else {
            rummut.tempo = johtaja.tempo;
            rummut.tahtilaji = true;
            raidat = {rummut, laulu};
        }
        const Kirjoitustapa tapa{käsi.kolikko(), käsi.kolikko(), false};
        tapaukset.push_back({nimeä("rummut_pidempaa", n), "mid", tiedosto(raidat, ppq, tapa),
                             QJsonObject{{"tahteja", tahteja}}});
    }
    return tapaukset;
}

Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    const Kappale kappale = Tuonti::tuo(tavut, tiedostonimi);
    const int tahteja = odotus.value("tahteja").toInt();
    // The drums' last bar holds a hit in some drum track.
    bool viimeinenKuuluu = false;
    if (kappale.tahdit.size() >= tahteja && tahteja > 0 && kappale.tahdit.at(tahteja - 1).lisäraidat)
        for (const QList<Tapahtuma>& raita : *kappale.tahdit.at(tahteja - 1).lisäraidat)
            viimeinenKuuluu = viimeinenKuuluu
                || std::any_of(raita.cbegin(), raita.cend(), [](const Tapahtuma& e) { return e.onSävel(); });
    const bool katkaistu = std::any_of(kappale.epävarmuudet.cbegin(), kappale.epävarmuudet.cend(),
                                       [](const Epävarmuus& e) { return e.viesti.contains(u"ensimmäistä tahtia"); });
    const bool oikein = kappale.tahdit.size() == tahteja && viimeinenKuuluu && !katkaistu;
    return {oikein, QStringLiteral("%1 tahtia (odotettu %2)%3%4")
                        .arg(kappale.tahdit.size())
                        .arg(tahteja)
                        .arg(viimeinenKuuluu ? QString() : QStringLiteral(", viimeinen rumputahti puuttuu"))
                        .arg(katkaistu ? QStringLiteral(", katkaistu") : QString())};
}

const Rekisteröinti rekisteröinti{Perhe{"midirummut", tee, lue}};

} // namespace
