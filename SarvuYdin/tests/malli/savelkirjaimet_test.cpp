/*
 * Checks the text and colours that notes, chords, keys, shapes, durations and octaves are shown
 * with, in Finnish and in English. Chord text is written with H for the note h, and the English
 * letters turn it into B only for display. Many checks pass the letter set in directly. Others
 * depend on the application language, which Kielivalinta switches for the length of its scope, so
 * those expectations must sit on the right side of that object.
 */
#include "SarvuYdin/malli/muoto.h"
#include "SarvuYdin/malli/nimitykset.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sovelluskieli.h"
#include "SarvuYdin/malli/varit.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {
constexpr auto suomi = Sävelkirjaimet::suomi;
constexpr auto englanti = Sävelkirjaimet::englanti;
} // namespace

TEST(Varit, JokaisellaSavelnimellaOnVarinsaJaTekstivari)
{
    // Indexed by the enum's integer value, so the entries must stay in the order c, d, e, f, g, a,
    // h.
    const char* värit[] = {"#E30613", "#B5813F", "#C6C6C6", "#009FE3", "#000000", "#FFED00", "#3AAA35"};
    for (const Sävelnimi s : kaikki<Sävelnimi>()) {
        EXPECT_EQ(väri(s), QString::fromLatin1(värit[static_cast<int>(s)])) << raakaArvo(s).toStdString();
        // Black text goes on the two pale notes only; the other five get white.
        const bool vaalea = s == Sävelnimi::e || s == Sävelnimi::a;
        EXPECT_EQ(tekstiväri(s), vaalea ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"));
    }
}

TEST(Savelkirjaimet, KirjaimetJaNimet)
{
    QString suomeksi, englanniksi, isot;
    for (const Sävelnimi s : kaikki<Sävelnimi>()) {
        suomeksi += kirjain(suomi, s);
        englanniksi += kirjain(englanti, s);
        isot += nimi(englanti, s);
    }
    // Joining the letters checks the order of kaikki as well. The two sets differ only in the
    // seventh letter, h against b.
    EXPECT_EQ(suomeksi, QStringLiteral("cdefgah"));
    EXPECT_EQ(englanniksi, QStringLiteral("cdefgab"));
    EXPECT_EQ(isot, QStringLiteral("CDEFGAB"));
    EXPECT_EQ(nimi(suomi, Sävelnimi::h), QStringLiteral("H"));
}

TEST(Savelkirjaimet, NaytaVaihtaaEnglanniksiVainSoinnunKirjaimenH)
{
    struct Tapaus {
        const char* teksti;
        const char* englanniksi;
    };
    // H turns into B only as the chord's root or right after the slash, so Hsus4/H changes twice
    // while CHH stays as it is. H with a combining accent is a different character to the reader
    // and is left alone, and Bb reads the same in both languages.
    const Tapaus tapaukset[] = {
        {"", ""},           {"H7", "B7"},       {"Hm/F#", "Bm/F#"}, {"G/H", "G/B"},
        {"Hm7", "Bm7"},     {"C/H", "C/B"},     {"Bb", "Bb"},       {"Hsus4/H", "Bsus4/B"},
        {"CHH", "CHH"},     {"H\u0301", "H\u0301"},
    };
    for (const Tapaus& t : tapaukset) {
        const QString teksti = QString::fromUtf8(t.teksti);
        EXPECT_EQ(näytä(englanti, teksti), QString::fromUtf8(t.englanniksi)) << t.teksti;
        // The text is already in Finnish letters, so it must come back unchanged.
        EXPECT_EQ(näytä(suomi, teksti), teksti);
    }
}

TEST(Savelkirjaimet, SoinnunSavelenJaSavellajinNayttonimet)
{
    const Sointu hm = *sointuMerkistä(QStringLiteral("Hm/H"));
    EXPECT_EQ(näyttönimi(hm, englanti), QStringLiteral("Bm/B"));
    EXPECT_EQ(näyttönimi(hm, suomi), QStringLiteral("Hm/H"));

    // A flat h is written Bb in both languages; only the note without an accidental differs.
    const Poikkeussävel hes{Sävelnimi::h, Etumerkki::alennus};
    const Poikkeussävel h{Sävelnimi::h, std::nullopt};
    EXPECT_EQ(näyttönimi(hes, suomi), QStringLiteral("Bb"));
    EXPECT_EQ(näyttönimi(hes, englanti), QStringLiteral("Bb"));
    EXPECT_EQ(näyttönimi(h, suomi), QStringLiteral("H"));
    EXPECT_EQ(näyttönimi(h, englanti), QStringLiteral("B"));

    struct Tapaus {
        Sävellaji sävellaji;
        const char* nimi;
        const char* englanniksi;
    };
    // With an accidental, h is spelled with B even in Finnish, as in B#m, so only the plain h keys
    // give different texts. The name taken without a letter set equals the Finnish one.
    const Tapaus tapaukset[] = {
        {{Sävelnimi::h, Etumerkki::alennus, Sävellaji::Laatu::duuri}, "Bb", "Bb"},
        {{Sävelnimi::h, {}, Sävellaji::Laatu::duuri}, "H", "B"},
        {{Sävelnimi::c, Etumerkki::ylennys, Sävellaji::Laatu::molli}, "C#m", "C#m"},
        {{Sävelnimi::h, Etumerkki::ylennys, Sävellaji::Laatu::molli}, "B#m", "B#m"},
        {{Sävelnimi::h, {}, Sävellaji::Laatu::molli}, "Hm", "Bm"},
        {{Sävelnimi::e, Etumerkki::alennus, Sävellaji::Laatu::duuri}, "Eb", "Eb"},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(nimi(t.sävellaji), QString::fromUtf8(t.nimi));
        EXPECT_EQ(näyttönimi(t.sävellaji, suomi), QString::fromUtf8(t.nimi));
        EXPECT_EQ(näyttönimi(t.sävellaji, englanti), QString::fromUtf8(t.englanniksi));
    }
}

TEST(Savelkirjaimet, SovelluksenKirjaimetSeuraavatKieltaJokaKerta)
{
    TyhjatAsetukset asetukset;
    {
        Kielivalinta kieli(QStringLiteral("en"));
        EXPECT_EQ(sovelluksenSävelkirjaimet(), englanti);
        // A stored choice takes effect at the next start: the naming follows
        // the language shown now, as the menus do.
        tallenna(Sovelluskieli::suomi);
        EXPECT_EQ(sovelluksenSävelkirjaimet(), englanti);
    }
    // The language is Finnish again once kieli is destroyed. The stored choice is also Finnish at
    // this point and could explain the result alone, so English is stored next and the answer must
    // still be Finnish.
    EXPECT_EQ(sovelluksenSävelkirjaimet(), suomi);
    tallenna(Sovelluskieli::englanti);
    EXPECT_EQ(sovelluksenSävelkirjaimet(), suomi);

    EXPECT_EQ(sävelkirjaimetLokalisaatiolle(QStringLiteral("en-GB")), englanti);
    EXPECT_EQ(sävelkirjaimetLokalisaatiolle(QStringLiteral("en")), englanti);
    EXPECT_EQ(sävelkirjaimetLokalisaatiolle(QStringLiteral("fi")), suomi);
    // Swedish and a missing locale both fall back to Finnish.
    EXPECT_EQ(sävelkirjaimetLokalisaatiolle(QStringLiteral("sv")), suomi);
    EXPECT_EQ(sävelkirjaimetLokalisaatiolle(std::nullopt), suomi);
}

TEST(Nimitykset, MuodotJaNimetKummallakinKielella)
{
    // numero(o) is used as an unchecked index, so it has to run from 0 to 4 in the order of these
    // shapes.
    const Muoto muodot[] = {Muoto::risti, Muoto::neliö, Muoto::ympyrä, Muoto::kolmio, Muoto::vinoneliö};
    for (const Oktaavi o : kaikki<Oktaavi>())
        EXPECT_EQ(muoto(o), muodot[numero(o)]);

    // These expect Finnish names, so they must come before the language choice below, which holds
    // to the end of the test.
    EXPECT_EQ(nimi(Kesto::neljäsosa), QStringLiteral("Neljäsosa"));
    EXPECT_EQ(nimi(Muoto::vinoneliö), QStringLiteral("Vinoneliö"));
    EXPECT_EQ(nimi(Oktaavi::yksiviivainen), QStringLiteral("yksiviivainen"));

    Kielivalinta kieli(QStringLiteral("en"));
    QStringList kestot, muotonimet, oktaavit;
    for (const Kesto k : kaikki<Kesto>())
        kestot.append(nimi(k));
    for (const Muoto m : kaikki<Muoto>())
        muotonimet.append(nimi(m));
    for (const Oktaavi o : kaikki<Oktaavi>())
        oktaavit.append(nimi(o));
    // The joined lists fix the order of the enum values as well as their English names.
    EXPECT_EQ(kestot.join(u','), QStringLiteral("Whole note,Half note,Quarter note,Eighth note"));
    EXPECT_EQ(muotonimet.join(u','), QStringLiteral("Cross,Square,Circle,Triangle,Diamond"));
    EXPECT_EQ(oktaavit.join(u','), QStringLiteral("great,small,one-line,two-line,three-line"));
}
