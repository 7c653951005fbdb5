// The presentation window: building it from the request and the settings,
// its layers, the frame tick, keys and activity, the display-sleep
// inhibition, sizing, practice and the note inputs.

#include "Tessivo/esitys/esitysnakyma.h"

#include "SarvuPiirto/piirto/koskettimisto.h"
#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/esitysmalli.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/esitys/esikuuntelu.h"
#include "Tessivo/esitys/esitysasetukset.h"
#include "Tessivo/esitys/esityksentila.h"
#include "Tessivo/nappaimet/esitysnappaimet.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/esitys/hereillapito.h"
#include "Tessivo/esitys/karaokerivit.h"
#include "Tessivo/esitys/koskettimistonakyma.h"
#include "Tessivo/esitys/sointutila.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/perusta/esisyotto.h"
#include "Tessivo/perusta/hiljaisuusrivi.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Tila = Esitysohjain::Tila;
using Ominaisuus = Esitysohjain::Ominaisuus;

// Ties one window's widgets, inputs and settings to one performance controller. What the
// controller reports arrives in muuttui(), which saves settings, rebuilds the control bar or
// layout and lets the visible view follow. Input runs the other way: keys, MIDI notes and taps
// call the controller, and the views change through the reports it sends back. The rows layout is
// kept in m_mitoitus until the area's size changes or someone resets it, so a new track or layout
// setting must reset it before mitoita(). Closing and destruction share lopeta(), which does its
// work once.
const QString midiLähde = QStringLiteral("midi");
// Passed to vastaanota() with the held notes, so the controller is told which input they come
// from.
const QString kosketusLähde = QStringLiteral("kosketus");

double monotoninen()
{
    // Started by the first call, so the value counts from then and is useful for differences
    // alone; 1500000000 ns gives 1.5.
    static QElapsedTimer kello = [] {
        QElapsedTimer k;
        k.start();
        return k;
    }();
    return double(kello.nsecsElapsed()) / 1e9;
}

// Fills the gaps and leaves whatever the caller gave, so later code uses these members without
// checking them, except käynnistäMidi, which may stay empty.
Esitysympäristö täydennä(Esitysympäristö y)
{
    if (!y.soitin)
        y.soitin = &Äänipalaute::jaettu();
    // The default starter belongs to the shared keyboard. A caller with its own keyboard and no
    // starter gets none, and showEvent() then starts nothing.
    if (!y.kosketin) {
        y.kosketin = &Midikosketin::jaettu();
        if (!y.käynnistäMidi)
            y.käynnistäMidi = [] { Midikosketin::jaettu().käynnistä(); };
    }
    if (!y.esikuuntelu)
        y.esikuuntelu = &Esikuuntelu::jaettu();
    if (!y.hereillä)
        y.hereillä = &Hereilläpito::jaettu();
    if (!y.kello)
        y.kello = monotoninen;
    // Returning true lets the quit action go on to close this window itself.
    if (!y.lopeta)
        y.lopeta = [] {
            QApplication::closeAllWindows();
            return true;
        };
    return y;
}

// The count-in is grouped with playing because it needs the frame tick and a lit display too.
bool soiTaiEsisyöttö(Tila tila)
{
    return tila == Tila::soi || tila == Tila::esisyöttö;
}

} // namespace

