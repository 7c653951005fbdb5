#include "Tessivo/sovellus/dokumenttiikkuna.h"

#include "Tessivo/sovellus/laajennusnappi.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/tiedostonimi.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/aanisoinnut/soinnutaanesta.h"
#include "SarvuSoitin/soitin/aanipalaute.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/editori/editorityokalut.h"
#include "Tessivo/editori/ensikayttovihje.h"
#include "Tessivo/editori/fokusvahti.h"
#include "Tessivo/editori/kestohuomautus.h"
#include "Tessivo/editori/lajinvaihto.h"
#include "Tessivo/editori/midikytkenta.h"
#include "Tessivo/editori/muokattavasivu.h"
#include "Tessivo/editori/nappainaanet.h"
#include "Tessivo/editori/sivunohjaus.h"
#include "Tessivo/editori/tyokalukuvakkeet.h"
#include "Tessivo/editori/tyokalurivinnimet.h"
#include "Tessivo/editori/zoomausohjain.h"
#include "Tessivo/esitys/esityskomento.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/tahtitaso/tahtitasonkytkenta.h"
#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/valitsimet/tahtejarivillavalikko.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/jakaminen/huomautuspainike.h"
#include "Tessivo/jakaminen/jakovalikko.h"
#include "Tessivo/jakaminen/tuontivalikko.h"
#include "Tessivo/midi/midivalikko.h"
#include "Tessivo/perusta/aloituskansio.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/hiljaisuusrivi.h"
#include "Tessivo/perusta/ikkunapalvelut.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/laajennusnappi.h"
#include "Tessivo/perusta/tiedostonakymat.h"
#include "Tessivo/perusta/tiedostotyypit.h"
#include "Tessivo/perusta/viimeisimmat.h"
#include "Tessivo/tahtitaso/palettialue.h"
#include "Tessivo/tahtitaso/rivijakotaso.h"
#include "Tessivo/tahtitaso/transponointi.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The desktop's own keys for a command, or the usual ones where the desktop
// names none (a bare X session names no Save As, for one).
using Sovelluspikanäppäimet::vakio;

