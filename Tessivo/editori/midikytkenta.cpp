/*
 * Connects the MIDI keyboard, the recording of takes and their menu to an editor window. kytke
 * creates the parts and ties them together with signals and with functions that hold references to
 * the song, the page and the layout, so those must live as long as the functions can be called.
 * The start or end of a take is one signal that switches both the overlay and the record command.
 * ennenSulkemista looks the recorder up again among the window's direct children, so it has to
 * stay one.
 */
#include "Tessivo/editori/midikytkenta.h"

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/midiilmoitin.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/editori/editorimidi.h"
#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/midi/midivalikko.h"
#include "Tessivo/midi/nauhoituskerros.h"
#include "Tessivo/midi/nauhoituspainike.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QFrame>
#include <QPointer>
#include <memory>

namespace {

// Makes the editor the keyboard's receiver every time the window is shown.
class Näyttövahti final : public QObject {
public:
    // The watched window is also the parent, which is what eventFilter compares with and what
    // deletes the watcher.
    Näyttövahti(QObject& ikkuna, EditoriMidi& midi) : QObject(&ikkuna), m_midi(midi) { ikkuna.installEventFilter(this); }

    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        if (kohde == parent() && tapahtuma->type() == QEvent::Show)
            m_midi.vastaanota(Midikosketin::jaettu());
        // False lets the window handle its own Show event.
        return false;
    }

private:
    EditoriMidi& m_midi;
};

} // namespace

namespace Midikytkentä {

void kytke(QMainWindow& ikkuna, Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu,
           QBoxLayout& alaosa)
{
    Äänipalaute& ääni = Äänipalaute::jaettu();
    auto* midi = new EditoriMidi(dokumentti, ohjain, &ikkuna);
    kytkeMidiäänet(*midi, ääni);
    new Näyttövahti(ikkuna, *midi);

    auto* nauhoitus = new EditoriNauhoitus(dokumentti, ohjain, ääni, &Midikosketin::jaettu(), &ikkuna);
    nauhoitus->asetaYhteydet({
        .soita = [&ääni](int m, const std::optional<Raitatieto>& r) { ääni.soita(m, r ? &*r : nullptr); },
        .päästä = [&ääni](int m) { ääni.päästä(m); },
        .pysäytäToisto =
            [&sivu] {
                // The player is looked up at each call, so a page that has none, or gets one
                // later, needs no care here.
                if (EditoriToisto* toisto = sivu.findChild<EditoriToisto*>(); toisto && toisto->soi())
                    toisto->pysäytäToisto();
            },
        .fokusoiSivu = [&sivu] { sivu.setFocus(); },
    });
    QObject::connect(nauhoitus, &EditoriNauhoitus::ilmoitus, &ikkuna,
                     [&ikkuna](const QString& otsikko, const QString& teksti) {
                         Vuorovaikutus::nykyinen().ilmoita(&ikkuna, {otsikko, teksti});
                     });

    // The recording overlay under the page while a take runs. It goes
    // later: the take may end from its own stop button.
    const auto kerros = std::make_shared<QPointer<Nauhoituskerros>>();
    // The shared QPointer outlasts this call and turns null when the overlay is deleted, by
    // whichever owner, so the next signal never touches a dead widget.
    QObject::connect(nauhoitus, &EditoriNauhoitus::nauhoittaaMuuttui, &ikkuna,
                     [nauhoitus, kerros, &alaosa, &dokumentti](bool käynnissä) {
                         if (*kerros) {
                             (*kerros)->hide();
                             (*kerros)->deleteLater();
                         }
                         // The overlay takes the take's model by reference, so none is made
                         // without a model.
                         if (käynnissä && nauhoitus->malli()) {
                             *kerros = new Nauhoituskerros(*nauhoitus->malli(), dokumentti.kappale().tahtilaji);
                             alaosa.addWidget(*kerros);
                         }
                     });

    // The MIDI menu, and in it the record command while a keyboard is
    // connected and no take runs.
    Midikosketin& kosketin = Midikosketin::jaettu();
    QMenu* valikko = Midivalikko::luo(kosketin, &ikkuna);
    // The song and the stored input mode are passed as functions, so the button gets the values of
    // the moment it asks, not those of the window's construction.
    auto* painike = new Nauhoituspainike(
        [&dokumentti] { return dokumentti.kappale(); },
        [] { return Midivalikko::tallennettuTila() == Midisyöttötila::jaettu; },
        [nauhoitus](const Nauhoitusohjain::Asetukset& asetukset) { nauhoitus->aloitaNauhoitus(asetukset); }, &ikkuna);
    QAction* nauhoita = painike->komento();
    // The action joins the menu only when that is first opened; on the window it is registered
    // from the start, as any shortcut of it would need.
    ikkuna.addAction(nauhoita);
    // Gone with its popover when the last keyboard goes or a take starts.
    const auto näytäKomento = [nauhoita, nauhoitus, painike, &kosketin] {
        const bool tarjolla = !kosketin.laitteet().isEmpty() && !nauhoitus->nauhoittaa();
        nauhoita->setVisible(tarjolla);
        if (!tarjolla && painike->popover())
            painike->popover()->close();
    };
    // The signals below tell of later changes only, so a keyboard connected already is taken into
    // account here.
    näytäKomento();
    QObject::connect(nauhoitus, &EditoriNauhoitus::nauhoittaaMuuttui, nauhoita, näytäKomento);
    // Without a notifier the command is updated just by the starts and ends of takes.
    if (MidiIlmoitin* ilmoitin = kosketin.ilmoitin())
        QObject::connect(ilmoitin, &MidiIlmoitin::laitteetChanged, nauhoita, näytäKomento);
    QObject::connect(valikko, &QMenu::aboutToShow, valikko, [valikko, nauhoita] {
        // Checked at every opening: a menu that still holds the command gets no second one, and a
        // menu that has lost it gets it back with its separator.
        if (!valikko->actions().contains(nauhoita)) {
            valikko->addSeparator();
            valikko->addAction(nauhoita);
        }
    });
    QMenuBar* palkki = ikkuna.menuBar();
    // The help menu is found by its object name and stays after this one; if there is none, the
    // MIDI menu goes to the end of the bar.
    QMenu* ohje = palkki->findChild<QMenu*>(QStringLiteral("valikko.ohjevalikko"));
    if (ohje)
        palkki->insertMenu(ohje->menuAction(), valikko);
    else
        palkki->addMenu(valikko);
}

void ennenSulkemista(QMainWindow& ikkuna)
{
    // The recorder is null if kytke has not run for this window, and there is nothing to end then.
    if (EditoriNauhoitus* nauhoitus = ikkuna.findChild<EditoriNauhoitus*>(QString(), Qt::FindDirectChildrenOnly))
        nauhoitus->lopetaNauhoitus();
}

} // namespace Midikytkentä
