#include "Tessivo/sovellus/tessivoapp.h"

#include "SarvuPiirto/piirto/fontit.h"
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
#include "Tessivo/sovellus/piilomitoitus.h"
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
      m_lukija([](const QString& polku, const std::atomic_bool& peruttu) { return Dokumentti::lue(polku, &peruttu); }),
      m_asettelija([](const Kappale& kappale, const Sivuvalinnat& valinnat, const std::atomic_bool& peruttu) {
          return Ennakkoasettelu::tee(kappale, valinnat, peruttu);
      })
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
    // A window whose page is still being laid out never shows.
    poistaPiilossa();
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

void TessivoApp::asetaAsettelija(Sivunasettelija asettelija)
{
    m_asettelija = std::move(asettelija);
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
    return näytä(new DokumenttiIkkuna(*this, Dokumentti::uusi()));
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
            } else if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos)) {
                lopetaOdotusJosValmis();
                kerroLukuvirhe(polku, *virhe, isäntä.data());
            } else {
                Dokumentti::Luettu luettu = std::get<Dokumentti::Luettu>(std::move(tulos));
                const bool pitkä = pitkäAsetella(luettu.arvo.tiedosto.kappale);
                näytäOdottaen(
                    pitkä,
                    [this, polku, luettu = std::move(luettu)]() mutable -> DokumenttiIkkuna* {
                        if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku)) {
                            auki->raise();
                            return nullptr;
                        }
                        return new DokumenttiIkkuna(*this, Dokumentti::luetusta(std::move(luettu), polku));
                    },
                    [this, polku](DokumenttiIkkuna* ikkuna) {
                        // Opened meanwhile under another name of the same file.
                        if (DokumenttiIkkuna* auki = ikkunaTiedostolle(polku)) {
                            delete ikkuna;
                            auki->raise();
                            return false;
                        }
                        näytä(ikkuna);
                        Viimeisimmat::lisää(polku);
                        return true;
                    });
            }
            jatkaJonoa();
            // Started with only files that could not be read: nothing is left open.
            lopetaJosTyhjä();
        });
}

void TessivoApp::näytäOdottaen(bool pitkäAsetella, Ikkunanrakennus rakenna, Ikkunannäyttö näytä)
{
    if (!pitkäAsetella) {
        // Too late now for a busy window not shown yet: it would come over
        // the new window.
        if (m_odotus)
            m_odotus->alaNayta();
        DokumenttiIkkuna* ikkuna = rakenna();
        odotaMaalausta(ikkuna && näytä(ikkuna) ? ikkuna : nullptr);
        return;
    }
    // A song long to lay out shows the busy window first, even when it was
    // read too quickly for it, and its window is built once that is on the
    // screen; Cancel there still leaves no window.
    ++m_rakentamatta;
    auto aloita = [this, kierros = m_avausPeruttu, rakenna = std::move(rakenna), näytä = std::move(näytä)] {
        if (!kierros->load())
            asetteleTaustalla(rakenna(), näytä);
    };
    if (m_odotus && !m_odotus->isVisible()) {
        m_odotus->naytaHeti();
        Maalausvahti::odota(m_odotus, std::move(aloita));
    } else {
        aloita();
    }
}

void TessivoApp::asetteleTaustalla(DokumenttiIkkuna* ikkuna, Ikkunannäyttö näytä)
{
    const auto valmis = [this, näytä = std::move(näytä)](DokumenttiIkkuna* ikkuna) {
        --m_rakentamatta;
        odotaMaalausta(ikkuna && näytä(ikkuna) ? ikkuna : nullptr);
        jatkaJonoa();
        lopetaJosTyhjä();
    };
    if (!ikkuna) {
        valmis(nullptr);
        return;
    }
    // The page is laid out at the width its window shows it at: with that
    // settled beforehand, showing the window lays nothing out again.
    mitoitaPiilossa(*ikkuna);
    const std::optional<Kappalesivu::Odottava> odottava = ikkuna->sivu()->asetteleMuualla();
    if (!odottava) {
        valmis(ikkuna);
        return;
    }
    m_piilossa.append(ikkuna);
    // The fonts are registered on this thread before the worker measures with them.
    fontitSisäänrakennettu();
    taustalla(
        this, Taustatyö::avaus,
        [asettelija = m_asettelija, odottava = *odottava, peruttu = m_avausPeruttu] {
            return asettelija(odottava.kappale, odottava.valinnat, *peruttu);
        },
        [this, ikkuna = QPointer<DokumenttiIkkuna>(ikkuna), kierros = m_avausPeruttu,
         valmis](std::optional<Ennakkoasettelu> ennakko) {
            // Cancelled: the window is gone with its round.
            if (kierros->load())
                return;
            m_piilossa.removeAll(ikkuna);
            // A layout for another width or setting than the page now has is
            // not taken, and the page is laid out as it shows.
            if (ikkuna && ennakko)
                ikkuna->sivu()->annaEnnakkoasettelu(std::move(*ennakko));
            valmis(ikkuna.data());
        });
}

