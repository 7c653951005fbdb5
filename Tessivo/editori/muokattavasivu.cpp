/*
 * Keeps the title fields, the page's layout mode and the notice line in step with the song and the
 * editor's state. Typed text goes through kirjoitettu into the document, and a change of the
 * document's song comes back through kappaleMuuttui into the fields; m_päivitetään keeps that way
 * back from writing again. Focus entering or leaving the fields is recorded in the controller's
 * state, and each such change begins a new undo stretch. A new layout places the fields and renews
 * the notice. The free functions hold the rules that need no widget.
 */
#include "Tessivo/editori/muokattavasivu.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/kertausvalikko.h"
#include "Tessivo/perusta/zoomaus.h"
#include "Tessivo/editori/merkkikuvat.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// The enumerators' values 0, 1 and 2 index the name and placeholder tables and m_kentät, and the
// undo key multiplies by their number. A new field has to be added in all of these places.
constexpr std::array<Otsikkokenttä, 3> kentät{Otsikkokenttä::nimi, Otsikkokenttä::tekijä, Otsikkokenttä::sanoittaja};

QColor toissijainen()
{
    return QColor(0, 0, 0, 140);
}

QColor oranssi()
{
    return QColor(214, 110, 0);
}

} // namespace

QString otsikkokentänTeksti(const Kappale& kappale, Otsikkokenttä kenttä)
{
    switch (kenttä) {
    case Otsikkokenttä::nimi: return kappale.nimi;
    case Otsikkokenttä::tekijä: return kappale.tekijä.value_or(QString());
    case Otsikkokenttä::sanoittaja: return kappale.sanoittaja.value_or(QString());
    }
    return {};
}

Kappale otsikkoKirjoitettuna(Kappale kappale, Otsikkokenttä kenttä, const QString& teksti)
{
    const std::optional<QString> tekstiTaiEi = teksti.isEmpty() ? std::nullopt : std::optional<QString>(teksti);
    switch (kenttä) {
    case Otsikkokenttä::nimi: kappale.nimi = teksti; break;
    case Otsikkokenttä::tekijä: kappale.tekijä = tekstiTaiEi; break;
    case Otsikkokenttä::sanoittaja: kappale.sanoittaja = tekstiTaiEi; break;
    }
    return kappale;
}

Kappalesivu::Tapa sivunTapa(Paneeli paneeli, Näkymä ikkunanNäkymä)
{
    const bool sävelet = paneeli == Paneeli::sävelet;
    return {.näkymä = sävelet ? Näkymä::melodia : ikkunanNäkymä, .melodiaSointulehteen = sävelet,
            .otsikkokentät = true};
}

std::optional<int> tahtiPisteessä(const Sivuasettelu& asettelu, QPointF piste)
{
    const std::optional<Sivukohta> kohta = sivukohta(asettelu, piste);
    // A point with x or y outside 0 to 1 lies beside the bar: x = 1.2 gives none, while the edges
    // 0 and 1 still belong to it.
    if (!kohta || kohta->x < 0 || kohta->x > 1 || kohta->y < 0 || kohta->y > 1)
        return std::nullopt;
    return kohta->tahti;
}

Sivuilmoitusrivi::Sivuilmoitusrivi(QWidget* vanhempi) : QWidget(vanhempi), m_merkki(new QLabel), m_teksti(new QLabel)
{
    setObjectName(QStringLiteral("editori.sivuilmoitus"));
    auto* asettelu = new QHBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->setSpacing(6);
    QFont f = m_teksti->font();
    f.setPointSizeF(f.pointSizeF() * 0.92);
    m_teksti->setFont(f);
    m_teksti->setTextFormat(Qt::PlainText);
    m_teksti->setWordWrap(true);
    asettelu->addWidget(m_merkki, 0, Qt::AlignTop);
    asettelu->addWidget(m_teksti, 1);
    hide();
}