// Members are initialised in the order the class declares them: m_ympäristö stands before
// m_aktiivisuus, whose first time is read from the completed clock.
EsitysNakyma::EsitysNakyma(const EsitysPyyntö& pyyntö, Esitysympäristö ympäristö, QWidget* vanhempi)
    : QWidget(vanhempi), m_pyyntö(pyyntö), m_ympäristö(täydennä(std::move(ympäristö))),
      m_aktiivisuus(m_ympäristö.kello()), m_kehys(new QTimer(this)), m_alue(new QWidget(this))
{
    setObjectName(QStringLiteral("esitys"));
    // The window deletes itself after closing, so a pointer to it, such as the one from avaa(),
    // must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    Ohjeavain::liitä(*this, Ohjeavain::esitys);
    setFocusPolicy(Qt::StrongFocus);
    resize(oletusleveys, oletuskorkeus);
    setWindowTitle(otsikko(pyyntö.kappale));

    const bool sointulehti = pyyntö.kappale.laji == Kappalelaji::sointulehti;
    // Both inputs exist from here on but stay unconnected until the first showEvent().
    m_syöte = std::make_unique<MidiSyötelähde>(*m_ympäristö.kosketin);
    m_kosketus = std::make_unique<KosketusSyötelähde>();
    m_ohjain = std::make_unique<Esitysohjain>(
        pyyntö.kappale, pyyntö.alkutahti, std::make_unique<Kelloeteneminen>(*m_ympäristö.soitin),
        sointulehti ? Pallorytmi::Seurattava::tavut : Pallorytmi::Seurattava::sävelet,
        Esitysasetukset::alkutempo(pyyntö.kappale));
    m_ohjain->asetaEsisyöttö(Esitysasetukset::esisyöttö());
    m_ohjain->asetaSäestysvaihe(Esitysasetukset::säestysvaihe());
    m_ohjain->asetaSäestysrytmi(Esitysasetukset::säestysrytmi());
    m_tempo = m_ohjain->tempo();
    // The controller decides which track is followed, so it has to exist before the part can be
    // taken from the song.
    m_stemma = pyyntö.kappale.stemma(m_ohjain->raita());
    m_harjoittelu = {.päällä = false,
                     .odotettava = sointulehti ? Odotettava::soinnut : Odotettava::melodia,
                     .taso = Vaatimustaso::helppo,
                     .koskettimisto = false};
    // Watching starts after the settings were applied: their first values are no change.
    m_malli = new EsitysMalli(*m_ohjain, this);
    // The model passes the changed property as a plain int; it is turned back into the enum here.
    connect(m_malli, &EsitysMalli::changed, this, [this](int o) { muuttui(Ominaisuus(o)); });

    // The layers of the presentation area, back to front.
    m_rivit = new KaraokeRivit(*m_ohjain, sointulehti, m_alue);
    m_sointunäkymä = new Sointutila(*m_ohjain, m_alue);
    // Matches m_sointutila, which starts as false: the rows are the first view.
    m_sointunäkymä->hide();
    m_esisyotto = new Esisyotto(m_alue);
    m_ohjaimet = new Esitysohjaimet(*m_ohjain, m_alue);
    // One animation from 0 to 1 serves both directions; liuutaOhjaimet() turns the value into a
    // place and an opacity.
    m_ohjainliuku = new QVariantAnimation(this);
    m_ohjainliuku->setStartValue(0.0);
    m_ohjainliuku->setEndValue(1.0);
    m_tila = new EsityksenTila(m_alue);
    m_alue->setObjectName(QStringLiteral("esitys.alue"));
    // Without tracking, Qt reports moves only while a button is held, and moving the pointer over
    // the area would not bring the bar back.
    m_alue->setMouseTracking(true);

    m_koskettimistoalue = new QWidget(this);
    auto* koskettimistoreunat = new QVBoxLayout(m_koskettimistoalue);
    koskettimistoreunat->setContentsMargins(16, 0, 16, 12);
    m_koskettimisto = new Koskettimistonakyma(m_koskettimistoalue);
    koskettimistoreunat->addWidget(m_koskettimisto);
    m_koskettimistoalue->hide();

    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    // Why the presentation is silent, when its sound output has no sound card.
    if (auto* ääni = dynamic_cast<Äänipalaute*>(m_ympäristö.soitin))
        pysty->addWidget(new Hiljaisuusrivi(*ääni->ilmoitin(), this));
    // The stretch gives the area all the height left over. Showing the keyboard below therefore
    // shrinks it, and the resize reaches asettele() through eventFilter().
    pysty->addWidget(m_alue, 1);
    pysty->addWidget(m_koskettimistoalue);

    // A frame tick that runs only while the music plays or counts in.
    m_kehys->setTimerType(Qt::PreciseTimer);
    // 16 ms is about 62 ticks a second.
    m_kehys->setInterval(16);
    connect(m_kehys, &QTimer::timeout, this, &EsitysNakyma::kehys);

    // The size has not changed here, so without the reset mitoita() would keep the old layout.
    seuraaAsetuksia(this, {Esitysasetukset::tahtejaRivillaAvain, Esitysasetukset::tasaisetRivitAvain}, [this] {
        m_mitoitus.reset();
        mitoita();
    });
    // The level is read in sidokset(), so the bar must be given new bindings to follow it.
    seuraaAsetuksia(this, {ominaisuustasonAvain}, [this] { päivitäOhjaimet(); });
    // The desktop's close key closes the presentation, its quit key quits the program.
    auto* sulkeminen = new QAction(this);
    sulkeminen->setObjectName(QStringLiteral("esitys.sulkeminen"));
    sulkeminen->setShortcuts(Sovelluspikanäppäimet::sulje());
    connect(sulkeminen, &QAction::triggered, this, &QWidget::close);
    addAction(sulkeminen);
    auto* lopetus = new QAction(this);
    lopetus->setObjectName(QStringLiteral("esitys.lopetus"));
    lopetus->setShortcuts(Sovelluspikanäppäimet::lopeta());
    // When the user keeps a song open, lopeta returns false and the presentation stays too.
    connect(lopetus, &QAction::triggered, this, [this] {
        if (m_ympäristö.lopeta())
            close();
    });
    addAction(lopetus);

    // Child widgets receive the mouse events over them, not this window, so the filter sits on the
    // whole application and eventFilter() picks out this window's own.
    qApp->installEventFilter(this);
    päivitäOhjaimet();
    päivitäKoskettimisto();
    m_tila->päivitä(*m_ohjain, stemma());
}

