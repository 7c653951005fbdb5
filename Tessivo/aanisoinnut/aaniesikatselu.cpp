/*
 * Shows a recognised analysis as editable text beside a live page of the song that the text makes.
 * Moving a control runs päivitäTeksti(), which writes the text anew, over any corrections, and
 * then refreshes the controls and the page; typing runs only päivitäEsikatselu(). The page and the
 * import both build the song with rakennaKappale(), so they follow the same text. m_kirjoitetaan
 * is set while the code itself writes to the widgets, and the handlers of the text and the beat
 * stepper then do nothing, so such a write is not taken for the user's.
 */
#include "Tessivo/aanisoinnut/aaniesikatselu.h"

#include "SarvuAani/aani/aanituonti.h"
#include "SarvuAani/aani/savellajiarvio.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/aanisoinnut/esikatselusivu.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"

#include <QFontDatabase>
#include <QFrame>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A stepper's text around its number: "Tahti alkaa iskusta %1" as prefix and suffix.
void asetaMuoto(QSpinBox* valinta, const QString& muoto)
{
    // With "Tahti alkaa iskusta %1" the mark is at 20: the 20 characters before it become the
    // prefix and the suffix is empty. A text without the mark becomes the prefix as a whole.
    const qsizetype kohta = muoto.indexOf(QLatin1String("%1"));
    valinta->setPrefix(kohta < 0 ? muoto : muoto.left(kohta));
    valinta->setSuffix(kohta < 0 ? QString() : muoto.mid(kohta + 2));
}

} // namespace

