#pragma once
// The song file of a song as it stands, written also beyond the limits
// within which the program saves: a file that comes from elsewhere, for the
// tests and measurements of what readers do with it.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/jsonkoodaus.h"

#include <QByteArray>

inline QByteArray rajattaKirjoitettu(const Kappale& kappale)
{
    JsonKirjoitin k;
    k.alkaOlio();
    k.avain(u"versio");
    k.kokonaisluku(1);
    k.avain(u"kappale");
    Jsonkoodaus::kirjoita(k, kappale);
    k.lopetaOlio();
    return k.tulos();
}
