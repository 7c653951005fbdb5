/*
 * Builds the editor window's own toolbar items and keeps them matching the song. The constructor
 * makes the track state, the settings dock and the bar shortcuts; three later calls add buttons to
 * the toolbar they are given. A click goes to the command object, the page, the dock or a stored
 * setting. paivita() then reads the song, the editor state, the page's view and the feature level
 * afresh and sets what is shown, checked and enabled. It also runs on every signal of a changed
 * song or editor state, so it must cope with items not added yet, whose pointers are still null.
 */
#include "Tessivo/editori/editorityokalut.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/editori/kappaleenasetukset.h"
#include "Tessivo/editori/raitadialogit.h"
#include "Tessivo/editori/raitalaput.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/editori/raitavalikko.h"
#include "Tessivo/editori/tahtipikakomennot.h"
#include "Tessivo/editori/tyokalukuvakkeet.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/valintakorostus.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

// One key for reading, writing and watching the key-sound setting; the toggle would stop following
// its own clicks if these differed.
const QString äänipalauteavain = QStringLiteral("äänipalaute");

// A theme without the symbol gives an empty icon, so the text set beside it has to carry the
// meaning alone.
QIcon kuvake(const char* nimi)
{
    return QIcon::fromTheme(QString::fromLatin1(nimi));
}

// The shortcut as the tooltips write it.
QString näppäinteksti(const QAction* toiminto)
{
    // shortcut() is the first of an action's shortcuts, so a tooltip text must be built after the
    // shortcuts are set, or its brackets stay empty.
    return toiminto->shortcut().toString(QKeySequence::NativeText);
}

// The action belongs to `vanhempi` and is deleted with it. A null `nimi` leaves the object name
// unset.
QAction* komento(QObject* vanhempi, const QString& teksti, const char* symboli, const char* nimi)
{
    auto* a = new QAction(kuvake(symboli), teksti, vanhempi);
    if (nimi)
        a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

} // namespace

// The members are built in the order the header declares them. The track state comes first because
// raitatoiminnot(), used in the body, dereferences it.
Editorityokalut::Editorityokalut(QMainWindow& ikkuna, Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu,
                                 EditoriToisto* toisto)
    : QObject(&ikkuna), m_ikkuna(ikkuna), m_dokumentti(dokumentti), m_ohjain(ohjain), m_sivu(sivu),
      m_raitatila(new Raitatila(dokumentti, ohjain, this)), m_komennot(dokumentti, ohjain),
      m_asetukset(KappaleenAsetukset::telakoi(ikkuna, dokumentti)), m_pikakomennot(new Tahtipikakomennot(ikkuna, ohjain))
{
    new Raitalaput(raitatoiminnot(), sivu);
    new Raitadialogit(raitatoiminnot(), ikkuna);
    // The lambda asks the track state at the moment it is called, so each start of playback gets
    // the marks as they are then, not as they were here.
    if (toisto)
        toisto->asetaRaitalähde([t = m_raitatila] { return t->toistoraidat(); });
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &Editorityokalut::paivita);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Editorityokalut::paivita);
    // The feature level is a stored setting and belongs to neither the song nor the editor state,
    // so neither signal above would report its change.
    seuraaAsetuksia(this, {ominaisuustasonAvain}, [this] { paivita(); });
}

Raitatoiminnot Editorityokalut::raitatoiminnot() const
{
    // Built anew on each call, but always around the same document, controller and track state, so
    // tabs, dialogs and menu act on the same marks.
    return Raitatoiminnot(m_dokumentti, m_ohjain, *m_raitatila);
}

