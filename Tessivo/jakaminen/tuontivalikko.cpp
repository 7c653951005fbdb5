#include "Tessivo/jakaminen/tuontivalikko.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/kuvapyynto.h"
#include "Tessivo/jakaminen/nuottikuvaarkki.h"
#include "Tessivo/jakaminen/sointulappuarkki.h"
#include "Tessivo/jakaminen/skannaus.h"
#include "Tessivo/jakaminen/skannausvalikko.h"
#include "Tessivo/jakaminen/sointulapputulkinta.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/jakaminen/tiedostotuonti.h"
#include "Tessivo/jakaminen/tuontiodotus.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The new window waits this long before it opens the chord-sheet sheet, so
// that the sheet comes over a window already on screen.
constexpr int kuvapyynnönViive = 600;

} // namespace

Tuontivalikko::Tuontivalikko(Dokumentti& dokumentti, std::function<void()> tuotu, QWidget* ikkuna)
    : QMenu(tessivoteksti("Tuo"), ikkuna), m_dokumentti(dokumentti), m_tuotu(std::move(tuotu)),
      m_muunnin(&Tiedostotuonti::tuo), m_odotusviive(Tuontiodotus::oletusviive)
{
    setObjectName(QStringLiteral("editori.tuo"));
    menuAction()->setObjectName(QStringLiteral("editori.tuo"));
    menuAction()->setToolTip(tessivoteksti("Tuo tiedosto tai sointulappu"));
    setToolTipsVisible(true);
    auto lisää = [this](const QString& teksti, const char* nimi, const char* kuvake, auto toiminto) {
        QAction* a = addAction(QIcon::fromTheme(QString::fromLatin1(kuvake)), teksti);
        a->setObjectName(QString::fromUtf8(nimi));
        connect(a, &QAction::triggered, this, toiminto);
        return a;
    };
    m_tiedosto = lisää(tessivoteksti("Tiedosto (MusicXML, MIDI)…"), "tuo.tiedosto", "document-open",
                       [this] { valitseTiedosto(); });
    m_tiedosto->setShortcuts(Sovelluspikanäppäimet::tuoTiedosto());
    m_tiedosto->setShortcutContext(Qt::WindowShortcut);
    m_teksti = lisää(tessivoteksti("Sointulappu tekstinä…"), "tuo.sointulappu", "text-x-generic",
                     [this] { avaaSointulappu(leikepöydänSointulappu().value_or(QString()), false); });
    m_kuva = lisää(tessivoteksti("Sointulappu kuvasta…"), "tuo.sointulappuKuvasta", "camera-photo",
                   [this] { avaaSointulappu(QString(), true); });
    // A page from a scanner opens the chord-sheet sheet reading it, as a
    // photo does.
    m_skanneri = new Skannausvalikko(tessivoteksti("Sointulappu skannerista"), [this](const Skannauslaite& laite) {
        if (QWidget* ikkuna = isäntä())
            Skannaus::aloita(*ikkuna, laite, [menu = QPointer<Tuontivalikko>(this)](const Kuvatoimitus& sivu) {
                if (menu)
                    menu->avaaSointulappu(QString(), false)->vastaanota(sivu);
            });
    }, this);
    m_skanneri->menuAction()->setObjectName(QStringLiteral("tuo.skanneri"));
    addMenu(m_skanneri);
    m_erotin = addSeparator();
    m_nuotit = lisää(tessivoteksti("Nuotit kuvasta…"), "tuo.nuottikuva", "image-x-generic", [this] { avaaNuottikuva(); });
    m_ääni = lisää(tessivoteksti("Soinnut äänestä…"), "tuo.aani", "audio-x-generic", [this] {
        if (m_äänituonti)
            m_äänituonti(isäntä(), [menu = QPointer<Tuontivalikko>(this)](const Kappale& kappale) {
                if (menu)
                    menu->tuoKappale(kappale);
            });
    });
    // The shortcut works with the menu closed, wherever the menu is shown.
    if (ikkuna)
        ikkuna->addAction(m_tiedosto);
    connect(this, &QMenu::aboutToShow, this, &Tuontivalikko::paivita);
    seuraaAsetuksia(this, {ominaisuustasonAvain}, [this] { paivita(); });
    paivita();
    // The start-up photo request is looked at when the window first shows.
    if (ikkuna)
        ikkuna->installEventFilter(this);
}

