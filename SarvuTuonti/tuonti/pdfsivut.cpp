/*
 * Holds both ends of a pipe protocol. vastaaPyyntöön() parses the header that pyynnönOtsake()
 * builds, bounds its limits and passes the file's bytes to the PDF renderer or the picture
 * decoder, which stream messages through a callback. Sivuvastaus turns that stream back into
 * images with a small state machine: lue() is called again and again, and a finished image waits
 * in m_sivu until otaSivu() takes it. Both ends subtract each page sent from the same pixel total,
 * so they agree on what still fits.
 */
#include "SarvuTuonti/tuonti/pdfsivut.h"

#include "SarvuTuonti/tuonti/kuvanpurku.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace Nuottikuva {

namespace {

constexpr char pdfTunniste[4] = {'T', 'P', 'S', '1'};
constexpr char kuvaTunniste[4] = {'T', 'P', 'K', '1'};
// The mark, a 4-byte page count and three 8-byte pixel limits make 32 bytes; the file's bytes
// follow at once. A new field has to change the writer, the reader and this length together.
constexpr qsizetype otsakkeenPituus = sizeof pdfTunniste + 4 + 8 + 8 + 8;

// The type of the argument decides how many bytes go out, so callers cast to the exact wire type:
// quint32(2000) is sent as 00 00 07 D0.
template <class T>
void lisääLuku(QByteArray& kohde, T luku)
{
    char tavut[sizeof(T)];
    qToBigEndian(luku, tavut);
    kohde.append(tavut, sizeof(T));
}

// The bytes of one pixel of a picture's format as it is sent; 0 for a format
// that is not sent.
int pikselinTavut(int muoto)
{
    switch (QImage::Format(muoto)) {
    case QImage::Format_Grayscale8:
        return 1;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 4;
    default:
        return 0;
    }
}

// QImage pads its rows to a multiple of four bytes, so they go out one by one: a Grayscale8
// picture 5 pixels wide sends 5 bytes a row, not 8.
bool kirjoitaRivit(const QImage& kuva, int tavujaPikselille, const std::function<bool(QByteArrayView)>& kirjoita)
{
    for (int y = 0; y < kuva.height(); ++y)
        if (!kirjoita(QByteArrayView(kuva.constScanLine(y), qsizetype(kuva.width()) * tavujaPikselille)))
            return false;
    return true;
}

// Whether allocations failed since the count stood at `alussa`.
bool muistiLoppui(const std::function<quint64()>& epäonnistuneet, quint64 alussa)
{
    // Without a counter no loss of memory is reported. Only a change matters, so the count need
    // not start from zero.
    return epäonnistuneet && epäonnistuneet() != alussa;
}

// The helper's work for a PDF once the request is read.
bool piirräSivut(const QByteArray& pdf, const Sivurajat& rajat, const std::function<bool(QByteArrayView)>& kirjoita,
                 const std::function<quint64()>& epäonnistuneet)
{
    // The document reads from the buffer while pages are rendered, so the bytes and the buffer are
    // declared before it and outlive it.
    QByteArray kopio = pdf;
    QBuffer puskuri(&kopio);
    if (!puskuri.open(QIODevice::ReadOnly))
        return kirjoita("V");
    QPdfDocument asiakirja;
    asiakirja.load(&puskuri);
    if (asiakirja.status() != QPdfDocument::Status::Ready)
        return kirjoita("V");
    if (!kirjoita("L"))
        return false;
    qint64 jäljellä = rajat.pikseleitäYhteensä;
    // A document that reports no pages still gets one attempt, answered with O if the page has no
    // valid size. A page limit of 0 gives no pages at all.
    const int sivuja = std::min(std::max(asiakirja.pageCount(), 1), rajat.sivuja);
    for (int sivu = 0; sivu < sivuja; ++sivu) {
        const QSizeF koko = asiakirja.pagePointSize(sivu);
        // An A4 page of 595 × 842 points is scaled by about 3.36 and becomes 2830 pixels high. The
        // floor of 1.0 prevents a division by zero; a page half a point wide comes out 1000 pixels
        // wide.
        const double mittakaava = sivunLeveys / std::max(1.0, koko.width());
        const double leveys = std::trunc(koko.width() * mittakaava);
        const double korkeus = std::trunc(koko.height() * mittakaava);
        // The engine leaves out what it cannot get the memory for (the
        // picture of a scanned page, say) and draws the rest: such a page
        // would pass for a blank one.
        const quint64 epäonnistuneitaEnnen = epäonnistuneet ? epäonnistuneet() : 0;
        QImage valkoinen;
        // A page can be small enough by itself and still be skipped because earlier pages used up
        // the total. A skipped page takes nothing from it, so a smaller one after it may fit. The
        // size becomes an int only after this check.
        if (koko.isValid() && sallittuKoko(leveys, korkeus, std::min(rajat.pikseleitäSivulla, jäljellä))) {
            QImage piirretty = asiakirja.render(sivu, QSize(int(leveys), int(korkeus)));
            if (!piirretty.isNull()) {
                // White under the page in the page's own pixels: a second
                // image of the page would double the helper's largest need.
                QPainter valkaisu(&piirretty);
                valkaisu.setCompositionMode(QPainter::CompositionMode_DestinationOver);
                valkaisu.fillRect(piirretty.rect(), Qt::white);
                // The painter has to let go of the image before the image is moved from.
                valkaisu.end();
                // Converting an rvalue lets Qt reuse the pixels where it can.
                valkoinen = std::move(piirretty).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
            }
        }
        // Asked before the null test, so that a page lost to a failed allocation is answered M and
        // not O.
        if (muistiLoppui(epäonnistuneet, epäonnistuneitaEnnen))
            return kirjoita("M");
        if (valkoinen.isNull()) {
            if (!kirjoita("O"))
                return false;
            continue;
        }
        jäljellä -= qint64(valkoinen.width()) * valkoinen.height();
        QByteArray otsake("S");
        lisääLuku(otsake, quint32(valkoinen.width()));
        lisääLuku(otsake, quint32(valkoinen.height()));
        if (!kirjoita(otsake) || !kirjoitaRivit(valkoinen, 4, kirjoita))
            return false;
    }
    return kirjoita("V");
}

// The helper's work for a picture once the request is read.
bool puraKuvaksi(const QByteArray& tavut, const Sivurajat& rajat, const std::function<bool(QByteArrayView)>& kirjoita,
                 const std::function<quint64()>& epäonnistuneet)
{
    // Sent before decoding starts, so it does not say that the bytes are a picture.
    if (!kirjoita("L"))
        return false;
    const quint64 epäonnistuneitaEnnen = epäonnistuneet ? epäonnistuneet() : 0;
    QImage kuva = puraKuva(tavut, rajat);
    if (!kuva.isNull() && !pikselinTavut(kuva.format())) {
        const QImage::Format muoto = kuva.hasAlphaChannel() ? QImage::Format_ARGB32
                                     : kuva.isGrayscale()   ? QImage::Format_Grayscale8
                                                            : QImage::Format_RGB32;
        kuva = std::move(kuva).convertToFormat(muoto);
    }
    if (muistiLoppui(epäonnistuneet, epäonnistuneitaEnnen))
        return kirjoita("M");
    // O still needs its closing V, while the M above ends the answer by itself.
    if (kuva.isNull())
        return kirjoita("O") && kirjoita("V");
    QByteArray otsake("K");
    lisääLuku(otsake, quint32(kuva.width()));
    lisääLuku(otsake, quint32(kuva.height()));
    otsake.append(char(kuva.format()));
    return kirjoita(otsake) && kirjoitaRivit(kuva, pikselinTavut(kuva.format()), kirjoita) && kirjoita("V");
}

} // namespace