void Sivuilmoitusrivi::paivita(const std::optional<Sivuilmoitus>& ilmoitus)
{
    // Done before the comparison, so that visibility is right even for an unchanged notice. The
    // rest is skipped then, as this is called at every new layout.
    setVisible(ilmoitus.has_value());
    if (ilmoitus == m_ilmoitus)
        return;
    m_ilmoitus = ilmoitus;
    if (!ilmoitus)
        return;
    const bool varoitus = ilmoitus->laji == Sivuilmoitus::Laji::varoitus;
    // The sign is as high as one line of the text, and the top alignment keeps it beside the first
    // line when the text wraps.
    const int koko = QFontMetrics(m_teksti->font()).height();
    m_merkki->setPixmap(varoitus ? varoitusmerkki(koko, devicePixelRatioF())
                                 : tietomerkki(koko, devicePixelRatioF(), toissijainen()));
    QPalette paletti = m_teksti->palette();
    paletti.setColor(QPalette::WindowText, varoitus ? oranssi() : toissijainen());
    m_teksti->setPalette(paletti);
    m_teksti->setText(ilmoitus->teksti);
    setAccessibleName(ilmoitus->teksti);
}

QString Sivuilmoitusrivi::teksti() const
{
    return m_ilmoitus ? m_ilmoitus->teksti : QString();
}

MuokattavaSivu::MuokattavaSivu(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu)
    : QObject(&sivu), m_dokumentti(dokumentti), m_ohjain(ohjain), m_sivu(sivu), m_ilmoitus(new Sivuilmoitusrivi)
{
    static const std::array<const char*, 3> nimet{"editori.nimi", "editori.tekija", "editori.sanoittaja"};
    static const std::array<const char*, 3> paikat{QT_TRANSLATE_NOOP("Tessivo", "Kappaleen nimi"),
                                                   QT_TRANSLATE_NOOP("Tessivo", "Säveltäjä"),
                                                   QT_TRANSLATE_NOOP("Tessivo", "Sanoittaja")};
    for (const Otsikkokenttä k : kentät) {
        const auto i = size_t(k);
        auto* kenttä = new QLineEdit(m_sivu.sivu());
        kenttä->setObjectName(QString::fromLatin1(nimet[i]));
        kenttä->setPlaceholderText(QCoreApplication::translate("Tessivo", paikat[i]));
        kenttä->setAccessibleName(kenttä->placeholderText());
        kenttä->setFrame(false);
        kenttä->setTextMargins(0, 0, 0, 0);
        // The page keeps its light colours in the dark appearance.
        QPalette paletti = kenttä->palette();
        paletti.setColor(QPalette::Base, Qt::transparent);
        paletti.setColor(QPalette::Text, k == Otsikkokenttä::nimi ? QColor(Qt::black) : QColor(0, 0, 0, 178));
        paletti.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 90));
        kenttä->setPalette(paletti);
        kenttä->installEventFilter(this);
        // textChanged also comes from setText, not just from typing, so the flag tells the two
        // apart.
        connect(kenttä, &QLineEdit::textChanged, this, [this, k](const QString& teksti) {
            if (!m_päivitetään)
                kirjoitettu(k, teksti);
        });
        m_kentät[i] = kenttä;
    }
    m_sivu.asetaAlarivi(m_ilmoitus);
    m_sivu.sivu()->installEventFilter(this);
    connect(&m_sivu, &Kappalesivu::asetteluVaihtui, this, &MuokattavaSivu::asetteluVaihtui);
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &MuokattavaSivu::kappaleMuuttui);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &MuokattavaSivu::tilaMuuttui);
    // The application's focus outlives the editor: the page may go after it.
    const QMetaObject::Connection fokus =
        connect(qApp, &QApplication::focusChanged, this, &MuokattavaSivu::fokusMuuttui);
    // fokusMuuttui reads the controller's state, so a focus change after the controller's end
    // would go through a dead reference.
    connect(&m_ohjain, &QObject::destroyed, this, [fokus] { QObject::disconnect(fokus); });
    // The palette is read from the state at each call, so the page gets the mode for the current
    // palette.
    m_sivu.asetaTapavalinta(this, [this](Näkymä näkymä) { return sivunTapa(m_ohjain.tila().paneeli, näkymä); });
    // The signals connected above report later changes only; these calls bring in the song,
    // palette and layout that exist already.
    kappaleMuuttui();
    tilaMuuttui();
    asetteluVaihtui();
}

QLineEdit* MuokattavaSivu::kentta(Otsikkokenttä kenttä) const
{
    return m_kentät[size_t(kenttä)];
}

