#pragma once
// What a song window asks of the application: the commands that reach beyond
// its own song (a new song, opening files, finding the window of a file,
// quitting). TessivoApp answers them; the window needs no more of it.

#include "SarvuYdin/malli/sovelluskieli.h"

#include <QString>
#include <QStringList>

class DokumenttiIkkuna;
class QWidget;

class Ikkunapalvelut {
public:
    virtual ~Ikkunapalvelut() = default;

    // A window with a new song from the saved defaults.
    virtual DokumenttiIkkuna* uusiKappale() = 0;
    // Opens a song in a window of its own, or raises the window that already
    // shows it; nullptr when the file cannot be read (reported in an alert),
    // and for an import, whose window opens once a worker thread has read it.
    virtual DokumenttiIkkuna* avaa(const QString& polku, QWidget* isäntä) = 0;
    virtual void avaaTiedostot(const QStringList& polut, QWidget* isäntä) = 0;
    // The Open dialog.
    virtual void valitseJaAvaa(QWidget* isäntä) = 0;
    // Closes every window, asking about each changed song; false when the
    // user kept one open.
    virtual bool lopeta() = 0;
    virtual DokumenttiIkkuna* ikkunaTiedostolle(const QString& polku) const = 0;
    // The settings window's change of the interface language, with the
    // question whether to restart now.
    virtual void vaihdaKieli(Sovelluskieli valinta, QWidget* isäntä) = 0;
};
