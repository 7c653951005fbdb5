// The chord palette's widgets over its edits and settings.
#include "Tessivo/tahtitaso/sointupalettinakyma.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/tavallisetsoinnut.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/perusta/valintakorostus.h"
#include "Tessivo/tahtitaso/kirjoitusruutu.h"
#include "Tessivo/tahtitaso/otsikkoteksti.h"
#include "Tessivo/tahtitaso/palettikirjoitus.h"
#include "Tessivo/tahtitaso/sointunappi.h"
#include "Tessivo/tahtitaso/sointupaletti.h"
#include "Tessivo/valitsimet/asetusseuranta.h"
#include "Tessivo/valitsimet/asetussidokset.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same keys serve for reading, for storing and for the watching set up in the constructor. A
// key that differed in one of these would leave the palette showing an old choice.
const QString etumerkkiAvain = QStringLiteral("paletti.etumerkki");
const QString liiteAvain = QStringLiteral("paletti.liite");
const QString sijoitteluAvain = QStringLiteral("soinnut.sijoittelu");
const QString ruudukkoAvain = QStringLiteral("soinnut.ruudukko");

Etumerkkivalinta tallennettuEtumerkki()
{
    return Asetus::valinta(etumerkkiAvain, Etumerkkivalinta::ei, raakaArvosta<Etumerkkivalinta>);
}

QString tallennettuLiite()
{
    return Asetus::teksti(liiteAvain, QString());
}

Sijoittelutapa tallennettuTapa()
{
    return Asetus::valinta(sijoitteluAvain, Sijoittelutapa::iskulle, raakaArvosta<Sijoittelutapa>);
}

Iskuruudukko tallennettuRuudukko()
{
    return Asetus::valinta(ruudukkoAvain, Iskuruudukko::neljäsosa, raakaArvosta<Iskuruudukko>);
}

// A row of buttons that scrolls sideways without showing its scroll bar.
QScrollArea* vieritettävä(QWidget* sisältö)
{
    auto* alue = new QScrollArea;
    alue->setWidget(sisältö);
    // The row is stretched to the width of the area when it is narrower, and the stretch at its
    // end then keeps the buttons on the left.
    alue->setWidgetResizable(true);
    alue->setFrameShape(QFrame::NoFrame);
    alue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for a chord button's height of 36 and the row's margins of 2 above and below.
    alue->setFixedHeight(40);
    // A click on a chord leaves the keys with the page.
    alue->setFocusPolicy(Qt::NoFocus);
    alue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The panel colour painted by paintEvent must show through. setWidget turns on the content's
    // background filling, so it has to be turned off again after that call.
    alue->viewport()->setAutoFillBackground(false);
    sisältö->setAutoFillBackground(false);
    return alue;
}

QComboBox* valikko(const QString& nimi, const QString& otsikko, const QString& ohje)
{
    auto* v = new QComboBox;
    v->setObjectName(nimi);
    v->setAccessibleName(otsikko);
    v->setToolTip(ohje);
    // As with the buttons, a click here leaves the keys with the page.
    v->setFocusPolicy(Qt::NoFocus);
    v->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return v;
}

// The delete button's picture: a left-pointing key outline with a cross.
QIcon poistokuva(const QColor& väri)
{
    // The picture is 40 by 40 pixels at ratio 2, so the drawing below uses coordinates from 0 to
    // 20 and stays sharp on dense screens. The ratio must be set before the painter is opened.
    QPixmap kuva(QSize(20, 20) * 2);
    kuva.setDevicePixelRatio(2);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(väri, 1.5));
    p.drawPolygon(QPolygonF({{2, 10}, {7, 4}, {18, 4}, {18, 16}, {7, 16}}));
    p.drawLine(QPointF(10, 7.5), QPointF(15, 12.5));
    p.drawLine(QPointF(15, 7.5), QPointF(10, 12.5));
    return QIcon(kuva);
}

