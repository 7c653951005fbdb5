#include "Tessivo/jakaminen/skannausvalikko.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/taustatyo.h"

#include <QLabel>
#include <QWidgetAction>

Skannausvalikko::Skannausvalikko(const QString& otsikko, std::function<void(const Skannauslaite&)> skannaa,
                                 QWidget* vanhempi)
    : QMenu(otsikko, vanhempi), m_skannaa(std::move(skannaa))
{
    setObjectName(QStringLiteral("skanneri.valikko"));
    setIcon(QIcon::fromTheme(QStringLiteral("scanner")));
    connect(this, &QMenu::aboutToShow, this, &Skannausvalikko::etsi);
    täytä();
}

void Skannausvalikko::etsi()
{
    if (m_etsitään)
        return;
    m_etsitään = true;
    täytä();
    // A search that a closed menu never sees is dropped with the menu. It
    // runs on a thread of its own: it may wait long for a scanner library
    // held by a hung backend, and the application's end waits for the
    // threads of the pool.
    taustalla(this, Säie::oma(), [skanneri = Skanneri::jaettu()] { return skanneri->laitteet(); },
              [this](const QList<Skannauslaite>& laitteet) {
                  m_laitteet = laitteet;
                  m_etsitään = false;
                  täytä();
                  Q_EMIT laitteetHaettu();
              });
}

void Skannausvalikko::täytä()
{
    clear();
    const auto rivi = [this](const QString& teksti, const char* nimi) {
        QAction* a = addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setEnabled(false);
        return a;
    };
    if (!m_laitteet) {
        rivi(tessivoteksti("Etsitään skannereita…"), "skanneri.etsitaan");
        return;
    }
    if (m_laitteet->isEmpty()) {
        rivi(m_etsitään ? tessivoteksti("Etsitään skannereita…") : tessivoteksti("Skannereita ei löytynyt"),
             m_etsitään ? "skanneri.etsitaan" : "skanneri.eiLaitteita");
        return;
    }
    for (const Skannauslaite& laite : *m_laitteet) {
        // The scanner's name heads its rows as a label in the menu's text
        // colour: a disabled row is drawn too faint to read in some themes.
        auto* nimi = new QWidgetAction(this);
        nimi->setObjectName(QStringLiteral("skanneri.laite"));
        nimi->setText(laite.nimi);
        auto* otsake = new QLabel(laite.nimi);
        otsake->setTextFormat(Qt::PlainText);
        QFont lihava = otsake->font();
        lihava.setBold(true);
        otsake->setFont(lihava);
        otsake->setContentsMargins(8, 4, 8, 2);
        nimi->setDefaultWidget(otsake);
        addAction(nimi);
        QAction* skannaa = addAction(QIcon::fromTheme(QStringLiteral("scanner")), tessivoteksti("Skannaa sivu"));
        skannaa->setObjectName(QStringLiteral("skanneri.skannaa"));
        skannaa->setData(laite.nimi);
        connect(skannaa, &QAction::triggered, this, [this, laite] {
            if (m_skannaa)
                m_skannaa(laite);
        });
    }
}

QList<std::pair<QString, bool>> Skannausvalikko::rivit() const
{
    QList<std::pair<QString, bool>> r;
    for (const QAction* a : actions())
        r.append({a->text(), a->isEnabled() && !qobject_cast<const QWidgetAction*>(a)});
    return r;
}

QAction* Skannausvalikko::skannausrivi(const QString& nimi) const
{
    for (QAction* a : actions())
        if (a->objectName() == u"skanneri.skannaa" && a->data().toString() == nimi)
            return a;
    return nullptr;
}
