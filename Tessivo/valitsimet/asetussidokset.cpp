/*
 * Ties a control to a settings key in both directions: the stored value is shown first, then the
 * control's own signal writes the key, and a change of the key shows the stored value again.
 * Signals are blocked while a value is shown, so showing never writes back.
 */
#include "Tessivo/valitsimet/asetussidokset.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

void sidoValintaruutu(QAbstractButton* ruutu, const QString& avain, bool oletus)
{
    ruutu->setCheckable(true);
    const auto näytä = [ruutu, avain, oletus] {
        const QSignalBlocker esto(ruutu);
        ruutu->setChecked(Asetus::totuusarvo(avain, oletus));
    };
    näytä();
    QObject::connect(ruutu, &QAbstractButton::toggled, ruutu, [avain](bool päällä) { Asetus::aseta(avain, päällä); });
    seuraaAsetuksia(ruutu, {avain}, näytä);
}

void sidoValikko(QComboBox* valikko, const QString& avain, std::function<QVariant()> luettu)
{
    const auto näytä = [valikko, luettu] {
        const QSignalBlocker esto(valikko);
        // findData gives -1 for a value no item carries, which clears the selection.
        valikko->setCurrentIndex(valikko->findData(luettu()));
    };
    näytä();
    QObject::connect(valikko, &QComboBox::currentIndexChanged, valikko, [valikko, avain](int indeksi) {
        if (indeksi >= 0)
            Asetus::aseta(avain, valikko->itemData(indeksi));
    });
    seuraaAsetuksia(valikko, {avain}, näytä);
}
