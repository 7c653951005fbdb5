/*
 * Builds the MIDI menu and keeps it in step with the connected devices and the stored settings.
 * luo makes the menu and a separate command action, fills both through täytä and arranges for
 * täytä to run again when the devices or settings change. The items hold no state of their own:
 * choosing one only writes a setting through Asetus, and the checked marks come from reading it
 * back at the next filling.
 */
#include "Tessivo/midi/midivalikko.h"

#include "SarvuSoitin/soitin/midiilmoitin.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>

namespace {


// The desktop's icon for a symbol name of the menu.
QIcon kuvake(const QString& symboli)
{
    static const QList<std::pair<QString, QString>> kuvakkeet = {
        {QStringLiteral("pianokeys"), QStringLiteral("audio-midi")},
        {QStringLiteral("pianokeys.inverse"), QStringLiteral("audio-card")},
        {QStringLiteral("music.note"), QStringLiteral("audio-x-generic")},
        {QStringLiteral("square.stack"), QStringLiteral("view-list-details")},
        {QStringLiteral("hands.and.sparkles"), QStringLiteral("view-split-left-right")}};
    for (const auto& [nimi, teema] : kuvakkeet)
        if (nimi == symboli)
            return QIcon::fromTheme(teema);
    return {};
}

// Rebuilds the items from the present devices and settings, so none has to be updated in place. It
// deletes the old actions, and therefore must not run inside the triggered signal of one of them.
void täytä(QMenu& valikko, const Midikosketin& kosketin)
{
    // The submenu and the groups of the last filling go with its items.
    valikko.clear();
    for (QObject* lapsi : valikko.children())
        if (qobject_cast<QMenu*>(lapsi) || qobject_cast<QActionGroup*>(lapsi))
            delete lapsi;
    const QStringList laitteet = kosketin.laitteet();
    // The command is a child of the menu but not one of its items, so clear() leaves it alive and
    // it is updated in place. A toolbar button holding it keeps the same action through fillings.
    if (QAction* komento = Midivalikko::työkalukomento(valikko)) {
        komento->setIcon(kuvake(Midivalikko::symboli(laitteet)));
        komento->setToolTip(Midivalikko::ohjeteksti(laitteet));
    }
    valikko.menuAction()->setToolTip(Midivalikko::ohjeteksti(laitteet));
    valikko.setToolTip(Midivalikko::ohjeteksti(laitteet));

    valikko.addSection(Midivalikko::laiteotsikko(laitteet))->setObjectName(QStringLiteral("midi.laitteet"));
    for (const QString& laite : laitteet) {
        QAction* a = valikko.addAction(laite);
        a->setEnabled(false);
        a->setObjectName(QStringLiteral("midi.laite"));
    }

    const Midisyöttötila tila = Midivalikko::tallennettuTila();
    valikko.addSection(tessivoteksti("Syöttö"));
    auto* ryhmä = new QActionGroup(&valikko);
    for (const Midivalikko::Syöttövaihtoehto& v : Midivalikko::syöttövaihtoehdot(tallennettuOminaisuustaso(), tila)) {
        QAction* a = valikko.addAction(kuvake(v.symboli), v.teksti);
        a->setObjectName(QStringLiteral("midi.tila.") + raakaArvo(v.arvo));
        a->setCheckable(true);
        // Setting the mark does not emit triggered, so a filling never writes the setting back.
        a->setChecked(v.arvo == tila);
        a->setActionGroup(ryhmä);
        QObject::connect(a, &QAction::triggered, &valikko,
                         [arvo = v.arvo] { Asetus::aseta(Midivalikko::tilaAvain, raakaArvo(arvo)); });
    }
    // The submenu of split points is built only for the split mode; in another mode the stored
    // point stays as it was.
    if (tila != Midisyöttötila::jaettu)
        return;
    QMenu* jako = valikko.addMenu(tessivoteksti("Jakopiste"));
    jako->menuAction()->setObjectName(QStringLiteral("midi.jakopiste"));
    auto* jakoryhmä = new QActionGroup(jako);
    const int nykyinen = Midivalikko::tallennettuJakopiste();
    for (const Midivalikko::Jakopiste& p : Midivalikko::jakopisteet()) {
        QAction* a = jako->addAction(tessivoteksti("Jakopiste %1", p.nimi));
        a->setObjectName(QStringLiteral("midi.jakopiste.%1").arg(p.sävel));
        a->setCheckable(true);
        // A stored note that is not among the offered ones, such as 50, leaves the group with
        // nothing checked.
        a->setChecked(p.sävel == nykyinen);
        a->setActionGroup(jakoryhmä);
        QObject::connect(a, &QAction::triggered, jako, [sävel = p.sävel] { Asetus::aseta(Midivalikko::jakopisteAvain, sävel); });
    }
}

} // namespace

