#pragma once
// The help window's page view. It shows only the guide: pages and pictures
// inside the guide's folder load in it, anchors scroll it, a web page
// (https) or an e-mail address (mailto) is handed to the desktop to open
// while the page stays where it was, and every other link is ignored.
// Nothing outside the guide's folder is ever shown, not even a picture a
// page names.

#include <QTextBrowser>
#include <functional>

class Ohjeselain : public QTextBrowser {
    Q_OBJECT
public:
    // `juuri`: the guide's folder, ":/Ohje" or a folder on disk.
    explicit Ohjeselain(const QString& juuri, QWidget* vanhempi = nullptr);

    // What a link does, by the link policy; the clicked link goes through it.
    void seuraa(const QUrl& linkki);

    // Opens a link outside the application; the desktop's handler unless
    // tests replace it.
    static std::function<void(const QUrl&)>& ulkoinenAvaaja();

    QVariant loadResource(int tyyppi, const QUrl& nimi) override;

protected:
    void doSetSource(const QUrl& nimi, QTextDocument::ResourceType tyyppi) override;

private:
    QString m_juuri;
};