// Covers a window that is deleted without a close event. The callback is cleared while the members
// still exist, so a late report cannot reach them once they are going.
EsitysNakyma::~EsitysNakyma()
{
    lopeta();
    m_ohjain->muuttui = nullptr;
}

EsitysNakyma* EsitysNakyma::avaa(const Kappale& kappale, int alkutahti, std::function<bool()> lopeta,
                                 QWidget* kappaleikkuna)
{
    // Has no parent, so it is a top-level window of its own; WA_DeleteOnClose frees it.
    auto* ikkuna = new EsitysNakyma(EsitysPyyntö::uusi(kappale, alkutahti), {.lopeta = std::move(lopeta)});
    if (kappaleikkuna) {
        ikkuna->m_kappaleikkuna = kappaleikkuna;
        // Also when the song window goes without closing.
        connect(kappaleikkuna, &QObject::destroyed, ikkuna, &QWidget::close);
    }
    ikkuna->show();
    ikkuna->raise();
    ikkuna->activateWindow();
    return ikkuna;
}

void EsitysNakyma::suljeEsitykset(const QWidget& kappaleikkuna)
{
    // The list is a copy, and close() defers the deletion, so closing windows inside the loop does
    // not disturb it.
    const QWidgetList ikkunat = QApplication::topLevelWidgets();
    for (QWidget* ikkuna : ikkunat)
        if (auto* esitys = qobject_cast<EsitysNakyma*>(ikkuna); esitys && esitys->kappaleikkuna() == &kappaleikkuna)
            esitys->close();
}

QString EsitysNakyma::otsikko(const Kappale& kappale)
{
    return tessivoteksti("Esitys – %1", kappale.nimi.isEmpty() ? tessivoteksti("Nimetön kappale") : kappale.nimi);
}

double EsitysNakyma::nyt() const
{
    return m_ympäristö.kello();
}

bool EsitysNakyma::kehysKäy() const
{
    return m_kehys->isActive();
}

