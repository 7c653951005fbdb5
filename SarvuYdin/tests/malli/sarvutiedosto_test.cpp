/*
 * Checks the reading and writing of song files. The reading tests start from a small valid JSON
 * root, change one thing in it, encode it and see whether the reader accepts it or which error it
 * throws. The writing tests go the other way: they write a fully filled song, look at the bytes,
 * and read them back to compare. The version number follows from the content in both directions, 2
 * for a song with extra tracks and 1 for one without.
 */
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace {

QJsonObject nuottiOlio()
{
    // Two of these half notes fill a 4/4 bar. The keys with no content, such as the accidental,
    // are present as null, because a note without them is refused.
    return QJsonObject{{"tyyppi", QStringLiteral("sävel")}, {QStringLiteral("sävelnimi"), "c"},
                       {"oktaavi", 2}, {"etumerkki", QJsonValue::Null}, {"kesto", "puoli"},
                       {"pisteellinen", false}, {"tavu", "la"}, {"tavuJatkuu", false}};
}

QJsonObject sointuOlio()
{
    return QJsonObject{{QStringLiteral("pohjasävel"), "c"}, {"pohjanEtumerkki", QJsonValue::Null},
                       {"laatu", "duuri"}, {"nimi", "C"}, {QStringLiteral("poikkeussävelet"), QJsonArray{}}};
}

QJsonObject perusJuuri()
{
    const QJsonObject tahti{{"tapahtumat", QJsonArray{nuottiOlio(), nuottiOlio()}},
                            {"soinnut", QJsonArray{QJsonObject{{"isku", 0}, {"sointu", sointuOlio()}}}}};
    // The root must be accepted as it stands, or each refusal tested from it would prove nothing.
    // The optional keys, such as lyricist, tempo, pick-up and tracks, are left out on purpose, and
    // the tests add them when needed.
    const QJsonObject kappale{{"laji", "sarvu"},
                              {"nimi", "Laulu"},
                              {QStringLiteral("tekijä"), QJsonValue::Null},
                              {QStringLiteral("sävellaji"),
                               QJsonObject{{QStringLiteral("perussävel"), "c"}, {"etumerkki", QJsonValue::Null},
                                           {"laatu", "duuri"}}},
                              {"tahtilaji", QJsonObject{{"osoittaja", 4}, {QStringLiteral("nimittäjä"), 4}}},
                              {"tahdit", QJsonArray{tahti, tahti}},
                              {QStringLiteral("lisäsäkeistöt"), QJsonArray{}},
                              {QStringLiteral("epävarmuudet"), QJsonArray{}}};
    return QJsonObject{{"versio", 1}, {"kappale", kappale}};
}

QByteArray tavuiksi(const QJsonObject& juuri)
{
    return QJsonDocument(juuri).toJson();
}

// Applies a change to the song object of a valid root and encodes it.
using Muutos = std::function<void(QJsonObject& kappale)>;
QByteArray muutettu(const Muutos& muutos)
{
    QJsonObject juuri = perusJuuri();
    // toObject returns a copy, so the changed object has to be put back into the root. The helpers
    // below do the same on each level they open.
    QJsonObject kappale = juuri["kappale"].toObject();
    muutos(kappale);
    juuri["kappale"] = kappale;
    return tavuiksi(juuri);
}

// Changes bar 0, its event 0 or its chord 0.
Muutos tahdissa(const std::function<void(QJsonObject&)>& muutos)
{
    // The change is captured by value, because the returned function runs after this call has
    // ended and its argument may be gone.
    return [muutos](QJsonObject& k) {
        QJsonArray tahdit = k["tahdit"].toArray();
        QJsonObject t = tahdit[0].toObject();
        muutos(t);
        tahdit[0] = t;
        k["tahdit"] = tahdit;
    };
}
Muutos tapahtumassa(const std::function<void(QJsonObject&)>& muutos)
{
    // The helpers nest: this one wraps a change of an event into a change of bar 0, which tahdissa
    // turns into a change of the song.
    return tahdissa([muutos](QJsonObject& t) {
        QJsonArray tapahtumat = t["tapahtumat"].toArray();
        QJsonObject e = tapahtumat[0].toObject();
        muutos(e);
        tapahtumat[0] = e;
        t["tapahtumat"] = tapahtumat;
    });
}
Muutos tahdinSoinnussa(const std::function<void(QJsonObject&)>& muutos)
{
    return tahdissa([muutos](QJsonObject& t) {
        QJsonArray soinnut = t["soinnut"].toArray();
        QJsonObject s = soinnut[0].toObject();
        muutos(s);
        soinnut[0] = s;
        t["soinnut"] = soinnut;
    });
}

// Changes the chord object inside the bar's chord 0.
Muutos soinnussa(const std::function<void(QJsonObject&)>& muutos)
{
    return tahdinSoinnussa([muutos](QJsonObject& s) {
        QJsonObject sointu = s["sointu"].toObject();
        muutos(sointu);
        s["sointu"] = sointu;
    });
}

QJsonArray raitalista(int määrä)
{
    QJsonArray raidat;
    for (int i = 0; i < määrä; ++i)
        raidat.append(QJsonObject{{"nimi", QStringLiteral("R%1").arg(i)}});
    return raidat;
}

Muutos raidoilla(int raitoja, int listojaTahdissa0)
{
    // The first number counts the melody and the second does not, so three tracks match two lists.
    // Bar 1 gets no lists, which the reader has to fill in itself.
    return [=](QJsonObject& k) {
        k["raidat"] = raitalista(raitoja);
        // tahdissa only builds a function; the (k) at the end runs it on the song at once.
        tahdissa([=](QJsonObject& t) {
            QJsonArray listat;
            for (int i = 0; i < listojaTahdissa0; ++i)
                listat.append(QJsonArray{});
            t[QStringLiteral("lisäraidat")] = listat;
        })(k);
    };
}

int virheNumero(const QByteArray& tavut)
{
    // Turns the outcome into a number for the tables: 0 read, 1 not JSON, 2 wrong content, 3 newer
    // version, 4 conflicting tracks, -1 an unknown message. The error type is the same for them
    // all, so the Finnish text tells them apart, and the tests that use this must run in Finnish.
    try {
        Sarvutiedosto::lue(tavut);
        return 0;
    } catch (const Syötevirhe& v) {
        if (v.viesti() == QStringLiteral("Tiedosto ei ole kelvollista JSONia."))
            return 1;
        if (v.viesti() == QStringLiteral("Tiedoston sisältö ei ole sarvukappale."))
            return 2;
        // Only the start is compared, since the version number of the file follows it.
        if (v.viesti().startsWith(QStringLiteral("Tiedosto on tallennettu uudemmalla versiolla")))
            return 3;
        if (v.viesti() == QStringLiteral("Tiedoston raidat ovat ristiriitaiset."))
            return 4;
        return -1;
    }
}

Kappale esimerkki()
{
    // Fills the optional fields too, with values unlike the defaults, so that a field forgotten by
    // the reader or the writer shows up as a difference. A new field of the song should get a
    // value here as well.
    Kappale k;
    // The slash, the umlauts, the quotation marks and the line feed each test a different rule of
    // text escaping.
    k.nimi = QStringLiteral("AC/DC: Tähtönen \"lainaus\"\n");
    k.tekijä = QStringLiteral("Säveltäjä");
    k.sanoittaja = QStringLiteral("Runoilija");
    k.tempo = 96.5;
    k.kohotahti = 1.5;
    k.sävellaji = Sävellaji{Sävelnimi::f, Etumerkki::ylennys, Sävellaji::Laatu::molli};
    k.tahtilaji = {6, 8};
    Tahti t;
    t.tapahtumat = {Sävel{Sävelnimi::h, Oktaavi::kolmiviivainen, Etumerkki::alennus, Kesto::kahdeksasosa, true,
                          QStringLiteral("täh"), true},
                    Tauko{Kesto::koko, false, QStringLiteral("tö"), false}, Tauko{Kesto::puoli}};
    Sointu sointu{Sävelnimi::d, Etumerkki::ylennys, Sointulaatu::muu, QStringLiteral("D#maj7/A"),
                  {Poikkeussävel{Sävelnimi::c, Etumerkki::ylennys}}, Poikkeussävel{Sävelnimi::a}};
    t.soinnut = {Tahdinsointu{0.5, sointu, Tavuankkuri{1, 2}, 0.25}};
    t.rivinvaihto = true;
    t.kertausAlkaa = false;
    t.kertausLoppuu = 3;
    t.maali = 2;
    k.tahdit = {t, Tahti{}};
    k.lisäsäkeistöt = {QStringLiteral("Toinen\nsäkeistö")};
    k.epävarmuudet = {Epävarmuus{2, QStringLiteral("Huom"), Epävarmuus::Lähde::ai},
                      Epävarmuus{std::nullopt, QStringLiteral("Koko"), Epävarmuus::Lähde::validointi}};
    // Two entries, because a list of one would be dropped by the normalising. The bars have no
    // extra lists, so these must be filled in alike for the written and the read song.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), QStringLiteral("piano"), std::nullopt},
                                 {QStringLiteral("Basso"), QStringLiteral("basso"), 0.75}};
    return k;
}

} // namespace

