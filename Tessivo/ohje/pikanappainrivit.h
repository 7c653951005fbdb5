#pragma once
// The rows of the keyboard-shortcut window. The note-entry section comes from
// the editor's own key map, so it lists exactly the keys the editor binds; the
// song section lists the application's menu shortcuts, taken from the same
// table that the menus use. Keys are shown with their Linux names.

#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/savelkirjaimet.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

// One row: what it does and its key caps in display order.
struct Pikanäppäinrivi {
    QString kuvaus;
    QStringList näppäimet;

    friend bool operator==(const Pikanäppäinrivi&, const Pikanäppäinrivi&) = default;
};

// One section of the window: its header, rows and footer (empty for none).
struct Pikanäppäinosio {
    QString otsikko;
    QList<Pikanäppäinrivi> rivit;
    QString alaviite;
};


// The key cap of a key sequence in the desktop's own words ("Ctrl+Z").
QString näppäinhattu(const QKeySequence& näppäimet);

// "Sävelten kirjoitus": one row per help row of the key map at the level,
// labelled komennonKuvaus() with the caps of näppäinmerkintä().
Pikanäppäinosio sävelpikanäppäimet(Sävelkirjaimet kirjaimet, Ominaisuustaso taso);
// "Valittu sävel": the keys of the map that act on a selected note: its
// pitch (the note letters), its octave, deleting it, and Escape.
Pikanäppäinosio valitunSävelenPikanäppäimet(Sävelkirjaimet kirjaimet);
// "Soinnut": the chord palette's keys, from the table the editor acts on.
Pikanäppäinosio sointupikanäppäimet();
// "Esitys": the presentation's keys, from the table it acts on.
Pikanäppäinosio esityspikanäppäimet();
// "Kappale": the application's commands that have shortcuts, from the same
// table the commands bind; three rows only where the level shows their feature.
Pikanäppäinosio kappalepikanäppäimet(Ominaisuustaso taso);
// Every section of the window, in order.
QList<Pikanäppäinosio> pikanäppäinosiot(Sävelkirjaimet kirjaimet, Ominaisuustaso taso);