void EsitysNakyma::kehys()
{
    // The controller advances first, so the bar's hiding is judged by the state after this frame.
    // A count-in passes false here, as it is not yet playing.
    m_ohjain->päivitä();
    if (m_aktiivisuus.piilota(nyt(), m_ohjain->tila() == Tila::soi))
        piilotaOhjaimet();
}

// ---------------------------------------------------------------- following the controller

void EsitysNakyma::muuttui(Ominaisuus ominaisuus)
{
    // Cases that break go on to refresh the visible view and the status layer below the switch;
    // those that return skip that.
    switch (ominaisuus) {
    case Ominaisuus::tila:
        soiTaiEsisyöttöMuuttui();
        päivitäOhjaimet();
        break;
    case Ominaisuus::tempo:
        // Replaces whatever the bar has put in m_tempo through its asetaTempo binding.
        m_tempo = m_ohjain->tempo();
        päivitäOhjaimet();
        break;
    case Ominaisuus::esisyöttö:
        Esitysasetukset::tallennaEsisyöttö(m_ohjain->esisyöttö());
        break;
    case Ominaisuus::säestysvaihe:
        Esitysasetukset::tallennaVaihe(m_ohjain->säestysvaihe());
        // A running practice is set up again after the change; with practice off there is nothing
        // to renew.
        if (m_harjoittelu.päällä)
            sovellaHarjoittelu();
        break;
    case Ominaisuus::säestysrytmi:
        Esitysasetukset::tallennaRytmi(m_ohjain->säestysrytmi());
        if (m_harjoittelu.päällä)
            sovellaHarjoittelu();
        break;
    case Ominaisuus::raita:
        // The new part has to be in place first: the layout, the bar's choices and the keyboard's
        // octaves are all derived from it. The layout is reset because the size alone would not
        // show that it is stale.
        m_stemma = m_pyyntö.kappale.stemma(m_ohjain->raita());
        m_mitoitus.reset();
        mitoita();
        if (m_harjoittelu.päällä)
            sovellaHarjoittelu();
        päivitäOhjaimet();
        päivitäKoskettimisto();
        break;
    case Ominaisuus::aikajana:
    case Ominaisuus::äänet:
        päivitäOhjaimet();
        break;
    case Ominaisuus::laskuri:
        m_esisyotto->asetaNumero(m_ohjain->laskuri());
        break;
    // These cause no refresh of the views.
    case Ominaisuus::kohta:
    case Ominaisuus::näyttöhetki:
    case Ominaisuus::harjoitellaan:
        return;
    case Ominaisuus::tahti:
    case Ominaisuus::pallo:
    case Ominaisuus::soiva:
    case Ominaisuus::vihje:
    case Ominaisuus::sointu:
    case Ominaisuus::isku:
        break;
    }
    // The hidden view is left behind here; asetaSointutila() lets it catch up when it is shown.
    if (m_sointutila)
        m_sointunäkymä->seuraa();
    else
        m_rivit->seuraa();
    m_tila->päivitä(*m_ohjain, stemma());
}

void EsitysNakyma::soiTaiEsisyöttöMuuttui()
{
    const bool soi = soiTaiEsisyöttö(m_ohjain->tila());
    // Going from count-in to playing keeps the value true, so the tick and the display inhibition
    // run on without a break.
    if (soi == m_soiTaiEsisyöttö)
        return;
    m_soiTaiEsisyöttö = soi;
    // Starting and stopping count as activity, so a bar that was hidden during the music comes
    // back when it stops.
    merkitseToiminto();
    pidäNäyttöHereillä(soi);
    if (soi)
        m_kehys->start();
    else
        m_kehys->stop();
}

void EsitysNakyma::pidäNäyttöHereillä(bool soi)
{
    // m_hereillä holds the number from aloita() that lopeta() needs. Checking it makes repeated
    // calls harmless, so one request is open at most and each is ended once.
    if (soi && !m_hereillä)
        m_hereillä = m_ympäristö.hereillä->aloita(QStringLiteral("Esitys soi"));
    else if (!soi && m_hereillä) {
        m_ympäristö.hereillä->lopeta(*m_hereillä);
        m_hereillä.reset();
    }
}

