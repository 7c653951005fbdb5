/*
 * Finds the bar being worked on, asks for an explanation of its length and shows the result as one
 * line of text. The function works out the text from song and editor state alone; the widget only
 * receives it, and stays hidden as long as there is none.
 */
#include "Tessivo/editori/kestohuomautus.h"

#include "SarvuYdin/malli/tahdinpituus.h"
#include "Tessivo/editori/merkkikuvat.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

std::optional<QString> kestohuomautus(const Kappale& kappale, const Muokkaustila& tila)
{
    const Kappale näkymä = kappale.vaihdettu(tila.raita);
    if (näkymä.tahdit.isEmpty())
        return std::nullopt;
    int tahti = 0;
    // The selection goes before the cursor. Its bar index is taken as it stands, so the range
    // check below is what protects the lookup from an index left over from a longer song.
    if (tila.valittu)
        tahti = tila.valittu->tahti;
    else if (tila.kohdistin)
        tahti = rajattu(näkymä, *tila.kohdistin).tahti;
    else
        return std::nullopt;
    if (tahti < 0 || tahti >= näkymä.tahdit.size())
        return std::nullopt;
    const std::optional<QString> selitys = kestoselitys(näkymä, tahti);
    if (!selitys)
        return std::nullopt;
    return näkymä.tahdinNimi(tahti) + QStringLiteral(": ") + *selitys;
}

Kestohuomautusrivi::Kestohuomautusrivi(QWidget* vanhempi)
    : QWidget(vanhempi), m_merkki(new QLabel), m_teksti(new QLabel)
{
    setObjectName(QStringLiteral("editori.kestohuomautus"));
    auto* asettelu = new QHBoxLayout(this);
    asettelu->setContentsMargins(12, 4, 12, 4);
    QFont fontti = m_teksti->font();
    fontti.setPointSizeF(fontti.pointSizeF() * 0.92);
    m_teksti->setFont(fontti);
    m_teksti->setTextFormat(Qt::PlainText);
    const int koko = QFontMetrics(fontti).height();
    m_merkki->setPixmap(varoitusmerkki(koko, devicePixelRatioF()));
    m_merkki->setAccessibleName(QString());
    asettelu->addWidget(m_merkki);
    asettelu->addWidget(m_teksti, 1);
    m_teksti->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    hide();
}

void Kestohuomautusrivi::paivita(const std::optional<QString>& teksti)
{
    // Visibility is set before the early return. An unchanged text therefore ends here without
    // being announced a second time.
    setVisible(teksti.has_value());
    const QString uusi = teksti.value_or(QString());
    if (uusi == m_teksti->text())
        return;
    m_teksti->setText(uusi);
    setAccessibleName(uusi);
    // Qt 6.4 has no announcement event: a changed name of the visible line
    // is what screen readers read out.
    if (teksti && QAccessible::isActive()) {
        // The name must already be the new one when the event goes out, since a screen reader asks
        // the widget for it in response.
        QAccessibleEvent muutos(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&muutos);
    }
}

QString Kestohuomautusrivi::teksti() const
{
    return m_teksti->text();
}
