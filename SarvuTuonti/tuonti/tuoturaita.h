#pragma once
// Extra tracks read from a file, and how they join a song: the track list,
// one event list per extra track in every bar, and the instruments. Also the
// percussion-part reader of MusicXML, which makes one track per drum.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

struct Rumpu;

struct Tuoturaita {
    std::optional<QString> nimi;   // as found in the file
    std::optional<int> ohjelma;    // General MIDI program, from 0
    QList<Tahti> tahdit;           // only the events count
    std::optional<Soitin> soitin;  // wins over the program

    // The longest measure the readers build rests for, in quarter notes;
    // longer ones (only a broken or hostile file has them) are cut there.
    static constexpr double enimmäispituus = 1000;

    // `raitatieto(nimi, ohjelma, soitin, oletusnimi)`.
    static Raitatieto raitatieto(const std::optional<QString>& nimi, std::optional<int> ohjelma,
                                 std::optional<Soitin> soitin, const QString& oletusnimi);
    // `lyömäsoitinosa(…, juuri, osoittaja, nimittäjä, epävarmuudet)`: one track
    // per drum hit in a part with unpitched notes; none for any other part.
    // The remarks name the bars as `numerointi` does; `laskuri` counts the
    // events as the tracks are made.
    static std::optional<QList<Tuoturaita>> lyömäsoitinosa(const XmlElementti& stemma, const XmlElementti& juuri,
                                                           int osoittaja, int nimittäjä,
                                                           QList<Epävarmuus>& huomautukset,
                                                           const Tuonti::Tahtinumerointi& numerointi = {},
                                                           Tuonti::Tapahtumalaskuri* laskuri = nullptr);
    // `rumputahti(…, rumpu, pituus, isku)`: one bar of a drum's track.
    static QList<Tapahtuma> rumputahti(const QSet<double>& lyönnit, Rumpu rumpu, double pituus, double isku);
    // `tauot(…)`: rests that fill a length, longest first; what is shorter
    // than an eighth is dropped. A length that is not finite gives none.
    static QList<Tapahtuma> tauot(double pituus);

    friend bool operator==(const Tuoturaita&, const Tuoturaita&) = default;
};

// `Kappale.lisääTuoturaidat(…, melodianNimi, melodianOhjelma)`: attaches the
// tracks to a notation song (a chord sheet stays as it is); without tracks it
// only sets the melody's instrument from its program.
void lisääTuoturaidat(Kappale& kappale, const QList<Tuoturaita>& raidat,
                      const std::optional<QString>& melodianNimi, std::optional<int> melodianOhjelma);