// ---------------------------------------------------------------- activity and the control bar

void EsitysNakyma::merkitseToiminto(Palkissa palkissa)
{
    // True when this activity brings a hidden bar back.
    const bool esiin = m_aktiivisuus.merkitse(nyt());
    if (palkissa != Palkissa::ei && (esiin || ohjaimetLiikkeessä())) {
        // The hidden bar rests in its place unseen, or is on its way in or out.
        unsetCursor();
        m_ohjainliuku->stop();
        // The slide's handlers hold a pointer to the fade effect, which setGraphicsEffect(nullptr)
        // deletes, so they are disconnected before it goes.
        m_ohjainliuku->disconnect(this);
        m_ohjaimet->setGraphicsEffect(nullptr);
        // A pressed button stays under the pointer; otherwise the bar takes its place.
        if (palkissa == Palkissa::osoitin)
            asettele();
        return;
    }
    // The bar is already shown or still sliding in; a slide in progress is left to finish.
    if (!esiin)
        return;
    unsetCursor();
    // The bar slides in from the bottom edge and fades in.
    m_ohjainliuku->stop();
    // asettele() moves the bar only when no slide is running, hence the stop before it. The
    // position it gives is where the slide must end.
    asettele();
    const QPoint kohde = m_ohjaimet->pos();
    liuutaOhjaimet({kohde.x(), m_alue->height()}, kohde, true);
}

void EsitysNakyma::piilotaOhjaimet()
{
    setCursor(Qt::BlankCursor);
    m_ohjainliuku->stop();
    // The slide starts from where the bar stands now and ends just below the area, where its top
    // edge meets the area's bottom.
    liuutaOhjaimet(m_ohjaimet->pos(), {m_ohjaimet->x(), m_alue->height()}, false);
}

bool EsitysNakyma::ohjaimetLiikkeessä() const
{
    return m_ohjainliuku->state() == QAbstractAnimation::Running;
}

