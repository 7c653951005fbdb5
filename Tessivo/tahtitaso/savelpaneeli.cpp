// The note palette's widgets over its edits.
#include "Tessivo/tahtitaso/savelpaneeli.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/perusta/valintakorostus.h"
#include "Tessivo/tahtitaso/kestovalitsin.h"
#include "Tessivo/tahtitaso/koskettimistoalue.h"
#include "Tessivo/tahtitaso/palettikirjoitus.h"
#include "Tessivo/tahtitaso/savelpaletti.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* työkalunappi(const QString& nimi, const QString& otsikko, const QString& ohje)
{
    auto* nappi = new QToolButton;
    nappi->setObjectName(nimi);
    nappi->setAccessibleName(otsikko);
    nappi->setToolTip(ohje);
    nappi->setAutoRaise(true);
    // Without a focus policy a click leaves the keyboard focus where it was, so the keys go on
    // reaching the widget that had them.
    nappi->setFocusPolicy(Qt::NoFocus);
    return nappi;
}

// The rest button's picture: an outlined rectangle.
QIcon taukokuva(const QColor& väri)
{
    // The pixmap has 40 × 40 pixels at a device pixel ratio of 2, so the painter works in 20 × 20
    // logical points. The rectangle below is centred in them: 2.75 + 14.5 / 2 and 5.75 + 8.5 / 2
    // are both 10.
    QPixmap kuva(QSize(20, 20) * 2);
    kuva.setDevicePixelRatio(2);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(väri, 1.5));
    p.drawRoundedRect(QRectF(2.75, 5.75, 14.5, 8.5), 1.5, 1.5);
    return QIcon(kuva);
}

} // namespace

// The child widgets are created without a parent. Adding them to the layouts below makes them
// children of this panel or of a widget in it, and Qt deletes them with it. `m_etumerkit` starts
// empty and is filled in the loop over the accidentals.
Savelpaneeli::Savelpaneeli(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, Asetukset asetukset,
                           QWidget* vanhempi)
    : QWidget(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain), m_äänet(std::move(äänet)),
      m_asetukset(asetukset), m_kestot(new Kestovalitsin),
      m_tauko(työkalunappi(QStringLiteral("paletti.tauko"), tessivotekstiMerkityksessä("nuotin tauko", "Tauko"),
                           tessivoteksti("Lisää tauko (välilyönti)"))),
      m_alas(työkalunappi(QStringLiteral("paletti.oktaaviAlas"), tessivoteksti("Oktaavi alas"),
                          tessivoteksti("Oktaavi (↑ ↓)"))),
      m_ylos(työkalunappi(QStringLiteral("paletti.oktaaviYlos"), tessivoteksti("Oktaavi ylös"),
                          tessivoteksti("Oktaavi (↑ ↓)"))),
      m_oktaavialue(new QLabel), m_koskettimisto(new Koskettimistoalue)
{
    setObjectName(QStringLiteral("paletti.savelet"));
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(16, 10, 16, 10);
    pysty->setSpacing(8);

    auto* rivi = new QHBoxLayout;
    rivi->setSpacing(14);
    rivi->addWidget(m_kestot);
    m_tauko->setIcon(taukokuva(palette().color(QPalette::WindowText)));
    rivi->addWidget(m_tauko);

    // The accidental of the next note: ♮ ♯ ♭, one always chosen.
    auto* etumerkit = new QWidget;
    etumerkit->setObjectName(QStringLiteral("paletti.etumerkki"));
    etumerkit->setAccessibleName(tessivoteksti("Etumerkki"));
    etumerkit->setToolTip(tessivoteksti("Seuraavan sävelen etumerkki (+ ja −)"));
    auto* etumerkkirivi = new QHBoxLayout(etumerkit);
    etumerkkirivi->setContentsMargins(0, 0, 0, 0);
    etumerkkirivi->setSpacing(0);
    // A button group is exclusive by default: checking one button unchecks the others, and
    // clicking the checked one does not clear it. `paivita()` relies on this and checks just one
    // button.
    auto* ryhmä = new QButtonGroup(this);
    // The order matters: the position here becomes the index in `m_etumerkit`, which `paivita()`
    // and `etumerkki()` use, and the number at the end of the object name. ♮ stands for no
    // accidental at all.
    const std::array<std::pair<const char*, std::optional<Etumerkki>>, 3> merkit{
        {{"♮", std::nullopt}, {"♯", Etumerkki::ylennys}, {"♭", Etumerkki::alennus}}};
    for (const auto& [teksti, merkki] : merkit) {
        auto* nappi = new QToolButton;
        nappi->setText(QString::fromUtf8(teksti));
        nappi->setCheckable(true);
        nappi->setMinimumSize(30, 26);
        nappi->setFocusPolicy(Qt::NoFocus);
        nappi->setObjectName(QStringLiteral("paletti.etumerkki.") + QString::number(m_etumerkit.size()));
        ryhmä->addButton(nappi);
        etumerkkirivi->addWidget(nappi);
        Valintakorostus::seuraa(*nappi);
        m_etumerkit.append(nappi);
        // `clicked` comes from a user's click and not from `setChecked()`, so the update in
        // `paivita()` does not write the state back. The click changes the entry settings alone; a
        // selected event keeps its pitch.
        connect(nappi, &QToolButton::clicked, this, [this, merkki = merkki] {
            Muokkaustila tila = m_ohjain.tila();
            tila.asetukset.etumerkki = merkki;
            m_ohjain.asetaTila(tila);
        });
    }
    rivi->addWidget(etumerkit);
    rivi->addStretch(1);

    auto* oktaavit = new QWidget;
    oktaavit->setToolTip(tessivoteksti("Oktaavi (↑ ↓)"));
    auto* oktaavirivi = new QHBoxLayout(oktaavit);
    oktaavirivi->setContentsMargins(0, 0, 0, 0);
    oktaavirivi->setSpacing(4);
    m_alas->setArrowType(Qt::LeftArrow);
    m_ylos->setArrowType(Qt::RightArrow);
    m_oktaavialue->setObjectName(QStringLiteral("paletti.oktaavialue"));
    m_oktaavialue->setMinimumWidth(70);
    m_oktaavialue->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the row still when the label changes (the
    // interface font's digits are of one width already).
    oktaavirivi->addWidget(m_alas);
    oktaavirivi->addWidget(m_oktaavialue);
    oktaavirivi->addWidget(m_ylos);
    rivi->addWidget(oktaavit);
    pysty->addLayout(rivi);

    m_koskettimisto->setFixedHeight(m_asetukset.tiivis ? 90 : 120);
    pysty->addWidget(m_koskettimisto);

    // Like the accidental, the octave is a setting of the editor state: a copy is changed and
    // handed back whole, and the song is not written. The buttons show the result through
    // `tilaMuuttui`.
    const auto siirräOktaavia = [this](int n) {
        Muokkaustila tila = m_ohjain.tila();
        tila.asetukset.siirräOktaavia(n);
        m_ohjain.asetaTila(tila);
    };
    connect(m_alas, &QToolButton::clicked, this, [siirräOktaavia] { siirräOktaavia(-1); });
    connect(m_ylos, &QToolButton::clicked, this, [siirräOktaavia] { siirräOktaavia(1); });
    connect(m_tauko, &QToolButton::clicked, this,
            [this] { muokkaaPaletista(m_dokumentti, m_ohjain, [](Kappale& k, Muokkaustila& t) { taukoPainettu(k, t); }); });
    // A length chosen here changes the selected event with the entry length,
    // whatever the palette showed (a length key changes the entry length
    // alone, in the editor's key handling).
    m_kestot->kestoValittu = [this](Kesto kesto) {
        muokkaaPaletista(m_dokumentti, m_ohjain, [kesto](Kappale& k, Muokkaustila& t) { kestoPainettu(k, t, kesto); });
    };
    // The picker's own value is ignored, because `pistePainettu` works out the new dot from the
    // selected event or, without one, from the entry settings.
    m_kestot->pisteVaihdettu = [this](bool) {
        muokkaaPaletista(m_dokumentti, m_ohjain, [](Kappale& k, Muokkaustila& t) { pistePainettu(k, t); });
    };
    m_koskettimisto->painettu = [this](int midi) { painaKosketinta(midi); };

    // The signal reports later changes only, so the first state is shown by hand. This stands last
    // because `paivita()` needs the accidental buttons to be in their list.
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Savelpaneeli::paivita);
    paivita();
}

