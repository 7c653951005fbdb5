/*
 * Builds the shortcut window as a scrollable column of group boxes, one for each section that
 * pikanäppäinosiot() returns. The constructor makes the fixed frame once, fills it through
 * rakenna(), and has rakenna() called again when the stored feature level changes. Each rebuild
 * reads the settings anew and replaces every group, so no pointer to a row may be kept across it.
 */
#include "Tessivo/ohje/pikanappaimet.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A key cap: short caps in a fixed-width font, on a soft rounded fill.
QLabel* näppäinhattu(const QString& teksti, QWidget* vanhempi)
{
    auto* hattu = new QLabel(teksti, vanhempi);
    hattu->setObjectName(QStringLiteral("pikanappaimet.nappain"));
    // Up to three characters count as short: "F1" gets the fixed-width font, while "Ctrl+Z" with
    // six keeps the ordinary one.
    if (teksti.size() <= 3)
        hattu->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    hattu->setStyleSheet(QStringLiteral("QLabel { background: palette(midlight); border-radius: 5px;"
                                        " padding: 2px 6px; }"));
    return hattu;
}

QWidget* rivinNäppäimet(const Pikanäppäinrivi& rivi, QWidget* vanhempi)
{
    auto* rivialue = new QWidget(vanhempi);
    auto* asettelu = new QHBoxLayout(rivialue);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->setSpacing(4);
    // The leading stretch takes the spare width and pushes the caps to the right edge.
    asettelu->addStretch(1);
    for (const QString& näppäin : rivi.näppäimet)
        asettelu->addWidget(näppäinhattu(näppäin, rivialue), 0, Qt::AlignVCenter);
    // The screen reader reads a row as one: its label and its keys.
    rivialue->setAccessibleName(rivi.kuvaus + QStringLiteral(": ") + rivi.näppäimet.join(QStringLiteral(", ")));
    return rivialue;
}

} // namespace

Pikanappaimet::Pikanappaimet(QWidget* vanhempi) : QWidget(vanhempi)
{
    setObjectName(QStringLiteral("pikanappaimet"));
    setWindowTitle(tessivoteksti("Pikanäppäimet"));
    setMinimumSize(460, 520);
    m_alue = new QScrollArea(this);
    m_alue->setWidgetResizable(true);
    m_alue->setFrameShape(QFrame::NoFrame);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    m_sisältö = new QWidget;
    m_asettelu = new QVBoxLayout(m_sisältö);
    m_alue->setWidget(m_sisältö);
    auto* pää = new QVBoxLayout(this);
    pää->setContentsMargins(0, 0, 0, 0);
    pää->addWidget(m_alue);
    rakenna();
    seuraaAsetuksia(this, {ominaisuustasonAvain}, [this] { rakenna(); });
}

void Pikanappaimet::rakenna()
{
    m_osiot = pikanäppäinosiot(sovelluksenSävelkirjaimet(), tallennettuOminaisuustaso());
    // takeAt() only detaches an item, so the widget and the item are deleted separately. The
    // closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* vanha = m_asettelu->takeAt(0)) {
        delete vanha->widget();
        delete vanha;
    }
    for (const Pikanäppäinosio& osio : m_osiot) {
        auto* ryhmä = new QGroupBox(osio.otsikko, m_sisältö);
        auto* lomake = new QFormLayout(ryhmä);
        lomake->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const Pikanäppäinrivi& rivi : osio.rivit)
            lomake->addRow(rivi.kuvaus, rivinNäppäimet(rivi, ryhmä));
        if (!osio.alaviite.isEmpty()) {
            auto* alaviite = new QLabel(osio.alaviite, ryhmä);
            alaviite->setWordWrap(true);
            alaviite->setForegroundRole(QPalette::PlaceholderText);
            lomake->addRow(alaviite);
        }
        m_asettelu->addWidget(ryhmä);
    }
    m_asettelu->addStretch(1);
    // The window is at least as wide as its widest row, in every language:
    // the rows scroll up and down, never sideways.
    const int leveys = m_sisältö->minimumSizeHint().width() + m_alue->verticalScrollBar()->sizeHint().width();
    // Content 500 wide with a scroll bar of 15 gives 515; content of 400 gives 415, so 460 holds.
    setMinimumWidth(std::max(460, leveys));
}
