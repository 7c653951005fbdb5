#pragma once
// Settings that could not be written (a full disk, a folder without rights)
// are told to the user once a run: the changes hold in this run and are
// written again with the next change, but the next start would not see them.

#include <QObject>

class Asetusvarasto;

// Tells the failures of `varasto` while `vastaanottaja` lives.
void kerroAsetustenKirjoitusvirheistä(Asetusvarasto& varasto, QObject* vastaanottaja);
