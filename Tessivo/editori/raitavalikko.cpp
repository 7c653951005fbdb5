/*
 * Builds the track menus from the current song and turns each choice into a call on
 * Raitatoiminnot. The toolbar menu empties and refills itself when it is about to show, and fills
 * one submenu per track through the same function that serves a separate track menu. The items
 * carry the track's index as it was at filling time, which is why a menu must be refilled after
 * the tracks change. Enabled states mirror the limits that the actions check again themselves.
 */
#include "Tessivo/editori/raitavalikko.h"

#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"

#include <QActionGroup>
#include <QIcon>
#include <QLocale>
#include <cmath>

namespace {

QIcon kuvake(const char* nimi)
{
    return QIcon::fromTheme(QString::fromLatin1(nimi));
}

} // namespace

QString voimakkuusteksti(double voimakkuus)
{
    // A volume that is not finite shows as 100, and others are first held to 0–1: 1.7 gives 100,
    // −0.2 gives 0 and 0.756 gives 76.
    const double prosentti = std::isfinite(voimakkuus) ? std::clamp(voimakkuus, 0.0, 1.0) * 100 : 100;
    return tessivoteksti("%1 %", QLocale().toString(int(std::lround(prosentti))));
}

void täytäRaitaValikko(QMenu& valikko, const Raitatoiminnot& toiminnot, int raita)
{
    const Kappale& kappale = toiminnot.kappale();
    const int raitoja = kappale.raitoja();
    // The lambdas copy `toiminnot`, so the caller's object need not outlive this call; the copy
    // still refers to the same document, controller and marks, which must outlive the menu.
    valikko.addAction(kuvake("document-edit"), tessivoteksti("Nimeä…"), &valikko,
                      [toiminnot, raita] { toiminnot.pyydäNimeäminen(raita); });

    QMenu* soittimet = valikko.addMenu(kuvake("audio-card"), tessivoteksti("Soitin"));
    soittimet->menuAction()->setObjectName(QStringLiteral("raita-soitin"));
    // The group is exclusive by default, so checking one instrument unchecks the others.
    auto* soitinryhmä = new QActionGroup(soittimet);
    const Soitin valittuSoitin = kappale.raidanSoitin(raita);
    for (const auto& [soitin, raaka] : Raakaarvot<Soitin>::arvot) {
        QAction* a = soittimet->addAction(nimi(soitin), &valikko,
                                          [toiminnot, raita, s = soitin] { toiminnot.asetaSoitin(raita, s); });
        a->setObjectName(QStringLiteral("raita-soitin.") + QString::fromUtf8(raaka));
        a->setCheckable(true);
        a->setChecked(soitin == valittuSoitin);
        soitinryhmä->addAction(a);
    }

    QMenu* voimakkuudet = valikko.addMenu(kuvake("audio-volume-medium"), tessivoteksti("Voimakkuus"));
    voimakkuudet->menuAction()->setObjectName(QStringLiteral("raita-voimakkuus"));
    auto* voimakkuusryhmä = new QActionGroup(voimakkuudet);
    // A stored volume that is none of the choices shows none as chosen.
    voimakkuusryhmä->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const double nykyinen = kappale.raidanVoimakkuus(raita);
    for (const double v : Kappale::voimakkuusvaihtoehdot()) {
        QAction* a = voimakkuudet->addAction(voimakkuusteksti(v), &valikko,
                                             [toiminnot, raita, v] { toiminnot.asetaVoimakkuus(raita, v); });
        a->setCheckable(true);
        // Volumes are floating-point numbers, so a choice counts as the current one within a tiny
        // tolerance instead of by exact equality.
        a->setChecked(std::fabs(v - nykyinen) < 1e-9);
        voimakkuusryhmä->addAction(a);
    }

    valikko.addSeparator();
    QAction* ylös = valikko.addAction(kuvake("go-up"), tessivoteksti("Siirrä ylös"), &valikko,
                                      [toiminnot, raita] { toiminnot.siirrä(raita, -1); });
    ylös->setObjectName(QStringLiteral("raita-ylos"));
    // Track 0 is the melody and keeps its place, so track 1 cannot go up either. With four tracks,
    // 2 and 3 can go up, and 1 and 2 can go down.
    ylös->setEnabled(raita >= 2);
    QAction* alas = valikko.addAction(kuvake("go-down"), tessivoteksti("Siirrä alas"), &valikko,
                                      [toiminnot, raita] { toiminnot.siirrä(raita, 1); });
    alas->setObjectName(QStringLiteral("raita-alas"));
    alas->setEnabled(raita > 0 && raita < raitoja - 1);
    valikko.addSeparator();
    QAction* poisto = valikko.addAction(kuvake("edit-delete"), tessivoteksti("Poista raita"), &valikko,
                                        [toiminnot, raita] { toiminnot.pyydäPoisto(raita); });
    poisto->setObjectName(QStringLiteral("raita-poista"));
    poisto->setEnabled(raita > 0);
}

Raitavalikko::Raitavalikko(const Raitatoiminnot& toiminnot, QWidget* vanhempi)
    : QMenu(tessivoteksti("Raidat"), vanhempi), m_toiminnot(toiminnot)
{
    setObjectName(QStringLiteral("editori.raidat"));
    setIcon(kuvake("view-list-details"));
    menuAction()->setObjectName(QStringLiteral("editori.raidat.valikko"));
    menuAction()->setToolTip(tessivoteksti("Raidat"));
    connect(this, &QMenu::aboutToShow, this, &Raitavalikko::tayta);
    // Filled once here as well, so the actions exist before the menu is first opened.
    tayta();
}

void Raitavalikko::tayta()
{
    // clear() leaves the submenus in place because they are child widgets of this menu; without
    // the loop below they would pile up with each opening.
    clear();
    // The track submenus of the last opening go with their actions.
    for (QMenu* vanha : findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        vanha->deleteLater();
    // Only a reference, but the lambdas below capture it by value and so each hold their own copy.
    const Raitatoiminnot& t = m_toiminnot;
    QAction* lisää = addAction(kuvake("list-add"), tessivoteksti("Lisää raita"), this, [t] { t.lisääRaita(); });
    lisää->setObjectName(QStringLiteral("raita-lisää"));
    lisää->setEnabled(t.voiLisätäRaitoja(1));
    QAction* rummut =
        addAction(kuvake("media-playlist-shuffle"), tessivoteksti("Lisää rumpukomppi"), this, [t] { t.lisääRumpukomppi(); });
    rummut->setObjectName(QStringLiteral("raita-rummut"));
    rummut->setEnabled(t.voiLisätäRaitoja(3));
    const int raitoja = t.kappale().raitoja();
    // A song with a single track gets only the two adding items and no submenu.
    if (raitoja < 2)
        return;
    addSeparator();
    for (int k = 0; k < raitoja; ++k) {
        // The name as written: "&" is no mnemonic mark.
        QString otsikko = t.kappale().raidanNimi(k);
        otsikko.replace(u'&', QStringLiteral("&&"));
        QMenu* raita = addMenu(otsikko);
        raita->menuAction()->setObjectName(QStringLiteral("raita-valikko-") + QString::number(k));
        täytäRaitaValikko(*raita, t, k);
    }
}
