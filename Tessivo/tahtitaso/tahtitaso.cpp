/*
 * Lies over the page, draws the editor's marks on the laid-out bars and turns mouse, menu and drag
 * events into changes of the song or the editor state. asetteluVaihtui() copies the page's layout
 * into one Tahtikerros per bar with lookup tables, and tilaMuuttui() repaints what a new state
 * marks. Hit tests go from a point to a bar and then to that bar's own coordinates. A press only
 * records what it hit; the move or the release decides between resize, drag and tap. Changes are
 * written through m_sidos or m_toiminnot, and signals lead back to the repaint.
 */
#include "Tessivo/tahtitaso/tahtitaso.h"

#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tahtitaso/tahtikomennot.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "SarvuPiirto/piirto/koskettimisto.h"
#include "Tessivo/tahtitaso/pudotus.h"
#include "Tessivo/tahtitaso/raahauskuva.h"
#include "Tessivo/tahtitaso/raahausteksti.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tahtitaso/tahtisaavutettavuus.h"
#include "Tessivo/tahtitaso/tahtivalikko.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QColor läpikuultava(QColor väri, double peitto)
{
    väri.setAlphaF(float(peitto));
    return väri;
}

// A filled shape bordered inside its edge by a line of width `viiva`.
void piirräKorostus(QPainter& p, const QRectF& alue, double säde, const QColor& korostus, double peitto, double viiva)
{
    QPainterPath täyttö;
    täyttö.addRoundedRect(alue, säde, säde);
    p.fillPath(täyttö, läpikuultava(korostus, peitto));
    // A pen is centred on its path, so the border is drawn half its width inside: at width 2 the
    // rectangle shrinks by 1 on each side and the corner radius by 1, but not below 0.
    const QRectF sisä = alue.adjusted(viiva / 2, viiva / 2, -viiva / 2, -viiva / 2);
    p.setPen(QPen(korostus, viiva));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sisä, std::max(0.0, säde - viiva / 2), std::max(0.0, säde - viiva / 2));
}

} // namespace

Tahtitaso::Tahtitaso(Kappalesivu& sivu, Tahtitoiminnot& toiminnot)
    : QWidget(sivu.sivu()), m_sivu(sivu), m_toiminnot(toiminnot), m_sidos(toiminnot.sidos())
{
    setObjectName(QStringLiteral("editori.tahtitaso"));
    // The static's initialiser runs once per process, so a second layer does not install the
    // factory again.
    static const bool tehdasAsennettu = [] {
        QAccessible::installFactory(tahtitasonSaavutettavuus);
        return true;
    }();
    (void)tehdasAsennettu;
    // Qt paints no background for the layer, so the page below shows between the marks.
    setAttribute(Qt::WA_NoSystemBackground);
    // Growing with the page uncovers only the new rows; what changed above
    // them is repainted by name (asetteluVaihtui()).
    setAttribute(Qt::WA_StaticContents);
    // The pointer changes over the selected event's resize handle.
    setMouseTracking(true);
    setAcceptDrops(true);
    // The layer draws the editor's marks itself.
    m_sivu.asetaPaallyste({});
    connect(&m_sivu, &Kappalesivu::asetteluVaihtui, this, &Tahtitaso::asetteluVaihtui);
    connect(&m_sidos.ohjain(), &EditoriOhjain::tilaMuuttui, this, &Tahtitaso::tilaMuuttui);
    // The page may already be laid out, with its signal for that past, so the layers are built
    // here once by hand.
    asetteluVaihtui();
    show();
}

const QStringList& Tahtitaso::raitojenNimet() const
{
    return m_sivu.nuottisivu().asettelu().raitojenNimet;
}

