/*
 * Builds the settings form: the constructor stacks group boxes in a scroll area, some made by this
 * class's own builder methods and some by other classes and functions. The language and feature
 * sections fill their control before connecting its signal and refill it with signals blocked, so
 * that showing a value does not count as choosing it. The three new-song pickers share
 * m_oletukset, which is read and written as a whole, with m_tallentaa holding off refills during a
 * write. A picked language goes to the callback and is not stored here.
 */
#include "Tessivo/asetukset/asetukset.h"

#include "SarvuPiirto/piirto/nuottityyli.h"
#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/asetukset/midiasetukset.h"
#include "Tessivo/asetukset/palveluasetukset.h"
#include "Tessivo/jakaminen/kappalepdf.h"
#include "Tessivo/perusta/koontitiedot.h"
#include "Tessivo/perusta/paivittaja.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "Tessivo/perusta/valintakorostus.h"
#include "Tessivo/valitsimet/asetusseuranta.h"
#include "Tessivo/valitsimet/asetussidokset.h"
#include "Tessivo/valitsimet/rullaussuoja.h"
#include "Tessivo/valitsimet/savellajivalinta.h"
#include "Tessivo/valitsimet/tahtejarivillavalinta.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"
#include "Tessivo/valitsimet/tempovalinta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A section: its header (none when empty), its form and its footer.
struct Osio {
    // Neither pointer is owned here: the box belongs to its parent widget and the form to the box,
    // so an Osio can be copied and dropped freely.
    QGroupBox* laatikko;
    QFormLayout* lomake;
};

// Constructing the form on the box also installs it as the box's layout, so a builder only adds
// rows and returns `laatikko`.
Osio uusiOsio(const QString& otsikko, QWidget* vanhempi)
{
    auto* laatikko = new QGroupBox(otsikko, vanhempi);
    auto* lomake = new QFormLayout(laatikko);
    lomake->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // A row too wide for the fixed window (a desktop's larger font, the
    // longest Finnish choices) puts its field under its label rather than
    // making the window scroll sideways.
    lomake->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return {laatikko, lomake};
}

// The footer spans both columns of the form. Rows are appended, so call this after the section's
// other rows or the footer lands above them.
void lisääAlaviite(const Osio& osio, const QString& teksti)
{
    auto* alaviite = new QLabel(teksti, osio.laatikko);
    alaviite->setWordWrap(true);
    alaviite->setForegroundRole(QPalette::PlaceholderText);
    // The size is taken from the label's own font, so the footer follows the desktop's setting: 10
    // pt text gets a 9 pt footer.
    QFont pieni = alaviite->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.9);
    alaviite->setFont(pieni);
    osio.lomake->addRow(alaviite);
}

// The stored text of an enumerated setting, its default when unreadable.
template <class E>
QVariant tallennettuValinta(const QString& avain, E oletus)
{
    // The stored text is turned into an E and back, so the caller gets the raw value of a real
    // choice, in the same form as the items' data.
    return raakaArvo(Asetus::valinta(avain, oletus, [](const QString& t) { return raakaArvosta<E>(t); }));
}

} // namespace

