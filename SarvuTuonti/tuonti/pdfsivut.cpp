#include "SarvuTuonti/tuonti/pdfsivut.h"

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

constexpr char tunniste[4] = {'T', 'P', 'S', '1'};
constexpr qsizetype otsakkeenPituus = sizeof tunniste + 4 + 8 + 8;
constexpr qsizetype sivunOtsake = 8; // width and height

template <class T>
void lisääLuku(QByteArray& kohde, T luku)
{
    char tavut[sizeof(T)];
    qToBigEndian(luku, tavut);
    kohde.append(tavut, sizeof(T));
}

// The helper's work once the request is read.
bool piirräSivut(const QByteArray& pdf, const Sivurajat& rajat, const std::function<bool(QByteArrayView)>& kirjoita)
{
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
    const int sivuja = std::min(std::max(asiakirja.pageCount(), 1), rajat.sivuja);
    for (int sivu = 0; sivu < sivuja; ++sivu) {
        const QSizeF koko = asiakirja.pagePointSize(sivu);
        const double mittakaava = sivunLeveys / std::max(1.0, koko.width());
        const double leveys = std::trunc(koko.width() * mittakaava);
        const double korkeus = std::trunc(koko.height() * mittakaava);
        QImage valkoinen;
        if (koko.isValid() && sallittuKoko(leveys, korkeus, std::min(rajat.pikseleitäSivulla, jäljellä))) {
            QImage piirretty = asiakirja.render(sivu, QSize(int(leveys), int(korkeus)));
            if (!piirretty.isNull()) {
                // White under the page in the page's own pixels: a second
                // image of the page would double the helper's largest need.
                QPainter valkaisu(&piirretty);
                valkaisu.setCompositionMode(QPainter::CompositionMode_DestinationOver);
                valkaisu.fillRect(piirretty.rect(), Qt::white);
                valkaisu.end();
                valkoinen = std::move(piirretty).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
            }
        }
        if (valkoinen.isNull()) {
            if (!kirjoita("O"))
                return false;
            continue;
        }
        jäljellä -= qint64(valkoinen.width()) * valkoinen.height();
        QByteArray otsake("S");
        lisääLuku(otsake, quint32(valkoinen.width()));
        lisääLuku(otsake, quint32(valkoinen.height()));
        if (!kirjoita(otsake))
            return false;
        for (int y = 0; y < valkoinen.height(); ++y)
            if (!kirjoita(QByteArrayView(valkoinen.constScanLine(y), qsizetype(valkoinen.width()) * 4)))
                return false;
    }
    return kirjoita("V");
}

} // namespace

bool sallittuKoko(double leveys, double korkeus, qint64 enintään)
{
    return std::isfinite(leveys) && std::isfinite(korkeus) && leveys >= 1 && korkeus >= 1
           && leveys * korkeus <= double(enintään);
}

QByteArray pyynnönOtsake(const Sivurajat& rajat)
{
    QByteArray otsake(tunniste, sizeof tunniste);
    lisääLuku(otsake, qint32(rajat.sivuja));
    lisääLuku(otsake, qint64(rajat.pikseleitäSivulla));
    lisääLuku(otsake, qint64(rajat.pikseleitäYhteensä));
    return otsake;
}

bool vastaaPdfPyyntöön(const QByteArray& pyyntö, const std::function<bool(QByteArrayView)>& kirjoita)
{
    if (pyyntö.size() < otsakkeenPituus || !pyyntö.startsWith(QByteArrayView(tunniste, sizeof tunniste)))
        return false;
    const char* luvut = pyyntö.constData() + sizeof tunniste;
    Sivurajat rajat;
    rajat.sivuja = std::clamp(qFromBigEndian<qint32>(luvut), 0, enintäänSivuja);
    rajat.pikseleitäSivulla = std::max<qint64>(0, qFromBigEndian<qint64>(luvut + 4));
    rajat.pikseleitäYhteensä = std::max<qint64>(0, qFromBigEndian<qint64>(luvut + 12));
    // The document where it lies in the request, not a copy of it.
    piirräSivut(QByteArray::fromRawData(pyyntö.constData() + otsakkeenPituus, pyyntö.size() - otsakkeenPituus), rajat,
                kirjoita);
    return true;
}

Sivuvastaus::Sivuvastaus(const Sivurajat& rajat)
    : m_sivuja(rajat.sivuja), m_pikseleitäSivulla(rajat.pikseleitäSivulla), m_jäljellä(rajat.pikseleitäYhteensä)
{
}

void Sivuvastaus::seuraavaSivu()
{
    if (!m_ladattu || ++m_annettuja > m_sivuja)
        throw Vastausvirhe();
}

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
            case 'V':
                m_valmis = true;
                return Viesti::valmis;
            case 'S':
                seuraavaSivu();
                m_sivuKesken = true;
                m_otsake.clear();
                m_sivu = QImage();
                continue;
            default:
                throw Vastausvirhe();
            }
        }
        if (m_sivu.isNull()) {
            const qsizetype otettava = std::min(sivunOtsake - m_otsake.size(), tavut.size());
            m_otsake.append(tavut.first(otettava));
            tavut = tavut.sliced(otettava);
            if (m_otsake.size() < sivunOtsake)
                return Viesti::kesken;
            const quint32 leveys = qFromBigEndian<quint32>(m_otsake.constData());
            const quint32 korkeus = qFromBigEndian<quint32>(m_otsake.constData() + 4);
            // The helper renders pages this wide, or narrower for a page
            // narrower than a point.
            if (leveys > quint32(sivunLeveys)
                || !sallittuKoko(leveys, korkeus, std::min(m_pikseleitäSivulla, m_jäljellä)))
                throw Vastausvirhe();
            m_sivu = QImage(int(leveys), int(korkeus), QImage::Format_RGBA8888_Premultiplied);
            if (m_sivu.isNull())
                throw std::bad_alloc();
            m_jäljellä -= qint64(leveys) * korkeus;
            m_täytetty = 0;
        }
        // Rows of four-byte pixels need no padding: the bits are one run.
        const qsizetype otettava = std::min(m_sivu.sizeInBytes() - m_täytetty, tavut.size());
        std::memcpy(m_sivu.bits() + m_täytetty, tavut.data(), size_t(otettava));
        m_täytetty += otettava;
        tavut = tavut.sliced(otettava);
        if (m_täytetty == m_sivu.sizeInBytes()) {
            m_sivuKesken = false;
            return Viesti::sivu;
        }
    }
    return Viesti::kesken;
}

QImage Sivuvastaus::otaSivu()
{
    return std::exchange(m_sivu, QImage());
}

} // namespace Nuottikuva
