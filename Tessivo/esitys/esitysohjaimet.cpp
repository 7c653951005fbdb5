// The control bar's widgets and what they call.

#include "Tessivo/esitys/esitysohjaimet.h"

#include "SarvuYdin/aikajana/saestys.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuSoitin/soitin/portit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/tyokalukuvakkeet.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace {

// A borderless button that shows its symbol, drawn in the capsule's text
// colour (icon themes draw some of these light grey, unreadable on the light
// capsule); the title stays its tooltip and its name for the screen reader.
QToolButton* painike(const QString& otsikko, Tyokalusymboli kuvake, const char* tunniste, QWidget* vanhempi)
{
    auto* nappi = new QToolButton(vanhempi);
    nappi->setObjectName(QString::fromUtf8(tunniste));
    nappi->setText(otsikko);
    nappi->setToolTip(otsikko);
    nappi->setAccessibleName(otsikko);
    nappi->setAutoRaise(true);
    // Keeps keyboard focus off the button: one reached with Tab would take the space key as its
    // own press, and that key is meant to play and pause the presentation.
    nappi->setFocusPolicy(Qt::NoFocus);
    nappi->setIcon(työkalukuvake(kuvake, nappi, QPalette::WindowText));
    nappi->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return nappi;
}

// The button's menu, filled anew each time it opens; its name is the button's and ".valikko".
QMenu* valikkoon(QToolButton* nappi)
{
    // The button is the menu's parent and so deletes it; setMenu() alone takes no ownership. The
    // menu starts empty, and the constructor connects its aboutToShow to the method that fills it.
    auto* valikko = new QMenu(nappi);
    valikko->setObjectName(nappi->objectName() + QStringLiteral(".valikko"));
    nappi->setMenu(valikko);
    nappi->setPopupMode(QToolButton::InstantPopup);
    return valikko;
}

// Adds one tickable entry. The handler hangs on triggered, which only a user's choice emits, so
// ticking the entry here while the menu is being filled never calls it. The handler gets the tick
// as it stands after the click: false when a ticked entry was chosen again.
QAction* valinta(QMenu* valikko, const QString& otsikko, const QString& tunniste, bool valittu,
                 std::function<void(bool)> toiminto)
{
    QAction* toimi = valikko->addAction(otsikko);
    toimi->setObjectName(tunniste);
    toimi->setCheckable(true);
    toimi->setChecked(valittu);
    QObject::connect(toimi, &QAction::triggered, valikko, std::move(toiminto));
    return toimi;
}

QString odotettavanNimi(Odotettava odotettava)
{
    switch (odotettava) {
    case Odotettava::melodia: return tessivoteksti("Melodia");
    case Odotettava::soinnut: return tessivoteksti("Soinnut");
    case Odotettava::molemmat: return tessivoteksti("Molemmat");
    }
    // Reached only by a value outside the three names. The switch has no default, so a compiler
    // that checks enum switches can point out a new value left without a name.
    return {};
}

} // namespace

