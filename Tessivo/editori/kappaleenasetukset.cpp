/*
 * Shows the song's title, credits, kind and musical settings in a side column and writes the
 * user's changes back to the document. Most edits run through muuta(), which finishes open text
 * entry, changes a copy of the song and hands it to the document; a key change takes its own path
 * because it can fail. Both end in paivita(), which fills every field from the song, so a refused
 * change falls back to the real value. The panel keeps no song data except the basic values last
 * shown and the defaults last saved, which decide the note under the button. telakoi() wraps it
 * all in a dock.
 */
#include "Tessivo/editori/kappaleenasetukset.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/transponointi.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/kohotahti.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/editori/kappaleenasetustiedot.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "Tessivo/valitsimet/asetusseuranta.h"
#include "Tessivo/valitsimet/rullaussuoja.h"
#include "Tessivo/valitsimet/savellajivalinta.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"
#include "Tessivo/valitsimet/tempovalinta.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QLabel* alaviite(QWidget* vanhempi)
{
    auto* viite = new QLabel(vanhempi);
    viite->setWordWrap(true);
    viite->setForegroundRole(QPalette::PlaceholderText);
    return viite;
}

QLineEdit* tekstikenttä(const char* nimi, QWidget* vanhempi)
{
    auto* kenttä = new QLineEdit(vanhempi);
    kenttä->setObjectName(QString::fromLatin1(nimi));
    return kenttä;
}

// The tempo of songs without their own.
double oletustempo()
{
    // Read from the settings at each call, so a changed default shows at the next update.
    return lueOletukset().tempo;
}

// Shows the text unless the user is typing in the field (the cursor would jump).
void näytäTeksti(QLineEdit* kenttä, const QString& teksti)
{
    // Each keystroke goes through muuta() and returns here with the same text; skipping setText()
    // then is what keeps the cursor in place.
    if (kenttä->text() != teksti)
        kenttä->setText(teksti);
}

} // namespace

