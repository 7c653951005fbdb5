#include "Tessivo/ohje/ohjeselain.h"

#include "Tessivo/ohje/ohjekansio.h"

#include <QDesktopServices>

Ohjeselain::Ohjeselain(const QString& juuri, QWidget* vanhempi) : QTextBrowser(vanhempi), m_juuri(juuri)
{
    setObjectName(QStringLiteral("ohje.sivu"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &Ohjeselain::seuraa);
}

std::function<void(const QUrl&)>& Ohjeselain::ulkoinenAvaaja()
{
    static std::function<void(const QUrl&)> avaaja = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return avaaja;
}

void Ohjeselain::seuraa(const QUrl& linkki)
{
    // An anchor on this page.
    if (linkki.isRelative() && linkki.path().isEmpty() && linkki.hasFragment()) {
        scrollToAnchor(linkki.fragment());
        return;
    }
    const QUrl kohde = source().resolved(linkki);
    if (Ohjekansio::onKansiossa(kohde, m_juuri)) {
        setSource(kohde);
        return;
    }
    // Only a web page or an e-mail address leaves the guide. Any other scheme
    // (a local file, an ssh: or smb: address, a desktop handler's own) could
    // make the desktop run or fetch something nobody meant to.
    if (kohde.scheme() != u"https" && kohde.scheme() != u"mailto")
        return;
    ulkoinenAvaaja()(kohde);
}

QVariant Ohjeselain::loadResource(int tyyppi, const QUrl& nimi)
{
    if (!Ohjekansio::onKansiossa(source().resolved(nimi), m_juuri))
        return {};
    return QTextBrowser::loadResource(tyyppi, nimi);
}

void Ohjeselain::doSetSource(const QUrl& nimi, QTextDocument::ResourceType tyyppi)
{
    if (!Ohjekansio::onKansiossa(source().resolved(nimi), m_juuri))
        return;
    QTextBrowser::doSetSource(nimi, tyyppi);
}
