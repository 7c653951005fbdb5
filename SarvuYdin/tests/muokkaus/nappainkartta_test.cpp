/*
 * Checks three steps of step entry: which command a key press gives, which keys the help rows show
 * for those commands, and which written pitch a played MIDI number gets. The key table and the
 * help test both go through the local komento(), so a help row passes when pressing its keys
 * really gives its commands. The text test then renders the same rows as strings. Texts depend on
 * the current language, so the Finnish expectations come first in a test and the English ones
 * follow once a Kielivalinta object has been made.
 */
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/askelsyotto.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "SarvuYdin/muokkaus/nappainmerkinnat.h"
#include "kieli.h"

#include <gtest/gtest.h>

#include <QSet>
#include <climits>

namespace {

using L = Näppäin::Laji;
using K = Editorikomento;
constexpr auto suomi = Sävelkirjaimet::suomi;
constexpr auto englanti = Sävelkirjaimet::englanti;

// Decodes UTF-8, so that a literal such as "é" or "−" arrives as one character and not as its
// separate bytes.
Näppäin m(const char* merkki) { return Näppäin::merkki(QString::fromUtf8(merkki)); }

// The modifiers held, as the editor passes them: Command (Ctrl), Control
// (Meta) and Option (Alt); the map's `muokkain` is any of the three.
struct Muokkaimet {
    bool komento = false;
    bool ohjaus = false;
    bool optio = false;
};
// The values follow the field order komento, ohjaus, optio.
constexpr Muokkaimet ei{};
constexpr Muokkaimet cmd{true, false, false};
constexpr Muokkaimet ctrl{false, true, false};
constexpr Muokkaimet alt{false, false, true};
constexpr Muokkaimet ctrlAlt{false, true, true};
constexpr Muokkaimet cmdAlt{true, false, true};

std::optional<Editorikomento> komento(const Näppäin& n, Muokkaimet mk, Sävelkirjaimet kirjaimet = suomi)
{
    // Command has no argument of its own and reaches the map just through the joined flag. Command
    // with Option thus gives (true, false, true), the same as Option alone, which is why the table
    // below expects both to switch tracks. Command alone gives (true, false, false): a modifier is
    // held, but neither of the two that the map can name.
    return Näppäinkartta::komento(n, mk.komento || mk.ohjaus || mk.optio, mk.ohjaus, mk.optio, kirjaimet);
}

// Builds the text for failure messages: "-" for no command, otherwise the number of the command's
// kind followed by the value it carries. A command holding the int −1 ends in " -1".
std::string kuvaus(const std::optional<Editorikomento>& k)
{
    if (!k)
        return "-";
    std::string t = std::to_string(int(k->laji));
    // arvona() gives an empty optional when the command does not hold the type asked for, so the
    // four tests can be tried in turn without knowing the kind.
    if (const auto n = k->arvona<Sävelnimi>())
        t += " " + raakaArvo(*n).toStdString();
    if (const auto n = k->arvona<Kesto>())
        t += " " + raakaArvo(*n).toStdString();
    if (const auto n = k->arvona<Etumerkki>())
        t += " " + raakaArvo(*n).toStdString();
    if (const auto n = k->arvona<int>())
        t += " " + std::to_string(*n);
    return t;
}

} // namespace