// The half and double grids are worked out once from m_analyysi, so that member must stay declared
// before them. Changing the grid later only picks one of the three.
AaniEsikatselu::AaniEsikatselu(Sointuanalyysi analyysi, QString nimi, Tahtilaji alkutahtilaji, Tuo tuo,
                               QWidget* vanhempi)
    : QWidget(vanhempi),
      m_analyysi(std::move(analyysi)),
      m_puolitettu(m_analyysi.puolitettu()),
      m_tuplattu(m_analyysi.tuplattu()),
      m_nimi(std::move(nimi)),
      m_tuo(std::move(tuo)),
      m_tahtilaji(alkutahtilaji)
{
    auto* vasen = new QWidget(this);
    vasen->setMinimumWidth(280);
    auto* sarake = new QVBoxLayout(vasen);
    sarake->setSpacing(12);

    auto* ohjaimet = new QVBoxLayout;
    ohjaimet->setSpacing(8);
    auto* tahtilajirivi = new QHBoxLayout;
    tahtilajirivi->addWidget(new QLabel(tessivoteksti("Tahtilaji"), vasen));
    m_tahtilajiValinta = new TahtilajiValinta(vasen);
    m_tahtilajiValinta->asetaTaso(tallennettuOminaisuustaso());
    tahtilajirivi->addWidget(m_tahtilajiValinta);
    tahtilajirivi->addStretch();
    ohjaimet->addLayout(tahtilajirivi);

    m_siirtoValinta = new QSpinBox(vasen);
    m_siirtoValinta->setObjectName(QStringLiteral("aani-siirto"));
    asetaMuoto(m_siirtoValinta, tessivoteksti("Tahti alkaa iskusta %1"));
    ohjaimet->addWidget(m_siirtoValinta);

    auto* temporivi = new QHBoxLayout;
    m_tempo = new QLabel(vasen);
    m_puolita = new QPushButton(QStringLiteral("½×"), vasen);
    m_puolita->setObjectName(QStringLiteral("aani-puolita"));
    m_tuplaa = new QPushButton(QStringLiteral("2×"), vasen);
    m_tuplaa->setObjectName(QStringLiteral("aani-tuplaa"));
    temporivi->addWidget(m_tempo);
    temporivi->addStretch();
    temporivi->addWidget(m_puolita);
    temporivi->addWidget(m_tuplaa);
    ohjaimet->addLayout(temporivi);
    sarake->addLayout(ohjaimet);

    auto* vihje = new QLabel(
        tessivoteksti("Korjaa soinnut tekstiin. Säätimet luovat tekstin uudelleen, joten korjaa viimeiseksi."),
        vasen);
    vihje->setWordWrap(true);
    vihje->setForegroundRole(QPalette::PlaceholderText);
    QFont pieni = vihje->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.85);
    vihje->setFont(pieni);
    sarake->addWidget(vihje);

    m_teksti = new QPlainTextEdit(vasen);
    m_teksti->setObjectName(QStringLiteral("aani-sointukulku"));
    m_teksti->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_teksti->setLineWrapMode(QPlainTextEdit::NoWrap);
    sarake->addWidget(m_teksti, 1);

    m_virhe = new QLabel(vasen);
    m_virhe->setObjectName(QStringLiteral("aani-virhe"));
    m_virhe->setWordWrap(true);
    m_virhe->setFont(pieni);
    m_virhe->setStyleSheet(QStringLiteral("color: #c62828"));
    sarake->addWidget(m_virhe);

    auto* nappirivi = new QHBoxLayout;
    nappirivi->addStretch();
    m_tuoPainike = new QPushButton(tessivoteksti("Tuo"), vasen);
    m_tuoPainike->setObjectName(QStringLiteral("aani-tuo"));
    m_tuoPainike->setDefault(true);
    nappirivi->addWidget(m_tuoPainike);
    sarake->addLayout(nappirivi);

    auto* erotin = new QFrame(this);
    erotin->setFrameShape(QFrame::VLine);
    erotin->setFrameShadow(QFrame::Sunken);

    m_vieritys = new QScrollArea(this);
    m_vieritys->setMinimumWidth(280);
    m_vieritys->setFrameShape(QFrame::NoFrame);
    // A scroll bar that came and went would change the viewport's width, and each change of width
    // builds the page again; kept on, it leaves the width alone.
    m_vieritys->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made without a parent, because setWidget() makes the scroll area its owner.
    m_sivu = new Esikatselusivu;
    m_vieritys->setWidget(m_sivu);
    m_vieritys->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_vieritys->viewport()->installEventFilter(this);

    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(0, 0, 0, 0);
    rivi->setSpacing(0);
    rivi->addWidget(vasen, 1);
    rivi->addWidget(erotin);
    rivi->addWidget(m_vieritys, 1);

    connect(m_tahtilajiValinta, &TahtilajiValinta::valittu, this,
            [this](const Tahtilaji& arvo) { asetaTahtilaji(arvo); });
    // The user counts beats from 1 and m_siirto from 0: beat 3 on the screen is 2 here.
    connect(m_siirtoValinta, &QSpinBox::valueChanged, this, [this](int isku) {
        if (!m_kirjoitetaan)
            asetaSiirto(isku - 1);
    });
    // Each press moves one step, so from the double grid "½×" first leads back to the grid as
    // recognised.
    connect(m_puolita, &QPushButton::clicked, this, [this] { asetaTempokerroin(m_tempokerroin - 1); });
    connect(m_tuplaa, &QPushButton::clicked, this, [this] { asetaTempokerroin(m_tempokerroin + 1); });
    connect(m_teksti, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_kirjoitetaan)
            päivitäEsikatselu();
    });
    connect(m_tuoPainike, &QPushButton::clicked, this, [this] { tuoKappale(); });

    // The first display: the starting time signature and its text.
    päivitäTeksti();
}

const Sointuanalyysi& AaniEsikatselu::työanalyysi() const
{
    return m_tempokerroin > 0 ? m_tuplattu : m_tempokerroin < 0 ? m_puolitettu : m_analyysi;
}

QString AaniEsikatselu::teksti() const
{
    return m_teksti->toPlainText();
}

int AaniEsikatselu::näytettäväTempo() const
{
    const double tempo = työanalyysi().tempo;
    // The limits are tested before the cast, since a double that does not fit an int has no
    // defined result. A tempo of 119.5 shows as 120, and one that is not finite or reaches 1e6
    // shows as 0.
    return std::isfinite(tempo) && std::abs(tempo) < 1e6 ? static_cast<int>(std::round(tempo)) : 0;
}

void AaniEsikatselu::asetaTahtilaji(const Tahtilaji& tahtilaji)
{
    m_tahtilaji = tahtilaji;
    päivitäTeksti();
}

void AaniEsikatselu::asetaSiirto(int siirto)
{
    // Only the lower limit is set here; the upper one depends on the time signature and is applied
    // in päivitäTeksti().
    m_siirto = std::max(siirto, 0);
    päivitäTeksti();
}