void Editorityokalut::lisaaNakymavalitsin(QToolBar& rivi)
{
    // Made without a parent because the toolbar takes ownership in addWidget() below.
    auto* valitsin = new QWidget;
    valitsin->setObjectName(QStringLiteral("editori.nakyma"));
    valitsin->setAccessibleName(tessivoteksti("Näkymä"));
    valitsin->setToolTip(tessivoteksti("Näytä koko nuotti tai pelkät sanat ja soinnut"));
    auto* asettelu = new QHBoxLayout(valitsin);
    asettelu->setContentsMargins(4, 0, 4, 0);
    asettelu->setSpacing(0);
    // A button group is exclusive by default: checking one view button unchecks the other.
    auto* ryhmä = new QButtonGroup(valitsin);
    const auto nappi = [&](const QString& teksti, const char* symboli, const char* nimi, Näkymä näkymä) {
        auto* n = new QToolButton(valitsin);
        n->setText(teksti);
        n->setIcon(kuvake(symboli));
        n->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        n->setObjectName(QString::fromLatin1(nimi));
        n->setCheckable(true);
        n->setAutoRaise(true);
        // Without a focus policy the click leaves the keyboard where it was, on the page for
        // instance.
        n->setFocusPolicy(Qt::NoFocus);
        ryhmä->addButton(n);
        asettelu->addWidget(n);
        // Unchosen, the flat button shows the toolbar behind it.
        Valintakorostus::seuraa(*n, [](const QPalette& p) { return p.color(QPalette::Window); });
        // clicked comes only from the user, while toggled would also fire when paivita() sets the
        // check marks and would start another view change.
        connect(n, &QToolButton::clicked, this, [this, näkymä] { naytaNakyma(näkymä); });
        return n;
    };
    m_koko = nappi(tessivoteksti("Koko nuotti"), "view-list-text", "editori.nakyma.melodia", Näkymä::melodia);
    m_sanat = nappi(tessivoteksti("Sanat ja soinnut"), "format-justify-left", "editori.nakyma.soinnut", Näkymä::soinnut);
    // A widget in a toolbar is shown and hidden through the action addWidget() returns, not
    // through the widget itself, so the action is what is kept.
    m_näkymävalitsin = rivi.addWidget(valitsin);
    paivita();
}

void Editorityokalut::lisaaRaitavalikko(QToolBar& rivi)
{
    auto* valikko = new Raitavalikko(raitatoiminnot(), &m_ikkuna);
    auto* nappi = new QToolButton;
    nappi->setObjectName(QStringLiteral("editori.raidat"));
    nappi->setMenu(valikko);
    // The default action lends the button the menu's title and icon; with InstantPopup a press
    // opens the menu at once and never triggers that action.
    nappi->setDefaultAction(valikko->menuAction());
    nappi->setPopupMode(QToolButton::InstantPopup);
    nappi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    nappi->setFocusPolicy(Qt::NoFocus);
    m_raidat = rivi.addWidget(nappi);
    paivita();
}

void Editorityokalut::lisaaKomennot(QToolBar& rivi)
{
    QAction* asetukset = komento(&rivi, tessivoteksti("Kappaleen asetukset"), "preferences-other",
                                 "editori.kappaleenAsetukset");
    asetukset->setIcon(työkalukuvake(Tyokalusymboli::asetukset));
    // Short beside its symbol on the toolbar, so that every item keeps its
    // label at the window's default width; whole in its tooltip and menus.
    asetukset->setIconText(tessivoteksti("Asetukset"));
    asetukset->setCheckable(true);
    asetukset->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    asetukset->setToolTip(tessivoteksti("Kappaleen asetukset: tahtilaji, kohotahti, sävellaji ja tempo (%1)",
                                        näppäinteksti(asetukset)));
    // Button and dock drive each other. The circle ends because setChecked() with the value
    // already set emits nothing.
    connect(asetukset, &QAction::toggled, m_asetukset, &QDockWidget::setVisible);
    connect(m_asetukset, &QDockWidget::visibilityChanged, asetukset, [asetukset, this] {
        // Hidden as a tab behind another dock is still open.
        asetukset->setChecked(!m_asetukset->isHidden());
    });
    rivi.addAction(asetukset);
    // A screen reader says the whole name, not the short label, which is
    // also the title of the application's own settings window.
    if (QWidget* nappi = rivi.widgetForAction(asetukset))
        nappi->setAccessibleName(asetukset->text());

    QAction* äänet = komento(&rivi, tessivoteksti("Äänet"), "audio-volume-high", "editori.aanet");
    äänet->setCheckable(true);
    äänet->setToolTip(tessivoteksti("Koskettimen äänipalaute"));
    const auto näytäÄänet = [äänet] {
        const bool päällä = Asetus::totuusarvo(äänipalauteavain, true);
        // Blocked so that showing the stored value does not emit toggled, which would write the
        // setting again.
        const QSignalBlocker esto(äänet);
        äänet->setChecked(päällä);
        äänet->setIcon(päällä ? työkalukuvake(Tyokalusymboli::äänetPäällä)
                              : työkalukuvake(Tyokalusymboli::äänetPois));
    };
    näytäÄänet();
    // The shared sound output follows the setting (kytkeNäppäinäänet).
    connect(äänet, &QAction::toggled, this, [](bool päällä) { Asetus::aseta(äänipalauteavain, päällä); });
    // A click only writes the setting; this watcher then redraws the symbol, as it does when the
    // setting is changed elsewhere.
    seuraaAsetuksia(äänet, {äänipalauteavain}, näytäÄänet);
    rivi.addAction(äänet);

    m_rivijako = komento(&rivi, tessivoteksti("Rivijako"), "view-split-left-right", "editori.rivijako");
    m_rivijako->setCheckable(true);
    m_rivijako->setShortcuts(Sovelluspikanäppäimet::rivijako());
    m_rivijako->setToolTip(
        tessivoteksti("Rivijako: raahaa tahteja riviltä toiselle (%1)", näppäinteksti(m_rivijako)));
    // triggered, not toggled: paivita() sets the check mark from the editor state, and that must
    // not count as a command.
    connect(m_rivijako, &QAction::triggered, this, [this](bool päällä) { m_komennot.asetaRivijakotila(päällä); });
    rivi.addAction(m_rivijako);

    QAction* lisää = komento(&rivi, tessivoteksti("Lisää tahti"), "list-add", "editori.lisaaTahti");
    lisää->setShortcuts(Sovelluspikanäppäimet::lisääTahti());
    lisää->setToolTip(tessivoteksti("Lisää tahti valitun perään (%1)", näppäinteksti(lisää)));
    connect(lisää, &QAction::triggered, this, [this] { m_komennot.lisääTahti(); });
    rivi.addAction(lisää);

    m_kertaus = komento(&rivi, tessivoteksti("Kertaa rivi"), "media-playlist-repeat", "editori.kertaarivi");
    m_kertaus->setShortcuts(Sovelluspikanäppäimet::kertaaRivi());
    m_kertaus->setToolTip(tessivoteksti(
        "Kertaa valitun tahdin rivi tai poista kertaus (%1). Lisää valintoja tahdin valikossa.", näppäinteksti(m_kertaus)));
    // One action both adds and removes the repeat; paivita() changes its label to say which comes
    // next.
    connect(m_kertaus, &QAction::triggered, this, [this] { m_komennot.vaihdaRivinKertaus(); });
    rivi.addAction(m_kertaus);
    paivita();
}