// Doubles keep a huge product comparable: two sides of 4294967295 pixels give about 1.8e19, more
// than qint64 holds. Helper and reader both judge sizes here.
bool sallittuKoko(double leveys, double korkeus, qint64 enintään)
{
    return std::isfinite(leveys) && std::isfinite(korkeus) && leveys >= 1 && korkeus >= 1
           && leveys * korkeus <= double(enintään);
}

QByteArray pyynnönOtsake(Apulaji laji, const Sivurajat& rajat)
{
    QByteArray otsake(laji == Apulaji::pdf ? pdfTunniste : kuvaTunniste, sizeof pdfTunniste);
    lisääLuku(otsake, qint32(rajat.sivuja));
    lisääLuku(otsake, qint64(rajat.pikseleitäSivulla));
    lisääLuku(otsake, qint64(rajat.pikseleitäYhteensä));
    // An unset limit travels as 0, which vastaaPyyntöön() leaves unset again.
    lisääLuku(otsake, qint64(rajat.pikseleitäLuettaessa.value_or(0)));
    return otsake;
}

bool vastaaPyyntöön(const QByteArray& pyyntö, const std::function<bool(QByteArrayView)>& kirjoita,
                    const std::function<quint64()>& epäonnistuneet)
{
    const bool pdf = pyyntö.startsWith(QByteArrayView(pdfTunniste, sizeof pdfTunniste));
    if (pyyntö.size() < otsakkeenPituus || (!pdf && !pyyntö.startsWith(QByteArrayView(kuvaTunniste, sizeof kuvaTunniste))))
        return false;
    // The offsets 0, 4, 12 and 20 follow the order in which pyynnönOtsake() appends the fields.
    const char* luvut = pyyntö.constData() + sizeof pdfTunniste;
    Sivurajat rajat;
    // Numbers out of range are pulled in, not refused: 50 pages become 10, and a negative count
    // becomes 0.
    rajat.sivuja = std::clamp(qFromBigEndian<qint32>(luvut), 0, enintäänSivuja);
    rajat.pikseleitäSivulla = std::max<qint64>(0, qFromBigEndian<qint64>(luvut + 4));
    rajat.pikseleitäYhteensä = std::max<qint64>(0, qFromBigEndian<qint64>(luvut + 12));
    if (const qint64 luettaessa = qFromBigEndian<qint64>(luvut + 20); luettaessa > 0)
        rajat.pikseleitäLuettaessa = luettaessa;
    // The file where it lies in the request, not a copy of it.
    const QByteArray tiedosto =
        QByteArray::fromRawData(pyyntö.constData() + otsakkeenPituus, pyyntö.size() - otsakkeenPituus);
    if (pdf)
        piirräSivut(tiedosto, rajat, kirjoita, epäonnistuneet);
    else
        puraKuvaksi(tiedosto, rajat, kirjoita, epäonnistuneet);
    return true;
}

