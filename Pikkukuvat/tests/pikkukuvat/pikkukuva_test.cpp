#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/tests/tuki/rajatonkirjoitus.h"
#include "fatlevy.h"
#include "kieli.h"
#include "kirjoitusraja.h"
#include "odotus.h"
#include "piirtotesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString näytteet = QStringLiteral(TESSIVO_LAHDE "/SarvuYdin/tests/data/");

struct Ajo {
    int tila = -1;
    QString virhe;
};

// Runs the thumbnailer as the file manager does, in the environment given
// (the test's own when none).
Ajo aja(const QStringList& argumentit, const std::optional<QProcessEnvironment>& ympäristö = std::nullopt)
{
    QProcess p;
    if (ympäristö)
        p.setProcessEnvironment(*ympäristö);
    p.start(QStringLiteral(TESSIVO_PIKKUKUVAIN), argumentit);
    p.waitForFinished(Odotus::raja);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

void kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavut);
}

// A file one byte larger than the program opens; sparse, so it reads fast if at all.
void liianSuuri(const QString& polku)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(Sarvutiedosto::enintäänTavuja + 1));
}

// A whole song file saved by a newer version.
QByteArray uudempi()
{
    QFile f(näytteet + QStringLiteral("jaakko-kulta.sarvut.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("\"versio\": 1", "\"versio\": 3");
}

} // namespace

TEST(Pikkukuva, KokoSuuremmastaMitasta)
{
    TyhjatAsetukset asetukset;
    const Kappale k = piirtotesti::näyte(QStringLiteral("jaakko-kulta.sarvut.json"));
    const QImage pieni = Pikkukuva::renderöi(k, 64);
    EXPECT_EQ(pieni.height(), 64);
    EXPECT_EQ(pieni.width(), 49);
    const QImage suuri = Pikkukuva::renderöi(k, 256, 2);
    EXPECT_EQ(suuri.height(), 512);
    EXPECT_EQ(suuri.width(), 394);
    // The warm white behind the page fills the frame's corners.
    EXPECT_TRUE(piirtotesti::lähellä(suuri.pixelColor(2, 2), QColor::fromRgbF(0.99f, 0.98f, 0.95f), 1));
    EXPECT_TRUE(Pikkukuva::renderöi(k, 0).isNull());
    EXPECT_TRUE(Pikkukuva::renderöi(k, Pikkukuva::suurinKoko + 1).isNull());
}

TEST(Pikkukuva, SointulehtiSointunakymassa)
{
    TyhjatAsetukset asetukset;
    const Kappale lehti = piirtotesti::näyte(QStringLiteral("iltalaulu.sarvut.json"));
    const Kappale laulu = piirtotesti::näyte(QStringLiteral("jaakko-kulta.sarvut.json"));
    ASSERT_EQ(lehti.laji, Kappalelaji::sointulehti);
    EXPECT_EQ(Pikkukuva::näkymä(lehti), Näkymä::soinnut);
    EXPECT_EQ(Pikkukuva::näkymä(laulu), Näkymä::melodia);
    // A song in the notation as the page of 4 bars on fitted lines; a chord
    // sheet on even lines.
    EXPECT_EQ(Pikkukuva::asettelutapa(laulu).tahtejaRivilla, 4);
    EXPECT_FALSE(Pikkukuva::asettelutapa(laulu).tasaisetRivit);
    EXPECT_EQ(Pikkukuva::asettelutapa(laulu).mittakaava, 1);
    EXPECT_TRUE(Pikkukuva::asettelutapa(lehti).tasaisetRivit);
    // The thumbnail is the page in that view, 272 wide from 14, 14.
    const auto sivu = [&](const Kappale& k, Näkymä n) {
        const Pikkukuva::Asettelutapa tapa = Pikkukuva::asettelutapa(k);
        const Nuottisivu s(k, {.näkymä = n,
                               .leveys = 272,
                               .mittakaava = tapa.mittakaava,
                               .tahtejaRivilla = tapa.tahtejaRivilla,
                               .tasaisetRivit = tapa.tasaisetRivit});
        QImage kuva(300, 390, QImage::Format_ARGB32_Premultiplied);
        kuva.fill(QColor::fromRgbF(0.99f, 0.98f, 0.95f));
        QPainter p(&kuva);
        p.translate(14, 14);
        s.piirrä(p);
        return kuva;
    };
    const QImage pikkukuva = Pikkukuva::renderöi(lehti, 390);
    EXPECT_LT(piirtotesti::erottavienOsuus(pikkukuva, sivu(lehti, Näkymä::soinnut), 16), 0.001);
    const QImage melodia = Pikkukuva::renderöi(laulu, 390);
    EXPECT_LT(piirtotesti::erottavienOsuus(melodia, sivu(laulu, Näkymä::melodia), 16), 0.001);
}

