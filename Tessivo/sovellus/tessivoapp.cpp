#include "Tessivo/sovellus/tessivoapp.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/perusta/aloituskansio.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/kaynnistys.h"
#include "Tessivo/perusta/tiedostotyypit.h"
#include "Tessivo/perusta/viimeisimmat.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Two paths name the same file when they lead to it by any links.
QString tunniste(const QString& polku)
{
    const QFileInfo tieto(polku);
    const QString kanoninen = tieto.canonicalFilePath();
    return kanoninen.isEmpty() ? tieto.absoluteFilePath() : kanoninen;
}

} // namespace

TessivoApp::TessivoApp(QObject* vanhempi) : QObject(vanhempi) {}

TessivoApp::~TessivoApp()
{
    if (!m_luettavat.isEmpty())
        QGuiApplication::restoreOverrideCursor();
    // Windows that still exist belong to the application's life only.
    const QList<DokumenttiIkkuna*> ikkunat = m_ikkunat;
    m_ikkunat.clear();
    for (DokumenttiIkkuna* ikkuna : ikkunat) {
        disconnect(ikkuna, nullptr, this, nullptr);
        delete ikkuna;
    }
}

bool TessivoApp::käynnistä(const QStringList& tiedostot)
{
    siirräOminaisuustaso();
    if (tiedostot.isEmpty()) {
        uusiKappale();
    } else {
        avaaTiedostot(tiedostot);
        // The program runs on only with a window: files that cannot be read
        // are passed over here until one opens or an import is being read.
        while (m_ikkunat.isEmpty() && m_luettavat.isEmpty() && !m_avattavat.isEmpty())
            avaaSeuraava();
    }
    return !m_ikkunat.isEmpty() || !m_luettavat.isEmpty();
}

DokumenttiIkkuna* TessivoApp::uusiKappale()
{
    return näytä(Dokumentti::uusi());
}

DokumenttiIkkuna* TessivoApp::avaa(const QString& polku, QWidget* isäntä)
{
    if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku)) {
        auki->showNormal();
        auki->raise();
        auki->activateWindow();
        return auki;
    }
    // Converting a foreign file can take long for a large or hostile one: it
    // is read on a worker thread, as the import menu's files are, and its
    // window opens when it is done, while every window stays responsive.
    if (Tiedostotyypit::onTuontityyppi(Tiedostotyypit::tyyppi(QFileInfo(polku).fileName()))) {
        avaaTaustalla(polku, isäntä);
        return nullptr;
    }
    return avattu(polku, Dokumentti::lue(polku), isäntä);
}

void TessivoApp::avaaTaustalla(const QString& polku, QWidget* isäntä)
{
    const QString avain = tunniste(polku);
    if (m_luettavat.contains(avain))
        return;
    if (m_luettavat.isEmpty())
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_luettavat.insert(avain);
    taustalla(
        this, [polku] { return Dokumentti::lue(polku); },
        [this, polku, avain, isäntä = QPointer<QWidget>(isäntä)](const std::variant<SarvuDokumentti, Syötevirhe>& tulos) {
            m_luettavat.remove(avain);
            if (m_luettavat.isEmpty())
                QGuiApplication::restoreOverrideCursor();
            // Opened meanwhile under another name of the same file.
            if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku))
                auki->raise();
            else
                avattu(polku, tulos, isäntä.data());
            // Started with only files that could not be read: nothing is left open.
            if (m_ikkunat.isEmpty() && m_luettavat.isEmpty() && m_avattavat.isEmpty())
                Q_EMIT viimeinenSuljettu();
        });
}

DokumenttiIkkuna* TessivoApp::avattu(const QString& polku, const std::variant<SarvuDokumentti, Syötevirhe>& tulos,
                                     QWidget* isäntä)
{
    if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos)) {
        if (!QFileInfo::exists(polku))
            Viimeisimmat::poista(polku);
        Vuorovaikutus::nykyinen().ilmoita(isäntä, {virhe->viesti(), virhe->ohje(), QFileInfo(polku).absoluteFilePath()});
        return nullptr;
    }
    DokumenttiIkkuna* ikkuna =
        näytä(new Dokumentti(std::get<SarvuDokumentti>(tulos), QFileInfo(polku).absoluteFilePath()));
    Viimeisimmat::lisää(polku);
    return ikkuna;
}

