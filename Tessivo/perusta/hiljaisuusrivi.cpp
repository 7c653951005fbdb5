/*
 * Shows a strip while the sound output has gone to an empty device, and hides it when the sound
 * returns or the user closes it. Two things decide this: the notifier's signal, which seuraa()
 * follows, and a closed flag in HiljaisuusSulku, which the strips of one notifier share. The close
 * button changes only that shared object, whose signal then hides the strips, the clicked one
 * included. The colours are derived from the palette in värit() and made again when the palette or
 * style changes.
 */
#include "Tessivo/perusta/hiljaisuusrivi.h"

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An amber note, pale on a light window and deep on a dark one.
QColor taustaväri(const QPalette& paletti)
{
    return Teemavarit::onTumma(paletti) ? QColor(0x4A, 0x3C, 0x16) : QColor(0xFB, 0xEF, 0xC8);
}

QColor reunaväri(const QPalette& paletti)
{
    return Teemavarit::onTumma(paletti) ? QColor(0x7A, 0x62, 0x22) : QColor(0xE3, 0xC8, 0x6E);
}

// A loudspeaker with a cross beside it, `koko` high in the text's colour.
QPixmap mykistysKuva(int koko, qreal tiheys, const QColor& väri)
{
    // The pixmap is sized in device pixels and drawn in logical ones: koko 20 at a ratio of 2
    // gives 40 × 40 pixels, while the coordinates below still run to 20. The ratio must be set
    // before the painter opens.
    QPixmap kuva(QSize(koko, koko) * tiheys);
    kuva.setDevicePixelRatio(tiheys);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is drawn on a grid of 16 units, so one unit is 1.25 when koko is 20.
    const double s = koko / 16.0;
    QPainterPath kaiutin;
    kaiutin.moveTo(1.5 * s, 5.5 * s);
    kaiutin.lineTo(4.5 * s, 5.5 * s);
    kaiutin.lineTo(8.5 * s, 2 * s);
    kaiutin.lineTo(8.5 * s, 14 * s);
    kaiutin.lineTo(4.5 * s, 10.5 * s);
    kaiutin.lineTo(1.5 * s, 10.5 * s);
    kaiutin.closeSubpath();
    p.fillPath(kaiutin, väri);
    p.setPen(QPen(väri, 1.6 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5 * s, 5.5 * s), QPointF(15 * s, 10.5 * s));
    p.drawLine(QPointF(15 * s, 5.5 * s), QPointF(10.5 * s, 10.5 * s));
    return kuva;
}

} // namespace

// The notifier owns this object as its child, so it lives until the notifier goes, even when no
// strip is left.
HiljaisuusSulku::HiljaisuusSulku(AanilaiteIlmoitin& ilmoitin) : QObject(&ilmoitin)
{
    // The sound is back: a later loss is told again, even after a close.
    connect(&ilmoitin, &AanilaiteIlmoitin::tyhjaanLaitteeseenMuuttui, this, [this](bool tyhjään) {
        // The flag clears when the sound returns, not when it is lost, so at the next loss the
        // strips find it open whatever order their slots run in.
        if (!tyhjään)
            m_suljettu = false;
    });
}

HiljaisuusSulku& HiljaisuusSulku::ilmoittimelle(AanilaiteIlmoitin& ilmoitin)
{
    // The child object itself is the record of the shared state: a second strip for the same
    // notifier finds it here instead of making another.
    if (auto* sulku = ilmoitin.findChild<HiljaisuusSulku*>(QString(), Qt::FindDirectChildrenOnly))
        return *sulku;
    return *new HiljaisuusSulku(ilmoitin);
}

void HiljaisuusSulku::sulje()
{
    // A repeated close emits nothing.
    if (m_suljettu)
        return;
    m_suljettu = true;
    Q_EMIT suljettiin();
}

Hiljaisuusrivi::Hiljaisuusrivi(QWidget* vanhempi) : Hiljaisuusrivi(*Äänipalaute::jaettu().ilmoitin(), vanhempi) {}

