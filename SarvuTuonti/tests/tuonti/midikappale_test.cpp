#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "miditesti.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        1, QStringLiteral("Tiedostossa oli sointuja, yhdessä tai murtaen soitettuja säveliä. Kustakin jäi ylin "
                          "soinnun alkuun, koska sarvut ovat yksiäänisiä. Tahdit: 1."), Epävarmuus::Lähde::validointi}));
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
        1, QStringLiteral("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä. Tahdit: 1."),
        Epävarmuus::Lähde::validointi}));
}

// A note-on or note-off at an absolute tick.
struct Viesti {
    qint64 tikki;
    int sävel;
    int kanava;
    bool päälle;
};

// The events as one track in tick order, a note-off before a note-on at one tick.
Raita raidaksi(QList<Viesti> viestit)
{
    std::stable_sort(viestit.begin(), viestit.end(), [](const Viesti& a, const Viesti& b) {
        return a.tikki != b.tikki ? a.tikki < b.tikki : !a.päälle && b.päälle;
    });
    Raita r;
    qint64 edellinen = 0;
    for (const Viesti& v : viestit) {
        const quint32 delta = quint32(v.tikki - edellinen);
        v.päälle ? r.päälle(delta, v.sävel, v.kanava) : r.pois(delta, v.sävel, v.kanava);
        edellinen = v.tikki;
    }
    return r;
}

