#pragma once
// What the note palette does, without its widgets: the octaves its keyboard
// shows and their label, where palette input goes, and the edits of its rest
// button, its keys and its duration buttons. Every edit works on the edited
// track (swapped in as the melody, edited, normalised and swapped back) and
// changes the song and the state given; the caller writes the song once.
//
// A song without bars gets one empty bar in the same edit, so that a key or
// the rest button always enters something.

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/pituus.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "Tessivo/editori/muokkaustila.h"

#include <QList>
#include <QString>
#include <optional>

// The keyboard's octaves: one in the compact layout, else two, starting from
// the entry octave but never running past `kolmiviivainen`.
int oktaavejaNäkyvissä(bool tiivis);
QList<Oktaavi> näkyvätOktaavit(Oktaavi syöttöoktaavi, bool tiivis);
// The octave label: "c1–h1 c2–h2" (with b for h in English naming).
QString oktaavialueenNimi(const QList<Oktaavi>& oktaavit, Sävelkirjaimet kirjaimet);
QString oktaavinNimi(Oktaavi oktaavi, Sävelkirjaimet kirjaimet);

// The cursor of palette input: the state's cursor, else the start of a
// chord sheet or the end of the edited track.
Kohdistin paletinKohdistin(const Kappale& kappale, const Muokkaustila& tila);

// The rest button: a rest at the palette cursor, the cursor moving after it;
// with an event selected, that event becomes a rest.
void taukoPainettu(Kappale& kappale, Muokkaustila& tila);

// The pitch of a pressed key spelled in the song's key; none outside the range.
std::optional<Korkeus> paletinKorkeus(const Kappale& kappale, int midi);
// A key: the note at the palette cursor (a natural key takes the entry
// accidental), the cursor moving after it; with an event selected, the event
// takes the pitch and the selection stays.
void syötäSävel(Kappale& kappale, Muokkaustila& tila, const Korkeus& korkeus);

// A new entry length: the selected event takes it unless it already has it.
// Nothing without a selection or for a selection that names no event.
void pituusMuuttui(Kappale& kappale, const Muokkaustila& tila, const Pituus& pituus);

// A duration button: the entry duration becomes `kesto`, and the selected
// event takes it with the entry's dot, whatever the entry showed before.
void kestoPainettu(Kappale& kappale, Muokkaustila& tila, Kesto kesto);
// The dot: the selected event keeps its own duration with its dot turned
// over, and the entry's dot follows; without a selection the entry's dot
// turns over.
void pistePainettu(Kappale& kappale, Muokkaustila& tila);
