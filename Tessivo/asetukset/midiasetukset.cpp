/*
 * Builds two group boxes for the settings form, one for the key sound and one for the MIDI
 * keyboard. The input picker writes the stored mode, and a change of that mode or of the feature
 * level refills the picker and shows or hides the split point row.
 */
#include "Tessivo/asetukset/midiasetukset.h"

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/midi/midivalikko.h"
#include "Tessivo/valitsimet/asetusseuranta.h"
#include "Tessivo/valitsimet/asetussidokset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSignalBlocker>

namespace {

const QString äänipalauteavain = QStringLiteral("äänipalaute");

} // namespace

QGroupBox* ääniosio(QWidget* vanhempi)
{
    auto* laatikko = new QGroupBox(tessivoteksti("Ääni"), vanhempi);
    auto* lomake = new QFormLayout(laatikko);
    auto* ruutu = new QCheckBox(tessivoteksti("Koskettimen äänipalaute"), laatikko);
    sidoValintaruutu(ruutu, äänipalauteavain, true);
    // Only the user's change reaches the sound output; showing the window does not.
    QObject::connect(ruutu, &QCheckBox::clicked, ruutu, [](bool päällä) { Äänipalaute::jaettu().asetaPäällä(päällä); });
    lomake->addRow(ruutu);
    return laatikko;
}

QGroupBox* midiosio(QWidget* vanhempi)
{
    auto* laatikko = new QGroupBox(tessivoteksti("MIDI-kosketin"), vanhempi);
    auto* lomake = new QFormLayout(laatikko);
    lomake->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    auto* syöttö = new QComboBox(laatikko);
    lomake->addRow(tessivoteksti("Syöttö"), syöttö);
    auto* jakopiste = new QComboBox(laatikko);
    for (const Midivalikko::Jakopiste& p : Midivalikko::jakopisteet())
        jakopiste->addItem(p.nimi, p.sävel);
    sidoValikko(jakopiste, Midivalikko::jakopisteAvain, [] { return Midivalikko::tallennettuJakopiste(); });
    lomake->addRow(tessivoteksti("Jakopiste"), jakopiste);

    // The options depend on the feature level and the mode in force: filled anew when either changes.
    const auto täytä = [syöttö, lomake, jakopiste] {
        // The mode is read once per fill, so the options, the selection and the row's visibility
        // agree.
        const Midisyöttötila tila = Midivalikko::tallennettuTila();
        // clear() and the first addItem() both change the current index, to -1 and then 0.
        // Unblocked, the second would store the first option as the user's mode.
        const QSignalBlocker esto(syöttö);
        syöttö->clear();
        for (const Midivalikko::Syöttövaihtoehto& v : Midivalikko::syöttövaihtoehdot(tallennettuOminaisuustaso(), tila))
            syöttö->addItem(v.teksti, raakaArvo(v.arvo));
        syöttö->setCurrentIndex(syöttö->findData(raakaArvo(tila)));
        // The row is only hidden, so the picker keeps its items and selection.
        lomake->setRowVisible(jakopiste, tila == Midisyöttötila::jaettu);
    };
    täytä();
    QObject::connect(syöttö, &QComboBox::currentIndexChanged, syöttö, [syöttö](int indeksi) {
        // Index -1 means no selection and has no data to store.
        if (indeksi >= 0)
            Asetus::aseta(Midivalikko::tilaAvain, syöttö->itemData(indeksi));
    });
    seuraaAsetuksia(syöttö, {Midivalikko::tilaAvain, ominaisuustasonAvain}, täytä);
    return laatikko;
}
