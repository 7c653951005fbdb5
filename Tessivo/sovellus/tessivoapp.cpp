#include "Tessivo/sovellus/tessivoapp.h"

#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/jakaminen/tuontiodotus.h"
#include "Tessivo/perusta/aloituskansio.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/lukusuoja.h"
#include "Tessivo/perusta/palautusajastin.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/kaynnistys.h"
#include "Tessivo/sovellus/maalausvahti.h"
#include "Tessivo/perusta/tiedostotyypit.h"
#include "Tessivo/perusta/viimeisimmat.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// Copies that a run left but that cannot be read are told once, with where
// they are kept; the offers of the others follow.
void kerroVahingoittuneista(const QStringList& tiedostot)
{
    if (tiedostot.isEmpty())
        return;
    const bool yksi = tiedostot.size() == 1;
    Vuorovaikutus::nykyinen().ilmoita(
        nullptr, {yksi ? tessivoteksti("Palautuskopiota ei voitu lukea.")
                       : tessivoteksti("%1 palautuskopiota ei voitu lukea.", tiedostot.size()),
                  tessivoteksti("Kopio on vioittunut, joten siitä ei voi palauttaa kappaletta. Sitä ei poistettu: se on siirretty talteen, eikä siitä kysytä uudelleen."),
                  QDir::toNativeSeparators(yksi ? tiedostot.front() : QFileInfo(tiedostot.front()).absolutePath())});
}

// Why no recovery copies are made in this run, told over the first song
// window: what is in the way, where, and what to do.
Ilmoitus palautusesteenIlmoitus(const Palautuskopiot::Este& este)
{
    using Laji = Palautuskopiot::Este::Laji;
    const QString polku = QDir::toNativeSeparators(este.polku);
    QString syy;
    switch (este.laji) {
    case Laji::tiedosto:
        syy = tessivoteksti("Kansion paikalla on tiedosto: %1. Siirrä tiedosto muualle tai aseta XDG_STATE_HOME osoittamaan kansioon, ja käynnistä Tessivo uudelleen.", polku);
        break;
    case Laji::linkki:
        syy = tessivoteksti("Kansio %1 on symbolinen linkki. Korvaa linkki tavallisella kansiolla ja käynnistä Tessivo uudelleen.", polku);
        break;
    case Laji::toisen:
        syy = tessivoteksti("Kansio %1 kuuluu toiselle käyttäjälle. Poista kansio tai ota se omaksesi (chown), ja käynnistä Tessivo uudelleen.", polku);
        break;
    case Laji::eiVoitu:
        syy = tessivoteksti("Kansiota %1 ei voitu luoda tai käyttää. Tarkista kansion oikeudet ja levyn vapaa tila, ja käynnistä Tessivo uudelleen.", polku);
        break;
    }
    return {tessivoteksti("Tessivo ei voi tehdä kappaleista palautuskopioita."),
            syy + u' ' + tessivoteksti("Siihen asti muutokset säilyvät vain, kun tallennat kappaleen."), std::nullopt};
}

} // namespace

TessivoApp::TessivoApp(QObject* vanhempi)
    : QObject(vanhempi),
      m_lukija([](const QString& polku, const std::atomic_bool& peruttu) { return Dokumentti::lue(polku, &peruttu); })
{
}

TessivoApp::~TessivoApp()
{
    // A file still being read is read no further: the program does not run
    // on for a window that will never open.
    m_avausPeruttu->store(true);
    if (m_odottaa)
        QGuiApplication::restoreOverrideCursor();
    delete m_odotus.data();
    // Windows that still exist belong to the application's life only.
    const QList<DokumenttiIkkuna*> ikkunat = m_ikkunat;
    m_ikkunat.clear();
    for (DokumenttiIkkuna* ikkuna : ikkunat) {
        disconnect(ikkuna, nullptr, this, nullptr);
        delete ikkuna;
    }
}

void TessivoApp::asetaLukija(Kappaleenlukija lukija)
{
    m_lukija = std::move(lukija);
}

bool TessivoApp::käynnistä(const QStringList& tiedostot)
{
    siirräOminaisuustaso();
    const int palautettuja = tarjoaPalautukset();
    if (tiedostot.isEmpty() && palautettuja == 0)
        uusiKappale();
    else
        avaaTiedostot(tiedostot);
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
    // Reading a large or hostile file can take long: it is read on a worker
    // thread, as the import menu's files are, and its window opens when it
    // is done, while every window stays responsive.
    avaaTaustalla(polku, isäntä);
    return nullptr;
}

