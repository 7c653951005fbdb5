#pragma once
// A change of the interface language takes effect when the application starts
// again. When the running language would change, the user is asked whether to
// restart now; a small shell script waits for this process to end and then
// starts the program again with the songs that were open.

#include "SarvuYdin/malli/sovelluskieli.h"

#include <QString>
#include <QStringList>

class TessivoApp;
class QWidget;

namespace Uudelleenkaynnistys {

// The script, one line. Its parameters are never part of its text: $1 is the
// process to wait for, $2 the program to start, and the rest the songs to
// open, passed after "--" so that no path is taken for an option. It tests at
// once and then every 0.2 s, at most 150 times.
extern const QString skripti;
// The name the script runs under ($0).
inline const QString nimi = QStringLiteral("uudelleenkaynnistys");

// The arguments of /bin/sh: "-c", the script, its name, the process id in
// decimal, the program and the songs.
QStringList argumentit(qint64 prosessi, const QString& ohjelma, const QStringList& kappaleet);
// Starts the waiting script as a process of its own; false when it could not start.
bool käynnistäOdottaja(qint64 prosessi, const QString& ohjelma, const QStringList& kappaleet);

} // namespace Uudelleenkaynnistys

// `kieliVaihtui(valinta)`: whether the application, started now with this choice,
// would run in another language than the one it runs in.
bool kieliVaihtui(Sovelluskieli valinta);

// The settings window's change of the language: stores it, and when the
// running language would change, asks afterwards whether to restart now.
void vaihdaKieli(TessivoApp& sovellus, Sovelluskieli valinta, QWidget* isäntä);

// `kysyUudelleenkäynnistystä`: "Käynnistä uudelleen" or "Myöhemmin".
void kysyUudelleenkäynnistystä(TessivoApp& sovellus, QWidget* isäntä);

// `käynnistäUudelleen`: saves the changed songs (cancelling when the user
// does or a save fails), starts the waiting script and ends the application.
// When the script cannot start, nothing is shown and the application goes on.
// Returns whether the application is ending.
bool käynnistäUudelleen(TessivoApp& sovellus);