// The sections appear in the order of the list in the loop. They are created with this window as
// parent and then moved into `sisältö`, the widget that scrolls.
Asetukset::Asetukset(std::function<void(Sovelluskieli)> kielenVaihto, QWidget* vanhempi)
    : QWidget(vanhempi), m_kielenVaihto(std::move(kielenVaihto))
{
    setObjectName(QStringLiteral("asetukset"));
    setWindowTitle(tessivoteksti("Asetukset"));
    auto* alue = new QScrollArea(this);
    // Lets the content follow the width of the view, so the fields can grow; otherwise it would
    // keep its own size hint.
    alue->setWidgetResizable(true);
    alue->setFrameShape(QFrame::NoFrame);
    auto* sisältö = new QWidget;
    auto* osiot = new QVBoxLayout(sisältö);
    // A braced list in a range-for needs one element type, hence the casts of the sections that
    // come as more specific pointers.
    for (QWidget* osio : {kieliosio(), ominaisuusosio(), static_cast<QWidget*>(ääniosio(this)), oletusosio(),
                          static_cast<QWidget*>(midiosio(this)), sanaosio(), asetteluosio(), nuottiosio(),
                          static_cast<QWidget*>(new PalveluAsetukset(this)), tulosteosio(),
                          static_cast<QWidget*>(new PaivitysAsetukset(this)), tietoosio()}) {
        osio->setParent(sisältö);
        osiot->addWidget(osio);
    }
    // The stretch takes up spare height at the end, so the sections keep their natural heights.
    osiot->addStretch(1);
    // The scroll area takes ownership of `sisältö`. Its layout has to be in place before this
    // call, or the content would not show.
    alue->setWidget(sisältö);
    suojaaRullaukselta(sisältö);
    auto* pää = new QVBoxLayout(this);
    pää->setContentsMargins(0, 0, 0, 0);
    pää->addWidget(alue);
}

QWidget* Asetukset::kieliosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Kieli"), this);
    auto* kieli = new QComboBox(osio.laatikko);
    kieli->setObjectName(QStringLiteral("asetukset.kieli"));
    kieli->addItem(tessivoteksti("Järjestelmän kieli"), raakaArvo(Sovelluskieli::järjestelmä));
    // The languages' own names, the same in every interface language.
    kieli->addItem(QStringLiteral("Suomi"), raakaArvo(Sovelluskieli::suomi));
    kieli->addItem(QStringLiteral("English"), raakaArvo(Sovelluskieli::englanti));
    // Selects the stored language. Without the blocker, a refill after a change made elsewhere
    // would emit currentIndexChanged and run the language callback as if the user had picked it.
    const auto näytä = [kieli] {
        const QSignalBlocker esto(kieli);
        kieli->setCurrentIndex(kieli->findData(raakaArvo(lueSovelluskieli())));
    };
    // Comes before the connection below, so the first fill cannot reach the callback either.
    näytä();
    connect(kieli, &QComboBox::currentIndexChanged, this, [this, kieli](int indeksi) {
        // Item data that names no language is dropped, and an empty callback is skipped, since
        // calling an empty std::function throws.
        if (const auto valinta = raakaArvosta<Sovelluskieli>(kieli->itemData(indeksi).toString()); valinta && m_kielenVaihto)
            m_kielenVaihto(*valinta);
    });
    seuraaAsetuksia(kieli, {sovelluskielenAvain}, näytä);
    osio.lomake->addRow(tessivoteksti("Kieli"), kieli);
    lisääAlaviite(osio, tessivoteksti("Kieli vaihtuu, kun sovellus käynnistetään uudelleen. Järjestelmän kielellä sovellus on suomeksi suomenkielisellä koneella, muuten englanniksi."));
    return osio.laatikko;
}

