/*
 * Draws a song as a sheet of paper and tells how tall that sheet must be at a given width. One
 * routine, Piirtäjä::piirrä, does both: with no painter it only adds up heights, with one it also
 * draws, so the two results agree. It works in reference points from the top down: headings, lines
 * of bars, then extra verses. The widget turns its width into a scale and a content width, and
 * adds the margins outside that scale. The layout settings are read afresh in each pass, so
 * whoever shows the page must measure and repaint it when one changes.
 */
#include "Tessivo/sovellus/lukusivu.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/kappaleoletukset.h"
#include "SarvuYdin/malli/pituus.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/tahdinpituus.h"
#include "SarvuYdin/malli/varit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/sovellus/teemavarit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Measures of the page in reference points; the page is drawn scaled.
constexpr double viitelevevs = 680;
// The two margins and the least width are taken in widget pixels, before scaling; the lane heights
// below them are scaled with the content.
constexpr double ulkoreunus = 16;
constexpr double sisäreunus = 28;
constexpr double vähimmäisleveys = 200;
constexpr double otsakekaista = 16;
constexpr double sävelkaista = 36;
constexpr double tavukaista = 22;
constexpr double raitakaista = 28;
constexpr double sointukaista = 30;
constexpr double rivivälistys = 14;
constexpr double säkeistöväli = 10;

const QString tahtejaRivillaAvain = QStringLiteral("asettelu.tahtejaRivilla");
const QString tasaisetRivitAvain = QStringLiteral("asettelu.tasaisetRivit");
const QString nuottityyliAvain = QStringLiteral("nuotit.tyyli");
const QString toistomerkkiAvain = QStringLiteral("nuotit.toistomerkki");

QFont fontti(const QString& perhe, double koko, bool lihava = false, bool kursiivi = false)
{
    QFont f(perhe);
    // Pixel sizes are whole numbers and must be above zero. The smaller tracks ask for 14 * 0.75 =
    // 10.5 and get 11.
    f.setPixelSize(std::max(1, int(std::lround(koko))));
    f.setBold(lihava);
    f.setItalic(kursiivi);
    return f;
}

QFont serif(double koko, bool lihava = false, bool kursiivi = false)
{
    return fontti(QStringLiteral("Noto Serif"), koko, lihava, kursiivi);
}

QFont sans(double koko, bool lihava = false)
{
    return fontti(QStringLiteral("Noto Sans"), koko, lihava);
}

const QColor tekstinVäri(0x2B, 0x25, 0x1F);
const QColor harmaa(0x7A, 0x70, 0x62);
const QColor viiva(0xB9, 0xAE, 0x9A);

// What the page shows, measured once per song and width.
struct Kaistat {
    bool sävelet = false;
    bool tavut = false;
    int lisäraitoja = 0;
    bool soinnut = false;

    double korkeus() const
    {
        // A horn song with syllables, two extra tracks and chords needs 16 + 36 + 22 + 2 * 28 + 30
        // = 160. piirräTahti steps down by the same constants, so a new lane must be added in both
        // places.
        return otsakekaista + (sävelet ? sävelkaista : 0) + (tavut ? tavukaista : 0) + lisäraitoja * raitakaista
            + (soinnut ? sointukaista : 0);
    }
};

Kaistat kaistat(const Kappale& k)
{
    // The lanes are chosen for the whole song: a single chord or syllable anywhere gives every bar
    // that lane, which keeps all lines equally high and their lanes level.
    Kaistat tulos;
    tulos.sävelet = k.laji == Kappalelaji::sarvu;
    tulos.lisäraitoja = tulos.sävelet ? std::max(0, k.raitoja() - 1) : 0;
    tulos.soinnut = k.laji == Kappalelaji::sointulehti;
    for (const Tahti& tahti : k.tahdit) {
        if (!tahti.soinnut.isEmpty())
            tulos.soinnut = true;
        for (const Tapahtuma& t : tahti.tapahtumat)
            if (t.tavu() && !t.tavu()->isEmpty())
                tulos.tavut = true;
    }
    return tulos;
}

int tahtejaRivilla()
{
    const qint64 n = Asetus::kokonaisluku(tahtejaRivillaAvain, 4);
    // A stored count other than 3 or 4 falls back to 4.
    return (n == 3 || n == 4) ? int(n) : 4;
}

