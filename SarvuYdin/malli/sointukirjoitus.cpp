/*
 * Builds a chord symbol from single key presses and turns it into a chord on confirmation. Each
 * edit is checked against the text held so far, and an accepted one clears the error mark, while a
 * refused one leaves both fields as they were. Confirming tidies the letter case, tests the strict
 * symbol pattern and only then parses, because the parser alone would accept any suffix after a
 * chord letter.
 */
#include "SarvuYdin/malli/sointukirjoitus.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/sointumerkki.h"

namespace {

bool onEnsimmäinenMerkki(const QString& merkki)
{
    static const QString sallitut = QStringLiteral("ABCDEFGHabcdefgh");
    return merkki.size() == 1 && sallitut.contains(merkki.front());
}

bool onJatkomerkki(const QString& merkki)
{
    static const QStringList symbolit{QStringLiteral("#"), QStringLiteral("♯"), QStringLiteral("♭"),
                                      QStringLiteral("/"), QStringLiteral("+"), QStringLiteral("°"),
                                      QStringLiteral("ø")};
    if (symbolit.contains(merkki))
        return true;
    // A letter or a number, judged by the character's first scalar.
    const char32_t c = Unicode::skalaarit(merkki).front();
    // Taking the first scalar needs a non-empty text, which lisää() ensures by testing for exactly
    // one character first.
    return QChar::isLetter(c) || QChar::isNumber(c);
}

} // namespace

bool Sointukirjoitus::lisää(const QString& merkki)
{
    if (Unicode::merkkeja(merkki) != 1)
        return false;
    // The first key has its own rule, so "m" or "#" cannot start a symbol. The limit counts
    // user-perceived characters, not UTF-16 units.
    if (teksti.isEmpty() ? !onEnsimmäinenMerkki(merkki)
                         : !onJatkomerkki(merkki) || Unicode::merkkeja(teksti) >= enimmäispituus)
        return false;
    teksti += merkki;
    virhe = false;
    return true;
}

bool Sointukirjoitus::poista()
{
    if (teksti.isEmpty())
        return false;
    const QStringList merkit = Unicode::merkit(teksti);
    // Chops all the UTF-16 units of the last character, so a letter goes together with its
    // combining marks.
    teksti.chop(merkit.back().size());
    virhe = false;
    return true;
}

void Sointukirjoitus::tyhjennä()
{
    teksti.clear();
    virhe = false;
}

std::optional<Sointu> Sointukirjoitus::sointu() const
{
    const QString siistitty = siistittySointumerkki(teksti);
    if (!onSointumerkki(siistitty))
        return std::nullopt;
    return sointuMerkistä(siistitty);
}

std::optional<Sointu> Sointukirjoitus::vahvista()
{
    std::optional<Sointu> tulos = sointu();
    if (tulos)
        teksti.clear();
    // Read after the clearing above: a success leaves no error, and neither does confirming an
    // empty text.
    virhe = !tulos && !teksti.isEmpty();
    return tulos;
}

QString siistittySointumerkki(const QString& teksti)
{
    if (teksti.isEmpty())
        return teksti;
    QStringList merkit = Unicode::merkit(teksti);
    merkit.front() = merkit.front().toUpper();
    // The last slash is the one before a bass: "c6/9/e" becomes "C6/9/E". A digit after it is
    // unchanged by upper-casing, and a slash at the very end has nothing to raise.
    const qsizetype viiva = merkit.lastIndexOf(QStringLiteral("/"));
    if (viiva >= 0 && viiva + 1 < merkit.size())
        merkit[viiva + 1] = merkit[viiva + 1].toUpper();
    return merkit.join(QString());
}

bool operator==(const Sointukirjoitus& a, const Sointukirjoitus& b)
{
    return Unicode::samat(a.teksti, b.teksti) && a.virhe == b.virhe;
}

size_t qHash(const Sointukirjoitus& k, size_t siemen)
{
    return hajauta(hajauta(siemen, k.teksti), k.virhe);
}
