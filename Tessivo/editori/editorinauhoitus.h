#pragma once
// Recording a melody in tempo from the MIDI keyboard into an editor window's
// song: the start bar from the editor state, a recorder borrowing the
// keyboard with the played keys heard in the edited track's sound, a display
// frame that drives the recorder, every key taken while it runs (Escape or
// Space ends it), and the finished take written into the track it was
// recorded on as one undo step, with its remarks for the window to show.
//
// The recorded track is followed through the song's changes while the take
// runs (tracks added, removed or exchanged); a take whose track was removed
// is dropped with a message rather than written over another track. A
// window that closes finishes its take first (lopetaNauhoitus()), while its
// document still lives.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/soitin.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class Dokumentti;
class EditoriOhjain;
class Koskettimenlainaus;
class NauhoitusMalli;
class QTimer;
class Toistolaite;

class EditoriNauhoitus : public QObject {
    Q_OBJECT
public:
    // What the window lends: the sound of played keys (soita: a held key in
    // the track's sound; päästä: its release), stopping its playback, and
    // giving the page the keyboard focus back. Unset parts do nothing.
    struct Yhteydet {
        std::function<void(int midi, const std::optional<Raitatieto>& raita)> soita;
        std::function<void(int midi)> päästä;
        std::function<void()> pysäytäToisto;
        std::function<void()> fokusoiSivu;
    };

    // The sound output and the keyboard (none: no MIDI) outlive this.
    EditoriNauhoitus(Dokumentti& dokumentti, EditoriOhjain& ohjain, Toistolaite& soitin,
                     Koskettimenlainaus* kosketin, QObject* vanhempi = nullptr);
    // A take still running is stopped and dropped; the document may be gone.
    ~EditoriNauhoitus() override;

    void asetaYhteydet(Yhteydet yhteydet) { m_yhteydet = std::move(yhteydet); }

    // `aloitaNauhoitus(asetukset)`: the split point comes from the MIDI settings
    // of the editor state (only in split mode). Nothing while a take runs.
    void aloitaNauhoitus(Nauhoitusohjain::Asetukset asetukset);
    // The bar from which the take replaces the song's bars: the chord
    // place's bar; else the cursor's, or the next one after its bar's last
    // event; else 0.
    int nauhoituksenAlkutahti() const;
    // Ends a running take and writes it (the overlay's stop, Escape, Space,
    // a closing window). Nothing without one.
    void lopetaNauhoitus();

    bool nauhoittaa() const { return m_nauhoitus.has_value(); }
    // The running recorder and its Qt face, for the overlay; null without a take.
    Nauhoitusohjain* ohjain() const { return m_nauhoitus ? m_nauhoitus->ohjain.get() : nullptr; }
    NauhoitusMalli* malli() const { return m_nauhoitus ? m_nauhoitus->malli.get() : nullptr; }
    // The track that receives the take; follows tracks moved during it.
    std::optional<int> raita() const;

    // One display frame: the recorder's step. The frame timer calls it while a take runs.
    void päivitä();

Q_SIGNALS:
    // A take began or ended (the overlay shows in place of the palette meanwhile).
    void nauhoittaaMuuttui(bool nauhoittaa);
    // The remarks of the take just written, or that it could not be written;
    // the window shows them in an alert.
    void ilmoitus(const QString& otsikko, const QString& teksti);

private:
    struct Nauhoitus {
        std::unique_ptr<Nauhoitusohjain> ohjain;
        std::unique_ptr<NauhoitusMalli> malli;
        int alkaen = 0;
        std::optional<int> raita; // none once the track was removed
    };

    void kirjaaNauhoitus();
    void seuraaRaitaa(const Kappale& uusi);
    void poistu();

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    // Null once the editor is gone (a closing window deletes it first).
    QPointer<EditoriOhjain> m_ohjainElää;
    Toistolaite& m_soitin;
    Koskettimenlainaus* m_kosketin;
    Yhteydet m_yhteydet;
    std::optional<Nauhoitus> m_nauhoitus;
    // A finished take's recorder, kept until its own call into us returns.
    std::optional<Nauhoitus> m_päättynyt;
    // The song as the take last saw it, for following its track.
    std::optional<Kappale> m_nähty;
    QTimer* m_ajastin;
};

// `kappale.raita` followed from `ennen` to `jälkeen`, one change of the track
// list: the same index while the tracks stay, shifted past a track added or
// removed before it, along an exchange with a neighbour; none when the track
// itself, or an identical neighbour that cannot be told from it, was removed,
// or when the track list changed by more than one track.
std::optional<int> seurattuRaita(const Kappale& ennen, const Kappale& jälkeen, int raita);
