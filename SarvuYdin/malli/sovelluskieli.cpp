/*
 * Stores the user's language choice and works out which localisation it leads to. The choice is
 * saved as a list of language codes and read back from that list's first entry. To find the
 * language in force, the chosen code, or the system's preference list when there is no choice, is
 * matched against the shipped localisations, and English fills in when nothing matches. Nothing is
 * cached here except the fixed list of localisations, so a newly saved choice shows in the next
 * call of sovelluksenKieli().
 */
#include "SarvuYdin/malli/sovelluskieli.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"

#include <QLocale>

std::optional<QStringList> appleLanguages(Sovelluskieli kieli)
{
    switch (kieli) {
    case Sovelluskieli::järjestelmä: return std::nullopt;
    case Sovelluskieli::suomi: return QStringList{QStringLiteral("fi")};
    case Sovelluskieli::englanti: return QStringList{QStringLiteral("en")};
    }
    return std::nullopt;
}

std::optional<QString> kielikoodi(const QString& tunniste)
{
    // Cutting at "-" and then at "_" handles both styles: "fi_FI" has no hyphen, stays whole in
    // the first cut and becomes "fi" in the second.
    const QString koodi = tunniste.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    // The length limit drops names that are not languages, such as the plain "C" locale.
    if (koodi.size() < 2 || koodi.size() > 8)
        return std::nullopt;
    for (const QChar c : koodi)
        if (c < u'a' || c > u'z')
            return std::nullopt;
    return koodi;
}

Sovelluskieli sovelluskieliKielilistasta(const std::optional<QStringList>& kielet)
{
    if (!kielet || kielet->isEmpty())
        return Sovelluskieli::järjestelmä;
    const std::optional<QString> koodi = kielikoodi(kielet->front());
    if (koodi == u"fi")
        return Sovelluskieli::suomi;
    if (koodi == u"en")
        return Sovelluskieli::englanti;
    return Sovelluskieli::järjestelmä;
}

Sovelluskieli lueSovelluskieli()
{
    return sovelluskieliKielilistasta(Asetus::tekstilista(sovelluskielenAvain));
}

void tallenna(Sovelluskieli kieli)
{
    // The system language is stored too, as an empty list: a removed key
    // would let a language an administrator preset for the machine through.
    Asetus::aseta(sovelluskielenAvain, appleLanguages(kieli).value_or(QStringList{}));
}

// The order of preferences outranks exactness: with "fi-FI" before "en", and "fi" and "en"
// available, the code match "fi" wins over the exact "en". The result is spelled as in the
// available list, not as in the preference.
std::optional<QString> ensisijainenLokalisaatio(const QStringList& toiveet, const QStringList& saatavilla)
{
    // Tags compare without case, "_" standing for "-".
    auto muoto = [](const QString& tunniste) { return tunniste.toLower().replace(u'_', u'-'); };
    for (const QString& toive : toiveet) {
        for (const QString& lokalisaatio : saatavilla)
            if (muoto(lokalisaatio) == muoto(toive))
                return lokalisaatio;
        const std::optional<QString> koodi = kielikoodi(toive);
        // Without this skip, a preference that has no code would equal a localisation that has
        // none, since two empty optionals compare equal.
        if (!koodi)
            continue;
        for (const QString& lokalisaatio : saatavilla)
            if (kielikoodi(lokalisaatio) == koodi)
                return lokalisaatio;
    }
    return std::nullopt;
}

std::optional<QString> kieli(Sovelluskieli valinta, const QStringList& järjestelmänKielet,
                             const QStringList& saatavilla)
{
    // A chosen language replaces the system's list entirely, so the system's languages are no
    // fallback when the choice is not available.
    return ensisijainenLokalisaatio(appleLanguages(valinta).value_or(järjestelmänKielet), saatavilla);
}

const QStringList& sovelluksenLokalisaatiot()
{
    static const QStringList lokalisaatiot{QStringLiteral("fi"), QStringLiteral("en")};
    return lokalisaatiot;
}

std::optional<QString> sovelluksenKieli()
{
    return kieli(lueSovelluskieli(), QLocale::system().uiLanguages(), sovelluksenLokalisaatiot());
}

QString näytettäväKieli(const std::optional<QString>& lokalisaatio)
{
    return lokalisaatio.value_or(QStringLiteral("en"));
}

QString käynnistyskieli()
{
    return näytettäväKieli(sovelluksenKieli());
}

QString käyttöliittymänKieli()
{
    const QString asennettu = Kaannos::kieli();
    return asennettu.isEmpty() ? näytettäväKieli(sovelluksenKieli()) : asennettu;
}
