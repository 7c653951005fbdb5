/*
 * Writes a key as text, reads that text back and holds the list of selectable keys. Writer and
 * reader mirror each other, so a change to the form must be made in both. Transposing a key
 * searches the list.
 */
#include "SarvuYdin/malli/savellajiteksti.h"

#include <QStringList>

namespace {

constexpr auto ylennys = Etumerkki::ylennys;
constexpr auto alennus = Etumerkki::alennus;

// Unlike the spoken names in puhuttuNimi, this has no exceptions for e, a and h.
QString etumerkinLiite(std::optional<Etumerkki> etumerkki)
{
    if (!etumerkki)
        return {};
    return *etumerkki == ylennys ? QStringLiteral("is") : QStringLiteral("es");
}

} // namespace

QString teksti(const Sävellaji& sävellaji)
{
    return raakaArvo(sävellaji.perussävel) + etumerkinLiite(sävellaji.etumerkki) + u'-' +
           raakaArvo(sävellaji.laatu);
}

std::optional<Sävellaji> sävellajiTekstistä(const QString& teksti)
{
    // "fis-molli" gives "fis" and "molli". Since empty pieces are dropped, the root has at least
    // one character below.
    const QStringList osat = teksti.split(u'-', Qt::SkipEmptyParts);
    if (osat.size() != 2)
        return std::nullopt;

    std::optional<Sävellaji::Laatu> laatu;
    if (osat[1] == QLatin1String("duuri"))
        laatu = Sävellaji::Laatu::duuri;
    else if (osat[1] == QLatin1String("molli"))
        laatu = Sävellaji::Laatu::molli;
    else
        return std::nullopt;

    // The letter is one UTF-16 unit; a combining mark after it is left in
    // the rest and refused there.
    const QString& juuri = osat[0];
    const std::optional<Sävelnimi> perussävel = raakaArvosta<Sävelnimi>(juuri.left(1));
    if (!perussävel)
        return std::nullopt;
    // The rest must match exactly: "hes" leaves "es" and is h flat, but "es" leaves only "s" and
    // is refused.
    const QStringView loppu = QStringView(juuri).mid(1);
    std::optional<Etumerkki> etumerkki;
    if (loppu == u"is")
        etumerkki = ylennys;
    else if (loppu == u"es")
        etumerkki = alennus;
    else if (!loppu.isEmpty())
        return std::nullopt;
    return Sävellaji{*perussävel, etumerkki, *laatu};
}

const QList<Sävellaji>& valittavatSävellajit()
{
    using enum Sävelnimi;
    // Built once at the first call, so the returned reference stays valid afterwards.
    static const QList<Sävellaji> lista = [] {
        // Each list runs through pitch classes 0 to 11 without a gap. The transposing of keys
        // relies on this: if an entry were missing, a move to that pitch class would return the
        // key unchanged. Spellings differ by quality: class 1 is d flat in major but c sharp in
        // minor.
        const std::pair<Sävelnimi, std::optional<Etumerkki>> duurit[] = {
            {c, {}}, {d, alennus}, {d, {}}, {e, alennus}, {e, {}}, {f, {}},
            {f, ylennys}, {g, {}}, {a, alennus}, {a, {}}, {h, alennus}, {h, {}}};
        const std::pair<Sävelnimi, std::optional<Etumerkki>> mollit[] = {
            {c, {}}, {c, ylennys}, {d, {}}, {e, alennus}, {e, {}}, {f, {}},
            {f, ylennys}, {g, {}}, {g, ylennys}, {a, {}}, {h, alennus}, {h, {}}};
        QList<Sävellaji> tulos;
        for (const auto& [juuri, etumerkki] : duurit)
            tulos.append({juuri, etumerkki, Sävellaji::Laatu::duuri});
        for (const auto& [juuri, etumerkki] : mollit)
            tulos.append({juuri, etumerkki, Sävellaji::Laatu::molli});
        return tulos;
    }();
    return lista;
}