// The buttons of a list of chords, reused while the list stays the same.
template <class Luo>
bool vaihdaNapit(QList<Sointunappi*>& napit, QHBoxLayout* rivi, const QList<Sointu>& soinnut, Luo luo)
{
    // The lists match only with equal chords in equal order. paivita runs after many small
    // changes, among them those that a press of one of these buttons causes, and a match lets the
    // existing buttons live on.
    bool samat = napit.size() == soinnut.size();
    for (qsizetype i = 0; samat && i < soinnut.size(); ++i)
        samat = napit[i]->sointu() == soinnut[i];
    if (samat)
        return false;
    // Deleting a button also takes it out of the row's layout, so just the stretch at the end is
    // left.
    qDeleteAll(napit);
    napit.clear();
    for (const Sointu& s : soinnut) {
        Sointunappi* nappi = luo(s);
        // The row must end in a stretch, and the button goes in just before it. With the stretch
        // alone the count is 1 and the first button gets index 0, the next one index 1, so the
        // chords keep their order.
        rivi->insertWidget(rivi->count() - 1, nappi);
        napit.append(nappi);
    }
    // True tells the caller that the buttons are new and still need their object names.
    return true;
}

} // namespace

// Builds the widgets once, with empty chord rows and an empty quality menu, ties the menus to
// their settings and connects the sources of change. Everything that depends on the song, the
// editing state or the settings is left to paivita. Widgets and layouts made without a parent here
// get one when their layout is joined to the palette's own.
Sointupaletti::Sointupaletti(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi)
    : QWidget(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain), m_äänet(std::move(äänet)),
      m_kirjoitus(new Kirjoitusruutu), m_sävellajirivi(new QHBoxLayout), m_juuririvi(new QHBoxLayout),
      m_asetusryhmä(new QWidget), m_rakentajanRivi(new QHBoxLayout), m_toinenRivi(new QHBoxLayout),
      m_laatu(valikko(QStringLiteral("soinnut.laatu"), tessivoteksti("Laatu"), tessivoteksti("Soinnun laatu"))),
      m_sijoittelu(valikko(QStringLiteral("soinnut.sijoittelu"), tessivoteksti("Sijoittelu"), tessivoteksti("Sijoittelu"))),
      m_ruudukko(valikko(QStringLiteral("soinnut.ruudukko"), tessivoteksti("Ruudukko"), tessivoteksti("Ruudukko"))),
      m_poista(new QToolButton)
{
    setObjectName(QStringLiteral("paletti.soinnut"));
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(16, 10, 16, 10);
    pysty->setSpacing(4);

    pysty->addWidget(otsikkoteksti(tessivoteksti("Sävellajin soinnut")));
    auto* avainrivi = new QHBoxLayout;
    avainrivi->setSpacing(12);
    avainrivi->addWidget(m_kirjoitus);
    auto* sävellajin = new QWidget;
    sävellajin->setLayout(m_sävellajirivi);
    m_sävellajirivi->setContentsMargins(0, 2, 0, 2);
    m_sävellajirivi->setSpacing(8);
    // vaihdaNapit counts on this stretch being the last item of the row.
    m_sävellajirivi->addStretch(1);
    avainrivi->addWidget(vieritettävä(sävellajin), 1);
    pysty->addLayout(avainrivi);

    QLabel* muu = otsikkoteksti(tessivoteksti("Muu sointu"));
    muu->setContentsMargins(0, 4, 0, 0);
    pysty->addWidget(muu);

    // The builder's accidental: ♮ ♯ ♭, stored as its case name.
    auto* etumerkit = new QWidget;
    etumerkit->setObjectName(QStringLiteral("soinnut.etumerkki"));
    etumerkit->setAccessibleName(tessivoteksti("Etumerkki"));
    etumerkit->setToolTip(tessivoteksti("Etumerkki"));
    auto* etumerkkirivi = new QHBoxLayout(etumerkit);
    etumerkkirivi->setContentsMargins(0, 0, 0, 0);
    etumerkkirivi->setSpacing(0);
    // A button group is exclusive by default, so checking one accidental in paivita unchecks the
    // one before it.
    auto* ryhmä = new QButtonGroup(this);
    // The order must follow the cases of Etumerkkivalinta, because paivita uses the case's number
    // as an index to m_etumerkit: ylennys is 1 and finds the sharp.
    const std::array<std::pair<const char*, Etumerkkivalinta>, 3> merkit{
        {{"♮", Etumerkkivalinta::ei}, {"♯", Etumerkkivalinta::ylennys}, {"♭", Etumerkkivalinta::alennus}}};
    for (const auto& [teksti, valinta] : merkit) {
        auto* nappi = new QToolButton;
        nappi->setText(QString::fromUtf8(teksti));
        nappi->setCheckable(true);
        nappi->setMinimumSize(30, 26);
        nappi->setFocusPolicy(Qt::NoFocus);
        ryhmä->addButton(nappi);
        etumerkkirivi->addWidget(nappi);
        Valintakorostus::seuraa(*nappi);
        m_etumerkit.append(nappi);
        // The click just stores the choice. The settings watcher connected below then calls
        // paivita, which replaces the root buttons with chords of the new accidental.
        connect(nappi, &QToolButton::clicked, this, [v = valinta] { Asetus::aseta(etumerkkiAvain, raakaArvo(v)); });
    }
    auto* juuret = new QWidget;
    juuret->setLayout(m_juuririvi);
    m_juuririvi->setContentsMargins(0, 2, 0, 2);
    m_juuririvi->setSpacing(8);
    // The same closing stretch as in the key's row, needed by vaihdaNapit.
    m_juuririvi->addStretch(1);
    QScrollArea* juurialue = vieritettävä(juuret);

    // The menus and the delete button share one widget so that asetteleRakentaja can move them
    // between the rows together.
    auto* asetukset = new QHBoxLayout(m_asetusryhmä);
    asetukset->setContentsMargins(0, 0, 0, 0);
    asetukset->setSpacing(12);
    asetukset->addWidget(m_laatu);
    asetukset->addWidget(m_sijoittelu);
    asetukset->addWidget(m_ruudukko);
    m_poista->setObjectName(QStringLiteral("soinnut.poista"));
    m_poista->setAccessibleName(tessivoteksti("Poista sointu"));
    m_poista->setToolTip(tessivoteksti("Poista sointu"));
    m_poista->setIcon(poistokuva(palette().color(QPalette::WindowText)));
    m_poista->setAutoRaise(true);
    m_poista->setFocusPolicy(Qt::NoFocus);
    asetukset->addWidget(m_poista);

    m_rakentajanRivi->setSpacing(12);
    m_rakentajanRivi->addWidget(etumerkit);
    // The root buttons take the spare width and scroll when there is too little of it.
    m_rakentajanRivi->addWidget(juurialue, 1);
    m_rakentajanRivi->addWidget(m_asetusryhmä);
    m_toinenRivi->setSpacing(12);
    // The settings are inserted before this stretch when they move here, which keeps them at the
    // left.
    m_toinenRivi->addStretch(1);
    pysty->addLayout(m_rakentajanRivi);
    pysty->addLayout(m_toinenRivi);

    // Bound while still empty: which qualities are offered depends on the song and the feature
    // level, so paivita fills this menu. The other two have fixed items.
    sidoValikko(m_laatu, liiteAvain, [] { return QVariant(tallennettuLiite()); });
    // The item data is the raw value, the same form that the function given to sidoValikko
    // returns, so an item and the stored setting can be compared.
    for (const auto& [tapa, nimi] : {std::pair{Sijoittelutapa::tavulle, "Tavulle"}, std::pair{Sijoittelutapa::iskulle, "Iskulle"},
                                     std::pair{Sijoittelutapa::vapaasti, "Vapaasti"}})
        m_sijoittelu->addItem(tessivoteksti(nimi), raakaArvo(tapa));
    sidoValikko(m_sijoittelu, sijoitteluAvain, [] { return QVariant(raakaArvo(tallennettuTapa())); });
    for (const auto& [ruudukko, nimi] :
         {std::pair{Iskuruudukko::koko, "Koko"}, std::pair{Iskuruudukko::puoli, "Puoli"},
          std::pair{Iskuruudukko::neljäsosa, "Neljäsosa"}, std::pair{Iskuruudukko::kahdeksasosa, "Kahdeksasosa"}})
        m_ruudukko->addItem(tessivoteksti(nimi), raakaArvo(ruudukko));
    sidoValikko(m_ruudukko, ruudukkoAvain, [] { return QVariant(raakaArvo(tallennettuRuudukko())); });

    connect(m_poista, &QToolButton::clicked, this, [this] {
        // The place as the palette shows it.
        const std::optional<Paikkavalinta> valinta = m_ohjain.tila().valinta;
        // Looked up again at the moment of the click. Without a chord there no edit is begun, and
        // past this point valinta is known to hold a place, which the edit below relies on.
        if (!valittuSointu(m_dokumentti.kappale(), valinta))
            return;
        muokkaaPaletista(m_dokumentti, m_ohjain, [&](Kappale& k, Muokkaustila&) {
            poistaSointu(k, valinta->tahti, valinta->sijoitus.isku);
        });
    });
    // Changes of the editing state, the song and the settings all lead to the same full refresh,
    // so no part of the palette needs to know what changed.
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Sointupaletti::paivita);
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &Sointupaletti::paivita);
    // The feature level is watched too, since it decides which qualities and placement settings
    // are shown.
    seuraaAsetuksia(this, {etumerkkiAvain, liiteAvain, sijoitteluAvain, ruudukkoAvain, ominaisuustasonAvain},
                    [this] { paivita(); });
    // Comes last, because it needs the accidental buttons, the rows and the filled menus to exist.
    paivita();
}