void Tahtitaso::asetteluVaihtui()
{
    const Nuottisivu& nuottisivu = m_sivu.nuottisivu();
    const Sivuasettelu& asettelu = nuottisivu.asettelu();
    const double m = nuottisivu.mittakaava > 0 ? nuottisivu.mittakaava : 1;
    // The page repaints the rows it laid out differently, and this layer with
    // them; the marks are repainted where they stood and where they stand now.
    const QRegion vanhatMerkit = merkkienAlue(m_merkityt);
    // Clearing the layers ends the life of the pointers given out by kerros() and
    // kerrosKohdassa(). The old marks' region had to be worked out before this, as merkkienAlue()
    // looks the bars up in them.
    m_kerrokset.clear();
    m_rivit.clear();
    m_rivinAlut.clear();
    int suurin = -1;
    for (const Riviasettelu& rivi : asettelu.rivit) {
        if (rivi.tahdit.isEmpty())
            continue;
        // m_rivit and m_rivinAlut grow together, one entry per line that has bars;
        // kerrosKohdassa() relies on their sharing an index.
        m_rivinAlut.append(int(m_kerrokset.size()));
        double ylä = rivi.tahdit.first().y * m;
        double ala = ylä;
        for (const Tahtiasettelu& t : rivi.tahdit) {
            m_kerrokset.emplace_back(t, m);
            ylä = std::min(ylä, t.y * m);
            ala = std::max(ala, (t.y + t.korkeus) * m);
            suurin = std::max(suurin, t.indeksi);
        }
        m_rivit.append({ylä, ala});
    }
    // From bar number to place in m_kerrokset, -1 for a bar not on the page. With bars 4, 5 and 6
    // laid out the table has seven entries: four times -1, then 0, 1, 2. Without bars it is empty.
    m_indeksit.fill(-1, suurin + 1);
    for (int i = 0; i < int(m_kerrokset.size()); ++i)
        if (m_kerrokset[i].indeksi() >= 0)
            m_indeksit[m_kerrokset[i].indeksi()] = i;
    const QRect alue =
        QRectF(m_sivu.paperille(QPointF(0, 0)), QSizeF(asettelu.leveys * m, asettelu.korkeus * m)).toAlignedRect();
    if (alue.topLeft() == pos() && alue.width() == width()) {
        // A page that only grew or shrank (a line added or removed) is
        // resized once the page has also scrolled after the cursor: the rows
        // uncovered now would keep Qt from moving the painted page by
        // copying it (päivitäKohta()).
        QPointer<Tahtitaso> taso(this);
        QMetaObject::invokeMethod(
            this,
            [taso, alue] {
                // Checked again when the queued call runs: the widget may be gone, or a later
                // layout may have moved it or set another width.
                if (taso && taso->pos() == alue.topLeft() && taso->width() == alue.width())
                    taso->resize(alue.size());
            },
            Qt::QueuedConnection);
    } else {
        setGeometry(alue);
    }
    m_merkityt = merkitytTahdet(m_sidos.tila());
    päivitäKohta(this, vanhatMerkit + merkkienAlue(m_merkityt));
    päivitäSanakenttä();
}

// Null when the bar is not on the page. The pointer holds until the next asetteluVaihtui().
const Tahtikerros* Tahtitaso::kerros(int tahti) const
{
    if (tahti < 0 || tahti >= m_indeksit.size() || m_indeksit.at(tahti) < 0)
        return nullptr;
    return &m_kerrokset[m_indeksit.at(tahti)];
}

// Finds the bar under a point of the layer and, if asked, the point relative to the bar's corner,
// still scaled; null between and outside the bars.
const Tahtikerros* Tahtitaso::kerrosKohdassa(QPointF piste, QPointF* paikallinen) const
{
    // The line by its top (lines go down the page), then the bar in it.
    const auto rivi = std::upper_bound(m_rivit.cbegin(), m_rivit.cend(), piste.y(),
                                       [](double y, const std::pair<double, double>& r) { return y < r.first; });
    if (rivi == m_rivit.cbegin())
        return nullptr;
    const qsizetype r = rivi - m_rivit.cbegin() - 1;
    // With lines at 0 to 100 and 120 to 220, y = 110 finds the second line as the first that
    // starts lower, steps back to the first line, and fails here as 110 ≥ 100.
    if (piste.y() >= m_rivit.at(r).second)
        return nullptr;
    const int alku = m_rivinAlut.at(r);
    // A line's bars end where the next line's begin; the last line runs to the end of the list.
    const int loppu = r + 1 < m_rivinAlut.size() ? m_rivinAlut.at(r + 1) : int(m_kerrokset.size());
    for (int i = alku; i < loppu; ++i) {
        const QRectF alue = m_kerrokset[i].alue();
        if (alue.contains(piste)) {
            if (paikallinen)
                *paikallinen = piste - alue.topLeft();
            return &m_kerrokset[i];
        }
    }
    return nullptr;
}

