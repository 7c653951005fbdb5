// The bars-per-line controls as menu items.
#include "Tessivo/valitsimet/tahtejarivillavalikko.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/asetteluasetukset.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QActionGroup>
#include <QMenu>

namespace {
// The same fallback as in tahtejarivillavalinta.cpp; if the two differed, the menu and the picker
// would show different numbers while none is stored.
constexpr qint64 oletusmäärä = 4;
}

void lisääTahtejaRivillaValikkoon(QMenu* valikko)
{
    using namespace Asetteluasetukset;
    valikko->addSeparator();
    QMenu* määrä = valikko->addMenu(tessivoteksti("Tahteja rivillä"));
    määrä->menuAction()->setObjectName(tahtejaRivillaAvain);
    auto* ryhmä = new QActionGroup(määrä);
    ryhmä->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QList<std::pair<QAction*, qint64>> valinnat;
    for (const auto& [teksti, arvo] : {std::pair{"Vapaa", qint64(0)}, std::pair{"Vähintään 3", qint64(3)},
                                       std::pair{"Vähintään 4", qint64(4)}}) {
        QAction* a = määrä->addAction(tessivoteksti(teksti));
        a->setCheckable(true);
        a->setActionGroup(ryhmä);
        a->setObjectName(tahtejaRivillaAvain + u'.' + QString::number(arvo));
        // triggered does not fire on setChecked, unlike toggled, so päivitä can set the checks
        // without writing the setting back and needs no signal blocker.
        QObject::connect(a, &QAction::triggered, a, [arvo = arvo] { Asetus::aseta(tahtejaRivillaAvain, arvo); });
        valinnat.append({a, arvo});
    }
    QAction* tasaiset = valikko->addAction(tessivoteksti("Tasaiset rivit"));
    tasaiset->setObjectName(tasaisetRivitAvain);
    tasaiset->setCheckable(true);
    QObject::connect(tasaiset, &QAction::triggered, tasaiset, [](bool päällä) { Asetus::aseta(tasaisetRivitAvain, päällä); });

    // Brings both controls into line with the store. With 3 stored, the second item is checked and
    // even lines can be switched; with 0, "Vapaa" is checked and the switch is disabled but still
    // shows its stored value.
    const auto päivitä = [valinnat, tasaiset] {
        const qint64 nyt = Asetus::kokonaisluku(tahtejaRivillaAvain, oletusmäärä);
        // A stored number that is no item checks none and stays stored.
        for (const auto& [a, arvo] : valinnat)
            a->setChecked(arvo == nyt);
        tasaiset->setChecked(Asetus::totuusarvo(tasaisetRivitAvain, true));
        tasaiset->setEnabled(nyt >= 2);
    };
    päivitä();
    // The submenu is the context, so the following ends with it. The callback holds plain pointers
    // to actions of the submenu and of `valikko`, which must not be deleted earlier.
    seuraaAsetuksia(määrä, {tahtejaRivillaAvain, tasaisetRivitAvain}, päivitä);
}