// The order matters towards the end: the width rules and the wheel guard are applied once the
// fields exist, and the last call fills them for the first time.
KappaleenAsetukset::KappaleenAsetukset(Dokumentti& dokumentti, QWidget* vanhempi)
    : QWidget(vanhempi), m_dokumentti(dokumentti)
{
    setObjectName(QStringLiteral("asetukset"));
    auto* pysty = new QVBoxLayout(this);

    // Title and credits.
    auto* tiedot = new QFormLayout;
    m_nimi = tekstikenttä("asetukset.nimi", this);
    m_säveltäjä = tekstikenttä("asetukset.saveltaja", this);
    m_sanoittaja = tekstikenttä("asetukset.sanoittaja", this);
    tiedot->addRow(tessivoteksti("Nimi"), m_nimi);
    tiedot->addRow(tessivoteksti("Säveltäjä"), m_säveltäjä);
    tiedot->addRow(tessivoteksti("Sanoittaja"), m_sanoittaja);
    pysty->addLayout(tiedot);
    // textEdited is emitted for typing only, so the setText() calls in paivita() do not write back
    // to the song.
    connect(m_nimi, &QLineEdit::textEdited, this, [this](const QString& t) { muuta([&](Kappale& k) { k.nimi = t; }); });
    // An emptied credit is none; any other is kept as typed, spaces too.
    const auto tekijä = [](const QString& t) { return t.isEmpty() ? std::nullopt : std::optional<QString>(t); };
    connect(m_säveltäjä, &QLineEdit::textEdited, this,
            [this, tekijä](const QString& t) { muuta([&](Kappale& k) { k.tekijä = tekijä(t); }); });
    connect(m_sanoittaja, &QLineEdit::textEdited, this,
            [this, tekijä](const QString& t) { muuta([&](Kappale& k) { k.sanoittaja = tekijä(t); }); });

    // Song kind.
    auto* lajit = new QFormLayout;
    m_laji = new QComboBox(this);
    m_laji->setObjectName(QStringLiteral("asetukset.tyyppi"));
    m_laji->addItem(tessivoteksti("Sarvu"), int(Kappalelaji::sarvu));
    m_laji->addItem(tessivoteksti("Sointulehti"), int(Kappalelaji::sointulehti));
    lajit->addRow(tessivoteksti("Kappaleen tyyppi"), m_laji);
    pysty->addLayout(lajit);
    m_lajiviite = alaviite(this);
    m_lajiviite->setObjectName(QStringLiteral("asetukset.lajiviite"));
    m_lajiviite->setText(tessivoteksti("Sointulehdeksi voi vaihtaa, kun kappaleessa ei ole säveliä eikä lisäraitoja."));
    pysty->addWidget(m_lajiviite);
    connect(m_laji, &QComboBox::activated, this, [this](int indeksi) {
        // The kind travels as item data, so the order of the entries can change without touching
        // this code.
        const auto laji = Kappalelaji(m_laji->itemData(indeksi).toInt());
        muuta([laji](Kappale& k) {
            if (laji == Kappalelaji::sointulehti)
                muutaSointulehdeksi(k);
            else
                muutaSarvuksi(k);
        });
    });

    // Music.
    auto* musiikki = new QGroupBox(tessivoteksti("Musiikki"), this);
    m_musiikki = new QFormLayout(musiikki);
    m_tahtilaji = new TahtilajiValinta(musiikki);
    m_kohotahti = new QComboBox(musiikki);
    m_kohotahti->setObjectName(QStringLiteral("asetukset.kohotahti"));
    m_sävellaji = new SavellajiValinta(musiikki);
    m_tempo = new TempoValinta(musiikki);
    m_soitin = new QComboBox(musiikki);
    m_soitin->setObjectName(QStringLiteral("asetukset.soitin"));
    for (const Soitin s : melodiansoittimet())
        m_soitin->addItem(nimi(s), int(s));
    // A label of its own rather than a plain row title, because paivita() changes its words with
    // the number of tracks.
    m_soitinotsikko = new QLabel(musiikki);
    m_musiikki->addRow(tessivoteksti("Tahtilaji"), m_tahtilaji);
    m_musiikki->addRow(tessivoteksti("Kohotahti"), m_kohotahti);
    m_musiikki->addRow(tessivoteksti("Sävellaji"), m_sävellaji);
    m_musiikki->addRow(tessivoteksti("Tempo"), m_tempo);
    m_musiikki->addRow(m_soitinotsikko, m_soitin);
    pysty->addWidget(musiikki);
    connect(m_tahtilaji, &TahtilajiValinta::valittu, this,
            [this](const Tahtilaji& t) { muuta([&](Kappale& k) { vaihdaTahtilaji(k, t); }); });
    connect(m_kohotahti, &QComboBox::activated, this, [this](int indeksi) {
        // Read before muuta(), since any update on the way clears and refills this list and the
        // index could then mean another length.
        const double pituus = m_kohotahti->itemData(indeksi).toDouble();
        muuta([pituus](Kappale& k) { asetaKohotahti(k, pituus); });
    });
    // Not through muuta(): moving the notes to the new key can throw.
    connect(m_sävellaji, &SavellajiValinta::valittu, this, &KappaleenAsetukset::vaihdaSavellaji);
    connect(m_tempo, &TempoValinta::valittu, this, [this](double tempo) { muuta([tempo](Kappale& k) { k.tempo = tempo; }); });
    connect(m_soitin, &QComboBox::activated, this, [this](int indeksi) {
        const auto soitin = Soitin(m_soitin->itemData(indeksi).toInt());
        // Track 0 is the melody, the only track whose instrument is chosen here.
        muuta([soitin](Kappale& k) { k.asetaSoitin(0, soitin); });
    });

    // New-song defaults.
    m_oletukseksi = new QPushButton(tessivoteksti("Käytä oletuksena uusille kappaleille"), this);
    m_oletukseksi->setObjectName(QStringLiteral("asetukset.oletukseksi"));
    pysty->addWidget(m_oletukseksi);
    m_oletusviite = alaviite(this);
    m_oletusviite->setObjectName(QStringLiteral("asetukset.oletusviite"));
    pysty->addWidget(m_oletusviite);
    pysty->addStretch(1);
    connect(m_oletukseksi, &QPushButton::clicked, this, &KappaleenAsetukset::tallennaOletukset);
    // Works on the forms and pickers found at this moment; one created after this call would miss
    // the width rules.
    mahduSarakkeeseen();
    // The wheel turned over a picker on the way down the column scrolls the
    // column; it transposes nothing and gives the picker no keys.
    suojaaRullaukselta(this);

    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &KappaleenAsetukset::paivita);
    // Both settings are shown here without being part of the song: the level decides which rows
    // and choices appear, the default tempo stands in for a missing one.
    seuraaAsetuksia(this, {ominaisuustasonAvain, Kappaleoletukset::tempoAvain}, [this] { paivita(); });
    paivita();
}

