// Drawing the chord view and the count-in number.

#include "Tessivo/esitys/sointutila.h"

#include "SarvuPiirto/piirto/sointulaatikko.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/esitys/sointutilageometria.h"

#include <QLocale>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

const QColor korostus(0x15, 0x65, 0xC0);

// Places in widget coordinates. A chord that is missing leaves a rectangle of zero size.
struct Sijoittelu {
    QRectF nykyinen;
    QRectF seuraava;
    QList<QRectF> pisteet;
};

// Centres one block made of the chord row, a gap of 0.05 × height and the beat dots. Both the
// drawing and the screen reader's elements take their places from here, which keeps them together.
Sijoittelu sijoittele(QSizeF koko, const Sointutilageometria::Sisältö& s)
{
    const double w = koko.width(), h = koko.height();
    const double yksikkö = Sointutilageometria::yksikkö(koko);
    const QSizeF nykyinen = s.nykyinen ? Sointulaatikko{*s.nykyinen, yksikkö}.koko() : QSizeF();
    const QSizeF seuraava = s.seuraava ? Sointulaatikko{*s.seuraava, yksikkö * 0.5}.koko() : QSizeF();
    // The gap counts only between two chords; a lone chord is centred by itself.
    const double väli = s.nykyinen && s.seuraava ? 0.05 * w : 0;
    const double rivinLeveys = nykyinen.width() + väli + seuraava.width();
    const double rivinKorkeus = std::max(nykyinen.height(), seuraava.height());
    const double piste = 0.04 * h;
    const double korkeus = rivinKorkeus + 0.05 * h + piste;
    const double y = (h - korkeus) / 2;
    double x = (w - rivinLeveys) / 2;
    Sijoittelu tulos;
    tulos.nykyinen = QRectF(QPointF(x, y + (rivinKorkeus - nykyinen.height()) / 2), nykyinen);
    x += nykyinen.width() + väli;
    tulos.seuraava = QRectF(QPointF(x, y + (rivinKorkeus - seuraava.height()) / 2), seuraava);
    const double pisteväli = 0.03 * w;
    // With 4 beats in an area 1000 × 500 the dots are 20 wide and 30 apart, 170 in all, so the
    // first starts at 415. The dots are centred on the area, whatever the width of the chords.
    const double pisteidenLeveys = s.iskuja * piste + (s.iskuja - 1) * pisteväli;
    for (int i = 0; i < s.iskuja; ++i)
        tulos.pisteet.append(
            QRectF((w - pisteidenLeveys) / 2 + i * (piste + pisteväli), y + rivinKorkeus + 0.05 * h, piste, piste));
    return tulos;
}

} // namespace

