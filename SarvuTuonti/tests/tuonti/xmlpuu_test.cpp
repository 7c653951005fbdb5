#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/xmlpuurajat.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "ziptesti.h"

#include <QStringEncoder>
#include <QSysInfo>
#include <variant>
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
    const char* tapaukset[] = {"", "pelkkää tekstiä", "<a><b></a>", "<a>kesken", "<a/><b/>", "<a/>roskaa",
                               "<", "</", "<!", "<?", "<a b='", "<a></"};
    for (const char* t : tapaukset) {
        SCOPED_TRACE(t);
        EXPECT_THROW(jäsennä(t), XmlPuu::Virhe);
    }
    // An empty file inside a zip arrives as a null array: the scan before the
    // reader must not hand its null data to the C library.
    EXPECT_THROW(XmlPuu::jäsennä(QByteArray()), XmlPuu::Virhe);
    EXPECT_EQ(XmlPuu::ylitys(QByteArrayView()), XmlPuu::Ylitys::ei);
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

} // namespace

namespace {

// Why the tree refuses `teksti`; none when it reads it.
std::optional<XmlPuu::Virhe::Syy> hylkäys(const QByteArray& teksti, XmlPuu::Koodaus koodaus = XmlPuu::Koodaus::ilmoitettu)
{
    try {
        (void)XmlPuu::jäsennä(teksti, koodaus);
        return std::nullopt;
    } catch (const XmlPuu::Virhe& virhe) {
        return virhe.syy;
    }
}

// A document type of `tyyppejä` declarations, each within every bound of its
// own: 32 attribute definitions without defaults.
QByteArray monellaTyypilla(int tyyppejä)
{
    QByteArray t = "<?xml version='1.0'?>\n";
    for (int i = 0; i < tyyppejä; ++i)
        t += "<!DOCTYPE score-partwise [" + attribuuttilista(XmlPuu::enimmäisattribuuttimäärittelyt, "#IMPLIED") + "]>\n";
    return t + "<score-partwise><part id='P1'/></score-partwise>";
}

TEST(XmlPuu, TyyppimaarittelytLasketaanKokoAsiakirjasta)
{
    using Syy = XmlPuu::Virhe::Syy;
    const QByteArray juuri = "<score-partwise><part id='P1'/></score-partwise>";
    const struct {
        const char* nimi;
        QByteArray teksti;
        std::optional<Syy> odotettu;
    } tapaukset[] = {
        {"one", monellaTyypilla(1), std::nullopt},
        {"two small ones", "<!DOCTYPE a><!DOCTYPE b>" + juuri, Syy::määrittelyt},
        {"a thousand within their own bounds", monellaTyypilla(1000), Syy::määrittelyt},
        {"one after the root", juuri + "<!DOCTYPE a [<!ATTLIST note a CDATA #IMPLIED>]>", std::nullopt},
        {"one before and one after the root", "<!DOCTYPE a>" + juuri + "<!DOCTYPE b>", Syy::määrittelyt},
        {"one inside the root", "<score-partwise><!DOCTYPE a><!DOCTYPE b></score-partwise>", Syy::määrittelyt},
        {"a second one in a comment", "<!DOCTYPE a><!-- <!DOCTYPE b> -->" + juuri, std::nullopt},
        {"a second one in CDATA", "<!DOCTYPE a><score-partwise><![CDATA[<!DOCTYPE b>]]></score-partwise>",
         std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(hylkäys(t.teksti), t.odotettu);
    }
}

// Bytes of `teksti` in an encoding that the platform knows by name.
QByteArray koodattu(const char* merkistö, const QByteArray& teksti)
{
    QStringEncoder koodain(merkistö);
    EXPECT_TRUE(koodain.isValid()) << merkistö;
    return koodain(QString::fromUtf8(teksti));
}

QByteArray esittely(const char* merkistö)
{
    return QByteArray("<?xml version='1.0' encoding='") + merkistö + "'?>";
}

// A hundred thousand attribute definitions, as a document without its declaration.
QByteArray määrittelytulva()
{
    return "<!DOCTYPE score-partwise [" + attribuuttilista(100000, "#IMPLIED") + "]><score-partwise/>";
}

// UTF-7 with every markup character in base64, as the encoding allows:
// none of its bytes is a '<'.
QByteArray utf7(const QByteArray& ascii)
{
    QByteArray t = ascii;
    t.replace("<", "+ADw-").replace(">", "+AD4-").replace("[", "+AFs-").replace("]", "+AF0-");
    return t;
}

// The text of the root element, or why the document was refused.
std::variant<QString, XmlPuu::Virhe::Syy> luettu(const QByteArray& teksti, XmlPuu::Koodaus koodaus)
{
    try {
        return XmlPuu::jäsennä(teksti, koodaus).juuri().teksti();
    } catch (const XmlPuu::Virhe& virhe) {
        return virhe.syy;
    }
}

// The reader follows a declared encoding: the markup is counted as the
// reader will see it, so a flood that only shows once decoded is refused as
// any other; what exporters write reads as before.
TEST(XmlPuu, IlmoitettuMerkistoLuetaanEnnenLaskentaa)
{
    using Syy = XmlPuu::Virhe::Syy;
    const QString kää = QStringLiteral("kää €");
    const QByteArray a = "<a>kää €</a>";
    const struct {
        const char* nimi;
        QByteArray teksti;
        std::variant<QString, Syy> odotettu;
    } tapaukset[] = {
        {"UTF-8 without a declaration", a, kää},
        {"UTF-8 with a byte order mark and a declaration", "\xEF\xBB\xBF" + esittely("UTF-8") + a, kää},
        {"lower-case utf-8", esittely("utf-8") + a, kää},
        {"ISO-8859-1", esittely("ISO-8859-1") + "<a>k\xE4\xE4</a>", QStringLiteral("kää")},
        {"windows-1252", esittely("windows-1252") + "<a>k\xE4\xE4 \x80</a>", kää},
        {"UTF-16LE with a byte order mark", koodattu("UTF-16LE", "\xEF\xBB\xBF" + esittely("UTF-16") + a), kää},
        {"UTF-16BE with a byte order mark", koodattu("UTF-16BE", "\xEF\xBB\xBF" + esittely("UTF-16") + a), kää},
        {"UTF-32LE with a byte order mark", koodattu("UTF-32LE", "\xEF\xBB\xBF" + a), kää},
        {"UTF-16LE declaring UTF-8: the bytes decide", koodattu("UTF-16LE", esittely("UTF-8") + a), kää},
        {"IBM037", esittely("IBM037") + koodattu("IBM037", "<a>kää</a>"), QStringLiteral("kää")},
        {"IBM037 flood", esittely("IBM037") + koodattu("IBM037", määrittelytulva()), Syy::määrittelyt},
        {"IBM500 flood", esittely("IBM500") + koodattu("IBM500", määrittelytulva()), Syy::määrittelyt},
        {"UTF-7 flood", esittely("UTF-7") + utf7(määrittelytulva()), Syy::määrittelyt},
        // Without a byte order mark, UTF-16 in the machine's own order.
        {"UTF-16 declared before a UTF-16 flood",
         esittely("UTF-16")
             + koodattu(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", määrittelytulva()),
         Syy::määrittelyt},
        {"an encoding nobody knows", esittely("x-tuntematon") + a, Syy::merkistö},
        {"two encodings", "<?xml version='1.0' encoding='UTF-8' encoding='IBM037'?>" + a, Syy::kelvoton},
        {"US-ASCII holding other bytes", esittely("US-ASCII") + a, Syy::kelvoton},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(luettu(t.teksti, XmlPuu::Koodaus::ilmoitettu), t.odotettu);
        if (std::holds_alternative<QString>(t.odotettu)) {
            EXPECT_TRUE(XmlPuu::rajoissa(t.teksti));
        } else if (std::get<Syy>(t.odotettu) == Syy::määrittelyt) {
            EXPECT_FALSE(XmlPuu::rajoissa(t.teksti));
        }
    }
    try {
        (void)XmlPuu::jäsennä(esittely("x-tuntematon") + a);
    } catch (const XmlPuu::Virhe& virhe) {
        EXPECT_EQ(virhe.merkistö, QStringLiteral("x-tuntematon"));
    }
}

// A text decoded already (a service's answer) is read as the text it is:
// its declaration names the encoding its bytes once had.
TEST(XmlPuu, TekstiLuetaanSellaisenaan)
{
    const QString kää = QStringLiteral("kää");
    for (const char* merkistö : {"UTF-8", "ISO-8859-1", "US-ASCII", "UTF-16", "IBM037", "x-tuntematon"}) {
        SCOPED_TRACE(merkistö);
        EXPECT_EQ(luettu(esittely(merkistö) + "<a>kää</a>", XmlPuu::Koodaus::utf8),
                  (std::variant<QString, XmlPuu::Virhe::Syy>(kää)));
    }
    EXPECT_EQ(hylkäys(esittely("UTF-8") + määrittelytulva(), XmlPuu::Koodaus::utf8), XmlPuu::Virhe::Syy::määrittelyt);
    EXPECT_EQ(hylkäys(monellaTyypilla(2), XmlPuu::Koodaus::utf8), XmlPuu::Virhe::Syy::määrittelyt);
}

} // namespace

namespace {

// The import's message for a score refused for its document type: not
// damaged, but holding declarations that no notation program needs to write.
void odotaMäärittelyviestiä(const QByteArray& tavut, const char* nimi)
{
    SCOPED_TRACE(nimi);
    try {
        Tuonti::tuo(tavut, QString::fromUtf8(nimi));
        ADD_FAILURE() << "the subset was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedostossa on DTD-määrittelyjä, joita Tessivo ei lue."));
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Tallenna nuotti nuotinnusohjelmassa uudelleen MusicXML-tiedostoksi. "
                                               "Tavallinen MusicXML-tallennus ei kirjoita näitä määrittelyjä."));
    }
}

