// The song file's JSON reader takes standard JSON and reads it to the values
// QJsonDocument reads, and builds only the first elements of a long list.

#include "SarvuYdin/malli/alkujson.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

std::optional<QJsonValue> qtLukee(const QByteArray& tavut)
{
    QJsonParseError virhe;
    const QJsonDocument d = QJsonDocument::fromJson(tavut, &virhe);
    if (virhe.error != QJsonParseError::NoError)
        return std::nullopt;
    return d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array());
}

// Standard JSON is read as QJsonDocument reads it; what the standard does not
// allow is refused even where QJsonDocument takes it (".5", "1.", an unknown
// escape, a control character inside a string).
TEST(Alkujson, HyvaksyyStandardinMukaisenJsoninKutenQt)
{
    const char* kelpaavat[] = {
        R"({})", R"([])", R"( { "a" : [1, -2.5e3, 0, true, false, null] } )",
        R"({"a":"\"\\\/\b\f\n\r\t\u00e4\ud83c\udfb5"})", R"({"ä":"åäö ♪ 🎵"})",
        R"({"a":1,"a":2})", R"({"b":1,"a":[{"c":[[]]}]})", R"([1E+2])", R"([-0.0e-0])", "[\"\x7f\"]",
        "\xEF\xBB\xBF{\"a\":1}", // a byte order mark first
    };
    for (const char* teksti : kelpaavat) {
        SCOPED_TRACE(teksti);
        const std::optional<QJsonValue> odotettu = qtLukee(teksti);
        const std::optional<QJsonValue> luettu = Alkujson::lue(teksti);
        ASSERT_TRUE(odotettu);
        ASSERT_TRUE(luettu);
        EXPECT_EQ(*odotettu, *luettu);
    }
    const char* hylättävät[] = {
        // QJsonDocument takes these, the standard does not.
        R"([.5])", R"([-0.])", R"([1.e5])", "[\"a\tb\"]", "[\"a\x01\"]", R"(["\x\'"])",
        // Neither takes these.
        R"([1e400])", R"([-1e-400])",
        R"({)", R"({"a"})", R"({"a":1,})", R"([1,])", R"([01])", R"([.])", R"([-.e5])", R"([-])", R"([+1])", R"([1.5.2])",
        R"([1e])", R"(["a)", R"(["\)", "[\"\\\xC3\xA4\"]", R"(["\u12G4"])", R"([tru])", R"({} x)",
        R"({'a':1})", R"(2)", R"("a")", R"(null)", "[\"\xC3\"]", "[\"\xC0\xAF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF5\x80\x80\x80\"]",
        "[\"\xFF\"]", R"()", R"({"a":1}{})", "\xEF\xBB\xBF", "[\xEF\xBB\xBF" "1]", "\xEF\xBB{}",
    };
    for (const char* teksti : hylättävät) {
        SCOPED_TRACE(teksti);
        EXPECT_FALSE(Alkujson::lue(teksti));
    }
    // A NUL inside a string, as it stands.
    EXPECT_FALSE(Alkujson::lue(QByteArray("[\"a\0b\"]", 7)));
    EXPECT_TRUE(Alkujson::lue(QByteArray(R"(["a\u0000b"])")));
}

// A lone surrogate escape is kept as the one UTF-16 unit it names.
TEST(Alkujson, YksinainenSijaismerkkiSailyy)
{
    const std::optional<QJsonValue> luettu = Alkujson::lue(R"(["\udfb5x\ud83c"])");
    ASSERT_TRUE(luettu);
    const QString teksti = luettu->toArray().at(0).toString();
    ASSERT_EQ(teksti.size(), 3);
    EXPECT_EQ(teksti[0].unicode(), 0xDFB5);
    EXPECT_EQ(teksti[2].unicode(), 0xD83C);
}