TEST(TiedostonLuku, VirheidenTekstitJaOhjeet)
{
    try {
        Sarvutiedosto::lue("ei jsonia");
        // Reached only when lue does not throw; it then fails the test and leaves it.
        FAIL();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Tiedosto ei ole kelvollista JSONia."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Valitse .sarvut.json-tiedosto."));
    }
    try {
        // An empty array is valid JSON but no song, so the message differs from the one above.
        Sarvutiedosto::lue("[]");
        FAIL();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Tiedoston sisältö ei ole sarvukappale."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Tarkista että valitsit tällä sovelluksella tallennetun tiedoston."));
    }
    QJsonObject uusi = perusJuuri();
    // Version 2 is the newest that can be read, so 3 is the first to be refused as newer.
    uusi["versio"] = 3;
    try {
        Sarvutiedosto::lue(tavuiksi(uusi));
        FAIL();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Tiedosto on tallennettu uudemmalla versiolla (3)."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Päivitä sovellus, niin tiedosto aukeaa."));
    }
    try {
        // A track list with the melody alone is never written, so the reader takes it as a
        // conflict rather than normalising it quietly.
        Sarvutiedosto::lue(muutettu(raidoilla(1, 0)));
        FAIL();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Tiedoston raidat ovat ristiriitaiset."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Tarkista että valitsit tällä sovelluksella tallennetun tiedoston."));
    }
}

