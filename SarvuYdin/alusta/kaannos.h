#pragma once
// Looking up user texts. The Finnish text is the key; the English tables are
// Qt Linguist files built into each package. Placeholders are %1, %2, … and
// are filled in one pass, so a value that itself contains "%1" stays as it is.

#include <QString>
#include <concepts>
#include <type_traits>

namespace Kaannos {

// The text of `lähde` in the current language, from the table of `konteksti`
// (the package name); the source itself when the table has no entry.
QString hae(const char* konteksti, const char* lähde);
// The same for a source with several meanings: `merkitys` tells this one
// apart, and the table holds one entry per meaning.
QString hae(const char* konteksti, const char* lähde, const char* merkitys);

// Installs the tables of every package for a language ("fi", "en", …) and
// makes it the default locale for number formatting. Finnish needs no table.
// Needs a QCoreApplication.
void asetaKieli(const QString& kieli);
// The language last set with asetaKieli(), or the empty text.
QString kieli();

template <class T>
QString arvoTekstiksi(const T& arvo)
{
    if constexpr (std::is_same_v<T, bool>) {
        static_assert(!std::is_same_v<T, bool>, "format booleans before passing them");
        return {};
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(static_cast<qint64>(arvo));
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(!std::is_floating_point_v<T>, "format reals with the locale before passing them");
        return {};
    } else {
        return QString(arvo);
    }
}

template <class... A>
QString täytä(const QString& pohja, const A&... arvot)
{
    if constexpr (sizeof...(A) == 0)
        return pohja;
    else
        return pohja.arg(arvoTekstiksi(arvot)...);
}

} // namespace Kaannos

// A user text of the core package: ydinteksti("Tahti %1", numero).
template <class... A>
QString ydinteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("SarvuYdin", lähde), arvot...);
}
