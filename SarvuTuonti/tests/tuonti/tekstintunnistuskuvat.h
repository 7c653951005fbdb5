#pragma once
// Twelve chord sheets as a phone photographs them: chord rows with seventh
// chords and bar lines over lyric rows, and progression lines, printed in
// different faces, then turned 1.5°, softened, given grain, saved as JPEG and
// halved. Each picture comes with the sheet's text, so a reading can be
// checked chord by chord and word by word. Everything is drawn here from
// fixed seeds: the pictures are the same on every run.

#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/sanat.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace Tekstintunnistuskuvat {

struct Lappu {
    QString nimi;
    QString teksti;   // the sheet as text: a title line, chords over lyrics, progression lines
    QString fontti;
    bool lihavatSoinnut = false;
    double kulma = 1.5;
    int pikselit = 40; // the lyrics' pixel size before halving
    bool kursiivi = false; // the face's italic, where a face has one
};

inline const std::vector<Lappu>& laput()
{
    static const std::vector<Lappu> kaikki = {
        {QStringLiteral("Kevätlaulu"),
         QStringLiteral("Kevätlaulu\n"
                        "C           F         G7     C\n"
                        "Jo joutui armas aika ja suvi suloinen\n"
                        "Am          Dm        G7     C\n"
                        "Kauniisti joka paikkaan koristaa kukkanen\n"),
         QStringLiteral("DejaVu Sans"), true, 1.5, 40},
        {QStringLiteral("Iltalaulu"),
         QStringLiteral("Iltalaulu\n"
                        "G          D7        G\n"
                        "Nyt ilta saapuu hiljaa\n"
                        "C          G         D7\n"
                        "ja tähdet syttyvät taivaalle\n"
                        "| G | C | D7 | G |\n"),
         QStringLiteral("Noto Serif"), true, -1.5, 42},
        {QStringLiteral("Kesäpäivä"),
         QStringLiteral("Kesäpäivä\n"
                        "C     Am    F      G7\n"
                        "Aurinko paistaa rannalle\n"
                        "C     Am    Dm     G7\n"
                        "lapset juoksee laiturille\n"),
         QStringLiteral("Noto Sans"), false, 1.5, 40},
        {QStringLiteral("Syyssade"),
         QStringLiteral("Syyssade\n"
                        "Am         E7        Am\n"
                        "Sade ropisee ikkunaan\n"
                        "Dm         E7        Am\n"
                        "tuuli puissa laulelee\n"
                        "| Am | Dm | E7 | Am |\n"),
         QStringLiteral("DejaVu Serif"), true, -1.5, 38},
        {QStringLiteral("Talviyö"),
         QStringLiteral("Talviyö\n"
                        "D          A7        D\n"
                        "Lumi peittää metsän maan\n"
                        "G          D         A7     D\n"
                        "kuu se loistaa taivaalla kirkkaana\n"),
         QStringLiteral("Nimbus Sans"), true, 1.5, 40},
        {QStringLiteral("Veneretki"),
         QStringLiteral("Veneretki\n"
                        "F          C7        F\n"
                        "Soudamme yli järven\n"
                        "Bb         C7        F\n"
                        "aallot keinuttaa venettä\n"),
         QStringLiteral("Nimbus Roman"), true, -1.5, 42},
        {QStringLiteral("Kotimatka"),
         QStringLiteral("Kotimatka\n"
                        "| C | Am | F | G7 |\n"
                        "C          G7        C\n"
                        "Kotiin kuljen polkua\n"
                        "F          G7        C\n"
                        "illan tullen laulellen\n"),
         QStringLiteral("DejaVu Sans"), false, 1.5, 38},
        {QStringLiteral("Metsän laulu"),
         QStringLiteral("Metsän laulu\n"
                        "Em         B7        Em\n"
                        "Metsässä kuusi huojuu\n"
                        "Am         B7        Em\n"
                        "lintu laulaa oksalla\n"),
         QStringLiteral("Noto Serif"), true, 1.5, 40},
        {QStringLiteral("Satama"),
         QStringLiteral("Satama\n"
                        "G     Em    C      D7\n"
                        "Laivat tulee satamaan\n"
                        "G     Em    Am     D7\n"
                        "merimiehet rantaan astuu\n"
                        "| G | Em | C D7 | G |\n"),
         QStringLiteral("Noto Sans"), true, -1.5, 40},
        {QStringLiteral("Aamu"),
         QStringLiteral("Aamu\n"
                        "A          D         E7     A\n"
                        "Aamu valkenee taas kauniina\n"
                        "D          A         E7     A\n"
                        "kaste kimmeltää nurmella\n"),
         QStringLiteral("C059"), true, 1.5, 42},
        {QStringLiteral("Kehtolaulu"),
         QStringLiteral("Kehtolaulu\n"
                        "C          G7        C\n"
                        "Uinu pienoinen uneen\n"
                        "F          C         G7     C\n"
                        "äiti laulaa hiljaa vierellä\n"),
         QStringLiteral("DejaVu Serif"), false, -1.5, 40},
        {QStringLiteral("Tanssi"),
         QStringLiteral("Tanssi\n"
                        "D     Bm    G      A7\n"
                        "Pyörähdä nyt kanssani\n"
                        "D     Bm    Em     A7\n"
                        "soitto soi ja jalka nousee\n"
                        "| D | G | A7 | D |\n"),
         QStringLiteral("Nimbus Sans"), true, 1.5, 38},
    };
    return kaikki;
}

