// The memory of syllables set under notes: what one layout set, the next
// finds for the same slot only; when full it lets go of the oldest, never of
// what is asked for again; and a page laid out with what an earlier layout
// set is the page laid out from nothing.

#include "SarvuYdin/asettelu/mittausmuisti.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavumuisti.h"
#include "asettelutesti.h"
#include "ruutumittari.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace asettelutesti;

namespace {

Tavumuisti::Tieto asetettu(const QStringList& rivit, double koko = Mitat::tavuKoko)
{
    return {Tavuasettelu{rivit, koko}};
}

std::optional<QStringList> rivit(const Tavumuisti& muisti, const QString& teksti, const Tavumuisti::Avain& avain)
{
    const std::optional<Tavumuisti::Tieto> tieto = muisti.tieto(teksti, avain);
    if (!tieto || !tieto->asettelu)
        return std::nullopt;
    return tieto->asettelu->rivit;
}

// A measurer that keeps its syllables from one layout to the next, as the
// real fonts' one does, and counts the widths it is asked for.
class Laskevamittari : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        ++kysyttyjä;
        return m_ruutu.leveys(teksti, tyyli);
    }
    const Tavumuisti* tavumuisti() const override { return &m_tavut; }
    mutable qsizetype kysyttyjä = 0;

private:
    Ruutumittari m_ruutu;
    Tavumuisti m_tavut;
};

// Estimates widths and keeps a memory of syllables: shared between threads.
class JaettuArvio : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override { return m_arvio.leveys(teksti, tyyli); }
    const Tavumuisti* tavumuisti() const override { return &m_tavut; }

private:
    Merkkiarvio m_arvio;
    Tavumuisti m_tavut;
};

// Bars of eighths and of quarters under long syllables that never repeat,
// cut under both, and short ones that fit.
Kappale pitkätTavut()
{
    const QString pitkä = QStringLiteral("Aaltoffemmiilaaltoffe").repeated(5);
    QList<Tahti> tahdit;
    for (int i = 0; i < 24; ++i) {
        const QString oma = pitkä.mid(i) + QString::number(i);
        tahdit.append(sanoin(oma + QStringLiteral("-ta kaup-pa ") + oma.left(40), Kesto::kahdeksasosa));
        tahdit.append(sanoin(QStringLiteral("lei-jai-le ") + oma, Kesto::neljäsosa));
    }
    return sanatesti::kappale(tahdit);
}

// Every note of the song a step higher: no syllable changes.
Kappale transponoitu(Kappale kappale)
{
    for (Tahti& tahti : kappale.tahdit)
        for (Tapahtuma& t : tahti.tapahtumat)
            if (Sävel* s = t.sävel())
                s->sävelnimi = Sävelnimi::d;
    return kappale;
}

} // namespace

TEST(Tavumuisti, KullekinPaikalleOmansa)
{
    const Tavumuisti muisti;
    const QString tavu = QStringLiteral("kaup");
    const Tavumuisti::Avain avain{40, 13, false};
    muisti.muista(tavu, avain, asetettu({tavu}));
    EXPECT_EQ(rivit(muisti, tavu, avain), QStringList{tavu});
    // Another width, size or length of note, or another text, is not known.
    for (const Tavumuisti::Avain& muu :
         {Tavumuisti::Avain{41, 13, false}, Tavumuisti::Avain{40, 12, false}, Tavumuisti::Avain{40, 13, true}})
        EXPECT_FALSE(muisti.tieto(tavu, muu)) << muu.leveys << " " << muu.koko;
    EXPECT_FALSE(muisti.tieto(QStringLiteral("kaupp"), avain));
    // A text borrowed for the call is kept as a copy of its own.
    QString lainattava = QStringLiteral("lainattu");
    muisti.muista(QString::fromRawData(lainattava.constData(), lainattava.size()), avain, asetettu({lainattava}));
    lainattava[0] = u'X';
    EXPECT_EQ(rivit(muisti, QStringLiteral("lainattu"), avain), QStringList{QStringLiteral("lainattu")});
}

TEST(Tavumuisti, EiKokonaanEiKorvaaAsettelua)
{
    // A fitting learns only that a syllable does not show whole in a slot;
    // the page then sets it there, and knowing less never replaces that.
    const Tavumuisti muisti;
    const QString tavu = QStringLiteral("pitkä");
    const Tavumuisti::Avain avain{10, 13, true};
    muisti.muista(tavu, avain, {});
    ASSERT_TRUE(muisti.tieto(tavu, avain));
    EXPECT_FALSE(muisti.tieto(tavu, avain)->asettelu);
    muisti.muista(tavu, avain, asetettu({tavu}, 10));
    muisti.muista(tavu, avain, {});
    ASSERT_TRUE(rivit(muisti, tavu, avain));
    EXPECT_EQ(muisti.tieto(tavu, avain)->asettelu->koko, 10);
}

