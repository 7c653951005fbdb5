/*
 * Looks texts up through Qt's installed translators and swaps the whole set when the language
 * changes. The translators and the language code live in function-local statics, both replaced by
 * asetaKieli().
 */
#include "SarvuYdin/alusta/kaannos.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace Kaannos {

namespace {
std::vector<std::unique_ptr<QTranslator>>& asennetut()
{
    static std::vector<std::unique_ptr<QTranslator>> kaikki;
    return kaikki;
}
QString& nykyinen()
{
    static QString kieli;
    return kieli;
}
} // namespace

QString hae(const char* konteksti, const char* lähde)
{
    return QCoreApplication::translate(konteksti, lähde);
}

QString hae(const char* konteksti, const char* lähde, const char* merkitys)
{
    return QCoreApplication::translate(konteksti, lähde, merkitys);
}

void asetaKieli(const QString& kieli)
{
    // Qt keeps plain pointers to the translators, so they are taken out before clear() destroys
    // them.
    for (auto& kääntäjä : asennetut())
        QCoreApplication::removeTranslator(kääntäjä.get());
    asennetut().clear();
    nykyinen() = kieli;
    QLocale::setDefault(QLocale(kieli));

    const QDir juuri(QStringLiteral(":/kaannokset"));
    // "en" gives the locale name "en_US", cut at the underscore to "en.qm".
    const QString tiedosto = QLocale(kieli).name().section(u'_', 0, 0) + QStringLiteral(".qm");
    for (const QString& paketti : juuri.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        auto kääntäjä = std::make_unique<QTranslator>();
        // A package whose table does not load is skipped, its translator freed with the pointer.
        if (kääntäjä->load(juuri.filePath(paketti + u'/' + tiedosto))) {
            QCoreApplication::installTranslator(kääntäjä.get());
            asennetut().push_back(std::move(kääntäjä));
        }
    }
}

QString kieli()
{
    return nykyinen();
}

} // namespace Kaannos
