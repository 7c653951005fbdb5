#pragma once
// Notes and chords from the MIDI keyboard in an editor window: each key
// message goes through the editor state's MIDI input, a pressed key enters a
// note spelled in the song's key at the cursor (or re-pitches the selected
// note) and sounds while it is held, and a chord of held keys is placed at the
// chord place (chord mode) or where the melody entry stood when its first key
// went down (split mode). The window shown last receives the keyboard's
// messages; a closed window leaves the keyboard with no receiver.

#include "SarvuYdin/malli/soitin.h"
#include "SarvuYdin/muokkaus/kohdistin.h"
#include "SarvuYdin/muokkaus/midisyote.h"

#include <QObject>
#include <functional>
#include <optional>

class Dokumentti;
class EditoriOhjain;
class Midikosketin;

class EditoriMidi : public QObject {
    Q_OBJECT
public:
    // Where the played keys are heard; unset parts are silent. The window
    // connects the shared sound output (kytkeMidiäänet()).
    struct Äänet {
        // A held key with the edited track's sound, other keys left sounding.
        std::function<void(int midi, const std::optional<Raitatieto>& raita)> soita;
        std::function<void(int midi)> päästä;
        // A recognised chord, earlier previews left sounding.
        std::function<void(const Sointu& sointu)> soitaSointu;
    };

    EditoriMidi(Dokumentti& dokumentti, EditoriOhjain& ohjain, QObject* vanhempi = nullptr);
    ~EditoriMidi() override;

    void asetaÄänet(Äänet äänet) { m_äänet = std::move(äänet); }

    // The window was shown: the MIDI settings are copied into the editor
    // state, the keyboard is started and this editor becomes its receiver.
    void vastaanota(Midikosketin& kosketin);

    // `käsitteleMidi`: one key message.
    void käsitteleMidi(const MidiViesti& viesti);

    // Where the chord being collected goes in split mode.
    const std::optional<Kohdistin>& soinnunPaikka() const { return m_soinnunPaikka; }

private:
    // The settings "midi.tila" and "midi.jakopiste" followed into the state.
    void seuraaAsetusta(const QString& avain);
    void syötäSävel(int midi);
    void syötäSointu(const Sointu& sointu);
    Kohdistin syöttökohtaNyt() const;

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Äänet m_äänet;
    std::optional<Kohdistin> m_soinnunPaikka;
    Midikosketin* m_kosketin = nullptr;
};

class Äänipalaute;

// The played keys heard through the sound output in the window, which must
// outlive the editor.
void kytkeMidiäänet(EditoriMidi& midi, Äänipalaute& ääni);
