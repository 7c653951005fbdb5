#pragma once
// The marks of a MusicXML part that the notation cannot hold: further
// voices, chord notes, grace and cue notes, navigation marks (D.C., D.S.,
// coda, fine), ties the notation cannot write as one note, dynamics,
// fermatas, text, articulations and ornaments, slurs, pedal marks, tuplets
// and notes of several dots fitted into the notation's lengths, figured
// bass, chord symbols it cannot sound or read as written, durations, octaves
// and pitches it cannot write, and any other mark. Each kind is gathered
// with its bars, and a few of the values it met, while the part is read and
// named in one remark at the end, so that a long score does not flood the
// remark list.

#include "SarvuTuonti/tuonti/tahtikooste.h"
#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <QStringList>
#include <array>

namespace MusicXmlTiedosto {

class Ohitetut {
public:
    enum Laji {
        äänet, sointusävelet, korunuotit, vihjeet, siirtymät, lyhyet, pisteet, tiheät, sidokset, ryhmä, dynamiikka,
        fermaatti, teksti, artikulaatio, kaari, pedaali, numeroitu, juurettomat, sointulajit, sointuasteet, kestot,
        oktaavit, tuntemattomat, kaksoismerkit, muu, lajeja
    };

    // Bar `numero` (the measure's place in its part, counted from 1) holds a
    // mark of this kind; `arvo`, when given, is what the remark names of it
    // (a chord, a duration, an octave), a few of each kind; text of the
    // file in it is cut by the caller (Lainaus::lainattu()).
    void lisää(Laji laji, int numero, const QString& arvo = {});
    // A mark of no kind above, by its element name.
    void lisääMuu(const QString& nimi, int numero);

    // A direction's marks (a navigation mark is remarked on its own, and
    // tempo is read elsewhere).
    void suunnasta(const XmlElementti& suunta, int numero, bool siirtymämerkki);
    // The marks in a note's notations.
    void nuotista(const XmlElementti& nuotti, int numero);
    // A barline's fermata and trill line; segno and coda are navigation marks.
    void viivasta(const XmlElementti& viiva, int numero);
    // A measure's child that the measure reader does not read at all.
    void mitasta(const XmlElementti& lapsi, int numero);

    // One remark per kind met, naming its bars.
    void kirjaa(QList<Epävarmuus>& huomautukset, const Tuonti::Tahtinumerointi& numerointi) const;

private:
    std::array<Tahtikooste, lajeja> m_tahdit;
    std::array<QStringList, lajeja> m_arvot; // the values named, a few of each kind
};

// Whether a barline carries a navigation mark (segno or coda).
bool onSiirtymäviiva(const XmlElementti& viiva);

} // namespace MusicXmlTiedosto