TEST(TiedostonLuku, VirheetEnglanniksi)
{
    // The error texts are made in the language chosen at the time of the call. virheNumero knows
    // only the Finnish ones, so the texts are compared directly here.
    Kielivalinta kieli(QStringLiteral("en"));
    QJsonObject uusi = perusJuuri();
    uusi["versio"] = 7;
    try {
        Sarvutiedosto::lue(tavuiksi(uusi));
        FAIL();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("The file was saved with a newer version (7)."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Update the application to open the file."));
    }
}

TEST(TiedostonLuku, JuurenJaVersionTapaukset)
{
    auto juuri = [](const std::function<void(QJsonObject&)>& muutos) {
        QJsonObject j = perusJuuri();
        muutos(j);
        return tavuiksi(j);
    };
    // A bare string, number or null counts as invalid JSON, just like empty or cut input, because
    // the top level has to be an object or an array.
    const std::pair<const char*, QByteArray> tapaukset[] = {
        {"tyhjä", QByteArray()},
        {"teksti", "\"kappale\""},
        {"luku", "42"},
        {"null", "null"},
        {"katkennut", tavuiksi(perusJuuri()).left(40)},
    };
    for (const auto& [nimi, tavut] : tapaukset)
        EXPECT_EQ(virheNumero(tavut), 1) << nimi;

    EXPECT_EQ(virheNumero("[1, 2]"), 2);
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j.remove("versio"); })), 2);
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j.remove("kappale"); })), 2);
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j["versio"] = "1"; })), 2);
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j["versio"] = 1.5; })), 2);
    // 1e300 is far beyond an int. It must be refused as bad content before any conversion, and not
    // be reported as a newer version.
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j["versio"] = 1e300; })), 2);
    EXPECT_EQ(virheNumero(juuri([](QJsonObject& j) { j["sanateksti"] = 3; })), 2);

    // The stored number decides only whether the file is too new. After that the version follows
    // from the song: this one has no extra tracks, so it is 1 even when the file says 2 or -5.
    for (int versio : {2, 1, 0, -5}) {
        QJsonObject j = perusJuuri();
        j["versio"] = versio;
        EXPECT_EQ(Sarvutiedosto::lue(tavuiksi(j)).versio, 1) << versio;
    }
    // The reverse case: the root says 1, but the two tracks make it 2.
    EXPECT_EQ(Sarvutiedosto::lue(muutettu(raidoilla(2, 1))).versio, 2);
    const Sarvutiedosto sanoilla = Sarvutiedosto::lue(juuri([](QJsonObject& j) { j["sanateksti"] = "sanat"; }));
    EXPECT_EQ(sanoilla.sanateksti, QStringLiteral("sanat"));
}

