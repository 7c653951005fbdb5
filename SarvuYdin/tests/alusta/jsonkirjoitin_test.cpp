/*
 * Drives a JSON writer call by call and compares the bytes it gives with the text expected, often
 * reading them back with Qt's own parser as well. A test opens a list or an object, gives a key
 * before each value of an object, closes what it opened and then takes the result with tulos().
 * The first tests fix the indented and the compact form, the numbers and the escapes. The last two
 * check that a length counted without writing equals the size of the text written.
 */
#include "SarvuYdin/alusta/jsonkirjoitin.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <limits>

TEST(JsonKirjoitin, MuotoJaPaot)
{
    // Without an argument the writer uses the indented form: two spaces a level, one value a line,
    // and a newline after the last brace. Empty containers stay closed on one line, as [] and {}.
    JsonKirjoitin k;
    k.alkaOlio();
    k.avain(u"b/ä");
    k.teksti(QStringLiteral("\"a\\b\"\n\t\u0001/ö") + QString::fromUcs4(U"\U0001F3B5"));
    k.avain(u"a");
    k.alkaLista();
    k.lopetaLista();
    k.avain(u"luvut");
    k.alkaLista();
    // The double 0.1 comes out as 0.1 and not as a longer expansion, and the double 2 without a
    // decimal point.
    k.luku(0.1);
    k.luku(2);
    k.kokonaisluku(-7);
    k.totuusarvo(true);
    k.tyhjä();
    k.lopetaLista();
    k.avain(u"o");
    k.alkaOlio();
    k.lopetaOlio();
    k.lopetaOlio();
    const QByteArray tulos = k.tulos();
    EXPECT_EQ(tulos, QByteArray("{\n  \"b/\xc3\xa4\": \"\\\"a\\\\b\\\"\\n\\t\\u0001/\xc3\xb6\xf0\x9f\x8e\xb5\",\n"
                                "  \"a\": [],\n  \"luvut\": [\n    0.1,\n    2,\n    -7,\n    true,\n    null\n  ],\n"
                                "  \"o\": {}\n}\n"));
    // The comparison of bytes fixes the form; reading back shows that the escapes also mean the
    // same text to another parser.
    const QJsonObject luettu = QJsonDocument::fromJson(tulos).object();
    EXPECT_EQ(luettu.value(QStringLiteral("b/ä")).toString(),
              QStringLiteral("\"a\\b\"\n\t\u0001/ö") + QString::fromUcs4(U"\U0001F3B5"));
}

TEST(JsonKirjoitin, LuvutLuetaanTakaisinTarkasti)
{
    // The values are compared for equality, without a tolerance, so the writer must give enough
    // digits to name each double: 1.0 / 3 has no finite decimal form, and 1e-300 and 1e21 lie far
    // outside the ordinary range. The list is there because a QJsonDocument holds an array or an
    // object at its top.
    for (double x : {0.1, 1.0 / 3, 1e-300, 123456789.123, -0.75, 1e21}) {
        JsonKirjoitin k;
        k.alkaLista();
        k.luku(x);
        k.lopetaLista();
        EXPECT_EQ(QJsonDocument::fromJson(k.tulos()).array().at(0).toDouble(), x);
    }
}

TEST(JsonKirjoitin, EiAarellinenLukuTorjutaan)
{
    JsonKirjoitin k;
    k.alkaLista();
    // JSON has no form for NaN or the infinities. The list is open, so a finite number would be
    // accepted here and the throw comes from the value itself; the second call uses the same
    // writer after the first has thrown.
    EXPECT_THROW(k.luku(std::nan("")), JsonKirjoitusvirhe);
    EXPECT_THROW(k.luku(-std::numeric_limits<double>::infinity()), JsonKirjoitusvirhe);
}

TEST(JsonKirjoitin, TiiviissaMuodossaKaikkiYhdellaRivilla)
{
    JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis);
    k.alkaOlio();
    k.avain(u"a");
    k.alkaLista();
    k.kokonaisluku(1);
    k.alkaOlio();
    k.lopetaOlio();
    k.lopetaLista();
    k.avain(u"b");
    k.teksti(u"x y");
    k.lopetaOlio();
    // No space or line break is written between the parts. The one space belongs to the text "x
    // y", and the newline at the end stays in this form too.
    EXPECT_EQ(k.tulos(), QByteArray("{\"a\":[1,{}],\"b\":\"x y\"}\n"));
}

// UTF-8 has no form for a lone surrogate: it is escaped, so that the text
// reads back as it was; a pair stays one character in UTF-8.
TEST(JsonKirjoitin, YksinainenSijaismerkkiPakotetaan)
{
    // The units are listed one by one, as a string literal cannot name a lone surrogate. In the
    // last case 0xD800 is followed by another high surrogate and is escaped alone, while 0xD83C
    // 0xDFB5 after it is a pair and becomes the four bytes f0 9f 8e b5.
    const struct {
        const char* nimi;
        QList<char16_t> yksiköt;
        QByteArray odotettu;
    } tapaukset[] = {
        {"korkea yksin", {0xD800, u'x'}, "\"\\ud800x\""},
        {"matala yksin", {u'x', 0xDFFF}, "\"x\\udfff\""},
        {"väärin päin", {0xDC00, 0xD800}, "\"\\udc00\\ud800\""},
        {"pari", {0xD83C, 0xDFB5}, "\"\xf0\x9f\x8e\xb5\""},
        {"korkea parin edellä", {0xD800, 0xD83C, 0xDFB5}, "\"\\ud800\xf0\x9f\x8e\xb5\""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QString teksti;
        // Units are appended as they stand; a conversion from UTF-8 or UTF-32 would put a
        // replacement character in place of a lone surrogate.
        for (const char16_t c : t.yksiköt)
            teksti.append(QChar(c));
        JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis);
        k.alkaLista();
        k.teksti(teksti);
        k.lopetaLista();
        EXPECT_EQ(k.tulos(), "[" + t.odotettu + "]\n");
        EXPECT_EQ(QJsonDocument::fromJson(k.tulos()).array().at(0).toString(), teksti);
    }
}

