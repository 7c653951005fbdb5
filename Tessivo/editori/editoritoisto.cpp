/*
 * Plays the song of an editor window through a shared sound output and lets the page follow along.
 * Starting builds a timeline from the song, hands it to the output and keeps it with the start
 * time and the output's playback number. A frame timer then compares the output's clock with that
 * start, moves the highlight and scrolls to a new bar. The playback number tells whether the
 * output still plays this window's song: if another playback has taken over, the window forgets
 * its own without stopping the other.
 */
#include "Tessivo/editori/editoritoisto.h"

#include "SarvuSoitin/soitin/toistolaite.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/muokkaus/kohdistin.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/tyokalukuvakkeet.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"

#include <QAction>
#include <QIcon>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// The display frame: about 60 a second.
constexpr int kuvavali = 16;
// In milliseconds.
constexpr int vierityksenKesto = 400;

} // namespace

EditoriToisto::EditoriToisto(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu, Toistolaite& laite)
    : QObject(&sivu), m_dokumentti(dokumentti), m_ohjain(ohjain), m_sivu(sivu), m_laite(laite),
      m_ajastin(new QTimer(this)), m_vieritys(new QPropertyAnimation(sivu.verticalScrollBar(), "value", this))
{
    m_ajastin->setInterval(kuvavali);
    m_ajastin->setTimerType(Qt::PreciseTimer);
    connect(m_ajastin, &QTimer::timeout, this, &EditoriToisto::seuraa);
    m_vieritys->setDuration(vierityksenKesto);
    m_vieritys->setEasingCurve(QEasingCurve::InOutCubic);
    // Every change of the song (an edit, undo, redo, an import) stops what plays.
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, [this] {
        if (soi())
            pysäytäToisto();
    });
}

EditoriToisto::~EditoriToisto()
{
    // The output is stopped only while it still plays this window's song; a playback started
    // elsewhere goes on.
    if (m_toisto && m_toisto->kerta == m_laite.toistokerta())
        m_laite.pysäytä();
}

void EditoriToisto::asetaRaitalähde(Raitalähde lähde)
{
    m_raidat = std::move(lähde);
}

int EditoriToisto::toistonAlkutahti() const
{
    const Muokkaustila& tila = m_ohjain.tila();
    // A cursor at the very end of the edited track, with nothing selected, would leave nothing to
    // hear, so the song starts from the beginning. Otherwise the chord place comes first, then the
    // selected note, then the cursor.
    if (tila.kohdistin && !tila.valinta && !tila.valittu
        && *tila.kohdistin == loppu(m_dokumentti.kappale().vaihdettu(tila.raita)))
        return 0;
    if (tila.valinta)
        return tila.valinta->tahti;
    if (tila.valittu)
        return tila.valittu->tahti;
    if (tila.kohdistin)
        return tila.kohdistin->tahti;
    return 0;
}

void EditoriToisto::aloitaToisto()
{
    // The words of an open lyrics field play with the song.
    if (!m_dokumentti.viimeistele())
        return;
    // Read after the open field has been finished, as that can change the song.
    const Kappale& kappale = m_dokumentti.kappale();
    const Toistoraidat raidat = m_raidat ? m_raidat() : Toistoraidat{};
    Aikajana aikajana(kappale,
                      {.tempo = kappale.tempo ? *kappale.tempo
                                              : Tempo::rajattu(Asetus::luku(QStringLiteral("tempo"), Tempo::oletus)),
                       .alkaen = toistonAlkutahti(),
                       .raidat = raidat.kuuluvat(kappale.raitoja()),
                       .säestysvaihe = Säestysvaihe::kolmisointu,
                       .säestysrytmi = Säestysrytmi::pito});
    // Written as a negation so that a duration that is not a number is turned away along with
    // zero.
    if (!(aikajana.kokonaiskesto > 0))
        return;
    // Another playback of this window is replaced, not followed twice.
    const bool soiJo = soi();
    const double alku = m_laite.soita(aikajana, Toistoäänet::kaikki);
    // The number is read after soita() so that it names this playback. The timeline is moved only
    // now, as the output needed it on the line before.
    m_toisto = Toisto{.aikajana = std::move(aikajana), .alku = alku, .kerta = m_laite.toistokerta()};
    // Clearing the highlight also forgets the last bar, so the first frame scrolls to the playing
    // bar even if it is the same one as before.
    asetaSoiva(std::nullopt);
    m_ajastin->start();
    if (!soiJo)
        Q_EMIT soiMuuttui(true);
}

void EditoriToisto::pysäytäToisto()
{
    m_laite.pysäytä();
    unohda();
}

void EditoriToisto::vaihdaToisto()
{
    if (soi())
        pysäytäToisto();
    else
        aloitaToisto();
}

