#include "SarvuYdin/malli/savellaji.h"

#include "SarvuYdin/malli/hajautus.h"

size_t qHash(const Sävellaji& s, size_t siemen)
{
    siemen = hajauta(siemen, s.perussävel);
    siemen = hajauta(siemen, s.etumerkki);
    return hajauta(siemen, s.laatu);
}
