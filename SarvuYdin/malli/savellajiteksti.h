#pragma once
// The key as stored text ("c-duuri", "fis-molli", "hes-duuri") and the keys
// the user chooses from.

#include "SarvuYdin/malli/savellaji.h"

#include <QList>
#include <QString>
#include <optional>

// `Sävellaji.teksti`: the root letter in lower case, "is" for a sharp or "es"
// for a flat appended mechanically (e♭ is "ees", h♭ "hes"), "-", and "duuri"
// or "molli".
QString teksti(const Sävellaji& sävellaji);

// `sävellajiTekstistä(teksti)`: reads that form back; empty pieces between
// hyphens are dropped ("d--molli" is d minor). Case-sensitive and without
// trimming: "C-duuri", "c duuri" and "b-duuri" give none.
std::optional<Sävellaji> sävellajiTekstistä(const QString& teksti);

// `Sävellaji.valittavat`: the 24 keys offered to the user, the 12 major keys
// from c upwards, then the 12 minor keys, each pitch class once per quality.
const QList<Sävellaji>& valittavatSävellajit();
