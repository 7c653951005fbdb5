#include "Tessivo/tahtitaso/sanakentta.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/sanojenkieli.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tahtitaso/muokkaussidos.h"
#include "Tessivo/tahtitaso/sanamuokkaus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

Sanakentta::Sanakentta(Muokkaussidos& sidos, int tahti, double mittakaava, int riveja, QWidget* vanhempi)
    : QPlainTextEdit(vanhempi), m_sidos(sidos), m_tahti(tahti), m_rivejä(std::max(riveja, 1))
{
    setObjectName(QStringLiteral("editori.sanakentta"));
    setPlaceholderText(tessivoteksti("sanat tavuviivoin: täh-tö-nen"));
    setFont(Fonttimittari::fontti(false, 13 * mittakaava));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    // One row scrolls sideways; more rows wrap and grow.
    setLineWrapMode(m_rivejä > 1 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const QString korostus = Teemavarit::korostus(palette()).name();
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; border: 1.5px solid %1;"
                                 " border-radius: 4px; padding: 0px 4px; }")
                      .arg(korostus));
    document()->setDocumentMargin(1);
    m_viety = m_laulussa = sanat(m_sidos.kappale(), m_tahti);
    setPlainText(m_viety);
    moveCursor(QTextCursor::End);
    connect(this, &QPlainTextEdit::textChanged, this, &Sanakentta::tekstiMuuttui);
    sovitaKorkeus();
    m_dokumentti = &m_sidos.dokumentti();
    connect(m_dokumentti, &Dokumentti::kappaleMuuttui, this, &Sanakentta::seuraaKappaletta);
    m_dokumentti->asetaKeskeneräinen(
        this, {.muuttunut = [this] { return muuttunut(); },
               .lisää = [this](Kappale& kappale) { lisää(kappale, toPlainText()); },
               .kelpasi = [this] { kelpasi(); },
               .lisääKelvannut = [this](Kappale& kappale) { lisääKelvannut(kappale); },
               .vie = [this] { return vie(); }});
}

Sanakentta::~Sanakentta()
{
    // The text edit's own teardown may still change the text: no longer ours to tell.
    disconnect(this, &QPlainTextEdit::textChanged, this, &Sanakentta::tekstiMuuttui);
    if (m_dokumentti)
        m_dokumentti->poistaKeskeneräinen(this);
}

void Sanakentta::asetaMittakaava(double mittakaava)
{
    setFont(Fonttimittari::fontti(false, 13 * mittakaava));
    sovitaKorkeus();
}

int Sanakentta::placeholderinLeveys() const
{
    // The text, the document's margins, the 4-point padding and the frame on both sides.
    const QFontMetricsF mitat(font());
    const double reunat = 2 * (document()->documentMargin() + 4 + frameWidth()) + 2;
    return int(std::ceil(mitat.horizontalAdvance(placeholderText()) + reunat));
}

void Sanakentta::sovitaKorkeus()
{
    const QFontMetricsF mitat(font());
    const int rivejä = std::clamp(int(document()->blockCount()), 1, m_rivejä);
    const double korkeus = rivejä * mitat.lineSpacing() + 2 * document()->documentMargin() + 6;
    setFixedHeight(int(std::ceil(korkeus)));
}

bool Sanakentta::muuttunut() const
{
    if (m_suljettu)
        return false;
    const QString teksti = toPlainText();
    if (teksti == m_viety)
        return false;
    // Before seuraaKappaletta() has run, words that the song has come to
    // hold meanwhile are no change.
    const QString laulussa = sanat(m_sidos.kappale(), m_tahti);
    return laulussa == m_laulussa || teksti != laulussa;
}

void Sanakentta::seuraaKappaletta()
{
    if (m_suljettu)
        return;
    const QString laulussa = sanat(m_sidos.kappale(), m_tahti);
    if (laulussa == m_laulussa)
        return;
    // An undo or redo changed the bar's words: the field never shows words
    // that the song no longer has, and words typed since the song last took
    // them stay as they are, an unsaved change that the next commit writes.
    const bool kirjoitettu = toPlainText() != m_viety;
    m_viety = m_laulussa = laulussa;
    if (!kirjoitettu && toPlainText() != laulussa) {
        setPlainText(laulussa);
        moveCursor(QTextCursor::End);
    } else if (m_dokumentti) {
        m_dokumentti->keskeneräinenMuuttui();
    }
}

QString Sanakentta::kirjoitettava() const
{
    // Without words of its own the field writes nothing: the bar keeps the
    // words the song holds, and an undone step stays redoable.
    return muuttunut() ? toPlainText() : sanat(m_sidos.kappale(), m_tahti);
}