namespace {

// A chord sheet of bars of four quarter rests with words, each bar with the
// chords given on beats 0, 1, 2 and 3.
Kappale sointulehti(const QList<QStringList>& tahtienSoinnut)
{
    QList<Tahti> tahdit;
    for (const QStringList& soinnut : tahtienSoinnut) {
        QList<Tahdinsointu> sijoitetut;
        for (qsizetype i = 0; i < soinnut.size(); ++i)
            sijoitetut.append({double(i), piirtotesti::sointu(soinnut.at(i)), std::nullopt, std::nullopt});
        tahdit.append(piirtotesti::tahti({piirtotesti::tauko(Kesto::neljäsosa, QStringLiteral("Ilta")),
                                          piirtotesti::tauko(Kesto::neljäsosa, QStringLiteral("on")),
                                          piirtotesti::tauko(Kesto::neljäsosa, QStringLiteral("kaunis")),
                                          piirtotesti::tauko(Kesto::neljäsosa, QStringLiteral("rannalla"))},
                                         sijoitetut));
    }
    Kappale k = piirtotesti::kappale(tahdit, QStringLiteral("Sointulehti"));
    k.laji = Kappalelaji::sointulehti;
    return k;
}

} // namespace

TEST(Pikkukuva, SointulehdenLaatikotJaSanatEivatMeneKeskenaanPaallekkain)
{
    TyhjatAsetukset asetukset;
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        int rivilla;       // the bars per line chosen
        bool täysikokoinen; // drawn at scale 1
    };
    const Tapaus tapaukset[] = {
        {"iltalaulu", piirtotesti::näyte(QStringLiteral("iltalaulu.sarvut.json")), 2, true},
        {"yksi sointu tahdissa", sointulehti({{"C"}, {"F"}, {"G7"}, {"Am"}, {"Dm"}, {"G"}}), 4, true},
        {"kaksi sointua", sointulehti({{"C"}, {"Dm", "G7"}, {"C"}, {"C"}}), 2, true},
        {"neljä sointua", sointulehti({{"C", "F", "G", "C"}, {"Am"}}), 2, false},
        {"pitkät nimet", sointulehti({{"Cmaj7/G", "F#m7b5", "Bbadd9"}, {"E7"}, {"C"}}), 2, false},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        ASSERT_EQ(tapaus.kappale.laji, Kappalelaji::sointulehti);
        const Pikkukuva::Asettelutapa tapa = Pikkukuva::asettelutapa(tapaus.kappale);
        EXPECT_EQ(tapa.tahtejaRivilla, tapaus.rivilla);
        EXPECT_TRUE(tapa.tasaisetRivit);
        EXPECT_EQ(tapa.mittakaava == 1, tapaus.täysikokoinen) << tapa.mittakaava;
        EXPECT_GE(tapa.mittakaava, 0.5);
        // The page the thumbnail draws.
        const Nuottisivu sivu(tapaus.kappale, {.näkymä = Pikkukuva::näkymä(tapaus.kappale),
                                               .leveys = 272,
                                               .mittakaava = tapa.mittakaava,
                                               .tahtejaRivilla = tapa.tahtejaRivilla,
                                               .tasaisetRivit = tapa.tasaisetRivit});
        const Sivuasettelu asettelu = sivu.asettelu();
        ASSERT_FALSE(asettelu.rivit.isEmpty());
        for (const Riviasettelu& rivi : asettelu.rivit)
            for (const Tahtiasettelu& t : rivi.tahdit) {
                SCOPED_TRACE(t.indeksi);
                // Chord boxes: off both bar lines, and apart from each other.
                double edellinen = 0.5;
                for (const Tahtiasettelu::Sointupaikka& s : t.soinnut) {
                    EXPECT_GE(s.x, edellinen) << s.sointu.nimi.toStdString();
                    edellinen = s.x + s.leveys;
                }
                EXPECT_LE(edellinen, t.leveys - 0.5);
                // Words: within the bar, and apart on each row.
                QMap<int, double> rivinLoppu;
                for (const Tekstipala& pala : t.tekstipalat) {
                    EXPECT_GE(pala.x, rivinLoppu.value(pala.rivi, 0.5)) << pala.teksti.toStdString();
                    rivinLoppu[pala.rivi] = pala.x + pala.leveys;
                    EXPECT_LE(pala.x + pala.leveys, t.leveys - 0.5) << pala.teksti.toStdString();
                }
            }
    }
}