QWidget* Sointupaletti::kirjoitus() const
{
    return m_kirjoitus;
}

void Sointupaletti::paivitaVihjeet(const QList<Sointunappi*>& napit)
{
    // Whether a place is selected decides where sijoitaSointuValintaan puts the chord, and the
    // spoken hint follows the same condition.
    const bool valittu = m_ohjain.tila().valinta.has_value();
    for (Sointunappi* nappi : napit)
        nappi->setAccessibleDescription(valittu ? tessivoteksti("Sijoittaa soinnun valittuun paikkaan")
                                                : tessivoteksti("Sijoittaa soinnun kappaleen viimeisen soinnun jälkeen"));
}

// Brings the palette in line with the song, the editing state and the stored settings. It can be
// called at any time and as often as needed: buttons and menu items are replaced only when their
// content differs.
void Sointupaletti::paivita()
{
    const Kappale& kappale = m_dokumentti.kappale();
    const Muokkaustila& tila = m_ohjain.tila();
    const Ominaisuustaso taso = tallennettuOminaisuustaso();

    const auto luo = [this](const Sointu& s) {
        auto* nappi = new Sointunappi(s);
        // The chord is captured by value, since s refers to an element of a list that is gone by
        // the time of the click.
        connect(nappi, &Sointunappi::clicked, this, [this, s] { sijoita(s); });
        return nappi;
    };
    // The object names are built from the chords, so they need setting only when the buttons were
    // made anew.
    if (vaihdaNapit(m_sävellajin, m_sävellajirivi, tavallisetSoinnut(kappale.sävellaji), luo))
        for (Sointunappi* nappi : m_sävellajin)
            nappi->setObjectName(QStringLiteral("soinnut.savellaji.") + nappi->sointu().nimi);
    // Seven roots share one accidental and one suffix. A change of either gives a different list,
    // and the whole row is then replaced.
    QList<Sointu> rakennetut;
    const Etumerkkivalinta etumerkki = tallennettuEtumerkki();
    const QString liite = tallennettuLiite();
    for (Sävelnimi s : {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f, Sävelnimi::g, Sävelnimi::a, Sävelnimi::h})
        rakennetut.append(rakennettuSointu(s, etumerkki, liite));
    if (vaihdaNapit(m_juuret, m_juuririvi, rakennetut, luo))
        for (Sointunappi* nappi : m_juuret)
            nappi->setObjectName(QStringLiteral("soinnut.juuri.") + nappi->sointu().nimi);
    paivitaVihjeet(m_sävellajin);
    paivitaVihjeet(m_juuret);
    // setChecked does not emit clicked, so showing the stored choice does not store it again.
    m_etumerkit[int(etumerkki)]->setChecked(true);

    // The qualities offered, the stored one chosen.
    const QList<Sointulaji> lajit = näytettävätLaadut(taso, kappale, liite);
    // Suffixes are compared and not labels, as the suffix is what the setting holds.
    bool samat = m_laatu->count() == lajit.size();
    for (int i = 0; samat && i < lajit.size(); ++i)
        samat = m_laatu->itemData(i).toString() == lajit[i].liite;
    if (!samat) {
        // clear and addItem move the current index on the way. Blocked signals keep these passing
        // states from being taken for the user's choice.
        const QSignalBlocker esto(m_laatu);
        m_laatu->clear();
        for (const Sointulaji& laji : lajit)
            m_laatu->addItem(laji.nimi, laji.liite);
    }
    // Done after any refill, which loses the old selection. A suffix that is not among the items
    // gives index -1, and the menu then shows no choice.
    m_laatu->setCurrentIndex(m_laatu->findData(liite));

    m_sijoittelu->setVisible(näkyvissä(Lisäominaisuus::sointujenSijoittelu, taso, &kappale));
    // The grid matters just for placing on the beat. The mode in force is asked and not the stored
    // one, so with placement hidden the grid is still shown, as the mode then falls back to
    // iskulle.
    m_ruudukko->setVisible(voimassaOlevaTapa(tallennettuTapa(), taso, kappale) == Sijoittelutapa::iskulle);
    m_poista->setVisible(valittuSointu(kappale, tila.valinta).has_value());

    m_kirjoitus->setVisible(!tila.sointukirjoitus.teksti.isEmpty());
    m_kirjoitus->nayta(tila.sointukirjoitus);
    // Left to the end, because new root buttons and hidden or shown settings alter the width that
    // the builder needs.
    asetteleRakentaja();
}

