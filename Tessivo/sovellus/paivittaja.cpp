/*
 * Keeps the one updater object of the process and builds the settings group on top of it. The
 * switch and the button read their first state from that object and pass the user's actions back
 * to it through signals.
 */
#include "Tessivo/sovellus/paivittaja.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Paivittaja& Paivittaja::jaettu()
{
    // Nothing here deletes it, so references and connections to it hold until the process ends.
    static Paivittaja* päivittäjä = new Paivittaja;
    return *päivittäjä;
}

void Paivittaja::asetaTarkistaAutomaattisesti(bool päällä)
{
    // An unchanged value returns before the signal, so a listener that writes it back starts no
    // loop.
    if (päällä == m_automaattisesti)
        return;
    m_automaattisesti = päällä;
    Q_EMIT tarkistaAutomaattisestiMuuttui(päällä);
}

PaivitysAsetukset::PaivitysAsetukset(QWidget* vanhempi) : QGroupBox(tessivoteksti("Päivitykset"), vanhempi)
{
    Paivittaja& päivittäjä = Paivittaja::jaettu();
    auto* asettelu = new QVBoxLayout(this);

    // Made without a parent: addWidget gives it to the group, which then deletes it.
    auto* automaattisesti = new QCheckBox(tessivoteksti("Tarkista päivitykset automaattisesti"));
    automaattisesti->setObjectName(QStringLiteral("asetukset.paivitykset.automaattisesti"));
    // Set before the connect, so the starting state does not call the setter.
    automaattisesti->setChecked(päivittäjä.tarkistaAutomaattisesti());
    automaattisesti->setEnabled(Paivittaja::onMaaritetty());
    connect(automaattisesti, &QCheckBox::toggled, &päivittäjä, &Paivittaja::asetaTarkistaAutomaattisesti);
    asettelu->addWidget(automaattisesti);

    auto* painike = new QPushButton(tessivoteksti("Tarkista päivitykset…"));
    painike->setObjectName(QStringLiteral("asetukset.paivitykset.tarkista"));
    painike->setEnabled(päivittäjä.voiTarkistaa());
    connect(&päivittäjä, &Paivittaja::voiTarkistaaMuuttui, painike, &QWidget::setEnabled);
    connect(painike, &QPushButton::clicked, &päivittäjä, &Paivittaja::tarkistaNyt);
    asettelu->addWidget(painike, 0, Qt::AlignLeft);

    auto* selitys = new QLabel(tessivoteksti("Tessivo päivittyy järjestelmän pakettienhallinnan kautta."));
    selitys->setWordWrap(true);
    asettelu->addWidget(selitys);
}
