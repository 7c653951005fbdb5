#pragma once
// The repeat menu of one bar: repeat the bar's line or the bar alone, toggle
// the repeat start and end at the bar, choose the pass count and the bar's
// ending, write a repeat out or remove it. Its items are built from the song
// each time it opens; items are shown or left out, never disabled. Every
// action reads the song as it is then, applies one repeat edit and writes the
// song back once, so that it is one undo step.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

struct Kertauskohta {
    enum class Laji { painike, valinta, valikko, erotin };
    enum class Toiminto { kertaaRivi, kertaaTahti, alku, loppu, poista, kerrat, maali, pura, puraKaikki, ei };
    struct Vaihtoehto {
        int arvo = 0;
        QString teksti;
        friend bool operator==(const Vaihtoehto&, const Vaihtoehto&) = default;
    };

    Laji laji = Laji::erotin;
    Toiminto toiminto = Toiminto::ei;
    QString teksti;
    bool päällä = false;                 // a toggle's state
    bool tuhoava = false;                // shown as destructive
    QList<Vaihtoehto> vaihtoehdot;       // a picker's choices
    std::optional<int> valittu;          // a picker's chosen value, none when it offers none of them
};

// The items of the menu for the bar, top to bottom.
QList<Kertauskohta> kertausvalikonKohdat(const Kappale& kappale, int tahti);

// Applies an item's action to the song (`arvo`: the value a picker chose).
void suoritaKertauskohta(Kappale& kappale, Kertauskohta::Toiminto toiminto, int tahti,
                         const QList<QList<int>>& rivijako, int arvo = 0);

// `Kertausvalikko(kappale, tahti, rivijako)` as a menu "Kertaus": `lue` gives
// the song when an item is chosen, `kirjoita` stores the changed song.
// `ensin`, when given, runs before `lue` (an open lyrics field's words taken
// into the song); false leaves the song alone.
QMenu* kertausvalikko(QWidget* vanhempi, int tahti, const QList<QList<int>>& rivijako,
                      std::function<Kappale()> lue, std::function<void(const Kappale&)> kirjoita,
                      std::function<bool()> ensin = {});
