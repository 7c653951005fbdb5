/*
 * Creates a picker and a check box and leaves the reading, writing and following of their values
 * to the shared bindings. The one rule added here enables the check box by the stored number, not
 * by the picker's index, so it also holds for a number that no item carries, such as 2.
 */
#include "Tessivo/valitsimet/tahtejarivillavalinta.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/valitsimet/asetusseuranta.h"
#include "Tessivo/valitsimet/asetussidokset.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
// Serves both the picker and the enabling rule: with nothing stored the picker shows "Vähintään
// 4", and as 4 is at least 2 the check box is enabled.
constexpr qint64 oletusmäärä = 4;
}

TahtejaRivillaValinta::TahtejaRivillaValinta(QWidget* isäntä)
    : QObject(isäntä), m_valitsin(new QComboBox(isäntä)), m_tasaiset(new QCheckBox(tessivoteksti("Tasaiset rivit"), isäntä))
{
    using namespace Asetteluasetukset;
    m_valitsin->setObjectName(tahtejaRivillaAvain);
    m_valitsin->setAccessibleName(tessivoteksti("Tahteja rivillä"));
    m_valitsin->addItem(tessivoteksti("Vapaa"), 0);
    m_valitsin->addItem(tessivoteksti("Vähintään 3"), 3);
    m_valitsin->addItem(tessivoteksti("Vähintään 4"), 4);
    m_tasaiset->setObjectName(tasaisetRivitAvain);
    sidoValikko(m_valitsin, tahtejaRivillaAvain,
                [] { return QVariant(qlonglong(Asetus::kokonaisluku(tahtejaRivillaAvain, oletusmäärä))); });
    sidoValintaruutu(m_tasaiset, tasaisetRivitAvain, true);
    // Even lines mean something only with a number of bars; the stored value stays.
    const auto käytettävissä = [this] {
        m_tasaiset->setEnabled(Asetus::kokonaisluku(tahtejaRivillaAvain, oletusmäärä) >= 2);
    };
    käytettävissä();
    seuraaAsetuksia(this, {tahtejaRivillaAvain}, käytettävissä);
}