// The bars of each line: a line ends after its bars-per-line count or after
// a bar with a line break of its own.
QList<QList<int>> rivit(const Kappale& k)
{
    // With four bars to a line, ten bars and a break of its own on the sixth, the lines hold 4, 2
    // and 4 bars: the count starts again after a break. A song without bars gives no lines.
    const int n = tahtejaRivilla();
    QList<QList<int>> tulos;
    QList<int> rivi;
    for (int i = 0; i < k.tahdit.size(); ++i) {
        rivi.append(i);
        if (rivi.size() >= n || k.tahdit.at(i).rivinvaihto.value_or(false)) {
            tulos.append(rivi);
            rivi.clear();
        }
    }
    if (!rivi.isEmpty())
        tulos.append(rivi);
    return tulos;
}

QString tempoteksti(const Kappale& k)
{
    // A song without a tempo of its own shows the one from the settings, which is why
    // onPiirtoasetus also lists the tempo key.
    const double tempo = Kappaleoletukset::rajattuTempo(
        k.tempo.value_or(Asetus::luku(Kappaleoletukset::tempoAvain, Kappaleoletukset::varatempo)));
    return muotoileMäärä(std::round(tempo));
}

QString tietorivi(const Kappale& k)
{
    const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
    QString rivi = tessivoteksti("Sävellaji %1 · Tahtilaji %2 · Tempo %3", näyttönimi(k.sävellaji, kirjaimet),
                                 k.tahtilaji.nimi(), tempoteksti(k));
    if (k.laji == Kappalelaji::sarvu && k.raitoja() > 1) {
        // The tracks in the order their lanes stand in every bar.
        QStringList nimet;
        for (int r = 0; r < k.raitoja(); ++r)
            nimet.append(k.raidanNimi(r));
        rivi += QStringLiteral(" · ") + tessivoteksti("Raidat ylhäältä alas: %1", nimet.join(QStringLiteral(", ")));
    }
    return rivi;
}

// A note's letter with the octave marks teachers write: C (great octave),
// c (small), c¹, c², c³; a sharp or a flat after it.
QString sävelteksti(const Sävel& s, Sävelkirjaimet kirjaimet)
{
    // In Finnish h lowered is b.
    const bool b = kirjaimet == Sävelkirjaimet::suomi && s.sävelnimi == Sävelnimi::h
        && s.etumerkki == Etumerkki::alennus;
    // The letter b already says that the h is lowered, so the flat sign is left out further down:
    // a lowered h in the one-line octave reads b¹, not h¹♭.
    QString teksti(b ? QChar(u'b') : kirjain(kirjaimet, s.sävelnimi));
    switch (s.oktaavi) {
    case Oktaavi::iso: teksti = teksti.toUpper(); break;
    case Oktaavi::pieni: break;
    case Oktaavi::yksiviivainen: teksti += QChar(0x00B9); break;
    case Oktaavi::kaksiviivainen: teksti += QChar(0x00B2); break;
    case Oktaavi::kolmiviivainen: teksti += QChar(0x00B3); break;
    }
    if (s.etumerkki && !b)
        teksti += *s.etumerkki == Etumerkki::ylennys ? QChar(0x266F) : QChar(0x266D);
    return teksti;
}

QString tavuteksti(const Tapahtuma& t)
{
    QString tavu = t.tavu().value_or(QString());
    // The hyphen is added only to a syllable with text; an empty one must stay empty so that
    // piirräTavut passes over it.
    if (t.tavuJatkuu() && !tavu.isEmpty())
        tavu += u'-';
    return tavu;
}

struct Sivumitat {
    double mittakaava = 1;
    double leveys = viitelevevs; // of the content, in reference points
};

Sivumitat sivumitat(int leveys)
{
    // Width 488 leaves 400 after the margins: scale 1, content 400 points. Width 1088 leaves 1000:
    // scale about 1.47, content 680. Width 2088 leaves 2000: the scale stops at 2 and the content
    // widens to 1000 points. Below 288 the content stays at 200 and runs past the right edge.
    const double w = std::max(vähimmäisleveys, double(leveys) - 2 * (ulkoreunus + sisäreunus));
    const double s = Lukusivu::mittakaava(leveys);
    return {s, w / s};
}

class Piirtäjä {
public:
    // The song is held by reference, so it must outlive this object; the widget makes one for each
    // pass over its own copy.
    Piirtäjä(const Kappale& k, double leveys) : k(k), leveys(leveys), kaista(kaistat(k)) {}

