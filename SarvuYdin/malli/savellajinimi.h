#pragma once
// The short name of a key as the interface shows it: C, Bb, C#m, Hm.

#include "SarvuYdin/malli/savellaji.h"

#include <QString>

// `Sävellaji.nimi`: the root's chord letter, "#" or "b", and "m" for a minor key.
QString nimi(const Sävellaji& sävellaji);