TEST(Pikkukuva, OhjelmaKirjoittaaPng)
{
    QTemporaryDir kansio;
    const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
    const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("128"), näytteet + QStringLiteral("tuiki-tuiki-tahtonen.sarvut.json"),
                         tulos});
    EXPECT_EQ(ajo.tila, 0) << ajo.virhe.toStdString();
    const QImage kuva(tulos, "PNG");
    EXPECT_EQ(kuva.height(), 128);
    EXPECT_EQ(kuva.width(), 98);
}

TEST(Pikkukuva, RikkinainenTiedostoEiTuotaKuvaa)
{
    QTemporaryDir kansio;
    const QString rikki = kansio.filePath(QStringLiteral("rikki.sarvut.json"));
    const QString uusi = kansio.filePath(QStringLiteral("uusi.sarvut.json"));
    const QString tyhjä = kansio.filePath(QStringLiteral("tyhja.sarvut.json"));
    const QString suuri = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
    kirjoita(rikki, "{\"versio\": 1, \"kappale\": ");
    kirjoita(uusi, uudempi());
    kirjoita(tyhjä, "");
    // A file larger than the program opens is refused before it is read.
    liianSuuri(suuri);
    for (const QString& syöte : {rikki, uusi, tyhjä, suuri, kansio.filePath(QStringLiteral("puuttuu.sarvut.json")),
                                 kansio.path()}) {
        const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
        const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("256"), syöte, tulos});
        EXPECT_NE(ajo.tila, 0) << syöte.toStdString();
        EXPECT_FALSE(ajo.virhe.trimmed().isEmpty()) << syöte.toStdString();
        EXPECT_FALSE(QFile::exists(tulos)) << syöte.toStdString();
    }
    // Bad arguments, and a size beyond reason.
    const QString hyvä = näytteet + QStringLiteral("iltalaulu.sarvut.json");
    for (const QStringList& argumentit : {QStringList{hyvä}, QStringList{QStringLiteral("-s"), QStringLiteral("x"), hyvä, kansio.filePath(QStringLiteral("a.png"))},
                                          QStringList{QStringLiteral("-s"), QStringLiteral("100000"), hyvä, kansio.filePath(QStringLiteral("a.png"))}}) {
        EXPECT_NE(aja(argumentit).tila, 0) << argumentit.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(kansio.filePath(QStringLiteral("a.png"))));
    }
}

TEST(Pikkukuva, VirheetLukijalta)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString uusi = kansio.filePath(QStringLiteral("uusi.sarvut.json"));
    kirjoita(uusi, uudempi());
    ASSERT_TRUE(uudempi().contains("\"versio\": 3"));
    const QString tulos = kansio.filePath(QStringLiteral("vanha.png"));
    kirjoita(tulos, "vanha");
    const std::optional<Syötevirhe> virhe = Pikkukuva::tee(uusi, tulos, 128);
    ASSERT_TRUE(virhe);
    // The reader's own message for a newer version, and the old file stays as it was.
    try {
        Sarvutiedosto::lue(uudempi());
        FAIL();
    } catch (const Syötevirhe& lukijan) {
        EXPECT_EQ(virhe->viesti(), lukijan.viesti());
    }
    QFile vanha(tulos);
    ASSERT_TRUE(vanha.open(QIODevice::ReadOnly));
    EXPECT_EQ(vanha.readAll(), QByteArray("vanha"));
}

TEST(Pikkukuva, LinkkiTulosteenPaikallaKorvataanEikaSenKohdettaKirjoiteta)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString kohde = kansio.filePath(QStringLiteral("toisen-tiedosto"));
    kirjoita(kohde, "toisen");
    const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
    ASSERT_TRUE(QFile::link(kohde, tulos));
    EXPECT_EQ(Pikkukuva::tee(näytteet + QStringLiteral("iltalaulu.sarvut.json"), tulos, 64), std::nullopt);
    QFile toisen(kohde);
    ASSERT_TRUE(toisen.open(QIODevice::ReadOnly));
    EXPECT_EQ(toisen.readAll(), QByteArray("toisen")) << "the link's target stays as it was";
    EXPECT_FALSE(QFileInfo(tulos).isSymLink());
    EXPECT_EQ(QImage(tulos, "PNG").height(), 64);
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("kuva.png"), QStringLiteral("toisen-tiedosto")}))
        << "no file left aside";
    // A folder in the output's place is not replaced.
    const QString kansioTulos = kansio.filePath(QStringLiteral("kansio.png"));
    ASSERT_TRUE(QDir().mkdir(kansioTulos));
    EXPECT_NE(Pikkukuva::tee(näytteet + QStringLiteral("iltalaulu.sarvut.json"), kansioTulos, 64), std::nullopt);
    EXPECT_TRUE(QFileInfo(kansioTulos).isDir());
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(Pikkukuva, VertailukuvatNaytteista)
{
    TyhjatAsetukset asetukset;
    for (const QString& nimi : {QStringLiteral("jaakko-kulta"), QStringLiteral("iltalaulu")}) {
        const QImage kuva = Pikkukuva::renderöi(piirtotesti::näyte(nimi + QStringLiteral(".sarvut.json")), 256);
        const QString viesti = piirtotesti::vertaa(kuva, QStringLiteral("pikkukuva-") + nimi);
        EXPECT_TRUE(viesti.isEmpty()) << viesti.toStdString();
    }
}

