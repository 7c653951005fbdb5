/*
 * Builds small songs from nested calls, paints them into images and judges the result by single
 * colours or against stored pictures. Notes and rests go into bars, bars into a song, and
 * esimerkki() is such a song put together in full. kuva() paints at a scale, and väri() needs the
 * same scale to find a point again. The PDF readers hand their bytes to aja(), which runs a
 * poppler tool in a temporary folder of its own, and then parse what comes back. vertaa() compares
 * with a reference picture through erottavienOsuus() and reports in words instead of failing a
 * test itself.
 */
#include "piirtotesti.h"

#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace piirtotesti {

Tapahtuma nuotti(Sävelnimi nimi, Kesto kesto, Oktaavi oktaavi, std::optional<Etumerkki> etumerkki,
                 std::optional<QString> tavu)
{
    Sävel s;
    s.sävelnimi = nimi;
    s.oktaavi = oktaavi;
    s.etumerkki = etumerkki;
    s.kesto = kesto;
    s.tavu = std::move(tavu);
    return s;
}

Tapahtuma tauko(Kesto kesto, std::optional<QString> tavu)
{
    Tauko t;
    t.kesto = kesto;
    t.tavu = std::move(tavu);
    return t;
}

Sointu sointu(const QString& merkki)
{
    // value() throws when the symbol cannot be read, so a mistyped chord stops the test instead of
    // passing as an empty one.
    return sointuMerkistä(merkki).value();
}

Tahti tahti(const QList<Tapahtuma>& tapahtumat, const QList<Tahdinsointu>& soinnut)
{
    Tahti t;
    t.tapahtumat = tapahtumat;
    t.soinnut = soinnut;
    return t;
}

Kappale kappale(const QList<Tahti>& tahdit, const QString& nimi)
{
    Kappale k;
    k.nimi = nimi;
    k.tahdit = tahdit;
    return k;
}

Kappale näyte(const QString& tiedosto)
{
    QFile f(QStringLiteral(TESSIVO_YDINDATA "/") + tiedosto);
    // A file that cannot be opened gives a default song, not an error, so a test should first
    // check that it got the bars it expects.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Sarvutiedosto::lue(f.readAll()).kappale;
}

// A song with a bit of everything the notation draws.
Kappale esimerkki()
{
    const auto s = [](double isku, const char* merkki) {
        return Tahdinsointu{isku, sointu(QString::fromUtf8(merkki)), std::nullopt, std::nullopt};
    };
    // The reference image test draws this song, so a change to anything visible here calls for new
    // references. The fourth bar has only two quarters, while the others add up to four.
    QList<Tahti> tahdit{
        tahti({nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::iso, {}, QStringLiteral("Kaik")),
                            nuotti(Sävelnimi::d, Kesto::neljäsosa, Oktaavi::pieni, Etumerkki::ylennys, QStringLiteral("ki")),
                            nuotti(Sävelnimi::e, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("muo")),
                            nuotti(Sävelnimi::f, Kesto::neljäsosa, Oktaavi::kaksiviivainen, {}, QStringLiteral("dot"))},
                           {s(0, "C"), s(2, "F#m7b5")}),
        tahti({nuotti(Sävelnimi::g, Kesto::puoli, Oktaavi::kolmiviivainen, Etumerkki::alennus, QStringLiteral("ja")),
                            tauko(), nuotti(Sävelnimi::a, Kesto::kahdeksasosa), nuotti(Sävelnimi::h, Kesto::kahdeksasosa)},
                           {s(0, "Gm/Bb"), s(3, "H7")}),
        tahti({nuotti(Sävelnimi::c, Kesto::koko, Oktaavi::kaksiviivainen, {}, QStringLiteral("vä-"))}, {s(0, "Cadd9")}),
        tahti({nuotti(Sävelnimi::a), nuotti(Sävelnimi::g)}, {s(0, "Am")}),
        tahti({nuotti(Sävelnimi::f, Kesto::puoli, Oktaavi::yksiviivainen, {}, QStringLiteral("rit")),
                            nuotti(Sävelnimi::e, Kesto::puoli)}, {s(0, "F"), s(2, "E7")}),
        tahti({nuotti(Sävelnimi::d, Kesto::puoli), nuotti(Sävelnimi::c, Kesto::puoli)}, {s(0, "Dm")}),
    };
    tahdit[2].tapahtumat[0] = nuotti(Sävelnimi::c, Kesto::koko, Oktaavi::kaksiviivainen, {}, QStringLiteral("vä"));
    tahdit[2].tapahtumat[0].asetaTavu(QStringLiteral("vä"), true);
    // Indices count from 0: a repeat opens in the second bar and closes in the third, and the
    // fifth bar both opens and closes one.
    tahdit[1].kertausAlkaa = true;
    tahdit[2].kertausLoppuu = 3;
    tahdit[4].maali = 1;
    tahdit[4].kertausLoppuu = 2;
    tahdit[4].kertausAlkaa = true;
    tahdit[5].maali = 2;
    Kappale k = kappale(tahdit, QStringLiteral("Kaikki muodot ja värit"));
    k.tekijä = QStringLiteral("Säveltäjä");
    k.sanoittaja = QStringLiteral("Sanoittaja");
    k.lisäsäkeistöt = {QStringLiteral("Toinen säkeistö, joka on niin pitkä, että se rivittyy sivun leveydellä "
                                      "kahdelle riville tai useammalle.\nJa toinen rivi."),
                       QStringLiteral("Kolmas säkeistö")};
    return k;
}