// A U+FEFF written out inside a text is a character of it, wherever it
// stands (only the document's very first one is a byte order mark). Qt's
// reader drops it at the start of a text, which qtPudottaaMerkin() tells.
TEST(Alkujson, TavujarjestysmerkkiTekstissaSailyy)
{
    const struct {
        const char* nimi;
        QByteArray teksti;
        QString odotettu;
        bool qtPudottaa;
    } tapaukset[] = {
        {"alone", "[\"\xEF\xBB\xBF\"]", QStringLiteral("\uFEFF"), true},
        {"at the start", "[\"\xEF\xBB\xBFLaulu\"]", QStringLiteral("\uFEFFLaulu"), true},
        {"in the middle", "[\"a\xEF\xBB\xBF\xC3\xA4\"]", QStringLiteral("a\uFEFF\u00E4"), false},
        {"escaped", "[\"\\ufeffa\"]", QStringLiteral("\uFEFFa"), false},
        {"after the document's own mark", "\xEF\xBB\xBF[\"\xEF\xBB\xBFx\"]", QStringLiteral("\uFEFFx"), true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<QJsonValue> luettu = Alkujson::lue(t.teksti);
        ASSERT_TRUE(luettu);
        EXPECT_EQ(luettu->toArray().at(0).toString(), t.odotettu);
        EXPECT_EQ(Alkujson::qtPudottaaMerkin(t.teksti), t.qtPudottaa);
        if (!t.qtPudottaa) {
            EXPECT_EQ(qtLukee(t.teksti), luettu);
        }
    }
}

// The check alone agrees with the reading on what is JSON, and measures the
// longest list wherever it stands.
TEST(Alkujson, PisinListaMitataanRakentamatta)
{
    const std::pair<const char*, std::optional<qsizetype>> tapaukset[] = {
        {R"({})", 0},
        {R"([])", 0},
        {R"([1,2,3])", 3},
        {R"({"a":[[1,2],[1,2,3,4,5]],"b":[1]})", 5},
        {R"([1,2,)", std::nullopt},
        {R"([.5])", std::nullopt},
        {"[\"a\tb\"]", std::nullopt},
    };
    for (const auto& [teksti, odotettu] : tapaukset) {
        SCOPED_TRACE(teksti);
        EXPECT_EQ(Alkujson::pisinLista(teksti), odotettu);
        EXPECT_EQ(Alkujson::lue(teksti).has_value(), odotettu.has_value());
    }
}

TEST(Alkujson, SyvaSisakkaisyysHylataan)
{
    const QByteArray syvä = QByteArray(600, '[') + QByteArray(600, ']');
    EXPECT_FALSE(Alkujson::lue(syvä, {.syvyys = 512}));
    EXPECT_TRUE(Alkujson::lue(syvä, {.syvyys = 1000}));
}

TEST(Alkujson, PitkastaListastaJaaAlkuJaLoppuTarkistetaan)
{
    QByteArray tavut = "{\"l\":[";
    for (int i = 0; i < 50; ++i)
        tavut += QByteArray::number(i) + (i == 49 ? "" : ",");
    tavut += "],\"s\":[[1,2,3,4]]}";
    const std::optional<QJsonValue> luettu = Alkujson::lue(tavut, {.alkioitaListassa = 3});
    ASSERT_TRUE(luettu);
    EXPECT_EQ(luettu->toObject().value("l").toArray(), (QJsonArray{0, 1, 2}));
    EXPECT_EQ(luettu->toObject().value("s").toArray(), (QJsonArray{QJsonValue(QJsonArray{1, 2, 3})}));
    // A fault far in the skipped tail is still a fault.
    tavut.replace("48,49", "48,4x");
    EXPECT_FALSE(Alkujson::lue(tavut, {.alkioitaListassa = 3}));
}

TEST(Alkujson, KappaleenAlkuLuetaanKutenKokoKappale)
{
    Kappale kappale;
    kappale.nimi = QStringLiteral("Pitkä laulu");
    for (int i = 0; i < 40; ++i) {
        Tahti tahti;
        tahti.rivinvaihto = i % 3 == 0;
        kappale.tahdit.append(tahti);
    }
    const Sarvutiedosto koko(kappale, QStringLiteral("Sanat"));
    const QByteArray tavut = koko.kirjoita();
    ASSERT_EQ(Sarvutiedosto::lue(tavut), koko);
    EXPECT_EQ(Sarvutiedosto::lueAlku(tavut, 1000), koko);
    const Sarvutiedosto alku = Sarvutiedosto::lueAlku(tavut, 10);
    EXPECT_EQ(alku.kappale.nimi, kappale.nimi);
    EXPECT_EQ(alku.kappale.tahdit, kappale.tahdit.first(10));
    EXPECT_THROW(Sarvutiedosto::lueAlku(tavut.chopped(2), 10), Syötevirhe);
    EXPECT_THROW(Sarvutiedosto::lueAlku("[]", 10), Syötevirhe);
}

} // namespace
