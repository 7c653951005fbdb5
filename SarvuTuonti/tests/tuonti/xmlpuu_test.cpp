#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/xmlpuurajat.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "ziptesti.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

XmlPuu::Dokumentti jäsennä(const char* teksti)
{
    return XmlPuu::jäsennä(QByteArray(teksti));
}

TEST(XmlPuu, TekstiKootaanLapsenYmparilta)
{
    const auto d = jäsennä("<a>yksi<b>sisä</b>kaksi &amp; <![CDATA[<c/>]]></a>");
    const XmlElementti& a = d.juuri();
    EXPECT_EQ(a.tekstiosat, QStringLiteral("yksikaksi & <c/>"));
    ASSERT_EQ(a.lapset.size(), 1);
    EXPECT_EQ(a.lapset.first()->teksti(), QStringLiteral("sisä"));
    EXPECT_EQ(a.etsi(u"c"), nullptr);
}

TEST(XmlPuu, TyhjaTilaSailyyMuttaTekstiOnTyhja)
{
    const auto d = jäsennä("<a>\n  <b/>\n</a>\n");
    EXPECT_EQ(d.juuri().tekstiosat, QStringLiteral("\n  \n"));
    EXPECT_TRUE(d.juuri().teksti().isEmpty());
}

TEST(XmlPuu, HautJarjestyksessa)
{
    const auto d = jäsennä("<r><x><n id='syva'><n id='sisin'/></n></x><n id='suora'/></r>");
    const XmlElementti& r = d.juuri();
    EXPECT_EQ(r.etsi(u"n")->attribuutti(u"id"), QStringLiteral("syva"));
    EXPECT_EQ(r.lapsi(u"n")->attribuutti(u"id"), QStringLiteral("suora"));
    const QList<const XmlElementti*> kaikki = r.kaikki(u"n");
    ASSERT_EQ(kaikki.size(), 3);
    EXPECT_EQ(kaikki.at(0)->attribuutti(u"id"), QStringLiteral("syva"));
    EXPECT_EQ(kaikki.at(1)->attribuutti(u"id"), QStringLiteral("sisin"));
    EXPECT_EQ(kaikki.at(2)->attribuutti(u"id"), QStringLiteral("suora"));
    const XmlElementti& lehti = *kaikki.at(2);
    EXPECT_TRUE(lehti.kaikki(u"n").isEmpty());
    EXPECT_EQ(lehti.etsi(u"n"), nullptr);
    EXPECT_EQ(lehti.lapsi(u"n"), nullptr);
    EXPECT_EQ(r.etsi(u"r"), nullptr);
}

TEST(XmlPuu, EtuliiteSailyyNimessaJaAttribuutitSellaan)
{
    const auto d = jäsennä("<m:a xmlns:m='urn:x' v=' 12 '><m:b>12</m:b></m:a>");
    EXPECT_EQ(d.juuri().nimi, QStringLiteral("m:a"));
    EXPECT_NE(d.juuri().etsi(u"m:b"), nullptr);
    EXPECT_EQ(d.juuri().etsi(u"b"), nullptr);
    EXPECT_EQ(d.juuri().attribuutti(u"v"), QStringLiteral(" 12 "));
    EXPECT_FALSE(XmlPuu::kokonaisluku(*d.juuri().attribuutti(u"v")));
    EXPECT_EQ(XmlPuu::kokonaisluku(d.juuri().etsi(u"m:b")->teksti()), 12);
}

TEST(XmlPuu, UlkoinenDtdEiHaeMitaan)
{
    const auto d = jäsennä("<?xml version='1.0'?>\n<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 "
                           "Partwise//EN\" \"http://www.musicxml.org/dtds/partwise.dtd\">\n<score-partwise/>");
    EXPECT_EQ(d.juuri().nimi, QStringLiteral("score-partwise"));
}

TEST(XmlPuu, UlkoistaEntiteettiaEiLueta)
{
    // A declared entity is refused outright, so the file is never even named to a resolver.
    EXPECT_THROW(jäsennä("<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"), XmlPuu::Virhe);
}