// Drums that go on after the melody ends are part of the song: it lasts to
// their last hit, in their own track or in the melody's, and nothing is cut.
TEST(MidiKappale, RummutMelodianJalkeenTuodaanKokonaan)
{
    struct Tapaus {
        const char* nimi;
        int rumpuTahteja;
        bool samallaRaidalla;
        qint64 viimeinenLyönti; // ticks; -1: a hit on every beat of the drum bars
        int tahteja;
    } tapaukset[] = {
        {"16 bars of drums in their own track under 8 of melody", 16, false, -1, 16},
        {"16 bars of drums in the melody's track", 16, true, -1, 16},
        {"12 bars of drums", 12, false, -1, 12},
        {"a closing crash on the downbeat after 16 bars", 16, false, 16 * 1920, 17},
        {"a last hit a tick before the bar line", 16, false, 16 * 1920 - 1, 16},
        {"drums no longer than the melody", 8, false, -1, 8},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<qint64> lyönnit;
        for (int i = 0; i < t.rumpuTahteja * 4; ++i)
            lyönnit.append(qint64(i) * 480);
        if (t.viimeinenLyönti >= 0)
            lyönnit.append(t.viimeinenLyönti);
        // Melody and drums as one track of events in tick order: 8 bars of
        // whole notes, each drum hit 10 ticks long.
        QList<Viesti> melodiaviestit, rumpuviestit;
        for (int i = 0; i < 8; ++i) {
            melodiaviestit.append({qint64(i) * 1920, 60 + i, 0, true});
            melodiaviestit.append({qint64(i) * 1920 + 1900, 60 + i, 0, false});
        }
        for (const qint64 l : lyönnit) {
            rumpuviestit.append({l, l % 960 ? 38 : 36, 9, true});
            rumpuviestit.append({l + 10, l % 960 ? 38 : 36, 9, false});
        }
        const Kappale k = t.samallaRaidalla ? muunna({raidaksi(melodiaviestit + rumpuviestit)})
                                            : muunna({raidaksi(melodiaviestit), raidaksi(rumpuviestit)});
        ASSERT_EQ(k.tahdit.size(), t.tahteja);
        ASSERT_TRUE(k.raidat);
        ASSERT_EQ(k.raidat->size(), 3); // melody, snare, bass drum
        // The bass drum's last bar of hits is there.
        const QList<int> viimeinen = midit(k.tahdit.at(t.rumpuTahteja - 1).tapahtumatRaidalla(2));
        EXPECT_EQ(viimeinen.first(), 55);
        // The melody keeps its eight bars; the bars after it are rests.
        EXPECT_EQ(midit(k.tahdit.at(7).tapahtumat).first(), 67);
        for (const Epävarmuus& e : k.epävarmuudet)
            EXPECT_FALSE(e.viesti.contains(u"ensimmäistä tahtia")) << e.viesti.toStdString();
    }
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

namespace {

QByteArray tahtilajimerkki(int osoittaja, int eksponentti)
{
    return MidiTesti::tavut({osoittaja, eksponentti, 24, 8});
}

// The remarks whose text holds a piece, with their bars.
QList<std::optional<int>> huomautuksetJoissa(const Kappale& k, const char* pala)
{
    QList<std::optional<int>> tahdit;
    for (const Epävarmuus& e : k.epävarmuudet)
        if (e.viesti.contains(QString::fromUtf8(pala)))
            tahdit.append(e.tahti);
    return tahdit;
}

// A file whose first time signature (osoittaja / 2^eksponentti) lasts
// `kohotahti` ticks, holding the pick-up's notes evenly, and then `tahteja`
// bars of 4/4 of falling quarters.
Kappale kohotahdilla(int osoittaja, int eksponentti, quint32 kohotahti, const QList<int>& kohotahdissa, int tahteja)
{
    Raita johto;
    johto.meta(0, 0x58, tahtilajimerkki(osoittaja, eksponentti)).meta(kohotahti, 0x58, tahtilajimerkki(4, 2));
    Raita r;
    for (const int s : kohotahdissa)
        r.päälle(0, s).pois(kohotahti / quint32(kohotahdissa.size()), s);
    for (int tahti = 0; tahti < tahteja; ++tahti)
        for (const int s : {72, 71, 69, 67})
            r.päälle(0, s).pois(480, s);
    return muunna({johto, r});
}

TEST(MidiKappale, KohotahtiJaHallitsevaTahtilaji)
{
    struct Tapaus {
        const char* nimi;
        int osoittaja, eksponentti; // the short first bar's time signature
        double kohotahti;
        QList<int> ensimmäinen;    // the pick-up bar
    } tapaukset[] = {
        {"one quarter", 1, 2, 1, {67}},
        {"three eighths", 3, 3, 1.5, {67, 69, 71}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kohotahdilla(t.osoittaja, t.eksponentti, quint32(t.kohotahti * 480), t.ensimmäinen, 3);
        EXPECT_EQ(k.tahtilaji, (Tahtilaji{4, 4}));
        EXPECT_DOUBLE_EQ(k.kohotahti, t.kohotahti);
        ASSERT_EQ(k.tahdit.size(), 4);
        EXPECT_EQ(midit(k.tahdit[0].tapahtumat), t.ensimmäinen);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(midit(k.tahdit[i].tapahtumat), (QList<int>{72, 71, 69, 67})) << i;
        EXPECT_TRUE(huomautuksetJoissa(k, "tahtilajissa").isEmpty());
    }
}

TEST(MidiKappale, KohotahtiKuudestoistaosinaPidennetaanKahdeksasosiin)
{
    struct Tapaus {
        int osoittaja; // of x/16
        double kohotahti;
        const char* nimet; // the remark's piece
    } tapaukset[] = {{3, 1, "tahtilajissa 3/16, jota sarvuissa ei kirjoiteta. Se pidennettiin alustaan kahdeksasosiin (2/8)"},
                     {1, 0.5, "tahtilajissa 1/16"},
                     {5, 1.5, "kahdeksasosiin (3/8)"}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.osoittaja);
        const Kappale k = kohotahdilla(t.osoittaja, 4, quint32(t.osoittaja * 120), {67}, 2);
        EXPECT_EQ(k.tahtilaji, (Tahtilaji{4, 4}));
        EXPECT_DOUBLE_EQ(k.kohotahti, t.kohotahti);
        ASSERT_EQ(k.tahdit.size(), 3);
        QList<int> kohotahdinSävelet = midit(k.tahdit[0].tapahtumat);
        kohotahdinSävelet.removeIf([](int m) { return m < 0; });
        EXPECT_EQ(kohotahdinSävelet, (QList<int>{67}));
        // Every downbeat after the pick-up stands where the file's does.
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(midit(k.tahdit[i].tapahtumat), (QList<int>{72, 71, 69, 67})) << i;
        EXPECT_EQ(huomautuksetJoissa(k, t.nimet), (QList<std::optional<int>>{1}));
    }
}

TEST(MidiKappale, HiukanYliTahtiviivanPidettySavelEiLisaaTahtia)
{
    struct Tapaus {
        const char* nimi;
        QList<std::tuple<quint32, int, quint32>> sävelet; // delta, note, length in ticks
        QList<QList<int>> tahdit;
    } tapaukset[] = {
        {"a last quarter held 10 ticks over", {{0, 60, 480}, {0, 62, 480}, {0, 64, 480}, {0, 67, 490}}, {{60, 62, 64, 67}}},
        {"a whole note held 40 ticks over", {{0, 60, 1960}}, {{60}}},
        {"a held note followed by a rest", {{0, 60, 1960}, {920, 62, 960}}, {{60}, {-4, 62}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita r;
        for (const auto& [delta, sävel, pituus] : t.sävelet)
            r.päälle(delta, sävel).pois(pituus, sävel);
        const Kappale k = muunna({r});
        QList<QList<int>> tahdit;
        for (const Tahti& tahti : k.tahdit)
            tahdit.append(midit(tahti.tapahtumat));
        EXPECT_EQ(tahdit, t.tahdit);
    }
}

TEST(MidiKappale, EriTahtilajinTahdistaHuomautus)
{
    // 4/4, 4/4, one bar of 2/4, 4/4, 4/4: the song is in 4/4 and the short
    // bar keeps its length and its notes.
    Raita johto;
    johto.meta(0, 0x58, tahtilajimerkki(4, 2)).meta(2 * 1920, 0x58, tahtilajimerkki(2, 2))
        .meta(960, 0x58, tahtilajimerkki(4, 2));
    Raita r;
    for (int i = 0; i < 18; ++i)
        r.päälle(0, 60 + i % 5).pois(480, 60 + i % 5);
    const Kappale k = muunna({johto, r});
    EXPECT_EQ(k.tahtilaji, (Tahtilaji{4, 4}));
    EXPECT_EQ(k.kohotahti, 0);
    ASSERT_EQ(k.tahdit.size(), 5);
    EXPECT_DOUBLE_EQ(k.tahdit[2].kesto(), 2);
    EXPECT_EQ(midit(k.tahdit[2].tapahtumat), (QList<int>{63, 64}));
    EXPECT_EQ(midit(k.tahdit[3].tapahtumat), (QList<int>{60, 61, 62, 63}));
    EXPECT_EQ(huomautuksetJoissa(k, "Tahti 3 (2/4) on tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat "
                                    "tahtilajissa 4/4. Se tuotiin sellaisenaan, mutta se soi koko tahdin mittaisena, ja "
                                    "sen loppuun jää tauko."),
              (QList<std::optional<int>>{3}));

    // Several such bars are one remark naming them all.
    Raita monta;
    monta.meta(0, 0x58, tahtilajimerkki(4, 2)).meta(1920, 0x58, tahtilajimerkki(2, 2))
        .meta(960, 0x58, tahtilajimerkki(4, 2)).meta(1920, 0x58, tahtilajimerkki(5, 2))
        .meta(2400, 0x58, tahtilajimerkki(4, 2));
    const Kappale k2 = muunna({monta, r});
    EXPECT_EQ(huomautuksetJoissa(k2, "tahtilajissa"), (QList<std::optional<int>>{2}));
    EXPECT_EQ(huomautuksetJoissa(k2, "Tahdit 2 (2/4), 4 (5/4) ovat tiedostossa eri tahtilajissa kuin muut tahdit, jotka "
                                     "ovat tahtilajissa 4/4. Ne tuotiin sellaisinaan. Tahtilajia 4/4 lyhyemmät tahdit "
                                     "soivat kuitenkin koko tahdin mittaisina, ja niiden loppuun jää tauko. Lyhyemmät "
                                     "tahdit: 2."),
              (QList<std::optional<int>>{2}));
}

TEST(MidiKappale, AlutRuudullaIlmanKasautuvaaVirhetta)
{
    // Short quarters as a player gives them: every note starts up to 40 ticks
    // late and sounds for about an eighth. Written one after another, every
    // gap a little short of an eighth rest would be lost and the notes drift;
    // placed by their own start, all 32 stay on their beats.
    Raita r;
    qint64 edellinen = 0;
    for (int i = 0; i < 32; ++i) {
        const qint64 alku = i * 480 + (i * 37) % 41;
        r.päälle(quint32(alku - edellinen), 60 + i % 7).pois(150, 60 + i % 7);
        edellinen = alku + 150;
    }
    const Kappale k = muunna({r});
    ASSERT_EQ(k.tahdit.size(), 8);
    for (int t = 0; t < 8; ++t) {
        QList<int> odotettu;
        for (int i = 4 * t; i < 4 * t + 4; ++i)
            odotettu << 60 + i % 7 << -1;
        EXPECT_EQ(midit(k.tahdit[t].tapahtumat), odotettu) << t;
    }
}

TEST(MidiKappale, PitkaSavelJatkuuTahtiviivanYli)
{
    // A held opening of two bars and a half, then a quarter.
    Raita r;
    r.päälle(0, 60).pois(5 * 960, 60).päälle(0, 62).pois(480, 62);
    const Kappale k = muunna({r});
    ASSERT_EQ(k.tahdit.size(), 3);
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat), (QList<int>{60}));
    EXPECT_EQ(midit(k.tahdit[1].tapahtumat), (QList<int>{60}));
    EXPECT_EQ(midit(k.tahdit[2].tapahtumat), (QList<int>{60, 62, -2}));
    EXPECT_EQ(huomautuksetJoissa(k, "sidekaaria"), (QList<std::optional<int>>{1}));
}

TEST(MidiKappale, SavellajinVaihdostaHuomautus)
{
    Raita r;
    r.meta(0, 0x59, QByteArray("\x00\x00", 2));
    for (int i = 0; i < 8; ++i)
        r.päälle(0, 60).pois(480, 60);
    r.meta(0, 0x59, QByteArray("\x02\x00", 2)).päälle(0, 62).pois(480, 62);
    const Kappale k = muunna({r});
    EXPECT_EQ(k.sävellaji, Sävellaji{});
    EXPECT_EQ(huomautuksetJoissa(k, "Sävellaji vaihtuu tahdissa 3 (D)"), (QList<std::optional<int>>{3}));
}

TEST(MidiKappale, TempomuutoksetNimetaanTahdeittain)
{
    // 120, then 90 in bar 3, 90 again (no change), 100 in bar 5, and 90 in bar 5 again.
    Raita r;
    r.meta(0, 0x51, QByteArray("\x07\xa1\x20", 3));
    const QByteArray yhdeksänkymmentä("\x0a\x2c\x2b", 3); // 666 667 µs
    const QByteArray sata("\x09\x27\xc0", 3);             // 600 000 µs
    for (int i = 0; i < 20; ++i) {
        if (i == 8 || i == 10)
            r.meta(0, 0x51, yhdeksänkymmentä);
        if (i == 16)
            r.meta(0, 0x51, sata);
        if (i == 17)
            r.meta(0, 0x51, yhdeksänkymmentä);
        r.päälle(0, 60).pois(480, 60);
    }
    const Kappale k = muunna({r});
    EXPECT_EQ(k.tempo, 120);
    EXPECT_EQ(huomautuksetJoissa(k, "Tempo vaihtuu tiedostossa tahdeissa 3, 5. Kappale soi yhdessä tempossa"),
              (QList<std::optional<int>>{3}));
}

TEST(MidiKappale, TriolitSovitetaanTahtiin)
{
    // Bar 1: quarter triplets over two beats, then a half. Bar 2: eighth
    // triplets on beat 1, then three quarters. Bar 3: plain quarters.
    Raita r;
    for (const int s : {60, 62, 64})
        r.päälle(0, s).pois(320, s);
    r.päälle(0, 65).pois(960, 65);
    for (const int s : {67, 69, 71})
        r.päälle(0, s).pois(160, s);
    for (const int s : {72, 71, 69})
        r.päälle(0, s).pois(480, s);
    for (const int s : {60, 62, 64, 65})
        r.päälle(0, s).pois(480, s);
    const Kappale k = muunna({r});
    ASSERT_EQ(k.tahdit.size(), 3);
    for (const Tahti& t : k.tahdit)
        EXPECT_DOUBLE_EQ(t.kesto(), 4);
    // Three notes over two beats stay three notes; of three in one beat two are left.
    EXPECT_EQ(midit(k.tahdit[0].tapahtumat).mid(0, 3), (QList<int>{60, 62, 64}));
    EXPECT_EQ(midit(k.tahdit[1].tapahtumat).size(), 5);
    EXPECT_EQ(midit(k.tahdit[1].tapahtumat).mid(2), (QList<int>{72, 71, 69}));
    EXPECT_EQ(huomautuksetJoissa(k, "Trioleja tai muita ryhmiä sovitettiin sarvukestoihin, jotka täyttävät saman ajan. Ryhmän säveliä on voitu yhdistää. Tahdit: 1, 2."),
              (QList<std::optional<int>>{1}));
}

// A stray hit far past the rest of the file, or of a drum the kit lacks,
// neither stretches the song nor names a bar it does not have; the last hit
// of a groove that stops before the song does ends at its bar line.
TEST(MidiKappale, KaukaisetRumpulyonnit)
{
    constexpr qint64 tahti = 1920;
    const QString pois = QStringLiteral("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä.");
    struct Tapaus {
        const char* nimi;
        int melodiaTahteja;
        std::optional<Viesti> lisälyönti; // at the tick given, 10 ticks long
        int tahteja;
        const char* huomautus; // a remark of the case, or none
    } tapaukset[] = {
        {"a kick at bar 2001", 2, Viesti{2000 * tahti, 36, 9, true}, 2, "yli 2000 tahdin"},
        {"a kick at bar 3000", 2, Viesti{2999 * tahti, 36, 9, true}, 2, "yli 2000 tahdin"},
        {"a kick in the song's last possible bar", 2, Viesti{1999 * tahti + 960, 36, 9, true}, 2000, nullptr},
        {"a drum the kit lacks at bar 40", 2, Viesti{39 * tahti, 54, 9, true}, 2, "rumpusetissä"},
        {"a drum the kit lacks at bar 2001", 2, Viesti{2000 * tahti, 54, 9, true}, 2, "rumpusetissä"},
        {"the groove stops two bars before the melody", 4, std::nullopt, 4, nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<Viesti> melodiaviestit, rumpuviestit;
        for (int i = 0; i < t.melodiaTahteja * 4; ++i) {
            melodiaviestit.append({qint64(i) * 480, 60 + i % 8, 0, true});
            melodiaviestit.append({qint64(i) * 480 + 470, 60 + i % 8, 0, false});
        }
        // Two bars of a groove: kick and snare on the beats, the hi-hat on eighths.
        auto lyö = [&](const Viesti& v) {
            rumpuviestit.append(v);
            rumpuviestit.append({v.tikki + 10, v.sävel, v.kanava, false});
        };
        for (int i = 0; i < 16; ++i) {
            if (i % 2 == 0)
                lyö({qint64(i) * 240, i % 4 ? 38 : 36, 9, true});
            lyö({qint64(i) * 240, 42, 9, true});
        }
        if (t.lisälyönti)
            lyö(*t.lisälyönti);
        const Kappale k = muunna({raidaksi(melodiaviestit), raidaksi(rumpuviestit)});
        ASSERT_EQ(k.tahdit.size(), t.tahteja);
        ASSERT_TRUE(k.raidat);
        const qsizetype hihat = std::find_if(k.raidat->cbegin(), k.raidat->cend(),
                                             [](const Raitatieto& r) { return r.nimi == u"Hi-hat"; })
            - k.raidat->cbegin();
        ASSERT_LT(hihat, k.raidat->size());
        // The hi-hat's eight eighths in each of the groove's bars, and none after them.
        for (int i = 0; i < std::min(t.tahteja, 4); ++i) {
            const QList<int> luettu = midit(k.tahdit.at(i).tapahtumatRaidalla(int(hihat)));
            if (i < 2) {
                EXPECT_EQ(luettu, QList<int>(8, 41)) << "bar " << i + 1;
            } else {
                EXPECT_TRUE(std::all_of(luettu.cbegin(), luettu.cend(), [](int m) { return m < 0; })) << "bar " << i + 1;
            }
        }
        for (const Epävarmuus& e : k.epävarmuudet) {
            EXPECT_FALSE(e.viesti.contains(u"ensimmäistä tahtia")) << e.viesti.toStdString();
            EXPECT_TRUE(!e.tahti || *e.tahti <= t.tahteja) << e.viesti.toStdString();
            EXPECT_FALSE(e.viesti.contains(u"Tahdit:") && e.viesti.contains(u"40")) << e.viesti.toStdString();
        }
        if (t.huomautus) {
            EXPECT_EQ(huomautuksetJoissa(k, t.huomautus).size(), 1);
        }
        if (t.lisälyönti && t.lisälyönti->sävel == 54) {
            EXPECT_EQ(huomautuksetJoissa(k, "rumpusetissä ei ole niitä.").size(), 1);
        }
    }
}

} // namespace

namespace {

// A melody in A-flat major as it sounds.
Raita asDuurissa()
{
    Raita r;
    for (const int s : {68, 72, 75, 73, 72, 70, 68, 79, 80, 77, 75, 68})
        r.päälle(0, s).pois(480, s);
    return r;
}

TEST(MidiKappale, SoivaSavellaji)
{
    // A band score led by a B-flat trumpet: its part carries its written key
    // (two flats) while its notes sound in A-flat (four flats), as MIDI notes do.
    const QByteArray bMerkki("\xfe\x00", 2), asMerkki("\xfc\x00", 2), cMerkki("\x00\x00", 2);
    const Sävellaji asDuuri{Sävelnimi::a, Etumerkki::alennus, Sävellaji::Laatu::duuri};
    const char* trumpetinMerkki = "Sävellajimerkintä Bb ei vastaa tiedoston soivia säveliä";
    struct Tapaus {
        const char* nimi;
        std::optional<QByteArray> johtaja, trumpetti, piano;
        bool cDuurissa; // the notes in C major instead
        Sävellaji odotettu;
        const char* huomautus; // a piece of the key's remark; none for no remark
    } tapaukset[] = {
        {"the conductor's key", asMerkki, bMerkki, std::nullopt, false, asDuuri, trumpetinMerkki},
        {"another part's key the notes agree with", std::nullopt, bMerkki, asMerkki, false, asDuuri,
         trumpetinMerkki},
        {"the key the notes fit best", std::nullopt, bMerkki, std::nullopt, false, asDuuri, trumpetinMerkki},
        {"the melody's own key where the notes agree", std::nullopt, asMerkki, bMerkki, false, asDuuri, nullptr},
        {"a conductor's key the notes do not fit stays", cMerkki, asMerkki, std::nullopt, false, Sävellaji{},
         "Tiedoston sävellajimerkintä C ei sovi sen säveliin, jotka sopivat paremmin sävellajiin Ab"},
        {"no key signature at all", std::nullopt, std::nullopt, std::nullopt, false, asDuuri,
         "Tiedostossa ei ole sävellajimerkintää. Kappale tuotiin sävellajissa Ab"},
        {"no key signature, notes in C major", std::nullopt, std::nullopt, std::nullopt, true, Sävellaji{}, nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita johtaja;
        johtaja.nimi("Bändi");
        if (t.johtaja)
            johtaja.meta(0, 0x59, *t.johtaja);
        Raita trumpetti = t.cDuurissa ? melodia({60, 64, 67, 65, 64, 62, 60, 71, 72, 67, 64, 60}) : asDuurissa();
        trumpetti.nimi("Trumpetti");
        if (t.trumpetti)
            trumpetti.meta(0, 0x59, *t.trumpetti);
        Raita piano = t.cDuurissa ? melodia({48, 53, 55, 48}, 1920) : melodia({44, 49, 51, 44}, 1920);
        if (t.piano)
            piano.meta(0, 0x59, *t.piano);
        const Kappale k = muunna({johtaja, trumpetti, piano});
        EXPECT_EQ(k.sävellaji, t.odotettu);
        const QList<std::optional<int>> huomautukset = huomautuksetJoissa(k, "sävellaji");
        if (!t.huomautus) {
            EXPECT_TRUE(huomautukset.isEmpty());
            continue;
        }
        ASSERT_EQ(huomautukset.size(), 1);
        EXPECT_EQ(huomautukset.first(), std::nullopt);
        EXPECT_EQ(huomautuksetJoissa(k, t.huomautus).size(), 1);
        if (t.huomautus == trumpetinMerkki) {
            EXPECT_EQ(huomautuksetJoissa(k, "kappale tuotiin sävellajissa Ab.").size(), 1);
        }
        // Black keys are spelled in the song's key.
        if (t.odotettu == asDuuri) {
            EXPECT_EQ(k.tahdit[0].tapahtumat[0].sävel()->etumerkki, Etumerkki::alennus);
        }
    }
}

TEST(MidiKappale, SavellajiProfiilistaKunAsteikkoEiRatkaise)
{
    // A melody in A-flat that never touches D-flat fits the scale of E-flat
    // too, the written key of a part a fifth above; its notes dwell on
    // A-flat. Without a part of the concert key, their profile tells.
    Raita torvi;
    torvi.meta(0, 0x59, QByteArray("\xfd\x00", 2));
    for (const auto& [sävel, pituus] : std::initializer_list<std::pair<int, quint32>>{
             {68, 960}, {72, 480}, {75, 480}, {70, 480}, {68, 480}, {67, 480}, {68, 480},
             {77, 480}, {75, 480}, {72, 480}, {70, 480}, {68, 1920}})
        torvi.päälle(0, sävel).pois(pituus, sävel);
    const Kappale k = muunna({torvi});
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::a, Etumerkki::alennus, Sävellaji::Laatu::duuri}));
    EXPECT_EQ(huomautuksetJoissa(k, "Sävellajimerkintä Eb ei vastaa").size(), 1);

    // The same notes under their own key signature keep it.
    Raita oma;
    oma.meta(0, 0x59, QByteArray("\xfc\x00", 2));
    for (const int s : {68, 72, 75, 70, 68, 67, 68, 77, 75, 72, 70, 68})
        oma.päälle(0, s).pois(480, s);
    const Kappale k2 = muunna({oma});
    EXPECT_EQ(k2.sävellaji, (Sävellaji{Sävelnimi::a, Etumerkki::alennus, Sävellaji::Laatu::duuri}));
    EXPECT_TRUE(huomautuksetJoissa(k2, "sävellaji").isEmpty());
}

TEST(MidiKappale, TorvenMerkintaKonserttisavellajissaSoivienKanssa)
{
    // A horn in F among parts in the concert key: its melody in A-flat never
    // touches D-flat and dwells on E-flat, so its written key (E-flat, a
    // fifth above) holds its notes; the piano's key is the song's.
    Raita torvi;
    torvi.meta(0, 0x59, QByteArray("\xfd\x00", 2));
    for (const int s : {75, 70, 75, 79, 77, 75, 70, 72, 75, 79, 75, 70, 68, 75})
        torvi.päälle(0, s).pois(480, s);
    Raita piano = melodia({44, 51, 44, 51}, 840);
    piano.meta(0, 0x59, QByteArray("\xfc\x00", 2));
    const Kappale k = muunna({torvi, piano});
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::a, Etumerkki::alennus, Sävellaji::Laatu::duuri}));
    EXPECT_EQ(huomautuksetJoissa(k, "Sävellajimerkintä Eb ei vastaa").size(), 1);

    // A drum track's key says nothing, even one a fifth below: a melody in G
    // without F sharp keeps its own.
    Raita laulu;
    laulu.meta(0, 0x59, QByteArray("\x01\x00", 2));
    for (const int s : {67, 71, 74, 72, 71, 69, 67, 62, 67})
        laulu.päälle(0, s).pois(480, s);
    Raita rummut;
    rummut.meta(0, 0x59, QByteArray("\x00\x00", 2));
    for (int i = 0; i < 8; ++i)
        rummut.päälle(0, 36, 9).pois(480, 36, 9);
    const Kappale k2 = muunna({laulu, rummut});
    EXPECT_EQ(k2.sävellaji, (Sävellaji{Sävelnimi::g, std::nullopt, Sävellaji::Laatu::duuri}));
    EXPECT_TRUE(huomautuksetJoissa(k2, "sävellaji").isEmpty());
}

