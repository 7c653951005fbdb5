#pragma once
// Judging the held notes against a practice gate: the melody note and the
// chord (also played one note after another), the strictness level, the
// split between the hands, keys held over from the previous gate, and the
// wrong notes counted for the practice hint.

#include "SarvuSoitin/soitin/portit.h"
#include "SarvuSoitin/soitin/syotelahde.h"

#include <map>
#include <set>

class Odotustarkistin {
public:
    enum class Arvio { oikein, väärin };

    struct Asetukset {
        Vaatimustaso taso = Vaatimustaso::tarkka;
        int jakopiste = 60;       // below it the chord's notes, at or above it the melody's, when split
        bool jaettu = false;      // both hands: set when practice waits for both
        Syötteenominaisuudet ominaisuudet;
        Säestysvaihe vaihe = Säestysvaihe::kolmisointu; // for chord gates that name no stage
    };

    // `init(taso, jakopiste, jaettu, ominaisuudet, vaihe)`
    explicit Odotustarkistin(const Asetukset& asetukset) : m_asetukset(asetukset) {}

    // `arvioi(…, portti, aika)`: the held notes (MIDI note → strength) at a
    // gate, at a device time; none while nothing is decided.
    std::optional<Arvio> arvioi(const std::map<int, double>& soivat, const Portti& portti, double aika);
    // Ready for the next gate; the keys held now count there only once played again.
    void nollaa();

    const Asetukset& asetukset() const { return m_asetukset; }
    int vääriä() const { return väärät; }
    // Whether the last judgement heard a note not yet held long enough to
    // count: judging it again later may decide what that one could not.
    bool odottaaVakautta() const { return epävakaita; }

private:
    bool sävelOsuu(int midi, const Korkeus& korkeus) const;
    bool soinnunSävel(int midi, const Sointu& sointu) const;
    bool sointuOsuu(const std::set<int>& soitetut, const Sointu& sointu, Säestysvaihe vaihe) const;

    Asetukset m_asetukset;
    int väärät = 0;
    std::map<int, double> ensinKuultu;
    std::set<int> arvioidut;
    std::set<int> käytetyt;
    std::set<int> kertyneet;
    bool melodiaOk = false;
    bool sointuOk = false;
    bool epävakaita = false;
};