void MuokattavaSivu::lopetaOtsikonMuokkaus()
{
    // Moving the focus is enough: the application's focus signal leads to fokusMuuttui, which
    // clears the state and starts the next stretch. With no title being typed, the focus stays
    // where it is.
    if (m_ohjain.tila().otsikkoMuokattavana)
        m_sivu.setFocus(Qt::OtherFocusReason);
}

void MuokattavaSivu::asetteluVaihtui()
{
    const Nuottisivu& sivu = m_sivu.nuottisivu();
    // A scale of zero or less counts as 1, so the fonts and rows below do not shrink to nothing.
    const double s = sivu.mittakaava > 0 ? sivu.mittakaava : 1;
    const Otsikkorivit rivit = Nuottisivu::otsikkorivit(s);
    const int x = Kappalesivu::reunus;
    const int y = Kappalesivu::reunus;
    const int leveys = int(std::floor(sivu.leveys));
    const int väli = int(std::round(16 * s));
    // The composer and the lyricist share the width: 600 at scale 1 gives a gap of 16 and halves
    // of 292, the second starting at x + 308. On a page narrower than the gap the halves stop at 0
    // instead of going negative.
    const int puolikas = std::max(0, (leveys - väli) / 2);
    QLineEdit* nimi = kentta(Otsikkokenttä::nimi);
    nimi->setFont(laitteelle(fontti(Kirjasin::serif, 26 * s), nimi));
    nimi->setGeometry(x, y, leveys, int(std::ceil(rivit.nimenKorkeus)));
    const QFont tekijät = fontti(Kirjasin::serif, 14 * s, QFont::Normal, true);
    const int tekijöidenY = y + int(std::round(rivit.tekijöidenY));
    const int tekijöidenKorkeus = int(std::ceil(rivit.tekijöidenKorkeus));
    for (const Otsikkokenttä k : {Otsikkokenttä::tekijä, Otsikkokenttä::sanoittaja}) {
        QLineEdit* kenttä = kentta(k);
        kenttä->setFont(laitteelle(tekijät, kenttä));
        kenttä->setGeometry(k == Otsikkokenttä::tekijä ? x : x + puolikas + väli, tekijöidenY, puolikas,
                            tekijöidenKorkeus);
    }
    // The notice depends on the layout as well as on the song, so it is worked out here, after
    // each new layout.
    m_ilmoitus->paivita(sivuilmoitus(sivu.asettelu(), m_dokumentti.kappale()));
    m_sivu.paivitaAlarivi();
}

void MuokattavaSivu::kappaleMuuttui()
{
    // setText emits textChanged at once, inside this loop, so the flag has to cover the whole of
    // it.
    m_päivitetään = true;
    const Kappale& k = m_dokumentti.kappale();
    for (const Otsikkokenttä kenttä : kentät) {
        const QString teksti = otsikkokentänTeksti(k, kenttä);
        // setText moves the cursor to the end and drops the selection. Skipping equal text lets
        // someone type in the middle of a title while the song comes back with the same words.
        if (kentta(kenttä)->text() != teksti)
            kentta(kenttä)->setText(teksti);
    }
    m_päivitetään = false;
}

void MuokattavaSivu::tilaMuuttui()
{
    m_sivu.asetaTapa(sivunTapa(m_ohjain.tila().paneeli, m_sivu.nakyma()));
}

void MuokattavaSivu::fokusMuuttui()
{
    const QWidget* fokus = QApplication::focusWidget();
    const bool muokataan = std::find(m_kentät.cbegin(), m_kentät.cend(), fokus) != m_kentät.cend();
    // Going from one title field to another returns here, as typing goes on; the field's part of
    // the undo key keeps their steps apart.
    if (muokataan == m_ohjain.tila().otsikkoMuokattavana)
        return;
    // Counted at the start and at the end of typing, so if the first stretch has number 1, the
    // next has 3.
    ++m_kirjoitusjakso;
    // While a title is typed, a press anywhere on the page, also on a layer
    // laid over a bar, ends the typing.
    if (muokataan)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    // Only the one flag changes; the rest of the state goes back as it was read.
    Muokkaustila tila = m_ohjain.tila();
    tila.otsikkoMuokattavana = muokataan;
    m_ohjain.asetaTila(tila);
}

