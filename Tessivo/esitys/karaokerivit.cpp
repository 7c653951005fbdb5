// Drawing and tapping the karaoke rows.

#include "Tessivo/esitys/karaokerivit.h"

#include "SarvuPiirto/piirto/pallopiste.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/esitys/karaokegeometria.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>
#include <cmath>
#include <cstdlib>

namespace {

const QColor korostus(0x15, 0x65, 0xC0);
// Room around a row's image for what the notation draws beyond the bars' edges.
constexpr double kuvanReuna = 12;

// Opacity depends only on the distance in rows: with row 4 current, row 4 gets 1, rows 3 and 5 get
// 0.35 and rows 2 and 6 get 0. It knows nothing of a glide; peitto() blends two of these values.
double rivinPeitto(int rivi, int nykyinen)
{
    const int ero = std::abs(rivi - nykyinen);
    return ero == 0 ? 1 : ero == 1 ? 0.35 : 0;
}

} // namespace

KaraokeRivit::KaraokeRivit(Esitysohjain& ohjain, bool tavuilla, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain), m_tavuilla(tavuilla), m_liuku(new QVariantAnimation(this)),
      m_syke(new QVariantAnimation(this)), m_vihje(new QWidget(this)), m_tahtielementit(*this)
{
    setObjectName(QStringLiteral("esitys.rivit"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_liuku->setDuration(int(Karaokegeometria::liukuma * 1000));
    m_liuku->setEasingCurve(QEasingCurve::InOutQuad);
    m_liuku->setStartValue(0.0);
    m_liuku->setEndValue(1.0);
    // m_liukuma receives the value after easing, so the blends in pystysiirto() and peitto() stay
    // linear. The whole widget is repainted because every row moves.
    connect(m_liuku, &QVariantAnimation::valueChanged, this, [this](const QVariant& arvo) {
        m_liukuma = arvo.toDouble();
        update();
    });
    // The cue pulses between 0.85 and 1.1, 0.9 s each way, for as long as it shows.
    m_syke->setDuration(1800);
    // The pulse has no end of its own; seuraa() stops it when the cue goes away.
    m_syke->setLoopCount(-1);
    m_syke->setStartValue(0.85);
    m_syke->setKeyValueAt(0.5, 1.1);
    m_syke->setEndValue(0.85);
    m_syke->setEasingCurve(QEasingCurve::Linear);
    // Only the ring changes size here, and pallonAlue() already allows for its largest size, so a
    // small repaint is enough.
    connect(m_syke, &QVariantAnimation::valueChanged, this, [this] { update(pallonAlue()); });
    m_vihje->setObjectName(QStringLiteral("esitys.vihje"));
    m_vihje->setAccessibleName(tessivoteksti("Vihje"));
    // This child only carries the cue's name and place for the screen reader; piirrä() draws the
    // ring. It lies over the rows, so without this attribute it would take presses meant for the
    // bars.
    m_vihje->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_vihje->hide();
    // These settings change how the notes look but not the layout, so the canvases stay and only
    // the images made from them are dropped.
    seuraaAsetuksia(this, {nuottityylinAvain, Toistomerkkiasetus::avain}, [this] {
        m_kuvat.clear();
        update();
    });
}

// Moves to the new sizing without a glide: both ends are set to the current row and m_liukuma to
// 1. Canvas r holds exactly layout row r, and the images and the shifts rely on that numbering.
void KaraokeRivit::asetaMitoitus(const std::optional<Esitysmitoitus>& mitoitus)
{
    m_mitoitus = mitoitus;
    m_rivit.clear();
    m_kuvat.clear();
    if (m_mitoitus)
        for (int r = 0; r < m_mitoitus->asettelu.rivit.size(); ++r)
            m_rivit.append(Nuotit(m_mitoitus->asettelu, {.mittakaava = m_mitoitus->mittakaava, .rivit = Rivivalinta{r, r}}));
    m_liuku->stop();
    m_liukuma = 1;
    // Set before seuraa(), which would otherwise see a change of row and start a glide. As it then
    // sees none, it does not rebuild the bar elements either, hence the separate call after it.
    m_rivi = m_edellinenRivi = m_mitoitus ? Karaokegeometria::nykyinenRivi(m_mitoitus->asettelu, m_ohjain.tahti()) : 0;
    seuraa();
    päivitäTahtielementit();
    update();
}

// Brings the widget up to date in three steps: start a glide if the current row changed, repaint
// as little as possible, then place the cue's element. The repaint step compares with what the
// previous call stored, so both stored values must be renewed on each call.
void KaraokeRivit::seuraa()
{
    if (m_mitoitus) {
        const int rivi = Karaokegeometria::nykyinenRivi(m_mitoitus->asettelu, m_ohjain.tahti());
        if (rivi != m_rivi) {
            m_edellinenRivi = m_rivi;
            m_rivi = rivi;
            m_liukuma = 0;
            // start() does nothing on a running animation, so a glide still under way has to be
            // stopped for the new one to begin at 0.
            m_liuku->stop();
            m_liuku->start();
            päivitäTahtielementit();
        }
    }
    const bool liukuu = m_liuku->state() == QAbstractAnimation::Running;
    // Taken after the row check, since the ball's place includes the shift that a new glide has
    // just reset.
    const QRect pallo = pallonAlue();
    // With the rows at rest and the same note sounding, only the ball can have moved. The old area
    // is joined to the new one so that the ball is wiped from where it was. A changed highlight
    // lies in the row's image, possibly outside both areas, and needs the full repaint.
    if (!liukuu && m_ohjain.soiva() == m_piirrettySoiva)
        update(m_piirrettyPallo.united(pallo));
    else
        update();
    m_piirrettyPallo = pallo;
    m_piirrettySoiva = m_ohjain.soiva();
    const std::optional<QPointF> vihje = vihjeenKeskipiste();
    m_vihje->setVisible(vihje.has_value());
    if (vihje) {
        // A cue point exists only with a sizing, so m_mitoitus holds here. At scale 1 the diameter
        // 40.8 rounds to 41, and a centre at x = 100 gives a left edge at 80.
        const int d = int(std::lround(Karaokegeometria::vihjeenHalkaisija * m_mitoitus->mittakaava));
        m_vihje->setGeometry(int(vihje->x()) - d / 2, int(vihje->y()) - d / 2, d, d);
        if (m_syke->state() != QAbstractAnimation::Running)
            m_syke->start();
    } else {
        m_syke->stop();
    }
}

// Places the bar elements where the rows will rest, using the shift of m_rivi and not the moving
// pystysiirto(). They therefore need setting once per change of row, size or sizing, not on every
// frame of a glide.
void KaraokeRivit::päivitäTahtielementit()
{
    QList<Nuotit::Saavutettava> tahdit;
    if (m_mitoitus) {
        const Sivuasettelu& asettelu = m_mitoitus->asettelu;
        const Kappale& kappale = m_ohjain.kappale();
        const auto nimi = [&kappale](int tahti) { return kappale.tahdinNimi(tahti); };
        const QPointF siirto(vaakasiirto(), siirtoRivilleen(m_rivi));
        for (const Karaokegeometria::Näkyvärivi& näkyvä : Karaokegeometria::näkyvätRivit(asettelu, m_rivi)) {
            // Rows of zero opacity are not seen and so are not offered to the screen reader
            // either.
            if (näkyvä.peitto <= 0 || näkyvä.rivi >= m_rivit.size())
                continue;
            const QPointF rivinSiirto = siirto + QPointF(0, asettelu.rivit.at(näkyvä.rivi).y * m_mitoitus->mittakaava);
            for (Nuotit::Saavutettava& t : m_rivit.at(näkyvä.rivi).saavutettavat(nimi)) {
                t.alue.translate(rivinSiirto);
                tahdit.append(t);
            }
        }
    }
    m_tahtielementit.aseta(tahdit);
    // Raised after the elements are set, so that the cue stands above its sibling widgets.
    m_vihje->raise();
}

QList<QWidget*> KaraokeRivit::tahtielementit() const
{
    return m_tahtielementit.elementit();
}

// Both shifts depend on size(), so the elements move even when the sizing stays the same.
void KaraokeRivit::resizeEvent(QResizeEvent* tapahtuma)
{
    QWidget::resizeEvent(tapahtuma);
    päivitäTahtielementit();
}

// Must cover everything piirrä() paints for the ball and the cue; anything drawn outside it would
// leave traces when only this area is repainted. Enlarge it along with the shadow, the pen or the
// pulse.
QRect KaraokeRivit::pallonAlue() const
{
    if (!m_mitoitus)
        return {};
    const double m = m_mitoitus->mittakaava;
    QRectF alue;
    if (const std::optional<QPointF> pallo = pallonKeskipiste()) {
        // The shadow reaches 3 × scale beyond the ball and lies 2 × scale lower, which makes the 5
        // × scale added here.
        const double säde = Pallopiste::halkaisija * m * 0.5 + 5 * m;
        alue = QRectF(*pallo - QPointF(säde, säde), QSizeF(2 * säde, 2 * säde));
    }
    if (const std::optional<QPointF> vihje = vihjeenKeskipiste()) {
        // At scale 1 this is 20.4 × 1.1 + 3 = 25.44: the ring at the top of its pulse and room for
        // its pen, of which half the width, 1.5, falls outside the radius.
        const double säde = Karaokegeometria::vihjeenHalkaisija * m * 0.5 * 1.1 + 3 * m;
        alue = alue.united(QRectF(*vihje - QPointF(säde, säde), QSizeF(2 * säde, 2 * säde)));
    }
    // Rounded outwards to whole pixels, with two more on each side for antialiased edges.
    return alue.toAlignedRect().adjusted(-2, -2, 2, 2);
}

bool KaraokeRivit::liukuu() const
{
    return m_liuku->state() == QAbstractAnimation::Running;
}

// Needs a sizing: m_mitoitus is read unchecked, so callers test it first.
double KaraokeRivit::siirtoRivilleen(int rivi) const
{
    return Karaokegeometria::pystysiirto(m_mitoitus->asettelu, m_mitoitus->mittakaava, size(), rivi);
}

// Blends the shifts of the glide's two ends. From -100 to -300 with m_liukuma at 0.25 the result
// is -150; at rest m_liukuma is 1 and the result is the current row's own shift.
double KaraokeRivit::pystysiirto() const
{
    if (!m_mitoitus)
        return 0;
    const double alku = siirtoRivilleen(m_edellinenRivi);
    return alku + (siirtoRivilleen(m_rivi) - alku) * m_liukuma;
}

// The centring margin plus the shift of the widest row. It is the same for all rows, so their left
// edges stay in line during a glide.
double KaraokeRivit::vaakasiirto() const
{
    if (!m_mitoitus)
        return 0;
    return Karaokegeometria::reunus(m_mitoitus->asettelu, m_mitoitus->mittakaava, size()) +
           Karaokegeometria::vaakasiirto(m_mitoitus->asettelu, m_mitoitus->mittakaava);
}

// Blends a row's opacity before and after the glide. Halfway from row 4 to row 5, rows 4 and 5
// both stand at 0.675 and rows 3 and 6 at 0.175.
double KaraokeRivit::peitto(int rivi) const
{
    const double alku = rivinPeitto(rivi, m_edellinenRivi);
    return alku + (rivinPeitto(rivi, m_rivi) - alku) * m_liukuma;
}

std::optional<QPointF> KaraokeRivit::pallonKeskipiste() const
{
    const std::optional<Pallorytmi::Pallo> pallo = m_ohjain.pallo();
    if (!m_mitoitus || !pallo)
        return std::nullopt;
    const std::optional<QPointF> piste =
        Karaokegeometria::pallonKeskipiste(m_ohjain.pallorytmi().kohteet, pallo->lähtö, pallo->kohde, pallo->vaihe,
                                           m_mitoitus->asettelu, m_tavuilla);
    if (!piste)
        return std::nullopt;
    // Page points are scaled first and then shifted in window points. The shift includes the
    // glide, so the ball travels with the rows.
    return *piste * m_mitoitus->mittakaava + QPointF(vaakasiirto(), pystysiirto());
}

// The ring stands at the target the ball leaves from, pallo->lähtö, and takes no phase, so it
// stays put while the ball hops. Without a ball there is no ring even when the cue is due.
std::optional<QPointF> KaraokeRivit::vihjeenKeskipiste() const
{
    const std::optional<Pallorytmi::Pallo> pallo = m_ohjain.pallo();
    if (!m_mitoitus || !pallo || !m_ohjain.vihje())
        return std::nullopt;
    const std::optional<QPointF> piste = Karaokegeometria::vihjeenKeskipiste(
        m_ohjain.pallorytmi().kohteet, pallo->lähtö, m_mitoitus->asettelu, m_tavuilla);
    if (!piste)
        return std::nullopt;
    return *piste * m_mitoitus->mittakaava + QPointF(vaakasiirto(), pystysiirto());
}

void KaraokeRivit::piirrä(QPainter& piirtäjä) const
{
    if (!m_mitoitus)
        return;
    const Sivuasettelu& asettelu = m_mitoitus->asettelu;
    const double m = m_mitoitus->mittakaava;
    const double x0 = vaakasiirto();
    const double y0 = pystysiirto();
    piirtäjä.save();
    piirtäjä.setClipRect(rect());
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    // The rows of the glide's both ends, each at its blended opacity.
    const int ensimmäinen = std::max(0, std::min(m_rivi, m_edellinenRivi) - 2);
    // Without rows this is -1 and the loop below does not run.
    const int viimeinen = std::min(int(m_rivit.size()) - 1, std::max(m_rivi, m_edellinenRivi) + 2);
    const std::optional<Aikajana::Paikka> soiva = m_ohjain.soiva();
    for (int r = ensimmäinen; r <= viimeinen; ++r) {
        const double läpinäkyvyys = peitto(r);
        // Skipping here also spares rendering an image for a row that would not be seen.
        if (läpinäkyvyys <= 0.001)
            continue;
        piirtäjä.save();
        piirtäjä.setOpacity(läpinäkyvyys);
        // Only the current row carries the highlight, so the other rows' images stay valid from
        // note to note. Inside this loop the name hides the file's colour korostus, which the ring
        // and the ball use further down.
        const std::optional<Soivapaikka> korostus =
            r == m_rivi && soiva ? std::optional(Soivapaikka{soiva->tahti, soiva->indeksi}) : std::nullopt;
        const double reuna = kuvanReuna * m;
        // At whole device pixels the row is copied rather than resampled,
        // which at 4K is most of a frame's time.
        const qreal dpr = piirtäjä.device()->devicePixelRatioF();
        // The image starts one margin above and to the left of the row, matching the translate in
        // rivinKuva(). With a ratio of 1.5, an x of 10.3 is 15.45 device pixels, rounded to 15 and
        // drawn at 10.
        const QPointF kohta(std::round((x0 - reuna) * dpr) / dpr,
                            std::round((y0 + asettelu.rivit.at(r).y * m - reuna) * dpr) / dpr);
        piirtäjä.drawImage(kohta, rivinKuva(r, korostus, dpr));
        piirtäjä.restore();
    }
    // Rows far from both ends of the glide are forgotten.
    for (auto kuva = m_kuvat.begin(); kuva != m_kuvat.end();)
        kuva = kuva.key() < ensimmäinen - 1 || kuva.key() > viimeinen + 1 ? m_kuvat.erase(kuva) : std::next(kuva);
    if (const std::optional<QPointF> vihje = vihjeenKeskipiste()) {
        const double vaihe = m_syke->currentValue().isValid() ? m_syke->currentValue().toDouble() : 1.0;
        piirtäjä.save();
        // The ring is strong while at or below its nominal size and faint while swollen. Going
        // from 0.85 to 1.1 in 900 ms, it passes 1 after 540 ms.
        piirtäjä.setOpacity(vaihe <= 1 ? 0.9 : 0.35);
        QPen kynä(korostus, 3 * m, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        piirtäjä.setPen(kynä);
        piirtäjä.setBrush(Qt::NoBrush);
        const double säde = Karaokegeometria::vihjeenHalkaisija * m * 0.5 * vaihe;
        piirtäjä.drawEllipse(*vihje, säde, säde);
        piirtäjä.restore();
    }
    if (const std::optional<QPointF> pallo = pallonKeskipiste()) {
        const double säde = Pallopiste::halkaisija * m * 0.5;
        // The shadow: black at 0.25, 3 × scale soft, 2 × scale below.
        const QPointF varjo = *pallo + QPointF(0, 2 * m);
        // The gradient runs over the whole shadow, so the ball's edge falls at säde / (säde + 3 ×
        // scale): for a radius of 10 at scale 1, about 0.77. From there the black fades to
        // nothing. The ball is painted afterwards and covers the middle.
        QRadialGradient liukuväri(varjo, säde + 3 * m);
        liukuväri.setColorAt(0, QColor(0, 0, 0, 64));
        liukuväri.setColorAt(säde / (säde + 3 * m), QColor(0, 0, 0, 48));
        liukuväri.setColorAt(1, QColor(0, 0, 0, 0));
        piirtäjä.setPen(Qt::NoPen);
        piirtäjä.setBrush(liukuväri);
        piirtäjä.drawEllipse(varjo, säde + 3 * m, säde + 3 * m);
        piirtäjä.setPen(QPen(Qt::white, 2 * m, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        piirtäjä.setBrush(korostus);
        piirtäjä.drawEllipse(*pallo, säde, säde);
    }
    piirtäjä.restore();
}

// Returns the cached image if the highlight and the resolution both match, else renders the row
// and replaces the entry. The reference points into m_kuvat, so use it before the next call, which
// may insert and move the entries.
const QImage& KaraokeRivit::rivinKuva(int rivi, const std::optional<Soivapaikka>& soiva, qreal tarkkuus) const
{
    const auto löytö = m_kuvat.constFind(rivi);
    if (löytö != m_kuvat.cend() && löytö->soiva == soiva && löytö->tarkkuus == tarkkuus)
        return löytö->kuva;
    // A copy, so that the highlight set below does not stay on the canvas in m_rivit.
    Nuotit nuotit = m_rivit.at(rivi);
    if (soiva) {
        nuotit.soivaTahti = soiva->tahti + 1;
        nuotit.soivaPaikka = soiva;
    }
    const double reuna = kuvanReuna * nuotit.mittakaava;
    const QSizeF koko = nuotit.koko() + QSizeF(2 * reuna, 2 * reuna);
    // Rounded up so that no part of a pixel is cut off: 200.2 points at 1.5 need 301 pixels. At
    // least 1 each way, since an image of zero size is null and cannot be painted on.
    QImage kuva(std::max(1, int(std::ceil(koko.width() * tarkkuus))), std::max(1, int(std::ceil(koko.height() * tarkkuus))),
                QImage::Format_ARGB32_Premultiplied);
    kuva.setDevicePixelRatio(tarkkuus);
    // A new QImage holds undefined pixels until filled.
    kuva.fill(Qt::transparent);
    QPainter piirtäjä(&kuva);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setRenderHint(QPainter::TextAntialiasing);
    piirtäjä.translate(reuna, reuna);
    nuotit.piirrä(piirtäjä);
    // The painter must let go of the image before it is moved into the cache.
    piirtäjä.end();
    return (m_kuvat[rivi] = Rivikuva{std::move(kuva), soiva, tarkkuus}).kuva;
}

void KaraokeRivit::paintEvent(QPaintEvent*)
{
    QPainter piirtäjä(this);
    piirrä(piirtäjä);
}

// Finds the row under the point, then the bar within it, and moves the controller there. Taps
// during the count-in or while playing do nothing.
void KaraokeRivit::napauta(QPointF kohta)
{
    using Tila = Esitysohjain::Tila;
    if (!m_mitoitus || m_ohjain.tila() == Tila::esisyöttö || m_ohjain.tila() == Tila::soi)
        return;
    const Sivuasettelu& asettelu = m_mitoitus->asettelu;
    const double m = m_mitoitus->mittakaava;
    const double korkeus = Karaokegeometria::rivinKorkeus(asettelu) * m;
    for (const Karaokegeometria::Näkyvärivi& näkyvä : Karaokegeometria::näkyvätRivit(asettelu, m_rivi)) {
        // Uses the shift of this moment, so a tap during a glide meets the row where it is drawn.
        // The lower edge is excluded: a row from 100 with height 80 takes 100 up to but not
        // including 180.
        const double yläreuna = pystysiirto() + asettelu.rivit.at(näkyvä.rivi).y * m;
        if (kohta.y() < yläreuna || kohta.y() >= yläreuna + korkeus)
            continue;
        if (const std::optional<int> tahti =
                Karaokegeometria::napautettuTahti(asettelu.rivit.at(näkyvä.rivi), kohta.x() - vaakasiirto(), m))
            m_ohjain.siirry(*tahti);
        return;
    }
}

void KaraokeRivit::mousePressEvent(QMouseEvent* tapahtuma)
{
    napauta(tapahtuma->position());
    tapahtuma->ignore(); // the window counts the click as activity too
}