TEST(Nappainkartta, NappaimetJaMuokkaimet)
{
    struct Tapaus {
        Näppäin näppäin;
        Muokkaimet muokkaimet;
        Sävelkirjaimet kirjaimet;
        // Empty when the key press must give no command.
        std::optional<Editorikomento> odotettu;
    };
    const Tapaus tapaukset[] = {
        // Return: Control first, whatever else is held.
        {L::enter, ei, suomi, K::katkaiseTahti()},
        {L::enter, ctrl, suomi, K::rivinvaihto()},
        {L::enter, ctrlAlt, suomi, K::rivinvaihto()},
        {L::enter, alt, suomi, std::nullopt},
        {L::enter, cmd, suomi, std::nullopt},
        // Option with ↑ ↓ switches tracks; nothing else with modifiers.
        {L::ylös, alt, suomi, K::raita(-1)},
        {L::alas, alt, suomi, K::raita(1)},
        {L::alas, cmdAlt, suomi, K::raita(1)},
        {L::vasen, alt, suomi, std::nullopt},
        {L::ylös, ctrlAlt, suomi, std::nullopt},
        {L::ylös, cmd, suomi, std::nullopt},
        {m("c"), cmd, suomi, std::nullopt},
        {m("c"), ctrl, suomi, std::nullopt},
        {m("c"), alt, suomi, std::nullopt},
        {L::välilyönti, ctrl, suomi, std::nullopt},
        // Named keys.
        {L::vasen, ei, suomi, K::kohdistin(-1)},
        {L::oikea, ei, suomi, K::kohdistin(1)},
        {L::ylös, ei, suomi, K::oktaavi(1)},
        {L::alas, ei, suomi, K::oktaavi(-1)},
        {L::välilyönti, ei, suomi, K::tauko()},
        {L::poisto, ei, suomi, K::poistaEdellinen()},
        {L::eteenpäinPoisto, ei, suomi, K::poistaKohdalta()},
        // Characters.
        {m(" "), ei, suomi, K::tauko()},
        {m("."), ei, suomi, K::vaihdaPiste()},
        {m("+"), ei, suomi, K::etumerkki(Etumerkki::ylennys)},
        {m("-"), ei, suomi, K::etumerkki(Etumerkki::alennus)},
        {m("1"), ei, suomi, K::kesto(Kesto::koko)},
        {m("2"), ei, suomi, K::kesto(Kesto::puoli)},
        {m("4"), ei, suomi, K::kesto(Kesto::neljäsosa)},
        {m("8"), ei, suomi, K::kesto(Kesto::kahdeksasosa)},
        {m("3"), ei, suomi, std::nullopt},
        {m("5"), ei, suomi, std::nullopt},
        {m("#"), ei, suomi, std::nullopt},
        {m("x"), ei, suomi, std::nullopt},
        {m("−"), ei, suomi, std::nullopt}, // the minus sign is not the hyphen
        {m("m"), ei, suomi, K::vaihdaMoodi()},
        {m("M"), ei, englanti, K::vaihdaMoodi()},
        // Note letters in either case; b and h by the naming.
        {m("c"), ei, suomi, K::sävel(Sävelnimi::c)},
        {m("C"), ei, suomi, K::sävel(Sävelnimi::c)},
        {m("G"), ei, englanti, K::sävel(Sävelnimi::g)},
        {m("h"), ei, suomi, K::sävel(Sävelnimi::h)},
        {m("H"), ei, suomi, K::sävel(Sävelnimi::h)},
        {m("b"), ei, suomi, std::nullopt},
        {m("b"), ei, englanti, K::sävel(Sävelnimi::h)},
        {m("B"), ei, englanti, K::sävel(Sävelnimi::h)},
        {m("h"), ei, englanti, std::nullopt},
        {m("H"), ei, englanti, std::nullopt},
        {m("é"), ei, suomi, std::nullopt},
        {m("cd"), ei, suomi, std::nullopt},
        {m(""), ei, suomi, std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        const std::optional<Editorikomento> saatu = komento(t.näppäin, t.muokkaimet, t.kirjaimet);
        // One assertion serves the whole table, so the message has to name the key, the modifiers
        // and both commands to show which row failed. EXPECT lets the remaining rows run after a
        // failure.
        EXPECT_EQ(saatu, t.odotettu) << "key " << int(t.näppäin.laji) << " '" << t.näppäin.teksti.toStdString()
                                     << "' modifiers " << t.muokkaimet.komento << t.muokkaimet.ohjaus
                                     << t.muokkaimet.optio << ": got " << kuvaus(saatu) << ", expected "
                                     << kuvaus(t.odotettu);
    }
}

// Equality of keys and commands, on which the table comparisons and the use of commands in a QSet
// rest.
TEST(Nappainkartta, MerkitVertautuvatKanonisesti)
{
    // é can be one code point or an e followed by a combining accent. Both spellings are the same
    // key, and equal keys must also hash alike or a hash container would miss one of them.
    EXPECT_EQ(Näppäin::merkki(u"\u00e9"_qs), Näppäin::merkki(u"e\u0301"_qs));
    EXPECT_EQ(qHash(Näppäin::merkki(u"\u00e9"_qs)), qHash(Näppäin::merkki(u"e\u0301"_qs)));
    // Letter case tells keys apart here, even though the map gives the same note for c and C.
    EXPECT_NE(Näppäin::merkki(u"c"_qs), Näppäin::merkki(u"C"_qs));
    // The named space key and the space character stay different keys, although both enter a rest.
    EXPECT_NE(Näppäin(L::välilyönti), Näppäin::merkki(u" "_qs));
    // Commands differ by amount within one kind, and by kind when the amount is the same, as with
    // oktaavi(1) and kohdistin(1).
    EXPECT_NE(K::raita(1), K::raita(-1));
    EXPECT_NE(K::oktaavi(1), K::kohdistin(1));
    EXPECT_EQ(K::oktaavi(-1).määrä(), -1);
    // A command that carries a note name instead of a number reports the amount 0.
    EXPECT_EQ(K::sävel(Sävelnimi::a).määrä(), 0);
    // Four commands go in and the repeated raita(1) falls away, which leaves three.
    const QSet<Editorikomento> joukko{K::raita(1), K::raita(1), K::tauko(), K::kesto(Kesto::koko)};
    EXPECT_EQ(joukko.size(), 3);
}

TEST(Nappainkartta, OhjeriviVastaaKarttaa)
{
    for (const Sävelkirjaimet kirjaimet : {suomi, englanti}) {
        const QList<Näppäinohje> rivit = Näppäinkartta::ohje(kirjaimet);
        // Stops the test on a wrong count, because fixed row numbers up to 13 are indexed below.
        ASSERT_EQ(rivit.size(), 14);
        for (int r = 0; r < rivit.size(); ++r) {
            const Näppäinohje& rivi = rivit[r];
            // Keys and commands are parallel lists: key i enters command i. The loop below indexes
            // both with the same i, so unequal lengths must end the test first.
            ASSERT_EQ(rivi.näppäimet.size(), rivi.komennot.size()) << r;
            ASSERT_FALSE(rivi.näppäimet.isEmpty()) << r;
            // Every key of the help does what its row says.
            const Muokkaimet mk{false, rivi.ohjaus, rivi.optio};
            // A help row can ask for Control or Option but has no field for Command, hence the
            // fixed false in mk.
            for (int i = 0; i < rivi.näppäimet.size(); ++i)
                EXPECT_EQ(komento(rivi.näppäimet[i], mk, kirjaimet), rivi.komennot[i]) << "row " << r << " key " << i;
        }
        // Row numbers count from 0: 7 switches tracks, 11 splits the bar, 12 ends the line and 13
        // changes the mode. Adding or moving a help row means changing these numbers too.
        EXPECT_TRUE(rivit[7].optio);
        EXPECT_TRUE(rivit[12].ohjaus);
        EXPECT_EQ(rivit[11].komennot, QList<Editorikomento>{K::katkaiseTahti()});
        EXPECT_EQ(rivit[13].näppäimet, QList<Näppäin>{Näppäin::merkki(u"m"_qs)});
    }
    // The English letters end in b, and b still enters h.
    const Näppäinohje sävelet = Näppäinkartta::ohje(englanti).first();
    // Joining the key texts in order checks the letters, their order and their lower case in one
    // comparison.
    QString kirjaimet;
    for (const Näppäin& n : sävelet.näppäimet)
        kirjaimet += n.teksti;
    EXPECT_EQ(kirjaimet, u"cdefgab"_qs);
    EXPECT_EQ(sävelet.komennot.last(), K::sävel(Sävelnimi::h));
    EXPECT_EQ(Näppäinkartta::ohje(suomi).first().näppäimet.last(), Näppäin::merkki(u"h"_qs));
}

TEST(Nappainkartta, OhjeenTekstit)
{
    // Renders each help row as its description, a colon and its key labels separated by spaces.
    const auto tekstit = [](Sävelkirjaimet kirjaimet) {
        QStringList rivit;
        for (const Näppäinohje& rivi : Näppäinkartta::ohje(kirjaimet)) {
            QStringList merkinnät;
            // The row's modifiers are given for each key separately, so the track row repeats the
            // prefix: "Alt+↑ Alt+↓".
            for (const Näppäin& n : rivi.näppäimet)
                merkinnät.append(näppäinmerkintä(n, rivi.ohjaus, rivi.optio));
            rivit.append(komennonKuvaus(rivi) + u": "_qs + merkinnät.join(u' '));
        }
        return rivit;
    };
    // Labels are not the key texts themselves: the key "c" shows as C, and the hyphen that enters
    // a flat shows as a minus sign.
    EXPECT_EQ(tekstit(suomi), (QStringList{
                                  u"Kirjoita sävel: C D E F G A H"_qs,
                                  u"Kesto: koko, puoli, neljäsosa, kahdeksasosa: 1 2 4 8"_qs,
                                  u"Pisteellinen kesto: ."_qs,
                                  u"Ylennys: +"_qs,
                                  u"Alennus: −"_qs,
                                  u"Tauko: Välilyönti"_qs,
                                  u"Oktaavi ylös tai alas: ↑ ↓"_qs,
                                  u"Vaihda raitaa: Alt+↑ Alt+↓"_qs,
                                  u"Siirrä kohdistinta: ← →"_qs,
                                  u"Poista edellinen: ⌫"_qs,
                                  u"Poista kohdalta: ⌦"_qs,
                                  u"Katkaise tahti: ⏎"_qs,
                                  u"Rivi päättyy tähän: Meta+⏎"_qs,
                                  u"Vaihda sointuihin: M"_qs,
                              }));
    // From here to the end of the test the texts are expected in English. The note letters are
    // chosen separately, by the argument to tekstit.
    Kielivalinta kieli(u"en"_qs);
    EXPECT_EQ(tekstit(englanti), (QStringList{
                                     u"Enter a note: C D E F G A B"_qs,
                                     u"Note length: whole, half, quarter, eighth: 1 2 4 8"_qs,
                                     u"Dotted length: ."_qs,
                                     u"Sharp: +"_qs,
                                     u"Flat: −"_qs,
                                     u"Rest: Space"_qs,
                                     u"Octave up or down: ↑ ↓"_qs,
                                     u"Switch track: Alt+↑ Alt+↓"_qs,
                                     u"Move the cursor: ← →"_qs,
                                     u"Delete previous: ⌫"_qs,
                                     u"Delete at the cursor: ⌦"_qs,
                                     u"Split the bar: ⏎"_qs,
                                     u"End the line here: Meta+⏎"_qs,
                                     u"Switch to chords: M"_qs,
                                 }));
    // A row without commands has no description, and asking for one gives an empty text.
    EXPECT_EQ(komennonKuvaus(Näppäinohje{}), QString());
    // With both modifiers the label puts Meta before Alt.
    EXPECT_EQ(näppäinmerkintä(L::enter, true, true), u"Meta+Alt+⏎"_qs);
}

// The key decides how a black key is spelled: 61 becomes c sharp in C major, while 66 becomes g
// flat, not f sharp, in the key with a flat. The octave comes from the number: 75 is 15 semitones
// above 60, one octave and three semitones, so its d sharp lies in the two-line octave. 36 and 95
// are the two ends of the range, 60 notes in all.
TEST(Askelsyotto, SavelalaJaKirjoitusasu)
{
    const Sävellaji cDuuri{};
    const Sävellaji hesDuuri{Sävelnimi::h, Etumerkki::alennus, Sävellaji::Laatu::duuri};
    const Sävellaji eMolli{Sävelnimi::e, std::nullopt, Sävellaji::Laatu::molli};
    const std::tuple<int, Sävellaji, Korkeus> tapaukset[] = {
        {36, cDuuri, {Sävelnimi::c, Oktaavi::iso, std::nullopt}},
        {95, cDuuri, {Sävelnimi::h, Oktaavi::kolmiviivainen, std::nullopt}},
        {60, cDuuri, {Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt}},
        {61, cDuuri, {Sävelnimi::c, Oktaavi::yksiviivainen, Etumerkki::ylennys}},
        {70, hesDuuri, {Sävelnimi::h, Oktaavi::yksiviivainen, Etumerkki::alennus}},
        {75, eMolli, {Sävelnimi::d, Oktaavi::kaksiviivainen, Etumerkki::ylennys}}, // the leading tone
        {66, hesDuuri, {Sävelnimi::g, Oktaavi::yksiviivainen, Etumerkki::alennus}},
    };
    for (const auto& [midi, sävellaji, odotettu] : tapaukset)
        EXPECT_EQ(Askelsyöttö::korkeus(midi, sävellaji), odotettu) << midi;
}

TEST(Askelsyotto, AlanUlkopuolellaVirhe)
{
    // 35 and 96 lie just outside the two ends. The extreme values must also come out unchanged in
    // the message, so the number may not be narrowed on the way: LLONG_MAX cut to 32 bits would
    // read −1.
    for (const long long midi : {35LL, 96LL, -1LL, 127LL, LLONG_MAX, LLONG_MIN}) {
        try {
            (void)Askelsyöttö::korkeus(midi, Sävellaji{});
            // Reached when korkeus() returns instead of throwing; without it a missing error would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << midi;
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), u"Soitettu sävel on sarvujen alan ulkopuolella (MIDI %1)."_qs.arg(midi));
            EXPECT_EQ(virhe.ohje(), u"Tuettu ala on C–h3, eli viisi oktaavia isosta C:stä ylöspäin."_qs);
        }
    }
    // Made after the loop, whose expected texts are Finnish.
    Kielivalinta kieli(u"en"_qs);
    try {
        (void)Askelsyöttö::korkeus(96, Sävellaji{});
        ADD_FAILURE() << "no error";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), u"The note you played is outside the range of the sarvu notation (MIDI 96)."_qs);
        EXPECT_EQ(virhe.ohje(), u"The supported range is five octaves, from great C (C2) up to B6."_qs);
    }
}
