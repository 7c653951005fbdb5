/*
 * Wraps the block's texts once, when it is made, so that measuring and painting read the same text
 * blocks. The credit line and the part's name stand under the title, and korkeus() and piirrä()
 * must count the same gaps.
 */
#include "SarvuPiirto/piirto/otsikkolohko.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/varit.h"

#include <algorithm>

Otsikkolohko::Otsikkolohko(const Kappale& kappale, const std::optional<QString>& alaotsikko, double leveys)
    : m_otsikko(näytettäväOtsikko(kappale.nimi), fontti(Kirjasin::serif, 24), leveys, otsikonRivit)
{
    if (const std::optional<QString> tekijät = kappale.tekijärivi())
        m_tekijät.emplace(*tekijät, fontti(Kirjasin::serif, 12, QFont::Normal, true), leveys, muidenRivit);
    if (alaotsikko && !alaotsikko->isEmpty())
        m_alaotsikko.emplace(*alaotsikko, fontti(Kirjasin::serif, 12, QFont::Bold), leveys, muidenRivit);
}

double Otsikkolohko::korkeus() const
{
    double h = m_otsikko.korkeus();
    for (const std::optional<Tekstilohko>* lohko : {&m_tekijät, &m_alaotsikko})
        if (*lohko)
            h += väli + (*lohko)->korkeus();
    // The minimum is taken before the space below: texts 30 high give 58 + 14 = 72, texts 70 high
    // give 84.
    return std::max(h, vähintään) + alapuolella;
}

void Otsikkolohko::piirrä(QPainter& piirtäjä, QPointF kohta) const
{
    const QColor muste = Piirtovärit::muste();
    m_otsikko.piirrä(piirtäjä, kohta, muste);
    double y = kohta.y() + m_otsikko.korkeus();
    if (m_tekijät) {
        QColor väri = muste;
        väri.setAlphaF(0.7f);
        m_tekijät->piirrä(piirtäjä, QPointF(kohta.x(), y + väli), väri);
        y += väli + m_tekijät->korkeus();
    }
    // Without a credit line y is still the title's lower edge, so the name moves up.
    if (m_alaotsikko)
        m_alaotsikko->piirrä(piirtäjä, QPointF(kohta.x(), y + väli), muste);
}