void TessivoApp::avaaTiedostot(const QStringList& polut, QWidget* isäntä)
{
    if (polut.size() > enintäänAvattavia)
        Vuorovaikutus::nykyinen().ilmoita(
            isäntä, {tessivoteksti("Avataan vain %1 ensimmäistä tiedostoa.", enintäänAvattavia),
                     tessivoteksti("Avaamatta jäi %1 tiedostoa. Avaa ne pienempinä erinä.",
                                   polut.size() - enintäänAvattavia)});
    const bool jonoKäynnissä = !m_avattavat.isEmpty();
    m_avattavat += polut.mid(0, enintäänAvattavia);
    m_avausisäntä = isäntä;
    if (!jonoKäynnissä)
        avaaSeuraava();
}

void TessivoApp::avaaSeuraava()
{
    if (m_avattavat.isEmpty())
        return;
    avaa(m_avattavat.takeFirst(), m_avausisäntä);
    // The next one after the events that wait, so that the window just made
    // shows and the program answers between the files.
    if (!m_avattavat.isEmpty())
        QTimer::singleShot(0, this, &TessivoApp::avaaSeuraava);
}

void TessivoApp::valitseJaAvaa(QWidget* isäntä)
{
    avaaTiedostot(Vuorovaikutus::nykyinen().valitseAvattavat(isäntä, aloituskansio(std::nullopt),
                                                            Tiedostotyypit::avaussuodatin()),
                  isäntä);
}

bool TessivoApp::lopeta()
{
    // Newest first, as they stand on the screen; each changed song is asked about.
    const QList<DokumenttiIkkuna*> ikkunat = m_ikkunat;
    for (auto i = ikkunat.crbegin(); i != ikkunat.crend(); ++i)
        if (m_ikkunat.contains(*i) && !(*i)->close())
            return false;
    return true;
}

bool TessivoApp::kysyMuutetut()
{
    const QList<DokumenttiIkkuna*> ikkunat = m_ikkunat;
    for (DokumenttiIkkuna* ikkuna : ikkunat)
        if (!ikkuna->voiSulkea())
            return false;
    return true;
}

DokumenttiIkkuna* TessivoApp::ikkunaTiedostolle(const QString& polku) const
{
    const QString haettu = tunniste(polku);
    for (DokumenttiIkkuna* ikkuna : m_ikkunat)
        if (const std::optional<QString>& oma = ikkuna->dokumentti().polku(); oma && tunniste(*oma) == haettu)
            return ikkuna;
    return nullptr;
}

std::optional<QStringList> TessivoApp::tallennaUudelleenkäynnistystä()
{
    QStringList avattavat;
    for (DokumenttiIkkuna* ikkuna : m_ikkunat) {
        Dokumentti& dokumentti = ikkuna->dokumentti();
        if (dokumentti.onMuokattu()) {
            ikkuna->raise();
            if (!ikkuna->tallenna())
                return std::nullopt;
        }
        if (dokumentti.polku())
            avattavat.append(*dokumentti.polku());
    }
    return avattavat;
}

DokumenttiIkkuna* TessivoApp::näytä(Dokumentti* dokumentti)
{
    auto* ikkuna = new DokumenttiIkkuna(*this, dokumentti);
    m_ikkunat.append(ikkuna);
    connect(ikkuna, &QObject::destroyed, this, [this, ikkuna] {
        m_ikkunat.removeAll(ikkuna);
        if (m_ikkunat.isEmpty())
            Q_EMIT viimeinenSuljettu();
    });
    // A new window stands a little below and right of the active one.
    if (m_ikkunat.size() > 1)
        if (QWidget* edellinen = m_ikkunat.at(m_ikkunat.size() - 2))
            ikkuna->move(edellinen->pos() + QPoint(28, 28));
    ikkuna->show();
    ikkuna->raise();
    ikkuna->activateWindow();
    return ikkuna;
}