// A chord row: a word that starts at column c stands over the lyric's c-th character.
inline bool onSointurivi(const QString& rivi)
{
    return Sointulappu::rivilaji(rivi) == Sointulappu::Rivilaji::soinnut;
}

// The sheet printed on white paper at twice the photo's resolution, or
// `mittakaava` times that.
inline QImage painettu(const Lappu& lappu, double mittakaava = 1.0)
{
    const QStringList rivit = lappu.teksti.trimmed().split(u'\n');
    const int h = int(lappu.pikselit * mittakaava);
    QImage sivu(int(1800 * mittakaava), int(260 * mittakaava) + int(rivit.size()) * h * 19 / 10,
                QImage::Format_RGB32);
    sivu.fill(Qt::white);
    QPainter maalari(&sivu);
    maalari.setRenderHint(QPainter::TextAntialiasing);
    maalari.setPen(QColor(25, 25, 25));
    QFont sanat(lappu.fontti);
    sanat.setPixelSize(h);
    sanat.setItalic(lappu.kursiivi);
    QFont soinnut = sanat;
    soinnut.setBold(lappu.lihavatSoinnut);
    QFont otsikko = sanat;
    otsikko.setBold(true);
    otsikko.setPixelSize(h * 3 / 2);
    const double vasen = 160 * mittakaava;
    double y = 140 * mittakaava + h;
    maalari.setFont(otsikko);
    maalari.drawText(QPointF(vasen, y), rivit.first());
    y += 2.2 * h;
    for (qsizetype i = 1; i < rivit.size(); ++i) {
        const QString& rivi = rivit[i];
        const bool sointurivi = onSointurivi(rivi) && i + 1 < rivit.size() && !rivi.contains(u'|');
        if (!sointurivi) {
            maalari.setFont(rivi.contains(u'|') ? soinnut : sanat);
            maalari.drawText(QPointF(vasen, y), rivi.contains(u'|') ? QString(rivi).replace(QStringLiteral(" "), QStringLiteral("  ")) : rivi);
            y += 1.9 * h;
            continue;
        }
        const QString& lyriikka = rivit[i + 1];
        maalari.setFont(soinnut);
        for (int sarake = 0; sarake < rivi.size(); ++sarake) {
            if (rivi[sarake] == u' ' || (sarake > 0 && rivi[sarake - 1] != u' '))
                continue;
            const qsizetype loppu = rivi.indexOf(u' ', sarake);
            const double x = vasen + QFontMetricsF(sanat).horizontalAdvance(lyriikka.left(sarake));
            maalari.drawText(QPointF(x, y), rivi.mid(sarake, loppu < 0 ? -1 : loppu - sarake));
        }
        y += 1.3 * h;
    }
    return sivu;
}

// Grey grain on an RGB32 image: each pixel lightened or darkened by up to
// `vaihtelu` / 2 levels, from a fixed seed.
inline void rakeita(QImage& kuva, quint32 siemen, int vaihtelu)
{
    QRandomGenerator satunnainen(siemen);
    for (int y = 0; y < kuva.height(); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x) {
            const int k = int(satunnainen.bounded(vaihtelu)) - vaihtelu / 2;
            rivi[x] = qRgb(std::clamp(qRed(rivi[x]) + k, 0, 255), std::clamp(qGreen(rivi[x]) + k, 0, 255),
                           std::clamp(qBlue(rivi[x]) + k, 0, 255));
        }
    }
}