TEST(Tavumuisti, TaysiUnohtaaVanhimmatMuttaEiKysyttyja)
{
    // Four slots a generation: the newest stay, the oldest go, and one asked
    // for again and again stays while others come and go.
    const Tavumuisti muisti(Tavumuisti::Rajat{.asetteluja = 4, .merkkejä = 1000});
    const Tavumuisti::Avain avain{40, 13, false};
    const auto tavu = [](int i) { return QStringLiteral("tavu%1").arg(i); };
    const QString kysytty = QStringLiteral("kysytty");
    muisti.muista(kysytty, avain, asetettu({kysytty}));
    for (int i = 0; i < 40; ++i) {
        muisti.muista(tavu(i), avain, asetettu({tavu(i)}));
        EXPECT_TRUE(rivit(muisti, kysytty, avain)) << i;
    }
    for (int i = 36; i < 40; ++i)
        EXPECT_TRUE(rivit(muisti, tavu(i), avain)) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(muisti.tieto(tavu(i), avain)) << i;

    // Letters count too, rows cut from a text as well as the text: a
    // syllable of 400 letters cut in two fills half of the generation.
    const Tavumuisti kirjaimin(Tavumuisti::Rajat{.asetteluja = 100, .merkkejä = 1600});
    const auto pitkä = [](int i) { return QString(399, QChar(u'a' + i)) + QString::number(i); };
    for (int i = 0; i < 6; ++i)
        kirjaimin.muista(pitkä(i), avain, asetettu({pitkä(i).left(200), pitkä(i).mid(200)}));
    EXPECT_TRUE(rivit(kirjaimin, pitkä(5), avain));
    EXPECT_TRUE(rivit(kirjaimin, pitkä(4), avain));
    EXPECT_FALSE(kirjaimin.tieto(pitkä(0), avain));
}

TEST(Tavumuisti, UusiAsetteluLoytaaTavutJaOnKuinAlusta)
{
    // Even lines under long syllables, cut under eighths and under quarters,
    // and short ones that fit: laid out after a transposition, or at another
    // width or size, with the measurer that set them before, the page is
    // exactly the page laid out with a measurer that knows nothing, and the
    // transposed one asks for much fewer widths.
    const Kappale kappale = pitkätTavut();
    const auto mittari = std::make_shared<Laskevamittari>();
    const Asetteluvalinnat valinnat{.tahtejaRivilla = 4};
    const Sivuasettelu ensin(kappale, 680, Näkymä::melodia, Leveys(mittari), valinnat);
    const qsizetype ensinKysyttyjä = std::exchange(mittari->kysyttyjä, 0);

    const Kappale toinen = transponoitu(kappale);
    const Sivuasettelu uudelleen(toinen, 680, Näkymä::melodia, Leveys(mittari), valinnat);
    EXPECT_EQ(uudelleen.rivit, Sivuasettelu(toinen, 680, Näkymä::melodia, Leveys(std::make_shared<Laskevamittari>()),
                                            valinnat)
                                   .rivit);
    EXPECT_LT(mittari->kysyttyjä * 4, ensinKysyttyjä);

    struct Tapaus {
        double leveys;
        double koko;
    };
    for (const Tapaus& t : {Tapaus{680, 11}, Tapaus{560, 13}, Tapaus{440, 13}, Tapaus{680, 13}}) {
        SCOPED_TRACE(std::to_string(t.leveys) + " " + std::to_string(t.koko));
        EXPECT_EQ(Sivuasettelu(kappale, t.leveys, Näkymä::melodia, Leveys(mittari, t.koko), valinnat).rivit,
                  Sivuasettelu(kappale, t.leveys, Näkymä::melodia, Leveys(std::make_shared<Laskevamittari>(), t.koko),
                               valinnat)
                      .rivit);
    }
    EXPECT_EQ(ensin.rivit.size(), uudelleen.rivit.size());
}

TEST(Tavumuisti, SaikeetJakavatSamanMuistin)
{
    // A layout on a worker and the window's on the main thread may fill one
    // memory at once: pages laid out on four threads at a time, each at
    // another width and of the song or of it transposed, are the pages laid
    // out alone with a measurer that knows nothing.
    const Kappale kappaleet[] = {pitkätTavut(), transponoitu(pitkätTavut())};
    const double leveydet[] = {680, 560, 440};
    const Asetteluvalinnat valinnat{.tahtejaRivilla = 4};
    QList<QList<Riviasettelu>> alusta;
    for (const Kappale& k : kappaleet)
        for (const double leveys : leveydet)
            alusta.append(Sivuasettelu(k, leveys, Näkymä::melodia, Leveys(std::make_shared<JaettuArvio>()), valinnat).rivit);

    const auto jaettu = std::make_shared<JaettuArvio>();
    constexpr int säikeitä = 4;
    std::vector<int> eriäviä(säikeitä, 0);
    std::vector<std::thread> säikeet;
    for (int s = 0; s < säikeitä; ++s)
        säikeet.emplace_back([&, s] {
            for (int kierros = 0; kierros < 3; ++kierros)
                for (int i = 0; i < alusta.size(); ++i) {
                    const int j = (i + s) % int(alusta.size());
                    const Sivuasettelu sivu(kappaleet[j / 3], leveydet[j % 3], Näkymä::melodia, Leveys(jaettu), valinnat);
                    eriäviä[s] += sivu.rivit == alusta.at(j) ? 0 : 1;
                }
        });
    for (std::thread& säie : säikeet)
        säie.join();
    for (int s = 0; s < säikeitä; ++s)
        EXPECT_EQ(eriäviä[s], 0) << s;
}
