// The transpose commands of the editor window.
#include "Tessivo/tahtitaso/transponointi.h"

#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/transponointi.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/sovellus/dokumentti.h"

#include <QAction>
#include <QMenu>

QList<QAction*> lisääTransponointipainikkeet(QMenu* valikko,
                                             std::function<std::optional<Transponointitoiminto>()> toiminto,
                                             bool pikanäppäimet)
{
    struct Painike {
        const char* otsikko;
        const char* tunniste;
        int suunta;
        Qt::Key näppäin;
    };
    const std::array<Painike, 2> painikkeet{{{"Puoli sävelaskelta ylös", "transponoi.ylos", 1, Qt::Key_Up},
                                             {"Puoli sävelaskelta alas", "transponoi.alas", -1, Qt::Key_Down}}};
    QList<QAction*> toiminnot;
    for (const Painike& p : painikkeet) {
        QAction* a = valikko->addAction(tessivoteksti(p.otsikko));
        a->setObjectName(QString::fromUtf8(p.tunniste));
        if (pikanäppäimet)
            a->setShortcut(QKeySequence(Qt::ALT | Qt::CTRL | p.näppäin));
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

Transponointi::Transponointi(Dokumentti& dokumentti, QWidget* ikkuna)
    : QObject(ikkuna), m_dokumentti(dokumentti), m_ikkuna(ikkuna)
{
}

bool Transponointi::transponoi(long long puolisävelaskelta)
{
    try {
        m_dokumentti.asetaKappale(transponoituPuolisävelaskel(m_dokumentti.kappale(), puolisävelaskelta));
        return true;
    } catch (const Transponointivirhe&) {
        Vuorovaikutus::nykyinen().ilmoita(m_ikkuna, {tessivoteksti("Sävellajia ei voitu vaihtaa"),
                                                     tessivoteksti("Kaikki sävelet eivät mahtuisi sarvujen sävelalaan."),
                                                     std::nullopt});
        return false;
    }
}

std::optional<Transponointitoiminto> Transponointi::toiminto()
{
    if (m_estetty)
        return std::nullopt;
    return Transponointitoiminto{[this](long long n) { transponoi(n); }};
}

void Transponointi::asetaEstetty(bool estetty)
{
    if (estetty == m_estetty)
        return;
    m_estetty = estetty;
    Q_EMIT kaytettavyysMuuttui(!estetty);
}

QMenu* Transponointi::lisääValikkoon(QMenu* muokkaa)
{
    muokkaa->addSeparator();
    QMenu* alivalikko = muokkaa->addMenu(tessivoteksti("Transponoi"));
    alivalikko->menuAction()->setObjectName(QStringLiteral("transponoi"));
    const QList<QAction*> painikkeet = lisääTransponointipainikkeet(alivalikko, [this] { return toiminto(); }, true);
    for (QAction* a : painikkeet)
        connect(this, &Transponointi::kaytettavyysMuuttui, a, &QAction::setEnabled);
    return alivalikko;
}
