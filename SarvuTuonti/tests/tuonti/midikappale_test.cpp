#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "miditesti.h"

#include <gtest/gtest.h>

using MidiTesti::Raita;

namespace {

const QString sanaton = QStringLiteral("MIDI-tiedostossa ei ole laulun sanoja eikä sointuja. Ne on lisättävä itse.");

Kappale muunna(const QList<Raita>& raidat, int ppq = 480)
{
    return MidiTiedosto::kappale(MidiTesti::tiedosto(raidat, ppq), QStringLiteral("Oletus"));
}

QList<int> midit(const QList<Tapahtuma>& tapahtumat)
{
    QList<int> tulos;
    for (const Tapahtuma& t : tapahtumat)
        tulos.append(t.onSävel() ? midi(*t.sävel()) : -int(t.leveys() * 2)); // rests: minus eighths
    return tulos;
}

Raita melodia(std::initializer_list<int> sävelet, int pituus = 480)
{
    Raita r;
    for (const int s : sävelet)
        r.päälle(0, s).pois(quint32(pituus), s);
    return r;
}

TEST(MidiKappale, Virheet)
{
    Raita rummut;
    rummut.päälle(0, 36, 9).pois(480, 36, 9);
    struct { QByteArray tavut; const char* viesti; const char* ohje; } tapaukset[] = {
        {"ei midi", "Tiedostoa ei voitu lukea MIDI-tiedostona.", "Tarkista että tiedosto on .mid-muotoa."},
        {MidiTesti::tiedosto({rummut}), "MIDI-tiedostosta ei löytynyt yhtään säveltä.",
         "Tarkista että tiedostossa on melodia eikä pelkkiä ohjaustietoja."}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viesti);
        try {
            MidiTiedosto::kappale(t.tavut, QStringLiteral("x"));
            ADD_FAILURE();
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QString::fromUtf8(t.viesti));
            EXPECT_EQ(v.ohje(), QString::fromUtf8(t.ohje));
        }
    }
}

TEST(MidiKappale, MelodiaSanoistaJaMuutRaidoiksi)
{
    Raita johtaja;
    johtaja.nimi("  Laulun nimi\t").meta(0, 0x51, QByteArray("\x07\xa1\x20", 3));
    Raita piano = melodia({48, 50, 52, 53});
    piano.nimi("Piano").ohjelma(0);
    Raita laulu;
    laulu.nimi("Laulu").ohjelma(74).meta(0, 0x05, "la");
    laulu.päälle(0, 60).pois(960, 60).päälle(0, 62).pois(960, 62);
    const Kappale k = muunna({johtaja, piano, laulu});
    EXPECT_EQ(k.nimi, QStringLiteral("Laulun nimi"));
    EXPECT_EQ(k.tempo, 120);
    ASSERT_EQ(k.tahdit.size(), 1);
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat), (QList<int>{60, 62}));
    EXPECT_EQ(midit(k.tahdit[0].tapahtumatRaidalla(1)), (QList<int>{48, 50, 52, 53}));
    ASSERT_TRUE(k.raidat);
    EXPECT_EQ(k.raidat->at(0), (Raitatieto{QStringLiteral("Laulu"), QStringLiteral("nokkahuilu"), std::nullopt}));
    EXPECT_EQ(k.raidat->at(1), (Raitatieto{QStringLiteral("Piano"), std::nullopt, std::nullopt}));
    EXPECT_EQ(k.epävarmuudet.first().viesti, sanaton);
    EXPECT_TRUE(k.tahdit[0].soinnut.isEmpty());
}

TEST(MidiKappale, NimenValinta)
{
    struct { const char* johtaja; const char* melodia; const char* odotettu; } tapaukset[] = {
        {"Johtaja", "Melodia", "Johtaja"}, {"  ", "Melodia", "Melodia"}, {" ", nullptr, "Oletus"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.odotettu);
        Raita johtaja;
        johtaja.nimi(t.johtaja);
        Raita m = melodia({60});
        if (t.melodia)
            m.nimi(t.melodia);
        EXPECT_EQ(muunna({johtaja, m}).nimi, QString::fromUtf8(t.odotettu));
    }
}

TEST(MidiKappale, AlkuSiirtyyEnsimmaisenSavelenTahtiin)
{
    Raita r;
    r.päälle(2 * 1920 + 480, 60).pois(480, 60);
    const Kappale k = muunna({r});
    ASSERT_EQ(k.tahdit.size(), 1);
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat), (QList<int>{-2, 60, -4}));
    EXPECT_EQ(k.kohotahti, 0);
}

TEST(MidiKappale, Tempot)
{
    struct { QByteArray tempo; std::optional<double> odotettu; } tapaukset[] = {
        {QByteArray("\x07\xa1\x20", 3), 120}, {QByteArray("\x0f\x42\x40", 3), 60}, {QByteArray("\x1e\x84\x80", 3), 40},
        {QByteArray("\x03\x0d\x40", 3), 200}, {QByteArray("\x00\x00\x00", 3), std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tempo.toHex().constData());
        Raita r = melodia({60});
        r.meta(0, 0x51, t.tempo);
        EXPECT_EQ(muunna({r}).tempo, t.odotettu);
    }
}

