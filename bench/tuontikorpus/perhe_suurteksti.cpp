// Chord sheets in large print on A4, photographed with a phone: the page
// fills a frame of 3000 × 4000 pixels upright, or of 4000 × 3000 lying
// down, and its chords stand 50 to 90 pixels tall in the photo. Sharps,
// flats and sevenths (F#7, Bb, G7), some printed with the music signs ♯ and
// ♭, under flat and mild light, with a shadow over a corner, and at 90 % of
// a lit room's light. Every sheet is made here from its own seed.
// A photo reads right when every chord comes back in its order.

#include "korpus.h"
#include "valokuvalaput.h"

#include "SarvuTuonti/tests/tuonti/huonevalokuvat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>

namespace {

using namespace Tuontikorpus;
using Tekstintunnistuskuvat::Lappu;

// Words of the lyrics: short Finnish-looking syllables, never a chord symbol.
QString sana(QRandomGenerator& satunnainen)
{
    static const char* const tavut[] = {"ka", "lu", "mi", "no", "pe", "ra", "si", "tu", "va", "le",
                                        "jo", "ki", "ma", "ne", "sa", "ho", "ry", "tä", "vö", "il"};
    QString tulos;
    for (int i = int(satunnainen.bounded(1, 4)); i > 0; --i)
        tulos += QString::fromUtf8(tavut[satunnainen.bounded(int(std::size(tavut)))]);
    return tulos;
}

// Chords of the keys a teacher's large-print sheet is in, sharps, flats
// and sevenths among them.
QString sointu(QRandomGenerator& satunnainen)
{
    static const char* const soinnut[] = {"C",  "G7", "F#7", "Bb", "F",   "D7",  "E7", "Am", "Dm", "G",
                                          "Eb", "B7", "C#m", "Ab", "F#m", "A7",  "Em", "D",  "E",  "Gm",
                                          "C7", "Cm", "A",   "Bm", "Am7", "Dm7", "Db"};
    return QString::fromLatin1(soinnut[satunnainen.bounded(int(std::size(soinnut)))]);
}

// A sheet of a title and `säkeitä` verse lines of few words, at most
// `merkkejä` characters, two or three chords over each: large print leaves
// room for no more.
QString lapunTeksti(QRandomGenerator& satunnainen, int säkeitä, int merkkejä)
{
    QStringList rivit{sana(satunnainen).left(1).toUpper() + sana(satunnainen).mid(1) + sana(satunnainen)};
    for (int i = 0; i < säkeitä; ++i) {
        QStringList sanat;
        QList<int> alut;
        int pituus = 0;
        for (int s = int(satunnainen.bounded(4, 6)); s > 0; --s) {
            QString uusi = sana(satunnainen);
            if (sanat.isEmpty())
                uusi = uusi.left(1).toUpper() + uusi.mid(1) + sana(satunnainen);
            else if (pituus + uusi.size() > merkkejä)
                break;
            alut.append(pituus);
            pituus += int(uusi.size()) + 1;
            sanat.append(uusi);
        }
        QString sointurivi;
        int vapaa = 0;
        const int sointuja = int(satunnainen.bounded(2, 4));
        for (qsizetype s = 0; s < alut.size() && sointuja > 0; s += std::max<qsizetype>(1, alut.size() / sointuja)) {
            if (alut[s] < vapaa)
                continue;
            const QString uusi = sointu(satunnainen);
            sointurivi += QString(alut[s] - int(sointurivi.size()), u' ') + uusi;
            vapaa = int(sointurivi.size()) + 2 + int(uusi.size()) / 2;
        }
        rivit << sointurivi << sanat.join(u' ');
    }
    return rivit.join(u'\n') + u'\n';
}

// An A4 page, `leveys` pixels wide, upright or lying, with the sheet printed
// so that its chords' capitals stand `versaali` pixels tall.
QImage a4Sivu(Lappu lappu, int leveys, bool pysty, double versaali)
{
    const int korkeus = int(pysty ? leveys * std::sqrt(2.0) : leveys / std::sqrt(2.0));
    const double mittakaava = 0.95 * leveys / 1800.0;
    QFont fontti(lappu.fontti);
    fontti.setPixelSize(100);
    fontti.setBold(lappu.lihavatSoinnut);
    lappu.pikselit = std::max(8, int(std::lround(versaali * 100 / QFontMetricsF(fontti).capHeight() / mittakaava)));
    const QImage painettu = Tekstintunnistuskuvat::painettu(lappu, mittakaava);
    QImage sivu(leveys, korkeus, QImage::Format_ARGB32_Premultiplied);
    sivu.fill(QColor(250, 248, 243));
    QPainter maalari(&sivu);
    maalari.setCompositionMode(QPainter::CompositionMode_Multiply);
    maalari.drawImage((leveys - painettu.width()) / 2, korkeus / 20, painettu);
    return sivu;
}

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Valo;
    static const QStringList fontit = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                       QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Serif"),
                                       QStringLiteral("Noto Serif")};
    const struct {
        const char* nimi;
        Valo valo;
    } valot[] = {{"tasainen", Valo::tasainen}, {"lieva", Valo::lieväLiuku}, {"varjo", Valo::kulmavarjo}};
    std::vector<Tapaus> tulos;
    for (int i = 0; i < 30; ++i) {
        const quint32 siemen = 8300 + quint32(i);
        QRandomGenerator satunnainen(siemen);
        const bool pysty = i % 2 == 0;
        const QSize kehys = pysty ? QSize(3000, 4000) : QSize(4000, 3000);
        const double versaali = 50 + (i * 10) % 50;
        const auto& valo = valot[(i / 2) % 3];
        const double kirkkaus = i % 5 == 3 ? 0.9 : 1.0;
        // The page as large as the photo takes it (see valokuvaSivusta()),
        // so that the print keeps its size.
        const int leveys = pysty ? int(std::min(kehys.width() * 0.86, kehys.height() * 0.92 / std::sqrt(2.0)))
                                 : int(std::min(kehys.width() * 0.86, kehys.height() * 0.92 * std::sqrt(2.0)));
        // As many verse lines and characters as the page holds in this print.
        const double mittakaava = 0.95 * leveys / 1800.0, pikselit = versaali / 0.72;
        const double korkeus = pysty ? leveys * std::sqrt(2.0) : leveys / std::sqrt(2.0);
        const int säkeitä = std::clamp(int((0.85 * korkeus - 260 * mittakaava) / (3.8 * pikselit) - 0.5), 2, 4);
        const int merkkejä = int((0.95 * leveys - 400 * mittakaava) / (0.62 * pikselit));
        const QString teksti = lapunTeksti(satunnainen, säkeitä, merkkejä);
        const Lappu lappu{QStringLiteral("suuri"), i % 4 == 1 ? Valokuvalaput::merkein(teksti) : teksti,
                          fontit[i % fontit.size()], i % 6 != 5, satunnainen.bounded(2.0) - 1.0, 40};
        const Huonevalokuvat::Kuvaus kuvaus{.kirkkaus = kirkkaus, .kulma = lappu.kulma};
        tulos.push_back({QStringLiteral("%1-%2-%3-%4-%5")
                             .arg(pysty ? QStringLiteral("pysty") : QStringLiteral("vaaka"))
                             .arg(int(versaali))
                             .arg(QString::fromLatin1(valo.nimi))
                             .arg(int(kirkkaus * 100))
                             .arg(i, 2, 10, QChar(u'0')),
                         QStringLiteral("jpg"),
                         Huonevalokuvat::valokuvaSivusta(a4Sivu(lappu, leveys, pysty, versaali), kehys, valo.valo,
                                                         siemen, kuvaus),
                         QJsonObject{{"soinnut", Valokuvalaput::taulukoksi(Valokuvalaput::sointulista(teksti))},
                                     {"järjestyksessä", true}}});
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("suurteksti"), tee, Valokuvalaput::lue}};

} // namespace
