/*
 * Shows the guide in a browser, or a notice when no guide fits the language. The constructor
 * settles this once, and a null `m_selain` marks the notice from then on. The language and root
 * are kept so that later page changes search the same guide.
 */
#include "Tessivo/ohje/ohjenakyma.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/ohje/ohjekansio.h"
#include "Tessivo/ohje/ohjeselain.h"

#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

OhjeNakyma::OhjeNakyma(const std::optional<QString>& kieli, const QString& juuri,
                       const std::optional<QString>& ankkuri, QWidget* vanhempi)
    : QWidget(vanhempi), m_kieli(kieli), m_juuri(juuri)
{
    setObjectName(QStringLiteral("ohje"));
    setWindowTitle(tessivoteksti("Tessivon ohje"));
    setMinimumSize(520, 480);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<QUrl> sivu = Ohjekansio::sivunOsoite(ankkuri, kieli, juuri)) {
        // The browser needs the root before its first page, since it refuses any source outside
        // that folder.
        m_selain = new Ohjeselain(juuri, this);
        m_selain->setSource(*sivu);
        asettelu->addWidget(m_selain);
        return;
    }
    auto* kuvake = new QLabel(this);
    kuvake->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    kuvake->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    auto* puuttuu = new QLabel(tessivoteksti("Ohjetta ei löydy"), this);
    puuttuu->setObjectName(QStringLiteral("ohje.puuttuu"));
    puuttuu->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont iso = puuttuu->font();
    iso.setPointSizeF(iso.pointSizeF() * 1.4);
    iso.setBold(true);
    puuttuu->setFont(iso);
    // Equal stretch, with the icon aligned down and the text up, brings the two together at the
    // middle of the window.
    asettelu->addWidget(kuvake, 1);
    asettelu->addWidget(puuttuu, 1);
}

void OhjeNakyma::näytäSivu(const QString& sivu)
{
    if (!m_selain)
        return;
    // No anchor is passed, so the page opens without a jump to a section.
    if (const std::optional<QUrl> osoite = Ohjekansio::sivunOsoite({}, m_kieli, m_juuri, sivu))
        m_selain->setSource(*osoite);
}

// The language is read when the window is built; an open window keeps it.
OhjeNakyma::OhjeNakyma(QWidget* vanhempi)
    : OhjeNakyma(Kaannos::kieli().isEmpty() ? std::nullopt : std::optional(Kaannos::kieli()), Ohjekansio::juuri(), {},
                 vanhempi)
{
}