void TessivoApp::aloitaOdotus(QWidget* isäntä, qint64 tavuja)
{
    if (!m_odottaa) {
        m_odottaa = true;
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        // One indicator for all the files being read; it shows only when the
        // reading outlasts a moment, and its cancel drops them all.
        m_odotus = new Tuontiodotus(Tuontiodotus::oletusviive, isäntä, tessivoteksti("Avataan kappaletta…"));
        connect(m_odotus, &Tuontiodotus::peruttu, this, &TessivoApp::peruAvaus);
    }
    // A file this large takes that moment to read even on a fast machine:
    // waiting for the delay would only leave the screen empty meanwhile.
    constexpr qint64 hetiNäkyviin = 8 * 1024 * 1024;
    if (tavuja >= hetiNäkyviin && m_odotus)
        m_odotus->naytaHeti();
}

void TessivoApp::avaaTaustalla(const QString& polku, QWidget* isäntä)
{
    const QString avain = tiedostotunniste(polku);
    if (m_luettavat.contains(avain))
        return;
    aloitaOdotus(isäntä, QFileInfo(polku).size());
    m_luettavat.insert(avain);
    taustalla(
        this, Taustatyö::avaus, [lukija = m_lukija, polku, peruttu = m_avausPeruttu] { return lukija(polku, *peruttu); },
        [this, polku, avain, isäntä = QPointer<QWidget>(isäntä),
         peruttu = m_avausPeruttu](std::variant<Dokumentti::Luettu, Syötevirhe> tulos) {
            // Reads of a cancelled round are dropped.
            if (peruttu->load())
                return;
            m_luettavat.remove(avain);
            if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku)) {
                // Opened meanwhile under another name of the same file.
                lopetaOdotusJosValmis();
                auki->raise();
            } else if (std::holds_alternative<Syötevirhe>(tulos)) {
                lopetaOdotusJosValmis();
                avattu(polku, std::move(tulos), isäntä.data());
            } else {
                const bool pitkä = pitkäAsetella(std::get<Dokumentti::Luettu>(tulos).arvo.tiedosto.kappale);
                näytäOdottaen(pitkä, [this, polku, isäntä, tulos = std::move(tulos)]() mutable -> DokumenttiIkkuna* {
                    if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku)) {
                        auki->raise();
                        return nullptr;
                    }
                    return avattu(polku, std::move(tulos), isäntä.data());
                });
            }
            if (m_luettavat.isEmpty() && !m_avattavat.isEmpty())
                QTimer::singleShot(0, this, &TessivoApp::avaaSeuraava);
            // Started with only files that could not be read: nothing is left open.
            lopetaJosTyhjä();
        });
}

void TessivoApp::näytäOdottaen(bool pitkäAsetella, std::function<DokumenttiIkkuna*()> näytä)
{
    const auto rakenna = [this, kierros = m_avausPeruttu](const std::function<DokumenttiIkkuna*()>& näytä) {
        DokumenttiIkkuna* ikkuna = näytä();
        if (!ikkuna) {
            lopetaOdotusJosValmis();
            return;
        }
        // The busy window stays up until the song window has painted its
        // page: while a long song is laid out, the screen shows the one
        // until the other is there.
        ++m_maalaamatta;
        Maalausvahti::odota(ikkuna->sivu()->sivu(), [this, kierros] {
            if (kierros->load())
                return;
            --m_maalaamatta;
            lopetaOdotusJosValmis();
        });
    };
    // A song read too quickly for the busy window but long to lay out shows
    // it first, and the window is built once it is on the screen; Cancel
    // there still leaves no window.
    if (m_odotus && !m_odotus->isVisible() && pitkäAsetella) {
        m_odotus->naytaHeti();
        ++m_rakentamatta;
        Maalausvahti::odota(m_odotus, [this, kierros = m_avausPeruttu, näytä = std::move(näytä), rakenna] {
            if (kierros->load())
                return;
            --m_rakentamatta;
            rakenna(näytä);
            lopetaJosTyhjä();
        });
        return;
    }
    // Too late now for one not shown yet: it would come over the new window.
    if (m_odotus)
        m_odotus->alaNayta();
    rakenna(näytä);
}

