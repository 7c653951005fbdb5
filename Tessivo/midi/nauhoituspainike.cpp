/*
 * Offers the record command and a popover for choosing how to record. avaa takes the tempo from
 * the song and builds a new popover, askella changes the tempo, and aloita closes the popover and
 * passes the settings to the m_aloita callback. The tempo lives only in m_tempo until the take
 * starts, while count-in, metronome and rounding are stored as soon as they change. Closing the
 * popover without starting thus keeps those three, but the next opening replaces the tempo.
 */
#include "Tessivo/midi/nauhoituspainike.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/midi/nauhoitusvalinnat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

namespace {

QLabel* huomautus(const QString& teksti)
{
    auto* l = new QLabel(teksti);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    l->setFont(f);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

} // namespace

Nauhoituspainike::Nauhoituspainike(Kappalelähde kappale, std::function<bool()> jaettu, Aloitus aloita, QWidget* ikkuna)
    : QObject(ikkuna), m_kappale(std::move(kappale)), m_jaettu(std::move(jaettu)), m_aloita(std::move(aloita)),
      m_ikkuna(ikkuna), m_komento(new QAction(QIcon::fromTheme(QStringLiteral("media-record")),
                                              tessivoteksti("Nauhoita"), this))
{
    m_komento->setObjectName(QStringLiteral("nauhoitus.avaa"));
    m_komento->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The tooltip reads the shortcut back from the command, so the shortcut has to be set first.
    m_komento->setToolTip(tessivoteksti("Nauhoita melodia MIDI-koskettimelta tempossa (%1)",
                                        m_komento->shortcut().toString(QKeySequence::NativeText)));
    connect(m_komento, &QAction::triggered, this, &Nauhoituspainike::avaa);
}

void Nauhoituspainike::avaa()
{
    // The old popover is deleted later by the event loop; m_popover points at the new one before
    // that.
    if (m_popover)
        m_popover->close();
    // Set before luoPopover, which writes m_tempo into its label.
    m_tempo = Nauhoitusvalinnat::avaustempo(m_kappale());
    m_popover = luoPopover();
    // Under the widget that shows the command; else at the top of the window.
    QPoint kohta = m_ikkuna ? m_ikkuna->mapToGlobal(QPoint(m_ikkuna->width() / 2, 0)) : QPoint();
    // The first visible widget holding the command wins, and a menu is passed over since it closes
    // when its item is chosen. For a button 30 high the popover starts 30 below its top, at its
    // left edge.
    for (QObject* o : m_komento->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !qobject_cast<QMenu*>(w)) {
            kohta = w->mapToGlobal(QPoint(0, w->height()));
            break;
        }
    m_popover->adjustSize();
    m_popover->move(kohta);
    m_popover->show();
}

QFrame* Nauhoituspainike::luoPopover()
{
    auto* p = new QFrame(m_ikkuna, Qt::Popup);
    // Closing destroys the form, so each opening builds it again from the stored choices.
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->setObjectName(QStringLiteral("nauhoitus.popover"));
    p->setFrameShape(QFrame::StyledPanel);
    p->setMinimumWidth(320);
    auto* lomake = new QFormLayout(p);
    lomake->setContentsMargins(12, 8, 12, 8);

    auto* askelrivi = new QHBoxLayout;
    m_tempoteksti = new QLabel(Nauhoitusvalinnat::tempoteksti(m_tempo));
    m_tempoteksti->setObjectName(QStringLiteral("nauhoitus.tempo"));
    m_tempoteksti->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    askelrivi->addWidget(m_tempoteksti);
    // The lambda copies the direction, so the minus button keeps -1 and the plus button 1.
    for (const int suunta : {-1, 1}) {
        auto* nappi = new QToolButton;
        nappi->setText(suunta < 0 ? QStringLiteral("−") : QStringLiteral("+"));
        nappi->setObjectName(suunta < 0 ? QStringLiteral("nauhoitus.tempo.alas") : QStringLiteral("nauhoitus.tempo.ylos"));
        nappi->setAccessibleName(suunta < 0 ? tessivoteksti("Hitaammin") : tessivoteksti("Nopeammin"));
        connect(nappi, &QToolButton::clicked, this, [this, suunta] { askella(suunta); });
        askelrivi->addWidget(nappi);
    }
    askelrivi->addStretch();
    lomake->addRow(tessivoteksti("Tempo"), askelrivi);

    auto* esisyöttö = new QCheckBox(tessivoteksti("Esisyöttö"));
    esisyöttö->setObjectName(QStringLiteral("nauhoitus.esisyotto"));
    // The stored value is set before toggled is connected, so opening the popover writes no
    // setting. The metronome and rounding follow the same order.
    esisyöttö->setChecked(Nauhoitusvalinnat::esisyöttö());
    connect(esisyöttö, &QCheckBox::toggled, this, [](bool päällä) { Nauhoitusvalinnat::asetaEsisyöttö(päällä); });
    lomake->addRow(esisyöttö);
    auto* metronomi = new QCheckBox(tessivoteksti("Metronomi"));
    metronomi->setObjectName(QStringLiteral("nauhoitus.metronomi"));
    metronomi->setChecked(Nauhoitusvalinnat::metronomi());
    connect(metronomi, &QCheckBox::toggled, this, [](bool päällä) { Nauhoitusvalinnat::asetaMetronomi(päällä); });
    lomake->addRow(metronomi);

    auto* pyöristys = new QComboBox;
    pyöristys->setObjectName(QStringLiteral("nauhoitus.pyoristys"));
    pyöristys->addItem(tessivoteksti("Selkeä"), QVariant::fromValue(int(Rytmikvantisointi::Pyöristys::selkeä)));
    pyöristys->addItem(tessivoteksti("Tarkka"), QVariant::fromValue(int(Rytmikvantisointi::Pyöristys::tarkka)));
    // Index 0 is selkeä and 1 is tarkka, here and in the handler below, so the items must keep
    // this order.
    pyöristys->setCurrentIndex(Nauhoitusvalinnat::pyöristys() == Rytmikvantisointi::Pyöristys::tarkka ? 1 : 0);
    connect(pyöristys, &QComboBox::currentIndexChanged, this, [](int i) {
        Nauhoitusvalinnat::asetaPyöristys(i == 1 ? Rytmikvantisointi::Pyöristys::tarkka
                                                 : Rytmikvantisointi::Pyöristys::selkeä);
    });
    lomake->addRow(tessivoteksti("Pyöristys"), pyöristys);

    // clang-format off
    lomake->addRow(huomautus(tessivoteksti("Selkeä liittää lyhyet tauot edelliseen säveleen, tarkka kirjoittaa jokaisen tauon. Nauhoitus alkaa kohdistimen tahdista ja korvaa sen jälkeiset tahdit. Käytä langallisia kuulokkeita tai kaiuttimia, ja kytke äänet pois, jos kosketin soi itse.")));
    // Asked at each opening, so the note follows the mode; with no callback it is left out.
    if (m_jaettu && m_jaettu()) {
        QLabel* jako = huomautus(tessivoteksti("Jaetussa tilassa vasen käsi nauhoittaa soinnut: sointu kirjataan tahdin alkuun tai puoliväliin sen mukaan, milloin painoit sen."));
        // clang-format on
        jako->setObjectName(QStringLiteral("nauhoitus.jaettu"));
        lomake->addRow(jako);
    }
    auto* aloitus = new QPushButton(QIcon::fromTheme(QStringLiteral("media-record")), tessivoteksti("Aloita nauhoitus"));
    aloitus->setObjectName(QStringLiteral("nauhoitus.aloita"));
    aloitus->setDefault(true);
    aloitus->setAutoDefault(true);
    connect(aloitus, &QPushButton::clicked, this, &Nauhoituspainike::aloita);
    // Return starts, as the default button of a dialog would.
    for (const int näppäin : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(näppäin), p), &QShortcut::activated, aloitus, &QPushButton::click);
    lomake->addRow(aloitus);
    return p;
}

void Nauhoituspainike::askella(int suunta)
{
    m_tempo = Nauhoitusvalinnat::askella(m_tempo, suunta);
    if (m_tempoteksti)
        m_tempoteksti->setText(Nauhoitusvalinnat::tempoteksti(m_tempo));
}

void Nauhoituspainike::aloita()
{
    // The button that calls this sits in the popover; it survives the close because the deletion
    // waits for the event loop.
    if (m_popover)
        m_popover->close();
    // The song is asked for again, so its time signature and key are those at the start of the
    // take, while the tempo is the popover's. If no popover was ever opened, m_tempo is still 100.
    if (m_aloita)
        m_aloita(Nauhoitusvalinnat::asetukset(m_kappale(), m_tempo));
}