Sivuvastaus::Sivuvastaus(Apulaji laji, const Sivurajat& rajat)
    : m_laji(laji), m_sivuja(rajat.sivuja), m_pikseleitäSivulla(rajat.pikseleitäSivulla),
      m_jäljellä(rajat.pikseleitäYhteensä)
{
}

// Counts every message that stands for a page, a picture included, before the rest of it is read.
// With a limit of 10 the eleventh throws, and so does a page before L.
void Sivuvastaus::seuraavaSivu()
{
    if (!m_ladattu || ++m_annettuja > m_sivuja)
        throw Vastausvirhe();
}

void Sivuvastaus::aloitaSivu(QByteArrayView otsake)
{
    const quint32 leveys = qFromBigEndian<quint32>(otsake.data());
    const quint32 korkeus = qFromBigEndian<quint32>(otsake.data() + 4);
    // The helper renders pages this wide, or narrower for a page narrower
    // than a point; a picture keeps its own width.
    if ((m_laji == Apulaji::pdf && leveys > quint32(sivunLeveys))
        || !sallittuKoko(leveys, korkeus, std::min(m_pikseleitäSivulla, m_jäljellä)))
        throw Vastausvirhe();
    // char may be signed, hence the cast through quint8. A format that is not sent gives 0 bytes
    // below and is refused before an image is made of it.
    const int muoto = m_laji == Apulaji::pdf ? int(QImage::Format_RGBA8888_Premultiplied) : int(quint8(otsake[8]));
    const int tavuja = m_laji == Apulaji::pdf ? 4 : pikselinTavut(muoto);
    if (!tavuja)
        throw Vastausvirhe();
    m_sivu = QImage(int(leveys), int(korkeus), QImage::Format(muoto));
    if (m_sivu.isNull())
        throw std::bad_alloc();
    m_jäljellä -= qint64(leveys) * korkeus;
    m_rivinTavut = qsizetype(leveys) * tavuja;
    m_täytetty = 0;
}