TEST(XmlPuu, OmatEntiteetitHylataanLaajentamatta)
{
    // One flat entity of 4000 characters, referenced many times in text and
    // in an attribute: each reference stays under the per-reference limit,
    // their total would not.
    const QByteArray pitkä(4000, 'x');
    QByteArray viittaukset;
    for (int i = 0; i < 3000; ++i)
        viittaukset += "&e;";
    const QByteArray tapaukset[] = {
        "<!DOCTYPE a [<!ENTITY e '" + pitkä + "'>]><a>" + viittaukset + "</a>",
        "<!DOCTYPE a [<!ENTITY e '" + pitkä + "'>]><a b='" + viittaukset + "'/>",
        "<!DOCTYPE a [<!ENTITY % p 'x'>]><a/>",
    };
    for (const QByteArray& t : tapaukset) {
        SCOPED_TRACE(t.left(60).toStdString());
        EXPECT_THROW(XmlPuu::jäsennä(t), XmlPuu::Virhe);
    }
    // The predefined entities and character references still read.
    EXPECT_EQ(jäsennä("<!DOCTYPE a><a>&lt;&amp;&#x41;</a>").juuri().teksti(), QStringLiteral("<&A"));
}

TEST(XmlPuu, VirheellisetHylataan)
{
    const char* tapaukset[] = {"", "pelkkää tekstiä", "<a><b></a>", "<a>kesken", "<a/><b/>", "<a/>roskaa"};
    for (const char* t : tapaukset) {
        SCOPED_TRACE(t);
        EXPECT_THROW(jäsennä(t), XmlPuu::Virhe);
    }
}

TEST(XmlPuu, LiianSyvaSisakkaisyysHylataan)
{
    QByteArray syvä;
    for (int i = 0; i < 100000; ++i)
        syvä += "<a>";
    for (int i = 0; i < 100000; ++i)
        syvä += "</a>";
    EXPECT_THROW(XmlPuu::jäsennä(syvä), XmlPuu::Virhe);
    QByteArray sallittu;
    for (int i = 0; i < 200; ++i)
        sallittu += "<a>";
    for (int i = 0; i < 200; ++i)
        sallittu += "</a>";
    EXPECT_EQ(XmlPuu::jäsennä(sallittu).juuri().kaikki(u"a").size(), 199);
}

TEST(XmlPuu, MiljardiNauruaPysahtyy)
{
    QByteArray teksti = "<?xml version='1.0'?><!DOCTYPE l [<!ENTITY l0 'hahaha'>";
    for (int i = 1; i < 10; ++i)
        teksti += QStringLiteral("<!ENTITY l%1 '&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;'>")
                      .arg(i).arg(i - 1).toLatin1();
    teksti += "]><l>&l9;</l>";
    EXPECT_THROW(XmlPuu::jäsennä(teksti), XmlPuu::Virhe);
}