QSet<int> Tahtitaso::merkitytTahdet(const Muokkaustila& tila) const
{
    QSet<int> tahdit;
    if (tila.tahtialue) {
        const Tahtiväli v = tila.tahtialue->alue();
        // The range is cut to the table, as it may reach past the laid-out bars.
        for (int t = std::max(v.alku, 0); t <= v.loppu && t < m_indeksit.size(); ++t)
            tahdit.insert(t);
    }
    for (const std::optional<int>& t : {tila.valinta ? std::optional(tila.valinta->tahti) : std::nullopt,
                                        tila.valittu ? std::optional(tila.valittu->tahti) : std::nullopt,
                                        tila.kohdistin ? std::optional(tila.kohdistin->tahti) : std::nullopt})
        if (t)
            tahdit.insert(*t);
    return tahdit;
}

QRegion Tahtitaso::merkkienAlue(const QSet<int>& tahdit) const
{
    QRegion alue;
    // The marks reach outside the bar, so the area is widened, most of all upwards. paintEvent()
    // tests with the same margins; with smaller ones here, old marks could be left standing.
    for (int tahti : tahdit)
        if (const Tahtikerros* k = kerros(tahti))
            alue += k->alue().adjusted(-12, -30, 12, 12).toAlignedRect();
    return alue;
}

void Tahtitaso::tilaMuuttui()
{
    const QSet<int> uudet = merkitytTahdet(m_sidos.tila());
    päivitäKohta(this, merkkienAlue(m_merkityt + uudet));
    // The screen reader hears the selection of the bars whose marks changed.
    if (QAccessible::isActive())
        if (QAccessibleInterface* taso = QAccessible::queryAccessibleInterface(this))
            for (int tahti : m_merkityt + uudet)
                if (tahti >= 0 && tahti < m_indeksit.size() && m_indeksit.at(tahti) >= 0)
                    if (QAccessibleInterface* lapsi = taso->child(m_indeksit.at(tahti))) {
                        QAccessibleValueChangeEvent muutos(lapsi, lapsi->text(QAccessible::Value));
                        QAccessible::updateAccessibility(&muutos);
                    }
    // Replaced only now, since the repaint and the announcements above still needed the old marks.
    m_merkityt = uudet;
    päivitäSanakenttä();
}

void Tahtitaso::päivitäSanakenttä()
{
    // Committing a closing field writes the song, which lays the page out
    // and comes back here: the outer call goes round once more instead.
    if (m_sanakenttääPäivitetään) {
        m_sanakenttäUudelleen = true;
        return;
    }
    m_sanakenttääPäivitetään = true;
    do {
        // Cleared before each pass, so that only what this pass sets off asks for another.
        m_sanakenttäUudelleen = false;
        sovitaSanakenttä();
    } while (m_sanakenttäUudelleen);
    m_sanakenttääPäivitetään = false;
}