    // Draws when a painter is given, else only measures; returns the height.
    double piirrä(QPainter* p)
    {
        // Every step must move y by the same amount with and without a painter. A height added
        // only while drawing would make the page longer than the room measured for it.
        double y = 0;
        const QString nimi = k.nimi.trimmed();
        y += tekstirivi(p, y, nimi.isEmpty() ? tessivoteksti("Nimetön kappale") : nimi, serif(26, true),
                        nimi.isEmpty() ? harmaa : tekstinVäri, Qt::AlignHCenter);
        if (const std::optional<QString> tekijät = k.tekijärivi())
            y += tekstirivi(p, y + 2, *tekijät, serif(13, false, true), harmaa, Qt::AlignHCenter) + 2;
        y += 6;
        y += tekstirivi(p, y, tietorivi(k), sans(11), harmaa, Qt::AlignLeft) + 8;

        const double kaistanKorkeus = kaista.korkeus();
        const QList<QList<int>> kaikkiRivit = rivit(k);
        // Even lines: every bar as wide as in the longest line; otherwise
        // each line fills the width.
        qsizetype pisin = 1;
        // Starting from 1 keeps the division below valid.
        for (const QList<int>& rivi : kaikkiRivit)
            pisin = std::max(pisin, rivi.size());
        const bool tasaiset = Asetus::totuusarvo(tasaisetRivitAvain, true);
        std::optional<QString> voimassa;
        for (const QList<int>& rivi : kaikkiRivit) {
            // With 680 points and lines of 4 and 2 bars, even lines make every bar 170 wide and
            // leave the second line half empty; otherwise its two bars are 340 each.
            const double tahdinLeveys = leveys / double(tasaiset ? pisin : std::max<qsizetype>(1, rivi.size()));
            double x = 0;
            for (int i : rivi) {
                if (p)
                    piirräTahti(*p, i, QRectF(x, y, tahdinLeveys, kaistanKorkeus), voimassa);
                // Updated after the bar is drawn, so a bar sees only the chord left by the bars
                // before it. It carries on across line ends.
                for (const Tahdinsointu& s : k.tahdit.at(i).soinnut)
                    voimassa = s.sointu.nimi;
                x += tahdinLeveys;
            }
            y += kaistanKorkeus + rivivälistys;
        }

        for (int i = 0; i < k.lisäsäkeistöt.size(); ++i) {
            const QString teksti = k.lisäsäkeistöt.at(i).trimmed();
            if (teksti.isEmpty())
                continue;
            y += säkeistöväli;
            // The first extra verse is number 2. The number comes from the place in the list, so a
            // blank verse that is skipped still uses up its number.
            y += kappale(p, y, QStringLiteral("%1. ").arg(i + 2) + teksti);
        }
        return y;
    }

private:
    double tekstirivi(QPainter* p, double y, const QString& teksti, const QFont& f, const QColor& väri,
                      Qt::Alignment tasaus)
    {
        const QFontMetricsF m(f);
        const double korkeus = m.height();
        if (p) {
            p->setFont(f);
            p->setPen(väri);
            // Text too long for the width is cut with an ellipsis instead of wrapping, so the
            // height returned depends on the font alone.
            p->drawText(QRectF(0, y, leveys, korkeus), tasaus | Qt::AlignVCenter,
                        m.elidedText(teksti, Qt::ElideRight, leveys));
        }
        return korkeus;
    }

    double kappale(QPainter* p, double y, const QString& teksti)
    {
        const QFont f = serif(14);
        // The height is practically unlimited, so only the width decides the wrapping. Measuring
        // and drawing must share the font, the flag and this rectangle, or the lines would break
        // differently.
        const QRectF alue(0, y, leveys, 1e6);
        const QRectF tarve = QFontMetricsF(f).boundingRect(alue, Qt::TextWordWrap, teksti);
        if (p) {
            p->setFont(f);
            p->setPen(tekstinVäri);
            p->drawText(alue, Qt::TextWordWrap, teksti);
        }
        return tarve.height();
    }