QWidget* Asetukset::ominaisuusosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Ominaisuudet"), this);
    // Two buttons side by side, one of them pressed: a segmented choice.
    auto* valinta = new QWidget(osio.laatikko);
    valinta->setObjectName(QStringLiteral("asetukset.ominaisuudet"));
    valinta->setAccessibleName(tessivoteksti("Ominaisuudet"));
    auto* rivi = new QHBoxLayout(valinta);
    rivi->setContentsMargins(0, 0, 0, 0);
    rivi->setSpacing(0);
    auto* ryhmä = new QButtonGroup(valinta);
    // Each button's id is the number of its level, so the group's ids convert straight to
    // Ominaisuustaso and back. The group is exclusive by default, which keeps at most one button
    // pressed.
    for (const Ominaisuustaso taso : {Ominaisuustaso::perus, Ominaisuustaso::kaikki}) {
        auto* nappi = new QPushButton(taso == Ominaisuustaso::perus ? tessivoteksti("Perus") : tessivoteksti("Kaikki"), valinta);
        nappi->setObjectName(QStringLiteral("asetukset.ominaisuudet.") + raakaArvo(taso));
        nappi->setCheckable(true);
        ryhmä->addButton(nappi, int(taso));
        rivi->addWidget(nappi);
        Valintakorostus::seuraa(*nappi);
    }
    const auto näytä = [ryhmä] {
        const QSignalBlocker esto(ryhmä);
        // The button is used without a null check, so each level that can be stored needs a button
        // from the loop above.
        ryhmä->button(int(tallennettuOminaisuustaso()))->setChecked(true);
    };
    näytä();
    // idClicked comes from a click and not from setChecked, so only a choice made on the buttons
    // is written.
    connect(ryhmä, &QButtonGroup::idClicked, this,
            [](int taso) { Asetus::aseta(ominaisuustasonAvain, raakaArvo(Ominaisuustaso(taso))); });
    seuraaAsetuksia(valinta, {ominaisuustasonAvain}, näytä);
    osio.lomake->addRow(valinta);
    lisääAlaviite(osio, tessivoteksti("Perus riittää sarvujen ja sointulehtien tekemiseen. Kaikki tuo esiin myös kertausmerkit, raidat, kohotahdin ja harvinaisemmat tahtilajit, sointujen lisäsävelet ja sijoittelun tavulle tai vapaasti, rivijaon ja tahdin katkaisun, esityksen harjoittelutilan, MIDI-koskettimen jaetun tilan sekä MusicXML- ja MIDI-tiedostojen tuonnin ja sointujen tunnistuksen äänestä. Sointulaput ja nuotit kuvasta ovat molemmilla tasoilla. Kappaleessa jo olevat merkinnät näkyvät ja ovat muokattavissa aina."));
    return osio.laatikko;
}

// The pickers are members, unlike the controls of the other sections, because näytäOletukset()
// refills them later. Each handler changes its own field of m_oletukset and then saves the whole
// set.
QWidget* Asetukset::oletusosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Uudet kappaleet"), this);
    m_tahtilaji = new TahtilajiValinta(osio.laatikko);
    m_sävellaji = new SavellajiValinta(osio.laatikko);
    m_tempo = new TempoValinta(osio.laatikko);
    osio.lomake->addRow(tessivoteksti("Tahtilaji"), m_tahtilaji);
    osio.lomake->addRow(tessivoteksti("Sävellaji"), m_sävellaji);
    osio.lomake->addRow(tessivoteksti("Tempo"), m_tempo);
    // Needs all three pickers to exist, and has to load m_oletukset before a handler can save it;
    // otherwise the first change would store unread values for the other two keys.
    näytäOletukset();
    connect(m_tahtilaji, &TahtilajiValinta::valittu, this, [this](const Tahtilaji& t) {
        m_oletukset.tahtilaji = t;
        tallennaOletukset();
    });
    connect(m_sävellaji, &SavellajiValinta::valittu, this, [this](const Sävellaji& s) {
        m_oletukset.sävellaji = s;
        tallennaOletukset();
    });
    connect(m_tempo, &TempoValinta::valittu, this, [this](double tempo) {
        m_oletukset.tempo = tempo;
        tallennaOletukset();
    });
    // The song inspector can save the defaults while this window is open:
    // the window shows them, and its next change keeps them.
    seuraaAsetuksia(this,
                    {Kappaleoletukset::tahtilajiAvain, Kappaleoletukset::sävellajiAvain, Kappaleoletukset::tempoAvain,
                     ominaisuustasonAvain},
                    [this] {
                        // The feature level is among the followed keys because the time signature
                        // picker is given the level on each refill. Changes that arrive during
                        // this window's own save are skipped.
                        if (!m_tallentaa)
                            näytäOletukset();
                    });
    lisääAlaviite(osio, tessivoteksti("Kappaleen omat asetukset ovat Kappaleen asetuksissa (Ctrl+Alt+I). Kappale, jolla ei ole omaa tempoa, soi tällä tempolla."));
    return osio.laatikko;
}