// A printed page as a phone takes it: turned, softened, grainy, JPEG, half size.
inline QImage valokuvaksi(const QImage& sivu, double kulma, quint32 siemen)
{
    const QImage käännetty = sivu.transformed(QTransform().rotate(kulma), Qt::SmoothTransformation);
    QImage kuva(käännetty.size(), QImage::Format_RGB32);
    kuva.fill(QColor(236, 233, 226));
    {
        QPainter maalari(&kuva);
        maalari.drawImage(0, 0, käännetty.scaled(käännetty.size() * 0.7, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)
                                    .scaled(käännetty.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    rakeita(kuva, siemen, 21);
    QByteArray jpeg;
    QBuffer puskuri(&jpeg);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "JPG", 75);
    QImage purettu;
    purettu.loadFromData(jpeg, "JPG");
    return purettu.scaled(purettu.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

inline QImage valokuva(std::size_t i)
{
    const Lappu& lappu = laput().at(i);
    return valokuvaksi(painettu(lappu), lappu.kulma, quint32(101 + 7 * i));
}

inline QStringList soinnut(const Kappale& kappale)
{
    QStringList tulos;
    for (const Tahti& t : kappale.tahdit)
        for (const Tahdinsointu& s : t.soinnut)
            tulos.append(s.sointu.nimi);
    return tulos;
}

// The lyrics' words, a word whose syllables fall in two bars joined again.
inline QStringList sanalista(const Kappale& kappale)
{
    QStringList tahdit;
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        tahdit.append(sanat(kappale, i));
    QStringList tulos;
    for (const QString& sana : tahdit.join(u' ').replace(QStringLiteral("- "), QString()).split(u' ', Qt::SkipEmptyParts))
        tulos.append(QString(sana).remove(u'-').toLower());
    return tulos;
}

// How many items of `odotettu` came back in the same order (longest common subsequence).
inline qsizetype yhteiset(const QStringList& odotettu, const QStringList& saatu)
{
    std::vector<std::vector<qsizetype>> t(odotettu.size() + 1, std::vector<qsizetype>(saatu.size() + 1));
    for (qsizetype i = 1; i <= odotettu.size(); ++i)
        for (qsizetype j = 1; j <= saatu.size(); ++j)
            t[i][j] = odotettu[i - 1] == saatu[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[odotettu.size()][saatu.size()];
}

struct Arvio {
    QString teksti; // as read
    QStringList soinnut, odotetutSoinnut;
    qsizetype sanoja = 0, sanojaOikein = 0;
    bool otsikkoOikein = false;

    // Every chord in its order.
    bool soinnutOikein() const { return soinnut == odotetutSoinnut; }
};

// Reads a picture as the chord-sheet sheet does and compares it with the
// sheet's text; `sointurivitUudelleen` off gives the first reading alone.
inline Arvio arvioi(const QImage& kuva, const Lappu& lappu, bool sointurivitUudelleen = true)
{
    Arvio arvio;
    const Kappale odotettu = Sointulappu::tuo(lappu.teksti, QString(), Tahtilaji::neljäNeljäsosaa());
    arvio.odotetutSoinnut = soinnut(odotettu);
    const QStringList odotetutSanat = sanalista(odotettu);
    arvio.sanoja = odotetutSanat.size();
    try {
        arvio.teksti = Tekstintunnistus::teksti(Tekstintunnistus::sanat(
            kuva, {.kielikorjaus = false, .sointurivitUudelleen = sointurivitUudelleen}));
        const Kappale luettu = Sointulappu::tuo(arvio.teksti, QString(), Tahtilaji::neljäNeljäsosaa());
        arvio.soinnut = soinnut(luettu);
        arvio.sanojaOikein = yhteiset(odotetutSanat, sanalista(luettu));
        arvio.otsikkoOikein = arvio.teksti.section(u'\n', 0, 0).trimmed() == lappu.teksti.section(u'\n', 0, 0);
    } catch (const Syötevirhe& virhe) {
        arvio.teksti = virhe.viesti();
    }
    return arvio;
}

} // namespace Tekstintunnistuskuvat
