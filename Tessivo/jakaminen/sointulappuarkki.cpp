/*
 * Turns a typed, pasted, scanned or photographed chord sheet into a song, with the text beside a
 * live preview. The editor's text is the single source: each change drops the cached
 * interpretation and starts a short pause, after which the text is read again and shown as a song
 * page or as an explanation of why there is none. Pictures reach the same editor through
 * background recognition, one at a time, so their text can be corrected like typed text. Importing
 * reads the text at once, hands over a copy of the song and closes the dialog, which also cancels
 * a recognition under way.
 */
#include "Tessivo/jakaminen/sointulappuarkki.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/kuvavastaanotin.h"
#include "Tessivo/jakaminen/skannauspainike.h"
#include "Tessivo/jakaminen/sointulappusivu.h"
#include "Tessivo/jakaminen/sointurivi.h"
#include "Tessivo/jakaminen/taustatyo.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "SarvuTuonti/tuonti/sointulappu.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The preview waits this long after the last keystroke before reading the text again.
constexpr int esikatselunViive = 150;



// Plain text is set explicitly, so that a message with angle brackets or other markup characters
// is shown as it is written.
QLabel* selite(const QString& teksti, QWidget* vanhempi)
{
    auto* l = new QLabel(teksti, vanhempi);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The widgets are built first, then the signals are connected, and the text is put in last,
// because the handlers use the editor, the timer and the preview together.
SointulappuArkki::SointulappuArkki(const QString& alkuteksti, Tuonti tuo, QWidget* isäntä)
    : QDialog(isäntä), m_tuo(std::move(tuo))
{
    setObjectName(QStringLiteral("sointulappu"));
    Ohjeavain::liitä(*this, Ohjeavain::sointulappu);
    setWindowTitle(tessivoteksti("Sointulappu"));
    setMinimumSize(720, 480);
    resize(900, 600);

    // The editor column: hint, text, picture buttons.
    auto* vasen = new QWidget;
    vasen->setMinimumWidth(280);
    auto* sarake = new QVBoxLayout(vasen);
    sarake->setSpacing(8);
    auto* vihje = selite(tessivoteksti("Soinnut sanojen yläpuolelle, ChordPro ([C]sanat) tai sointukulku (C | F G | C)."), vasen);
    QFont pieni = vihje->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.9);
    vihje->setFont(pieni);
    vihje->setForegroundRole(QPalette::PlaceholderText);
    sarake->addWidget(vihje);

    auto* editorialue = new QWidget;
    auto* pino = new QGridLayout(editorialue);
    pino->setContentsMargins(0, 0, 0, 0);
    // No more than the reader reads: the rest would only hold the window.
    m_editori = new Rajattuteksti(Sointulappu::enintäänMerkkejä, [this] { liianPitkä(); });
    m_editori->setObjectName(QStringLiteral("sointulappu.teksti"));
    m_editori->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editori->setLineWrapMode(QPlainTextEdit::NoWrap);
    pino->addWidget(m_editori, 0, 0);
    // The busy overlay stands over the editor, which stays editable.
    m_tunnistuspeite = new QFrame;
    m_tunnistuspeite->setObjectName(QStringLiteral("sointulappu.tunnistetaan"));
    static_cast<QFrame*>(m_tunnistuspeite)->setFrameShape(QFrame::StyledPanel);
    m_tunnistuspeite->setAutoFillBackground(true);
    auto* peite = new QVBoxLayout(m_tunnistuspeite);
    auto* pyörä = new QProgressBar;
    pyörä->setRange(0, 0);
    pyörä->setTextVisible(false);
    peite->addWidget(pyörä);
    peite->addWidget(selite(tessivoteksti("Tunnistetaan kuvaa…"), m_tunnistuspeite));
    // Clicks on the overlay go through to the editor beneath, so the text can still be edited
    // where the overlay covers it.
    m_tunnistuspeite->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tunnistuspeite->hide();
    // The same grid cell as the editor's: that is what lays the overlay on top instead of beside
    // it.
    pino->addWidget(m_tunnistuspeite, 0, 0, Qt::AlignCenter);
    sarake->addWidget(editorialue, 1);

    m_kuvarivi = new QWidget;
    auto* rivi = new QHBoxLayout(m_kuvarivi);
    rivi->setContentsMargins(0, 0, 0, 0);
    auto painike = [this, rivi](const QString& teksti, const QString& nimi, QStyle::StandardPixmap kuvake) {
        auto* p = new QToolButton;
        p->setText(teksti);
        p->setObjectName(nimi);
        p->setIcon(style()->standardIcon(kuvake));
        p->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        p->setAutoRaise(false);
        rivi->addWidget(p);
        return p;
    };
    m_kuvista = painike(tessivoteksti("Kuvista"), QStringLiteral("sointulappu.kuvista"), QStyle::SP_DirHomeIcon);
    m_tiedostosta = painike(tessivoteksti("Tiedostosta"), QStringLiteral("sointulappu.tiedostosta"), QStyle::SP_FileIcon);
    rivi->addStretch(1);
    m_kuvarivi->setToolTip(tessivoteksti("Tunnista sointulappu kuvasta. Teksti tulee tähän korjattavaksi.")
                           + u'\n' + tessivoteksti("Voit myös liittää kuvan (Ctrl+V) tai pudottaa kuvan tai PDF:n tähän."));
    connect(m_kuvista, &QToolButton::clicked, this, [this] { valitseKuva(true); });
    connect(m_tiedostosta, &QToolButton::clicked, this, [this] { valitseKuva(false); });
    sarake->addWidget(m_kuvarivi);
    // A page from a scanner comes in as a pasted picture; the button stays
    // usable while a picture is read (a second one is refused then).
    sarake->addWidget(new SkannausPainike([this](const Kuvatoimitus& t) { vastaanota(t); }), 0, Qt::AlignLeft);

    // The preview column: the song page on white, or the empty state.
    m_esikatselu = new QStackedWidget;
    m_esikatselu->setMinimumWidth(280);
    m_esikatselu->setObjectName(QStringLiteral("sointulappu.esikatselu"));
    auto* tyhjä = new QWidget;
    auto* tyhjäSarake = new QVBoxLayout(tyhjä);
    tyhjäSarake->addStretch(1);
    auto* kuvake = new QLabel;
    kuvake->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    kuvake->setAlignment(Qt::AlignCenter);
    tyhjäSarake->addWidget(kuvake);
    m_tyhjäOtsikko = selite(QString(), tyhjä);
    m_tyhjäOtsikko->setAlignment(Qt::AlignCenter);
    QFont lihava = m_tyhjäOtsikko->font();
    lihava.setBold(true);
    lihava.setPointSizeF(lihava.pointSizeF() * 1.2);
    m_tyhjäOtsikko->setFont(lihava);
    m_tyhjäKuvaus = selite(QString(), tyhjä);
    m_tyhjäKuvaus->setAlignment(Qt::AlignCenter);
    m_tyhjäKuvaus->setForegroundRole(QPalette::PlaceholderText);
    tyhjäSarake->addWidget(m_tyhjäOtsikko);
    tyhjäSarake->addWidget(m_tyhjäKuvaus);
    tyhjäSarake->addStretch(1);
    // The empty state must be the first page added: naytaTulkinta() and näkyväTyhjätila() refer to
    // it as index 0.
    m_esikatselu->addWidget(tyhjä);
    m_sivualue = new QScrollArea;
    // A bar that came and went with the page's height would change the viewport's width, and every
    // such change makes eventFilter() ask for a new layout.
    m_sivualue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sivualue->setBackgroundRole(QPalette::Base);
    QPalette valkoinen = m_sivualue->palette();
    valkoinen.setColor(QPalette::Base, Qt::white);
    m_sivualue->setPalette(valkoinen);
    m_sivu = new Sointulappusivu;
    m_sivualue->setWidget(m_sivu);
    m_esikatselu->addWidget(m_sivualue);

    auto* jako = new QSplitter;
    jako->setChildrenCollapsible(false);
    jako->addWidget(vasen);
    jako->addWidget(m_esikatselu);

    auto* napit = new QDialogButtonBox;
    QPushButton* peruuta = napit->addButton(tessivoteksti("Peruuta"), QDialogButtonBox::RejectRole);
    peruuta->setObjectName(QStringLiteral("sointulappu.peruuta"));
    m_tuoPainike = napit->addButton(tessivoteksti("Tuo"), QDialogButtonBox::AcceptRole);
    m_tuoPainike->setObjectName(QStringLiteral("sointulappu.tuo"));
    m_tuoPainike->setAutoDefault(false);
    peruuta->setAutoDefault(false);
    connect(napit, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tuoPainike, &QPushButton::clicked, this, &SointulappuArkki::tuo);

    auto* ulko = new QVBoxLayout(this);
    ulko->addWidget(jako, 1);
    ulko->addWidget(napit);

    m_viive = new QTimer(this);
    m_viive->setSingleShot(true);
    m_viive->setInterval(esikatselunViive);
    connect(m_viive, &QTimer::timeout, this, &SointulappuArkki::naytaTulkinta);
    connect(m_editori, &QPlainTextEdit::textChanged, this, &SointulappuArkki::tekstiMuuttui);

    new Kuvavastaanotin(*this, [this](const Kuvatoimitus& t) { vastaanota(t); });

    // Measured while both buttons still show their text; measured later, an icon-only button would
    // give too small a need. With hints of 100 and 120 the need is 244, so a row 243 wide shows
    // icons only.
    m_rivinTarve = m_kuvista->sizeHint().width() + m_tiedostosta->sizeHint().width() + 24;
    m_sivualue->viewport()->installEventFilter(this);
    // textChanged is already connected, so the opening text goes through tekstiMuuttui() and
    // becomes the text that the first edit is compared with.
    m_editori->setPlainText(alkuteksti);
    m_editori->moveCursor(QTextCursor::End);
    m_editori->setFocus();
    // Shows the opening text without the pause, and stops the timer that setting the text started.
    paivitaEsikatselu();
}