void Sanakentta::siirry(std::optional<int> seuraava)
{
    if (m_suljettu)
        return;
    seuraaKappaletta();
    Kappale kappale = m_sidos.kappale();
    Muokkaustila tila = m_sidos.tila();
    const bool tavutus = Sanojenkieli::tavutusKäytössä();
    const QString teksti = kirjoitettava();
    if (seuraava)
        seuraava = Sanamuokkaus::seuraavaan(kappale, m_tahti, teksti, tavutus);
    else
        Sanamuokkaus::tallenna(kappale, m_tahti, teksti, tavutus);
    // Closing leaves a field that meanwhile opened on another bar open.
    if (seuraava || tila.sanatMuokattavana == m_tahti)
        tila.sanatMuokattavana = seuraava;
    kirjoitaSulkien(kappale, std::move(tila));
}

bool Sanakentta::sulje()
{
    if (m_suljettu)
        return true;
    // Closed by an undo's song (its bar gone), it has the song's words first.
    seuraaKappaletta();
    Kappale kappale = m_sidos.kappale();
    Sanamuokkaus::tallenna(kappale, m_tahti, kirjoitettava(), Sanojenkieli::tavutusKäytössä());
    return kirjoitaSulkien(kappale, m_sidos.tila());
}

bool Sanakentta::kirjoitaSulkien(const Kappale& kappale, Muokkaustila tila)
{
    // Closed before the write, which lays the page out and takes this field
    // away (sulje()); a refused write leaves it open, its text and its keys
    // as they were, and the refusal's alert says why.
    m_suljettu = true;
    if (!m_sidos.kirjoita(kappale, std::move(tila))) {
        m_suljettu = false;
        return false;
    }
    suljettu();
    return true;
}

bool Sanakentta::vie()
{
    if (m_suljettu)
        return true;
    seuraaKappaletta();
    if (!muuttunut())
        return true;
    const QString teksti = toPlainText();
    Kappale kappale = m_sidos.kappale();
    lisää(kappale, teksti);
    // The field stays open on its bar: the page laid out anew keeps it.
    if (!m_sidos.kirjoita(kappale, m_sidos.tila()))
        return false;
    m_viety = teksti;
    m_laulussa = sanat(m_sidos.kappale(), m_tahti);
    // The typing is now a step of the song, which the undo keys take back
    // from there: kept here too, it could be undone twice.
    document()->clearUndoRedoStacks();
    if (m_dokumentti)
        m_dokumentti->keskeneräinenMuuttui();
    return true;
}

void Sanakentta::lisää(Kappale& kappale, const QString& teksti) const
{
    const bool tavutus = Sanojenkieli::tavutusKäytössä();
    // Lines the song refused to spread stay lines.
    if (!Sanamuokkaus::levitäRivit(kappale, m_tahti, teksti, tavutus))
        Sanamuokkaus::tallenna(kappale, m_tahti, teksti, tavutus);
}

void Sanakentta::kelpasi()
{
    m_kelvannut = toPlainText();
    m_kelvannutLaulussa = sanat(m_sidos.kappale(), m_tahti);
}

void Sanakentta::lisääKelvannut(Kappale& kappale) const
{
    // Words the song took for the bar since (a commit, an undo) are newer.
    if (m_kelvannut && sanat(m_sidos.kappale(), m_tahti) == m_kelvannutLaulussa)
        lisää(kappale, *m_kelvannut);
}

void Sanakentta::suljettu()
{
    if (m_dokumentti)
        m_dokumentti->poistaKeskeneräinen(this);
}

void Sanakentta::tekstiMuuttui()
{
    sovitaKorkeus();
    if (m_dokumentti && !m_suljettu)
        m_dokumentti->keskeneräinenMuuttui();
    const QString teksti = toPlainText();
    if (m_suljettu || !Sanamuokkaus::onRivinvaihto(teksti))
        return;
    Kappale kappale = m_sidos.kappale();
    const std::optional<int> seuraava =
        Sanamuokkaus::levitäRivit(kappale, m_tahti, teksti, Sanojenkieli::tavutusKäytössä());
    if (!seuraava)
        return;
    Muokkaustila tila = m_sidos.tila();
    tila.sanatMuokattavana = seuraava;
    kirjoitaSulkien(kappale, std::move(tila));
}