// Call it until the piece is empty, since one piece may hold several messages. A page cut off by
// the end of a piece goes on in the next call from the state kept in the members.
Sivuvastaus::Viesti Sivuvastaus::lue(QByteArrayView& tavut)
{
    while (!tavut.isEmpty()) {
        if (m_valmis)
            throw Vastausvirhe();
        if (!m_sivuKesken) {
            const char laji = tavut.front();
            tavut = tavut.sliced(1);
            switch (laji) {
            case 'L':
                if (m_ladattu)
                    throw Vastausvirhe();
                m_ladattu = true;
                return Viesti::ladattu;
            case 'O':
                seuraavaSivu();
                return Viesti::ohitettu;
            case 'M':
                // Nothing may follow: the reading ends here.
                seuraavaSivu();
                m_valmis = true;
                return Viesti::muistiLoppui;
            case 'V':
                m_valmis = true;
                return Viesti::valmis;
            case 'S':
            case 'K':
                if ((laji == 'S') != (m_laji == Apulaji::pdf))
                    throw Vastausvirhe();
                seuraavaSivu();
                m_sivuKesken = true;
                m_otsake.clear();
                // A null m_sivu means that the header is still being gathered. An image that
                // nobody took must go, or the new page would skip its header.
                m_sivu = QImage();
                continue;
            default:
                throw Vastausvirhe();
            }
        }
        if (m_sivu.isNull()) {
            const qsizetype otsakkeenPituus = m_laji == Apulaji::pdf ? 8 : 9; // width, height (, format)
            // A header may be cut anywhere: after 5 of 8 bytes, the next call takes the missing 3.
            const qsizetype otettava = std::min(otsakkeenPituus - m_otsake.size(), tavut.size());
            m_otsake.append(tavut.first(otettava));
            tavut = tavut.sliced(otettava);
            if (m_otsake.size() < otsakkeenPituus)
                return Viesti::kesken;
            aloitaSivu(m_otsake);
        }
        // Row by row: the image's rows may be padded, the message's are not.
        const qint64 kaikki = qint64(m_rivinTavut) * m_sivu.height();
        while (!tavut.isEmpty() && m_täytetty < kaikki) {
            // With rows of 8000 bytes and 20000 bytes filled, writing goes on in row 2 at byte
            // 4000 and copies at most 4000 bytes before the next row.
            const int rivi = int(m_täytetty / m_rivinTavut);
            const qsizetype kohta = qsizetype(m_täytetty % m_rivinTavut);
            const qsizetype otettava = std::min(m_rivinTavut - kohta, tavut.size());
            std::memcpy(m_sivu.scanLine(rivi) + kohta, tavut.data(), size_t(otettava));
            m_täytetty += otettava;
            tavut = tavut.sliced(otettava);
        }
        if (m_täytetty == kaikki) {
            m_sivuKesken = false;
            return Viesti::sivu;
        }
    }
    return Viesti::kesken;
}

// Leaves a null image behind, so a second call gives nothing. Call it after a sivu message and
// before the next page starts.
QImage Sivuvastaus::otaSivu()
{
    return std::exchange(m_sivu, QImage());
}

} // namespace Nuottikuva