TEST(Pikkukuva, VainKehyksenYlaosaAsetellaan)
{
    // The frame shows the top of the page: a song of 330 000 empty bars looks
    // like one of 400, and a chord sheet's bar of 100 000 syllables like one
    // of 3 000, though neither is laid out whole.
    TyhjatAsetukset asetukset;
    Kappale valtava;
    valtava.nimi = QStringLiteral("Tyhjä");
    valtava.tahdit = QList<Tahti>(330000, Tahti{});
    Kappale lyhyt = valtava;
    lyhyt.tahdit.resize(400);
    EXPECT_EQ(Pikkukuva::renderöi(valtava, 256), Pikkukuva::renderöi(lyhyt, 256));

    const auto lehti = [](int tavuja) {
        Kappale k;
        k.laji = Kappalelaji::sointulehti;
        Tahti t;
        t.tapahtumat = QList<Tapahtuma>(tavuja, Tauko{Kesto::kahdeksasosa, false, QStringLiteral("la"), false});
        k.tahdit = {t};
        return k;
    };
    const QImage sanat = Pikkukuva::renderöi(lehti(100000), 256);
    EXPECT_EQ(sanat, Pikkukuva::renderöi(lehti(3000), 256));
    EXPECT_NE(sanat, Pikkukuva::renderöi(lehti(1), 256));
}