TEST(MidiKappale, RumpuraidanMerkkiEiLaske)
{
    // A drum track signed E major, first in the file or last, next to a
    // melody with no signature of its own: the notes' key, without remarks.
    const QList<int> cDuuri{60, 64, 67, 65, 64, 62, 60, 71, 72, 67, 64, 62, 60};
    const QList<int> aMolli{69, 71, 72, 74, 76, 74, 72, 71, 69, 68, 69, 72, 76, 77, 76, 74, 72, 71, 68, 69};
    struct Tapaus {
        const char* nimi;
        QList<int> sävelet;
        bool rummutEnsin;
        Sävellaji odotettu;
    } tapaukset[] = {
        {"C major, drums first", cDuuri, true, Sävellaji{}},
        {"C major, drums last", cDuuri, false, Sävellaji{}},
        {"A minor, drums first", aMolli, true, {Sävelnimi::a, std::nullopt, Sävellaji::Laatu::molli}},
        {"A minor, drums last", aMolli, false, {Sävelnimi::a, std::nullopt, Sävellaji::Laatu::molli}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita rummut;
        rummut.meta(0, 0x59, QByteArray("\x04\x00", 2));
        for (int i = 0; i < 8; ++i)
            rummut.päälle(0, 36, 9).pois(480, 36, 9);
        Raita laulu;
        for (const int s : t.sävelet)
            laulu.päälle(0, s).pois(480, s);
        const Kappale k = t.rummutEnsin ? muunna({rummut, laulu}) : muunna({laulu, rummut});
        EXPECT_EQ(k.sävellaji, t.odotettu);
        EXPECT_TRUE(huomautuksetJoissa(k, "sävellaji").isEmpty());
    }
}

TEST(MidiKappale, KappaleOnSavellajissaJossaSeAlkaa)
{
    // Songs that change key halfway come in the key they start in; the
    // change stays a remark. The signatures stand in the melody's track or
    // in a conductor track.
    using L = Sävellaji::Laatu;
    struct Osa {
        QByteArray merkki;
        QList<int> sävelet;
    };
    const Osa c{QByteArray("\x00\x00", 2), {60, 64, 67, 65, 64, 62, 60, 71, 72, 67, 65, 64, 62, 60, 62, 60}};
    const Osa a{QByteArray("\x03\x00", 2), {69, 73, 76, 74, 73, 71, 69, 68, 69, 76, 74, 73, 71, 69, 71, 69}};
    const Osa g{QByteArray("\x01\x00", 2), {67, 71, 74, 72, 71, 69, 67, 66, 67, 74, 72, 71, 69, 67, 69, 67}};
    const Osa em{QByteArray("\x01\x01", 2), {64, 67, 71, 69, 67, 66, 64, 63, 64, 71, 72, 71, 69, 67, 63, 64}};
    const Osa f{QByteArray("\xff\x00", 2), {65, 69, 72, 70, 69, 67, 65, 64, 65, 72, 70, 69, 67, 65, 67, 65}};
    const Osa b{QByteArray("\xfe\x00", 2), {70, 74, 77, 75, 74, 72, 70, 69, 70, 77, 75, 74, 72, 70, 72, 70}};
    const Osa e{QByteArray("\x04\x00", 2), {68, 64, 71, 69, 68, 66, 64, 63, 64, 71, 73, 71, 69, 68, 66, 64}};
    struct Tapaus {
        const char* nimi;
        Osa ensin, sitten;
        bool johtajalla;
        Sävellaji odotettu;
        const char* vaihto;
        // The new key's first note, a long one, played a tick before its
        // signature, as a player's often is.
        bool varhain = false;
    } tapaukset[] = {
        {"C, then A", c, a, false, Sävellaji{}, "Sävellaji vaihtuu tahdissa 5 (A)"},
        {"G, then E minor", g, em, true, {Sävelnimi::g, std::nullopt, L::duuri}, "Sävellaji vaihtuu tahdissa 5 (Em)"},
        {"F, then B-flat", f, b, false, {Sävelnimi::f, std::nullopt, L::duuri}, "Sävellaji vaihtuu tahdissa 5 (Bb)"},
        {"F, then B-flat, in a conductor track", f, b, true, {Sävelnimi::f, std::nullopt, L::duuri},
         "Sävellaji vaihtuu tahdissa 5 (Bb)"},
        {"E minor, then E, played", em, e, false, {Sävelnimi::e, std::nullopt, L::molli},
         "Sävellaji vaihtuu tahdissa 5 (E)", true},
        {"E minor, then E, played, in a conductor track", em, e, true, {Sävelnimi::e, std::nullopt, L::molli},
         "Sävellaji vaihtuu tahdissa 5 (E)", true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita johtaja;
        Raita laulu;
        Raita& merkit = t.johtajalla ? johtaja : laulu;
        merkit.meta(0, 0x59, t.ensin.merkki);
        const quint32 aikaisemmin = t.varhain ? 1 : 0;
        for (qsizetype i = 0; i < t.ensin.sävelet.size(); ++i)
            laulu.päälle(0, t.ensin.sävelet[i]).pois(480 - (i + 1 == t.ensin.sävelet.size() ? aikaisemmin : 0), t.ensin.sävelet[i]);
        if (t.johtajalla)
            johtaja.meta(16 * 480, 0x59, t.sitten.merkki);
        for (qsizetype i = 0; i < t.sitten.sävelet.size(); ++i) {
            const int s = t.sitten.sävelet[i];
            laulu.päälle(0, s);
            if (i == 0 && !t.johtajalla)
                laulu.meta(aikaisemmin, 0x59, t.sitten.merkki);
            laulu.pois(i == 0 && t.varhain ? 4 * 480 - aikaisemmin : 480, s);
        }
        const Kappale k = t.johtajalla ? muunna({johtaja, laulu}) : muunna({laulu});
        EXPECT_EQ(k.sävellaji, t.odotettu);
        EXPECT_EQ(huomautuksetJoissa(k, t.vaihto), (QList<std::optional<int>>{5}));
        EXPECT_TRUE(huomautuksetJoissa(k, "ei vastaa").isEmpty());
        EXPECT_TRUE(huomautuksetJoissa(k, "ei sovi").isEmpty());
    }
}

// Songs that move to their relative key without a new signature keep the
// key they start in, whichever of the two the later part, longer, would give.
TEST(MidiKappale, RinnakkaissavellajiinSiirtyvaPysyyAlunSavellajissa)
{
    using L = Sävellaji::Laatu;
    auto asteelta = [](int juuri, int aste, bool molli) {
        static constexpr int duuri[] = {0, 2, 4, 5, 7, 9, 11};
        static constexpr int harmoninen[] = {0, 2, 3, 5, 7, 8, 11};
        const int oktaavi = aste >= 0 ? aste / 7 : -1;
        return juuri + 12 * oktaavi + (molli ? harmoninen : duuri)[aste - 7 * oktaavi];
    };
    // A phrase of 16 quarters ending on the tonic; the minor's through its raised seventh.
    auto fraasi = [&](int juuri, bool molli) {
        static constexpr int duurissa[] = {0, 2, 4, 3, 2, 1, 0, 6, 7, 4, 3, 2, 1, 0, 1, 0};
        static constexpr int mollissa[] = {0, 2, 4, 3, 2, 1, 0, -1, 0, 4, 3, 2, 1, 0, -1, 0};
        QList<int> tulos;
        for (const int aste : molli ? mollissa : duurissa)
            tulos.append(asteelta(juuri, aste, molli));
        return tulos;
    };
    struct Tapaus {
        const char* nimi;
        QByteArray merkki; // the only signature, at the start
        int duurinJuuri;
        bool duuriEnsin;
        bool johtajalla;
        Sävellaji odotettu;
    } tapaukset[] = {
        {"C, then A minor", QByteArray("\x00\x00", 2), 60, true, false, Sävellaji{}},
        {"F, then D minor, in a conductor track", QByteArray("\xff\x00", 2), 65, true, true,
         {Sävelnimi::f, std::nullopt, L::duuri}},
        {"D, then B minor", QByteArray("\x02\x00", 2), 62, true, false, {Sävelnimi::d, std::nullopt, L::duuri}},
        {"A minor, then C", QByteArray("\x00\x00", 2), 60, false, false, {Sävelnimi::a, std::nullopt, L::molli}},
        {"E minor, then G, in a conductor track", QByteArray("\x01\x00", 2), 67, false, true,
         {Sävelnimi::e, std::nullopt, L::molli}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QList<int> duuri = fraasi(t.duurinJuuri, false);
        const QList<int> molli = fraasi(t.duurinJuuri - 3, true);
        // The later key's part is twice as long as the first's; a minor
        // opening under a signature event marked major is the song's key
        // where it lasts as long as the rest.
        const QList<int> sävelet = t.duuriEnsin ? duuri + molli + molli : molli + molli + duuri + duuri;
        Raita johtaja;
        Raita laulu;
        (t.johtajalla ? johtaja : laulu).meta(0, 0x59, t.merkki);
        for (const int s : sävelet)
            laulu.päälle(0, s).pois(480, s);
        const Kappale k = t.johtajalla ? muunna({johtaja, laulu}) : muunna({laulu});
        EXPECT_EQ(k.sävellaji, t.odotettu) << nimi(k.sävellaji).toStdString();
        EXPECT_TRUE(huomautuksetJoissa(k, "ei vastaa").isEmpty());
        EXPECT_TRUE(huomautuksetJoissa(k, "ei sovi").isEmpty());
    }
}

// An opening in the relative key that is only an introduction, or a
// chromatic neighbour note, leaves the song in the key of the rest: the
// opening decides only where the whole song is in doubt.
TEST(MidiKappale, AlkuEiRatkaiseSelvaaSavellajia)
{
    using L = Sävellaji::Laatu;
    // Phrases of 16 quarters ending on the tonic, by degrees; the minor's
    // through its raised seventh (-1).
    auto fraasi = [](int juuri, bool molli, int kerta) {
        static constexpr int duuri[] = {0, 2, 4, 5, 7, 9, 11};
        static constexpr int harmoninen[] = {0, 2, 3, 5, 7, 8, 11};
        static constexpr int duurissa[2][16] = {{0, 2, 4, 3, 2, 1, 0, 6, 7, 4, 3, 2, 1, 0, 1, 0},
                                                {4, 5, 4, 2, 3, 4, 2, 0, 1, 2, 3, 1, 4, 2, 1, 0}};
        static constexpr int mollissa[2][16] = {{0, 2, 4, 3, 2, 1, 0, -1, 0, 4, 3, 2, 1, 0, -1, 0},
                                                {4, 2, 0, -1, 0, 2, 4, 5, 4, 3, 2, 1, 0, 1, -1, 0}};
        QList<int> tulos;
        for (const int aste : (molli ? mollissa : duurissa)[kerta % 2]) {
            const int oktaavi = aste >= 0 ? aste / 7 : -1;
            tulos.append(juuri + 12 * oktaavi + (molli ? harmoninen : duuri)[aste - 7 * oktaavi]);
        }
        return tulos;
    };
    auto osat = [&](int duurinJuuri, const QList<bool>& mollit) {
        QList<int> tulos;
        for (qsizetype i = 0; i < mollit.size(); ++i)
            tulos += fraasi(mollit[i] ? duurinJuuri - 3 : duurinJuuri, mollit[i], int(i));
        return tulos;
    };
    // G major with one D sharp, a neighbour of E, in its first bars.
    QList<int> naapuri = osat(67, {false, false, false});
    naapuri[5] = 76;
    naapuri.insert(6, 75);
    naapuri.insert(7, 76);
    naapuri.remove(8, 2);
    struct Tapaus {
        const char* nimi;
        QByteArray merkki;
        QList<int> sävelet;
        Sävellaji odotettu;
    } tapaukset[] = {
        {"G major after a bar's worth of E minor in four", QByteArray("\x01\x00", 2), osat(67, {true, false, false, false}),
         {Sävelnimi::g, std::nullopt, L::duuri}},
        {"C major, its first quarter in A minor", QByteArray("\x00\x00", 2),
         osat(60, {true, true, false, false, false, false, false, false}), Sävellaji{}},
        {"E minor after a quarter in G", QByteArray("\x01\x00", 2), osat(67, {false, true, true, true}),
         {Sävelnimi::e, std::nullopt, L::molli}},
        {"G major with one D sharp", QByteArray("\x01\x00", 2), naapuri, {Sävelnimi::g, std::nullopt, L::duuri}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita laulu;
        laulu.meta(0, 0x59, t.merkki);
        for (const int s : t.sävelet)
            laulu.päälle(0, s).pois(480, s);
        const Kappale k = muunna({laulu});
        EXPECT_EQ(k.sävellaji, t.odotettu) << nimi(k.sävellaji).toStdString();
        EXPECT_TRUE(huomautuksetJoissa(k, "ei vastaa").isEmpty());
    }
}

TEST(MidiKappale, SavellajinVaihtoMelodianMerkeista)
{
    // A later change of the melody's key stays a remark.
    Raita laulu;
    laulu.meta(0, 0x59, QByteArray("\xfc\x00", 2)).meta(0, 0x05, "la");
    for (const int s : {68, 70, 72, 73})
        laulu.päälle(0, s).pois(480, s);
    laulu.meta(0, 0x59, QByteArray("\xfd\x00", 2));
    for (const int s : {75, 74, 72, 70})
        laulu.päälle(0, s).pois(480, s);
    const Kappale k = muunna({melodia({44, 51}, 1920), laulu});
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::a, Etumerkki::alennus, Sävellaji::Laatu::duuri}));
    EXPECT_EQ(huomautuksetJoissa(k, "Sävellaji vaihtuu tahdissa 2 (Eb)"), (QList<std::optional<int>>{2}));
}

} // namespace