TEST(TiedostonLuku, KappaleenReunatapaukset)
{
    // The two helpers return changes that fit any object, so the same ones serve the song, a bar,
    // an event or a chord, depending on the wrapper around them.
    auto poista = [](const char* avain) {
        return [avain](QJsonObject& o) { o.remove(QString::fromUtf8(avain)); };
    };
    auto aseta = [](const char* avain, QJsonValue arvo) {
        return [avain, arvo](QJsonObject& o) { o[QString::fromUtf8(avain)] = arvo; };
    };
    struct Tapaus {
        const char* nimi;
        Muutos muutos;
        // The number that virheNumero should give; 0 means that the file is read.
        int virhe;
    };
    // Limits come in pairs where both sides matter: 64 tracks are read and 65 refused, and two
    // lists for three tracks are fine but three are a conflict. Required and nullable are separate
    // things: the composer may be null but not missing, while the lyricist may be both. Names of
    // values are matched by exact case, yet an ä written as a and a combining mark is taken as the
    // same letter. Unknown keys are ignored.
    const Tapaus tapaukset[] = {
        {"laji puuttuu", poista("laji"), 0},
        {"laji null", aseta("laji", QJsonValue::Null), 0},
        {"laji isolla", aseta("laji", "Sarvu"), 2},
        {"sointulehti ja raidat",
         [](QJsonObject& k) {
             // The tracks themselves are consistent here, so the error can come only from the kind
             // of song: a chord sheet has no extra tracks.
             raidoilla(2, 1)(k);
             k["laji"] = "sointulehti";
         },
         4},
        {"nimi puuttuu", poista("nimi"), 2},
        {"nimi lukuna", aseta("nimi", 5), 2},
        {"tekijä puuttuu", poista("tekijä"), 2},
        {"sanoittaja null", aseta("sanoittaja", QJsonValue::Null), 0},
        {"sävellaji puuttuu", poista("sävellaji"), 2},
        {"tahdit oliona", aseta("tahdit", QJsonObject{}), 2},
        {"säkeistöt puuttuu", poista("lisäsäkeistöt"), 2},
        {"säkeistö lukuna", aseta("lisäsäkeistöt", QJsonArray{1}), 2},
        {"epävarmuudet puuttuu", poista("epävarmuudet"), 2},
        {"tempo tekstinä", aseta("tempo", "100"), 2},
        {"tuntematon avain", aseta("väri", "punainen"), 0},
        {"osoittaja 0", aseta("tahtilaji", QJsonObject{{"osoittaja", 0}, {QStringLiteral("nimittäjä"), 4}}), 2},
        {"nimittäjä 3", aseta("tahtilaji", QJsonObject{{"osoittaja", 3}, {QStringLiteral("nimittäjä"), 3}}), 2},
        {"13/8", aseta("tahtilaji", QJsonObject{{"osoittaja", 13}, {QStringLiteral("nimittäjä"), 8}}), 0},
        {"osoittaja 1001", aseta("tahtilaji", QJsonObject{{"osoittaja", 1001}, {QStringLiteral("nimittäjä"), 4}}), 2},
        {"kohotahti liian pitkä", aseta("kohotahti", 10001), 2},
        {"raita lista yksi", raidoilla(1, 0), 4},
        {"raita lista tyhjä", raidoilla(0, 0), 4},
        {"kolme raitaa kolme listaa", raidoilla(3, 3), 4},
        {"kolme raitaa kaksi listaa", raidoilla(3, 2), 0},
        {"65 raitaa", raidoilla(65, 0), 2},
        {"64 raitaa", raidoilla(64, 0), 0},
        {"tyyppi muu", tapahtumassa(aseta("tyyppi", "tauko2")), 2},
        {"tyyppi puuttuu", tapahtumassa(poista("tyyppi")), 2},
        {"tyyppi hajotettuna", tapahtumassa(aseta("tyyppi", QStringLiteral("sa\u0308vel"))), 0},
        {"etumerkki puuttuu", tapahtumassa(poista("etumerkki")), 2},
        {"tavu puuttuu", tapahtumassa(poista("tavu")), 2},
        {"tavuJatkuu puuttuu", tapahtumassa(poista("tavuJatkuu")), 2},
        {"oktaavi 5", tapahtumassa(aseta("oktaavi", 5)), 2},
        {"oktaavi tekstinä", tapahtumassa(aseta("oktaavi", "2")), 2},
        {"oktaavi murtoluku", tapahtumassa(aseta("oktaavi", 1.5)), 2},
        {"kesto tuntematon", tapahtumassa(aseta("kesto", "kuudestoistaosa")), 2},
        {"pisteellinen tekstinä", tapahtumassa(aseta("pisteellinen", "false")), 2},
        {"tauko ilman tavua",
         tapahtumassa([](QJsonObject& e) {
             // The whole event is replaced, so the rest has no syllable keys at all. A note must
             // have them, a rest need not.
             e = QJsonObject{{"tyyppi", "tauko"}, {"kesto", "koko"}, {"pisteellinen", false}};
         }),
         0},
        {"basso puuttuu", soinnussa(poista("basso")), 0},
        {"pohjanEtumerkki puuttuu", soinnussa(poista("pohjanEtumerkki")), 2},
        {"sointu laatu outo", soinnussa(aseta("laatu", "Duuri")), 2},
        {"sointu tyhjä", tahdinSoinnussa(aseta("sointu", QJsonObject{})), 2},
        {"isku puuttuu", tahdinSoinnussa(poista("isku")), 2},
        {"isku liian suuri", tahdinSoinnussa(aseta("isku", 20000)), 2},
        {"isku negatiivinen", tahdinSoinnussa(aseta("isku", -2)), 0},
        {"ankkuri vajaa", tahdinSoinnussa(aseta("tavuankkuri", QJsonObject{{"tapahtuma", 0}})), 2},
        {"ankkuri null", tahdinSoinnussa(aseta("tavuankkuri", QJsonValue::Null)), 0},
        {"kertausLoppuu valtava", tahdissa(aseta("kertausLoppuu", 1e12)), 2},
        {"maali nolla", tahdissa(aseta("maali", 0)), 0},
        {"rivinvaihto lukuna", tahdissa(aseta("rivinvaihto", 1)), 2},
    };
    // Each row starts from a fresh valid root, so rows do not affect one another and may stand in
    // any order.
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(virheNumero(muutettu(t.muutos)), t.virhe) << t.nimi;
}