// The callers stop the animation first. Setting a new effect deletes the previous one, so the old
// handlers must be gone before the animation starts again.
void EsitysNakyma::liuutaOhjaimet(QPoint alku, QPoint loppu, bool esiin)
{
    // The fade lives only while the bar moves and while it is hidden: an
    // effect renders its widget off screen.
    auto* häive = new QGraphicsOpacityEffect(m_ohjaimet);
    m_ohjaimet->setGraphicsEffect(häive);
    m_ohjainliuku->disconnect(this);
    connect(m_ohjainliuku, &QVariantAnimation::valueChanged, this, [this, häive, alku, loppu, esiin](const QVariant& arvo) {
        const double t = arvo.toDouble();
        // Sliding in from y 800 to 716, t = 0.5 puts the bar at 758 with opacity 0.5; sliding out
        // mirrors the opacity.
        m_ohjaimet->move(alku + (loppu - alku) * t);
        häive->setOpacity(esiin ? t : 1 - t);
    });
    connect(m_ohjainliuku, &QVariantAnimation::finished, this, [this, häive, alku, esiin] {
        if (esiin) {
            // At full opacity the effect has no more use, and without it the bar is painted
            // directly again.
            m_ohjaimet->setGraphicsEffect(nullptr);
            return;
        }
        // Out of sight, the bar goes back to its place, unseen, so that a
        // click where its buttons stood reaches them.
        häive->setOpacity(0);
        m_ohjaimet->move(alku);
        // The animation has stopped by now, so this may move the bar, which corrects its place if
        // the area was resized during the slide.
        asettele();
    });
    m_ohjainliuku->setDuration(esiin ? 200 : 400);
    m_ohjainliuku->setEasingCurve(esiin ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    m_ohjainliuku->start();
}

// The functions read the window's state when the bar calls them. The lists and the level are
// copies taken now, so a change in them needs päivitäOhjaimet().
Esitysohjainsidokset EsitysNakyma::sidokset()
{
    Esitysohjainsidokset s;
    s.harjoittelu = [this] { return m_harjoittelu; };
    s.asetaHarjoittelu = [this](const Harjoitteluasetukset& h) { asetaHarjoittelu(h); };
    s.odotettavat = odotettavat();
    s.tempo = [this] { return m_tempo; };
    // Changes the window's own number, kept within the tempo limits; the controller is not touched
    // here.
    s.asetaTempo = [this](double tempo) { m_tempo = Tempo::rajattu(tempo); };
    // Without chord changes both functions stay empty, so the bar has no chord view to switch to.
    if (!m_ohjain->aikajana().sointuvaihdot.isEmpty()) {
        s.sointutila = [this] { return m_sointutila; };
        s.asetaSointutila = [this](bool päälle) { asetaSointutila(päälle); };
    }
    // Track names are given when there is a choice to make, and not in the chord view. A name's
    // place in the list is its track number.
    if (m_pyyntö.kappale.raitoja() > 1 && !m_sointutila)
        for (int i = 0; i < m_pyyntö.kappale.raitoja(); ++i)
            s.raidat.append(m_pyyntö.kappale.raidanNimi(i));
    s.kokoNäyttö = [this] { vaihdaKokoNäyttö(); };
    s.sulje = [this] { close(); };
    s.taso = tallennettuOminaisuustaso();
    return s;
}

void EsitysNakyma::päivitäOhjaimet()
{
    m_ohjaimet->päivitä(sidokset());
    // New bindings can change the bar's size, so it has to be centred again.
    asettele();
}

void EsitysNakyma::vaihdaKokoNäyttö()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void EsitysNakyma::asetaSointutila(bool päälle)
{
    if (päälle == m_sointutila)
        return;
    // Set before päivitäOhjaimet(), since sidokset() uses it to decide whether the tracks are
    // offered.
    m_sointutila = päälle;
    m_sointunäkymä->setVisible(päälle);
    m_rivit->setVisible(!päälle);
    // The view now shown has missed the changes that muuttui() sent to the other one.
    if (päälle)
        m_sointunäkymä->seuraa();
    else
        m_rivit->seuraa();
    päivitäOhjaimet();
}

// ---------------------------------------------------------------- layout and sizing

void EsitysNakyma::asettele()
{
    const QRect alue = m_alue->rect();
    m_rivit->setGeometry(alue);
    m_sointunäkymä->setGeometry(alue);
    m_esisyotto->setGeometry(alue);
    m_tila->setGeometry(alue);
    // The size must be settled before centring. In an area of 1280 by 800, a bar of 400 by 60
    // rests at x 440, y 716.
    m_ohjaimet->adjustSize();
    // Shown or hidden, the bar rests in its place; hidden it is unseen (liuutaOhjaimet()).
    if (m_ohjainliuku->state() != QAbstractAnimation::Running)
        m_ohjaimet->move((alue.width() - m_ohjaimet->width()) / 2, alue.height() - 24 - m_ohjaimet->height());
    // The bar goes above the views, then the status layer above the bar.
    m_ohjaimet->raise();
    m_tila->raise();
    mitoita();
}

void EsitysNakyma::mitoita()
{
    const QSizeF koko = m_alue->size();
    // Only the size is compared, which makes the frequent calls from asettele() cheap. A change of
    // track or row settings is noticed only through a reset.
    if (m_mitoitus && m_mitoitus->koko == koko)
        return;
    const Kappale& kappale = m_pyyntö.kappale;
    m_mitoitus = Esitysmitoitus::mitoita(
        koko, stemma(),
        {.näkymä = kappale.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia,
         .tahtejaRivilla = Esitysasetukset::tahtejaRivilla(),
         .tasaisetRivit = Esitysasetukset::tasaisetRivit()});
    // An area without width or height gives no layout; that is passed on as it is, and the next
    // call tries again.
    m_rivit->asetaMitoitus(m_mitoitus);
    m_sointunäkymä->seuraa();
}

void EsitysNakyma::siirryRiville(int askel)
{
    // Until the area has had a usable size there are no rows to step by.
    if (!m_mitoitus)
        return;
    if (const std::optional<int> tahti = rivinAskel(m_mitoitus->asettelu, m_ohjain->tahti(), askel))
        m_ohjain->siirry(*tahti);
}

// ---------------------------------------------------------------- practice and note inputs

void EsitysNakyma::asetaHarjoittelu(const Harjoitteluasetukset& harjoittelu)
{
    // Copied because the member is overwritten before the two are compared.
    const Harjoitteluasetukset vanha = m_harjoittelu;
    if (harjoittelu == vanha)
        return;
    m_harjoittelu = harjoittelu;
    // Other changes, as muuttaaHarjoitusta() judges them, leave the running practice alone and
    // update just the keyboard and the bar.
    if (harjoittelu.muuttaaHarjoitusta(vanha))
        sovellaHarjoittelu();
    päivitäKoskettimisto();
    päivitäOhjaimet();
}

// Brings the controller in line with m_harjoittelu. It is called again while practice is already
// on, after a change of track, rhythm or practice settings, and reads jakopiste afresh each time.
void EsitysNakyma::sovellaHarjoittelu()
{
    if (m_harjoittelu.päällä)
        m_ohjain->aloitaHarjoittelu({.odotettava = m_harjoittelu.odotettava,
                                     .taso = m_harjoittelu.taso,
                                     .jakopiste = Esitysasetukset::jakopiste(),
                                     .soitin = m_ympäristö.soitin,
                                     .ominaisuudet = Syötteenominaisuudet::oletus});
    else
        m_ohjain->lopetaHarjoittelu(*m_ympäristö.soitin);
}

QList<Oktaavi> EsitysNakyma::koskettimistonOktaavit() const
{
    return Harjoitteluvalinnat::koskettimistonOktaavit(m_harjoittelu.odotettava, m_ohjain->raita(), stemma());
}

QList<Odotettava> EsitysNakyma::odotettavat() const
{
    return Harjoitteluvalinnat::odotettavat(m_pyyntö.kappale, stemma());
}

void EsitysNakyma::päivitäKoskettimisto()
{
    const bool näkyy = m_harjoittelu.päällä && m_harjoittelu.koskettimisto;
    // The keys are set up only when they are to be seen, so octaves that changed while it was
    // hidden are taken in when it appears.
    if (näkyy)
        m_koskettimisto->asetaKoskettimisto({koskettimistonOktaavit(), [this](int midi) { kosketinPainettu(midi); }});
    m_koskettimistoalue->setVisible(näkyy);
}

void EsitysNakyma::midiMuuttui(const Soivat& soivat)
{
    // soivat is the whole set of held notes. The memory turns it into what was pressed and
    // released since the last call, so a key held on is not sounded again, while the controller
    // still gets the whole set.
    const Midimuisti::Muutos muutos = m_midimuisti.muuta(soivat);
    for (int midi : muutos.painetut)
        m_ympäristö.esikuuntelu->soita(midi);
    for (int midi : muutos.päästetyt)
        m_ympäristö.esikuuntelu->päästä(midi);
    m_ohjain->vastaanota(soivat, midiLähde);
}

void EsitysNakyma::kosketinPainettu(int midi)
{
    // A tap has no length: the note is pressed and released at once for the controller, and its
    // sound is started with no release to follow from here.
    m_ympäristö.esikuuntelu->soitaSävel(midi);
    m_kosketus->paina(midi);
    m_kosketus->päästä(midi);
}

// ---------------------------------------------------------------- showing and closing

void EsitysNakyma::showEvent(QShowEvent* tapahtuma)
{
    QWidget::showEvent(tapahtuma);
    // Qt sends this event again whenever the window is shown anew, but the inputs must be started
    // just once.
    if (m_näytetty)
        return;
    m_näytetty = true;
    setFocus();
    if (m_ympäristö.käynnistäMidi)
        m_ympäristö.käynnistäMidi();
    m_midimuisti = {};
    // The callbacks are set and any practice chosen before showing is applied before aloita(), so
    // the first notes already find their receiver.
    m_syöte->muuttui = [this](const Soivat& soivat) { midiMuuttui(soivat); };
    m_kosketus->muuttui = [this](const Soivat& soivat) { m_ohjain->vastaanota(soivat, kosketusLähde); };
    if (m_harjoittelu.päällä)
        sovellaHarjoittelu();
    m_syöte->aloita();
    asettele();
}

void EsitysNakyma::closeEvent(QCloseEvent* tapahtuma)
{
    lopeta();
    QWidget::closeEvent(tapahtuma);
}

void EsitysNakyma::lopeta()
{
    // closeEvent() and the destructor both come here; the second call does nothing.
    if (m_lopetettu)
        return;
    m_lopetettu = true;
    m_kehys->stop();
    // Stopping may report a state change, which still finds all widgets in place.
    m_ohjain->pysäytä();
    m_syöte->lopeta();
    // Cleared after the input has ended, so nothing it sends later reaches a closed window.
    m_syöte->muuttui = nullptr;
    m_kosketus->muuttui = nullptr;
    // Does nothing if the stop above has already released the display.
    pidäNäyttöHereillä(false);
}

// ---------------------------------------------------------------- events

bool EsitysNakyma::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    // The area changes size with the window and also when the keyboard below it is shown or
    // hidden.
    if (kohde == m_alue && tapahtuma->type() == QEvent::Resize)
        asettele();
    switch (tapahtuma->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Leave:
        // The filter sees every widget of the program; activity in other windows must not wake
        // this bar.
        if (auto* osa = qobject_cast<QWidget*>(kohde); osa && osa->window() == this) {
            // The event goes to the button under the pointer, not to the bar, so the bar's
            // descendants count as well. Leaving never counts as being on the bar.
            const bool palkissa = tapahtuma->type() != QEvent::Leave && (osa == m_ohjaimet || m_ohjaimet->isAncestorOf(osa));
            merkitseToiminto(!palkissa                                          ? Palkissa::ei
                             : tapahtuma->type() == QEvent::MouseButtonPress ? Palkissa::painallus
                                                                              : Palkissa::osoitin);
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the events still reach their widgets.
    return QWidget::eventFilter(kohde, tapahtuma);
}

void EsitysNakyma::keyPressEvent(QKeyEvent* tapahtuma)
{
    // A held Space would otherwise switch between playing and stopping over and over. The repeats
    // are accepted, so they go no further.
    if (tapahtuma->isAutoRepeat()) {
        tapahtuma->accept();
        return;
    }
    merkitseToiminto();
    // Escape leaves full screen, as the desktop's own full-screen windows do.
    if (tapahtuma->key() == Qt::Key_Escape && isFullScreen()) {
        vaihdaKokoNäyttö();
        tapahtuma->accept();
        return;
    }
    // Keys outside the map go to QWidget, which leaves them unaccepted for others to handle.
    if (Esitysnäppäimet::käsittele(*m_ohjain, tapahtuma->key(), tapahtuma->modifiers(),
                                   [this](int askel) { siirryRiville(askel); }))
        tapahtuma->accept();
    else
        QWidget::keyPressEvent(tapahtuma);
}

void EsitysNakyma::paintEvent(QPaintEvent*)
{
    QPainter piirtäjä(this);
    // The gradient spans the whole window, behind the area and the keyboard alike. Its colours
    // come from the palette at each paint, so a palette change shows at the next one.
    QLinearGradient tausta(0, 0, 0, height());
    tausta.setColorAt(0, Teemavarit::taustaYlä(palette()));
    tausta.setColorAt(1, Teemavarit::taustaAla(palette()));
    piirtäjä.fillRect(rect(), tausta);
}
