/*
 * Shows a running take: a status row with a stop button, a notation preview and a count-in number
 * laid over it. Signals of NauhoitusMalli drive the updates, which read the present values from
 * its ohjain() rather than from the signal. The preview rebuilds its notation when the unfinished
 * bars change, while the panel updates its text, pulse and number. Each of these updates also runs
 * once during construction, so an overlay made in the middle of a take starts out right.
 */
#include "Tessivo/midi/nauhoituskerros.h"

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuSoitin/soitin/nauhoitusmalli.h"
#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/esisyotto.h"
#include "Tessivo/midi/nauhoitusesikatselu.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double esikatseluleveys = 680;
constexpr double tavukoko = 13;
constexpr int sykeväli = 600;
constexpr int laskurinLeveys = 200;
constexpr int laskurinKorkeus = 120;

} // namespace

NauhoitusEsikatselu::NauhoitusEsikatselu(NauhoitusMalli& malli, const Tahtilaji& tahtilaji, QWidget* vanhempi)
    : QWidget(vanhempi), m_malli(malli), m_tahtilaji(tahtilaji)
{
    setObjectName(QStringLiteral("nauhoitus.esikatselu"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&m_malli, &NauhoitusMalli::keskeneraisetChanged, this, &NauhoitusEsikatselu::rakenna);
    rakenna();
}

NauhoitusEsikatselu::~NauhoitusEsikatselu() = default;

// Lays the bars out again from scratch. The view comes first because it sets the height too; with
// no bars it is the one without chords, 70 high, and the area shows only paper.
void NauhoitusEsikatselu::rakenna()
{
    const Nauhoitusohjain& ohjain = m_malli.ohjain();
    const QList<Tahti>& tahdit = ohjain.keskeneräiset();
    const Näkymä näkymä = Nauhoitusesikatselu::näkymä(tahdit, ohjain.asetukset().jakopiste);
    setFixedHeight(int(Nauhoitusesikatselu::korkeus(näkymä)));
    if (tahdit.isEmpty()) {
        m_nuotit.reset();
    } else {
        // The page is always laid out at 680, whatever the widget's width, and then scaled to fit.
        // Line breaks therefore do not change when the window is resized.
        const Sivuasettelu asettelu(Nauhoitusesikatselu::kappale(tahdit, m_tahtilaji), esikatseluleveys, näkymä,
                                    Leveys(std::make_shared<Merkkiarvio>(), tavukoko),
                                    {.melodiaSointulehteen = false, .tahtejaRivilla = std::nullopt, .tasaisetRivit = false});
        m_nuotit = std::make_unique<Nuotit>(asettelu, Nuottivalinnat{.mittakaava = Nauhoitusesikatselu::mittakaava(width())});
    }
    update();
}

void NauhoitusEsikatselu::resizeEvent(QResizeEvent*)
{
    // Only the scale depends on the width, so no new layout is needed, and Qt repaints after the
    // resize.
    if (m_nuotit)
        m_nuotit->mittakaava = Nauhoitusesikatselu::mittakaava(width());
}

void NauhoitusEsikatselu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The notation is always drawn light, on paper.
    p.fillRect(rect(), Qt::white);
    if (m_nuotit) {
        const QSizeF koko = m_nuotit->koko();
        p.save();
        // A 1000 wide area with notation 952 wide starts at 24. Notation wider than the area
        // starts at 0, so its beginning stays visible.
        p.translate(std::max(0.0, (width() - koko.width()) / 2), 0);
        p.setClipRect(QRectF(QPointF(0, 0), QSizeF(koko.width(), height())));
        m_nuotit->piirrä(p);
        p.restore();
    }
}