TEST(TiedostonLuku, TaytettavatArvot)
{
    // A file without a kind is read as an ordinary song. The other missing values stay unset
    // instead of getting a made-up default, except the pick-up, which becomes 0.
    const Kappale ilmanLajia = Sarvutiedosto::lue(muutettu([](QJsonObject& k) { k.remove("laji"); })).kappale;
    EXPECT_EQ(ilmanLajia.laji, Kappalelaji::sarvu);
    EXPECT_FALSE(ilmanLajia.tekijä.has_value());
    EXPECT_FALSE(ilmanLajia.sanoittaja.has_value());
    EXPECT_FALSE(ilmanLajia.tempo.has_value());
    EXPECT_EQ(ilmanLajia.kohotahti, 0);

    // A negative pick-up is not an error: it is read as no pick-up.
    EXPECT_EQ(Sarvutiedosto::lue(muutettu([](QJsonObject& k) { k["kohotahti"] = -2; })).kappale.kohotahti, 0);
    EXPECT_EQ(Sarvutiedosto::lue(muutettu([](QJsonObject& k) { k["kohotahti"] = 1.5; })).kappale.kohotahti, 1.5);

    // Without a track list the bars lose their extra lists; with one they get one per extra track.
    const Kappale ilmanRaitoja = Sarvutiedosto::lue(muutettu(tahdissa([](QJsonObject& t) {
                                     // The inner array is wrapped in a QJsonValue so that the
                                     // braces make an array inside an array, and cannot be taken
                                     // as a copy of the inner one.
                                     t[QStringLiteral("lisäraidat")] = QJsonArray{QJsonValue(QJsonArray{nuottiOlio()})};
                                 }))).kappale;
    EXPECT_FALSE(ilmanRaitoja.tahdit[0].lisäraidat.has_value());
    // Bar 0 comes with one list and bar 1 with none, and both must end up with two, one for each
    // extra track.
    const Kappale raidoin = Sarvutiedosto::lue(muutettu(raidoilla(3, 1))).kappale;
    for (const Tahti& t : raidoin.tahdit)
        EXPECT_EQ(t.lisäraidat->size(), 2);

    const Tapahtuma tauko = Sarvutiedosto::lue(muutettu(tapahtumassa([](QJsonObject& e) {
                                e = QJsonObject{{"tyyppi", "tauko"}, {"kesto", "koko"}, {"pisteellinen", true}};
                            }))).kappale.tahdit[0].tapahtumat[0];
    ASSERT_TRUE(tauko.onTauko());
    EXPECT_FALSE(tauko.tavu().has_value());
    EXPECT_FALSE(tauko.tavuJatkuu());

    // An empty change gives the valid root as it is. It shows how the file's values map to the
    // types: null becomes an unset accidental, and octave 2 is yksiviivainen.
    const Tapahtuma nuotti = Sarvutiedosto::lue(muutettu([](QJsonObject&) {})).kappale.tahdit[0].tapahtumat[0];
    ASSERT_TRUE(nuotti.onSävel());
    EXPECT_FALSE(nuotti.sävel()->etumerkki.has_value());
    EXPECT_EQ(nuotti.sävel()->oktaavi, Oktaavi::yksiviivainen);
}