// Covers a dialog destroyed without being closed through done(): the recognition is told to stop
// here too.
SointulappuArkki::~SointulappuArkki()
{
    m_keskeytys.peru();
}

// Accepting and rejecting both end here, so a recognition is cancelled whichever way the dialog
// closes. tunnistusValmis() checks the same cancellation before it touches the text.
void SointulappuArkki::done(int tulos)
{
    m_keskeytys.peru();
    QDialog::done(tulos);
}

// The spacing is corrected first, so the cache is dropped and the pause started for the text as it
// finally stands. Starting a running timer begins its pause anew: keystrokes 100 ms apart give one
// preview, 150 ms after the last.
void SointulappuArkki::tekstiMuuttui()
{
    pidaSointusarakkeet();
    m_tulkinta.reset();
    m_viive->start();
}

// Compares the text with the lines remembered from the previous change to find the one line
// edited, and lets Sointurivi work out that line with its columns kept. The remembered lines and
// the undo count are exchanged before any early return, so even a change left alone becomes the
// basis for the next comparison.
void SointulappuArkki::pidaSointusarakkeet()
{
    const QStringList rivit = m_editori->toPlainText().split(u'\n');
    const QStringList ennen = std::exchange(m_rivit, rivit);
    // An undo takes steps away: what it restores stays as it was.
    const int askeleet = std::exchange(m_kumottavat, m_editori->document()->availableUndoSteps());
    // A line added or removed shifts the indexes, so lines are compared in pairs only when their
    // number is unchanged. A fall in undo steps, say from 5 to 4, marks an undo; an equal count is
    // still an edit, since typed characters can merge into one step.
    if (m_sarakkeita || ennen.size() != rivit.size() || m_kumottavat < askeleet)
        return;
    // One line edited, as typing does; a pasted or recognised text is left as it came.
    qsizetype muuttunut = -1;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        if (ennen.at(i) == rivit.at(i))
            continue;
        if (muuttunut >= 0)
            return;
        muuttunut = i;
    }
    if (muuttunut < 0)
        return;
    const QString korjattu = Sointurivi::sarakkeetPitäen(ennen.at(muuttunut), rivit.at(muuttunut));
    // The correction is inserted through a text cursor, which bypasses the limits in
    // Rajattuteksti's own event handlers, so its growth is checked here. If it adds 3 characters
    // and only 2 fit, the user's edit stays without it.
    if (korjattu == rivit.at(muuttunut)
        || !m_editori->mahtuu(korjattu.size() - rivit.at(muuttunut).size()))
        return;
    // Replacing the line would move the visible cursor, so its position in the document is noted
    // now and put back at the end.
    const int kohdistin = m_editori->textCursor().position();
    QTextCursor c(m_editori->document()->findBlockByNumber(int(muuttunut)));
    // Its own undo step, as an automatic correction: the first undo takes
    // the spacing back and leaves the user's edit.
    c.beginEditBlock();
    // The selection stops before the line's separator, so the replacement leaves the number of
    // lines as it was.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_sarakkeita = true;
    c.insertText(korjattu);
    m_sarakkeita = false;
    c.endEditBlock();
    m_rivit[muuttunut] = korjattu;
    m_kumottavat = m_editori->document()->availableUndoSteps();
    QTextCursor palautettu = m_editori->textCursor();
    palautettu.setPosition(kohdistin);
    m_editori->setTextCursor(palautettu);
}