// One pass that brings the field in line with sanatMuokattavana: rescale it, close it if it
// belongs to another bar or none, or open and place it. After a close it returns, and the next
// pass opens the new field.
void Tahtitaso::sovitaSanakenttä()
{
    const std::optional<int> auki = m_sidos.tila().sanatMuokattavana;
    const Tahtikerros* k = auki ? kerros(*auki) : nullptr;
    if (m_sanakenttä && k && m_sanakenttä->tahti() == k->indeksi()
        && !qFuzzyCompare(m_sanakenttä->font().pointSizeF(), 13 * k->mittakaava()))
        m_sanakenttä->asetaMittakaava(k->mittakaava());
    if (m_sanakenttä && (!k || m_sanakenttä->tahti() != k->indeksi())) {
        Sanakentta* vanha = m_sanakenttä;
        // sulje() commits the text. If it is refused but the bar is no longer on the page, the
        // field is closed all the same.
        if (!vanha->sulje() && kerros(vanha->tahti())) {
            // The song refused the text (past a limit): the field stays open
            // on its bar with the text, and the refusal's alert says why.
            Muokkaustila tila = m_sidos.tila();
            tila.sanatMuokattavana = vanha->tahti();
            m_sidos.kirjoitaTila(std::move(tila));
            m_sanakenttäUudelleen = true;
            return;
        }
        // Forgotten before the focus moves, so that calls this sets off do not meet the closing
        // field.
        m_sanakenttä = nullptr;
        // A field that had the keys hands them back to the page, so that a
        // note typed next is entered; one left for another control keeps
        // that control's focus.
        if (vanha->hasFocus())
            m_sivu.setFocus(Qt::OtherFocusReason);
        vanha->hide();
        vanha->deleteLater();
        // The commit may have changed the state: round again.
        m_sanakenttäUudelleen = true;
        return;
    }
    if (!k)
        return;
    const bool uusi = !m_sanakenttä;
    if (uusi)
        m_sanakenttä = new Sanakentta(m_sidos, k->indeksi(), k->mittakaava(), k->sanakentänRivit(), this);
    // The strip is relative to the bar and the field is a child of the layer, so the bar's corner
    // is added.
    const QRectF kaista = k->sanakentänAlue().translated(k->alue().topLeft());
    // Within its bar, so that the words of the bars beside it stay in view,
    // and within the page; a bar too narrow for the whole hint shows it on hovering.
    const double leveys = std::max(1.0, std::min(kaista.width(), double(width())));
    // On a 600 wide page a 200 wide field at x = 450 moves to 400. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    const double x = std::clamp(kaista.x(), 0.0, std::max(0.0, width() - leveys));
    m_sanakenttä->setToolTip(leveys < m_sanakenttä->placeholderinLeveys() ? m_sanakenttä->placeholderText()
                                                                           : QString());
    const double y = kaista.center().y() - m_sanakenttä->height() / 2.0;
    m_sanakenttä->setGeometry(QRectF(x, y, leveys, m_sanakenttä->height()).toAlignedRect());
    // Focus goes to a new field only; a later pass that just moves it leaves the focus alone.
    if (uusi) {
        m_sanakenttä->show();
        m_sanakenttä->setFocus(Qt::OtherFocusReason);
    }
}

// Lets the caller change a copy of the state and writes it back once; the song is const here.
void Tahtitaso::muutaTilaa(const std::function<void(const Kappale&, Muokkaustila&)>& muutos)
{
    Muokkaustila tila = m_sidos.tila();
    muutos(m_sidos.kappale(), tila);
    m_sidos.kirjoitaTila(std::move(tila));
}

QFont Tahtitaso::merkinFontti() const
{
    QFont fontti = font();
    // Four fifths of the widget's size but at least 6: 10 points give 8, while 7 would give 5.6
    // and become 6.
    fontti.setPointSizeF(std::max(6.0, fontti.pointSizeF() * 0.8));
    fontti.setBold(true);
    return fontti;
}

// The badge's rectangle in the bar's scaled coordinates, shared by paintEvent() and the tooltip so
// that both mean the same spot. Its offsets and padding are fixed and do not grow with the scale.
QRectF Tahtitaso::tavumerkki(const Tahtikerros& k, int tavuja) const
{
    const QFontMetricsF mitat(merkinFontti());
    const double m = k.mittakaava();
    return QRectF(k.tahti().leveys * m - 26, k.tahti().tavuraitaY * m - 8,
                  mitat.horizontalAdvance(tessivoteksti("+%1", tavuja)) + 10, mitat.height() + 2);
}