TEST(TiedostonKirjoitus, EdestakainenMatka)
{
    const QString sanateksti = QStringLiteral("täh-tö-nen");
    const Sarvutiedosto alkuperäinen(esimerkki(), sanateksti);
    const QByteArray tavut = alkuperäinen.kirjoita();
    const Sarvutiedosto luettu = Sarvutiedosto::lue(tavut);
    // Equality covers the whole file, lyrics text included, so a field lost on the way fails here.
    EXPECT_EQ(luettu, alkuperäinen);
    EXPECT_EQ(luettu.versio, 2);
    // Writing what was read gives the same bytes, so opening and saving a song does not alter its
    // file.
    EXPECT_EQ(luettu.kirjoita(), tavut);

    Kappale ilmanRaitoja = esimerkki();
    ilmanRaitoja.raidat.reset();
    ilmanRaitoja.kohotahti = 0;
    // The lyricist is set but empty, which is not the same as unset. The file cannot hold the
    // difference, so the expected value is adjusted below.
    ilmanRaitoja.sanoittaja = QString();
    ilmanRaitoja.tempo.reset();
    const Sarvutiedosto yksinkertainen(ilmanRaitoja);
    Sarvutiedosto odotettu = yksinkertainen;
    odotettu.kappale.sanoittaja.reset(); // an empty lyricist is left out
    EXPECT_EQ(Sarvutiedosto::lue(yksinkertainen.kirjoita()), odotettu);
}

