#pragma once
// Settings that could not be written (a full disk, a folder without rights)
// are told to the user once a run: the changes hold in this run and are
// written again with the next change, but the next start would not see them.
// A settings file that could not be read whole is told at the start, with
// where the user's file is kept: the settings read from it are written to a
// fresh file at once.

#include <QObject>

class Asetusvarasto;

// Tells the failures of `varasto` while `vastaanottaja` lives.
void kerroAsetustenKirjoitusvirheistä(Asetusvarasto& varasto, QObject* vastaanottaja);