bool Tahtitaso::event(QEvent* tapahtuma)
{
    if (tapahtuma->type() != QEvent::ToolTip)
        return QWidget::event(tapahtuma);
    // The syllable badge tells what it counts.
    const auto* vihje = static_cast<QHelpEvent*>(tapahtuma);
    QPointF paikallinen;
    if (const Tahtikerros* k = kappaleenTahtiKohdassa(vihje->pos(), &paikallinen))
        if (const int tavuja = ylimääräisetTavut(m_sidos.kappale(), k->indeksi());
            tavuja > 0 && tavumerkki(*k, tavuja).contains(paikallinen)) {
            QToolTip::showText(vihje->globalPos(), tessivoteksti("Tahdissa on enemmän tavuja kuin säveliä"), this);
            return true;
        }
    QToolTip::hideText();
    tapahtuma->ignore();
    return true;
}

// Worked out anew on each call from the state and the layout, so there is no copy to refresh.
// Empty when no event is selected, when its bar is not laid out or when valittuPaikka() finds no
// place for it.
std::optional<Savelvalintakerros> Tahtitaso::valintakerros() const
{
    const Muokkaustila& tila = m_sidos.tila();
    if (!tila.valittu)
        return std::nullopt;
    const Tahtikerros* k = kerros(tila.valittu->tahti);
    if (!k)
        return std::nullopt;
    const std::optional<std::pair<Tahtiasettelu::Paikka, double>> paikka = k->valittuPaikka(tila);
    if (!paikka)
        return std::nullopt;
    return Savelvalintakerros{.tahti = k->indeksi(), .paikka = paikka->first, .raitaY = paikka->second,
                              .mittakaava = k->mittakaava()};
}

// Expects the painter moved to the bar's corner, as paintEvent() does. The handle comes last and
// so lies over the frame and the preview.
void Tahtitaso::piirräValinta(QPainter& p, const Savelvalintakerros& v, const QColor& korostus) const
{
    piirräKorostus(p, v.kehys(), 6, korostus, 0.12, 2.5);
    // Set only while the handle is dragged: the new length is previewed while the song keeps the
    // old one.
    if (m_vedettäväPituus) {
        QPen katkoviiva(korostus, 2);
        katkoviiva.setDashPattern({2.5, 1.5});
        p.setPen(katkoviiva);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(v.esikatselu(*m_vedettäväPituus), 4, 4);
        p.setFont(merkinFontti());
        const QString nimi = pituudenNimi(*m_vedettäväPituus);
        const QRectF nimilappu = pituuslappu(v);
        QPainterPath kapseli;
        kapseli.addRoundedRect(nimilappu, nimilappu.height() / 2, nimilappu.height() / 2);
        p.fillPath(kapseli, QColor(255, 255, 255, 230));
        p.setPen(Qt::black);
        p.drawText(nimilappu, Qt::AlignCenter, nimi);
    }
    const QRectF kahva = v.kahva();
    p.setBrush(Qt::white);
    p.setPen(QPen(korostus, 2.5));
    // Half of the 2.5 pen, so the outline stays inside the handle's rectangle.
    p.drawEllipse(kahva.adjusted(1.25, 1.25, -1.25, -1.25));
}

QRectF Tahtitaso::pituuslappu(const Savelvalintakerros& v) const
{
    if (!m_vedettäväPituus)
        return {};
    const QFontMetricsF mitat(merkinFontti());
    const QSizeF koko(mitat.horizontalAdvance(pituudenNimi(*m_vedettäväPituus)) + 12, mitat.height() + 4);
    const QPointF kulma = kerros(v.tahti) ? kerros(v.tahti)->alue().topLeft() : QPointF();
    return v.nimilappu(koko, QRectF(rect()).translated(-kulma));
}