TEST(MidiKappale, TahtilajitJaSavellaji)
{
    struct { QByteArray merkki; Tahtilaji odotettu; } tapaukset[] = {
        {QByteArray("\x03\x04", 2), {4, 4}}, {QByteArray("\x00\x02", 2), {4, 4}}, {QByteArray("\x07\x03", 2), {7, 8}},
        {QByteArray("\x03\x02", 2), {3, 4}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.merkki.toHex().constData());
        Raita r;
        r.meta(0, 0x58, t.merkki).meta(0, 0x59, QByteArray("\x02\x00", 2)).päälle(0, 61).pois(480, 61);
        const Kappale k = muunna({r});
        EXPECT_EQ(k.tahtilaji, t.odotettu);
        EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::d, std::nullopt, Sävellaji::Laatu::duuri}));
        EXPECT_EQ(k.tahdit[0].tapahtumat[0].sävel()->etumerkki, Etumerkki::ylennys);
    }
}

TEST(MidiKappale, AlaJaPaallekkaiset)
{
    Raita r;
    r.päälle(0, 20).pois(480, 20).päälle(0, 100).pois(480, 100).päälle(0, 60).päälle(0, 64).pois(480, 60).pois(0, 64)
        .päälle(0, 67).pois(0, 67);
    const Kappale k = muunna({r});
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat), (QList<int>{36, 95, 64, 67}));
    EXPECT_TRUE(k.epävarmuudet.contains(Epävarmuus{
        std::nullopt, QStringLiteral("Tiedostossa oli päällekkäisiä säveliä. Kustakin jäi ylin, koska sarvut ovat "
                                     "yksiäänisiä."), Epävarmuus::Lähde::validointi}));
}

TEST(MidiKappale, RummutRaidoiksi)
{
    Raita r = melodia({60, 62, 64, 65});
    r.meta(0, 0x58, QByteArray("\x06\x03", 2));
    Raita rummut;
    rummut.päälle(0, 36, 9).pois(10, 36, 9).päälle(470, 38, 9).pois(10, 38, 9).päälle(0, 54, 9).pois(10, 54, 9);
    const Kappale k = muunna({r, rummut});
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 3);
    EXPECT_EQ(k.raidat->at(1).nimi, QStringLiteral("Virveli"));
    EXPECT_EQ(k.raidat->at(2).nimi, QStringLiteral("Bassorumpu"));
    EXPECT_EQ(k.raidat->at(2).soitin, QStringLiteral("rummut"));
    // 6/8: the beat is a dotted quarter, so the snare at 1 lasts 1.5.
    EXPECT_EQ(midit(k.tahdit[0].tapahtumatRaidalla(1)), (QList<int>{-2, 60, -1}));
    EXPECT_EQ(midit(k.tahdit[0].tapahtumatRaidalla(2)), (QList<int>{55, -3}));
    EXPECT_TRUE(k.epävarmuudet.contains(Epävarmuus{
        std::nullopt, QStringLiteral("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä."),
        Epävarmuus::Lähde::validointi}));
}

TEST(MidiKappale, SuuretDeltatEivatKasvataKappalettaRajatta)
{
    Raita r;
    r.päälle(0, 60).pois(480, 60);
    for (int i = 0; i < 20; ++i)
        r.päälle(0x0fffffff, 62).pois(480, 62);
    const Kappale k = muunna({r}, 1);
    EXPECT_LE(k.tahdit.size(), MidiTiedosto::enimmäistahdit);
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::c);
    bool katkaistu = false;
    for (const Epävarmuus& e : k.epävarmuudet)
        katkaistu = katkaistu || e.viesti.contains(u"ensimmäistä tahtia");
    EXPECT_TRUE(katkaistu);
}

} // namespace

namespace {

TEST(MidiKappale, LyhyemminSoitetutSavelet)
{
    // Played at 90 % of their length, as notation programs do, once legato and once with a rest.
    Raita r;
    r.päälle(0, 60).pois(432, 60).päälle(48, 62).pois(432, 62).päälle(48, 64).pois(432, 64).päälle(48, 65).pois(432, 65)
        .päälle(528, 67).pois(432, 67).päälle(48 + 960, 69).pois(1728, 69);
    const Kappale k = muunna({r});
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat), (QList<int>{60, 62, 64, 65}));
    EXPECT_EQ(midit(k.tahdit[1].tapahtumat), (QList<int>{-2, 67, -4}));
    EXPECT_EQ(midit(k.tahdit[2].tapahtumat), (QList<int>{69}));
    EXPECT_EQ(k.tahdit[2].tapahtumat[0].kesto(), Kesto::koko);
}

} // namespace
