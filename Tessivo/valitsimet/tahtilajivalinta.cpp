/*
 * Holds the chosen time signature apart from the offered ones and rebuilds the rows whenever the
 * choice or the level is set. A row number is an index into m_valinnat, so the list and the rows
 * must be filled together.
 */
#include "Tessivo/valitsimet/tahtilajivalinta.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QSignalBlocker>

TahtilajiValinta::TahtilajiValinta(QWidget* vanhempi) : QComboBox(vanhempi)
{
    setObjectName(QStringLiteral("asetukset.tahtilaji"));
    setAccessibleName(tessivoteksti("Tahtilaji"));
    täytä();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int indeksi) {
        if (indeksi < 0 || indeksi >= m_valinnat.size())
            return;
        m_tahtilaji = m_valinnat.at(indeksi);
        Q_EMIT valittu(m_tahtilaji);
    });
}

void TahtilajiValinta::asetaTahtilaji(const Tahtilaji& tahtilaji)
{
    m_tahtilaji = tahtilaji;
    täytä();
}

void TahtilajiValinta::asetaTaso(Ominaisuustaso taso)
{
    m_taso = taso;
    täytä();
}

void TahtilajiValinta::täytä()
{
    // Adding the first item to an empty box selects it; unblocked, the handler would overwrite
    // m_tahtilaji with that item before the last line looks it up.
    const QSignalBlocker esto(this);
    m_valinnat = valittavatTahtilajit(m_taso, m_tahtilaji);
    clear();
    for (const Tahtilaji& t : m_valinnat)
        addItem(t.nimi());
    setCurrentIndex(int(m_valinnat.indexOf(m_tahtilaji)));
}
