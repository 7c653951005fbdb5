// Accessible tiles of line-break mode.
#include "Tessivo/tahtitaso/rivijakonsaavutettavuus.h"

#include "Tessivo/tahtitaso/lapsielementit.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/tahtitaso/rivijakotaso.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// Presents the tiles of Rivijakotaso to assistive technology as children of the layer's own
// accessible element. The factory makes a Rivijakotasonelementti for the widget, and that element
// hands out a Laatta for an entry of laatat(). A Laatta holds the widget and a bar number, and
// looks its tile up anew for its name, value and rectangle, so those answers follow the current
// layout. Its actions go back to Rivijakotaso::siirräRiville(), which writes the song.
QString edelliselle()
{
    return tessivoteksti("Siirrä edelliselle riville");
}

QString seuraavalle()
{
    return tessivoteksti("Siirrä seuraavalle riville");
}

// Searches by bar number, not by position in the list. The result is a copy, because laatat()
// returns a temporary list. A null layer and a bar that is not laid out both give nullopt.
std::optional<Rivijakotaso::Laatta> laatta(const Rivijakotaso* taso, int tahti)
{
    if (!taso)
        return std::nullopt;
    for (const Rivijakotaso::Laatta& l : taso->laatat())
        if (l.tahti == tahti)
            return l;
    return std::nullopt;
}

class Laatta : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Laatta(Rivijakotaso* taso, int tahti) : m_taso(taso), m_tahti(tahti) {}

    // Turns false once the widget is destroyed or the bar has left the layout.
    bool isValid() const override { return laatta(m_taso, m_tahti).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_taso ? m_taso->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_taso ? QAccessible::queryAccessibleInterface(m_taso.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text laji) const override
    {
        const auto l = laatta(m_taso, m_tahti);
        if (!l)
            return {};
        switch (laji) {
        case QAccessible::Name: return m_taso->kappale().tahdinNimi(m_tahti);
        // Empty while the line goes on after the bar.
        case QAccessible::Value: return l->piirros.päättääRivin ? tessivoteksti("rivi päättyy tähän") : QString();
        case QAccessible::Description:
            return tessivoteksti("Raahaa toiselle riville tai napauta katkaistaksesi rivin tämän tahdin jälkeen.");
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto l = laatta(m_taso, m_tahti);
        if (!l)
            return {};
        // Rounds outward to whole pixels: a tile from x 10.4 to 30.6 becomes 10 to 31, 21 wide.
        // Only the corner is mapped to the screen; the size carries over.
        const QRect alue = l->piirros.alue.toAlignedRect();
        return QRect(m_taso->mapToGlobal(alue.topLeft()), alue.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State tila;
        tila.invisible = !m_taso || !m_taso->isVisible();
        return tila;
    }
    void* interface_cast(QAccessible::InterfaceType laji) override
    {
        // The cast picks the second base's part of the object. A plain this, returned as void*,
        // would point at the QAccessibleInterface part instead.
        return laji == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // The shown texts are also the identifiers that doAction() compares with, so both must take
    // them from the same two functions.
    QStringList actionNames() const override { return {edelliselle(), seuraavalle()}; }
    void doAction(const QString& nimi) override
    {
        if (!m_taso)
            return;
        if (nimi == edelliselle())
            m_taso->siirräRiville(m_tahti, -1);
        else if (nimi == seuraavalle())
            m_taso->siirräRiville(m_tahti, 1);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the widget is destroyed, which the methods above test for, since an
    // element can outlive its widget.
    QPointer<Rivijakotaso> m_taso;
    int m_tahti;
};

class Rivijakotasonelementti : public QAccessibleWidget {
public:
    explicit Rivijakotasonelementti(Rivijakotaso* taso) : QAccessibleWidget(taso, QAccessible::Grouping) {}

    int childCount() const override { return int(taso()->laatat().size()); }
    QAccessibleInterface* child(int indeksi) const override
    {
        const QList<Rivijakotaso::Laatta> kaikki = taso()->laatat();
        if (indeksi < 0 || indeksi >= kaikki.size())
            return nullptr;
        // The element is keyed by bar number, not by position: with tiles for bars 4, 5 and 6,
        // index 1 asks for key 5.
        const int tahti = kaikki.at(indeksi).tahti;
        return m_laatat.hae(tahti, [&] { return new Laatta(taso(), tahti); });
    }
    int indexOfChild(const QAccessibleInterface* lapsi) const override
    {
        return Lapsielementit::indeksi(lapsi, childCount(), [this](int i) { return child(i); });
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF kohta = taso()->mapFromGlobal(QPoint(x, y));
        const QList<Rivijakotaso::Laatta> kaikki = taso()->laatat();
        // The position found here serves as the child index, since child() reads the same list in
        // the same order.
        for (qsizetype i = 0; i < kaikki.size(); ++i)
            if (kaikki.at(i).piirros.alue.contains(kohta))
                return child(int(i));
        return nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a Rivijakotaso.
    Rivijakotaso* taso() const { return static_cast<Rivijakotaso*>(widget()); }
    mutable Lapsielementit m_laatat;
};

QAccessibleInterface* tehdas(const QString&, QObject* olio)
{
    // Qt offers objects of other classes here too; null leaves them to other factories.
    if (auto* taso = qobject_cast<Rivijakotaso*>(olio))
        return new Rivijakotasonelementti(taso);
    return nullptr;
}

} // namespace

void asennaRivijakotasonSaavutettavuus()
{
    // The static's initializer runs once, so a second layer does not install the factory again.
    static const bool asennettu = [] {
        QAccessible::installFactory(tehdas);
        return true;
    }();
    (void)asennettu;
}
