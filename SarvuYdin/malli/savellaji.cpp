/*
 * Hashes a key from the three fields that its equality compares.
 */
#include "SarvuYdin/malli/savellaji.h"

#include "SarvuYdin/malli/hajautus.h"

size_t qHash(const Sävellaji& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.perussävel, s.etumerkki, s.laatu);
}