void AaniEsikatselu::asetaTempokerroin(int kerroin)
{
    m_tempokerroin = std::clamp(kerroin, -1, 1);
    päivitäTeksti();
}

// Leaves m_kirjoitetaan alone, so the text counts as typed: the page follows it, while m_epävarmat
// stays as the last written text left it.
void AaniEsikatselu::asetaTeksti(const QString& teksti)
{
    m_teksti->setPlainText(teksti);
}

// Writes the text from the chosen grid, time signature and offset. For example, an offset of 3 in
// a bar of four beats becomes min(3, 2) = 2 when the bar shrinks to three, and this happens before
// sointukulku() and the stepper use it.
void AaniEsikatselu::päivitäTeksti()
{
    // Never past the bar's last beat: a time signature with fewer beats pulls it back.
    m_siirto = std::min(m_siirto, std::max(m_tahtilaji.iskuja() - 1, 0));
    auto [teksti, epävarmat] = Aanituonti::sointukulku(työanalyysi(), m_tahtilaji, m_siirto);
    m_epävarmat = std::move(epävarmat);
    // Without the flag setPlainText() would build the page through textChanged, and the last call
    // here would build it a second time.
    m_kirjoitetaan = true;
    m_teksti->setPlainText(teksti);
    m_kirjoitetaan = false;
    päivitäOhjaimet();
    päivitäEsikatselu();
}

void AaniEsikatselu::päivitäOhjaimet()
{
    // setRange() as well as setValue() can change the number and emit valueChanged. Without the
    // flag that would lead through asetaSiirto() back into päivitäTeksti(), which is still
    // running.
    m_kirjoitetaan = true;
    m_tahtilajiValinta->asetaTahtilaji(m_tahtilaji);
    m_siirtoValinta->setRange(1, std::max(m_tahtilaji.iskuja(), 1));
    m_siirtoValinta->setValue(m_siirto + 1);
    m_kirjoitetaan = false;
    m_tempo->setText(tessivoteksti("Tempo %1", näytettäväTempo()));
    m_puolita->setEnabled(m_tempokerroin > -1);
    m_tuplaa->setEnabled(m_tempokerroin < 1);
}

std::variant<Kappale, Syötevirhe> AaniEsikatselu::rakennaKappale() const
{
    // The key comes from the analysis as recognised, whatever the grid.
    const Sävellaji sävellaji = Sävellajiarvio::arvioi(m_analyysi).sävellaji();
    // A text that does not build is an ordinary state while the user types, so the error becomes a
    // value and the callers look at which of the two they got.
    try {
        return Aanituonti::kappale(teksti(), m_tahtilaji, m_nimi, sävellaji, m_epävarmat, m_analyysi.katkesi);
    } catch (const Syötevirhe& virhe) {
        return virhe;
    }
}

void AaniEsikatselu::päivitäEsikatselu()
{
    const auto tulos = rakennaKappale();
    const auto* kappale = std::get_if<Kappale>(&tulos);
    m_tuoPainike->setEnabled(kappale != nullptr);
    if (const auto* virhe = std::get_if<Syötevirhe>(&tulos))
        m_virhe->setText(QStringLiteral("⚠ ") + virhe->viesti());
    m_virhe->setVisible(kappale == nullptr);
    const int leveys = m_vieritys->viewport()->width();
    // The page is given 32 less than the viewport's width, so 568 for a viewport of 600. An empty
    // optional tells it that the text makes no song.
    m_sivu->nayta(kappale ? std::optional<Kappale>(*kappale) : std::nullopt, leveys - 32);
}

bool AaniEsikatselu::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (kohde == m_vieritys->viewport() && tapahtuma->type() == QEvent::Resize)
        päivitäEsikatselu();
    // The resize is only observed and still goes on to the viewport.
    return QWidget::eventFilter(kohde, tapahtuma);
}

bool AaniEsikatselu::tuoKappale()
{
    // Built anew from the text as it stands, so the check holds even when the call does not come
    // from the button, which is disabled while the text fails.
    auto tulos = rakennaKappale();
    auto* kappale = std::get_if<Kappale>(&tulos);
    if (!kappale)
        return false;
    // The receiver may close the sheet around this view, so nothing of the view is used after the
    // call.
    if (m_tuo)
        m_tuo(*kappale);
    return true;
}