Hiljaisuusrivi::Hiljaisuusrivi(AanilaiteIlmoitin& ilmoitin, QWidget* vanhempi)
    : QWidget(vanhempi), m_kuva(new QLabel), m_viesti(new QLabel), m_ohje(new QLabel), m_sulje(new QToolButton),
      m_sulku(HiljaisuusSulku::ilmoittimelle(ilmoitin))
{
    setObjectName(QStringLiteral("aani.hiljaisuus"));
    // The labels and the button are made without a parent; adding them to the layouts makes this
    // widget their owner.
    auto* vaaka = new QHBoxLayout(this);
    vaaka->setContentsMargins(14, 8, 8, 8);
    vaaka->setSpacing(10);
    vaaka->addWidget(m_kuva, 0, Qt::AlignTop);
    auto* tekstit = new QVBoxLayout;
    tekstit->setSpacing(1);
    QFont lihava = m_viesti->font();
    lihava.setWeight(QFont::DemiBold);
    m_viesti->setFont(lihava);
    for (QLabel* rivi : {m_viesti, m_ohje}) {
        rivi->setTextFormat(Qt::PlainText);
        rivi->setWordWrap(true);
        tekstit->addWidget(rivi);
    }
    m_viesti->setObjectName(QStringLiteral("aani.hiljaisuus.viesti"));
    m_ohje->setObjectName(QStringLiteral("aani.hiljaisuus.ohje"));
    m_viesti->setText(viesti());
    m_ohje->setText(ohje());
    vaaka->addLayout(tekstit, 1);
    m_sulje->setObjectName(QStringLiteral("aani.hiljaisuus.sulje"));
    m_sulje->setText(QStringLiteral("✕"));
    m_sulje->setAutoRaise(true);
    m_sulje->setToolTip(tessivoteksti("Sulje ilmoitus"));
    m_sulje->setAccessibleName(tessivoteksti("Sulje ilmoitus"));
    // The button is reached with Tab, but a click on it does not take the keyboard focus from the
    // editor.
    m_sulje->setFocusPolicy(Qt::TabFocus);
    vaaka->addWidget(m_sulje, 0, Qt::AlignTop);
    connect(m_sulje, &QToolButton::clicked, &m_sulku, &HiljaisuusSulku::sulje);
    // Closed here or in another window: gone from every one.
    connect(&m_sulku, &HiljaisuusSulku::suljettiin, this, [this] {
        // Cleared together with hiding, since seuraa() would otherwise take the strip for shown at
        // the next loss and leave it hidden.
        m_esillä = false;
        hide();
    });
    setAccessibleName(viesti() + u' ' + ohje());
    värit();

    connect(&ilmoitin, &AanilaiteIlmoitin::tyhjaanLaitteeseenMuuttui, this, &Hiljaisuusrivi::seuraa);
    // The signal tells only of changes, so a strip made during a loss has to read the present
    // state itself.
    m_esillä = ilmoitin.tyhjaanLaitteeseen() && !m_sulku.suljettu();
    setVisible(m_esillä);
}

QString Hiljaisuusrivi::viesti()
{
    return tessivoteksti("Ääni ei kuulu, koska yksikään äänilaite ei ole käytössä.");
}

QString Hiljaisuusrivi::ohje()
{
    return tessivoteksti("Valitse äänilaite työpöydän ääniasetuksista (PipeWire tai PulseAudio). Tessivo ottaa sen käyttöön puolen minuutin kuluessa.");
}

// Turns the notifier's state into showing or hiding. It leaves the closed flag alone, which
// HiljaisuusSulku resets by itself.
void Hiljaisuusrivi::seuraa(bool tyhjäänLaitteeseen)
{
    if (!tyhjäänLaitteeseen) {
        m_esillä = false;
        hide();
        return;
    }
    // A strip already up is not shown or announced a second time.
    if (m_sulku.suljettu() || m_esillä)
        return;
    m_esillä = true;
    show();
    if (QAccessible::isActive()) {
        // Qt 6.4 has no announcement event: the named strip appearing is read out.
        QAccessibleEvent esiin(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&esiin);
    }
}

// Gives the labels and the button a palette whose text colour is fitted to the strip's background.
// The widget's own palette stays as it was, so this causes no new PaletteChange here and the next
// call starts from the original colours.
void Hiljaisuusrivi::värit()
{
    QPalette p = palette();
    const QColor tausta = taustaväri(p);
    const QColor teksti = Teemavarit::luettava(p.color(QPalette::WindowText), tausta, 7);
    p.setColor(QPalette::WindowText, teksti);
    p.setColor(QPalette::ButtonText, teksti);
    m_viesti->setPalette(p);
    m_ohje->setPalette(p);
    m_sulje->setPalette(p);
    // The picture is as high as one line of the bold message and follows its font.
    const int koko = QFontMetrics(m_viesti->font()).height();
    m_kuva->setPixmap(mykistysKuva(koko, devicePixelRatioF(), teksti));
}

void Hiljaisuusrivi::changeEvent(QEvent* tapahtuma)
{
    // The picture's colour is fixed in its pixels and the children hold palettes set on them, so
    // neither would follow a new theme without this.
    if (tapahtuma->type() == QEvent::PaletteChange || tapahtuma->type() == QEvent::StyleChange)
        värit();
    QWidget::changeEvent(tapahtuma);
}

void Hiljaisuusrivi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), taustaväri(palette()));
    p.setPen(reunaväri(palette()));
    // The bottom of a QRect is its last row of pixels: in a strip 40 high the line lies at 39,
    // still inside.
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}
