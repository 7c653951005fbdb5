// The note palette's duration buttons and dot toggle.
#include "Tessivo/tahtitaso/kestovalitsin.h"

#include "SarvuYdin/malli/nimitykset.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/perusta/valintakorostus.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// The picker order. m_napit is filled in this order, and aseta() and nappi() match buttons to
// durations by index alone.
constexpr std::array<Kesto, 4> järjestys{Kesto::kahdeksasosa, Kesto::neljäsosa, Kesto::puoli, Kesto::koko};
constexpr double napinKorkeus = 26;
constexpr double sisennys = 4;

QColor läpikuultava(QColor väri, double peitto)
{
    // Scales the alpha the colour already has instead of replacing it, so calls can be stacked:
    // 0.55 and then 0.5 give 0.275.
    väri.setAlphaF(float(väri.alphaF() * peitto));
    return väri;
}

QColor toissijainen(const QPalette& paletti)
{
    return läpikuultava(paletti.color(QPalette::WindowText), 0.55);
}

class Kestonappi : public QAbstractButton {
public:
    explicit Kestonappi(Kesto kesto) : m_kesto(kesto)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(nimi(kesto));
        setObjectName(QStringLiteral("paletti.kesto.") + QString::number(int(kesto)));
        // The padding is added on both sides, so the eighth's button is 27 + 2 × 4 = 35 wide and
        // 26 high.
        setFixedSize(int(kestonappiLeveys(kesto) + 2 * sisennys), int(napinKorkeus));
    }

protected:
    // The shown state follows the entry length, never the click alone.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF alue = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5); // the line inside the edge
        QPainterPath reuna;
        reuna.addRoundedRect(alue, 6, 6);
        QColor ensisijainen = palette().color(QPalette::WindowText);
        QColor muu = toissijainen(palette());
        if (isChecked()) {
            // A face of its own that stands out from the panel, the symbol on it.
            const QColor pinta = Teemavarit::valinta(palette(), Teemavarit::paneeli(palette()));
            p.fillPath(reuna, pinta);
            // On the filled face the symbol takes its colours from that face, since the panel's
            // text colour need not stand out against it.
            ensisijainen = Teemavarit::valinnanTeksti(pinta);
            muu = läpikuultava(ensisijainen, 0.55);
        } else {
            // toissijainen() has already scaled the alpha by 0.55; dividing by it here leaves the
            // outline at 0.3 of the text colour's alpha.
            p.setPen(QPen(läpikuultava(toissijainen(palette()), 0.3 / 0.55), 1));
            p.drawPath(reuna);
        }
        // Moves past the left padding; the width passed on loses both paddings, so the symbol gets
        // exactly kestonappiLeveys().
        p.translate(sisennys, 0);
        piirräKestosymboli(p, QSizeF(width() - 2 * sisennys, height()), m_kesto, ensisijainen, muu);
    }

private:
    Kesto m_kesto;
};

} // namespace

double kestonappiLeveys(Kesto kesto)
{
    switch (kesto) {
    case Kesto::kahdeksasosa: return 27;
    case Kesto::neljäsosa: return 32;
    case Kesto::puoli: return 42;
    case Kesto::koko: return 62;
    }
    // Reached only by a value outside the four durations; it gets the quarter's width.
    return 32;
}

void piirräKestosymboli(QPainter& piirtäjä, QSizeF koko, Kesto kesto, const QColor& ensisijainen,
                        const QColor& toissijainen)
{
    const double w = koko.width(), h = koko.height();
    const double cy = h / 2;
    // The disc keeps 2 units free above and below and never grows past radius 8. At height 26 that
    // is min(11, 8) = 8; at height 4 or less nothing is drawn.
    const double r = std::min(h / 2 - 2, 8.0);
    if (r <= 0)
        return;
    const double cx = 2 + r;
    piirtäjä.save();
    piirtäjä.setPen(Qt::NoPen);
    // The tail starts at the disc's centre and ends 2 units before the right edge. A half note 42
    // wide with r = 8 has cx = 10, so its tail runs from 10 to 40 and is 7.2 high. It is drawn
    // before the disc, which then covers its start.
    if (onHäntää(kesto) && w - cx - 2 > 0)
        piirtäjä.fillRect(QRectF(cx, cy - 0.45 * r, w - cx - 2, 0.9 * r), toissijainen);
    piirtäjä.setBrush(ensisijainen);
    piirtäjä.drawEllipse(QRectF(cx - r, cy - r, 2 * r, 2 * r));
    piirtäjä.restore();
}

Kestovalitsin::Kestovalitsin(QWidget* vanhempi) : QWidget(vanhempi), m_piste(new QToolButton)
{
    setObjectName(QStringLiteral("paletti.kesto"));
    setToolTip(tessivoteksti("Kesto (1 2 4 8)"));
    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(0, 0, 0, 0);
    rivi->setSpacing(4);
    for (Kesto kesto : järjestys) {
        // Created without a parent; adding it to the layout makes this widget its owner, as with
        // the dot button below.
        auto* nappi = new Kestonappi(kesto);
        m_napit.append(nappi);
        rivi->addWidget(nappi);
        // The callback is looked up at the click, so it may be set after construction or left
        // empty. The click does not move the mark: that waits until the owner calls aseta() with
        // the new length.
        connect(nappi, &QAbstractButton::clicked, this, [this, kesto] {
            if (kestoValittu)
                kestoValittu(kesto);
        });
    }
    auto* piste = static_cast<QToolButton*>(m_piste);
    piste->setText(QStringLiteral("•"));
    QFont fontti = piste->font();
    fontti.setBold(true);
    fontti.setPointSizeF(fontti.pointSizeF() * 1.5);
    piste->setFont(fontti);
    piste->setCheckable(true);
    piste->setAutoRaise(true);
    piste->setFocusPolicy(Qt::NoFocus);
    piste->setObjectName(QStringLiteral("paletti.piste"));
    Valintakorostus::seuraa(*piste, Teemavarit::paneeli);
    piste->setToolTip(tessivoteksti("Pisteellinen (.)"));
    piste->setAccessibleName(tessivoteksti("Pisteellinen"));
    rivi->addWidget(piste);
    // Unlike the duration buttons, the dot toggles itself on a click, and the callback receives
    // the state it has just taken.
    connect(piste, &QAbstractButton::clicked, this, [this](bool päällä) {
        if (pisteVaihdettu)
            pisteVaihdettu(päällä);
    });
}

void Kestovalitsin::aseta(const Pituus& pituus)
{
    for (int i = 0; i < m_napit.size(); ++i) {
        const bool valittu = järjestys[std::size_t(i)] == pituus.kesto;
        // setChecked() does not emit clicked, so showing a length never comes back as a user's
        // choice. A duration outside the picker leaves all the buttons unchecked.
        m_napit[i]->setChecked(valittu);
        // The chosen one is announced as selected.
        m_napit[i]->setAccessibleDescription(valittu ? tessivoteksti("valittu") : QString());
    }
    m_piste->setChecked(pituus.pisteellinen);
}

QAbstractButton* Kestovalitsin::nappi(Kesto kesto) const
{
    for (std::size_t i = 0; i < järjestys.size(); ++i)
        if (järjestys[i] == kesto)
            return m_napit[qsizetype(i)];
    // A duration without a button gives nullptr, which the caller must check for.
    return nullptr;
}
