/*
 * Shows a song's import remarks behind a tool button: the button carries their count, and a click
 * opens a popup list of them. The document's song is the only source; each change it reports
 * renews the label and rebuilds a list that is open. The list never changes the song but only
 * signals that the remarks were acknowledged, whereupon the button closes it and stores a copy of
 * the song without remarks. The count signal also lets the toolbar hide the button when nothing
 * remains.
 */
#include "Tessivo/jakaminen/huomautuspainike.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Remarks are the user's and the importer's own text, never markup.
QLabel* tekstinä(const QString& teksti)
{
    auto* nimiö = new QLabel(teksti);
    nimiö->setTextFormat(Qt::PlainText);
    nimiö->setWordWrap(true);
    return nimiö;
}

} // namespace

// One pair per remark, in the song's order: the bar's name and the message. The name is empty when
// the remark has no bar name.
QList<std::pair<QString, QString>> Huomautuslista::rivit(const Kappale& kappale)
{
    QList<std::pair<QString, QString>> tulos;
    for (const Epävarmuus& e : kappale.epävarmuudet)
        tulos.append({kappale.tahdinNimiHuomautukselle(e).value_or(QString()), e.viesti});
    return tulos;
}

// Builds its rows once from the song given and does not follow later changes; paivita() replaces
// the whole list instead. As a Qt::Popup it also closes on a click outside it.
Huomautuslista::Huomautuslista(const Kappale& kappale, QWidget* vanhempi) : QFrame(vanhempi, Qt::Popup)
{
    setObjectName(QStringLiteral("huomautukset.lista"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(360);
    auto* sarake = new QVBoxLayout(this);
    sarake->setSpacing(12);
    auto* otsikko = new QLabel(tessivoteksti("Tuonnin huomautukset"));
    QFont lihava = otsikko->font();
    lihava.setBold(true);
    otsikko->setFont(lihava);
    sarake->addWidget(otsikko);

    auto* sisältö = new QWidget;
    auto* rivit = new QVBoxLayout(sisältö);
    rivit->setSpacing(10);
    rivit->setContentsMargins(0, 0, 0, 0);
    const int kuvake = style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const auto& [tahti, viesti] : Huomautuslista::rivit(kappale)) {
        auto* rivi = new QHBoxLayout;
        rivi->setSpacing(8);
        auto* merkki = new QLabel;
        merkki->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kuvake, kuvake));
        rivi->addWidget(merkki, 0, Qt::AlignTop);
        auto* tekstit = new QVBoxLayout;
        tekstit->setSpacing(2);
        // A remark without a bar name gets no label for it, which would leave a blank line above
        // the message.
        if (!tahti.isEmpty()) {
            QLabel* nimi = tekstinä(tahti);
            nimi->setObjectName(QStringLiteral("huomautukset.tahti"));
            nimi->setForegroundRole(QPalette::PlaceholderText);
            tekstit->addWidget(nimi);
        }
        QLabel* teksti = tekstinä(viesti);
        teksti->setObjectName(QStringLiteral("huomautukset.viesti"));
        tekstit->addWidget(teksti);
        rivi->addLayout(tekstit, 1);
        rivit->addLayout(rivi);
    }
    // Takes up the spare height, so that a few remarks stay together at the top.
    rivit->addStretch();
    auto* vieritys = new QScrollArea;
    vieritys->setWidget(sisältö);
    // Lets the contents follow the width of the scroll area, so the wrapped labels break their
    // lines there. This matters because sideways scrolling is turned off.
    vieritys->setWidgetResizable(true);
    vieritys->setFrameShape(QFrame::NoFrame);
    vieritys->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vieritys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vieritys->setMaximumHeight(320);
    sarake->addWidget(vieritys);

    auto* alarivi = new QHBoxLayout;
    alarivi->addStretch();
    auto* kuittaa = new QPushButton(tessivoteksti("Kuittaa kaikki"));
    kuittaa->setObjectName(QStringLiteral("huomautukset.kuittaa"));
    kuittaa->setDefault(true);
    connect(kuittaa, &QPushButton::clicked, this, &Huomautuslista::kuitattu);
    alarivi->addWidget(kuittaa);
    sarake->addLayout(alarivi);
}

HuomautusPainike::HuomautusPainike(Dokumentti& dokumentti, QWidget* vanhempi)
    : QToolButton(vanhempi), m_dokumentti(dokumentti)
{
    setObjectName(QStringLiteral("huomautukset"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    connect(this, &QToolButton::clicked, this, [this] { onAuki() ? sulje() : avaa(); });
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &HuomautusPainike::paivita);
    // Sets the first label and count. Nobody can be connected to maaraMuuttui yet, so lisää() sets
    // the first visibility itself.
    paivita();
}

// The toolbar takes ownership of the button, which is why it is made without a parent.
HuomautusPainike* HuomautusPainike::lisää(QToolBar& rivi, Dokumentti& dokumentti)
{
    auto* painike = new HuomautusPainike(dokumentti);
    QAction* paikka = rivi.addWidget(painike);
    // In a QToolBar a widget is shown and hidden through the action that addWidget() returns, not
    // through the widget itself.
    paikka->setVisible(!dokumentti.kappale().epävarmuudet.isEmpty());
    connect(painike, &HuomautusPainike::maaraMuuttui, paikka, [paikka](int määrä) { paikka->setVisible(määrä > 0); });
    return painike;
}

void HuomautusPainike::paivita()
{
    const int määrä = int(m_dokumentti.kappale().epävarmuudet.size());
    // The toolbar shows the symbol and the count; the whole label is the
    // tooltip and what a screen reader says.
    const QString nimi = tessivoteksti("Huomautukset (%1)", määrä);
    setText(QLocale().toString(määrä));
    setToolTip(nimi);
    setAccessibleName(nimi);
    // The open list always shows the song's current remarks.
    if (m_lista) {
        // Closed and opened again since the list cannot be refreshed in place; with no remarks
        // left it stays closed.
        sulje();
        if (määrä > 0)
            avaa();
    }
    Q_EMIT maaraMuuttui(määrä);
}

void HuomautusPainike::avaa()
{
    // An open list is not opened twice, and an empty one is not shown at all.
    if (m_lista || m_dokumentti.kappale().epävarmuudet.isEmpty())
        return;
    m_lista = new Huomautuslista(m_dokumentti.kappale(), this);
    m_lista->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_lista, &Huomautuslista::kuitattu, this, &HuomautusPainike::kuittaaKaikki);
    // A popup is a window of its own and is placed in screen coordinates: here its corner meets
    // the button's lower left corner.
    m_lista->move(mapToGlobal(QPoint(0, height())));
    m_lista->show();
}

void HuomautusPainike::sulje()
{
    // The member is cleared before close(), so that anything running during the closing already
    // sees no open list.
    if (Huomautuslista* lista = std::exchange(m_lista, nullptr))
        lista->close();
}

void HuomautusPainike::kuittaaKaikki()
{
    // Closed before the song changes, so an update that follows finds no list to rebuild.
    // WA_DeleteOnClose leaves the deletion to the event loop, so the list outlives the signal that
    // led here.
    sulje();
    // The change is made on a copy and handed back whole through asetaKappale(), not made in the
    // document's own song.
    Kappale kappale = m_dokumentti.kappale();
    kappale.epävarmuudet.clear();
    m_dokumentti.asetaKappale(kappale);
}