QImage kuva(QSizeF koko, const std::function<void(QPainter&)>& piirrä, double skaala, const QColor& tausta)
{
    // Rounding up keeps a partly covered last pixel: 10.3 units at scale 4 are 41.2, so 42 pixels.
    // At least 1 is needed because a QImage with a zero side is null and cannot be painted on.
    QImage tulos(std::max(1, int(std::ceil(koko.width() * skaala))), std::max(1, int(std::ceil(koko.height() * skaala))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be filled before painting.
    tulos.fill(tausta);
    QPainter p(&tulos);
    p.scale(skaala, skaala);
    piirrä(p);
    p.end();
    return tulos;
}

QColor väri(const QImage& kuva, QPointF kohta, double skaala)
{
    // At scale 4 the point (2, 8) is pixel (8, 32). Rounding down, not towards zero, keeps a point
    // just left of or above the image outside it.
    const int x = int(std::floor(kohta.x() * skaala)), y = int(std::floor(kohta.y() * skaala));
    // Outside the image the colour is invalid; its channels are 0, so lähellä() treats it as
    // black.
    if (!kuva.valid(x, y))
        return {};
    return kuva.pixelColor(x, y);
}

bool lähellä(const QColor& a, const QColor& b, int toleranssi)
{
    // Each channel is held to the limit on its own and alpha is left out: with 6, a channel of 249
    // still matches white and 248 does not.
    return std::abs(a.red() - b.red()) <= toleranssi && std::abs(a.green() - b.green()) <= toleranssi
        && std::abs(a.blue() - b.blue()) <= toleranssi;
}

namespace {

// Runs a poppler tool on the PDF, given as its file between `ennen` and
// `jälkeen`, and returns its standard output; `tulos` names an output in the
// tool's folder ("{}" in `jälkeen` is that folder's path followed by "/").
QByteArray aja(const QString& ohjelma, const QStringList& ennen, const QByteArray& pdf, QStringList jälkeen = {},
               QByteArray* tulos = nullptr)
{
    // The folder is deleted with its contents on return, so output files must be read before that.
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("t.pdf"));
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    // Closing flushes the bytes, so the tool finds the whole PDF.
    f.close();
    for (QString& a : jälkeen)
        a.replace(QLatin1String("{}"), kansio.path() + u'/');
    QProcess p;
    // The arguments end up as options, PDF, output, the order the poppler tools expect.
    p.start(ohjelma, ennen + QStringList{polku} + jälkeen);
    // The outcome is not reported: a tool that cannot be started leaves the output empty, and
    // callers then return empty results.
    p.waitForFinished(60000);
    if (tulos) {
        const QDir d(kansio.path());
        // pdftoppm adds the page number to the prefix, with a number of digits that varies, so the
        // file is found by pattern. With no match the empty name fails to open and the output is
        // empty.
        const QStringList kuvat = d.entryList({QStringLiteral("s*.png")});
        QFile k(kuvat.isEmpty() ? QString() : d.filePath(kuvat.first()));
        *tulos = k.open(QIODevice::ReadOnly) ? k.readAll() : QByteArray();
    }
    return p.readAllStandardOutput();
}

} // namespace

QMap<QString, QString> pdfTiedot(const QByteArray& pdf)
{
    QMap<QString, QString> tiedot;
    const QString teksti = QString::fromUtf8(aja(QStringLiteral("pdfinfo"), {}, pdf));
    for (const QString& rivi : teksti.split(u'\n')) {
        const int kaksoispiste = int(rivi.indexOf(u':'));
        // Only the first colon divides, so "Title: A: B" gives "A: B" under "Title". Lines without
        // a colon, or starting with one, are skipped.
        if (kaksoispiste > 0)
            tiedot.insert(rivi.left(kaksoispiste).trimmed(), rivi.mid(kaksoispiste + 1).trimmed());
    }
    return tiedot;
}

QStringList pdfSivujenTekstit(const QByteArray& pdf)
{
    // pdftotext writes to standard output when the output is "-".
    const QByteArray teksti = aja(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdf, {QStringLiteral("-")});
    // A form feed ends each page, so "a\fb\f" splits into "a", "b" and an empty rest, which is
    // dropped. A blank last page stays, as only one piece is removed; empty output gives an empty
    // list.
    QStringList sivut = QString::fromUtf8(teksti).split(u'\f');
    if (!sivut.isEmpty() && sivut.last().trimmed().isEmpty())
        sivut.removeLast();
    return sivut;
}

QList<PdfSana> pdfSanat(const QByteArray& pdf)
{
    const QString html =
        QString::fromUtf8(aja(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, pdf, {QStringLiteral("-")}));
    // Matches either a page tag or a word with its box. Matches come in document order, so
    // counting page tags gives the page of the words that follow.
    static const QRegularExpression merkki(QString::fromLatin1(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfSana> sanat;
    int sivu = 0;
    auto osumat = merkki.globalMatch(html);
    while (osumat.hasNext()) {
        const QRegularExpressionMatch m = osumat.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++sivu;
            continue;
        }
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        QString teksti = m.captured(5);
        teksti.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"));
        sanat.append({sivu, teksti, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return sanat;
}

QImage pdfSivu(const QByteArray& pdf, int sivu, int dpi)
{
    QByteArray png;
    // The first and last page are the same, so one picture is written. "{}s" becomes the prefix
    // "s" in the temporary folder, which is what aja() looks for; if no picture appears, the image
    // returned is null.
    aja(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(sivu),
         QStringLiteral("-l"), QString::number(sivu)},
        pdf, {QStringLiteral("{}s")}, &png);
    return QImage::fromData(png, "PNG");
}

double erottavienOsuus(const QImage& a, const QImage& b, int toleranssi)
{
    // Images of unlike size, or null ones, count as wholly different; this also keeps the division
    // below from having a zero divisor.
    if (a.size() != b.size() || a.isNull())
        return 1;
    // One common 32-bit format lets the rows be read as QRgb, whatever format the images came in.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 eroavia = 0;
    for (int j = 0; j < x.height(); ++j) {
        const QRgb* r1 = reinterpret_cast<const QRgb*>(x.constScanLine(j));
        const QRgb* r2 = reinterpret_cast<const QRgb*>(y.constScanLine(j));
        for (int i = 0; i < x.width(); ++i)
            if (std::abs(qRed(r1[i]) - qRed(r2[i])) > toleranssi || std::abs(qGreen(r1[i]) - qGreen(r2[i])) > toleranssi
                || std::abs(qBlue(r1[i]) - qBlue(r2[i])) > toleranssi)
                ++eroavia;
    }
    return double(eroavia) / (double(x.width()) * x.height());
}

QString vertaa(const QImage& kuva, const QString& nimi, double sallittuOsuus, int toleranssi)
{
    const QString polku = QStringLiteral(TESSIVO_VERTAILU "/") + nimi + QStringLiteral(".png");
    // Being set is enough, even to an empty value. Nothing is compared then, and the empty message
    // lets the test pass.
    if (qEnvironmentVariableIsSet("TESSIVO_PAIVITA_VERTAILU")) {
        QDir().mkpath(QStringLiteral(TESSIVO_VERTAILU));
        kuva.save(polku, "PNG");
        return {};
    }
    const QImage vertailu(polku);
    if (vertailu.isNull())
        return QStringLiteral("no reference image ") + polku;
    // Checked before the pixels so that the message gives both sizes; erottavienOsuus() would only
    // say that everything differs.
    if (vertailu.size() != kuva.size())
        return QStringLiteral("size %1×%2, reference %3×%4")
            .arg(kuva.width())
            .arg(kuva.height())
            .arg(vertailu.width())
            .arg(vertailu.height());
    const double osuus = erottavienOsuus(kuva, vertailu, toleranssi);
    // The limit itself passes: with the default 0.002, 10 differing pixels of 5000 are accepted
    // and 11 are not.
    if (osuus > sallittuOsuus) {
        kuva.save(QDir::temp().filePath(nimi + QStringLiteral("-nyt.png")), "PNG");
        // The two paths are filled in by one call, so a percent sign with a digit in the first is
        // not taken for a placeholder.
        return QStringLiteral("%1 % of the pixels differ from %2 (now in %3)")
            .arg(osuus * 100, 0, 'f', 2)
            .arg(polku, QDir::temp().filePath(nimi + QStringLiteral("-nyt.png")));
    }
    return {};
}

} // namespace piirtotesti