Tuontivalikko::~Tuontivalikko() = default;

Tuontivalikko* Tuontivalikko::lisää(QMenuBar& palkki, Dokumentti& dokumentti, std::function<void()> tuotu,
                                    QWidget& ikkuna)
{
    auto* valikko = new Tuontivalikko(dokumentti, std::move(tuotu), &ikkuna);
    palkki.addMenu(valikko);
    return valikko;
}

QAction* Tuontivalikko::lisääKuvakomento(QMenu& valikko, std::function<void()> uusiIkkuna)
{
    QAction* komento = valikko.addAction(tessivoteksti("Sointulappu kuvasta…"), &valikko, [uusiIkkuna] {
        Kuvapyynto::aseta();
        uusiIkkuna();
    });
    komento->setObjectName(QStringLiteral("tiedosto.sointulappuKuvasta"));
    return komento;
}

void Tuontivalikko::asetaÄänituonti(Äänituonti avaa)
{
    m_äänituonti = std::move(avaa);
    paivita();
}

QWidget* Tuontivalikko::isäntä() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void Tuontivalikko::paivita()
{
    // Asked without a song: the level alone decides.
    const Ominaisuustaso taso = tallennettuOminaisuustaso();
    m_tiedosto->setVisible(näkyvissä(Lisäominaisuus::tiedostotuonti, taso, nullptr));
    m_tiedosto->setEnabled(!m_tuodaan);
    m_ääni->setVisible(m_äänituonti && näkyvissä(Lisäominaisuus::soinnutÄänestä, taso, nullptr));
}

QStringList Tuontivalikko::näkyvätKohdat() const
{
    QStringList kohdat;
    for (const QAction* a : actions())
        if (a->isVisible())
            kohdat.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return kohdat;
}

std::optional<QString> Tuontivalikko::leikepöydänSointulappu()
{
    const QMimeData* tiedot = QApplication::clipboard()->mimeData();
    if (!tiedot || !tiedot->hasText())
        return std::nullopt;
    const QString teksti = tiedot->text();
    if (!std::holds_alternative<Kappale>(Sointulappuarkki::tulkinta(teksti)))
        return std::nullopt;
    return teksti;
}

void Tuontivalikko::tuoKappale(const Kappale& kappale, Siivous siivoa)
{
    if (siivoa) {
        // A clean-up still pending from before runs now rather than never.
        suoritaSiivous();
        m_odottavanSiivous = std::make_unique<Kertasiivous>(std::move(siivoa));
    }
    // Words typed in an open lyrics field belong to the song they were typed
    // into: they become its step first, or the field would write them into the
    // imported song when the new song closes it. A text the song refuses stops
    // the import, and its alert says why.
    if (!m_dokumentti.viimeistele()) {
        suoritaSiivous();
        return;
    }
    if (!onTyhjä(m_dokumentti.kappale())) {
        const Kysymys kysymys{tessivoteksti("Korvataanko kappale?"),
                              tessivoteksti("\"%1\" korvaa tämän kappaleen sisällön. Voit palauttaa sen kumoamalla (%2).",
                                            kappale.nimi, QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)),
                              tessivoteksti("Korvaa tuodulla"), tessivoteksti("Peruuta")};
        if (!Vuorovaikutus::nykyinen().kysy(isäntä(), kysymys)) {
            suoritaSiivous();
            return;
        }
    }
    // One write: the document's undo takes the whole import back in one step.
    const bool tuotiin = m_dokumentti.asetaKappale(kappale);
    suoritaSiivous();
    if (tuotiin && m_tuotu)
        m_tuotu();
}

void Tuontivalikko::suoritaSiivous()
{
    if (std::unique_ptr<Kertasiivous> siivous = std::move(m_odottavanSiivous))
        siivous->suorita();
}

void Tuontivalikko::valitseTiedosto()
{
    if (m_tuodaan)
        return;
    QString kansio = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (kansio.isEmpty() || !QFileInfo(kansio).isDir())
        kansio = QDir::homePath();
    if (const std::optional<QString> polku = Vuorovaikutus::nykyinen().valitseTiedosto(
            isäntä(), tessivoteksti("Tuo tiedosto"), kansio, Tiedostotuonti::suodatin()))
        tuoTiedosto(*polku);
}