bool Sanakentta::event(QEvent* tapahtuma)
{
    // Undo and redo are the field's only while it has typing of its own to
    // take back or bring again; otherwise the window's keys take them to the song.
    if (tapahtuma->type() == QEvent::ShortcutOverride) {
        const auto* näppäin = static_cast<QKeyEvent*>(tapahtuma);
        if ((näppäin->matches(QKeySequence::Undo) && !document()->isUndoAvailable())
            || (näppäin->matches(QKeySequence::Redo) && !document()->isRedoAvailable())) {
            tapahtuma->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(tapahtuma);
}

void Sanakentta::keyPressEvent(QKeyEvent* tapahtuma)
{
    switch (tapahtuma->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        siirry(m_tahti + 1);
        return;
    case Qt::Key_Escape:
        siirry(std::nullopt);
        return;
    default:
        QPlainTextEdit::keyPressEvent(tapahtuma);
    }
}

bool Sanakentta::focusNextPrevChild(bool)
{
    // Tab moves on to the next bar's field, not to another control.
    return false;
}

void Sanakentta::focusOutEvent(QFocusEvent* tapahtuma)
{
    QPlainTextEdit::focusOutEvent(tapahtuma);
    // A menu opening over the field keeps it open, and so does the menu bar
    // taking the keys (Escape out of its menu, which gives them back here at
    // once, or the Alt key, whose next Escape does), and another window taking
    // the keys for a while (an alert, a question before closing): the keys
    // come back to the field, and nothing is committed behind the user's back.
    const Qt::FocusReason syy = tapahtuma->reason();
    if (syy == Qt::MenuBarFocusReason && !m_suljettu) {
        if (m_valikkoSuljettiin)
            palaaValikkopalkista(QApplication::focusWidget());
        else
            odotaValikkopalkkia(QApplication::focusWidget());
    }
    if (syy == Qt::PopupFocusReason || syy == Qt::MenuBarFocusReason || syy == Qt::ActiveWindowFocusReason
        || m_suljettu)
        return;
    siirry(std::nullopt);
}

void Sanakentta::focusInEvent(QFocusEvent* tapahtuma)
{
    QPlainTextEdit::focusInEvent(tapahtuma);
    if (tapahtuma->reason() != Qt::PopupFocusReason)
        return;
    // A menu closed. Escape out of a menu bar's menu gives the keys to the
    // menu bar in the same event (QMenu::keyPressEvent()); focusOutEvent()
    // then knows that it was not the user who went there.
    m_valikkoSuljettiin = true;
    QMetaObject::invokeMethod(this, [this] { m_valikkoSuljettiin = false; }, Qt::QueuedConnection);
}

void Sanakentta::palaaValikkopalkista(QWidget* palkki)
{
    QPointer<QMenuBar> valikkopalkki = qobject_cast<QMenuBar*>(palkki);
    if (!valikkopalkki)
        return;
    // Once the menu has gone; the menu bar lets its highlight go as it loses the keys.
    QMetaObject::invokeMethod(this, [this, valikkopalkki] {
        if (!valikkopalkki || !valikkopalkki->hasFocus() || QApplication::activePopupWidget() || m_suljettu)
            return;
        setFocus(Qt::MenuBarFocusReason);
    }, Qt::QueuedConnection);
}

void Sanakentta::odotaValikkopalkkia(QWidget* palkki)
{
    auto* valikkopalkki = qobject_cast<QMenuBar*>(palkki);
    if (!valikkopalkki || valikkopalkki == m_valikkopalkki)
        return;
    if (m_valikkopalkki)
        m_valikkopalkki->removeEventFilter(this);
    m_valikkopalkki = valikkopalkki;
    m_valikkopalkki->installEventFilter(this);
}

bool Sanakentta::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (kohde != m_valikkopalkki)
        return QPlainTextEdit::eventFilter(kohde, tapahtuma);
    if (tapahtuma->type() == QEvent::FocusOut) {
        // Gone elsewhere (a click, another window): no longer ours to take back.
        m_valikkopalkki->removeEventFilter(this);
        m_valikkopalkki = nullptr;
    } else if (tapahtuma->type() == QEvent::KeyPress) {
        // Left with no item highlighted (Escape), the menu bar keeps the keys
        // that nobody else takes: once the key has done its work, they come back here.
        QMetaObject::invokeMethod(this, [this] {
            if (!m_valikkopalkki || !m_valikkopalkki->hasFocus() || m_valikkopalkki->activeAction() || m_suljettu)
                return;
            m_valikkopalkki->removeEventFilter(this);
            m_valikkopalkki = nullptr;
            setFocus(Qt::MenuBarFocusReason);
        }, Qt::QueuedConnection);
    }
    return false;
}