bool TessivoApp::pitkäAsetella(const Kappale& kappale)
{
    // About a tenth of a second of laying out on a slow core.
    constexpr qsizetype paljon = 20'000;
    return Kappaleenkoko::laske(kappale).tapahtumia >= paljon;
}

void TessivoApp::lopetaOdotusJosValmis()
{
    if (!m_odottaa || !m_luettavat.isEmpty() || m_rakentamatta > 0 || m_maalaamatta > 0)
        return;
    m_odottaa = false;
    QGuiApplication::restoreOverrideCursor();
    // Gone before any alert: a hidden indicator whose delay ran on would
    // show over it and take its keys.
    delete m_odotus.data();
}

void TessivoApp::peruAvaus()
{
    // The reading under way stops at its next step, and what it gives is
    // dropped, as is a song whose window waits to be built; the next round
    // has a flag of its own. A window already built stays.
    m_avausPeruttu->store(true);
    m_avausPeruttu = std::make_shared<std::atomic_bool>(false);
    m_avattavat.clear();
    m_luettavat.clear();
    m_rakentamatta = 0;
    m_maalaamatta = 0;
    // The recovery copies not read stay for the next start.
    if (std::exchange(m_kopioitaLuetaan, 0) > 0)
        Palautuskopiot::jaettu().siivoa();
    lopetaOdotusJosValmis();
    lopetaJosTyhjä();
}

void TessivoApp::lopetaJosTyhjä()
{
    if (m_ikkunat.isEmpty() && !avataan())
        Q_EMIT viimeinenSuljettu();
}

DokumenttiIkkuna* TessivoApp::avattu(const QString& polku, std::variant<Dokumentti::Luettu, Syötevirhe> tulos,
                                     QWidget* isäntä)
{
    if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos)) {
        if (!QFileInfo::exists(polku))
            Viimeisimmat::poista(polku);
        Vuorovaikutus::nykyinen().ilmoita(isäntä, {virhe->viesti(), virhe->ohje(), QFileInfo(polku).absoluteFilePath()});
        return nullptr;
    }
    DokumenttiIkkuna* ikkuna = näytä(Dokumentti::luetusta(std::get<Dokumentti::Luettu>(std::move(tulos)), polku));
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
    const bool jonoKäynnissä = !m_avattavat.isEmpty() || !m_luettavat.isEmpty();
    m_avattavat += polut.mid(0, enintäänAvattavia);
    m_avausisäntä = isäntä;
    if (!jonoKäynnissä)
        avaaSeuraava();
}

void TessivoApp::avaaSeuraava()
{
    // One file is read at a time: the next waits until the window of the one
    // before it is up, so the memory of many large files is never needed at once.
    while (!m_avattavat.isEmpty() && m_luettavat.isEmpty())
        avaa(m_avattavat.takeFirst(), m_avausisäntä);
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
    const QString haettu = tiedostotunniste(polku);
    for (DokumenttiIkkuna* ikkuna : m_ikkunat)
        if (const std::optional<QString>& oma = ikkuna->dokumentti().polku(); oma && tiedostotunniste(*oma) == haettu)
            return ikkuna;
    return nullptr;
}