DokumenttiIkkuna::DokumenttiIkkuna(Ikkunapalvelut& sovellus, Dokumentti* dokumentti)
    : m_sovellus(sovellus), m_dokumentti(dokumentti), m_sivu(new Kappalesivu),
      m_ohjain(new EditoriOhjain(*dokumentti, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("editori"));
    m_dokumentti->setParent(this);
    resize(1100, 800);
    // The page, and under it the bar-length warning of note entry.
    auto* keski = new QWidget;
    auto* pysty = new QVBoxLayout(keski);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    pysty->addWidget(new Hiljaisuusrivi); // why playback is silent, when no sound card plays
    pysty->addWidget(m_sivu, 1);
    auto* vihje = new Ensikayttovihje;
    pysty->addWidget(vihje);
    auto* huomautus = new Kestohuomautusrivi;
    pysty->addWidget(huomautus);
    pysty->addWidget(new Palettialue(*m_dokumentti, *m_ohjain, Paletinäänet::äänestä(Äänipalaute::jaettu())));
    setCentralWidget(keski);

    connect(m_dokumentti, &Dokumentti::kappaleMuuttui, this, [this] {
        m_sivu->naytaKappale(m_dokumentti->kappale());
        päivitäOtsikko();
    });
    connect(m_dokumentti, &Dokumentti::polkuMuuttui, this, &DokumenttiIkkuna::päivitäOtsikko);
    // A refused edit is told once the command that made it has finished; the
    // refusals of a held key while the alert is up are not stacked on it.
    connect(m_dokumentti, &Dokumentti::muokkausHylattiin, this, [this](const QString& viesti, const QString& ohje) {
        if (std::exchange(m_hylkäysTulossa, true))
            return;
        QMetaObject::invokeMethod(this, [this, viesti, ohje] {
            Vuorovaikutus::nykyinen().ilmoita(this, {.viesti = viesti, .ohje = ohje, .tiedosto = std::nullopt});
            m_hylkäysTulossa = false;
        }, Qt::QueuedConnection);
    });
    // Words typed into an open lyrics field are unsaved changes too.
    const auto näytäMuutos = [this] { setWindowModified(m_dokumentti->onMuokattu() || m_dokumentti->onKeskeneräistä()); };
    connect(m_dokumentti, &Dokumentti::muokattuMuuttui, this, näytäMuutos);
    connect(m_dokumentti, &Dokumentti::keskeneraistaMuuttui, this, näytäMuutos);

    new Sivunohjaus(*m_ohjain, *m_sivu);
    new MuokattavaSivu(*m_dokumentti, *m_ohjain, *m_sivu);
    auto* lajinvaihto = new Lajinvaihtokupla(m_dokumentti->kappale().laji, m_sivu);
    connect(m_dokumentti, &Dokumentti::kappaleMuuttui, lajinvaihto,
            [this, lajinvaihto] { lajinvaihto->asetaLaji(m_dokumentti->kappale().laji); });
    connect(m_ohjain, &EditoriOhjain::tilaMuuttui, vihje,
            [this, vihje] { vihje->paivita(m_dokumentti->kappale(), m_ohjain->tila()); });
    auto* zoomaus = new ZoomausOhjain(*m_sivu);
    addActions(zoomaus->komennot());
    new Rivijakotaso(*m_dokumentti, *m_ohjain, *m_sivu);
    connect(m_ohjain, &EditoriOhjain::tilaMuuttui, huomautus, [this, huomautus] {
        const Muokkaustila& tila = m_ohjain->tila();
        huomautus->paivita(tila.paneeli == Paneeli::sävelet ? kestohuomautus(m_dokumentti->kappale(), tila)
                                                             : std::nullopt);
    });
    m_ohjain->näytetty();
    QToolBar* työkalut = addToolBar(tessivoteksti("Työkalurivi"));
    työkalut->setObjectName(QStringLiteral("editori.tyokalut"));
    työkalut->setMovable(false);
    // Every button says what it does: whatever icon theme the desktop has,
    // its label stands beside its symbol, in as little room as reads well.
    työkalut->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    työkalut->setIconSize(QSize(16, 16));
    työkalut->layout()->setSpacing(0);
    pidäNimet(*työkalut);
    seuraaLaajennusnapinVäriä(*työkalut);
    // Playback and the key sounds go to the application's one sound output
    // (a silent stand-in on a machine without a sound card).
    auto* toisto = new EditoriToisto(*m_dokumentti, *m_ohjain, *m_sivu, Äänipalaute::jaettu());
    auto* omat = new Editorityokalut(*this, *m_dokumentti, *m_ohjain, *m_sivu, toisto);
    omat->lisaaNakymavalitsin(*työkalut);
    QAction* soita = toistokomento(*toisto, this);
    työkalut->addAction(soita);
    omat->lisaaRaitavalikko(*työkalut);
    kytkeNäppäinäänet(*m_ohjain, Äänipalaute::jaettu());
    Jakovalikko::lisää(*työkalut, *this, *m_dokumentti);
    HuomautusPainike* huomautukset = HuomautusPainike::lisää(*työkalut, *m_dokumentti);
    omat->lisaaKomennot(*työkalut);
    kytkeTahtitaso(*this, *m_sivu, *m_dokumentti, *m_ohjain, *työkalut, omat->tahtipikakomennot());
    // The zoom menu ends the toolbar.
    auto* zoomausvalikko = new QMenu(tessivoteksti("Zoomaus"), this);
    zoomausvalikko->menuAction()->setObjectName(QStringLiteral("editori.zoomaus"));
    zoomausvalikko->menuAction()->setIcon(työkalukuvake(Tyokalusymboli::zoomaus));
    zoomausvalikko->addActions(zoomaus->komennot());
    lisääTahtejaRivillaValikkoon(zoomausvalikko);
    työkalut->addAction(zoomausvalikko->menuAction());
    if (auto* nappi = qobject_cast<QToolButton*>(työkalut->widgetForAction(zoomausvalikko->menuAction())))
        nappi->setPopupMode(QToolButton::InstantPopup);
    m_sivu->setFocus();
    m_fokusvahti = new Fokusvahti(*this, *m_sivu);

    luoValikot();
    // The presentation opens from the toolbar's first button too.
    if (auto* esitys = findChild<QAction*>(QStringLiteral("esitys.avaa"))) {
        esitys->setIcon(QIcon::fromTheme(QStringLiteral("video-display")));
        työkalut->insertAction(työkalut->actions().value(0), esitys);
    }
    Midikytkentä::kytke(*this, *m_dokumentti, *m_ohjain, *m_sivu, *pysty);
    // The MIDI keyboard menu and the record button follow playback on the
    // toolbar, and the import menu stands before the remarks; the menu bar
    // keeps them too, for the keyboard.
    const auto lisääTyökaluun = [työkalut](QAction* toiminto, QAction* ennen) {
        if (!toiminto)
            return;
        työkalut->insertAction(ennen, toiminto);
        if (auto* nappi = qobject_cast<QToolButton*>(työkalut->widgetForAction(toiminto)); nappi && toiminto->menu())
            nappi->setPopupMode(QToolButton::InstantPopup);
    };
    const QList<QAction*> kaikki = työkalut->actions();
    QAction* soitonJälkeen = kaikki.value(kaikki.indexOf(soita) + 1);
    if (auto* midi = findChild<QMenu*>(QStringLiteral("editori.midi"))) {
        // Its own command, for the symbol the menu bar's name lacks.
        auto* nappi = new QToolButton;
        nappi->setObjectName(QStringLiteral("editori.midi.nappi"));
        nappi->setDefaultAction(Midivalikko::työkalukomento(*midi));
        nappi->setMenu(midi);
        nappi->setPopupMode(QToolButton::InstantPopup);
        nappi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        nappi->setFocusPolicy(Qt::NoFocus);
        työkalut->insertWidget(soitonJälkeen, nappi);
    }
    lisääTyökaluun(findChild<QAction*>(QStringLiteral("nauhoitus.avaa")), soitonJälkeen);
    QAction* huomautuksista = nullptr;
    for (QAction* toiminto : työkalut->actions())
        if (työkalut->widgetForAction(toiminto) == huomautukset)
            huomautuksista = toiminto;
    if (auto* tuonti = findChild<Tuontivalikko*>())
        lisääTyökaluun(tuonti->menuAction(), huomautuksista);
    päivitäOtsikko();
    setAcceptDrops(true);
    muistaNäkymä(*omat);
    // The song comes to the page last, once the editor has set how the page
    // shows it (its view, zoom and title fields), and is laid out when the
    // window shows: a long song is laid out once, at the width it is seen
    // at, not again for each of those nor for the hidden page.
    m_sivu->naytaKappaleNakyessa(m_dokumentti->kappale());
}

