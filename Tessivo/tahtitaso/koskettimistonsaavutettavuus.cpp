// Accessible keys of the palette keyboard.
#include "Tessivo/tahtitaso/koskettimistonsaavutettavuus.h"

#include "Tessivo/tahtitaso/lapsielementit.h"
#include "Tessivo/tahtitaso/koskettimistoalue.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// Gives a screen reader the palette keys as buttons, though no key is a QObject of its own. The
// factory wraps a Koskettimistoalue in a group element, whose child() makes a key element on first
// request and keeps it by MIDI number. A key element stores just the widget and that number, and
// looks its key up again through this function for its validity, name and place, so it follows
// changes in the widget's key list. A press travels back to the widget through painaKosketinta().
std::optional<Koskettimisto::Kosketin> kosketin(const Koskettimistoalue* alue, int midi)
{
    if (!alue)
        return std::nullopt;
    for (const Koskettimisto::Kosketin& k : alue->koskettimet())
        if (k.midi == midi)
            return k;
    return std::nullopt;
}

// One key: a button whose press enters its note.
class Kosketin : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Kosketin(Koskettimistoalue* alue, int midi) : m_alue(alue), m_midi(midi) {}

    // The element is kept even when its pitch leaves the key list, so validity is worked out
    // afresh on each call.
    bool isValid() const override { return kosketin(m_alue, m_midi).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_alue ? m_alue->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_alue ? QAccessible::queryAccessibleInterface(m_alue.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text laji) const override
    {
        const auto k = kosketin(m_alue, m_midi);
        if (!k)
            return {};
        if (laji == QAccessible::Name)
            return k->nimi;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto k = kosketin(m_alue, m_midi);
        if (!k)
            return {};
        // Rounds outwards to whole pixels, so a key from x 10.4 to 20.2 is reported as 10 to 21,
        // 11 wide.
        const QRect alue = k->alue.toAlignedRect();
        return QRect(m_alue->mapToGlobal(alue.topLeft()), alue.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State tila;
        tila.invisible = !m_alue || !m_alue->isVisible();
        return tila;
    }
    void* interface_cast(QAccessible::InterfaceType laji) override
    {
        // Qt reaches the press action through this cast; without it the button would offer none.
        return laji == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& nimi) override
    {
        // The reader may still hold the element after its key or the widget has gone, hence the
        // checks before the press.
        if (nimi == pressAction() && m_alue && isValid())
            m_alue->painaKosketinta(m_midi);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null when the widget is destroyed, which the methods above test before using it.
    QPointer<Koskettimistoalue> m_alue;
    int m_midi;
};

// The keyboard: a group of its keys, white keys first, each key's element
// made once and kept while the keyboard lives.
class Koskettimistonelementti : public QAccessibleWidget {
public:
    explicit Koskettimistonelementti(Koskettimistoalue* alue) : QAccessibleWidget(alue, QAccessible::Grouping) {}

    int childCount() const override { return int(alue()->koskettimet().size()); }
    QAccessibleInterface* child(int indeksi) const override
    {
        const QList<Koskettimisto::Kosketin> kaikki = alue()->koskettimet();
        if (indeksi < 0 || indeksi >= kaikki.size())
            return nullptr;
        const int midi = kaikki.at(indeksi).midi;
        // Kept by pitch, not by index: if the list is reordered, a pitch still gets the element it
        // had.
        return m_koskettimet.hae(midi, [&] { return new Kosketin(alue(), midi); });
    }
    int indexOfChild(const QAccessibleInterface* lapsi) const override
    {
        // Compares pointers through child(), so a search also makes the elements of the keys it
        // passes.
        return Lapsielementit::indeksi(lapsi, childCount(), [this](int i) { return child(i); });
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF kohta = alue()->mapFromGlobal(QPoint(x, y));
        const QList<Koskettimisto::Kosketin> kaikki = alue()->koskettimet();
        // Searched from the end because the white keys come first in the list: where a later key
        // overlaps a white one, the later one is hit.
        for (qsizetype i = kaikki.size() - 1; i >= 0; --i)
            if (kaikki.at(i).alue.contains(kohta))
                return child(int(i));
        return nullptr;
    }

private:
    Koskettimistoalue* alue() const { return static_cast<Koskettimistoalue*>(widget()); }
    mutable Lapsielementit m_koskettimet;
};

QAccessibleInterface* tehdas(const QString&, QObject* olio)
{
    // Null for other objects lets Qt ask the remaining factories.
    if (auto* alue = qobject_cast<Koskettimistoalue*>(olio))
        return new Koskettimistonelementti(alue);
    return nullptr;
}

} // namespace

void asennaKoskettimistonSaavutettavuus()
{
    // The initializer of a local static runs on the first call alone, so repeated calls install
    // nothing more.
    static const bool asennettu = [] {
        QAccessible::installFactory(tehdas);
        return true;
    }();
    (void)asennettu;
}