// Qt's reader drops a U+FEFF written out at the start of a text (it takes it
// for a byte order mark): the writer escapes every one, and each reads back.
TEST(JsonKirjoitin, TavujarjestysmerkkiPakotetaan)
{
    const struct {
        const char* nimi;
        QString teksti;
        QByteArray odotettu;
    } tapaukset[] = {
        {"yksin", QStringLiteral("\uFEFF"), "\"\\ufeff\""},
        {"alussa", QStringLiteral("\uFEFFLaulu"), "\"\\ufeffLaulu\""},
        {"keskellä ja lopussa", QStringLiteral("ä\uFEFFö\uFEFF"), "\"\xc3\xa4\\ufeff\xc3\xb6\\ufeff\""},
        {"kaksi alussa", QStringLiteral("\uFEFF\uFEFFx"), "\"\\ufeff\\ufeffx\""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis);
        k.alkaOlio();
        // The same text serves as key and as value, since both must be escaped alike.
        k.avain(t.teksti);
        k.teksti(t.teksti);
        k.lopetaOlio();
        EXPECT_EQ(k.tulos(), "{" + t.odotettu + ":" + t.odotettu + "}\n");
        const QJsonObject luettu = QJsonDocument::fromJson(k.tulos()).object();
        EXPECT_EQ(luettu.keys(), QStringList{t.teksti});
        EXPECT_EQ(luettu.value(t.teksti).toString(), t.teksti);
    }
}

// The length counted without writing is what the writer writes, for every
// kind of character: ASCII, two- and three-byte letters, a pair of
// surrogates, a lone one, U+FEFF, and the short and long escapes.
TEST(JsonKirjoitin, TekstinPituusOnKirjoitetunPituus)
{
    // An empty text counts 2 for its quotes. The text with U+FEFF at both ends counts 2 + 6 + 4 +
    // 6 = 18, and the 4000 euro signs 2 + 4000 × 3 = 12002.
    const QString tekstit[] = {
        QString(),
        QStringLiteral("tuiki tuiki"),
        QStringLiteral("kää ÿ € 中"),
        QString::fromUcs4(U"\U0001F3B5a\U0001F3B5"),
        QString(QChar(0xd834)) + u'x' + QChar(0xdd1e) + QChar(0xdc00),
        QStringLiteral("\uFEFFalku") + QChar(0xfeff),
        QStringLiteral("\"\\/\n\r\t\b\f\u0001\u001f\u007f"),
        QString(4000, QChar(0x20ac)),
    };
    for (const QString& t : tekstit) {
        SCOPED_TRACE(t.toStdString());
        JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis);
        k.teksti(t);
        // The counted length includes the two quotes but not the newline that ends the result,
        // hence the 1 taken off.
        EXPECT_EQ(JsonKirjoitin::tekstinPituus(t), k.tulos().size() - 1);
    }
}

// A writer that only counts reaches the length of the text that the same
// writes make, in either form, nested and empty containers, every kind of
// number and every kind of character included.
TEST(JsonKirjoitin, PituusLasketaanKuinKirjoitettu)
{
    // Both writers get their calls from this one function, so a difference in length can come only
    // from how they count.
    const auto kirjoita = [](JsonKirjoitin& k) {
        k.alkaOlio();
        k.avain(u"b/ä\"");
        k.teksti(QStringLiteral("\"a\\b\"\n\t\u0001/ö") + QString::fromUcs4(U"\U0001F3B5") + QChar(0xd834) + QChar(0xfeff));
        k.avain(u"tyhjät");
        k.alkaLista();
        k.alkaOlio();
        k.lopetaOlio();
        k.alkaLista();
        k.lopetaLista();
        k.lopetaLista();
        k.avain(u"luvut");
        k.alkaLista();
        for (const double x : {0.1, 2.0, -0.75, 1e-300, 1e21, 123456789.123})
            k.luku(x);
        // The ends of the range are the longest integers: the smallest takes 20 characters with
        // its sign, and it has no positive counterpart in qint64.
        for (const qint64 n : {qint64(0), qint64(-7), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()})
            k.kokonaisluku(n);
        k.totuusarvo(true);
        k.totuusarvo(false);
        k.tyhjä();
        k.lopetaLista();
        k.avain(u"o");
        k.alkaOlio();
        k.avain(u"sisällä");
        k.alkaLista();
        k.teksti(QString(300, QChar(0x20ac)));
        k.lopetaLista();
        k.lopetaOlio();
        k.lopetaOlio();
    };
    for (const auto muoto : {JsonKirjoitin::Muoto::sisennetty, JsonKirjoitin::Muoto::tiivis}) {
        SCOPED_TRACE(int(muoto));
        JsonKirjoitin teksti(muoto);
        JsonKirjoitin pituus(muoto, JsonKirjoitin::Kohde::pituus);
        kirjoita(teksti);
        kirjoita(pituus);
        EXPECT_EQ(pituus.pituus(), teksti.tulos().size());
        // A writer that keeps its text counts as well, so pituus() can be asked of either kind.
        EXPECT_EQ(teksti.pituus(), teksti.tulos().size());
        EXPECT_TRUE(pituus.tulos().isEmpty()) << "nothing is kept of a text only counted";
    }
}