// The thumbnailer speaks the program's language: English wherever the
// program would not be Finnish (a plain C system, a Swedish one), whatever
// locales the machine has installed.
TEST(Pikkukuva, KieliKutenOhjelmassa)
{
    QTemporaryDir koti;
    ASSERT_TRUE(koti.isValid());
    const QString suuri = koti.filePath(QStringLiteral("suuri.sarvut.json"));
    liianSuuri(suuri);
    const struct {
        const char* lang;
        const char* käyttö;
        const char* liianSuuri;
    } tapaukset[] = {
        {"C.UTF-8", "Usage: tessivo-thumbnailer -s SIZE INPUT OUTPUT", "is too large to be a song. A song file can be at most 32 MB."},
        {"C", "Usage: tessivo-thumbnailer -s SIZE INPUT OUTPUT", "is too large to be a song. A song file can be at most 32 MB."},
        {"sv_SE.UTF-8", "Usage: tessivo-thumbnailer -s SIZE INPUT OUTPUT", "is too large to be a song. A song file can be at most 32 MB."},
        {"en_GB.UTF-8", "Usage: tessivo-thumbnailer -s SIZE INPUT OUTPUT", "is too large to be a song. A song file can be at most 32 MB."},
        {"fi_FI.UTF-8", "Käyttö: tessivo-thumbnailer -s KOKO SYÖTE TULOSTE", "on liian suuri kappaleeksi. Kappaletiedosto voi olla enintään 32 Mt."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.lang);
        QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
        for (const char* muuttuja : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            ympäristö.remove(QString::fromLatin1(muuttuja));
        ympäristö.insert(QStringLiteral("LANG"), QString::fromLatin1(t.lang));
        // Settings of the test's own: no stored language choice.
        ympäristö.insert(QStringLiteral("HOME"), koti.path());
        ympäristö.insert(QStringLiteral("XDG_CONFIG_HOME"), koti.filePath(QStringLiteral("asetukset")));
        const Ajo käyttö = aja({QStringLiteral("-s")}, ympäristö);
        EXPECT_NE(käyttö.tila, 0);
        EXPECT_TRUE(käyttö.virhe.contains(QString::fromUtf8(t.käyttö))) << käyttö.virhe.toStdString();
        const Ajo suurella = aja({QStringLiteral("-s"), QStringLiteral("128"), suuri, koti.filePath(QStringLiteral("a.png"))},
                                 ympäristö);
        EXPECT_NE(suurella.tila, 0);
        EXPECT_TRUE(suurella.virhe.contains(QString::fromUtf8(t.liianSuuri))) << suurella.virhe.toStdString();
        EXPECT_FALSE(QFile::exists(koti.filePath(QStringLiteral("a.png"))));
    }
}

// A song file as large as the program opens gets its picture too: one
// whose size lies in its lyrics (long syllables on thousands of bars), and
// one whose size lies in its free lyrics text.
TEST(Pikkukuva, SuuriKappaleJonkaOhjelmaAvaaPiirretaan)
{
    TyhjatAsetukset asetukset;
    const Kappale malli = piirtotesti::näyte(QStringLiteral("jaakko-kulta.sarvut.json"));
    ASSERT_FALSE(malli.tahdit.isEmpty());
    constexpr qint64 tavoite = 30 * 1024 * 1024 + 512 * 1024; // 30.5 MiB

    // The song's bars repeated to `tahteja` bars, every event carrying a
    // syllable of `merkkejä` letters, and a free lyrics text of `sanoja` characters.
    const auto tiedosto = [&](int tahteja, qsizetype merkkejä, qsizetype sanoja) {
        Kappale k = malli;
        k.tahdit.clear();
        for (int i = 0; i < tahteja; ++i)
            k.tahdit.append(malli.tahdit.at(i % malli.tahdit.size()));
        const QString tavu = QString(merkkejä, u'a');
        if (merkkejä > 0)
            for (Tahti& t : k.tahdit)
                for (Tapahtuma& e : t.tapahtumat)
                    e.asetaTavu(tavu, false);
        std::optional<QString> vapaa;
        if (sanoja > 0) {
            const QString rivi = QStringLiteral("Jaakko kulta, Jaakko kulta, herää jo, herää jo!\n");
            vapaa = rivi.repeated(sanoja / rivi.size() + 1).left(sanoja);
        }
        return Sarvutiedosto(std::move(k), vapaa).kirjoita();
    };
    // The size grows evenly with the characters: measured at two lengths,
    // then filled to the goal.
    const auto täytetty = [&](int tahteja, bool tavuihin) {
        const auto koko = [&](qsizetype n) {
            return tavuihin ? tiedosto(tahteja, n, 0) : tiedosto(tahteja, 0, n);
        };
        const qsizetype n1 = tavuihin ? 1 : 100000, n2 = 2 * n1;
        const qint64 s1 = koko(n1).size();
        const double tavujaMerkille = double(koko(n2).size() - s1) / double(n2 - n1);
        return koko(n1 + qsizetype(double(tavoite - s1) / tavujaMerkille));
    };
    const struct {
        const char* nimi;
        int tahteja;
        bool tavuihin;
    } tapaukset[] = {
        {"long syllables on many bars", 8000, true},
        {"a long free lyrics text", 16, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
        const QByteArray tavut = täytetty(t.tahteja, t.tavuihin);
        ASSERT_GE(tavut.size(), 30 * 1024 * 1024);
        ASSERT_LE(tavut.size(), Sarvutiedosto::enintäänTavuja);
        ASSERT_NO_THROW(Sarvutiedosto::lue(tavut)) << "the program opens it";
        kirjoita(polku, tavut);
        const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
        const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("256"), polku, tulos});
        EXPECT_EQ(ajo.tila, 0) << ajo.virhe.toStdString();
        const QImage kuva(tulos, "PNG");
        EXPECT_EQ(kuva.height(), 256);
        // The same picture as the song's own top: the title and first lines.
        Kappale alku = Sarvutiedosto::lue(tavut).kappale;
        EXPECT_EQ(kuva.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  Pikkukuva::renderöi(alku, 256).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

namespace {

// A desktop or thumbnailer entry as `cmake --install` writes it for the
// given prefix, with the programs in its bin.
QString asennettuMerkintä(const QString& pohja, const QString& etuliite)
{
    QTemporaryDir kansio;
    const QString valmis = kansio.filePath(QStringLiteral("merkinta"));
    QProcess p;
    p.start(QStringLiteral(TESSIVO_CMAKE),
            {QStringLiteral("-DTESSIVO_POHJA=" TESSIVO_LAHDE "/") + pohja, QStringLiteral("-DTESSIVO_NIMI=merkinta"),
             QStringLiteral("-DTESSIVO_KOHDE=") + kansio.path(),
             QStringLiteral("-DTESSIVO_BINDIR=bin"), QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + etuliite,
             QStringLiteral("-P"), QStringLiteral(TESSIVO_LAHDE "/cmake/ohjelmapolku_asennus.cmake")});
    p.waitForFinished(Odotus::raja);
    QFile f(valmis);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString::fromUtf8(p.readAllStandardError());
}

} // namespace

// Installed to a prefix that is not on the file manager's PATH, the entries
// still name the programs: by their installed path, quoted where it has a
// space.
TEST(Pikkukuva, AsennetutMerkinnatNimeavatOhjelmanPolulla)
{
    const struct {
        const char* pohja;
        const char* etuliite;
        const char* exec;
        const char* tryExec;
    } tapaukset[] = {
        {"Pikkukuvat/jakelu/tessivo.thumbnailer.in", "/home/opettaja/.local",
         "Exec=/home/opettaja/.local/bin/tessivo-thumbnailer -s %s %i %o", "TryExec=/home/opettaja/.local/bin/tessivo-thumbnailer"},
        {"Pikkukuvat/jakelu/tessivo.thumbnailer.in", "/opt/omat ohjelmat",
         "Exec=\"/opt/omat ohjelmat/bin/tessivo-thumbnailer\" -s %s %i %o", "TryExec=/opt/omat ohjelmat/bin/tessivo-thumbnailer"},
        {"Tessivo/jakelu/com.orvastiworks.tessivo.desktop.in", "/opt/tessivo",
         "Exec=/opt/tessivo/bin/tessivo %F", "TryExec=/opt/tessivo/bin/tessivo"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.exec);
        const QStringList rivit = asennettuMerkintä(QString::fromUtf8(t.pohja), QString::fromUtf8(t.etuliite)).split(u'\n');
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(t.exec))) << rivit.join(u'\n').toStdString();
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(t.tryExec))) << rivit.join(u'\n').toStdString();
        EXPECT_TRUE(rivit.filter(QStringLiteral("@")).isEmpty()) << "nothing left unfilled";
    }
}