Sointutila::Sointutila(Esitysohjain& ohjain, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain), m_syke(new QVariantAnimation(this)), m_nykyinen(new QWidget(this)),
      m_seuraava(new QWidget(this))
{
    setObjectName(QStringLiteral("esitys.sointutila"));
    m_nykyinen->setObjectName(QStringLiteral("esitys.sointu"));
    m_seuraava->setObjectName(QStringLiteral("esitys.seuraavaSointu"));
    // The two children only give the screen reader a name and a place; the chords are painted by
    // the parent.
    for (QWidget* osa : {m_nykyinen, m_seuraava})
        osa->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Between 1 and 1.06, 0.9 s each way, while the cue is due.
    m_syke->setDuration(1800);
    m_syke->setLoopCount(-1);
    m_syke->setStartValue(1.0);
    m_syke->setKeyValueAt(0.5, 1.06);
    m_syke->setEndValue(1.0);
    connect(m_syke, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_vaihto = new QVariantAnimation(this);
    m_vaihto->setDuration(250);
    m_vaihto->setEasingCurve(QEasingCurve::InOutQuad);
    m_vaihto->setStartValue(0.0);
    m_vaihto->setEndValue(1.0);
    connect(m_vaihto, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// Starts the fade when the chord changes, sets the screen reader's elements and turns the pulse on
// or off.
void Sointutila::seuraa()
{
    if (m_ohjain.sointu() != m_näytetty) {
        // The index shown until now is kept because piirrä() still draws that chord while it fades
        // out.
        m_edellinen = m_näytetty;
        m_näytetty = m_ohjain.sointu();
        // Stopped first so that a change during a fade starts the new one from 0. A hidden view
        // starts none, and piirrä() then shows the new chord at full strength.
        m_vaihto->stop();
        if (isVisible())
            m_vaihto->start();
    }
    const Sointutilageometria::Sisältö s =
        Sointutilageometria::sisältö(m_ohjain.aikajana(), m_ohjain.sointu(), m_ohjain.isku());
    const Sijoittelu paikat = sijoittele(size(), s);
    m_nykyinen->setVisible(s.nykyinen.has_value());
    m_seuraava->setVisible(s.seuraava.has_value());
    if (s.nykyinen) {
        m_nykyinen->setGeometry(paikat.nykyinen.toRect());
        m_nykyinen->setAccessibleName(Sointulaatikko{*s.nykyinen, 1}.saavutettavaNimi());
    }
    if (s.seuraava) {
        m_seuraava->setGeometry(paikat.seuraava.toRect());
        m_seuraava->setAccessibleName(
            tessivoteksti("Seuraava sointu %1", näytä(sovelluksenSävelkirjaimet(), s.seuraava->nimi)));
    }
    // The pulse needs a chord to act on, so a cue without a current chord leaves it stopped.
    const bool sykkii = m_ohjain.vihje() && s.nykyinen;
    if (sykkii && m_syke->state() != QAbstractAnimation::Running)
        m_syke->start();
    else if (!sykkii)
        m_syke->stop();
    update();
}

// Draws one state of the chord row at the given strength, so that piirrä() can lay two states over
// each other during a change. The pulse applies to the current chord only.
void Sointutila::piirräSoinnut(QPainter& piirtäjä, const Sointutilageometria::Sisältö& s, double peitto) const
{
    const Sijoittelu paikat = sijoittele(size(), s);
    const double yksikkö = Sointutilageometria::yksikkö(size());
    if (s.nykyinen) {
        // A stopped animation keeps its last value, so it is read only while running; otherwise
        // the box could stay slightly enlarged.
        const double skaala = m_syke->state() == QAbstractAnimation::Running ? m_syke->currentValue().toDouble() : 1.0;
        piirtäjä.save();
        piirtäjä.setOpacity(peitto);
        const QPointF keski = paikat.nykyinen.center();
        // The painter applies these to the box in reverse order: it is put in its place, its
        // centre moved to the origin, scaled, and moved back. The centre thus stays still while
        // the box swells.
        piirtäjä.translate(keski);
        piirtäjä.scale(skaala, skaala);
        piirtäjä.translate(-keski + paikat.nykyinen.topLeft());
        Sointulaatikko{*s.nykyinen, yksikkö}.piirrä(piirtäjä);
        piirtäjä.restore();
    }
    if (s.seuraava) {
        piirtäjä.save();
        // setOpacity() replaces the earlier value, so the fade has to be multiplied in: at 0.4 the
        // next chord is drawn at 0.22.
        piirtäjä.setOpacity(0.55 * peitto);
        piirtäjä.translate(paikat.seuraava.topLeft());
        Sointulaatikko{*s.seuraava, yksikkö * 0.5}.piirrä(piirtäjä);
        piirtäjä.restore();
    }
}

void Sointutila::piirrä(QPainter& piirtäjä) const
{
    const Sointutilageometria::Sisältö s =
        Sointutilageometria::sisältö(m_ohjain.aikajana(), m_ohjain.sointu(), m_ohjain.isku());
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    // A change of chord fades the old row out and the new one in.
    const double vaihe = m_vaihto->state() == QAbstractAnimation::Running ? m_vaihto->currentValue().toDouble() : 1.0;
    // At a quarter of the fade the old row is drawn at 0.75 and the new one at 0.25. The old state
    // is fetched without a beat because only its chords are used.
    if (vaihe < 1)
        piirräSoinnut(piirtäjä, Sointutilageometria::sisältö(m_ohjain.aikajana(), m_edellinen, std::nullopt), 1 - vaihe);
    piirräSoinnut(piirtäjä, s, vaihe);
    // The dots take no part in the fade and follow the current contents at once.
    const Sijoittelu paikat = sijoittele(size(), s);
    piirtäjä.setPen(Qt::NoPen);
    for (int i = 0; i < paikat.pisteet.size(); ++i) {
        // Without a lit beat the comparison is false for every dot. The others are black at an
        // alpha of 38 out of 255.
        piirtäjä.setBrush(s.valaistu == i ? korostus : QColor(0, 0, 0, int(0.3 * 0.5 * 255)));
        piirtäjä.drawEllipse(paikat.pisteet.at(i));
    }
    piirtäjä.restore();
}

void Sointutila::paintEvent(QPaintEvent*)
{
    QPainter piirtäjä(this);
    piirrä(piirtäjä);
}