// Reads the whole set anew, so a later save carries the current values of the other fields. If the
// tempo was changed elsewhere from 90 to 110, picking a new key here writes 110 back, not 90.
void Asetukset::näytäOletukset()
{
    m_oletukset = lueOletukset();
    // The level is set first, so the picker already works at the current level when it receives
    // the time signature.
    m_tahtilaji->asetaTaso(tallennettuOminaisuustaso());
    m_tahtilaji->asetaTahtilaji(m_oletukset.tahtilaji);
    m_sävellaji->asetaSävellaji(m_oletukset.sävellaji);
    m_tempo->asetaTempo(m_oletukset.tempo);
}

// The `::` picks the free function with three arguments, which this method's name would otherwise
// hide.
void Asetukset::tallennaOletukset()
{
    // The three keys are written one by one; the window's own writes must not
    // read back a half-written set.
    const Kappaleoletukset uudet = m_oletukset;
    // Suppose the tempo goes from 100 to 120 and another key is written first. A refill at that
    // moment would read 100 back into m_oletukset and the picker. The flag stops refills that
    // arrive before the call returns; a later one finds all three keys written. The local copy
    // keeps the values being written apart from m_oletukset.
    m_tallentaa = true;
    ::tallennaOletukset(uudet.tahtilaji, uudet.sävellaji, uudet.tempo);
    m_tallentaa = false;
}

QWidget* Asetukset::sanaosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Sanat"), this);
    auto* tavutus = new QCheckBox(tessivoteksti("Tavuta suomenkieliset sanat automaattisesti"), osio.laatikko);
    tavutus->setObjectName(QStringLiteral("asetukset.tavutus"));
    // The key constant belongs to Sanojenkieli, so the checkbox and the code there cannot drift
    // apart in its spelling.
    sidoValintaruutu(tavutus, Sanojenkieli::tavutusAvain, true);
    osio.lomake->addRow(tavutus);
    lisääAlaviite(osio, tessivoteksti("Kun kirjoitat sarvuun sanoja ilman tavuviivoja, ne tavutetaan sävelille: \"Olipa\" → \"O-li-pa\". Omat tavuviivat pysyvät, ja tavutuksen voi korjata sanakentässä. Sointulehdessä sana on aina yksi isku."));
    return osio.laatikko;
}

QWidget* Asetukset::asetteluosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Asettelu"), this);
    // One object supplies both controls: the picker gets a labelled row, the checkbox-like choice
    // a row of its own. The object itself is not added to the form.
    auto* valinta = new TahtejaRivillaValinta(osio.laatikko);
    osio.lomake->addRow(tessivoteksti("Tahteja rivillä"), valinta->valitsin());
    osio.lomake->addRow(valinta->tasaiset());
    lisääAlaviite(osio, tessivoteksti("Tasaisilla riveillä jokaisella rivillä on näin monta yhtä leveää tahtia, kuten kirjoissa. Rivillä on vähemmän ja leveämpiä tahteja, kun sen sanat tarvitsevat tilaa, ja vain yksin rivillään olevan tahdin pitkä teksti rivittyy tahdin sisällä. Ilman tasaisia rivejä luku on vähimmäismäärä, ja pitkät sanat voivat leventää tahteja. Asetus koskee kaikkia kappaleita editorissa, esityksessä ja tulosteessa, ja sen voi vaihtaa myös Zoomaus-valikosta. Omat rivinvaihdot pysyvät ennallaan."));
    return osio.laatikko;
}

