#pragma once
// What the user does with the tracks of one editor window: choose the edited
// track, add an empty track or a drum groove, rename a track, set its
// instrument and volume, move it and delete it. Each action acts on the song
// of the document (one undo step per change), the editor state and the
// window's mute and solo marks together; an index that does not fit makes it
// do nothing. A change of the song takes an open lyrics field's words first,
// as a step of their own (Dokumentti::viimeistele()). A value made afresh
// wherever it is needed; it keeps nothing.

#include "SarvuYdin/malli/soitin.h"

#include <QString>

class Dokumentti;
class EditoriOhjain;
struct Kappale;
class Raitatila;

class Raitatoiminnot {
public:
    Raitatoiminnot(Dokumentti& dokumentti, EditoriOhjain& ohjain, Raitatila& raitatila)
        : m_dokumentti(dokumentti), m_ohjain(ohjain), m_raitatila(raitatila)
    {
    }

    const Kappale& kappale() const;
    Raitatila& raitatila() const { return m_raitatila; }
    EditoriOhjain& ohjain() const { return m_ohjain; }

    // `valitse(raita)`: edits track `raita`: the selected note goes, the note
    // palette shows and the cursor is fitted to the track (its end when there
    // was none).
    void valitse(int raita) const;
    // `lisääRaita()`: an empty track named by its place, edited from its start.
    void lisääRaita() const;
    // `lisääRumpukomppi()`: hi-hat, snare and bass drum tracks with a groove;
    // the hi-hat is edited from its start.
    void lisääRumpukomppi() const;
    // Whether a track, or a drum groove of three, still fits in the song:
    // never for a chord sheet, nor past the most tracks a song file may hold.
    bool voiLisätäRaitoja(int määrä) const;
    // `siirrä(raita, suunta)`: one place up (−1) or down (+1); the melody
    // never moves and no track takes its place. The edited track, the mute
    // and the solo stay with the music that moved.
    void siirrä(int raita, int suunta) const;
    // `pyydäPoisto(raita)`: a track with a note is deleted only after the
    // question; one of rests, or empty, at once.
    void pyydäPoisto(int raita) const;
    // `poista(raita)`: deletes without asking; editing goes on on the same
    // music, or on the track above the deleted one.
    void poista(int raita) const;
    // "Nimeä…": asks for the track's new name.
    void pyydäNimeäminen(int raita) const;
    // The rename dialog's "OK": the name trimmed, kept when nothing is left.
    // The request ends in every case.
    void nimeä(const QString& nimi) const;
    // "Peruuta" or any other dismissal of a track dialog.
    void peruPyyntö() const;
    void asetaSoitin(int raita, Soitin soitin) const;
    void asetaVoimakkuus(int raita, double voimakkuus) const;
    void vaihdaMykistys(int raita) const;
    void vaihdaYksin(int raita) const;

private:
    // One write of the song; false when the document refused it.
    bool kirjoita(const Kappale& kappale) const;
    // Sets the edited track to the new track and its cursor to bar 0, event 0.
    void muokkaaUutta(int raita) const;

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Raitatila& m_raitatila;
};
