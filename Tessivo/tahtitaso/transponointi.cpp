// The transpose commands of the editor window.
#include "Tessivo/tahtitaso/transponointi.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/editorityokalut.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

QList<QAction*> lisääTransponointipainikkeet(QMenu* valikko,
                                             std::function<std::optional<Transponointitoiminto>()> toiminto,
                                             bool pikanäppäimet)
{
    struct Painike {
        const char* otsikko;
        const char* tunniste;
        int suunta;
    };
    const std::array<Painike, 2> painikkeet{{{"Puoli sävelaskelta ylös", "transponoi.ylos", 1},
                                             {"Puoli sävelaskelta alas", "transponoi.alas", -1}}};
    QList<QAction*> toiminnot;
    for (const Painike& p : painikkeet) {
        QAction* a = valikko->addAction(tessivoteksti(p.otsikko));
        a->setObjectName(QString::fromUtf8(p.tunniste));
        if (pikanäppäimet)
            a->setShortcut(Sovelluspikanäppäimet::transponoi(p.suunta));
        const int suunta = p.suunta;
        QObject::connect(a, &QAction::triggered, a, [toiminto, suunta] {
            // The action as it is at the press; none: nothing happens.
            if (const std::optional<Transponointitoiminto> t = toiminto(); t && t->suorita)
                t->suorita(suunta);
        });
        a->setEnabled(toiminto().has_value());
        toiminnot.append(a);
    }
    return toiminnot;
}

Transponointi::Transponointi(QWidget* ikkuna) : QObject(ikkuna), m_ikkuna(ikkuna)
{
}

std::optional<Transponointitoiminto> Transponointi::toiminto() const
{
    const QPointer<Editorityokalut> työkalut = m_ikkuna->findChild<Editorityokalut*>();
    if (!työkalut)
        return std::nullopt;
    if (const EditoriNauhoitus* nauhoitus = m_ikkuna->findChild<EditoriNauhoitus*>(); nauhoitus && nauhoitus->nauhoittaa())
        return std::nullopt;
    return Transponointitoiminto{[työkalut](long long n) {
        if (työkalut)
            työkalut->transponoi(n);
    }};
}

QMenu* Transponointi::lisääValikkoon(QMenu* muokkaa)
{
    muokkaa->addSeparator();
    QMenu* alivalikko = muokkaa->addMenu(tessivoteksti("Transponoi"));
    alivalikko->menuAction()->setObjectName(QStringLiteral("transponoi"));
    const QList<QAction*> painikkeet = lisääTransponointipainikkeet(alivalikko, [this] { return toiminto(); }, true);
    const auto päivitä = [this, painikkeet] {
        const bool käytettävissä = toiminto().has_value();
        for (QAction* a : painikkeet)
            a->setEnabled(käytettävissä);
    };
    // The shortcuts work with the menu closed, so their state follows the
    // window: a recording starting or ending, the song and the editor state.
    // The window makes its recorder after its menus: the watch begins once
    // the window is built. A shortcut pressed in between finds the action as
    // it is at the press.
    connect(muokkaa, &QMenu::aboutToShow, this, päivitä);
    connect(alivalikko, &QMenu::aboutToShow, this, päivitä);
    QMetaObject::invokeMethod(
        this,
        [this, päivitä] {
            if (const auto* nauhoitus = m_ikkuna->findChild<EditoriNauhoitus*>())
                connect(nauhoitus, &EditoriNauhoitus::nauhoittaaMuuttui, this, päivitä);
            if (const auto* dokumentti = m_ikkuna->findChild<Dokumentti*>())
                connect(dokumentti, &Dokumentti::kappaleMuuttui, this, päivitä);
            if (const auto* ohjain = m_ikkuna->findChild<EditoriOhjain*>())
                connect(ohjain, &EditoriOhjain::tilaMuuttui, this, päivitä);
            päivitä();
        },
        Qt::QueuedConnection);
    päivitä();
    return alivalikko;
}