    void piirräTahti(QPainter& p, int i, const QRectF& alue, const std::optional<QString>& voimassa)
    {
        const Tahti& tahti = k.tahdit.at(i);
        const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
        const QRectF kehys = alue.adjusted(2, otsakekaista, -2, 0);
        p.save();
        // Whatever is wider than the bar, such as a long chord name, is cut at its edge rather
        // than drawn over the next bar. The extra point leaves room for the frame's own line.
        p.setClipRect(alue.adjusted(0, 0, 1, 1));

        p.setPen(QPen(viiva, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kehys, 4, 4);

        // The bar's number and its repeat and ending marks.
        QString otsake;
        if (const std::optional<int> numero = k.tahdinNumero(i))
            otsake = QString::number(*numero);
        if (tahti.maali)
            otsake += QStringLiteral("  ⌈%1.").arg(*tahti.maali);
        p.setFont(sans(10));
        p.setPen(harmaa);
        p.drawText(QRectF(alue.left() + 4, alue.top(), alue.width() - 8, otsakekaista), Qt::AlignLeft | Qt::AlignVCenter,
                   otsake);
        // Only counts above two are written out: a repeat played three times shows ×3, while a
        // plain repeat has just its sign.
        if (tahti.kertausLoppuu && *tahti.kertausLoppuu > 2)
            p.drawText(QRectF(alue.left() + 4, alue.top(), alue.width() - 8, otsakekaista),
                       Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("×%1").arg(*tahti.kertausLoppuu));
        const bool alkaa = tahti.kertausAlkaa.value_or(false);
        const bool loppuu = tahti.kertausLoppuu.has_value();
        // The longer of the expected and the actual length fills the bar. In a bar meant for 4,
        // events lasting 5 are squeezed to a fifth of the width each unit, and events lasting 3
        // leave the last quarter empty. kestoToleranssi is the lower limit of the divisor.
        const double pituus = std::max({k.odotettuKesto(i), tahti.pituus(), kestoToleranssi});
        // A repeat sign reaches almost 10 points in from the frame, dots included, so that side
        // gets 14 instead of 4.
        const double x0 = kehys.left() + (alkaa ? 14 : 4);
        const double sisäleveys = kehys.right() - (loppuu ? 14 : 4) - x0;
        const double yksikkö = sisäleveys / pituus;
        double y = kehys.top();

        if (kaista.sävelet) {
            // All lanes of the bar get the same x0 and yksikkö; that is what puts syllables,
            // tracks and chords under the notes they sound with.
            piirräTapahtumat(p, tahti.tapahtumat, x0, yksikkö, QRectF(kehys.left(), y, kehys.width(), sävelkaista), 1.0,
                             kirjaimet);
            y += sävelkaista;
        }
        if (kaista.tavut) {
            piirräTavut(p, tahti.tapahtumat, x0, yksikkö, kehys.right() - 4, y);
            y += tavukaista;
        }
        // Track 0 is the melody, already drawn in its own lane above, so the extra tracks start
        // from 1.
        for (int r = 1; r <= kaista.lisäraitoja; ++r) {
            const QRectF raita(kehys.left(), y, kehys.width(), raitakaista);
            p.setPen(QPen(viiva, 0.5, Qt::DotLine));
            p.drawLine(raita.topLeft() + QPointF(4, 0), raita.topRight() - QPointF(4, 0));
            piirräTapahtumat(p, tahti.tapahtumatRaidalla(r), x0, yksikkö, raita, 0.75, kirjaimet);
            y += raitakaista;
        }
        if (kaista.soinnut)
            piirräSoinnut(p, tahti, x0, yksikkö, QRectF(kehys.left(), y, kehys.width(), sointukaista), voimassa,
                          kirjaimet);
        if (alkaa)
            kertausmerkki(p, kehys, true);
        if (loppuu)
            kertausmerkki(p, kehys, false);
        p.restore();
    }

    void kertausmerkki(QPainter& p, const QRectF& kehys, bool alku)
    {
        const double x = alku ? kehys.left() + 3 : kehys.right() - 3;
        const double piste = alku ? x + 5 : x - 5;
        p.setPen(QPen(tekstinVäri, 2.5));
        p.drawLine(QPointF(x, kehys.top() + 2), QPointF(x, kehys.bottom() - 2));
        p.setPen(Qt::NoPen);
        p.setBrush(tekstinVäri);
        // The dots sit in the middle of the melody lane, 18 below the frame's top, or in the
        // middle of a lower frame: 15 when there is only a chord lane.
        const double keski = kehys.top() + std::min(sävelkaista, kehys.height()) / 2;
        p.drawEllipse(QPointF(piste, keski - 5), 1.8, 1.8);
        p.drawEllipse(QPointF(piste, keski + 5), 1.8, 1.8);
        p.setBrush(Qt::NoBrush);
    }

    void piirräTapahtumat(QPainter& p, const QList<Tapahtuma>& tapahtumat, double x0, double yksikkö,
                          const QRectF& kaista, double koko, Sävelkirjaimet kirjaimet)
    {
        // Boxes are the default, and any stored value other than "vapaa" also gives them.
        const bool laatikot = Asetus::teksti(nuottityyliAvain, QStringLiteral("laatikot")) != u"vapaa";
        // The melody's notes are (36 - 10) * 1 = 26 high and an extra track's (28 - 10) * 0.75 =
        // 13.5, both centred in their lane.
        const double korkeus = (kaista.height() - 10) * koko;
        const double yläreuna = kaista.center().y() - korkeus / 2;
        double x = x0;
        for (const Tapahtuma& t : tapahtumat) {
            const double w = t.leveys() * yksikkö;
            // A gap of 1.5 on each side separates neighbours, and a very short note still gets one
            // point of width. The step to the next event uses the full w, so these adjustments
            // never add up along the bar.
            const QRectF paikka(x + 1.5, yläreuna, std::max(1.0, w - 3), korkeus);
            if (const Sävel* s = t.sävel()) {
                const QColor väri(::väri(s->sävelnimi));
                p.setPen(QPen(väri.darker(130), 1));
                p.setBrush(väri);
                p.drawRoundedRect(paikka, 5, 5);
                p.setFont(sans(14 * koko, true));
                p.setPen(QColor(tekstiväri(s->sävelnimi)));
                p.drawText(paikka, Qt::AlignCenter, sävelteksti(*s, kirjaimet));
            } else {
                p.setPen(QPen(viiva, 1.5));
                const double keski = paikka.center().y();
                // An event without a note is drawn as a line; in a narrow place the end is held at
                // the start so that it does not run backwards.
                p.drawLine(QPointF(paikka.left() + 4, keski), QPointF(std::max(paikka.left() + 4, paikka.right() - 4), keski));
            }
            if (laatikot) {
                p.setPen(QPen(viiva, 0.6));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(x, kaista.top() + 3, w, kaista.height() - 6));
            }
            x += w;
        }
        p.setBrush(Qt::NoBrush);
    }