namespace Midivalikko {

QList<Jakopiste> jakopisteet()
{
    return {{48, tessivoteksti("c (pieni)")},
            {55, tessivoteksti("g (pieni)")},
            {60, tessivoteksti("c1 (keski-c)")},
            {67, QStringLiteral("g1")}};
}

QList<Syöttövaihtoehto> syöttövaihtoehdot(Ominaisuustaso taso, Midisyöttötila tila)
{
    QList<Syöttövaihtoehto> tulos{
        {tessivoteksti("Sävelet"), QStringLiteral("music.note"), Midisyöttötila::sävelet},
        {tessivoteksti("Soinnut"), QStringLiteral("square.stack"), Midisyöttötila::soinnut}};
    // With the split mode in force the option is offered even at a level that hides it; otherwise
    // the menu would show no checked mode.
    if (näkyvissä(Lisäominaisuus::midinJakotila, taso, nullptr) || tila == Midisyöttötila::jaettu)
        tulos.append({tessivoteksti("Vasen käsi soinnut, oikea melodia"), QStringLiteral("hands.and.sparkles"),
                      Midisyöttötila::jaettu});
    return tulos;
}

QString symboli(const QStringList& laitteet)
{
    return laitteet.isEmpty() ? QStringLiteral("pianokeys.inverse") : QStringLiteral("pianokeys");
}

QString ohjeteksti(const QStringList& laitteet)
{
    return laitteet.isEmpty() ? tessivoteksti("MIDI-kosketin: ei laitetta")
                              : tessivoteksti("MIDI-kosketin: %1", laitteet.join(QStringLiteral(", ")));
}

QString laiteotsikko(const QStringList& laitteet)
{
    return laitteet.isEmpty() ? tessivoteksti("Ei MIDI-laitetta") : tessivoteksti("Liitetyt laitteet");
}

Midisyöttötila tallennettuTila()
{
    return Asetus::valinta(Midivalikko::tilaAvain, Midisyöttötila::sävelet, raakaArvosta<Midisyöttötila>);
}

int tallennettuJakopiste()
{
    // Read as 64 bits and checked before narrowing, so a huge value cannot wrap into the range. 0
    // and 127 pass, while 128 and -1 give 60.
    const qint64 n = Asetus::kokonaisluku(Midivalikko::jakopisteAvain, 60);
    return n >= 0 && n <= 127 ? int(n) : 60;
}

QMenu* luo(Midikosketin& kosketin, QWidget* vanhempi)
{
    auto* valikko = new QMenu(QStringLiteral("MIDI"), vanhempi);
    valikko->setObjectName(QStringLiteral("editori.midi"));
    auto* komento = new QAction(valikko->title(), valikko);
    komento->setObjectName(QStringLiteral("editori.midi.komento"));
    valikko->setToolTipsVisible(true);
    // Holds kosketin by reference, so the keyboard must live as long as the menu can be refilled.
    const auto päivitä = [valikko, &kosketin] { täytä(*valikko, kosketin); };
    päivitä();
    // Filled anew from the event loop: a choice in the menu changes the
    // setting while its own action is still being triggered.
    if (MidiIlmoitin* ilmoitin = kosketin.ilmoitin())
        QObject::connect(ilmoitin, &MidiIlmoitin::laitteetChanged, valikko, päivitä, Qt::QueuedConnection);
    // The key is checked at once, but the filling is queued. With the menu as its context, a
    // filling still waiting when the menu is deleted is dropped.
    QObject::connect(
        &Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, valikko,
        [valikko, päivitä](const QString& avain) {
            if (avain == Midivalikko::tilaAvain || avain == Midivalikko::jakopisteAvain || avain == ominaisuustasonAvain)
                QMetaObject::invokeMethod(valikko, päivitä, Qt::QueuedConnection);
        });
    return valikko;
}

QAction* työkalukomento(const QMenu& valikko)
{
    // Null for a menu that has no such direct child; luo therefore adds the command before the
    // first filling.
    return valikko.findChild<QAction*>(QStringLiteral("editori.midi.komento"), Qt::FindDirectChildrenOnly);
}

} // namespace Midivalikko
