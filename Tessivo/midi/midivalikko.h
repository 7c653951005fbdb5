#pragma once
// The MIDI keyboard menu of the editor window: which MIDI keyboards are
// connected, and what the keyboard enters (notes, chords, or the left hand's
// chords with the right hand's melody split at a key). It only shows and
// writes the settings "midi.tila" and "midi.jakopiste"; the editor follows
// them. The split points offered here are also the settings window's.

#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/midisyote.h"

#include <QList>
#include <QString>
#include <QStringList>

class Midikosketin;
class QAction;
class QMenu;
class QWidget;

namespace Midivalikko {

// The settings the menu writes.
inline const QString tilaAvain = QStringLiteral("midi.tila");
inline const QString jakopisteAvain = QStringLiteral("midi.jakopiste");

// One offered split point: a MIDI note and its name in the user's language.
struct Jakopiste {
    int sävel = 60;
    QString nimi;
};
// `jakopisteet`: 48 "c (pieni)", 55 "g (pieni)", 60 "c1 (keski-c)", 67 "g1".
QList<Jakopiste> jakopisteet();

// One option of the input picker: its text, its symbol's name and its mode.
struct Syöttövaihtoehto {
    QString teksti;
    QString symboli;
    Midisyöttötila arvo = Midisyöttötila::sävelet;
};
// The modes offered: the split mode at the level that offers it, or while in force.
QList<Syöttövaihtoehto> syöttövaihtoehdot(Ominaisuustaso taso, Midisyöttötila tila);

// The symbol of the menu's label: "pianokeys" with a source, "pianokeys.inverse" without.
QString symboli(const QStringList& laitteet);
// "MIDI-kosketin: <names joined by comma>" or "MIDI-kosketin: ei laitetta".
QString ohjeteksti(const QStringList& laitteet);
// "Liitetyt laitteet" or "Ei MIDI-laitetta".
QString laiteotsikko(const QStringList& laitteet);

// The settings as stored, with their defaults.
Midisyöttötila tallennettuTila();
int tallennettuJakopiste();

// The menu "MIDI" over the keyboard's sources and the two settings: it is
// filled anew whenever the sources, the settings or the feature level change.
// The menu stands by its name alone (a menu bar shows a menu's symbol in
// place of its name); its symbol is its toolbar command's.
QMenu* luo(Midikosketin& kosketin, QWidget* vanhempi);
// The menu's command for a toolbar button: "MIDI" with the symbol of the
// keyboard's state and the sources in its tooltip, following the menu.
QAction* työkalukomento(const QMenu& valikko);

} // namespace Midivalikko