namespace {

TEST(MidiKappale, EtumerkintaJohonSaveletSopivatPysyy)
{
    using L = Sävellaji::Laatu;
    // A tune in C that leaves out F and dwells on G, D and B, ending on C:
    // G major's profile fits its notes better, but its signature C holds every note.
    const QList<std::pair<int, quint32>> cIlmanF{{67, 480}, {67, 480}, {64, 480}, {62, 480}, {67, 960}, {67, 480},
                                                 {71, 480}, {74, 960}, {72, 480}, {71, 480}, {69, 480}, {67, 480},
                                                 {62, 960}, {67, 480}, {64, 480}, {62, 480}, {60, 1920}};
    // A minor tune by its degrees above the tonic, with the raised seventh.
    const int molliAsteet[] = {0, 2, 3, 5, 7, 5, 3, 2, 0, -1, 0, 3, 7, 8, 7, 5, 3, 2, -1, 0};
    auto mollissa = [&](int toonika) {
        QList<std::pair<int, quint32>> sävelet;
        for (const int a : molliAsteet)
            sävelet.append({toonika + a, 480});
        sävelet.last().second = 1920;
        return sävelet;
    };
    struct Tapaus {
        const char* nimi;
        std::optional<QByteArray> merkki;
        QList<std::pair<int, quint32>> sävelet;
        Sävellaji odotettu;
    } tapaukset[] = {
        {"C major without F", QByteArray("\x00\x00", 2), cIlmanF, Sävellaji{}},
        {"C major without F and without a signature", std::nullopt, cIlmanF, Sävellaji{}},
        {"A minor marked C major", QByteArray("\x00\x00", 2), mollissa(69), {Sävelnimi::a, std::nullopt, L::molli}},
        {"D minor marked F major", QByteArray("\xff\x00", 2), mollissa(62), {Sävelnimi::d, std::nullopt, L::molli}},
        {"E minor marked G major", QByteArray("\x01\x00", 2), mollissa(64), {Sävelnimi::e, std::nullopt, L::molli}},
        {"G minor marked B-flat major", QByteArray("\xfe\x00", 2), mollissa(67), {Sävelnimi::g, std::nullopt, L::molli}},
        {"C minor marked E-flat major", QByteArray("\xfd\x00", 2), mollissa(60), {Sävelnimi::c, std::nullopt, L::molli}},
        {"C minor marked minor", QByteArray("\xfd\x01", 2), mollissa(60), {Sävelnimi::c, std::nullopt, L::molli}},
        {"A minor without a signature", std::nullopt, mollissa(69), {Sävelnimi::a, std::nullopt, L::molli}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Raita r;
        if (t.merkki)
            r.meta(0, 0x59, *t.merkki);
        for (const auto& [sävel, pituus] : t.sävelet)
            r.päälle(0, sävel).pois(pituus, sävel);
        const Kappale k = muunna({r});
        EXPECT_EQ(nimi(k.sävellaji), nimi(t.odotettu));
        EXPECT_EQ(k.sävellaji, t.odotettu);
        EXPECT_TRUE(huomautuksetJoissa(k, "sävellaji").isEmpty());
        // The notes keep their pitches (the last one held over a bar line is written as two).
        QList<int> sävelet;
        for (const auto& [sävel, pituus] : t.sävelet)
            sävelet.append(sävel);
        QList<int> tuodut;
        for (const Tahti& tahti : k.tahdit)
            for (const Tapahtuma& e : tahti.tapahtumat)
                if (e.onSävel())
                    tuodut.append(midi(*e.sävel()));
        ASSERT_GE(tuodut.size(), sävelet.size());
        EXPECT_EQ(tuodut.first(sävelet.size()), sävelet);
    }
}

} // namespace
