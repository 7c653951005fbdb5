#pragma once
// The mute and solo marks of one editor window and how they, and the edited
// track, follow the song's track list: whatever changed the list (a track
// action, undo, an import, a rename), a changed number of tracks clears every
// mark, and two tracks that exchanged places take their marks along and keep
// the edited track on the same music, also when the two look alike in the
// track list and only their music tells them apart (undoing a move). Never
// saved with the song.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/muokkaus/toistoraidat.h"

#include <QObject>

class Dokumentti;
class EditoriOhjain;

class Raitatila : public QObject {
    Q_OBJECT
public:
    // Follows the document's song from now on; the editor must already be
    // watching the same document, so that its state is fitted to the song
    // before the edited track follows an exchange.
    Raitatila(Dokumentti& dokumentti, EditoriOhjain& ohjain, QObject* vanhempi = nullptr);

    const Toistoraidat& toistoraidat() const { return m_toistoraidat; }
    void asetaToistoraidat(const Toistoraidat& toistoraidat);

Q_SIGNALS:
    // The marks changed.
    void muuttui();

private:
    void kappaleMuuttui();

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Toistoraidat m_toistoraidat;
    Kappale m_kappale; // the song last seen
};
