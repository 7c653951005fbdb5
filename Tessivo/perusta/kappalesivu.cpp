#include "Tessivo/perusta/kappalesivu.h"

#include "SarvuPiirto/piirto/nuottityyli.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/perusta/paperi.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr int ulkoreunus = 16;
constexpr double pieninLeveys = 200;
constexpr int suurinKorkeus = QWIDGETSIZE_MAX - 2 * Kappalesivu::reunus;
constexpr int suurinLeveys = suurinKorkeus;

// The songs differ in their title, composer or lyricist alone.
bool vainOtsikkoEroaa(const Kappale& a, const Kappale& b)
{
    Kappale ilman = a;
    ilman.nimi = b.nimi;
    ilman.tekijä = b.tekijä;
    ilman.sanoittaja = b.sanoittaja;
    return ilman == b;
}

} // namespace

void päivitäKohta(QWidget* alue, const QRegion& muuttunut)
{
    if (muuttunut.isEmpty())
        return;
    QPointer<QWidget> kohde(alue);
    QMetaObject::invokeMethod(
        alue,
        [kohde, muuttunut] {
            if (kohde)
                kohde->update(muuttunut);
        },
        Qt::QueuedConnection);
}

namespace {

// The background behind the page: a gradient over the page area's height,
// whose top lies at `ylä` in the coordinates painted in.
QLinearGradient taustaliuku(const QPalette& paletti, double ylä, double korkeus)
{
    QLinearGradient liuku(0, ylä, 0, ylä + korkeus);
    liuku.setColorAt(0, Teemavarit::taustaYlä(paletti));
    liuku.setColorAt(1, Teemavarit::taustaAla(paletti));
    return liuku;
}

bool onPiirtoasetus(const QString& avain)
{
    return avain == nuottityylinAvain || avain == Toistomerkkiasetus::avain
        || avain == Asetteluasetukset::tahtejaRivillaAvain || avain == Asetteluasetukset::tasaisetRivitAvain;
}

} // namespace