void Tahtitaso::paintEvent(QPaintEvent* tapahtuma)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Kappale& kappale = m_sidos.kappale();
    const Muokkaustila& tila = m_sidos.tila();
    const Kerrosasetukset asetukset = Kerrosasetukset::tallennetut();
    const QColor korostus = Teemavarit::korostus(palette());
    const QRect näkyvä = tapahtuma->rect();
    for (const Tahtikerros& k : m_kerrokset) {
        const QRectF alue = k.alue();
        if (!alue.adjusted(-12, -30, 12, 12).intersects(näkyvä))
            continue;
        // Marks are skipped for a bar number the song does not have, as the calls below look the
        // bar up in the song.
        if (k.indeksi() < 0 || k.indeksi() >= kappale.tahdit.size())
            continue;
        const double m = k.mittakaava();
        p.save();
        p.translate(alue.topLeft());
        if (k.onValitullaAlueella(tila))
            piirräKorostus(p, QRectF(QPointF(0, 0), alue.size()), 0, korostus, 0.12, 2);
        if (const QRectF paikka = k.valitunPaikanAlue(kappale, tila, asetukset); !paikka.isEmpty())
            piirräKorostus(p, paikka, 3 * m, korostus, 0.18, 2);
        if (const QRectF kohdistin = k.kohdistimenAlue(tila); !kohdistin.isEmpty()) {
            QPainterPath polku;
            polku.addRoundedRect(kohdistin, 1, 1);
            p.fillPath(polku, korostus);
        }
        // valintakerros() describes the event's own bar, so it may be drawn only when that bar's
        // coordinates are set.
        if (tila.valittu && tila.valittu->tahti == k.indeksi())
            if (const std::optional<Savelvalintakerros> v = valintakerros())
                piirräValinta(p, *v, korostus);
        if (const int tavuja = ylimääräisetTavut(kappale, k.indeksi()); tavuja > 0) {
            const QRectF merkki = tavumerkki(k, tavuja);
            p.setFont(merkinFontti());
            QPainterPath kapseli;
            kapseli.addRoundedRect(merkki, merkki.height() / 2, merkki.height() / 2);
            p.fillPath(kapseli, Teemavarit::tavumerkki(palette()));
            p.setPen(Teemavarit::tavumerkinTeksti(palette()));
            p.drawText(merkki, Qt::AlignCenter, tessivoteksti("+%1", tavuja));
        }
        p.restore();
    }
}

// Records the press and changes nothing yet: mouseMoveEvent() may make a drag of it, otherwise
// mouseReleaseEvent() treats it as a tap.
void Tahtitaso::mousePressEvent(QMouseEvent* tapahtuma)
{
    if (tapahtuma->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(tapahtuma);
        return;
    }
    m_painallus = Painallus{.piste = tapahtuma->position(), .muokkaimet = tapahtuma->modifiers(), .vedetään = false};
    // With Shift held the handle and the event are passed over, so that the release extends the
    // bar range even there.
    if (const std::optional<Savelvalintakerros> v = valintakerros(); v && !(tapahtuma->modifiers() & Qt::ShiftModifier)) {
        const QPointF kulma = kerros(v->tahti)->alue().topLeft();
        const QPointF piste = tapahtuma->position() - kulma;
        m_painallus->tahti = v->tahti;
        // The handle is tried first and wins where the two areas overlap.
        if (v->kahvanAlue().contains(piste)) {
            m_painallus->kahva = true;
            return;
        }
        if (v->tartunta().contains(piste)) {
            m_painallus->tartunta = true;
            return;
        }
    }
    QPointF paikallinen;
    if (const Tahtikerros* k = kappaleenTahtiKohdassa(tapahtuma->position(), &paikallinen)) {
        m_painallus->tahti = k->indeksi();
        m_painallus->sointu = k->sointupaikkaKohdassa(paikallinen);
    }
    tapahtuma->accept();
}

