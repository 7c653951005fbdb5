#pragma once
// The letter naming of notes in the interface language: c d e f g a h in
// Finnish, the same with b for h in English. Chord names keep writing h with
// an accidental as "B" in both.

#include "SarvuYdin/malli/savellaji.h"
#include "SarvuYdin/malli/sointu.h"

#include <QChar>
#include <QString>

enum class Sävelkirjaimet { suomi, englanti };

// `Sävelkirjaimet.sovelluksen`: English when the language the interface
// shows (käyttöliittymänKieli()) begins with "en", Finnish otherwise. Read
// anew at every call.
Sävelkirjaimet sovelluksenSävelkirjaimet();
// The naming for a localisation: English for one beginning with "en".
Sävelkirjaimet sävelkirjaimetLokalisaatiolle(const std::optional<QString>& lokalisaatio);

// `kirjain(kirjaimet, sävelnimi)`: the lower-case letter; h is b in English.
QChar kirjain(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi);
// `nimi(kirjaimet, sävelnimi)`: the letter in upper case (H, or B in English).
QString nimi(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi);
// A note's name as it is said, with its accidental: in Finnish the names
// musicians use (cis, es, as, b for h flat), in lower case; in English the
// letter with "sharp" or "flat" (C sharp, E flat, B flat).
QString puhuttuNimi(Sävelkirjaimet kirjaimet, Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki);
// `näytä(kirjaimet, teksti)`: a chord text in this naming; in English an "H"
// that begins the text or follows a "/" becomes "B" (H7 → B7, G/H → G/B).
QString näytä(Sävelkirjaimet kirjaimet, const QString& teksti);

// `näyttönimi(sointu, kirjaimet)` of a chord, a spelled chord note and a key.
QString näyttönimi(const Sointu& sointu, Sävelkirjaimet kirjaimet);
QString näyttönimi(const Poikkeussävel& sävel, Sävelkirjaimet kirjaimet);
QString näyttönimi(const Sävellaji& sävellaji, Sävelkirjaimet kirjaimet);