TEST(XmlPuu, Kokonaisluvut)
{
    struct { const char* teksti; std::optional<qint64> odotettu; } tapaukset[] = {
        {"12", 12}, {"+7", 7}, {"-3", -3}, {"", std::nullopt}, {" 1", std::nullopt}, {"1.0", std::nullopt},
        {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", std::nullopt},
        {"+-1", std::nullopt}, {"-", std::nullopt}, {"١٢", std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(XmlPuu::kokonaisluku(QString::fromUtf8(t.teksti)), t.odotettu);
    }
}

TEST(XmlPuu, Desimaaliluvut)
{
    struct { const char* teksti; std::optional<double> odotettu; } tapaukset[] = {
        {"1.5", 1.5}, {"+2", 2}, {"-0.25", -0.25}, {".5", 0.5}, {"1e2", 100}, {"", std::nullopt},
        {" 1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e999", std::nullopt}, {"1,5", std::nullopt}, {"+-1", std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(XmlPuu::desimaaliluku(QString::fromUtf8(t.teksti)), t.odotettu);
    }
}

} // namespace

namespace {

TEST(XmlPuu, VirheellinenUtf8KorvataanJaViitteetYhdistyvat)
{
    const auto d = XmlPuu::jäsennä(QByteArray("<a><![CDATA[x\xff" "y]]><b>ki&#x73;sa</b></a>"));
    EXPECT_EQ(d.juuri().tekstiosat, QStringLiteral("x\uFFFDy"));
    EXPECT_EQ(d.juuri().lapsi(u"b")->teksti(), QStringLiteral("kissa"));
}

} // namespace

namespace {

// One element with `määrä` attributes a0="1" a1="1" …
QByteArray attribuutteja(int määrä, const char* alku = "<score-partwise", const char* loppu = "/>")
{
    QByteArray t = alku;
    for (int i = 0; i < määrä; ++i)
        t += " a" + QByteArray::number(i) + "=\"1\"";
    return t + loppu;
}

// A document within the bounds or beyond them: the count and the reader agree.
struct Rajatapaus {
    const char* nimi;
    QByteArray teksti;
    bool rajoissa;
};

void tarkista(const Rajatapaus& t)
{
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(XmlPuu::rajoissa(t.teksti), t.rajoissa);
    if (t.rajoissa)
        EXPECT_NO_THROW(XmlPuu::jäsennä(t.teksti));
    else
        EXPECT_THROW(XmlPuu::jäsennä(t.teksti), XmlPuu::Virhe);
}

QByteArray utf16(const QByteArray& teksti, QStringEncoder::Encoding koodaus)
{
    QStringEncoder koodain(koodaus, QStringEncoder::Flag::WriteBom);
    return koodain(QString::fromUtf8(teksti));
}

TEST(XmlPuu, AttribuuttitulvaHylataanTuontiviestilla)
{
    // A megabyte of attributes on one element: refused before the reader
    // compares them with each other, with the message of any unreadable score.
    const QByteArray tulva = attribuutteja(100000);
    ASSERT_GT(tulva.size(), 1'000'000);
    EXPECT_THROW(XmlPuu::jäsennä(tulva), XmlPuu::Virhe);
    try {
        Tuonti::tuo(tulva, QStringLiteral("tulva.musicxml"));
        ADD_FAILURE() << "the flood was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedosto ei ole kelvollista MusicXML:ää."));
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Tarkista että tiedosto ei ole vioittunut."));
    }
}

TEST(XmlPuu, AttribuuttienRajaLasketaanMerkinnasta)
{
    const int raja = XmlPuu::enimmäisattribuutit;
    // '=' and '>' inside values, comments, CDATA and the document type are not attributes.
    const QByteArray arvoissa = "<a b='" + QByteArray(3 * raja, '=') + ">'/>";
    const QByteArray kommentissa = "<!-- " + QByteArray(3 * raja, '=') + " --><a/>";
    const QByteArray cdatassa = "<a><![CDATA[" + attribuutteja(raja + 1, "<b", ">") + "]]></a>";
    const QByteArray tyypissa = "<!DOCTYPE a [<!-- it's > -->]>" + attribuutteja(raja, "<a");
    const QByteArray tyypinJalkeen = "<!DOCTYPE a [<!-- it's > -->]>" + attribuutteja(raja + 1, "<a");
    const Rajatapaus tapaukset[] = {
        {"enintään", attribuutteja(raja), true},
        {"yksi liikaa", attribuutteja(raja + 1), false},
        {"sisempi elementti", attribuutteja(raja + 1, "<a><b", "/></a>"), false},
        {"arvoissa", arvoissa, true},
        {"kommentissa", kommentissa, true},
        {"CDATA:ssa", cdatassa, true},
        {"tyyppimäärittelyn jälkeen", tyypissa, true},
        {"tyyppimäärittelyn jälkeen liikaa", tyypinJalkeen, false},
        {"UTF-16LE", utf16(attribuutteja(raja + 1), QStringEncoder::Utf16LE), false},
        {"UTF-16BE", utf16(attribuutteja(raja + 1), QStringEncoder::Utf16BE), false},
        {"UTF-16LE rajoissa", utf16(attribuutteja(3), QStringEncoder::Utf16LE), true},
    };
    for (const Rajatapaus& t : tapaukset)
        tarkista(t);
}

TEST(XmlPuu, SyvyysJaElementitLasketaanEnnenLukijaa)
{
    QByteArray syvä;
    for (int i = 0; i < XmlPuu::enimmäissyvyys + 1; ++i)
        syvä += "<a>";
    for (int i = 0; i < XmlPuu::enimmäissyvyys + 1; ++i)
        syvä += "</a>";
    EXPECT_FALSE(XmlPuu::rajoissa(syvä));
    // Closed elements do not deepen the nesting.
    QByteArray leveä = "<a>";
    for (int i = 0; i < 2 * XmlPuu::enimmäissyvyys; ++i)
        leveä += "<b x='/'></b><c/>";
    EXPECT_TRUE(XmlPuu::rajoissa(leveä + "</a>"));

    QByteArray monta = "<a>";
    for (qsizetype i = 0; i < XmlPuu::enimmäiselementit; ++i)
        monta += "<b/>";
    EXPECT_FALSE(XmlPuu::rajoissa(monta + "</a>"));
    monta.chop(4);
    EXPECT_TRUE(XmlPuu::rajoissa(monta + "</a>"));
}

} // namespace