// The counter gets the panel as its parent but joins no layout, so eventFilter places it; the
// other widgets get their parent from the layouts.
Nauhoituskerros::Nauhoituskerros(NauhoitusMalli& malli, const Tahtilaji& tahtilaji, QWidget* vanhempi)
    : QFrame(vanhempi), m_malli(malli), m_symboli(new QLabel(QStringLiteral("●"))), m_tila(new QLabel),
      m_syke(new QTimer(this)), m_esikatselu(new NauhoitusEsikatselu(malli, tahtilaji)),
      m_laskuri(new Esisyotto(this))
{
    setObjectName(QStringLiteral("nauhoitus.kerros"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* ulko = new QVBoxLayout(this);
    ulko->setContentsMargins(16 + 14, 14, 16 + 14, 12 + 14);
    ulko->setSpacing(10);
    auto* rivi = new QHBoxLayout;
    m_symboli->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    QFont symbolifontti = m_symboli->font();
    symbolifontti.setPointSizeF(symbolifontti.pointSizeF() * 1.4);
    m_symboli->setFont(symbolifontti);
    // Must be set before päivitäTila first runs and before the timer fires, as both rely on the
    // effect being there.
    m_symboli->setGraphicsEffect(new QGraphicsOpacityEffect(m_symboli));
    rivi->addWidget(m_symboli);
    m_tila->setObjectName(QStringLiteral("nauhoitus.tila"));
    QFont otsikko = m_tila->font();
    otsikko.setBold(true);
    m_tila->setFont(otsikko);
    rivi->addWidget(m_tila);
    rivi->addStretch();
    auto* pysäytä = new QPushButton(QIcon::fromTheme(QStringLiteral("media-playback-stop")), tessivoteksti("Pysäytä"));
    pysäytä->setObjectName(QStringLiteral("nauhoitus.pysäytä"));
    pysäytä->setShortcut(QKeySequence(Qt::Key_Escape));
    // The window takes the result and removes this overlay meanwhile: it goes later.
    connect(pysäytä, &QPushButton::clicked, this, [this] { m_malli.ohjain().lopeta(); });
    rivi->addWidget(pysäytä);
    ulko->addLayout(rivi);
    ulko->addWidget(m_esikatselu);

    m_syke->setInterval(sykeväli);
    connect(m_syke, &QTimer::timeout, this, [this] {
        auto* vaikutus = static_cast<QGraphicsOpacityEffect*>(m_symboli->graphicsEffect());
        // Flips between 1.0 and 0.35 at each tick, so a full pulse takes two intervals, 1200 ms.
        vaikutus->setOpacity(vaikutus->opacity() > 0.7 ? 0.35 : 1.0);
    });
    connect(&m_malli, &NauhoitusMalli::tilaChanged, this, &Nauhoituskerros::päivitäTila);
    connect(&m_malli, &NauhoitusMalli::nykyinenTahtiChanged, this, &Nauhoituskerros::päivitäTila);
    päivitäTila();

    // The presentation's count-in number over the preview, as the preview
    // itself drawn light whatever the desktop's appearance.
    QPalette vaalea = m_laskuri->palette();
    vaalea.setColor(QPalette::WindowText, Qt::black);
    m_laskuri->setPalette(vaalea);
    m_laskuri->setFixedSize(laskurinLeveys, laskurinKorkeus);
    m_esikatselu->installEventFilter(this);
    connect(&m_malli, &NauhoitusMalli::laskuriChanged, this,
            [this] { m_laskuri->asetaNumero(m_malli.ohjain().laskuri()); });
    m_laskuri->asetaNumero(m_malli.ohjain().laskuri());
}

bool Nauhoituskerros::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    // Centred on the preview and larger than it, so a child of the panel.
    if (kohde == m_esikatselu && (tapahtuma->type() == QEvent::Resize || tapahtuma->type() == QEvent::Move)) {
        // A preview centred at (300, 100) puts the corner of the 200 by 120 counter at (200, 40).
        // The preview joined the panel after the counter and so lies above it until raise().
        m_laskuri->move(m_esikatselu->geometry().center() - QPoint(laskurinLeveys / 2, laskurinKorkeus / 2));
        m_laskuri->raise();
    }
    return QFrame::eventFilter(kohde, tapahtuma);
}

void Nauhoituskerros::päivitäTila()
{
    const Nauhoitusohjain& ohjain = m_malli.ohjain();
    m_tila->setText(Nauhoitusesikatselu::tilateksti(ohjain.tila(), ohjain.nykyinenTahti()));
    const bool nauhoittaa = ohjain.tila() == Nauhoitusohjain::Tila::nauhoittaa;
    // This also runs at each new bar, and start() on a running timer would begin its interval
    // again.
    if (nauhoittaa && !m_syke->isActive())
        m_syke->start();
    if (!nauhoittaa) {
        m_syke->stop();
        // The pulse may have stopped in its dim half.
        static_cast<QGraphicsOpacityEffect*>(m_symboli->graphicsEffect())->setOpacity(1.0);
    }
}
