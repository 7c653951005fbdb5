#include "Tessivo/jakaminen/skannaus.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/taustatyo.h"

#include <QBuffer>
#include <QProgressDialog>

#include <array>

namespace {

using Tulos = std::variant<std::monostate, Kuvatoimitus, Syötevirhe>;

// Whether the page holds no marks at all: hardly a pixel stands clearly
// darker than the paper (the median tone). A scanner that stops early, or
// one scanned with nothing on its glass, gives such a page; handing it on
// would open a sheet with nothing in it and advice about photographs.
bool tyhjäSivu(const QImage& kuva)
{
    const QImage harmaa = kuva.convertToFormat(QImage::Format_Grayscale8);
    const qint64 pikseleitä = qint64(harmaa.width()) * harmaa.height();
    if (pikseleitä == 0)
        return true;
    std::array<qint64, 256> määrät{};
    for (int y = 0; y < harmaa.height(); ++y) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            ++määrät[rivi[x]];
    }
    int paperi = 0;
    for (qint64 kertymä = 0; paperi < 255 && (kertymä += määrät[paperi]) * 2 < pikseleitä;)
        ++paperi;
    // Ink stands a third of the scale below the paper; a few specks of dust do not count.
    constexpr int ero = 85;
    qint64 mustetta = 0;
    for (int taso = 0; taso + ero <= paperi; ++taso)
        mustetta += määrät[taso];
    return mustetta * 10000 < pikseleitä;
}

// Runs on the scanning thread: the page, encoded as PNG there too, so the
// main thread only hands it over.
Tulos skannaaSivu(const std::shared_ptr<Skanneri>& skanneri, const Skannauslaite& laite,
                  const Skannausasetukset& asetukset, const Skanneri::Edistyminen& edistyminen,
                  const std::atomic_bool& peruttu)
{
    try {
        const std::optional<QImage> kuva = skanneri->skannaa(laite.tunnus, asetukset, edistyminen, peruttu);
        if (!kuva || peruttu)
            return std::monostate{};
        if (tyhjäSivu(*kuva))
            return Syötevirhe(tessivoteksti("Skannatulla sivulla ei ole mitään luettavaa."),
                              tessivoteksti("Aseta sivu skannerin lasille tekstipuoli alaspäin ja skannaa uudelleen."));
        QByteArray png;
        QBuffer puskuri(&png);
        if (!puskuri.open(QIODevice::WriteOnly) || !kuva->save(&puskuri, "PNG"))
            throw std::bad_alloc();
        return Kuvatoimitus{.tavut = png, .tyyppi = QStringLiteral("image/png"), .tiedosto = std::nullopt, .skannattu = true};
    } catch (const Syötevirhe& virhe) {
        return virhe;
    } catch (const std::bad_alloc&) {
        return Syötevirhe(tessivoteksti("Skannaukseen ei riittänyt muistia."),
                          tessivoteksti("Sulje muita ohjelmia ja yritä uudelleen."));
    }
}

} // namespace

Skannaus::Skannaus(QWidget& isäntä, Vastaanotto vastaanota)
    : QObject(&isäntä), m_isäntä(isäntä), m_vastaanota(std::move(vastaanota))
{
}

Skannaus::~Skannaus()
{
    *m_peruttu = true;
}

Skannaus* Skannaus::aloita(QWidget& isäntä, const Skannauslaite& laite, Vastaanotto vastaanota,
                           const Skannausasetukset& asetukset)
{
    auto* skannaus = new Skannaus(isäntä, std::move(vastaanota));
    auto* odotus = new QProgressDialog(tessivoteksti("Skannataan sivua skannerilla %1…", laite.nimi),
                                       tessivoteksti("Peruuta"), 0, 0, &isäntä);
    odotus->setObjectName(QStringLiteral("skannaus.odotus"));
    odotus->setWindowTitle(tessivoteksti("Skannaus"));
    odotus->setWindowModality(Qt::WindowModal);
    odotus->setMinimumDuration(0);
    odotus->setAutoClose(false);
    odotus->setAutoReset(false);
    skannaus->m_odotus = odotus;
    connect(odotus, &QProgressDialog::canceled, skannaus, &Skannaus::peru);
    odotus->show();

    // Each report travels to the main thread on its own; a late one finds the scan gone.
    QPointer<Skannaus> tämä(skannaus);
    Skanneri::Edistyminen edistyminen = [tämä](int prosenttia) {
        QMetaObject::invokeMethod(tämä.get(), [tämä, prosenttia] {
            if (tämä)
                tämä->edistyi(prosenttia);
        }, Qt::QueuedConnection);
    };
    // A thread of its own: a scan can take a minute, which a pool thread
    // should not spend waiting.
    taustalla(skannaus, Säie::oma(),
              [skanneri = Skanneri::jaettu(), laite, asetukset, edistyminen, peruttu = skannaus->m_peruttu] {
                  return skannaaSivu(skanneri, laite, asetukset, edistyminen, *peruttu);
              },
              [skannaus](const Tulos& tulos) { skannaus->valmis(tulos); });
    return skannaus;
}

QProgressDialog* Skannaus::odotus() const
{
    return m_odotus;
}

void Skannaus::edistyi(int prosenttia)
{
    if (!m_odotus || *m_peruttu)
        return;
    m_odotus->setRange(0, 100);
    m_odotus->setValue(prosenttia);
}

void Skannaus::peru()
{
    if (*m_peruttu)
        return;
    *m_peruttu = true;
    if (m_odotus) {
        m_odotus->disconnect(this);
        m_odotus->hide();
        m_odotus->deleteLater();
    }
    Q_EMIT paattyi();
    // The scanning thread ends on its own; its answer finds no receiver.
    deleteLater();
}

void Skannaus::valmis(const Tulos& tulos)
{
    if (*m_peruttu)
        return;
    *m_peruttu = true;
    // Gone before the alert or the sheet's own work: they may run event loops.
    if (QProgressDialog* odotus = m_odotus) {
        odotus->disconnect(this);
        odotus->hide();
        odotus->deleteLater();
    }
    if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos))
        Vuorovaikutus::nykyinen().ilmoita(&m_isäntä, {virhe->viesti(), virhe->ohje()});
    else if (const Kuvatoimitus* kuva = std::get_if<Kuvatoimitus>(&tulos); kuva && m_vastaanota)
        m_vastaanota(*kuva);
    Q_EMIT paattyi();
    deleteLater();
}