// Reads the text only when no interpretation is cached, so the preview, the import and the resize
// handling share one reading. The reference holds until the next text change resets the cache. The
// qualifier Sointulappuarkki, with a small a, is not this class, so the call inside is no
// recursion.
const std::variant<Kappale, Syötevirhe>& SointulappuArkki::tulkinta()
{
    if (!m_tulkinta)
        m_tulkinta = Sointulappuarkki::tulkinta(m_editori->toPlainText());
    return *m_tulkinta;
}

// For the moments that cannot wait for the pause. Stopping the timer first keeps the same text
// from being shown a second time when it would have run out.
void SointulappuArkki::paivitaEsikatselu()
{
    m_viive->stop();
    naytaTulkinta();
}

void SointulappuArkki::naytaTulkinta()
{
    const auto& t = tulkinta();
    // Between a keystroke and the end of the pause the button still reflects the earlier text,
    // which is why tuo() refreshes before it decides.
    m_tuoPainike->setEnabled(std::holds_alternative<Kappale>(t));
    if (const Kappale* kappale = std::get_if<Kappale>(&t)) {
        // A viewport without a width yet counts as 400. The page gets 32 less than the area, but
        // at least 200: an area of 500 gives 468, while 220 would give 188 and is raised to 200.
        const int alue = m_sivualue->viewport()->width() > 0 ? m_sivualue->viewport()->width() : 400;
        m_sivu->näytä(*kappale, std::max(double(alue - 32), 200.0), 0.8);
        m_esikatselu->setCurrentWidget(m_sivualue);
    } else {
        const Sointulappuarkki::Tyhjätila tila =
            Sointulappuarkki::tyhjätila(m_editori->toPlainText(), std::get<Syötevirhe>(t));
        m_tyhjäOtsikko->setText(tila.otsikko);
        m_tyhjäKuvaus->setText(tila.kuvaus);
        m_esikatselu->setCurrentIndex(0);
    }
}