void TessivoApp::odotaMaalausta(DokumenttiIkkuna* ikkuna)
{
    if (!ikkuna) {
        lopetaOdotusJosValmis();
        return;
    }
    // The busy window stays up until the song window has painted its page,
    // so that the screen shows the one until the other is there.
    ++m_maalaamatta;
    Maalausvahti::odota(ikkuna->sivu()->sivu(), [this, kierros = m_avausPeruttu] {
        if (kierros->load())
            return;
        --m_maalaamatta;
        lopetaOdotusJosValmis();
    });
}

void TessivoApp::jatkaJonoa()
{
    if (m_luettavat.isEmpty() && m_rakentamatta == 0 && !m_avattavat.isEmpty())
        QTimer::singleShot(0, this, &TessivoApp::avaaSeuraava);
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
    poistaPiilossa();
    m_maalaamatta = 0;
    // The recovery copies not read stay for the next start.
    if (std::exchange(m_kopioitaLuetaan, 0) > 0)
        Palautuskopiot::jaettu().siivoa();
    lopetaOdotusJosValmis();
    lopetaJosTyhjä();
}

void TessivoApp::poistaPiilossa()
{
    for (const QPointer<DokumenttiIkkuna>& piilossa : std::exchange(m_piilossa, {}))
        delete piilossa.data();
}

void TessivoApp::lopetaJosTyhjä()
{
    if (m_ikkunat.isEmpty() && !avataan())
        Q_EMIT viimeinenSuljettu();
}

void TessivoApp::kerroLukuvirhe(const QString& polku, const Syötevirhe& virhe, QWidget* isäntä)
{
    if (!QFileInfo::exists(polku))
        Viimeisimmat::poista(polku);
    Vuorovaikutus::nykyinen().ilmoita(isäntä, {virhe.viesti(), virhe.ohje(), QFileInfo(polku).absoluteFilePath()});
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
    while (!m_avattavat.isEmpty() && m_luettavat.isEmpty() && m_rakentamatta == 0)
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
    // Quitting drops the songs still opening, so the last window's going ends the program.
    if (avataan())
        peruAvaus();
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
                SarvuDokumentti arvo = std::get<SarvuDokumentti>(std::move(luettu));
                const bool pitkä = pitkäAsetella(arvo.tiedosto.kappale);
                näytäOdottaen(
                    pitkä,
                    [this, kopio = jäänyt.kopio, arvo = std::move(arvo)]() mutable -> DokumenttiIkkuna* {
                        // The song as it was, tied to its file, with its changes unsaved.
                        auto* dokumentti = new Dokumentti(std::move(arvo), kopio.polku);
                        dokumentti->asetaLevytila(kopio.levyllä);
                        dokumentti->merkitseMuutetuksi();
                        return new DokumenttiIkkuna(*this, dokumentti);
                    },
                    [this, jäänyt](DokumenttiIkkuna* ikkuna) {
                        // The copy is the window's only once it shows: a
                        // window cancelled before that leaves it where it was.
                        näytä(ikkuna, Palautuskopiot::jaettu().otaHaltuun(jäänyt));
                        kopioLuettu();
                        return true;
                    });
            }
            jatkaJonoa();
            lopetaJosTyhjä();
        });
}

void TessivoApp::kopioLuettu()
{
    if (m_kopioitaLuetaan > 0 && --m_kopioitaLuetaan == 0)
        Palautuskopiot::jaettu().siivoa();
}

DokumenttiIkkuna* TessivoApp::näytä(DokumenttiIkkuna* ikkuna, std::optional<QString> palautustunnus)
{
    auto* kopioija =
        new Palautusajastin(ikkuna->dokumentti(), Palautuskopiot::jaettu(), {.tunnus = std::move(palautustunnus)});
    kopioija->kerroEpäonnistumisesta(ikkuna);
    const bool ensimmäinen = !std::exchange(m_näyttänyt, true);
    m_ikkunat.append(ikkuna);
    connect(ikkuna, &QObject::destroyed, this, [this, ikkuna] {
        m_ikkunat.removeAll(ikkuna);
        // A song still opening keeps the program: its window comes.
        lopetaJosTyhjä();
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