// Drops the playback without touching the output, which may already belong to someone else. The
// signal goes out last and only if something was playing, so listeners find the state already
// cleared.
void EditoriToisto::unohda()
{
    m_ajastin->stop();
    const bool soi = m_toisto.has_value();
    m_toisto.reset();
    asetaSoiva(std::nullopt);
    if (soi)
        Q_EMIT soiMuuttui(false);
}

void EditoriToisto::seuraa()
{
    if (!m_toisto)
        return;
    // Seconds are counted on the output's own clock, so the highlight follows the sound and not
    // the timer's ticks.
    const double t = m_laite.nykyhetki() - m_toisto->alku;
    // The output belongs to someone else now: their playback is not stopped.
    const bool viety = m_toisto->kerta != m_laite.toistokerta();
    if (viety && !m_toisto->viety) {
        unohda();
        return;
    }
    m_toisto->viety = viety;
    // An infinite time does not count as the end.
    const bool lopussa = std::isfinite(t) && t >= m_toisto->aikajana.kokonaiskesto;
    if (lopussa && !m_toisto->lopussa) {
        pysäytäToisto();
        return;
    }
    m_toisto->lopussa = lopussa;
    asetaSoiva(m_toisto->aikajana.paikka(t));
}

// Called for each frame, but the page hears of it only when the place changes. A step from one
// event to the next within bar 3 moves the highlight; going from bar 3 to bar 4 also scrolls.
void EditoriToisto::asetaSoiva(const std::optional<Aikajana::Paikka>& paikka)
{
    if (paikka == m_soiva)
        return;
    const std::optional<int> edellinenTahti = m_soiva ? std::optional(m_soiva->tahti) : std::nullopt;
    m_soiva = paikka;
    m_sivu.asetaSoiva(paikka ? std::optional(Soivapaikka{.tahti = paikka->tahti, .indeksi = paikka->indeksi})
                             : std::nullopt);
    // The view stays where it is when the highlight goes.
    if (paikka && paikka->tahti != edellinenTahti)
        keskitäTahti(paikka->tahti);
}

// Scrolls the bar to the middle of the view. A bar that is not in the layout leaves the view where
// it is.
void EditoriToisto::keskitäTahti(int tahti)
{
    const Nuottisivu& sivu = m_sivu.nuottisivu();
    const double s = sivu.mittakaava > 0 ? sivu.mittakaava : 1;
    for (const Riviasettelu& rivi : sivu.asettelu().rivit)
        for (const Tahtiasettelu& t : rivi.tahdit) {
            if (t.indeksi != tahti)
                continue;
            QScrollBar* palkki = m_sivu.verticalScrollBar();
            // The bar's middle in page pixels: with y 200, height 40 and scale 1.5 it lies (200 +
            // 20) * 1.5 = 330 below the top of the notes. Half the view's height is then taken
            // off.
            const double keskellä = Kappalesivu::reunus + sivu.nuottienY() + (t.y + t.korkeus / 2) * s;
            const double kohde = keskellä - m_sivu.viewport()->height() / 2.0;
            if (!std::isfinite(kohde))
                return;
            // Near the top or bottom of the song the bar cannot be centred, so the target stops at
            // the end of the scroll range.
            const int arvo = int(std::lround(std::clamp(kohde, double(palkki->minimum()), double(palkki->maximum()))));
            if (arvo == palkki->value())
                return;
            // A scroll still under way is cut short and the new one starts from where the view is
            // now, without a jump.
            m_vieritys->stop();
            m_vieritys->setStartValue(palkki->value());
            m_vieritys->setEndValue(arvo);
            m_vieritys->start();
            return;
        }
}

QAction* toistokomento(EditoriToisto& toisto, QObject* vanhempi)
{
    auto* komento = new QAction(vanhempi);
    komento->setObjectName(QStringLiteral("editori.soita"));
    // Return and the keypad's Enter alike; the page leaves Ctrl with Return to the window.
    komento->setShortcuts(Sovelluspikanäppäimet::soita());
    const QString näppäin = komento->shortcut().toString(QKeySequence::NativeText);
    // Captures by value, because it runs as a slot long after this function has returned.
    const auto päivitä = [komento, näppäin](bool soi) {
        komento->setText(soi ? tessivoteksti("Pysäytä") : tessivoteksti("Soita"));
        komento->setToolTip(soi ? tessivoteksti("Pysäytä (%1)", näppäin) : tessivoteksti("Soita kappale (%1)", näppäin));
        komento->setIcon(soi ? työkalukuvake(Tyokalusymboli::pysäytä)
                             : työkalukuvake(Tyokalusymboli::soita));
    };
    // Run once by hand, since the signal reports changes and not the state at the start.
    päivitä(toisto.soi());
    QObject::connect(komento, &QAction::triggered, &toisto, &EditoriToisto::vaihdaToisto);
    // With the action as the receiver the connection ends when the action is deleted, so the
    // captured pointer is not used after that.
    QObject::connect(&toisto, &EditoriToisto::soiMuuttui, komento, päivitä);
    return komento;
}