// Answers with what the labels show, and with empty texts while a song page is in view, since the
// labels then still hold an older explanation.
Sointulappuarkki::Tyhjätila SointulappuArkki::näkyväTyhjätila() const
{
    if (m_esikatselu->currentIndex() != 0)
        return {};
    return {m_tyhjäOtsikko->text(), m_tyhjäKuvaus->text()};
}

const Sointulappusivu* SointulappuArkki::esikatselusivu() const
{
    return m_esikatselu->currentWidget() == m_sivualue ? m_sivu : nullptr;
}

void SointulappuArkki::tuo()
{
    // The text as it stands, even within the preview's pause.
    paivitaEsikatselu();
    // The refresh has just filled the cache, so this is the song the preview now shows; a text
    // that gives no song leaves the dialog open.
    const Kappale* kappale = std::get_if<Kappale>(&tulkinta());
    if (!kappale || m_tuotu)
        return;
    // Set before the receiver runs, so a second click that arrives while it works cannot import
    // the song twice.
    m_tuotu = true;
    // A copy, because a text change during the receiver's work would reset the cache that the
    // pointer leads into.
    const Kappale tuotava = *kappale;
    if (m_tuo)
        m_tuo(tuotava);
    accept();
}

void SointulappuArkki::valitseKuva(bool kuvista)
{
    if (const std::optional<Kuvatoimitus> kuva = Kuvavastaanotin::valitseTiedosto(this, tessivoteksti("Valitse sointulapun kuva"), kuvista))
        vastaanota(*kuva);
}