    void piirräTavut(QPainter& p, const QList<Tapahtuma>& tapahtumat, double x0, double yksikkö, double oikea,
                     double y)
    {
        // Each syllable stands at its event, or after the one before it when
        // that one is longer; a bar whose words do not fit gets a smaller type.
        QList<std::pair<double, QString>> tavut;
        double x = x0;
        for (const Tapahtuma& t : tapahtumat) {
            const QString tavu = tavuteksti(t);
            if (!tavu.isEmpty())
                tavut.append({x, tavu});
            x += t.leveys() * yksikkö;
        }
        if (tavut.isEmpty())
            return;
        double koko = 14;
        QList<double> paikat;
        for (int yritys = 0; yritys < 6; ++yritys) {
            // The type size shrinks by the ratio of the room to the need: with the first syllable
            // at 4, the right edge at 160 and an end at 212, 14 * 156 / 208 = 10.5. Whole-pixel
            // fonts and the fixed starting places make this only an estimate, so it is measured
            // again, up to six times, and never goes below 9.
            const QFontMetricsF m(serif(koko));
            const double väli = m.horizontalAdvance(u' ');
            paikat.clear();
            // Far enough to the left that the first syllable is placed by its own event.
            double loppu = -1e9;
            for (const auto& [alku, teksti] : tavut) {
                const double paikka = std::max(alku + 2, loppu + väli);
                paikat.append(paikka);
                loppu = paikka + m.horizontalAdvance(teksti);
            }
            if (loppu <= oikea || koko <= 9)
                break;
            koko = std::max(9.0, koko * (oikea - tavut.front().first) / (loppu - tavut.front().first));
        }
        const QFont f = serif(koko);
        const QFontMetricsF m(f);
        p.setFont(f);
        p.setPen(tekstinVäri);
        for (int j = 0; j < tavut.size(); ++j) {
            // Words that do not fit even in the smallest type are cut with an ellipsis, and one
            // starting beyond the edge gets no width instead of a negative one.
            const double tila = std::max(0.0, oikea - paikat.at(j));
            p.drawText(QRectF(paikat.at(j), y, tila, tavukaista), Qt::AlignLeft | Qt::AlignVCenter,
                       m.elidedText(tavut.at(j).second, Qt::ElideRight, tila));
        }
    }

