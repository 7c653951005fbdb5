#pragma once
// The playback spine of a presentation: follows one song from a start bar by
// the sound output's clock, or in practice by gates that wait for the right
// notes, and publishes once per display frame what the presentation draws:
// the state, the count-in number, the bar, the ball, the sounding melody
// event, the chord in force, the beat and the practice hint. Main thread only.
//
// Observers are told through `muuttui` which property changed, and only when
// its value really changed (the timeline on every assignment).

#include "SarvuSoitin/soitin/etenemislahde.h"
#include "SarvuSoitin/soitin/odotustarkistin.h"
#include "SarvuSoitin/soitin/pallorytmi.h"
#include "SarvuSoitin/soitin/syotelahde.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class Porttieteneminen;
class Toistolaite;

class Esitysohjain {
public:
    enum class Tila { valmis, esisyöttö, soi, tauolla, päättynyt };
    // The observed properties, in the order of their declaration.
    enum class Ominaisuus {
        tila, aikajana, tempo, äänet, säestysvaihe, säestysrytmi, esisyöttö, kohta, näyttöhetki, laskuri, tahti,
        pallo, soiva, sointu, isku, harjoitellaan, vihje, raita
    };

    // `init(kappale, alkutahti, lähde, seurattava, tempo)`: already updated once.
    Esitysohjain(const Kappale& kappale, int alkutahti, std::unique_ptr<Etenemislähde> lähde,
                 Pallorytmi::Seurattava seurattava, double tempo);
    ~Esitysohjain();
    Esitysohjain(const Esitysohjain&) = delete;
    Esitysohjain& operator=(const Esitysohjain&) = delete;

    std::function<void(Ominaisuus)> muuttui;

    // --- Observed ---
    Tila tila() const { return m_tila; }
    const Aikajana& aikajana() const { return m_aikajana; }
    double tempo() const { return m_tempo; }
    Toistoäänet äänet() const { return m_äänet; }
    Säestysvaihe säestysvaihe() const { return m_säestysvaihe; }
    Säestysrytmi säestysrytmi() const { return m_säestysrytmi; }
    // Whether a start from soita() and alusta() counts in; the only property callers set.
    bool esisyöttö() const { return m_esisyöttö; }
    void asetaEsisyöttö(bool esisyöttö) { aseta(m_esisyöttö, esisyöttö, Ominaisuus::esisyöttö); }
    double kohta() const { return m_kohta; }
    double näyttöhetki() const { return m_näyttöhetki; }
    std::optional<int> laskuri() const { return m_laskuri; }
    std::optional<int> tahti() const { return m_tahti; }
    std::optional<Pallorytmi::Pallo> pallo() const { return m_pallo; }
    std::optional<Aikajana::Paikka> soiva() const { return m_soiva; }
    std::optional<int> sointu() const { return m_sointu; }
    std::optional<Aikajana::Iskukohta> isku() const { return m_isku; }
    bool harjoitellaan() const { return m_harjoitellaan; }
    bool vihje() const { return m_vihje; }
    int raita() const { return m_raita; }

    // --- Unobserved ---
    const Kappale& koko() const { return m_koko; }
    const Kappale& kappale() const { return m_kappale; }
    int alkutahti() const { return m_alkutahti; }
    const Pallorytmi& pallorytmi() const { return m_pallorytmi; }
    double aloituskohta() const { return m_aloituskohta; }
    const Etenemislähde& lähde() const { return *m_lähde; }

    // --- Commands ---
    void päivitä();
    void soita();
    void pysäytä();
    void alusta();
    void siirry(int tahti);
    void asetaTempo(double tempo);
    void vaihdaRaita(int raita);
    void asetaSäestysvaihe(Säestysvaihe vaihe);
    void asetaSäestysrytmi(Säestysrytmi rytmi);
    void asetaÄänet(Toistoäänet äänet);

    struct Harjoitus {
        Odotettava odotettava = Odotettava::melodia;
        Vaatimustaso taso = Vaatimustaso::tarkka;
        int jakopiste = 60;
        Toistolaite* soitin = nullptr; // must outlive the practice
        Syötteenominaisuudet ominaisuudet;
    };
    // `aloitaHarjoittelu(odotettava, taso, jakopiste, soitin, ominaisuudet)`: pauses and waits at gates from the next start.
    void aloitaHarjoittelu(const Harjoitus& harjoitus);
    // `lopetaHarjoittelu(soitin)`: pauses and follows the clock again.
    void lopetaHarjoittelu(Toistolaite& soitin);
    // `vastaanota(…, lähteeltä)`: the held notes of one input ("midi", "kosketus").
    std::optional<Odotustarkistin::Arvio> vastaanota(const Soivat& soivat, const QString& lähteeltä);

private:
    template <class T>
    void aseta(T& kenttä, const T& arvo, Ominaisuus ominaisuus)
    {
        if (kenttä == arvo)
            return;
        kenttä = arvo;
        if (muuttui)
            muuttui(ominaisuus);
    }
    bool käynnissä() const { return m_tila == Tila::esisyöttö || m_tila == Tila::soi; }
    double tahdinAlku(int tahti) const;
    void aloita(bool esisyöttö, double kohdasta);
    void rakennaAikajana();
    // The timeline of the followed song with the current tempo and accompaniment.
    void uusiAikajana(double tempo);
    void vaihdaLähde(std::unique_ptr<Etenemislähde> lähde);
    std::unique_ptr<Porttieteneminen> porttilähde(const Harjoitus& harjoitus) const;

    Kappale m_koko;
    Kappale m_kappale;
    int m_alkutahti;
    Pallorytmi::Seurattava m_seurattava;
    std::unique_ptr<Etenemislähde> m_lähde;
    Porttieteneminen* m_portit = nullptr; // the source when it is a gate source
    std::optional<Harjoitus> m_harjoitus;
    Pallorytmi m_pallorytmi;
    double m_aloituskohta = 0;
    std::map<QString, Soivat> syötteet;
    std::map<int, double> yhdistetyt;

    Tila m_tila = Tila::valmis;
    Aikajana m_aikajana;
    double m_tempo = Tempo::oletus;
    Toistoäänet m_äänet = Toistoäänet::kaikki;
    Säestysvaihe m_säestysvaihe = Säestysvaihe::kolmisointu;
    Säestysrytmi m_säestysrytmi = Säestysrytmi::pito;
    bool m_esisyöttö = true;
    double m_kohta = 0;
    double m_näyttöhetki = 0;
    std::optional<int> m_laskuri;
    std::optional<int> m_tahti;
    std::optional<Pallorytmi::Pallo> m_pallo;
    std::optional<Aikajana::Paikka> m_soiva;
    std::optional<int> m_sointu;
    std::optional<Aikajana::Iskukohta> m_isku;
    bool m_harjoitellaan = false;
    bool m_vihje = false;
    int m_raita = 0;
};