void KappaleenAsetukset::mahduSarakkeeseen()
{
    // The column is 280 to 420 wide and never scrolls sideways: a label
    // goes above its field where the two do not fit side by side, pickers
    // give up width down to a few characters, and the long button shares
    // the column's width (its text shows whole at the usual width, and in
    // its tooltip always).
    for (QFormLayout* lomake : findChildren<QFormLayout*>()) {
        lomake->setRowWrapPolicy(QFormLayout::WrapLongRows);
        lomake->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    for (QComboBox* valinta : findChildren<QComboBox*>()) {
        valinta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        valinta->setMinimumContentsLength(6);
    }
    // With the Ignored policy the text's width no longer counts, so a long translation cannot
    // force the column wider.
    m_oletukseksi->setSizePolicy(QSizePolicy::Ignored, m_oletukseksi->sizePolicy().verticalPolicy());
    m_oletukseksi->setToolTip(m_oletukseksi->text());
}

// The common path of the edits. `muutos` runs at once on a private copy, so the document only ever
// receives the finished result.
void KappaleenAsetukset::muuta(const std::function<void(Kappale&)>& muutos)
{
    // A new metre rebuilds a chord sheet's bars from their words: those
    // typed into an open lyrics field are taken first.
    if (!m_dokumentti.viimeistele()) {
        // The change is dropped, but the field already shows the user's choice; refilling puts the
        // song's value back.
        paivita();
        return;
    }
    // Copied after viimeistele(), which may itself have put typed words into the song. An earlier
    // copy would overwrite them.
    Kappale k = m_dokumentti.kappale();
    muutos(k);
    m_dokumentti.asetaKappale(k);
    // An equal song is no write; the fields still show the song.
    paivita();
}

void KappaleenAsetukset::vaihdaSavellaji(const Sävellaji& sävellaji)
{
    if (!m_dokumentti.viimeistele()) {
        paivita();
        return;
    }
    try {
        // The whole new song is made before the document is touched, so an exception leaves the
        // document as it was.
        const Kappale uusi = sävellajissa(m_dokumentti.kappale(), sävellaji);
        m_dokumentti.asetaKappale(uusi);
    } catch (const Transponointivirhe&) {
        Vuorovaikutus::nykyinen().ilmoita(this, {tessivoteksti("Sävellajia ei voitu vaihtaa"),
                                                 tessivoteksti("Kaikki sävelet eivät mahtuisi sarvujen sävelalaan.")});
    }
    // Needed after a failure as well: the picker would otherwise go on showing the key that was
    // refused.
    paivita();
}

void KappaleenAsetukset::tallennaOletukset()
{
    // The current default tempo is passed along for a song that has none of its own. The call
    // below needs its leading colons, as this method has the same name as the free function.
    const Kappaleoletukset oletukset = Kappaleoletukset::kappaleesta(m_dokumentti.kappale(), oletustempo());
    ::tallennaOletukset(oletukset.tahtilaji, oletukset.sävellaji, oletukset.tempo);
    // Set before paivita(), which builds the confirmation from it. The song has not changed, so
    // the comparison there lets it stand.
    m_tallennetut = oletukset;
    paivita();
}

void KappaleenAsetukset::paivita()
{
    const Kappale& k = m_dokumentti.kappale();
    const Ominaisuustaso taso = tallennettuOminaisuustaso();
    // Any change of the time signature, key or tempo, wherever made, takes
    // back the confirmation of the saved defaults.
    const Perusarvot nyt{k.tahtilaji, k.sävellaji, k.tempo};
    // Say the defaults were saved at tempo 90. Editing the title leaves the three values equal and
    // the confirmation stays; setting the tempo to 100 makes them differ and clears it. At the
    // first call there is nothing to compare with.
    if (m_näytetyt && !(*m_näytetyt == nyt))
        m_tallennetut.reset();
    m_näytetyt = nyt;

    näytäTeksti(m_nimi, k.nimi);
    näytäTeksti(m_säveltäjä, k.tekijä.value_or(QString()));
    näytäTeksti(m_sanoittaja, k.sanoittaja.value_or(QString()));

    // A locked kind greys out the whole picker and shows the note that explains why.
    const bool lukittu = lajiLukittu(k);
    {
        const QSignalBlocker esto(m_laji);
        m_laji->setCurrentIndex(m_laji->findData(int(k.laji)));
    }
    m_laji->setEnabled(!lukittu);
    m_lajiviite->setVisible(lukittu);

    m_tahtilaji->asetaTaso(taso);
    m_tahtilaji->asetaTahtilaji(k.tahtilaji);
    {
        const QSignalBlocker esto(m_kohotahti);
        // Rebuilt at each update because the choices follow from the time signature; the selection
        // is lost here and found again below.
        m_kohotahti->clear();
        m_kohotahti->addItem(tessivoteksti("Ei kohotahtia"), 0.0);
        // The song's own pick-up is offered too when the eighth steps miss
        // it (an imported dotted eighth), so it never shows blank.
        QList<double> pituudet = k.tahtilaji.kohotahtivaihtoehdot();
        // For example, with choices 0.5, 1.0 and 1.5 and a pick-up of 0.75 nothing matches within
        // the tolerance. lower_bound finds position 1 and the list becomes 0.5, 0.75, 1.0, 1.5.
        // This relies on the choices coming in ascending order.
        if (k.onKohotahti()
            && std::ranges::none_of(pituudet, [&](double p) { return std::fabs(p - k.kohotahti) < 1e-6; }))
            pituudet.insert(std::ranges::lower_bound(pituudet, k.kohotahti) - pituudet.begin(), k.kohotahti);
        for (const double pituus : pituudet)
            m_kohotahti->addItem(kohotahdinNimi(pituus, k.tahtilaji), pituus);
        // Lengths are compared with a tolerance because they are floating-point. In the example
        // above 0.75 ends up at index 2, after the entry for no pick-up, which is itself matched
        // by a length of zero. With no match, -1 leaves the picker blank.
        int valittu = -1;
        for (int i = 0; i < m_kohotahti->count(); ++i)
            if (std::fabs(m_kohotahti->itemData(i).toDouble() - k.kohotahti) < 1e-6)
                valittu = i;
        m_kohotahti->setCurrentIndex(valittu);
    }
    // Hides the field together with its label. The song is passed with the level, so the answer
    // can depend on both.
    m_musiikki->setRowVisible(m_kohotahti, näkyvissä(Lisäominaisuus::kohotahti, taso, &k));
    m_sävellaji->asetaSävellaji(k.sävellaji);
    // The default is only displayed; the song's own tempo stays unset until the user picks one.
    m_tempo->asetaTempo(k.tempo.value_or(oletustempo()));
    const bool sarvu = k.laji == Kappalelaji::sarvu;
    // One track is simply the instrument; from two tracks on the label says that the melody's is
    // meant.
    m_soitinotsikko->setText(k.raitoja() < 2 ? tessivoteksti("Soitin") : tessivoteksti("Melodian soitin"));
    m_soitin->setAccessibleName(m_soitinotsikko->text());
    {
        const QSignalBlocker esto(m_soitin);
        m_soitin->setCurrentIndex(m_soitin->findData(int(k.raidanSoitin(0))));
    }
    // A chord sheet has no melody instrument to choose, so the row goes away.
    m_musiikki->setRowVisible(m_soitin, sarvu);
    m_oletusviite->setText(oletusalaviite(m_tallennetut));
}

// Returns the dock still hidden. The window owns it, and the panel inside is deleted with it.
QDockWidget* KappaleenAsetukset::telakoi(QMainWindow& ikkuna, Dokumentti& dokumentti)
{
    auto* telakka = new QDockWidget(tessivoteksti("Kappaleen asetukset"), &ikkuna);
    telakka->setObjectName(QStringLiteral("editori.asetustelakka"));
    // Closable only: the dock cannot be dragged elsewhere or floated.
    telakka->setFeatures(QDockWidget::DockWidgetClosable);
    auto* vieritys = new QScrollArea(telakka);
    // Lets the panel follow the dock's width; otherwise it would keep its own size, and the
    // sideways scroll bar is switched off below.
    vieritys->setWidgetResizable(true);
    vieritys->setFrameShape(QFrame::NoFrame);
    vieritys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vieritys->setWidget(new KappaleenAsetukset(dokumentti, vieritys));
    telakka->setWidget(vieritys);
    telakka->setMinimumWidth(280);
    telakka->setMaximumWidth(420);
    ikkuna.addDockWidget(Qt::RightDockWidgetArea, telakka);
    // Has an effect only once the dock is in the window, so it follows addDockWidget(). The 320
    // lies between the limits of 280 and 420 set above.
    ikkuna.resizeDocks({telakka}, {320}, Qt::Horizontal);
    telakka->hide();
    return telakka;
}