TEST(Pikkukuva, AsennettavaMerkintaVastaaTiedostotyyppia)
{
    // The file manager calls the thumbnailer for the types that the
    // application's MIME file gives the song files: both of them, the older
    // read-only name too.
    const QString teksti = asennettuMerkintä(QStringLiteral("Pikkukuvat/jakelu/tessivo.thumbnailer.in"), QStringLiteral("/opt/tessivo"));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\nExec=/opt/tessivo/bin/tessivo-thumbnailer -s %s %i %o\n")));
    QStringList kutsuttavat;
    for (const QString& rivi : teksti.split(u'\n'))
        if (rivi.startsWith(QStringLiteral("MimeType=")))
            kutsuttavat = rivi.mid(9).split(u';', Qt::SkipEmptyParts);

    QFile mime(QStringLiteral(TESSIVO_LAHDE "/Tessivo/jakelu/com.orvastiworks.tessivo.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QMap<QString, QStringList> kappaletyypit; // type → its globs
    QString tyyppi;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            tyyppi = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob" && tyyppi.startsWith(u"application/vnd.orvastiworks."))
            kappaletyypit[tyyppi].append(xml.attributes().value(QStringLiteral("pattern")).toString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(kappaletyypit.keys(), (QStringList{QStringLiteral("application/vnd.orvastiworks.sarvumarks+json"),
                                                 QStringLiteral("application/vnd.orvastiworks.sarvut+json")}));
    for (auto t = kappaletyypit.cbegin(); t != kappaletyypit.cend(); ++t) {
        SCOPED_TRACE(t.key().toStdString());
        EXPECT_TRUE(kutsuttavat.contains(t.key()));
        ASSERT_EQ(t.value().size(), 1);
        // A song saved under the type's own name gets its picture.
        QTemporaryDir kansio;
        const QString nimi = kansio.filePath(QString(t.value().first()).replace(u'*', QStringLiteral("iltalaulu")));
        ASSERT_TRUE(QFile::copy(näytteet + QStringLiteral("iltalaulu.sarvut.json"), nimi));
        const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
        const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("128"), nimi, tulos});
        EXPECT_EQ(ajo.tila, 0) << ajo.virhe.toStdString();
        EXPECT_EQ(QImage(tulos, "PNG").height(), 128);
    }
}

namespace {

// The environment of a Finnish desktop, with settings of the test's own.
QProcessEnvironment suomeksi(const QTemporaryDir& koti)
{
    QProcessEnvironment ympäristö = QProcessEnvironment::systemEnvironment();
    for (const char* muuttuja : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        ympäristö.remove(QString::fromLatin1(muuttuja));
    ympäristö.insert(QStringLiteral("LANG"), QStringLiteral("fi_FI.UTF-8"));
    ympäristö.insert(QStringLiteral("HOME"), koti.path());
    ympäristö.insert(QStringLiteral("XDG_CONFIG_HOME"), koti.filePath(QStringLiteral("asetukset")));
    return ympäristö;
}

Kappale tyhjätTahdit(qsizetype määrä)
{
    Kappale k;
    k.nimi = QStringLiteral("Pitkä");
    k.tahdit = QList<Tahti>(määrä, Tahti{});
    k.tahdit[0].tapahtumat = {Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, Kesto::neljäsosa, false,
                                    std::nullopt, false}};
    return k;
}

} // namespace

// The thumbnailer draws only what the program opens: a song beyond the
// program's limits gets no picture, with the program's own refusal, however
// little of it the frame would show.
TEST(Pikkukuva, OhjelmanRajatYlittavaaKappalettaEiPiirreta)
{
    TyhjatAsetukset asetukset;
    const auto tapahtumista = [](qsizetype määrä) {
        Kappale k = tyhjätTahdit(10);
        k.tahdit[1].tapahtumat = QList<Tapahtuma>(määrä - 1, Tauko{});
        return k;
    };
    const auto tavulla = [](qsizetype merkkejä) {
        Kappale k = tyhjätTahdit(2);
        k.tahdit[1].tapahtumat = {Tauko{Kesto::neljäsosa, false, QString(merkkejä, u'a'), false}};
        return k;
    };
    const struct {
        const char* nimi;
        Kappale kappale;
        bool piirretään;
    } tapaukset[] = {
        {"bars at the limit", tyhjätTahdit(Lukurajat::tahteja), true},
        {"one bar too many", tyhjätTahdit(Lukurajat::tahteja + 1), false},
        {"25 189 bars", tyhjätTahdit(25189), false},
        {"300 000 empty bars", tyhjätTahdit(300000), false},
        {"notes and rests at the limit", tapahtumista(Lukurajat::tapahtumia), true},
        {"one rest too many", tapahtumista(Lukurajat::tapahtumia + 1), false},
        {"a syllable past its limit, in the second bar", tavulla(Lukurajat::tavunMerkkejä + 1), false},
    };
    QTemporaryDir kansio;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray tavut = rajattaKirjoitettu(t.kappale);
        ASSERT_LE(tavut.size(), Sarvutiedosto::enintäänTavuja);
        const QString syöte = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
        kirjoita(syöte, tavut);
        const QString tulos = kansio.filePath(QStringLiteral("kuva.png"));
        QFile::remove(tulos);
        const std::optional<Syötevirhe> virhe = Pikkukuva::tee(syöte, tulos, 128);
        std::optional<Syötevirhe> ohjelman;
        try {
            Sarvutiedosto::lue(tavut);
        } catch (const Syötevirhe& v) {
            ohjelman = v;
        }
        EXPECT_EQ(ohjelman.has_value(), !t.piirretään) << "the program opens it exactly when it is drawn";
        EXPECT_EQ(virhe, ohjelman);
        EXPECT_EQ(QFile::exists(tulos), t.piirretään);
    }

    // As the file manager runs it: no picture, and the status of any unreadable file.
    const QString suuri = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
    kirjoita(suuri, rajattaKirjoitettu(tyhjätTahdit(25189)));
    const QString tulos = kansio.filePath(QStringLiteral("suuri.png"));
    const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("256"), suuri, tulos}, suomeksi(kansio));
    EXPECT_EQ(ajo.tila, 1);
    EXPECT_TRUE(ajo.virhe.contains(QStringLiteral("Kappale on liian suuri avattavaksi."))) << ajo.virhe.toStdString();
    EXPECT_FALSE(QFile::exists(tulos));
}