DokumenttiIkkuna::~DokumenttiIkkuna()
{
    // The focus guard stops listening first: the focus moves of the teardown
    // below and of QMainWindow's own would have it read a window whose layout
    // is already gone.
    delete m_fokusvahti;
    // The page and the palettes go while the window is still whole: a title
    // field that had the focus changes the editor's state on its way out,
    // and the window's own handlers of that change read the window.
    delete takeCentralWidget();
}

void DokumenttiIkkuna::muistaNäkymä(Editorityokalut& työkalut)
{
    // A song file opens at the zoom and in the view it was left in.
    if (const std::optional<QString>& polku = m_dokumentti->polku())
        if (const std::optional<Tiedostonakymat::Tila> tila = Tiedostonakymat::lue(*polku)) {
            m_sivu->asetaZoomaus(Zoomaus{.tallennettu = tila->zoomaus});
            työkalut.naytaNakyma(tila->näkymä);
        }
    // Kept at each change, and under the new name after "Tallenna nimellä…";
    // a pinch in progress changes only its own factor and writes nothing.
    const auto nykyinen = [this] {
        return Tiedostonakymat::Tila{.zoomaus = m_sivu->zoomaus().tallennettu, .näkymä = m_sivu->nakyma()};
    };
    auto kirjattu = std::make_shared<std::optional<Tiedostonakymat::Tila>>(
        m_dokumentti->polku() ? Tiedostonakymat::lue(*m_dokumentti->polku()) : std::nullopt);
    const auto kirjaa = [this, nykyinen, kirjattu](bool uusiNimi) {
        const std::optional<QString>& polku = m_dokumentti->polku();
        const Tiedostonakymat::Tila tila = nykyinen();
        if (!polku || (!uusiNimi && tila == kirjattu->value_or(Tiedostonakymat::Tila{})))
            return;
        Tiedostonakymat::tallenna(*polku, tila);
        *kirjattu = tila;
    };
    connect(m_sivu, &Kappalesivu::zoomausVaihtui, this, [kirjaa] { kirjaa(false); });
    connect(m_sivu, &Kappalesivu::nakymaVaihtui, this, [kirjaa] { kirjaa(false); });
    connect(m_dokumentti, &Dokumentti::polkuMuuttui, this, [kirjaa] { kirjaa(true); });
}