// Lyrics pasted from a file with a byte order mark start with U+FEFF: the
// song comes back with it, whichever reader reads the file, also from a file
// that holds it written out (as earlier versions wrote it).
TEST(TiedostonKirjoitus, TavujarjestysmerkkiTekstinAlussaSailyy)
{
    const QString merkki = QStringLiteral("\uFEFF");
    Kappale k = esimerkki();
    k.nimi = merkki + QStringLiteral("Iltalaulu");
    // The mark is tried at the start of one verse and at the end of another, since a reader that
    // drops a leading mark might do so for each string.
    k.lisäsäkeistöt = {merkki + QStringLiteral("Toinen säkeistö"), QStringLiteral("Kolmas") + merkki};
    const Sarvutiedosto alkuperäinen(k, merkki + QStringLiteral("la la"));
    const QByteArray tavut = alkuperäinen.kirjoita();
    EXPECT_FALSE(tavut.contains("\xEF\xBB\xBF")) << "written as an escape";
    // The replacement works on a copy, because replace changes the array in place and the escaped
    // bytes are still needed. It swaps the six characters of the escape for the three UTF-8 bytes
    // of the mark.
    const QByteArray raakana = QByteArray(tavut).replace("\\ufeff", "\xEF\xBB\xBF");
    // Without this check, a different spelling of the escape would leave nothing to replace, and
    // the loop would test the same bytes twice.
    ASSERT_NE(raakana, tavut);
    for (const auto& [nimi, luettavat] : {std::pair{"escaped", tavut}, std::pair{"written out", raakana}}) {
        SCOPED_TRACE(nimi);
        EXPECT_EQ(Sarvutiedosto::lue(luettavat), alkuperäinen);
        EXPECT_EQ(Sarvutiedosto::lueAlku(luettavat, 10), alkuperäinen) << "the reader of the file's start";
    }
    EXPECT_EQ(Sarvutiedosto::lue(tavut).kirjoita(), tavut);
}

TEST(TiedostonKirjoitus, TavutJaAvainjarjestys)
{
    const QByteArray tavut = Sarvutiedosto(esimerkki()).kirjoita();
    const QString teksti = QString::fromUtf8(tavut);
    EXPECT_TRUE(teksti.contains(QStringLiteral("AC/DC")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("\\/")));
    // The letter ä is written as its two UTF-8 bytes and not as an escape, in keys as well as in
    // values.
    EXPECT_TRUE(tavut.contains("\"tekij\xc3\xa4\""));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\\\"lainaus\\\"\\n")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("\\u00")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("null,\n    \"sanoittaja")));

    // The quotation marks are part of each search: without the opening one, laji would also be
    // found inside sävellaji and tahtilaji.
    const char* järjestys[] = {"\"laji\"", "\"nimi\"", "\"tekijä\"", "\"sävellaji\"", "\"tahtilaji\"",
                               "\"sanoittaja\"", "\"tempo\"", "\"kohotahti\"", "\"tahdit\"",
                               "\"lisäsäkeistöt\"", "\"epävarmuudet\"", "\"raidat\""};
    // Starting from -1 makes a missing first key fail too, since indexOf gives -1 for it and that
    // is not greater.
    qsizetype edellinen = -1;
    for (const char* avain : järjestys) {
        // This finds the first occurrence in the whole text. A key such as nimi also occurs deeper
        // down, but the song's own comes first as long as the order holds.
        const qsizetype kohta = teksti.indexOf(QString::fromUtf8(avain));
        EXPECT_GT(kohta, edellinen) << avain;
        edellinen = kohta;
    }
    const qsizetype tyyppi = teksti.indexOf(QStringLiteral("\"tyyppi\""));
    // The first event of the sample is a note, so its type has to come before its pitch name. A
    // pitch name not found gives -1 and fails the comparison.
    EXPECT_LT(tyyppi, teksti.indexOf(QStringLiteral("\"sävelnimi\""), tyyppi));
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("{\n  \"versio\": 2,\n  \"kappale\": {")));
}