void Tahtitaso::mouseMoveEvent(QMouseEvent* tapahtuma)
{
    if (!m_painallus) {
        const std::optional<Savelvalintakerros> v = valintakerros();
        const bool kahvalla =
            v && v->kahvanAlue().contains(tapahtuma->position() - kerros(v->tahti)->alue().topLeft());
        if (kahvalla)
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    if (m_painallus->kahva) {
        // The handle follows from a drag of 2 points on; the song waits for the release.
        const double d = tapahtuma->position().x() - m_painallus->piste.x();
        // Once started, the drag also follows back to less than 2 points, so the old length can be
        // reached again.
        if (!m_painallus->vedetään && std::abs(d) < 2)
            return;
        m_painallus->vedetään = true;
        const std::optional<Savelvalintakerros> v = valintakerros();
        m_vedettäväPituus = v ? v->vedetty(d) : std::nullopt;
        update();
        return;
    }
    if (m_painallus->vedetään
        || (tapahtuma->position() - m_painallus->piste).manhattanLength() < QApplication::startDragDistance())
        return;
    // Set before there is known to be anything to drag: pulling at an empty spot then does not
    // count as a tap on release.
    m_painallus->vedetään = true;
    aloitaRaahaus();
}

// Starts a drag of the selected event or of the chord under the press, carried as text that
// pudotus() gets on a drop here; with neither, no drag begins.
void Tahtitaso::aloitaRaahaus()
{
    if (m_painallus->tartunta) {
        const std::optional<Savelvalintakerros> v = valintakerros();
        if (!v)
            return;
        auto* tiedot = new QMimeData;
        tiedot->setText(sävelenRaahausteksti(v->tahti, v->paikka.indeksi));
        auto* raahaus = new QDrag(this);
        raahaus->setMimeData(tiedot);
        const qreal suhde = devicePixelRatioF();
        // Sized in device pixels: at ratio 2 it holds 56 by 56 and still shows as 28 by 28.
        QPixmap kuva(QSize(28, 28) * suhde);
        kuva.setDevicePixelRatio(suhde);
        kuva.fill(Qt::transparent);
        {
            QPainter p(&kuva);
            p.setRenderHint(QPainter::Antialiasing);
            if (const Sävel* sävel = v->paikka.tapahtuma.sävel()) {
                Muotosymboli{sävel->sävelnimi, sävel->oktaavi}.piirrä(p, QRectF(0, 0, 28, 28));
            } else {
                p.setPen(QPen(Qt::black, 1));
                p.drawRoundedRect(QRectF(0.5, 7.5, 27, 13), 2, 2);
            }
        }
        raahaus->setPixmap(kuva);
        // The press ends before exec(), which returns only after the drop; the release goes to the
        // drag, and a press left here would outlast it.
        m_painallus.reset();
        raahaus->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        return;
    }
    const Tahtikerros* k = kerros(m_painallus->tahti);
    if (!k || !m_painallus->sointu)
        return;
    const Tahtiasettelu::Sointupaikka& s = k->tahti().soinnut.at(*m_painallus->sointu);
    auto* tiedot = new QMimeData;
    tiedot->setText(soinnunRaahausteksti(k->indeksi(), s.isku, s.sointu.nimi));
    auto* raahaus = new QDrag(this);
    raahaus->setMimeData(tiedot);
    raahaus->setPixmap(soinnunRaahauskuva(s.sointu, devicePixelRatioF()));
    // Text and picture are finished by now. k and s must not be used after exec(), since a drop on
    // this layer can rebuild the layers.
    m_painallus.reset();
    raahaus->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Like kerrosKohdassa(), but null also for a bar number outside the song. paikallinen may have
// been written even then, so read it only with a non-null result.
const Tahtikerros* Tahtitaso::kappaleenTahtiKohdassa(QPointF piste, QPointF* paikallinen) const
{
    const Tahtikerros* k = kerrosKohdassa(piste, paikallinen);
    if (!k || k->indeksi() < 0 || k->indeksi() >= m_sidos.kappale().tahdit.size())
        return nullptr;
    return k;
}

void Tahtitaso::contextMenuEvent(QContextMenuEvent* tapahtuma)
{
    const Tahtikerros* k = kappaleenTahtiKohdassa(tapahtuma->pos(), nullptr);
    if (!k)
        return;
    QMenu valikko(this);
    valikko.setObjectName(QStringLiteral("tahti.valikko"));
    täytäTahdinValikko(valikko, *k, m_toiminnot);
    valikko.exec(tapahtuma->globalPos());
}

void Tahtitaso::dragEnterEvent(QDragEnterEvent* tapahtuma)
{
    // Files dropped on the page go on to the window, which opens them.
    if (tapahtuma->mimeData()->hasText() && !tapahtuma->mimeData()->hasUrls())
        tapahtuma->acceptProposedAction();
    else
        tapahtuma->ignore();
}

void Tahtitaso::dragMoveEvent(QDragMoveEvent* tapahtuma)
{
    // Asked at each move, so the gaps between the bars refuse the drop.
    if (tapahtuma->mimeData()->hasText() && !tapahtuma->mimeData()->hasUrls()
        && kappaleenTahtiKohdassa(tapahtuma->position(), nullptr))
        tapahtuma->acceptProposedAction();
    else
        tapahtuma->ignore();
}

void Tahtitaso::dropEvent(QDropEvent* tapahtuma)
{
    const QMimeData* tiedot = tapahtuma->mimeData();
    if (tiedot->hasText() && !tiedot->hasUrls() && pudotus({tiedot->text()}, tapahtuma->position()))
        tapahtuma->acceptProposedAction();
    else
        tapahtuma->ignore();
}

void Tahtitaso::säädäValitunPituutta(int askel)
{
    if (const std::optional<Savelvalintakerros> v = valintakerros())
        m_sidos.muokkaa([&](Kappale& k, Muokkaustila& t) { v->säädäPituutta(askel, k, t); });
}

bool Tahtitaso::pudotus(const QStringList& tekstit, QPointF piste)
{
    // An open lyrics field's words first: the page laid out anew for them
    // is the one the drop is looked up on.
    if (!m_sidos.viimeistele())
        return false;
    QPointF paikallinen;
    const Tahtikerros* k = kappaleenTahtiKohdassa(piste, &paikallinen);
    if (!k)
        return false;
    // Copies, so that a refused drop leaves no half-made change behind; song and state are then
    // written together.
    Kappale kappale = m_sidos.kappale();
    Muokkaustila tila = m_sidos.tila();
    if (!pudota(*k, tekstit, paikallinen, kappale, tila, Kerrosasetukset::tallennetut()))
        return false;
    m_sidos.kirjoita(kappale, std::move(tila));
    return true;
}

// Finishes the press, in this order: the handle's drag sets the length, another drag does nothing
// more, and a tap goes to the selected event, the bar range with Shift, a chord name or the bar
// itself.
void Tahtitaso::mouseReleaseEvent(QMouseEvent* tapahtuma)
{
    if (!m_painallus || tapahtuma->button() != Qt::LeftButton)
        return;
    const Painallus painallus = *m_painallus;
    // Ended before anything is written, since writing can bring new layouts and events.
    m_painallus.reset();
    if (painallus.kahva) {
        // Takes the previewed length and clears the preview in one step; it is empty after a press
        // on the handle without a drag.
        const std::optional<Pituus> pituus = std::exchange(m_vedettäväPituus, std::nullopt);
        update();
        if (const std::optional<Savelvalintakerros> v = valintakerros(); v && pituus)
            m_sidos.muokkaa([&](Kappale& k, Muokkaustila& t) { v->asetaPituus(*pituus, k, t); });
        return;
    }
    if (painallus.vedetään)
        return;
    if (painallus.tartunta) {
        if (const std::optional<Savelvalintakerros> v = valintakerros())
            muutaTilaa([&](const Kappale&, Muokkaustila& t) { v->napautettu(t); });
        return;
    }
    QPointF paikallinen;
    // The press point counts, not the release point: the pointer may have slipped a little without
    // becoming a drag.
    const Tahtikerros* k = kappaleenTahtiKohdassa(painallus.piste, &paikallinen);
    if (!k)
        return;
    if (painallus.muokkaimet & Qt::ShiftModifier) {
        const int tahti = k->indeksi();
        m_toiminnot.suorita([tahti](Tahtikomennot& t) { t.valitseTahdetTähän(tahti); });
        return;
    }
    if (const std::optional<int> sointu = k->sointupaikkaKohdassa(paikallinen)) {
        const double isku = k->tahti().soinnut.at(*sointu).isku;
        muutaTilaa([&](const Kappale& kappale, Muokkaustila& tila) { k->valitseSoinnunPaikka(isku, kappale, tila); });
        return;
    }
    const Kerrosasetukset asetukset = Kerrosasetukset::tallennetut();
    muutaTilaa([&](const Kappale& kappale, Muokkaustila& tila) { k->napautus(paikallinen, kappale, tila, asetukset); });
}