// Builds each control once; päivitä() later shows, hides and ticks them. The controller is held by
// reference and must outlive the bar. The bindings are still empty here, so the handlers look them
// up in m_sidokset at the moment of the click instead of capturing them.
Esitysohjaimet::Esitysohjaimet(Esitysohjain& ohjain, QWidget* vanhempi) : QWidget(vanhempi), m_ohjain(ohjain)
{
    setObjectName(QStringLiteral("esitys.ohjaimet"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Comes before the children are made, so that the palette they inherit is already the
    // capsule's when painike() asks for symbols in its text colour.
    seuraaPalettia();
    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(22, 12, 22, 12);
    rivi->setSpacing(18);

    QToolButton* sulje = painike(tessivoteksti("Sulje esitys"), Tyokalusymboli::sulje, "esitys.sulje", this);
    // The test is needed because calling an empty std::function throws, and the binding stays
    // empty until päivitä() has brought one.
    connect(sulje, &QToolButton::clicked, this, [this] { if (m_sidokset.sulje) m_sidokset.sulje(); });
    rivi->addWidget(sulje);
    QToolButton* alusta = painike(tessivoteksti("Alusta"), Tyokalusymboli::alkuun, "esitys.alusta", this);
    connect(alusta, &QToolButton::clicked, this, [this] { m_ohjain.alusta(); });
    rivi->addWidget(alusta);
    m_soita = painike(tessivoteksti("Soita"), Tyokalusymboli::soita, "esitys.soita", this);
    QFont suuri = m_soita->font();
    // Scales from the button's own font, so a 10 point font becomes 16.
    suuri.setPointSizeF(suuri.pointSizeF() * 1.6);
    m_soita->setFont(suuri);
    m_soita->setIconSize(QSize(32, 32));
    connect(m_soita, &QToolButton::clicked, this, [this] {
        using Tila = Esitysohjain::Tila;
        // `esisyöttö` counts as playing, so a click during it stops as well; every other state,
        // the pause included, starts. The label and the icon in päivitä() divide the states the
        // same way and must change together with this.
        if (m_ohjain.tila() == Tila::soi || m_ohjain.tila() == Tila::esisyöttö)
            m_ohjain.pysäytä();
        else
            m_ohjain.soita();
    });
    rivi->addWidget(m_soita);

    // The tempo: the slider moves the shown number; letting go sets the controller.
    auto* temporivi = new QHBoxLayout;
    temporivi->setSpacing(8);
    m_tempo = new QSlider(Qt::Horizontal, this);
    m_tempo->setObjectName(QStringLiteral("esitys.tempo"));
    m_tempo->setAccessibleName(tessivoteksti("Tempo"));
    m_tempo->setRange(40, 200);
    m_tempo->setSingleStep(1);
    m_tempo->setFixedWidth(160);
    m_tempo->setFocusPolicy(Qt::NoFocus);
    m_tempoluku = new QLabel(this);
    m_tempoluku->setMinimumWidth(32);
    m_tempoluku->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Runs for every step of a drag: the number and the window's binding follow at once, while the
    // controller waits for sliderReleased below.
    connect(m_tempo, &QSlider::valueChanged, this, [this](int arvo) {
        m_tempoluku->setText(QLocale().toString(arvo));
        if (m_sidokset.asetaTempo)
            m_sidokset.asetaTempo(arvo);
        // A change without dragging (the screen reader, a click on the groove) applies at once.
        if (!m_tempo->isSliderDown() && int(std::lround(m_ohjain.tempo())) != arvo)
            m_ohjain.asetaTempo(arvo);
    });
    connect(m_tempo, &QSlider::sliderReleased, this, [this] { m_ohjain.asetaTempo(m_tempo->value()); });
    temporivi->addWidget(m_tempo);
    temporivi->addWidget(m_tempoluku);
    rivi->addLayout(temporivi);

    QToolButton* äänet = painike(tessivoteksti("Äänet"), Tyokalusymboli::äänetPäällä, "esitys.äänet", this);
    m_äänet = valikkoon(äänet);
    // aboutToShow comes before the menu appears, so the entries and their ticks show the state at
    // the moment of opening, not that of the last päivitä().
    connect(m_äänet, &QMenu::aboutToShow, this, &Esitysohjaimet::täytäÄänet);
    rivi->addWidget(äänet);

    // A parent of their own for the two mode buttons, so that päivitä() can hide the pair with one
    // call.
    m_moodi = new QWidget(this);
    m_moodi->setObjectName(QStringLiteral("esitys.moodi"));
    auto* moodirivi = new QHBoxLayout(m_moodi);
    moodirivi->setContentsMargins(0, 0, 0, 0);
    moodirivi->setSpacing(6);
    m_seuraa = new QPushButton(tessivoteksti("Seuraa"), m_moodi);
    m_seuraa->setIcon(työkalukuvake(Tyokalusymboli::soita, m_seuraa, QPalette::ButtonText));
    m_seuraa->setObjectName(QStringLiteral("esitys.seuraa"));
    m_harjoittele = new QPushButton(tessivoteksti("Harjoittele"), m_moodi);
    m_harjoittele->setIcon(työkalukuvake(Tyokalusymboli::koskettimisto, m_harjoittele, QPalette::ButtonText));
    m_harjoittele->setObjectName(QStringLiteral("esitys.harjoittele"));
    // One mode is always chosen: a click on the chosen one keeps it.
    auto* moodit = new QButtonGroup(m_moodi);
    moodit->setExclusive(true);
    for (QPushButton* nappi : {m_seuraa, m_harjoittele}) {
        nappi->setCheckable(true);
        nappi->setFocusPolicy(Qt::NoFocus);
        moodit->addButton(nappi);
        moodirivi->addWidget(nappi);
    }
    // Listens to clicked, not toggled: setChecked() in päivitä() emits toggled but never clicked,
    // so a refresh does not write the settings back through the binding.
    connect(m_seuraa, &QPushButton::clicked, this, [this] { muutaHarjoittelua([](Harjoitteluasetukset& h) { h.päällä = false; }); });
    connect(m_harjoittele, &QPushButton::clicked, this, [this] { muutaHarjoittelua([](Harjoitteluasetukset& h) { h.päällä = true; }); });
    rivi->addWidget(m_moodi);

    m_harjoittelu = painike(tessivoteksti("Harjoittelu"), Tyokalusymboli::asetukset, "esitys.harjoittelu", this);
    m_harjoitteluvalikko = valikkoon(m_harjoittelu);
    connect(m_harjoitteluvalikko, &QMenu::aboutToShow, this, &Esitysohjaimet::täytäHarjoittelu);
    rivi->addWidget(m_harjoittelu);

    m_raita = painike(tessivoteksti("Seurattava raita"), Tyokalusymboli::raidat, "esitys.raita", this);
    m_raitavalikko = valikkoon(m_raita);
    connect(m_raitavalikko, &QMenu::aboutToShow, this, &Esitysohjaimet::täytäRaidat);
    rivi->addWidget(m_raita);

    m_näkymä = new QWidget(this);
    m_näkymä->setObjectName(QStringLiteral("esitys.näkymä"));
    m_näkymä->setAccessibleName(tessivoteksti("Näkymä"));
    auto* näkymärivi = new QHBoxLayout(m_näkymä);
    näkymärivi->setContentsMargins(0, 0, 0, 0);
    näkymärivi->setSpacing(0);
    m_nuotit = painike(tessivoteksti("Nuotit"), Tyokalusymboli::nuotit, "esitys.näkymä.nuotit", m_näkymä);
    m_soinnut = painike(tessivoteksti("Soinnut"), Tyokalusymboli::soinnut, "esitys.näkymä.soinnut", m_näkymä);
    for (QToolButton* nappi : {m_nuotit, m_soinnut}) {
        nappi->setCheckable(true);
        // Auto-exclusion works among buttons with the same parent, which is why these two sit
        // alone in m_näkymä; directly in the bar they would share that parent with its other
        // buttons.
        nappi->setAutoExclusive(true);
        näkymärivi->addWidget(nappi);
    }
    connect(m_nuotit, &QToolButton::clicked, this, [this] { if (m_sidokset.asetaSointutila) m_sidokset.asetaSointutila(false); });
    connect(m_soinnut, &QToolButton::clicked, this, [this] { if (m_sidokset.asetaSointutila) m_sidokset.asetaSointutila(true); });
    rivi->addWidget(m_näkymä);

    m_kokoNäyttö = painike(tessivoteksti("Koko näyttö"), Tyokalusymboli::kokoNäyttö, "esitys.kokonäyttö", this);
    connect(m_kokoNäyttö, &QToolButton::clicked, this, [this] { if (m_sidokset.kokoNäyttö) m_sidokset.kokoNäyttö(); });
    rivi->addWidget(m_kokoNäyttö);
}

void Esitysohjaimet::päivitä(const Esitysohjainsidokset& sidokset)
{
    // The copy is what the click handlers and the menu fillers read later, so an opened menu works
    // with the bindings of the latest call.
    m_sidokset = sidokset;
    using Tila = Esitysohjain::Tila;
    const Tila tila = m_ohjain.tila();
    const QString soitto = tila == Tila::soi || tila == Tila::esisyöttö ? tessivotekstiMerkityksessä("soiton keskeytys", "Tauko")
                           : tila == Tila::tauolla                      ? tessivoteksti("Jatka")
                                                                        : tessivoteksti("Soita");
    m_soita->setIcon(työkalukuvake(tila == Tila::soi || tila == Tila::esisyöttö ? Tyokalusymboli::tauko : Tyokalusymboli::soita,
                                   m_soita, QPalette::WindowText));
    // Must run before the label is set: when it measures, it leaves the last of its trial texts on
    // the button.
    sovitaSoitonLeveys();
    m_soita->setText(soitto);
    m_soita->setToolTip(soitto);
    m_soita->setAccessibleName(soitto);

    // The window's tempo goes before the controller's when it is bound, since during a drag only
    // the binding receives the new value.
    const double tempo = sidokset.tempo ? sidokset.tempo() : m_ohjain.tempo();
    // A refresh in the middle of a drag must not pull the handle from under the user's hand, so
    // the slider then keeps its own value.
    if (!m_tempo->isSliderDown()) {
        // Without the blocker setValue() would emit valueChanged, and the refresh would write the
        // tempo back to the window and perhaps the controller. A tempo of 230 shows as 200, the
        // slider's upper end, without changing the real tempo.
        const QSignalBlocker esto(m_tempo);
        m_tempo->setValue(int(std::lround(std::clamp(tempo, 40.0, 200.0))));
    }
    // Set here because the blocked signal did not update the number.
    m_tempoluku->setText(QLocale().toString(m_tempo->value()));

    // A missing binding gives the default settings, in which practice is off.
    const Harjoitteluasetukset harjoittelu = sidokset.harjoittelu ? sidokset.harjoittelu() : Harjoitteluasetukset{};
    // Practice that is already on keeps the switch visible whatever the feature level says;
    // otherwise there would be no button here to turn it off.
    m_moodi->setVisible(näkyvissä(Lisäominaisuus::harjoittelu, sidokset.taso, nullptr) || harjoittelu.päällä);
    // Both calls are needed: the exclusive group ignores unticking its ticked button, so a change
    // of mode takes effect when the other one is ticked.
    m_seuraa->setChecked(!harjoittelu.päällä);
    m_harjoittele->setChecked(harjoittelu.päällä);
    m_harjoittelu->setVisible(harjoittelu.päällä);
    m_raita->setVisible(!sidokset.raidat.isEmpty());
    const int raita = m_ohjain.raita();
    // Tells the screen reader which track is followed, as the button shows only a symbol. An index
    // outside the list, such as -1, clears the description.
    m_raita->setAccessibleDescription(raita >= 0 && raita < sidokset.raidat.size() ? sidokset.raidat.at(raita) : QString());
    m_näkymä->setVisible(bool(sidokset.sointutila));
    if (sidokset.sointutila) {
        const bool soinnut = sidokset.sointutila();
        m_soinnut->setChecked(soinnut);
        m_nuotit->setChecked(!soinnut);
    }
    m_kokoNäyttö->setVisible(bool(sidokset.kokoNäyttö));
    // Controls may have appeared or gone above, so the bar takes the size its layout now asks for.
    adjustSize();
}

void Esitysohjaimet::sovitaSoitonLeveys()
{
    // The widest of the play button's three labels sets its width, so that
    // the controls beside it stay put when the label changes.
    const Qt::ToolButtonStyle tyyli = m_soita->toolButtonStyle();
    // Labels count towards the width only in styles that show text, so a new style calls for a new
    // measurement. The optional is empty at first and equals no style, which makes the first call
    // measure.
    if (m_soitonTyyli == tyyli)
        return;
    m_soitonTyyli = tyyli;
    // Lifts the fixed width left by an earlier measurement, which had set both the minimum and the
    // maximum.
    m_soita->setMinimumWidth(0);
    m_soita->setMaximumWidth(QWIDGETSIZE_MAX);
    int leveys = 0;
    for (const QString& teksti : {tessivotekstiMerkityksessä("soiton keskeytys", "Tauko"), tessivoteksti("Jatka"),
                                  tessivoteksti("Soita")}) {
        m_soita->setText(teksti);
        leveys = std::max(leveys, m_soita->sizeHint().width());
    }
    m_soita->setFixedWidth(leveys);
}

// Changes one field by reading the settings afresh, letting `muutos` edit the copy and writing the
// whole back. Turning practice off this way keeps the chosen level and keyboard, which return when
// it is turned on again. Without both bindings nothing happens.
void Esitysohjaimet::muutaHarjoittelua(const std::function<void(Harjoitteluasetukset&)>& muutos)
{
    if (!m_sidokset.harjoittelu || !m_sidokset.asetaHarjoittelu)
        return;
    Harjoitteluasetukset h = m_sidokset.harjoittelu();
    muutos(h);
    m_sidokset.asetaHarjoittelu(h);
}

void Esitysohjaimet::täytäÄänet()
{
    m_äänet->clear();
    const bool harjoitellaan = m_sidokset.harjoittelu && m_sidokset.harjoittelu().päällä;
    // Makes the handler for one sound bit. It reads the controller's sounds when clicked, so the
    // other bits stay as they are then: with raw bits 11 and the bit 01, unticking leaves 10.
    const auto ääni = [this](Toistoäänet bitti) {
        return [this, bitti](bool päälle) {
            const Toistoäänet nyt = m_ohjain.äänet();
            m_ohjain.asetaÄänet(päälle ? nyt.yhdiste(bitti) : Toistoäänet(nyt.raaka & ~bitti.raaka));
        };
    };
    // While practising, the menu offers no switches for melody and accompaniment; the entries
    // below do not depend on practice.
    if (!harjoitellaan) {
        valinta(m_äänet, tessivoteksti("Melodia"), QStringLiteral("esitys.äänet.melodia"),
                m_ohjain.äänet().sisältää(Toistoäänet::sävelet), ääni(Toistoäänet::sävelet));
        valinta(m_äänet, tessivoteksti("Säestys"), QStringLiteral("esitys.äänet.säestys"),
                m_ohjain.äänet().sisältää(Toistoäänet::soinnut), ääni(Toistoäänet::soinnut));
    }
    valinta(m_äänet, tessivoteksti("Esisyöttö"), QStringLiteral("esitys.äänet.esisyöttö"), m_ohjain.esisyöttö(),
            [this](bool päälle) { m_ohjain.asetaEsisyöttö(päälle); });
    // The submenus of accompaniment choices come only with the chord view, whose binding is empty
    // when it is not offered.
    if (!m_sidokset.sointutila)
        return;
    QMenu* vaiheet = m_äänet->addMenu(tessivoteksti("Säestys"));
    vaiheet->menuAction()->setObjectName(QStringLiteral("esitys.äänet.vaihe"));
    // The handler ignores its bool: choosing the ticked entry again unticks it, yet the same value
    // is set and the next filling ticks it anew. `vaihe` is captured by value because the loop is
    // long over when the click comes.
    for (Säestysvaihe vaihe : kaikki<Säestysvaihe>())
        valinta(vaiheet, nimi(vaihe), QStringLiteral("esitys.vaihe.") + raakaArvo(vaihe), m_ohjain.säestysvaihe() == vaihe,
                [this, vaihe](bool) { m_ohjain.asetaSäestysvaihe(vaihe); });
    QMenu* rytmit = m_äänet->addMenu(tessivoteksti("Säestysrytmi"));
    rytmit->menuAction()->setObjectName(QStringLiteral("esitys.äänet.rytmi"));
    for (Säestysrytmi rytmi : kaikki<Säestysrytmi>())
        valinta(rytmit, nimi(rytmi), QStringLiteral("esitys.rytmi.") + raakaArvo(rytmi), m_ohjain.säestysrytmi() == rytmi,
                [this, rytmi](bool) { m_ohjain.asetaSäestysrytmi(rytmi); });
}

void Esitysohjaimet::täytäHarjoittelu()
{
    m_harjoitteluvalikko->clear();
    if (!m_sidokset.harjoittelu)
        return;
    // This copy only decides the ticks; each handler goes through muutaHarjoittelua(), which reads
    // the settings again.
    const Harjoitteluasetukset h = m_sidokset.harjoittelu();
    // A single part leaves nothing to choose, as with the melody alone that odotettavat() gives
    // for a song without chords.
    if (m_sidokset.odotettavat.size() >= 2) {
        QMenu* odota = m_harjoitteluvalikko->addMenu(tessivoteksti("Odota"));
        odota->menuAction()->setObjectName(QStringLiteral("esitys.harjoittelu.odota"));
        for (Odotettava o : m_sidokset.odotettavat)
            valinta(odota, odotettavanNimi(o), QStringLiteral("esitys.odota.") + raakaArvo(o), h.odotettava == o,
                    [this, o](bool) { muutaHarjoittelua([o](Harjoitteluasetukset& a) { a.odotettava = o; }); });
    }
    QMenu* taso = m_harjoitteluvalikko->addMenu(tessivoteksti("Taso"));
    taso->menuAction()->setObjectName(QStringLiteral("esitys.harjoittelu.taso"));
    valinta(taso, nimi(Vaatimustaso::helppo), QStringLiteral("esitys.taso.helppo"), h.taso == Vaatimustaso::helppo,
            [this](bool) { muutaHarjoittelua([](Harjoitteluasetukset& a) { a.taso = Vaatimustaso::helppo; }); });
    valinta(taso, nimi(Vaatimustaso::tarkka), QStringLiteral("esitys.taso.tarkka"), h.taso == Vaatimustaso::tarkka,
            [this](bool) { muutaHarjoittelua([](Harjoitteluasetukset& a) { a.taso = Vaatimustaso::tarkka; }); });
    valinta(m_harjoitteluvalikko, tessivoteksti("Koskettimisto"), QStringLiteral("esitys.harjoittelu.koskettimisto"),
            h.koskettimisto,
            [this](bool päälle) { muutaHarjoittelua([päälle](Harjoitteluasetukset& a) { a.koskettimisto = päälle; }); });
}

// The position in `raidat` is also the controller's track number, so the window must list the
// titles in the controller's order: the third title calls vaihdaRaita(2).
void Esitysohjaimet::täytäRaidat()
{
    m_raitavalikko->clear();
    for (int i = 0; i < m_sidokset.raidat.size(); ++i)
        valinta(m_raitavalikko, m_sidokset.raidat.at(i), QStringLiteral("esitys.raita.%1").arg(i), m_ohjain.raita() == i,
                [this, i](bool) { m_ohjain.vaihdaRaita(i); });
}

void Esitysohjaimet::paintEvent(QPaintEvent*)
{
    // The capsule behind the controls.
    QPainter piirtäjä(this);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    QPainterPath kapseli;
    // The half-pixel inset keeps the one-pixel outline, which straddles its path, inside the
    // widget. A bar of 400 by 60 gives a path of 399 by 59 and end radii of 29.5.
    const QRectF alue = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    kapseli.addRoundedRect(alue, alue.height() / 2, alue.height() / 2);
    piirtäjä.fillPath(kapseli, Teemavarit::ohjainpalkki(palette()));
    QColor reuna = palette().color(QPalette::WindowText);
    reuna.setAlpha(40);
    piirtäjä.setPen(reuna);
    piirtäjä.drawPath(kapseli);
}

void Esitysohjaimet::changeEvent(QEvent* tapahtuma)
{
    // A new parent can bring another palette, so it is treated like a palette change.
    if (tapahtuma->type() == QEvent::PaletteChange || tapahtuma->type() == QEvent::ParentChange)
        seuraaPalettia();
    QWidget::changeEvent(tapahtuma);
}

void Esitysohjaimet::seuraaPalettia()
{
    // The texts and symbols stand on the capsule, which follows the
    // appearance of the window below: they take their colours from it, not
    // from the window's own roles.
    const QPalette ikkunan = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    const QPalette oma = Teemavarit::ohjainpalkinPaletti(ikkunan);
    // setPalette() sends a PaletteChange that leads back here through changeEvent(); the
    // comparison ends that round, since the palettes then match.
    if (oma != palette())
        setPalette(oma);
}
