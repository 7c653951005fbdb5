#pragma once
// The song: a plain value, copied on assignment and compared field by field.
// Bars, events and texts are Qt's implicitly shared lists and strings, so a
// copy costs little until one of its parts is changed.

#include "SarvuYdin/malli/epavarmuus.h"
#include "SarvuYdin/malli/savellaji.h"
#include "SarvuYdin/malli/soitin.h"
#include "SarvuYdin/malli/tahti.h"
#include "SarvuYdin/malli/tahtilaji.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct Kappale {
    Kappalelaji laji = Kappalelaji::sarvu;
    QString nimi;
    std::optional<QString> tekijä;      // composer
    std::optional<QString> sanoittaja;  // lyricist
    Sävellaji sävellaji;
    Tahtilaji tahtilaji;
    std::optional<double> tempo;        // quarter notes per minute; absent: the default tempo
    double kohotahti = 0;               // pick-up length in quarter notes, 0 for none
    QList<Tahti> tahdit;
    QStringList lisäsäkeistöt;          // extra verses, one text each
    QList<Epävarmuus> epävarmuudet;
    std::optional<QList<Raitatieto>> raidat; // absent for a single-track song
    std::optional<QString> soitin;      // the instrument of a single-track song

    friend bool operator==(const Kappale& a, const Kappale& b);

    // --- Derived values of the song ---

    // "Säv. S · San. L", or one name alone; none without names.
    std::optional<QString> tekijärivi() const;
    // A copy without the melody's syllables and without extra verses.
    Kappale ilmanSanoja() const;

    // --- Pick-up bar, bar lengths and bar names (bar i is tahdit[i]) ---

    // A pick-up longer than 1e-6 and at least one bar.
    bool onKohotahti() const;
    // The song has bar `tahti`: the one check of a bar index, for every
    // question and edit addressed by bar.
    bool onTahti(int tahti) const { return tahti >= 0 && tahti < tahdit.size(); }
    double odotettuKesto(int tahti) const;
    // Where bar i's content starts inside a full bar (the pick-up ends one).
    double alkusiirtymä(int tahti) const;
    // The beat used to lay lyrics and chord places over bar i.
    double iskunPituus(int tahti) const;
    // The printed number of bar i; none for the pick-up bar.
    std::optional<int> tahdinNumero(int tahti) const;
    // "Kohotahti" or "Tahti n" in the user's language.
    QString tahdinNimi(int tahti) const;
    // `tahdinNimiHuomautukselle(huomautus)`: the name of the bar a remark concerns.
    std::optional<QString> tahdinNimiHuomautukselle(const Epävarmuus& huomautus) const;

    // --- Tracks: track 0 is the melody, track k >= 1 is lisäraidat[k-1] ---

    int raitoja() const;
    std::optional<Raitatieto> raitatieto(int raita) const;
    QString raidanNimi(int raita) const;
    Soitin raidanSoitin(int raita) const;
    double raidanVoimakkuus(int raita) const;
    static QString oletusMelodianNimi();
    static QString oletusRaidanNimi(int raita);
    static const QList<double>& voimakkuusvaihtoehdot();

    // Adds a track at the end and returns its number; none for a chord sheet.
    std::optional<int> lisääRaita(const QString& nimi);
    void asetaSoitin(int raita, Soitin soitin);
    void asetaVoimakkuus(int raita, double voimakkuus);
    void nimeäRaita(int raita, const QString& nimi);
    void poistaRaita(int raita);
    void siirräRaitaa(int raita, int suunta);
    // The song seen with track k as its melody.
    Kappale vaihdettu(int raita) const;
    // Applies an edit of the melody to track k and returns the edit's result.
    template <class Muokkaus>
    auto muokkaaRaitaa(int raita, Muokkaus&& muokkaus);
    // A single-part song made of one track.
    Kappale stemma(int raita) const;
    // Restores the rule that ties the track list to the bars.
    void normalisoiRaidat();
};

size_t qHash(const Kappale& k, size_t siemen = 0);

// The title shown for a song titled `nimi`: the title, or "Nimetön kappale"
// when it is empty. The page shows a title as it is written; a window passes
// it trimmed.
QString näytettäväOtsikko(const QString& nimi);

template <class Muokkaus>
auto Kappale::muokkaaRaitaa(int raita, Muokkaus&& muokkaus)
{
    Kappale näkymä = vaihdettu(raita);
    if constexpr (std::is_void_v<std::invoke_result_t<Muokkaus, Kappale&>>) {
        std::forward<Muokkaus>(muokkaus)(näkymä);
        näkymä.normalisoiRaidat();
        *this = näkymä.vaihdettu(raita);
    } else {
        auto tulos = std::forward<Muokkaus>(muokkaus)(näkymä);
        näkymä.normalisoiRaidat();
        *this = näkymä.vaihdettu(raita);
        return tulos;
    }
}