QWidget* Asetukset::nuottiosio()
{
    // The empty title leaves the box without a header; it stands directly below the layout
    // section.
    const Osio osio = uusiOsio(QString(), this);
    auto* tyyli = new QComboBox(osio.laatikko);
    tyyli->setObjectName(QStringLiteral("asetukset.nuottityyli"));
    tyyli->addItem(tessivoteksti("Muodot tahdin pohjalla"), raakaArvo(Nuottityyli::vapaa));
    tyyli->addItem(tessivoteksti("Jokainen nuotti omassa laatikossaan"), raakaArvo(Nuottityyli::laatikot));
    // The items' data and the reader both use raakaArvo() texts. They have to stay in the same
    // form for a stored value to match an item.
    sidoValikko(tyyli, nuottityylinAvain, [] { return tallennettuValinta(nuottityylinAvain, nuottityylinOletus); });
    osio.lomake->addRow(tessivoteksti("Nuottien ulkoasu"), tyyli);
    auto* toistomerkki = new QCheckBox(tessivoteksti("Toistomerkki sointulehdissä"), osio.laatikko);
    toistomerkki->setObjectName(QStringLiteral("asetukset.toistomerkki"));
    sidoValintaruutu(toistomerkki, Toistomerkkiasetus::avain, Toistomerkkiasetus::oletus);
    osio.lomake->addRow(toistomerkki);
    lisääAlaviite(osio, tessivoteksti("Laatikot ovat kuten painetuissa sarvuissa. Valinta koskee editoria, esitystä ja tulostetta."));
    return osio.laatikko;
}

QWidget* Asetukset::tulosteosio()
{
    // The same keys the share menu's printing and PDF copies read.
    const Osio osio = uusiOsio(tessivoteksti("Tuloste"), this);
    auto* sisältö = new QComboBox(osio.laatikko);
    sisältö->setObjectName(QStringLiteral("asetukset.tulosteenSisalto"));
    sisältö->addItem(tessivoteksti("Nuotit ja soinnut"), raakaArvo(Näkymä::melodia));
    sisältö->addItem(tessivoteksti("Nuotit"), raakaArvo(Näkymä::nuotit));
    sisältö->addItem(tessivoteksti("Soinnut"), raakaArvo(Näkymä::soinnut));
    // Reads through Tulostevalinnat::luettu() and takes one field of it, so the rules for reading
    // a stored content choice stay in one place.
    sidoValikko(sisältö, Tulostevalinnat::sisältöAvain, [] { return raakaArvo(Tulostevalinnat::luettu().sisältö); });
    osio.lomake->addRow(tessivoteksti("Tulosteen sisältö"), sisältö);
    auto* sanat = new QCheckBox(tessivoteksti("Tulosta sanat"), osio.laatikko);
    sanat->setObjectName(QStringLiteral("asetukset.tulostaSanat"));
    sidoValintaruutu(sanat, Tulostevalinnat::sanatAvain, true);
    osio.lomake->addRow(sanat);
    auto* opaste = new QCheckBox(tessivoteksti("Liitä koskettimisto-opaste"), osio.laatikko);
    opaste->setObjectName(QStringLiteral("asetukset.opaste"));
    sidoValintaruutu(opaste, Tulostevalinnat::opasteAvain, false);
    osio.lomake->addRow(opaste);
    return osio.laatikko;
}

QWidget* Asetukset::tietoosio()
{
    const Osio osio = uusiOsio(tessivoteksti("Tietoja"), this);
    auto* arvo = new QLabel(versioteksti(koontiversio(), koontitunnus()), osio.laatikko);
    arvo->setObjectName(QStringLiteral("asetukset.versio"));
    // Makes the version selectable with the mouse, so that it can be copied.
    arvo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    osio.lomake->addRow(tessivoteksti("Versio"), arvo);
    lisääAlaviite(osio, sarvujenTekijätiedot());
    return osio.laatikko;
}

// Static and fed by its arguments alone, so it can be called without a window. Only a missing
// value becomes "?": with both missing the result is "? (?)", while a present but empty text is
// kept as it is.
QString Asetukset::versioteksti(const std::optional<QString>& versio, const std::optional<QString>& koonti)
{
    const QString tuntematon = QStringLiteral("?");
    return versio.value_or(tuntematon) + QStringLiteral(" (") + koonti.value_or(tuntematon) + u')';
}