TEST(XmlPuu, AttribuuttimaarittelyjenTulvaHylataanTuontiviestilla)
{
    // A hundred thousand attribute definitions in one list, 1.4 MB: the
    // reader would compare each with every one before it.
    const QByteArray tulva = osajoukolla(attribuuttilista(100000));
    ASSERT_GT(tulva.size(), 1'400'000);
    const QByteArray pakattu = ZipTesti::arkisto({{QStringLiteral("score.musicxml"), tulva}});
    odotaMäärittelyviestiä(tulva, "tulva.musicxml");
    odotaMäärittelyviestiä(tulva, "tulva.xml");
    odotaMäärittelyviestiä(pakattu, "tulva.mxl");
}

// A default value, a fixed value or an entity in the document type, in a
// plain score and in a compressed one, and many document types.
TEST(XmlPuu, MaarittelytHylataanOmallaViestilla)
{
    const QByteArray osajoukot[] = {
        osajoukolla("<!ATTLIST note a CDATA 'v'>"),
        osajoukolla("<!ATTLIST note a CDATA #FIXED 'v'>"),
        osajoukolla("<!ENTITY e 'x'>"),
        monellaTyypilla(2),
    };
    for (const QByteArray& t : osajoukot) {
        odotaMäärittelyviestiä(t, "laulu.musicxml");
        odotaMäärittelyviestiä(ZipTesti::arkisto({{QStringLiteral("laulu.musicxml"), t}}), "laulu.mxl");
    }
    try {
        Tuonti::tuo(esittely("x-tuntematon") + "<score-partwise/>", QStringLiteral("laulu.musicxml"));
        ADD_FAILURE() << "an encoding nobody knows was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tiedoston merkistöä x-tuntematon ei voi lukea."));
    }
}

// The container description of a compressed score goes through the same
// bounds: one that declares too much is passed over, and the score found
// as when there is none.
TEST(XmlPuu, SailionKuvauksenMaarittelytOhitetaan)
{
    const QByteArray partituuri = "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
                                  "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
                                  "<type>whole</type></note></measure></part></score-partwise>";
    const QByteArray kuvaukset[] = {
        esittely("IBM037") + koodattu("IBM037", määrittelytulva()),
        monellaTyypilla(1000),
    };
    for (const QByteArray& kuvaus : kuvaukset) {
        const QByteArray pakattu = ZipTesti::arkisto({{QStringLiteral("META-INF/container.xml"), kuvaus},
                                                      {QStringLiteral("laulu.musicxml"), partituuri}});
        EXPECT_EQ(Tuonti::tuo(pakattu, QStringLiteral("laulu.mxl")).tahdit.size(), 1);
    }
}

} // namespace
