/*
 * Turns a key press with its modifier state into an editor command, and lists the same keys as
 * help rows. komento() settles the modified presses that mean something, refuses the other
 * modified ones, then maps named keys by kind and typed characters by text, with sävel() reading
 * the note letters last. ohje() writes its rows out separately through the same command functions,
 * so a changed key has to be changed in both places. The equality and hash functions let keys,
 * commands and rows serve as hash keys.
 */
#include "SarvuYdin/muokkaus/nappainkartta.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/hajautus.h"

Näppäin Näppäin::merkki(const QString& merkki)
{
    Näppäin n(Laji::merkki);
    n.teksti = merkki;
    return n;
}

// Typed characters are compared through Unicode::samat, not QString's own ==. A named key made
// from its kind alone has an empty text, so there the kind decides.
bool operator==(const Näppäin& a, const Näppäin& b)
{
    return a.laji == b.laji && Unicode::samat(a.teksti, b.teksti);
}

size_t qHash(const Näppäin& n, size_t siemen)
{
    return hajautaKaikki(siemen, n.laji, n.teksti);
}

size_t qHash(const Editorikomento& k, size_t siemen)
{
    siemen = hajauta(siemen, k.laji);
    // A command without payload hashes by its kind alone. The kind is mixed in first, so
    // oktaavi(1) and kohdistin(1) do not depend on their equal number. std::visit needs the same
    // return type from both branches.
    return std::visit(
        [siemen](const auto& arvo) {
            if constexpr (std::is_same_v<std::decay_t<decltype(arvo)>, std::monostate>)
                return siemen;
            else
                return hajauta(siemen, arvo);
        },
        k.arvo);
}

size_t qHash(const Näppäinohje& o, size_t siemen)
{
    return hajautaKaikki(siemen, o.näppäimet, o.ohjaus, o.optio, o.komennot);
}

std::optional<Sävelnimi> sävel(Sävelkirjaimet kirjaimet, const QString& merkki)
{
    const QString pieni = merkki.toLower();
    if (kirjaimet == Sävelkirjaimet::englanti) {
        // In English naming "B" is lowered to "b" and gives h here. "h" must be stopped before the
        // raw-value lookup below, which knows nothing of the naming.
        if (pieni == u"b")
            return Sävelnimi::h;
        if (pieni == u"h")
            return std::nullopt;
    }
    return raakaArvosta<Sävelnimi>(pieni);
}

namespace Näppäinkartta {

std::optional<Editorikomento> komento(const Näppäin& näppäin, bool muokkain, bool ohjaus, bool optio,
                                      Sävelkirjaimet kirjaimet)
{
    using L = Näppäin::Laji;
    using K = Editorikomento;
    // Has to come before the general refusal of modifiers. Control decides even when Option is
    // held too.
    if (ohjaus && näppäin.laji == L::enter)
        return K::rivinvaihto();
    // Up is −1 here, the previous track, whereas plain up is +1, an octave higher.
    if (optio && !ohjaus) {
        if (näppäin.laji == L::ylös)
            return K::raita(-1);
        if (näppäin.laji == L::alas)
            return K::raita(1);
    }
    // Control and Option count as modifiers even if a caller forgot the flag.
    if (muokkain || ohjaus || optio)
        return std::nullopt;

    // Only a typed character leaves the switch; each named key returns its command at once.
    switch (näppäin.laji) {
    case L::vasen: return K::kohdistin(-1);
    case L::oikea: return K::kohdistin(1);
    case L::ylös: return K::oktaavi(1);
    case L::alas: return K::oktaavi(-1);
    case L::enter: return K::katkaiseTahti();
    case L::välilyönti: return K::tauko();
    case L::poisto: return K::poistaEdellinen();
    case L::eteenpäinPoisto: return K::poistaKohdalta();
    case L::merkki: break;
    }

    const QString& t = näppäin.teksti;
    if (t == u".")
        return K::vaihdaPiste();
    if (t == u"+")
        return K::etumerkki(Etumerkki::ylennys);
    if (t == u"-")
        return K::etumerkki(Etumerkki::alennus);
    if (t == u"1")
        return K::kesto(Kesto::koko);
    if (t == u"2")
        return K::kesto(Kesto::puoli);
    if (t == u"4")
        return K::kesto(Kesto::neljäsosa);
    if (t == u"8")
        return K::kesto(Kesto::kahdeksasosa);
    // A space arriving as a typed character enters a rest just as the named space key does.
    if (t == u" ")
        return K::tauko();
    if (t.toLower() == u"m")
        return K::vaihdaMoodi();
    // Letters come after the fixed characters, so a new command on a letter placed above would
    // hide a note of that letter.
    if (const std::optional<Sävelnimi> nimi = sävel(kirjaimet, t))
        return K::sävel(*nimi);
    return std::nullopt;
}

QList<Näppäinohje> ohje(Sävelkirjaimet kirjaimet)
{
    using L = Näppäin::Laji;
    using K = Editorikomento;
    const auto merkki = [](const QString& t) { return Näppäin::merkki(t); };

    Näppäinohje sävelet;
    for (const Sävelnimi nimi : kaikki<Sävelnimi>()) {
        // Key and command are appended in the same turn, which keeps the two lists of the row
        // aligned by index.
        sävelet.näppäimet.append(merkki(QString(kirjain(kirjaimet, nimi))));
        sävelet.komennot.append(K::sävel(nimi));
    }
    // In each row the two flags are Control, then Option, and the n-th command belongs to the n-th
    // key: up and down give oktaavi(1) and oktaavi(-1), but with Option raita(-1) and raita(1).
    return {
        sävelet,
        {{merkki(QStringLiteral("1")), merkki(QStringLiteral("2")), merkki(QStringLiteral("4")),
          merkki(QStringLiteral("8"))},
         false,
         false,
         {K::kesto(Kesto::koko), K::kesto(Kesto::puoli), K::kesto(Kesto::neljäsosa), K::kesto(Kesto::kahdeksasosa)}},
        {{merkki(QStringLiteral("."))}, false, false, {K::vaihdaPiste()}},
        {{merkki(QStringLiteral("+"))}, false, false, {K::etumerkki(Etumerkki::ylennys)}},
        {{merkki(QStringLiteral("-"))}, false, false, {K::etumerkki(Etumerkki::alennus)}},
        {{L::välilyönti}, false, false, {K::tauko()}},
        {{L::ylös, L::alas}, false, false, {K::oktaavi(1), K::oktaavi(-1)}},
        {{L::ylös, L::alas}, false, true, {K::raita(-1), K::raita(1)}},
        {{L::vasen, L::oikea}, false, false, {K::kohdistin(-1), K::kohdistin(1)}},
        {{L::poisto}, false, false, {K::poistaEdellinen()}},
        {{L::eteenpäinPoisto}, false, false, {K::poistaKohdalta()}},
        {{L::enter}, false, false, {K::katkaiseTahti()}},
        {{L::enter}, true, false, {K::rivinvaihto()}},
        {{merkki(QStringLiteral("m"))}, false, false, {K::vaihdaMoodi()}},
    };
}

} // namespace Näppäinkartta
