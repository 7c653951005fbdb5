// The presentation request: its identity and hash.

#include "Tessivo/esitys/esityspyynto.h"

#include <QHashFunctions>

EsitysPyyntö EsitysPyyntö::uusi(const Kappale& kappale, int alkutahti)
{
    return {QUuid::createUuid(), kappale, alkutahti};
}

size_t qHash(const EsitysPyyntö& pyyntö, size_t siemen)
{
    return qHashMulti(siemen, pyyntö.id, qHash(pyyntö.kappale), pyyntö.alkutahti);
}