void Editorityokalut::transponoi(long long puolisävelaskelta)
{
    // Only a refused transposition, reported as false, is told to the user.
    if (!m_komennot.transponoiKappale(puolisävelaskelta))
        Vuorovaikutus::nykyinen().ilmoita(&m_ikkuna, {tessivoteksti("Sävellajia ei voitu vaihtaa"),
                                                       tessivoteksti("Kaikki sävelet eivät mahtuisi sarvujen sävelalaan.")});
}

void Editorityokalut::naytaNakyma(Näkymä näkymä)
{
    // The page changes first, because paivita() reads the view back from it. The call below is
    // explicit since no signal of the page is connected here.
    m_sivu.asetaNakyma(näkymä);
    m_komennot.näkymäVaihtui(näkymä);
    paivita();
}

void Editorityokalut::paivita()
{
    const Kappale& k = m_dokumentti.kappale();
    const Muokkaustila& tila = m_ohjain.tila();
    const Työkalunäkyvyys näkyvyys = työkalunäkyvyys(k, tila, tallennettuOminaisuustaso());
    if (m_näkymävalitsin) {
        m_näkymävalitsin->setVisible(näkyvyys.näkymävalitsin);
        const bool sanat = m_sivu.nakyma() == Näkymä::soinnut;
        // In an exclusive group the checked button ignores setChecked(false). Going to the lyrics
        // view, this line therefore does nothing and the next one moves the mark; going back, this
        // line moves it.
        m_koko->setChecked(!sanat);
        m_sanat->setChecked(sanat);
    }
    if (m_raidat)
        m_raidat->setVisible(näkyvyys.raidat);
    if (m_rivijako) {
        m_rivijako->setVisible(näkyvyys.rivijako);
        m_rivijako->setChecked(tila.rivijakotila);
    }
    if (m_kertaus) {
        m_kertaus->setVisible(näkyvyys.kertaus);
        // Visible and enabled are separate answers: the button can stay in its place greyed out.
        m_kertaus->setEnabled(näkyvyys.kertausKäytössä);
        m_kertaus->setText(näkyvyys.poistaKertaus ? tessivoteksti("Poista kertaus") : tessivoteksti("Kertaa rivi"));
    }
}