// The field's value is below 3, so no two pairs of stretch and field share a key: in stretch 1 the
// title has 3 and the lyricist 5, and in stretch 3 the title has 9.
void MuokattavaSivu::kirjoitettu(Otsikkokenttä kenttä, const QString& teksti)
{
    // The key joins the keystrokes of one field while its typing lasts.
    m_dokumentti.asetaKappaleYhdistäen(otsikkoKirjoitettuna(m_dokumentti.kappale(), kenttä, teksti),
                                       m_kirjoitusjakso * 3 + int(kenttä));
}

// Serves three sources: the page for its context menu, the title fields for their keys, and, while
// a title is typed, the whole application for presses. In that last case events of unrelated
// objects come through as well, so each branch checks the target first.
bool MuokattavaSivu::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (kohde == m_sivu.sivu() && tapahtuma->type() == QEvent::ContextMenu) {
        const auto* valikko = static_cast<QContextMenuEvent*>(tapahtuma);
        // False, when no menu was opened, leaves the event to the page.
        return näytäValikko(valikko->pos(), valikko->globalPos());
    }
    const bool kentässä = std::find(m_kentät.cbegin(), m_kentät.cend(), kohde) != m_kentät.cend();
    // A press in a title field is left out, so that it can place the cursor or change fields
    // without ending the typing.
    if (tapahtuma->type() == QEvent::MouseButtonPress && !kentässä) {
        // A click on the page ends the typing and still reaches what lies under it.
        auto* painettu = qobject_cast<QWidget*>(kohde);
        // The application's filter also sees presses sent to objects that are no widgets, for
        // which the cast gives null. A press outside the page, on a toolbar for instance, does not
        // end the typing here.
        if (painettu && (painettu == m_sivu.sivu() || m_sivu.sivu()->isAncestorOf(painettu)))
            lopetaOtsikonMuokkaus();
        return false;
    }
    if (kentässä && tapahtuma->type() == QEvent::ShortcutOverride) {
        // Undo and redo are the song's, also while a title is typed: the
        // field's own history would undo keystrokes the song has as one step.
        const auto* näppäin = static_cast<QKeyEvent*>(tapahtuma);
        if (näppäin->matches(QKeySequence::Undo) || näppäin->matches(QKeySequence::Redo)) {
            // The field would accept this event and then get the key itself. Ignored and held back
            // from it, the key goes on to the window's shortcuts.
            tapahtuma->ignore();
            return true;
        }
    }
    if (tapahtuma->type() == QEvent::KeyPress && kentässä) {
        const int näppäin = static_cast<QKeyEvent*>(tapahtuma)->key();
        if (näppäin == Qt::Key_Return || näppäin == Qt::Key_Enter || näppäin == Qt::Key_Escape) {
            lopetaOtsikonMuokkaus();
            // The key is used up, so that Return or Escape does not also act in the field or in
            // the window around it.
            return true;
        }
    }
    return QObject::eventFilter(kohde, tapahtuma);
}

bool MuokattavaSivu::näytäValikko(QPoint paperilla, QPoint ruudulla)
{
    // The point comes in the paper's coordinates and is turned into layout points before the bar
    // is looked for. Beside the bars, or in the state's rivijakotila, no menu opens.
    const std::optional<int> tahti = tahtiPisteessä(m_sivu.nuottisivu().asettelu(), m_sivu.nuotteihin(paperilla));
    if (!tahti || m_ohjain.tila().rivijakotila)
        return false;
    // The bar's menu: its repeats, each choice one write of the song.
    QMenu* valikko = kertausvalikko(
        &m_sivu, *tahti, m_ohjain.tila().rivijako, [this] { return m_dokumentti.kappale(); },
        [this](const Kappale& k) { m_dokumentti.asetaKappale(k); }, [this] { return m_dokumentti.viimeistele(); });
    // popup returns at once and the menu lives on after this method, so it deletes itself on
    // closing. Its functions read the document when called, so a choice works on the song as it is
    // then.
    valikko->setAttribute(Qt::WA_DeleteOnClose);
    valikko->popup(ruudulla);
    return true;
}
