#include "Tessivo/sovellus/kaynnistys.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/ominaisuustaso.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>
#include <memory>

void siirräOminaisuustaso()
{
    const std::optional<QString> tallennettu = Asetus::teksti(ominaisuustasonAvain);
    if (tallennettu && raakaArvosta<Ominaisuustaso>(*tallennettu))
        return;
    // The store lists only the user's own keys: defaults an administrator
    // set for the machine are no one's use of the program.
    const QStringList avaimet = Asetusvarasto::nykyinen().avaimet();
    const Ominaisuustaso taso = alkutaso(tallennettu, QSet<QString>(avaimet.cbegin(), avaimet.cend()));
    Asetus::aseta(ominaisuustasonAvain, raakaArvo(taso));
}

void asennaKieli(const QString& kieli)
{
    Kaannos::asetaKieli(kieli);
    // Buttons and labels inside Qt's own dialogs (the file dialogs) come
    // from Qt's tables, when the system has them.
    static std::unique_ptr<QTranslator> qt;
    if (qt)
        QCoreApplication::removeTranslator(qt.get());
    qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + kieli, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt.get());
    else
        qt.reset();
}
