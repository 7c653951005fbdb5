/*
 * Equality and hashing of remarks; both take the message by its composed form, so equal remarks
 * hash alike.
 */
#include "SarvuYdin/malli/epavarmuus.h"

#include "SarvuYdin/malli/hajautus.h"

bool operator==(const Epävarmuus& a, const Epävarmuus& b)
{
    return a.tahti == b.tahti && Unicode::samat(a.viesti, b.viesti) && a.lähde == b.lähde;
}

size_t qHash(const Epävarmuus& e, size_t siemen)
{
    return hajautaKaikki(siemen, e.tahti, e.viesti, e.lähde);
}
