#pragma once
// The interface language the user chose: follow the system, Finnish or
// English. The choice is stored as a list of language codes under
// "AppleLanguages" in the settings and takes effect at the next start.

#include "SarvuYdin/malli/raakaarvo.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class Sovelluskieli { järjestelmä, suomi, englanti };

template <> struct Raakaarvot<Sovelluskieli> {
    static constexpr std::array<std::pair<Sovelluskieli, const char*>, 3> arvot{{
        {Sovelluskieli::järjestelmä, "järjestelmä"}, {Sovelluskieli::suomi, "suomi"},
        {Sovelluskieli::englanti, "englanti"}}};
};

// `Sovelluskieli.avain`: the settings key of the override.
// The key keeps its historical name: settings already stored under it, and
// the start-up code that reads it before the translators load, rely on it.
inline const QString sovelluskielenAvain = QStringLiteral("AppleLanguages");

// `Sovelluskieli.appleLanguages`: none for the system language, ["fi"] or ["en"].
std::optional<QStringList> appleLanguages(Sovelluskieli kieli);
// `sovelluskieliKielilistasta(kielet)`: the language code of the first entry
// decides; an absent or empty list, or any other code, follows the system.
Sovelluskieli sovelluskieliKielilistasta(const std::optional<QStringList>& kielet);
// `lueSovelluskieli()`: the stored choice; the system language when
// nothing usable is stored. (A one-entry list comes back from the settings
// file as a plain text, so a text counts as a list of one.)
Sovelluskieli lueSovelluskieli();
// `tallenna(kieli)`: the system language is stored as an empty list, so the
// user's choice holds over a language preset for the whole machine.
void tallenna(Sovelluskieli kieli);
// `kieli(valinta, järjestelmänKielet, saatavilla)`: the localisation in
// force for this choice: the system's languages, or the chosen one, matched
// against the available localisations; none when nothing matches.
std::optional<QString> kieli(Sovelluskieli valinta, const QStringList& järjestelmänKielet,
                             const QStringList& saatavilla);

// The language code of a language tag: "fi" of "fi-FI" or "fi_FI"; none
// when the tag has none.
std::optional<QString> kielikoodi(const QString& tunniste);
// The first preferred language that a localisation serves: for each
// preference in order an exactly equal tag first, then one with the same
// language code; none when no preference is served.
std::optional<QString> ensisijainenLokalisaatio(const QStringList& toiveet, const QStringList& saatavilla);

// The localisations the application ships.
const QStringList& sovelluksenLokalisaatiot();
// The language the application runs in: the stored choice and the system's
// languages matched against sovelluksenLokalisaatiot(). Read anew at every call.
std::optional<QString> sovelluksenKieli();
// The language the interface shows for the localisation matched at start:
// English when none serves the user's languages (a Swedish or a plain C
// system gets the English tables, not the Finnish sources).
QString näytettäväKieli(const std::optional<QString>& lokalisaatio);
// The language the interface starts in: the stored choice, or the system's
// languages, matched against the shipped localisations; English when none
// matches. The application and the thumbnailer both start with it, so that
// they speak the same language on the same machine.
QString käynnistyskieli();
// The language the interface shows now: the one whose tables are installed
// (Kaannos::kieli()), else the one the start would install. The note naming
// follows it, so palettes, keys and shortcut lists agree with the menus.
QString käyttöliittymänKieli();
