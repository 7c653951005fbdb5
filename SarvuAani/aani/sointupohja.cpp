/*
 * Turns a root and a quality into intervals, a spelled chord, a diagnostic text and a hash. The
 * constructor folds the root into 0…11 and sävelluokanNimi() folds its argument again, so the
 * table lookup stays in range for any integer. Spelling depends on the pitch class alone,
 * intervals and suffix on the quality alone.
 */
#include "SarvuAani/aani/sointupohja.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <span>

namespace {

using Nimi = std::pair<Sävelnimi, std::optional<Etumerkki>>;
constexpr auto ylennys = Etumerkki::ylennys;
constexpr auto alennus = Etumerkki::alennus;

// Indexed by pitch class. The two tables differ only at 1, 3, 6 and 8: 1 is c with ylennys here
// and d with alennus below.
const std::array<Nimi, 12> ylennyksin{{
    {Sävelnimi::c, {}}, {Sävelnimi::c, ylennys}, {Sävelnimi::d, {}}, {Sävelnimi::d, ylennys},
    {Sävelnimi::e, {}}, {Sävelnimi::f, {}}, {Sävelnimi::f, ylennys}, {Sävelnimi::g, {}},
    {Sävelnimi::g, ylennys}, {Sävelnimi::a, {}}, {Sävelnimi::h, alennus}, {Sävelnimi::h, {}}}};
const std::array<Nimi, 12> alennuksin{{
    {Sävelnimi::c, {}}, {Sävelnimi::d, alennus}, {Sävelnimi::d, {}}, {Sävelnimi::e, alennus},
    {Sävelnimi::e, {}}, {Sävelnimi::f, {}}, {Sävelnimi::g, alennus}, {Sävelnimi::g, {}},
    {Sävelnimi::a, alennus}, {Sävelnimi::a, {}}, {Sävelnimi::h, alennus}, {Sävelnimi::h, {}}}};

int sävelluokaksi(int luku)
{
    // The remainder keeps the sign of the dividend: -1 % 12 is -1, and adding 12 gives 11.
    const int jäännös = luku % 12;
    return jäännös < 0 ? jäännös + 12 : jäännös;
}

} // namespace

Sointupohja::Sointupohja(int juuri, Laatu laatu) : juuri(sävelluokaksi(juuri)), laatu(laatu) {}

std::span<const int> välit(Sointupohja::Laatu laatu)
{
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr int duuri[] = {0, 4, 7};
    static constexpr int molli[] = {0, 3, 7};
    static constexpr int seiska[] = {0, 4, 7, 10};
    static constexpr int molliSeiska[] = {0, 3, 7, 10};
    switch (laatu) {
    case Sointupohja::Laatu::duuri: return duuri;
    case Sointupohja::Laatu::molli: return molli;
    case Sointupohja::Laatu::seiska: return seiska;
    case Sointupohja::Laatu::molliSeiska: return molliSeiska;
    }
    return duuri;
}

const char* nimi(Sointupohja::Laatu laatu)
{
    switch (laatu) {
    case Sointupohja::Laatu::duuri: return "duuri";
    case Sointupohja::Laatu::molli: return "molli";
    case Sointupohja::Laatu::seiska: return "seiska";
    case Sointupohja::Laatu::molliSeiska: return "molliSeiska";
    }
    return "duuri";
}

std::pair<Sävelnimi, std::optional<Etumerkki>> sävelluokanNimi(int sävelluokka, bool alennuksinNimetty)
{
    const auto i = static_cast<size_t>(sävelluokaksi(sävelluokka));
    return alennuksinNimetty ? alennuksin[i] : ylennyksin[i];
}

Sointu Sointupohja::sointu(bool alennuksinNimetty) const
{
    // Indexed by the enum's numeric value, so the order must follow Laatu: molliSeiska is 3 and
    // takes "m7".
    static const QString liitteet[] = {QString(), QStringLiteral("m"), QStringLiteral("7"), QStringLiteral("m7")};
    const auto [sävel, etumerkki] = sävelluokanNimi(juuri, alennuksinNimetty);
    return sointuOsista(sävel, etumerkki, liitteet[static_cast<int>(laatu)]);
}

QString Sointupohja::kuvaus() const
{
    return QString::number(juuri) + u' ' + QLatin1String(nimi(laatu));
}

size_t qHash(const Sointupohja& pohja, size_t siemen)
{
    // Covers both fields that operator== compares, so equal templates hash alike.
    return hajauta(hajauta(siemen, pohja.juuri), pohja.laatu);
}
