/*
 * Keeps mute and solo marks by track index and works out from them which tracks sound. Since the
 * marks know only indices, mukauta compares the track list before and after a change and calls
 * vaihda when exactly two entries traded places.
 */
#include "SarvuYdin/muokkaus/toistoraidat.h"

#include "SarvuYdin/malli/hajautus.h"

size_t qHash(const Toistoraidat& t, size_t siemen)
{
    return hajauta(qHashMulti(siemen, t.mykistetyt), t.yksin);
}

std::optional<QSet<int>> Toistoraidat::kuuluvat(int raitoja) const
{
    if (yksin)
        return QSet<int>{*yksin};
    // No set means no restriction, while an empty set means silence, as when every track is muted.
    // Of three tracks with 1 muted, 0 and 2 remain.
    if (mykistetyt.isEmpty())
        return std::nullopt;
    QSet<int> kuuluvat;
    for (int raita = 0; raita < raitoja; ++raita)
        if (!mykistetyt.contains(raita))
            kuuluvat.insert(raita);
    return kuuluvat;
}

void Toistoraidat::vaihdaMykistys(int raita)
{
    if (!mykistetyt.remove(raita))
        mykistetyt.insert(raita);
}

void Toistoraidat::vaihdaYksin(int raita)
{
    if (yksin == raita)
        yksin.reset();
    else
        yksin = raita;
}

void Toistoraidat::vaihda(int a, int b)
{
    const bool aMykistetty = mykistetyt.contains(a);
    const bool bMykistetty = mykistetyt.contains(b);
    // Both marks are read and removed before either is put back, so neither overwrites the other.
    mykistetyt.remove(a);
    mykistetyt.remove(b);
    if (aMykistetty)
        mykistetyt.insert(b);
    if (bMykistetty)
        mykistetyt.insert(a);
    if (yksin == a)
        yksin = b;
    else if (yksin == b)
        yksin = a;
}

std::optional<std::pair<int, int>> Toistoraidat::mukauta(const std::optional<QList<Raitatieto>>& vanhat,
                                                         const std::optional<QList<Raitatieto>>& uudet)
{
    const QList<Raitatieto> ennen = vanhat.value_or(QList<Raitatieto>{});
    const QList<Raitatieto> nyt = uudet.value_or(QList<Raitatieto>{});
    if (ennen.size() != nyt.size()) {
        mykistetyt.clear();
        yksin.reset();
        return std::nullopt;
    }
    QList<int> erot;
    // Stops at a third difference, which already rules out an exchange. A renamed track gives one
    // difference and leaves the marks alone, and so does swapping two equal entries, which gives
    // none.
    for (int i = 0; i < ennen.size() && erot.size() <= 2; ++i)
        if (!(ennen.at(i) == nyt.at(i)))
            erot.append(i);
    if (erot.size() != 2)
        return std::nullopt;
    const int a = erot.at(0);
    const int b = erot.at(1);
    if (!(ennen.at(a) == nyt.at(b)) || !(ennen.at(b) == nyt.at(a)))
        return std::nullopt;
    vaihda(a, b);
    return std::pair{a, b};
}
