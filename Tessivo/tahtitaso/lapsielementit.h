#pragma once
// The screen-reader elements of a group's children (keys, tiles), each made
// once per key when first asked for and kept, so that a screen reader finds
// the same element again, and released with the group.

#include <QAccessible>
#include <QHash>

class Lapsielementit {
public:
    Lapsielementit() = default;
    Lapsielementit(const Lapsielementit&) = delete;
    Lapsielementit& operator=(const Lapsielementit&) = delete;
    ~Lapsielementit()
    {
        for (const QAccessible::Id id : std::as_const(m_idt))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The element of `avain`, made by `tee()` the first time.
    template <class Tee>
    QAccessibleInterface* hae(int avain, Tee tee)
    {
        if (const auto id = m_idt.constFind(avain); id != m_idt.cend())
            return QAccessible::accessibleInterface(*id);
        QAccessibleInterface* uusi = tee();
        m_idt.insert(avain, QAccessible::registerAccessibleInterface(uusi));
        return uusi;
    }

    // The index of `lapsi` among the group's `määrä` children, found
    // through the group's own child(); -1 when it is none of them.
    template <class Lapsi>
    static int indeksi(const QAccessibleInterface* lapsi, int määrä, Lapsi lapsiIndeksissä)
    {
        for (int i = 0; i < määrä; ++i)
            if (lapsiIndeksissä(i) == lapsi)
                return i;
        return -1;
    }

private:
    QHash<int, QAccessible::Id> m_idt;
};
