#pragma once
// The editor of one song window without its widgets: key presses become
// edits of the song and of the editor state. Every edit reads the song from
// the document, changes a copy (the edited track swapped into the melody's
// place for note edits) and writes it back once, so that each edit is one
// undo step and an edit that changes nothing adds none. After every change of
// the song, whoever made it, the state is clamped to the new song.

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/soitin.h"
#include "Tessivo/editori/muokkaustila.h"
#include "Tessivo/nappaimet/nappainliput.h"

#include <QObject>
#include <functional>
#include <optional>

class Dokumentti;
struct Editorikomento;
// The key map (muokkaus/nappainkartta.h) stays out of this header: moc
// cannot read its namespace name.
struct Näppäin;

class EditoriOhjain : public QObject {
    Q_OBJECT
public:
    // The sound of a typed note with the edited track's sound (its entry in
    // the song's track list; none for a song without one).
    using Sävelääni = std::function<void(const Korkeus& korkeus, const std::optional<Raitatieto>& raita)>;
    // The sound of a typed chord, earlier previews silenced.
    using Sointuääni = std::function<void(const Sointu& sointu)>;

    explicit EditoriOhjain(Dokumentti& dokumentti, QObject* vanhempi = nullptr);
    ~EditoriOhjain() override;

    const Muokkaustila& tila() const { return m_tila; }
    // Replaces the state (the page, palettes and track tabs write through this).
    void asetaTila(const Muokkaustila& tila);
    // The window was shown: a song in the notation opens in the note palette
    // with the cursor at its end, an empty chord sheet in the chord palette
    // with the first beat selected.
    void näytetty();

    // The key sounds: where typed notes and chords are heard. Unset, typing
    // is silent; the window connects the shared sound output here.
    void asetaÄänet(Sävelääni sävel, Sointuääni sointu);

    // `ohjaaNäppäin(…, muokkaimet)`: a key press (none for Escape alone) →
    // true when the editor handled it; an ignored press belongs to the platform.
    bool ohjaaNäppäin(const std::optional<Näppäin>& näppäin, const Näppäinliput& liput);

    // Asked first about every key press while set: a running MIDI recording
    // takes every key. Unset with an empty function.
    using Etukäsittelijä = std::function<bool(const std::optional<Näppäin>& näppäin, const Näppäinliput& liput)>;
    void asetaEtukäsittelijä(Etukäsittelijä käsittelijä) { m_etukäsittelijä = std::move(käsittelijä); }

    // A chord placed at the chord place as a typed one is (the place moves
    // on), without its sound: the MIDI entry sounds its chords itself. The
    // caller announces the change of the state (asetaTila()).
    void sijoitaSointuPaikalle(const Sointu& sointu);

Q_SIGNALS:
    // The state changed (its cursor, selection, palette, …).
    void tilaMuuttui();

private:
    bool käsitteleNäppäin(const Näppäin& näppäin, bool muokkain, bool ohjaus, bool optio);
    void muokkaaValittuaSäveltä(const Editorikomento& komento);
    bool käsitteleSointunäppäin(const Näppäin& näppäin, bool muokkain, bool ohjaus);
    void sijoitaKirjoitettuSointu(const Sointu& sointu);
    bool vaihdaRaitaa(int suunta);

    const Kappale& kappale() const;
    // One edit of the edited track: swapped in as the melody, edited,
    // normalised, swapped back and written once. Returns the edit's result.
    template <class Muokkaus>
    auto muokkaaRaitaa(Muokkaus&& muokkaus);
    void kirjoita(const Kappale& kappale);
    void soita(const Korkeus& korkeus) const;
    void muuttui();

    Dokumentti& m_dokumentti;
    Muokkaustila m_tila;
    Sävelääni m_sävelääni;
    Sointuääni m_sointuääni;
    Etukäsittelijä m_etukäsittelijä;
};