void DokumenttiIkkuna::luoValikot()
{
    // Each action has an object name: tests and accessibility tools find it by
    // name, whatever the language of its label.
    QMenu* tiedosto = menuBar()->addMenu(tessivoteksti("&Tiedosto"));
    tiedosto->menuAction()->setObjectName(QStringLiteral("tiedosto"));
    QAction* uusi = tiedosto->addAction(tessivoteksti("Uusi kappale"), this, [this] { m_sovellus.uusiKappale(); });
    uusi->setObjectName(QStringLiteral("tiedosto.uusi"));
    uusi->setShortcuts(Sovelluspikanäppäimet::uusiKappale());
    Tuontivalikko::lisääKuvakomento(*tiedosto, [this] { m_sovellus.uusiKappale(); });
    QAction* avaa = tiedosto->addAction(tessivoteksti("Avaa…"), this, [this] { m_sovellus.valitseJaAvaa(this); });
    avaa->setObjectName(QStringLiteral("tiedosto.avaa"));
    avaa->setShortcuts(vakio(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    m_viimeisimmät = tiedosto->addMenu(tessivoteksti("Avaa viimeaikainen"));
    m_viimeisimmät->menuAction()->setObjectName(QStringLiteral("tiedosto.viimeaikaiset"));
    connect(m_viimeisimmät, &QMenu::aboutToShow, this, &DokumenttiIkkuna::täytäViimeisimmät);
    täytäViimeisimmät();
    tiedosto->addSeparator();
    QAction* tallennus = tiedosto->addAction(tessivoteksti("Tallenna"), this, [this] { tallenna(); });
    tallennus->setObjectName(QStringLiteral("tiedosto.tallenna"));
    tallennus->setShortcuts(vakio(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    QAction* nimellä = tiedosto->addAction(tessivoteksti("Tallenna nimellä…"), this, [this] { tallennaNimellä(); });
    nimellä->setObjectName(QStringLiteral("tiedosto.tallennaNimella"));
    nimellä->setShortcuts(vakio(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    tiedosto->addSeparator();
    QAction* sulje = tiedosto->addAction(tessivoteksti("Sulje"), this, &QWidget::close);
    sulje->setObjectName(QStringLiteral("tiedosto.sulje"));
    sulje->setShortcuts(Sovelluspikanäppäimet::sulje());
    QAction* lopeta = tiedosto->addAction(tessivoteksti("Lopeta"), this, [this] { m_sovellus.lopeta(); });
    lopeta->setObjectName(QStringLiteral("tiedosto.lopeta"));
    lopeta->setShortcuts(Sovelluspikanäppäimet::lopeta());
    lopeta->setMenuRole(QAction::QuitRole);

    QMenu* muokkaa = menuBar()->addMenu(tessivoteksti("&Muokkaa"));
    muokkaa->menuAction()->setObjectName(QStringLiteral("muokkaa"));
    // Undo and redo take an open lyrics field's words first, as saving does.
    QAction* kumoa = muokkaa->addAction(tessivoteksti("Kumoa"), m_dokumentti, &Dokumentti::kumoa);
    kumoa->setObjectName(QStringLiteral("muokkaa.kumoa"));
    kumoa->setShortcuts(Sovelluspikanäppäimet::kumoa());
    QAction* uudelleen = muokkaa->addAction(tessivoteksti("Tee uudelleen"), m_dokumentti, &Dokumentti::teeUudelleen);
    uudelleen->setObjectName(QStringLiteral("muokkaa.teeUudelleen"));
    uudelleen->setShortcuts(Sovelluspikanäppäimet::teeUudelleen());
    const auto kumottavuus = [this, kumoa, uudelleen] {
        kumoa->setEnabled(m_dokumentti->voiKumota());
        uudelleen->setEnabled(m_dokumentti->voiTehdäUudelleen());
    };
    kumottavuus();
    QUndoStack& historia = m_dokumentti->historia();
    connect(&historia, &QUndoStack::canUndoChanged, this, kumottavuus);
    connect(&historia, &QUndoStack::canRedoChanged, this, kumottavuus);
    connect(m_dokumentti, &Dokumentti::keskeneraistaMuuttui, this, kumottavuus);
    (new Transponointi(this))->lisääValikkoon(muokkaa);
    Apuikkunat::lisääAsetuskomento(muokkaa, m_sovellus);

    // An imported song starts the editor afresh and opens its remarks. The
    // page is already laid out for the new song: its geometry stays in the
    // state.
    Tuontivalikko* tuonti = Tuontivalikko::lisää(*menuBar(), *m_dokumentti, [this] {
        Muokkaustila uusi;
        uusi.rivijako = m_ohjain->tila().rivijako;
        uusi.tahtiasettelut = m_ohjain->tila().tahtiasettelut;
        m_ohjain->asetaTila(uusi);
        m_ohjain->näytetty();
        // On the next turn, once the tool bar has placed the button it just showed.
        if (auto* huomautukset = findChild<HuomautusPainike*>(); huomautukset && !m_dokumentti->kappale().epävarmuudet.isEmpty())
            QTimer::singleShot(0, huomautukset, &HuomautusPainike::avaa);
    }, *this);
    tuonti->asetaÄänituonti([](QWidget* isäntä, std::function<void(const Kappale&)> tuo) {
        SoinnutAanesta::avaa(isäntä, std::move(tuo));
    });
    tuonti->asetaPalveluasetukset([this] { Apuikkunat::avaaPalveluasetukset(m_sovellus); });
    QMenu* ikkunat = menuBar()->addMenu(tessivoteksti("&Ikkuna"));
    ikkunat->menuAction()->setObjectName(QStringLiteral("ikkuna"));
    // The application outlives every window, a presentation included.
    lisääEsityskomento(*ikkunat, *this, *m_dokumentti, [&sovellus = m_sovellus] { return sovellus.lopeta(); });

    QMenu* ohje = menuBar()->addMenu(tessivoteksti("&Ohje"));
    ohje->setObjectName(QStringLiteral("valikko.ohjevalikko"));
    Apuikkunat::lisääOhjekomennot(ohje, Ohjeavain::editori);
}

void DokumenttiIkkuna::täytäViimeisimmät()
{
    m_viimeisimmät->clear();
    const QStringList polut = Viimeisimmat::lista();
    if (polut.isEmpty()) {
        QAction* tyhjä = m_viimeisimmät->addAction(tessivoteksti("Ei viimeaikaisia kappaleita"));
        tyhjä->setObjectName(QStringLiteral("viimeaikaiset.eiKappaleita"));
        tyhjä->setEnabled(false);
        return;
    }
    for (int i = 0; i < polut.size(); ++i) {
        const QString polku = polut.at(i);
        // "&" in a file name must not become a shortcut mark.
        QString nimi = QFileInfo(polku).fileName();
        nimi.replace(u'&', QStringLiteral("&&"));
        QAction* toiminto = m_viimeisimmät->addAction(i < 9 ? QStringLiteral("&%1  %2").arg(i + 1).arg(nimi) : nimi, this,
                                                       [this, polku] { m_sovellus.avaa(polku, this); });
        toiminto->setToolTip(QDir::toNativeSeparators(polku));
        toiminto->setStatusTip(QDir::toNativeSeparators(polku));
    }
    m_viimeisimmät->addSeparator();
    m_viimeisimmät->addAction(tessivoteksti("Tyhjennä luettelo"), this, [] { Viimeisimmat::tyhjennä(); })
        ->setObjectName(QStringLiteral("viimeaikaiset.tyhjenna"));
}

void DokumenttiIkkuna::päivitäOtsikko()
{
    // "[*]" is where the window shows that the song has unsaved changes.
    setWindowTitle(m_dokumentti->näyttönimi() + QStringLiteral("[*]"));
    setWindowFilePath(m_dokumentti->polku().value_or(QString()));
    setWindowModified(m_dokumentti->onMuokattu() || m_dokumentti->onKeskeneräistä());
}

bool DokumenttiIkkuna::tallenna()
{
    // Words typed into an open lyrics field go into the file; a text that
    // the song refuses is not saved without, and its alert says why.
    if (!m_dokumentti->viimeistele())
        return false;
    // A song read from another type (".sarvut", plain JSON) is saved as a
    // song file under a name the user confirms.
    const std::optional<QString>& nykyinen = m_dokumentti->polku();
    if (!nykyinen || Tiedostotyypit::tyyppi(QFileInfo(*nykyinen).fileName()) != Tiedostotyyppi::sarvukappale)
        return tallennaNimellä();
    // Another program (or another Tessivo) changed the file meanwhile: its
    // work is overwritten only when the user says so.
    if (m_dokumentti->muuttunutLevyllä()) {
        raise();
        activateWindow();
        switch (Vuorovaikutus::nykyinen().kysyLevymuutos(this, QFileInfo(*nykyinen).fileName())) {
        case Levymuutosvastaus::korvaa: break;
        case Levymuutosvastaus::tallennaNimellä: return tallennaNimellä();
        case Levymuutosvastaus::peru: return false;
        }
    }
    try {
        m_dokumentti->tallenna();
        Viimeisimmat::lisää(*m_dokumentti->polku());
        return true;
    } catch (const Syötevirhe& virhe) {
        Vuorovaikutus::nykyinen().ilmoita(this, {virhe.viesti(), virhe.ohje()});
        return false;
    }
}

bool DokumenttiIkkuna::tallennaNimellä()
{
    if (!m_dokumentti->viimeistele())
        return false;
    // A song keeps its name; an untitled song or an imported score is named
    // after its title, and the dialog opens in the song's (or the score's) folder.
    const std::optional<QString>& nykyinen = m_dokumentti->polku();
    const bool oma = nykyinen && !Tiedostotyypit::onTuontityyppi(Tiedostotyypit::tyyppi(QFileInfo(*nykyinen).fileName()));
    const QString nimi = oma ? QFileInfo(Tiedostotyypit::kappaleenPolku(*nykyinen)).fileName()
                             : Tiedostotyypit::kappaleenPolku(Tiedostonimi::kappaleesta(m_dokumentti->näyttönimi()));
    const QString ehdotus = QDir(aloituskansio(nykyinen)).filePath(nimi);
    const std::optional<QString> valittu =
        Vuorovaikutus::nykyinen().valitseTallennuspaikka(this, ehdotus, Tiedostotyypit::tallennussuodatin());
    if (!valittu)
        return false;
    // A song is saved with the song ending whatever the name typed; a name
    // that the ending changed is asked about before an existing file is replaced.
    const QString polku = Tiedostotyypit::kappaleenPolku(*valittu);
    if (polku != *valittu && QFileInfo::exists(polku)) {
        const Kysymys korvaus{tessivoteksti("Tiedosto ”%1” on jo olemassa. Korvataanko se?", QFileInfo(polku).fileName()),
                              tessivoteksti("Korvaaminen poistaa tiedoston nykyisen sisällön."),
                              tessivoteksti("Korvaa"), tessivoteksti("Peruuta")};
        if (!Vuorovaikutus::nykyinen().kysy(this, korvaus))
            return false;
    }
    if (DokumenttiIkkuna* toinen = m_sovellus.ikkunaTiedostolle(polku); toinen && toinen != this) {
        Vuorovaikutus::nykyinen().ilmoita(
            this, {tessivoteksti("Tiedosto ”%1” on auki toisessa ikkunassa.", QFileInfo(polku).fileName()),
                   tessivoteksti("Sulje se ikkuna tai valitse toinen nimi.")});
        return false;
    }
    try {
        m_dokumentti->tallennaNimellä(polku);
        Viimeisimmat::lisää(polku);
        return true;
    } catch (const Syötevirhe& virhe) {
        Vuorovaikutus::nykyinen().ilmoita(this, {virhe.viesti(), virhe.ohje()});
        return false;
    }
}

bool DokumenttiIkkuna::voiSulkea()
{
    Midikytkentä::ennenSulkemista(*this);
    if (m_kysymättä)
        return true;
    // What an open lyrics field holds is a change like any other: asked
    // about, saved or given up. A text that the song refuses cannot be
    // taken: it is asked about as it stands, so that it can be given up,
    // and only saving it tells why it cannot be.
    const bool hylättävää = m_dokumentti->keskeneräinenHylätään();
    if (!hylättävää && !m_dokumentti->viimeistele())
        return false;
    if (!m_dokumentti->onMuokattu() && !hylättävää)
        return true;
    raise();
    activateWindow();
    switch (Vuorovaikutus::nykyinen().kysySulkeminen(this, m_dokumentti->näyttönimi())) {
    case Sulkemisvastaus::tallenna: return tallenna();
    case Sulkemisvastaus::hylkää: return true;
    case Sulkemisvastaus::peru: return false;
    }
    return false;
}

void DokumenttiIkkuna::suljeKysymättä()
{
    m_kysymättä = true;
    close();
}

void DokumenttiIkkuna::closeEvent(QCloseEvent* tapahtuma)
{
    if (voiSulkea()) {
        m_kysymättä = true;
        // Its presentations go with it, before any other window is asked
        // about: a quit cancelled there leaves none without its song.
        EsitysNakyma::suljeEsitykset(*this);
        tapahtuma->accept();
    } else {
        tapahtuma->ignore();
    }
}

QStringList DokumenttiIkkuna::pudotetutTiedostot(const QMimeData* tiedot)
{
    QStringList polut;
    if (!tiedot || !tiedot->hasUrls())
        return polut;
    for (const QUrl& osoite : tiedot->urls())
        if (osoite.isLocalFile())
            polut.append(osoite.toLocalFile());
    return polut;
}

void DokumenttiIkkuna::dragEnterEvent(QDragEnterEvent* tapahtuma)
{
    if (!pudotetutTiedostot(tapahtuma->mimeData()).isEmpty())
        tapahtuma->acceptProposedAction();
}

void DokumenttiIkkuna::dropEvent(QDropEvent* tapahtuma)
{
    const QStringList polut = pudotetutTiedostot(tapahtuma->mimeData());
    if (polut.isEmpty())
        return;
    tapahtuma->acceptProposedAction();
    m_sovellus.avaaTiedostot(polut, this);
}