// The one way in for pictures, whether chosen from a file, scanned, pasted or dropped, so the
// check for a recognition under way holds for all of them.
void SointulappuArkki::vastaanota(const Kuvatoimitus& toimitus)
{
    // One picture at a time: a second one would race the first for the text.
    if (m_tunnistetaan) {
        QApplication::beep();
        return;
    }
    asetaTunnistetaan(true);
    // A new cancellation for each recognition, made before the work captures it; the member is
    // what done() and the destructor use to reach the work in progress.
    m_keskeytys = Tekstinluku::Keskeytys();
    taustalla(this, Taustatyö::tunnistus, [toimitus, keskeytys = m_keskeytys] { return Sointulappuarkki::tunnista(toimitus, keskeytys); },
              [this](const std::variant<QString, Syötevirhe>& tulos) { tunnistusValmis(tulos); });
}

void SointulappuArkki::tunnistusValmis(const std::variant<QString, Syötevirhe>& tulos)
{
    // First of all, so the overlay is gone and the picture buttons work again before an alert is
    // shown, whatever the result was.
    asetaTunnistetaan(false);
    // A recognition stopped by closing the sheet has nothing to say.
    if (m_keskeytys.peruttu())
        return;
    // Inserting through a text cursor passes by the editor's own limit, so the length is checked
    // here. A text exactly at the limit is accepted; one character more leaves the old text in
    // place.
    if (const QString* teksti = std::get_if<QString>(&tulos); teksti && teksti->size() > Sointulappu::enintäänMerkkejä) {
        liianPitkä();
    } else if (teksti) {
        // Replaces the text as one edit, so that undo in the editor brings the old text back.
        QTextCursor kohdistin = m_editori->textCursor();
        kohdistin.select(QTextCursor::Document);
        kohdistin.insertText(*teksti);
        m_editori->setTextCursor(kohdistin);
        // The insertion started the pause; a recognised text is shown at once instead.
        paivitaEsikatselu();
    } else {
        const Syötevirhe& virhe = std::get<Syötevirhe>(tulos);
        Vuorovaikutus::nykyinen().ilmoita(this, {virhe.viesti(), virhe.ohje()});
    }
    // Sent after a failure or a text too long as well as after success, but not after a
    // cancellation, which returned above.
    Q_EMIT tunnistettu();
}

void SointulappuArkki::liianPitkä()
{
    const Syötevirhe virhe = Sointulappu::liianPitkä();
    Vuorovaikutus::nykyinen().ilmoita(this, {virhe.viesti(), virhe.ohje()});
}

// Keeps the flag that vastaanota() checks, the overlay and the picture buttons in step; change
// them only through here.
void SointulappuArkki::asetaTunnistetaan(bool päällä)
{
    m_tunnistetaan = päällä;
    m_tunnistuspeite->setVisible(päällä);
    m_kuvarivi->setEnabled(!päällä);
}

void SointulappuArkki::resizeEvent(QResizeEvent* tapahtuma)
{
    QDialog::resizeEvent(tapahtuma);
    // A narrow editor column shows the picture buttons as icons only.
    const bool kapea = m_kuvarivi->width() > 0 && m_kuvarivi->width() < m_rivinTarve;
    const Qt::ToolButtonStyle tyyli = kapea ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    m_kuvista->setToolButtonStyle(tyyli);
    m_tiedostosta->setToolButtonStyle(tyyli);
}

// A resize goes through the same pause as typing, so dragging the splitter lays the page out once
// the width has rested, not at every step. The text is unchanged, so the cached song is used
// again. The event is passed on, as the scroll area needs it too.
bool SointulappuArkki::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    // The page is laid out again for the preview's new width.
    if (kohde == m_sivualue->viewport() && tapahtuma->type() == QEvent::Resize
        && std::holds_alternative<Kappale>(tulkinta()))
        m_viive->start();
    return QDialog::eventFilter(kohde, tapahtuma);
}