void Savelpaneeli::painaKosketinta(int midi)
{
    // A key outside the pitch range ends here, so it neither sounds nor changes the song.
    const std::optional<Korkeus> korkeus = paletinKorkeus(m_dokumentti.kappale(), midi);
    if (!korkeus)
        return;
    // The note sounds before the song changes.
    if (m_äänet.sävel)
        m_äänet.sävel(midi, m_dokumentti.kappale().raitatieto(m_ohjain.tila().raita));
    // The lambda refers to the local `korkeus`, so it has to run before `muokkaaPaletista`
    // returns; a deferred call would need a copy.
    muokkaaPaletista(m_dokumentti, m_ohjain, [&](Kappale& k, Muokkaustila& t) { syötäSävel(k, t, *korkeus); });
}

void Savelpaneeli::paivita()
{
    const Muokkaustila& tila = m_ohjain.tila();
    m_kestot->aseta(Pituus{tila.asetukset.kesto, tila.asetukset.pisteellinen});
    // The index follows the order of the buttons: 0 for no accidental, 1 for `ylennys`, 2 for
    // whatever else is set.
    const int etumerkki = !tila.asetukset.etumerkki ? 0 : *tila.asetukset.etumerkki == Etumerkki::ylennys ? 1 : 2;
    m_etumerkit[etumerkki]->setChecked(true);
    const QList<Oktaavi> oktaavit = näkyvätOktaavit(tila.asetukset.oktaavi, m_asetukset.tiivis);
    // The list holds at least one octave, so `front()` and `back()` are valid. The limits are
    // those of the shown range, not of the entry octave: in the wide layout the up button is
    // already off at `kaksiviivainen`, since `kolmiviivainen` is shown beside it.
    m_alas->setEnabled(oktaavit.front() != Oktaavi::iso);
    m_ylos->setEnabled(oktaavit.back() != Oktaavi::kolmiviivainen);
    m_oktaavialue->setText(oktaavialueenNimi(oktaavit, sovelluksenSävelkirjaimet()));
    m_koskettimisto->asetaOktaavit(oktaavit);
}

QAbstractButton* Savelpaneeli::tauko() const
{
    return m_tauko;
}

QAbstractButton* Savelpaneeli::oktaaviAlas() const
{
    return m_alas;
}

QAbstractButton* Savelpaneeli::oktaaviYlos() const
{
    return m_ylos;
}

QAbstractButton* Savelpaneeli::etumerkki(int indeksi) const
{
    // `value()` gives a null pointer for an index outside the list, where the subscript operator
    // would require a valid one.
    return m_etumerkit.value(indeksi);
}

void Savelpaneeli::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Teemavarit::paneeli(palette()));
}
