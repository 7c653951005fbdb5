/*
 * Checks two import helpers: the list of uncertainties, which holds a text once, and the key
 * worked out from a count of fifths, sharps positive and flats negative.
 */
#include "SarvuTuonti/tuonti/huomautukset.h"

#include <gtest/gtest.h>

namespace {

TEST(Huomautukset, SamaTekstiVainKerranEnsimmaisenTahdinKanssa)
{
    QList<Epävarmuus> lista;
    // The second A is dropped and its 7 with it, so the first entry keeps 3; B comes without a
    // number and is stored with nullopt.
    lisääEpävarmuus(lista, QStringLiteral("A"), 3);
    lisääEpävarmuus(lista, QStringLiteral("A"), 7);
    lisääEpävarmuus(lista, QStringLiteral("B"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0], (Epävarmuus{3, QStringLiteral("A"), Epävarmuus::Lähde::validointi}));
    EXPECT_EQ(lista[1], (Epävarmuus{std::nullopt, QStringLiteral("B"), Epävarmuus::Lähde::validointi}));
}

TEST(Huomautukset, SavellajitEtumerkeista)
{
    using L = Sävellaji::Laatu;
    const auto y = Etumerkki::ylennys;
    const auto a = Etumerkki::alennus;
    // Counts past seven are held at seven: 9 gives C sharp major, the key of 7 sharps, and the
    // smallest qint64 gives the same keys as -7. There the major is spelled B, not C flat, while
    // the minor stays A flat.
    struct { qint64 kvintit; Sävellaji duuri; Sävellaji molli; } tapaukset[] = {
        {0, {Sävelnimi::c, std::nullopt, L::duuri}, {Sävelnimi::a, std::nullopt, L::molli}},
        {3, {Sävelnimi::a, std::nullopt, L::duuri}, {Sävelnimi::f, y, L::molli}},
        {6, {Sävelnimi::f, y, L::duuri}, {Sävelnimi::d, y, L::molli}},
        {9, {Sävelnimi::c, y, L::duuri}, {Sävelnimi::a, y, L::molli}},
        {-2, {Sävelnimi::h, a, L::duuri}, {Sävelnimi::g, std::nullopt, L::molli}},
        {-5, {Sävelnimi::d, a, L::duuri}, {Sävelnimi::h, a, L::molli}},
        {-7, {Sävelnimi::h, std::nullopt, L::duuri}, {Sävelnimi::a, a, L::molli}},
        {-9223372036854775807LL - 1, {Sävelnimi::h, std::nullopt, L::duuri}, {Sävelnimi::a, a, L::molli}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kvintit);
        EXPECT_EQ(Tuonti::sävellaji(t.kvintit, false), t.duuri);
        EXPECT_EQ(Tuonti::sävellaji(t.kvintit, true), t.molli);
    }
}

} // namespace