// The paper with the page on it, as high as the page. The page is laid out
// when it is set; every painting draws only the lines in the exposed area.
class Sivupaperi : public QWidget {
public:
    Sivupaperi()
    {
        setObjectName(QStringLiteral("kappale.sivu"));
        setMinimumWidth(int(pieninLeveys) + 2 * Kappalesivu::reunus);
        // Growing or shrinking with the song repaints only what aseta() names
        // and what the new size uncovers; a new width lays the page out anew
        // and repaints all of it.
        setAttribute(Qt::WA_StaticContents);
        // The paper paints every pixel it covers, the page area's gradient
        // beside the sheet included: scrolling then moves what is painted
        // (Qt copies it) and repaints only what came into view and the
        // gradient (päivitäTausta()), instead of the whole area.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    const Nuottisivu& nuottisivu() const { return *m_sivu; }

    // The new page repaints only where it is drawn differently from the one
    // it replaces: a key press repaints the rows it changed, not the screen.
    void aseta(Nuottisivu sivu)
    {
        const bool osittain = m_sivu.has_value();
        const QList<QRectF> muuttuneet = osittain ? sivu.muuttuneetAlueet(*m_sivu) : QList<QRectF>();
        const double vanhaKorkeus = m_korkeus;
        m_sivu.emplace(std::move(sivu));
        // A widget is at most QWIDGETSIZE_MAX high; only a song of absurd
        // length reaches it, and its end is then out of reach.
        const double korkeus = m_sivu->koko().height();
        m_korkeus = std::isfinite(korkeus) ? std::clamp(korkeus, 0.0, double(suurinKorkeus)) : 0.0;
        asetaNimi(m_sivu->otsikko());
        päivitäLeveys();
        päivitäKorkeus();
        if (!osittain) {
            update();
            return;
        }
        // The paper's edge below the page moves with its height.
        const bool korkeusMuuttui = m_korkeus != vanhaKorkeus;
        const double alinSamana = std::min(m_korkeus, vanhaKorkeus);
        QRegion muuttunut;
        for (const QRectF& a : muuttuneet) {
            QRect alue(0, Kappalesivu::reunus + int(std::floor(a.top())) - 1, width(), int(std::ceil(a.height())) + 3);
            if (korkeusMuuttui && a.bottom() >= alinSamana - 1)
                alue.setBottom(std::max(height(), minimumHeight()));
            muuttunut += alue;
        }
        päivitäKohta(this, muuttunut);
    }

    // The screen reader's name of the page, told again only when it changes.
    void asetaNimi(const QString& nimi)
    {
        if (accessibleName() != nimi)
            setAccessibleName(nimi);
    }

    // The paper is as wide as the area, and wider where the notation runs
    // past the page (a bar of long syllables alone on its row): the area then
    // scrolls sideways to it.
    void päivitäLeveys()
    {
        const Sivuasettelu& asettelu = m_sivu->asettelu();
        const double ulottuma = asettelu.ulottuma();
        double leveys = pieninLeveys;
        if (ulottuma > asettelu.leveys) {
            const double nuotit = ulottuma * m_sivu->mittakaava;
            if (std::isfinite(nuotit))
                leveys = std::max(leveys, std::min(std::ceil(nuotit), double(suurinLeveys)));
        }
        setMinimumWidth(int(leveys) + 2 * Kappalesivu::reunus);
    }

    void päivitäKorkeus()
    {
        int alarivi = 0;
        if (m_alarivi && !m_alarivi->isHidden()) {
            alarivi = m_alarivi->heightForWidth(alariviLeveys());
            if (alarivi < 0)
                alarivi = m_alarivi->sizeHint().height();
            m_alarivi->setGeometry(Kappalesivu::reunus, Kappalesivu::reunus + int(std::ceil(m_korkeus)) + alariviVäli,
                                   alariviLeveys(), alarivi);
            alarivi += alariviVäli;
        }
        if (alarivi != m_alarivinKorkeus) {
            m_alarivinKorkeus = alarivi;
            update();
        }
        setMinimumHeight(int(std::ceil(m_korkeus)) + alarivi + 2 * Kappalesivu::reunus);
    }

    // The sheet of paper, its shadow and rounded corners outside it.
    QRectF paperinAlue() const
    {
        return QRectF(ulkoreunus, ulkoreunus, width() - 2 * ulkoreunus,
                      m_korkeus + m_alarivinKorkeus + 2 * (Kappalesivu::reunus - ulkoreunus));
    }

    // Repaints where the page area's gradient shows or shines through: all
    // but the inside of the sheet, which moves with the paper.
    void päivitäTausta()
    {
        // Well inside the sheet's rounded corners and its edge.
        constexpr int sisään = 2 * Kappalesivu::reunus;
        const QRect sisä = paperinAlue().toAlignedRect().adjusted(2, sisään, -2, -sisään);
        update(sisä.isValid() ? QRegion(rect()) - sisä : QRegion(rect()));
    }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override
    {
        QPainter p(this);
        const QWidget* alue = parentWidget();
        p.fillRect(tapahtuma->rect(), taustaliuku(palette(), -y(), alue ? alue->height() : height()));
        piirräPaperi(p, paperinAlue(), Teemavarit::paperi(palette()));
        p.translate(Kappalesivu::reunus, Kappalesivu::reunus);
        // The page keeps its light colours in the dark appearance: its text is black.
        m_sivu->piirrä(p, Qt::black, QRectF(tapahtuma->rect()).translated(-Kappalesivu::reunus, -Kappalesivu::reunus),
                       m_soiva);
        if (m_päällyste)
            m_päällyste(p);
    }

    void changeEvent(QEvent* tapahtuma) override
    {
        if (tapahtuma->type() == QEvent::PaletteChange)
            update();
        QWidget::changeEvent(tapahtuma);
    }

    void resizeEvent(QResizeEvent* tapahtuma) override
    {
        QWidget::resizeEvent(tapahtuma);
        päivitäKorkeus();
    }

    void moveEvent(QMoveEvent* tapahtuma) override
    {
        QWidget::moveEvent(tapahtuma);
        päivitäTausta();
    }

public:
    static constexpr int alariviVäli = 12;
    int alariviLeveys() const { return std::max(0, width() - 2 * Kappalesivu::reunus); }
    QWidget* m_alarivi = nullptr; // under the page
    int m_alarivinKorkeus = 0;     // the room it takes, its spacing included
    Kappalesivu::Paallyste m_päällyste; // painted over the page
    std::optional<Soivapaikka> m_soiva;  // the playing event

private:
    // Laid out once per song, width and drawing setting (Kappalesivu::asettele);
    // its size, painting and questions read that layout.
    std::optional<Nuottisivu> m_sivu = Nuottisivu(Kappale(), {.tahtejaRivilla = 4, .tasaisetRivit = true});
    double m_korkeus = 0;
};

Kappalesivu::Kappalesivu(QWidget* vanhempi) : QScrollArea(vanhempi), m_paperi(new Sivupaperi)
{
    setObjectName(QStringLiteral("editori.sivualue"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(m_paperi);
    // The page takes the keyboard: the editor routes its keys from here.
    setFocusPolicy(Qt::StrongFocus);
    // The gradient behind the page shows through the viewport and around the paper.
    viewport()->setAutoFillBackground(false);
    m_paperi->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);

    connect(&Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, this, [this](const QString& avain) {
        if (onPiirtoasetus(avain))
            asetteleNakyva();
    });
    asettele();
}

Kappalesivu::~Kappalesivu()
{
    // The paper, and the fields the editor lays on it, go while the page is
    // still whole: the focus and the events they give up on their way out
    // reach handlers that read the page.
    delete takeWidget();
}

void Kappalesivu::asetaNakyma(Näkymä näkymä)
{
    if (näkymä == m_näkymä)
        return;
    m_näkymä = näkymä;
    Tapa tapa = m_tapa;
    tapa.näkymä = näkymä;
    asetaTapa(m_tapavalinta && m_tapavalinnanOmistaja ? m_tapavalinta(näkymä) : tapa);
    Q_EMIT nakymaVaihtui();
}

void Kappalesivu::naytaKappaleNakyessa(const Kappale& kappale)
{
    if (isVisible()) {
        naytaKappale(kappale);
        return;
    }
    m_kappale = piirrettäväOsa(kappale);
    m_asettelematta = true;
}

void Kappalesivu::naytaKappale(const Kappale& kappale)
{
    Kappale piirrettävä = piirrettäväOsa(kappale);
    // The same song keeps the page it is laid out on.
    if (piirrettävä == m_kappale && !m_asettelematta)
        return;
    // With the title left to the editor's fields nothing drawn depends on
    // it: typing a title keeps the layout.
    if (m_tapa.otsikkokentät && vainOtsikkoEroaa(piirrettävä, m_kappale)) {
        m_kappale = std::move(piirrettävä);
        m_paperi->asetaNimi(näytettäväOtsikko(m_kappale.nimi));
        return;
    }
    m_kappale = std::move(piirrettävä);
    asettele();
}

QWidget* Kappalesivu::sivu() const
{
    return m_paperi;
}

const Nuottisivu& Kappalesivu::nuottisivu() const
{
    // Read before the page is shown, the song waiting there is laid out
    // now, unless it is being laid out elsewhere.
    if (m_asettelematta && !m_muualla)
        const_cast<Kappalesivu*>(this)->asettele();
    return m_paperi->nuottisivu();
}

void Kappalesivu::asetaPaallyste(Paallyste paallyste)
{
    const bool oli = bool(m_paperi->m_päällyste);
    m_paperi->m_päällyste = std::move(paallyste);
    if (oli || m_paperi->m_päällyste)
        m_paperi->update();
}

void Kappalesivu::paivitaPaallyste()
{
    // Without marks painted over it the page has nothing to repaint.
    if (m_paperi->m_päällyste)
        m_paperi->update();
}

void Kappalesivu::asetaSoiva(const std::optional<Soivapaikka>& soiva)
{
    if (soiva == m_paperi->m_soiva)
        return;
    m_paperi->m_soiva = soiva;
    m_paperi->update();
}

const std::optional<Soivapaikka>& Kappalesivu::soiva() const
{
    return m_paperi->m_soiva;
}

void Kappalesivu::naytaSivulla(const QRectF& alue)
{
    if (!alue.isValid())
        return;
    // A page that just grew has its new height only once its layout request ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRectF paperilla = alue.translated(reunus, reunus);
    ensureVisible(int(paperilla.center().x()), int(paperilla.center().y()), int(paperilla.width() / 2) + reunus,
                  int(paperilla.height() / 2) + reunus);
}

double Kappalesivu::sivunLeveys(int alueenLeveys)
{
    return Zoomaus::sivunLeveys(alueenLeveys);
}

double Kappalesivu::mittakaava(int alueenLeveys)
{
    return Zoomaus::sovitus(alueenLeveys);
}

QPointF Kappalesivu::paperille(QPointF nuoteissa) const
{
    const Nuottisivu& sivu = nuottisivu();
    return QPointF(reunus, reunus + sivu.nuottienY()) + nuoteissa * sivu.mittakaava;
}

QPointF Kappalesivu::nuotteihin(QPointF paperilla) const
{
    const Nuottisivu& sivu = nuottisivu();
    const double s = sivu.mittakaava > 0 ? sivu.mittakaava : 1;
    return (paperilla - QPointF(reunus, reunus + sivu.nuottienY())) / s;
}

void Kappalesivu::asetaTapavalinta(const QObject* omistaja, Tapavalinta valinta)
{
    m_tapavalinnanOmistaja = omistaja;
    m_tapavalinta = std::move(valinta);
}

void Kappalesivu::asetaTapa(const Tapa& tapa)
{
    if (tapa == m_tapa)
        return;
    m_tapa = tapa;
    asetteleNakyva();
}

void Kappalesivu::asetaZoomaus(const Zoomaus& zoomaus)
{
    if (zoomaus == m_zoomaus)
        return;
    m_zoomaus = zoomaus;
    asetteleNakyva();
    Q_EMIT zoomausVaihtui();
}

void Kappalesivu::asetaAlarivi(QWidget* rivi)
{
    rivi->setParent(m_paperi);
    m_paperi->m_alarivi = rivi;
    paivitaAlarivi();
}

void Kappalesivu::paivitaAlarivi()
{
    m_paperi->päivitäKorkeus();
}

Sivuvalinnat Kappalesivu::valinnat(int alueenLeveys) const
{
    return {.näkymä = m_tapa.näkymä,
            .leveys = sivunLeveys(alueenLeveys),
            .mittakaava = m_zoomaus.sivunMittakaava(alueenLeveys),
            .tahtejaRivilla = Asetteluasetukset::tahtejaRivilla(),
            .tasaisetRivit = Asetteluasetukset::tasaisetRivit(),
            .melodiaSointulehteen = m_tapa.melodiaSointulehteen,
            .otsikkokentät = m_tapa.otsikkokentät};
}

void Kappalesivu::asettele()
{
    m_asettelematta = false;
    m_muualla = false;
    const int leveys = m_alueenLeveys = viewport()->width();
    m_paperi->aseta(Nuottisivu(m_kappale, valinnat(leveys)));
    Q_EMIT asetteluVaihtui();
}

void Kappalesivu::asetteleNakyva()
{
    if (m_asettelematta && !isVisible())
        return;
    asettele();
}

std::optional<Kappalesivu::Odottava> Kappalesivu::asetteleMuualla()
{
    if (!m_asettelematta || isVisible())
        return std::nullopt;
    m_muualla = true;
    return Odottava{m_kappale, valinnat(viewport()->width())};
}

bool Kappalesivu::annaEnnakkoasettelu(Ennakkoasettelu ennakko)
{
    const int leveys = viewport()->width();
    m_muualla = false;
    if (!m_asettelematta || ennakko.kappale != m_kappale || ennakko.valinnat != valinnat(leveys))
        return false;
    m_asettelematta = false;
    m_alueenLeveys = leveys;
    m_paperi->aseta(Nuottisivu(std::move(ennakko)));
    Q_EMIT asetteluVaihtui();
    return true;
}

void Kappalesivu::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), taustaliuku(palette(), 0, viewport()->height()));
}

void Kappalesivu::resizeEvent(QResizeEvent* tapahtuma)
{
    QScrollArea::resizeEvent(tapahtuma);
    // The gradient spans the area's height.
    if (tapahtuma->size().height() != tapahtuma->oldSize().height())
        m_paperi->päivitäTausta();
    if (viewport()->width() != m_alueenLeveys || m_asettelematta)
        asetteleNakyva();
}

void Kappalesivu::showEvent(QShowEvent* tapahtuma)
{
    QScrollArea::showEvent(tapahtuma);
    if (m_asettelematta)
        asettele();
}

void Kappalesivu::changeEvent(QEvent* tapahtuma)
{
    if (tapahtuma->type() == QEvent::PaletteChange)
        viewport()->update();
    QScrollArea::changeEvent(tapahtuma);
}
