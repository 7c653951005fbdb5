/*
 * Picks a hint from the song and the editor state and shows it with a link to the guide. The
 * choice is a free function that returns untranslated text, and the label translates it only when
 * showing it.
 */
#include "Tessivo/editori/ensikayttovihje.h"

#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QCoreApplication>

namespace {

bool onTyhjäSointulehti(const Kappale& kappale)
{
    return kappale.laji == Kappalelaji::sointulehti && onIlmanSisältöä(kappale);
}

} // namespace

// The order decides: an empty chord sheet with no place chosen meets both conditions and gets the
// advice on starting. Once it has content, only a missing selection brings a hint.
std::optional<const char*> ensikäyttövihje(const Kappale& kappale, bool päällä, const Muokkaustila& tila)
{
    if (!päällä)
        return std::nullopt;
    if (onTyhjäSointulehti(kappale))
        return QT_TRANSLATE_NOOP(
            "Tessivo",
            "Kirjoita sanat napsauttamalla tahtia. Lisää soinnut napsauttamalla paikkaa sanojen alla ja sitten sointua.");
    if (!tila.valinta)
        return QT_TRANSLATE_NOOP("Tessivo", "Valitse ensin paikka nuoteista tai raahaa sointu paikalleen");
    return std::nullopt;
}

Ensikayttovihje::Ensikayttovihje(QWidget* vanhempi) : QLabel(vanhempi)
{
    setObjectName(QStringLiteral("editori.vihje"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link names the guide's page.
    connect(this, &QLabel::linkActivated, this, [](const QString& sivu) { Ohjeavain::avaa(sivu); });
    setContentsMargins(16, 6, 16, 2);
    // Makes the label paint its own background, in the Window colour that paivita() sets.
    setAutoFillBackground(true);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.92);
    setFont(f);
    setForegroundRole(QPalette::PlaceholderText);
    // Starts hidden; only paivita() shows it.
    hide();
}

void Ensikayttovihje::paivita(const Kappale& kappale, const Muokkaustila& tila)
{
    const std::optional<const char*> vihje = ensikäyttövihje(kappale, tila.paneeli == Paneeli::soinnut, tila);
    setVisible(vihje.has_value());
    if (!vihje)
        return;
    QPalette p = palette();
    // The colours are worked out again at each shown hint, so a changed theme is picked up at the
    // next update.
    p.setColor(QPalette::Window, Teemavarit::paneeli(palette()));
    p.setColor(QPalette::PlaceholderText, Teemavarit::paneelinToissijainenTeksti(palette()));
    setPalette(p);
    // An empty chord sheet links to getting started, a chord without a place to the chords.
    const QString linkki = onTyhjäSointulehti(kappale)
                               ? QStringLiteral("<a href=\"%1\">%2</a>").arg(Ohjeavain::aloitus, tessivoteksti("Näin pääset alkuun"))
                               : QStringLiteral("<a href=\"%1\">%2</a>").arg(Ohjeavain::soinnut, tessivoteksti("Lisää soinnuista"));
    // The label reads rich text, so the hint is escaped; a < or & in a translation would otherwise
    // be taken as markup. The link stays unescaped.
    setText(QCoreApplication::translate("Tessivo", *vihje).toHtmlEscaped() + QStringLiteral(" ") + linkki);
}