// A picture that cannot be written is told in the user's language only:
// the system's words about it stand on a line of the log of their own.
TEST(Pikkukuva, TallennusvirheKayttajanKielella)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString laulu = näytteet + QStringLiteral("iltalaulu.sarvut.json");
    const QString puuttuva = kansio.filePath(QStringLiteral("ei-ole"));
    const QString tiedostoKansionPaikalla = kansio.filePath(QStringLiteral("tiedosto"));
    kirjoita(tiedostoKansionPaikalla, "x");
    const QString kansioTiedostonPaikalla = kansio.filePath(QStringLiteral("kansio.png"));
    ASSERT_TRUE(QDir().mkdir(kansioTiedostonPaikalla));
    const struct {
        const char* nimi;
        QString tuloste;
        const char* fi;
        const char* en;
    } tapaukset[] = {
        {"no such folder", puuttuva + QStringLiteral("/kuva.png"), "Kansiota %1 ei ole.", "The folder %1 does not exist."},
        {"a file in the folder's place", tiedostoKansionPaikalla + QStringLiteral("/kuva.png"), "Kansiota %1 ei ole.",
         "The folder %1 does not exist."},
        {"a folder in the file's place", kansioTiedostonPaikalla, "Tiedoston paikalla on kansio.",
         "A folder stands in the file’s place."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString kansionNimi = QFileInfo(t.tuloste).absolutePath();
        for (const char* kieli : {"fi", "en"}) {
            SCOPED_TRACE(kieli);
            Kielivalinta valinta(QString::fromLatin1(kieli));
            const std::optional<Syötevirhe> virhe = Pikkukuva::tee(laulu, t.tuloste, 64);
            ASSERT_TRUE(virhe);
            const bool suomeksi = qstrcmp(kieli, "fi") == 0;
            EXPECT_EQ(virhe->viesti(), (suomeksi ? QStringLiteral("Pikkukuvaa ei voitu tallentaa tiedostoon %1.")
                                                 : QStringLiteral("The thumbnail could not be saved to the file %1."))
                                           .arg(t.tuloste));
            EXPECT_EQ(virhe->ohje(), QString::fromUtf8(suomeksi ? t.fi : t.en).arg(kansionNimi));
        }
    }

    // The whole program in Finnish: the message, and the log's line apart.
    const QString tuloste = puuttuva + QStringLiteral("/kuva.png");
    const Ajo ajo = aja({QStringLiteral("-s"), QStringLiteral("64"), laulu, tuloste}, suomeksi(kansio));
    EXPECT_EQ(ajo.tila, 1);
    QStringList rivit = ajo.virhe.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 2) << ajo.virhe.toStdString();
    const QString loki = QStringLiteral("tessivo-thumbnailer: [com.orvastiworks.tessivo.pikkukuvat] Writing ");
    if (!rivit[0].startsWith(loki))
        rivit.swapItemsAt(0, 1);
    EXPECT_TRUE(rivit[0].startsWith(loki)) << rivit[0].toStdString();
    EXPECT_EQ(rivit[1], QStringLiteral("tessivo-thumbnailer: Pikkukuvaa ei voitu tallentaa tiedostoon %1. Kansiota %2 ei ole.")
                            .arg(tuloste, puuttuva));
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tiedosto")})
        << "no file left aside";
}