std::optional<QStringList> TessivoApp::tallennaUudelleenkäynnistystä()
{
    QStringList avattavat;
    for (DokumenttiIkkuna* ikkuna : m_ikkunat) {
        Dokumentti& dokumentti = ikkuna->dokumentti();
        // Words in an open lyrics field are saved with the song.
        if (!dokumentti.viimeistele())
            return std::nullopt;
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

int TessivoApp::tarjoaPalautukset()
{
    Palautuskopiot& kopiot = Palautuskopiot::jaettu();
    int avattavia = 0;
    const QList<Palautuskopiot::Jäänyt> jääneet = kopiot.jääneet();
    kerroVahingoittuneista(kopiot.vahingoittuneet());
    for (const Palautuskopiot::Jäänyt& jäänyt : jääneet) {
        const Palautuskopio& kopio = jäänyt.kopio;
        const Palautus kysymys{.kappaleenNimi = kopio.nimi,
                               .aika = kopio.aika,
                               .tiedosto = kopio.polku};
        switch (Vuorovaikutus::nykyinen().kysyPalautus(nullptr, kysymys)) {
        case Palautusvastaus::myöhemmin: continue;
        case Palautusvastaus::hylkää: Palautuskopiot::hylkää(jäänyt); continue;
        case Palautusvastaus::avaa: break;
        }
        avaaKopio(jäänyt);
        ++avattavia;
    }
    // The folders of the copies being read stay held until they are in.
    if (m_kopioitaLuetaan == 0)
        kopiot.siivoa();
    return avattavia;
}

void TessivoApp::avaaKopio(const Palautuskopiot::Jäänyt& jäänyt)
{
    // A copy is as long as its song: it is read on a worker thread, as a song
    // file is, with the same busy window and Cancel. A cancelled one stays
    // where it was, offered again at the next start.
    const QString avain = QStringLiteral("palautuskopio:") + jäänyt.tiedosto;
    aloitaOdotus(nullptr, jäänyt.kopio.kappaletiedosto.size());
    m_luettavat.insert(avain);
    ++m_kopioitaLuetaan;
    const QByteArray tavut = jäänyt.kopio.kappaletiedosto;
    const QString nimi = QFileInfo(jäänyt.tiedosto).fileName();
    taustalla(
        this, Taustatyö::avaus,
        [tavut, nimi, peruttu = m_avausPeruttu]() -> std::variant<SarvuDokumentti, Syötevirhe> {
            if (peruttu->load())
                return lukukelvotonTiedosto(nimi);
            return lukusuojattu([&] { return SarvuDokumentti::lue(tavut, Tiedostotyyppi::sarvukappale, QString()); },
                                lukukelvotonTiedosto(nimi));
        },
        [this, avain, jäänyt, peruttu = m_avausPeruttu](std::variant<SarvuDokumentti, Syötevirhe> luettu) {
            if (peruttu->load())
                return;
            m_luettavat.remove(avain);
            if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&luettu)) {
                kopioLuettu();
                lopetaOdotusJosValmis();
                // Kept where it is: nothing is thrown away that the user did not.
                Vuorovaikutus::nykyinen().ilmoita(
                    nullptr, {tessivoteksti("Palautuskopiota ei voitu avata."), virhe->viesti(), jäänyt.tiedosto});
                // A start left with nothing to show opens a new song, as
                // without the copy.
                if (m_ikkunat.isEmpty() && !avataan())
                    uusiKappale();
            } else {
                const bool pitkä = pitkäAsetella(std::get<SarvuDokumentti>(luettu).tiedosto.kappale);
                näytäOdottaen(pitkä, [this, jäänyt, luettu = std::move(luettu)]() mutable -> DokumenttiIkkuna* {
                    // The song as it was, tied to its file, with its changes unsaved.
                    const Palautuskopio& kopio = jäänyt.kopio;
                    auto* dokumentti = new Dokumentti(std::get<SarvuDokumentti>(std::move(luettu)), kopio.polku);
                    dokumentti->asetaLevytila(kopio.levyllä);
                    dokumentti->merkitseMuutetuksi();
                    DokumenttiIkkuna* ikkuna = näytä(dokumentti, Palautuskopiot::jaettu().otaHaltuun(jäänyt));
                    kopioLuettu();
                    return ikkuna;
                });
            }
            if (m_luettavat.isEmpty() && !m_avattavat.isEmpty())
                QTimer::singleShot(0, this, &TessivoApp::avaaSeuraava);
            lopetaJosTyhjä();
        });
}

void TessivoApp::kopioLuettu()
{
    if (m_kopioitaLuetaan > 0 && --m_kopioitaLuetaan == 0)
        Palautuskopiot::jaettu().siivoa();
}

DokumenttiIkkuna* TessivoApp::näytä(Dokumentti* dokumentti, std::optional<QString> palautustunnus)
{
    auto* kopioija = new Palautusajastin(*dokumentti, Palautuskopiot::jaettu(), {.tunnus = std::move(palautustunnus)});
    auto* ikkuna = new DokumenttiIkkuna(*this, dokumentti);
    kopioija->kerroEpäonnistumisesta(ikkuna);
    const bool ensimmäinen = !std::exchange(m_näyttänyt, true);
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
    // Once a run, over the window the user works in, once it is up: its
    // changes will have no recovery copy.
    if (const std::optional<Palautuskopiot::Este>& este = Palautuskopiot::jaettu().este(); ensimmäinen && este)
        QTimer::singleShot(0, ikkuna, [ikkuna, ilmoitus = palautusesteenIlmoitus(*este)] {
            Vuorovaikutus::nykyinen().ilmoita(ikkuna, ilmoitus);
        });
    return ikkuna;
}