    void piirräSoinnut(QPainter& p, const Tahti& tahti, double x0, double yksikkö, const QRectF& kaista,
                       const std::optional<QString>& voimassa, Sävelkirjaimet kirjaimet)
    {
        const QFont f = sans(14, true);
        const QFontMetricsF m(f);
        p.setFont(f);
        if (tahti.soinnut.isEmpty()) {
            // A chord sheet's bar without chords goes on with the chord in force.
            if (k.laji == Kappalelaji::sointulehti && voimassa && Asetus::totuusarvo(toistomerkkiAvain, true)) {
                p.setPen(harmaa);
                p.drawText(kaista, Qt::AlignCenter, QStringLiteral("%"));
            }
            return;
        }
        for (const Tahdinsointu& s : tahti.soinnut) {
            const QString nimi = näyttönimi(s.sointu, kirjaimet);
            // A negative beat is drawn at the bar's start; one far past the end falls outside the
            // bar's clip.
            const double x = x0 + std::clamp(s.isku, 0.0, 1e4) * yksikkö;
            const QRectF laatikko(x, kaista.top() + 4, m.horizontalAdvance(nimi) + 12, kaista.height() - 8);
            p.setPen(QPen(tekstinVäri, 1));
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawRoundedRect(laatikko, 4, 4);
            p.drawText(laatikko, Qt::AlignCenter, nimi);
        }
        p.setBrush(Qt::NoBrush);
    }

    const Kappale& k;
    double leveys;
    Kaistat kaista;
};

} // namespace

Lukusivu::Lukusivu(QWidget* vanhempi) : QWidget(vanhempi)
{
    setObjectName(QStringLiteral("kappale.sivu"));
}

void Lukusivu::asetaKappale(const Kappale& kappale)
{
    // The widget keeps its own copy. Its height is not changed here: the caller must ask
    // korkeusLeveydelle again afterwards, as the scroll area does.
    m_kappale = kappale;
    updateGeometry();
    update();
}

double Lukusivu::mittakaava(int leveys)
{
    const double w = double(leveys) - 2 * (ulkoreunus + sisäreunus);
    return w / viitelevevs > 1 ? std::min(2.0, w / viitelevevs) : 1.0;
}

bool Lukusivu::onPiirtoasetus(const QString& avain)
{
    // A setting that piirrä starts to read must be added here too, or an open page keeps its old
    // drawing and height until something else renews it.
    return avain == tahtejaRivillaAvain || avain == tasaisetRivitAvain || avain == nuottityyliAvain
        || avain == toistomerkkiAvain || avain == Kappaleoletukset::tempoAvain;
}

int Lukusivu::korkeusLeveydelle(int leveys) const
{
    const Sivumitat mitat = sivumitat(leveys);
    const double sisältö = Piirtäjä(m_kappale, mitat.leveys).piirrä(nullptr);
    // Only the content is scaled: 500 points at scale 1.5 give 750 + 88 = 838 pixels. Rounding up
    // keeps the last line from losing a fraction.
    return int(std::ceil(sisältö * mitat.mittakaava + 2 * (ulkoreunus + sisäreunus)));
}

void Lukusivu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Sivumitat mitat = sivumitat(width());
    const QRectF paperi = QRectF(rect()).adjusted(ulkoreunus, ulkoreunus, -ulkoreunus, -ulkoreunus);

    // A soft shadow below the paper.
    for (int i = 1; i <= 6; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 8));
        // Each layer lies one pixel lower and a little wider than the last. The faint layers
        // overlap most near the paper, so the shadow fades outwards.
        p.drawRoundedRect(paperi.translated(0, i).adjusted(-i / 2.0, 0, i / 2.0, i / 2.0), 14, 14);
    }
    // The pen is still off from the shadow, so the paper gets no outline.
    p.setBrush(Teemavarit::paperi(palette()));
    p.drawRoundedRect(paperi, 14, 14);

    // Moving before scaling keeps the margin at 44 pixels; the other way round it would grow to 88
    // at double size.
    p.translate(ulkoreunus + sisäreunus, ulkoreunus + sisäreunus);
    p.scale(mitat.mittakaava, mitat.mittakaava);
    Piirtäjä(m_kappale, mitat.leveys).piirrä(&p);
}

void Lukusivu::changeEvent(QEvent* tapahtuma)
{
    // The paper's colour is read from the palette at each painting, and no measure depends on it,
    // so a repaint is enough.
    if (tapahtuma->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(tapahtuma);
}