namespace {

// A document type whose internal subset holds `sisältö`, before a small score.
QByteArray osajoukolla(const QByteArray& sisältö)
{
    return "<?xml version='1.0'?>\n<!DOCTYPE score-partwise [" + sisältö + "]>\n<score-partwise><part id='P1'/>"
           "</score-partwise>";
}

// One attribute list for "note" of `määrä` definitions a0 CDATA 'v' a1 CDATA 'v' …
QByteArray attribuuttilista(int määrä, const char* oletus = "'v'")
{
    QByteArray t = "<!ATTLIST note";
    for (int i = 0; i < määrä; ++i)
        t += " a" + QByteArray::number(i) + " CDATA " + oletus;
    return t + ">";
}

TEST(XmlPuu, SisainenOsajoukkoRajataanEnnenLukijaa)
{
    const int määrittelyt = XmlPuu::enimmäisattribuuttimäärittelyt;
    QByteArray elementtejä;
    for (int i = 0; i < XmlPuu::enimmäismäärittelyt; ++i)
        elementtejä += "<!ELEMENT e" + QByteArray::number(i) + " EMPTY>";
    // A comment, a processing instruction or a literal outside an attribute
    // list may hold markup that declares nothing.
    const QByteArray kätketyt = "<!-- " + attribuuttilista(määrittelyt + 1) + " --><!NOTATION n SYSTEM ']> #IMPLIED'>"
                                + "<?pi " + attribuuttilista(määrittelyt + 1) + "?>";
    const Rajatapaus tapaukset[] = {
        {"valinnaisia enintään", osajoukolla(attribuuttilista(määrittelyt, "#IMPLIED")), true},
        {"valinnaisia liikaa", osajoukolla(attribuuttilista(määrittelyt + 1, "#IMPLIED")), false},
        {"pakollisia liikaa", osajoukolla(attribuuttilista(määrittelyt + 1, "#REQUIRED")), false},
        {"listoissa yhteensä liikaa",
         osajoukolla(attribuuttilista(määrittelyt / 2 + 1, "#IMPLIED") + attribuuttilista(määrittelyt / 2, "#IMPLIED")),
         false},
        // A default would be added to every note of the document.
        {"oletusarvo", osajoukolla(attribuuttilista(1)), false},
        {"kiinteä arvo", osajoukolla(attribuuttilista(1, "#FIXED 'v'")), false},
        {"luettelon oletus", osajoukolla("<!ATTLIST note a (x|y) \"x\">"), false},
        {"määrittelyjä enintään", osajoukolla(elementtejä), true},
        {"määrittelyjä liikaa", osajoukolla(elementtejä + "<!ELEMENT f EMPTY>"), false},
        {"entiteetti", osajoukolla("<!ENTITY e 'x'>"), false},
        {"kätketyt merkinnät", osajoukolla(kätketyt), true},
        {"iso osajoukko", osajoukolla("<!-- " + QByteArray(XmlPuu::enimmäisosajoukko, 'x') + " -->"), false},
        {"ulkoinen tyyppi ilman osajoukkoa",
         "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
         "\"http://www.musicxml.org/dtds/partwise.dtd\"><score-partwise/>",
         true},
    };
    for (const Rajatapaus& t : tapaukset)
        tarkista(t);
}

TEST(XmlPuu, AttribuuttimaarittelyjenTulvaHylataanTuontiviestilla)
{
    // A hundred thousand attribute definitions in one list, 1.4 MB: the
    // reader would compare each with every one before it.
    const QByteArray tulva = osajoukolla(attribuuttilista(100000));
    ASSERT_GT(tulva.size(), 1'400'000);
    const QByteArray pakattu = ZipTesti::arkisto({{QStringLiteral("score.musicxml"), tulva}});
    const std::pair<const char*, QByteArray> tiedostot[] = {
        {"tulva.musicxml", tulva}, {"tulva.xml", tulva}, {"tulva.mxl", pakattu}};
    for (const auto& [nimi, tavut] : tiedostot) {
        SCOPED_TRACE(nimi);
        try {
            Tuonti::tuo(tavut, QString::fromUtf8(nimi));
            ADD_FAILURE() << "the subset was read";
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedosto ei ole kelvollista MusicXML:ää."));
            EXPECT_EQ(virhe.ohje(), QStringLiteral("Tarkista että tiedosto ei ole vioittunut."));
        }
    }
}

} // namespace