TEST(TiedostonKirjoitus, JatetaanPoisVainKunSaantoSanoo)
{
    Kappale k;
    k.nimi = QStringLiteral("x");
    k.sanoittaja = QString();
    QString teksti = QString::fromUtf8(Sarvutiedosto(k).kirjoita());
    EXPECT_FALSE(teksti.contains(QStringLiteral("sanoittaja")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("kohotahti")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("tempo")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("raidat")));
    // The composer is the exception among the unset values: it is written as null, because the
    // reader refuses a song without the key.
    EXPECT_TRUE(teksti.contains(QStringLiteral("\"tekijä\": null")));

    k.kohotahti = 1.5;
    // A list with the melody alone is written as a song without tracks: the instrument goes to the
    // song's own key, and the version stays 1.
    k.raidat = QList<Raitatieto>{{QStringLiteral("M"), QStringLiteral("kitara"), 0.5}};
    const Sarvutiedosto juuri(k);
    teksti = QString::fromUtf8(juuri.kirjoita());
    EXPECT_TRUE(teksti.contains(QStringLiteral("\"kohotahti\": 1.5")));
    EXPECT_FALSE(teksti.contains(QStringLiteral("raidat")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\"soitin\": \"kitara\"")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\"versio\": 1")));
}

TEST(TiedostonKirjoitus, EiAarellisiaLukujaEiKirjoiteta)
{
    // JSON has no way to write NaN or infinity, so the writer throws instead of producing a file
    // that could not be read. The rows cover numbers on different levels: the song, a chord in a
    // bar and a track.
    const std::function<void(Kappale&)> muutokset[] = {
        [](Kappale& k) { k.tempo = std::nan(""); },
        [](Kappale& k) { k.kohotahti = std::numeric_limits<double>::infinity(); },
        [](Kappale& k) { k.tahdit = {Tahti{{}, {Tahdinsointu{-std::numeric_limits<double>::infinity(), Sointu{}}}}}; },
        [](Kappale& k) {
            // Two tracks are needed, since a single entry would be dropped together with its
            // volume and nothing would throw.
            k.raidat = QList<Raitatieto>{{QStringLiteral("a")}, {QStringLiteral("b"), std::nullopt, std::nan("")}};
        },
    };
    for (const auto& muutos : muutokset) {
        Kappale k;
        muutos(k);
        EXPECT_THROW(Sarvutiedosto(k).kirjoita(), JsonKirjoitusvirhe);
    }
    // NaN as a pick-up is not greater than 0, so it is simply not written.
    Kappale k;
    k.kohotahti = std::nan("");
    const QByteArray tavut = Sarvutiedosto(k).kirjoita();
    EXPECT_FALSE(tavut.contains("kohotahti"));
    EXPECT_EQ(Sarvutiedosto::lue(tavut).kappale.kohotahti, 0);
}

TEST(TiedostonLuku, EsimerkkikappaleetSailyvat)
{
    const QDir kansio(QStringLiteral(TESSIVO_TESTIDATA));
    const QStringList tiedostot = kansio.entryList({QStringLiteral("*.sarvut.json")});
    // An empty folder would let the loop below pass without having checked anything.
    ASSERT_FALSE(tiedostot.isEmpty());
    for (const QString& nimi : tiedostot) {
        QFile f(kansio.filePath(nimi));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Sarvutiedosto luettu = Sarvutiedosto::lue(f.readAll());
        EXPECT_FALSE(luettu.kappale.tahdit.isEmpty()) << nimi.toStdString();
        // The songs are compared and not the bytes, so a sample file may differ in layout or key
        // order from what the writer produces.
        EXPECT_EQ(Sarvutiedosto::lue(luettu.kirjoita()), luettu) << nimi.toStdString();
    }
}