void Tuontivalikko::tuoTiedosto(const QString& polku)
{
    if (m_tuodaan)
        return;
    // A file above the limit is refused before anything is read.
    try {
        Tuonti::tarkistaKoko(QFileInfo(polku).size());
    } catch (const Syötevirhe& virhe) {
        Vuorovaikutus::nykyinen().ilmoita(isäntä(), {virhe.viesti(), virhe.ohje()});
        Q_EMIT tiedostoValmis();
        return;
    }
    m_tuodaan = true;
    paivita();
    const quint64 numero = ++m_tuontinumero;
    auto* odotus = new Tuontiodotus(m_odotusviive, isäntä());
    m_odotus = odotus;
    // Cancelling drops the result: the reading itself cannot be stopped.
    connect(odotus, &Tuontiodotus::peruttu, this, [this] {
        ++m_tuontinumero;
        m_tuodaan = false;
        paivita();
        if (m_odotus)
            m_odotus->deleteLater();
        Q_EMIT tiedostoValmis();
    });
    // The result comes to the menu, not to the indicator, so the indicator
    // can go at once when the import ends.
    taustalla(this, Taustatyö::avaus, [muunnin = m_muunnin, polku] { return muunnin(polku); },
              [this, numero](const std::variant<Kappale, Syötevirhe>& tulos) {
                  if (numero == m_tuontinumero)
                      tiedostoLuettu(tulos);
              });
}

void Tuontivalikko::tiedostoLuettu(const std::variant<Kappale, Syötevirhe>& tulos)
{
    m_tuodaan = false;
    paivita();
    // Gone before the alert or the replace question: a hidden indicator
    // whose delay ran on would show over them and take their keys.
    delete m_odotus.data();
    if (const Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos))
        Vuorovaikutus::nykyinen().ilmoita(isäntä(), {virhe->viesti(), virhe->ohje()});
    else
        tuoKappale(std::get<Kappale>(tulos));
    Q_EMIT tiedostoValmis();
}

SointulappuArkki* Tuontivalikko::avaaSointulappu(const QString& teksti, bool kuvasta)
{
    QPointer<Tuontivalikko> menu(this);
    auto* arkki = new SointulappuArkki(teksti, [menu](const Kappale& kappale) {
        // After the sheet has closed: the replace question comes over the window.
        QTimer::singleShot(0, menu.get(), [menu, kappale] {
            if (menu)
                menu->tuoKappale(kappale);
        });
    }, isäntä());
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    arkki->open();
    // A photo is chosen at once; there is no camera here, but the pictures folder.
    if (kuvasta)
        QTimer::singleShot(0, arkki, [arkki] { arkki->valitseKuva(true); });
    return arkki;
}

std::function<void(const Kappale&, Siivous)> Tuontivalikko::nuottikuvanTuonti()
{
    return [menu = QPointer<Tuontivalikko>(this)](const Kappale& kappale, Siivous siivoa) {
        // The clean-up travels in a once-only holder: if the window is gone
        // before the song arrives, dropping the holder still runs it.
        auto kerta = std::make_shared<Kertasiivous>(std::move(siivoa));
        // After the sheet has closed: the replace question comes over the window.
        QTimer::singleShot(0, menu.get(), [menu, kappale, kerta] {
            if (menu)
                menu->tuoKappale(kappale, [kerta] { kerta->suorita(); });
        });
    };
}

NuottikuvaArkki* Tuontivalikko::avaaNuottikuva()
{
    auto* arkki = new NuottikuvaArkki(nuottikuvanTuonti(), isäntä());
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    arkki->asetaAsetustenAvaus(m_palveluasetukset);
    arkki->open();
    return arkki;
}

bool Tuontivalikko::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (tapahtuma->type() == QEvent::Show && kohde == parent() && !m_kuvapyyntöKatsottu) {
        m_kuvapyyntöKatsottu = true;
        kohde->removeEventFilter(this);
        // A song that is not empty leaves the request for a later window.
        if (onTyhjä(m_dokumentti.kappale()) && Kuvapyynto::ota())
            QTimer::singleShot(kuvapyynnönViive, this, [this] { avaaSointulappu(QString(), true); });
    }
    return QMenu::eventFilter(kohde, tapahtuma);
}