// A picture that the disk cuts short leaves the file that stood at the
// output as it was, and the user is told that the disk is full.
// A picture asked for under a name that a FAT disk cannot store is refused
// as that, naming the character, and nothing is left on the disk.
TEST(Pikkukuva, NimenMerkkiJotaLevyEiTallenna)
{
    TyhjatAsetukset asetukset;
    const FatLevy levy(FatLevy::Tapa::fuse);
    if (!levy.syy().isEmpty())
        GTEST_SKIP() << levy.syy().toStdString();
    const std::optional<Syötevirhe> virhe = Pikkukuva::tee(näytteet + QStringLiteral("iltalaulu.sarvut.json"),
                                                           QDir(levy.polku()).filePath(QStringLiteral("kuva*.png")), 64);
    ASSERT_NE(virhe, std::nullopt);
    EXPECT_EQ(virhe->ohje(), QStringLiteral("Levy ei voi tallentaa tiedoston nimeen merkkiä ”*”."));
    EXPECT_TRUE(QDir(levy.polku()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Pikkukuva, KokorajaJattaaVanhanKuvan)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    const QString tuloste = kansio.filePath(QStringLiteral("kuva.png"));
    kirjoita(tuloste, "vanha kuva");
    const int tulos = kirjoitusrajalla(1024, [&] {
        const std::optional<Syötevirhe> virhe = Pikkukuva::tee(näytteet + QStringLiteral("iltalaulu.sarvut.json"), tuloste, 256);
        if (!virhe)
            return 1;
        return virhe->ohje() == QString::fromUtf8(kokorajanOhje) ? 0 : 2;
    });
    EXPECT_EQ(tulos, 0);
    QFile f(tuloste);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vanha kuva");
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kuva.png")});
}

// The program under a file-size limit (ulimit -f) is not ended by the
// signal of the limit: it tells the user of the limit, exits with
// its error code and leaves no picture, whole or cut, behind.
TEST(Pikkukuva, KokorajallaOhjelmaKertooEikaJataKuvaa)
{
    QTemporaryDir kansio;
    const QString tuloste = kansio.filePath(QStringLiteral("kuva.png"));
    QProcess p;
    p.setProcessEnvironment(suomeksi(kansio));
    p.setChildProcessModifier([] {
        // As a shell's ulimit leaves it: the limit set, its signal not ignored.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit raja{};
        ::getrlimit(RLIMIT_FSIZE, &raja);
        raja.rlim_cur = 8 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &raja);
    });
    p.start(QStringLiteral(TESSIVO_PIKKUKUVAIN),
            {QStringLiteral("-s"), QStringLiteral("512"), näytteet + QStringLiteral("iltalaulu.sarvut.json"), tuloste});
    ASSERT_TRUE(p.waitForFinished(Odotus::raja));
    const QString virhe = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(p.exitCode(), 1) << virhe.toStdString();
    EXPECT_TRUE(virhe.contains(QString::fromUtf8(kokorajanOhje))) << virhe.toStdString();
    EXPECT_TRUE(QDir(kansio.path()).entryList({QStringLiteral("*.png"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}
