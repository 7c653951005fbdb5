/*
 * Keeps a pool of child labels matched one to one, by position, with the spoken areas: the count
 * is evened out first, then each label gets its place and name.
 */
#include "Tessivo/perusta/puhealueet.h"

#include <QLabel>

void Puhealueet::aseta(const QList<Nuotit::Saavutettava>& alueet, QPointF siirto)
{
    while (m_elementit.size() > alueet.size())
        delete m_elementit.takeLast();
    while (m_elementit.size() < alueet.size()) {
        // An empty label: the screen reader's static text, drawing nothing.
        auto* elementti = new QLabel(&m_isäntä);
        elementti->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a widget already on screen stays hidden until shown.
        elementti->show();
        m_elementit.append(elementti);
    }
    for (qsizetype i = 0; i < alueet.size(); ++i) {
        QWidget* elementti = m_elementit.at(i);
        elementti->setGeometry(alueet.at(i).alue.translated(siirto).toAlignedRect());
        if (elementti->accessibleName() != alueet.at(i).nimi)
            elementti->setAccessibleName(alueet.at(i).nimi);
    }
}

void Puhealueet::asetaSivu(const std::optional<Nuottisivu>& sivu, QPointF siirto)
{
    // Without a page, the empty name and list clear what the previous page left.
    m_isäntä.setAccessibleName(sivu ? sivu->otsikko() : QString());
    aseta(sivu ? sivu->saavutettavat() : QList<Nuotit::Saavutettava>(), siirto);
}