// Gathers the settings in force, places the chord and moves the selection in one edit, then sounds
// the chord if it was placed.
void Sointupaletti::sijoita(const Sointu& sointu)
{
    const Kappale& kappale = m_dokumentti.kappale();
    // Read before the edit begins, so the placing uses the layouts as they were when the button
    // was pressed.
    const Soinnunsijoitus sijoitus{.tapa = voimassaOlevaTapa(tallennettuTapa(), tallennettuOminaisuustaso(), kappale),
                                   .ruudukko = tallennettuRuudukko(),
                                   .asettelut = m_ohjain.tila().tahtiasettelut};
    bool sijoitettu = false;
    // The chord and the move of the place are one edit: one undo step.
    muokkaaPaletista(m_dokumentti, m_ohjain, [&](Kappale& k, Muokkaustila& t) {
        sijoitettu = sijoitaSointuValintaan(k, t.valinta, sointu, sijoitus, leveysFontilla());
    });
    // Sounded after the edit is finished, and not at all when the place's bar was missing. The
    // sound function may be unset, so it is tested before the call.
    if (sijoitettu && m_äänet.sointu)
        m_äänet.sointu(sointu);
}

void Sointupaletti::asetteleRakentaja()
{
    // One row when the accidental, the root buttons at their full width and
    // the settings fit; else the settings go to a second row.
    int juurille = 0;
    // The 8 is the row's spacing. The wanted widths are added up and not the present ones, since
    // the scroll area may be showing just a part of the row.
    for (Sointunappi* nappi : m_juuret)
        juurille += nappi->sizeHint().width() + 8;
    // The 32 is the palette's side margins and each 12 a gap between the builder's parts. With
    // three accidentals and seven roots of 44 this is 32 + 84 + 12 + 364 + 12 = 504; settings 300
    // wide make it 804, so a palette of 700 takes two rows and one of 900 takes one.
    const int tarve = 32 + m_etumerkit.size() * 28 + 12 + juurille + 12 + m_asetusryhmä->sizeHint().width();
    const bool kaksi = tarve > width();
    // Called at each resize and refresh, so the layout is left alone while the number of rows
    // stays the same.
    if (kaksi == m_kaksiRivia && m_asetusryhmä->parentWidget())
        return;
    m_kaksiRivia = kaksi;
    if (kaksi) {
        // Taken out of the old row first, so that the group sits in one layout at a time.
        m_rakentajanRivi->removeWidget(m_asetusryhmä);
        // Index 0 puts the group before the row's stretch.
        m_toinenRivi->insertWidget(0, m_asetusryhmä);
    } else {
        m_toinenRivi->removeWidget(m_asetusryhmä);
        m_rakentajanRivi->addWidget(m_asetusryhmä);
    }
}

void Sointupaletti::resizeEvent(QResizeEvent* tapahtuma)
{
    // The palette already has its new width here, which is what asetteleRakentaja compares with.
    QWidget::resizeEvent(tapahtuma);
    asetteleRakentaja();
}

void Sointupaletti::paintEvent(QPaintEvent*)
{
    // Fills the whole palette; the scroll areas above it are kept transparent for this.
    QPainter(this).fillRect(rect(), Teemavarit::paneeli(palette()));
}
