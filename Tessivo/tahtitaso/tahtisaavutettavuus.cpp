/*
 * Presents the bar layer to Qt's accessibility as a pane whose children are drawn parts without
 * widgets of their own. The factory makes the pane element, which creates a child the first time
 * its index is asked for and registers it with QAccessible. The children keep a guarded pointer to
 * the layer, and a bar its index too, and look up the current layout on each question. So they
 * survive a new layout and turn invalid when their bar or selection is gone. Actions go to the bar
 * functions or, for the length, to the layer.
 */
#include "Tessivo/tahtitaso/tahtisaavutettavuus.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/tahtitaso/tahtipuhe.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"
#include "Tessivo/tahtitaso/tahtivalikko.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// Marked here for translation and translated at each use.
const char* const kirjoitaSanat = QT_TRANSLATE_NOOP("Tessivo", "Kirjoita sanat");
const char* const lisääTahti = QT_TRANSLATE_NOOP("Tessivo", "Lisää tahti perään");
const char* const poistaTahtiNimi = QT_TRANSLATE_NOOP("Tessivo", "Poista tahti");
const char* const riviPäättyy = QT_TRANSLATE_NOOP("Tessivo", "Rivi päättyy tähän");

// One bar as a button. It is told apart from the others by its place in kerrokset(), not by its
// bar number.
class Tahtielementti : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Tahtielementti(Tahtitaso* taso, int kohta) : m_taso(taso), m_kohta(kohta) {}

    bool isValid() const override { return kerros() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_taso ? m_taso->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_taso.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text laji) const override
    {
        const Tahtikerros* k = kerros();
        if (!k)
            return {};
        Muokkaussidos& sidos = m_taso->toiminnot().sidos();
        if (laji == QAccessible::Name)
            return tahdinPuheNimi(k->tahti(), sidos.kappale(), m_taso->raitojenNimet());
        if (laji == QAccessible::Value)
            return tahdinPuheArvo(*k, sidos.tila());
        return {};
    }

    QRect rect() const override
    {
        const Tahtikerros* k = kerros();
        if (!k)
            return {};
        // alue() is in the layer's coordinates, while Qt wants the screen's; the aligned rectangle
        // rounds outwards so that no edge is cut.
        const QRect alue = k->alue().toAlignedRect();
        return QRect(m_taso->mapToGlobal(alue.topLeft()), alue.size());
    }

    void* interface_cast(QAccessible::InterfaceType tyyppi) override
    {
        // Qt finds the actions only through this call. The cast matters: the class has two bases,
        // and the void pointer must lead to the action one.
        return tyyppi == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return {tessivoteksti(kirjoitaSanat), tessivoteksti(lisääTahti), tessivoteksti(poistaTahtiNimi),
                tessivoteksti(riviPäättyy)};
    }
    QString localizedActionDescription(const QString& nimi) const override { return nimi; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& nimi) override
    {
        const Tahtikerros* k = kerros();
        if (!k)
            return;
        const int tahti = k->indeksi();
        Tahtitoiminnot& t = m_taso->toiminnot();
        // Qt hands back a name from actionNames(), so the comparison uses the same translated
        // texts; an unknown name does nothing.
        if (nimi == tessivoteksti(kirjoitaSanat))
            avaaSanat(t, tahti);
        else if (nimi == tessivoteksti(lisääTahti))
            lisääTahtiPerään(t, tahti);
        else if (nimi == tessivoteksti(poistaTahtiNimi))
            poistaTahti(t, tahti);
        else if (nimi == tessivoteksti(riviPäättyy))
            vaihdaRivinvaihto(t, tahti);
    }

private:
    // Fetched anew on each call, because a new layout rebuilds the list of layers and a kept
    // pointer would dangle. Null when the layer is gone or the page now has too few bars for
    // m_kohta.
    const Tahtikerros* kerros() const
    {
        if (!m_taso || m_kohta < 0 || m_kohta >= int(m_taso->kerrokset().size()))
            return nullptr;
        return &m_taso->kerrokset()[std::size_t(m_kohta)];
    }

    // Becomes null by itself when the widget is destroyed.
    QPointer<Tahtitaso> m_taso;
    int m_kohta;
};

// The selected event's length, which the screen reader steps like a slider.
class Kestoelementti : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit Kestoelementti(Tahtitaso* taso) : m_taso(taso) {}

    // Valid only while an event is selected and laid out in its bar.
    bool isValid() const override { return m_taso && m_taso->valintakerros(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_taso ? m_taso->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_taso.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text laji) const override
    {
        const std::optional<Savelvalintakerros> v = m_taso ? m_taso->valintakerros() : std::nullopt;
        if (!v)
            return {};
        if (laji == QAccessible::Name)
            return tessivoteksti("Kesto");
        if (laji == QAccessible::Value)
            return pituudenNimi({v->paikka.tapahtuma.kesto(), v->paikka.tapahtuma.pisteellinen()});
        return {};
    }

    QRect rect() const override
    {
        const std::optional<Savelvalintakerros> v = m_taso ? m_taso->valintakerros() : std::nullopt;
        const Tahtikerros* k = v ? m_taso->kerros(v->tahti) : nullptr;
        if (!k)
            return {};
        // The handle is given relative to its bar, so the bar's corner is added before going to
        // screen coordinates.
        const QRect alue = v->kahva().translated(k->alue().topLeft()).toAlignedRect();
        return QRect(m_taso->mapToGlobal(alue.topLeft()), alue.size());
    }

    void* interface_cast(QAccessible::InterfaceType tyyppi) override
    {
        return tyyppi == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& nimi) override
    {
        if (!m_taso)
            return;
        // One step up or down; without a selected event the layer does nothing.
        if (nimi == QAccessibleActionInterface::increaseAction())
            m_taso->säädäValitunPituutta(1);
        else if (nimi == QAccessibleActionInterface::decreaseAction())
            m_taso->säädäValitunPituutta(-1);
    }

private:
    QPointer<Tahtitaso> m_taso;
};

// The pane over the whole layer. With n bars, children 0 to n - 1 are the bars, and n is the
// length element, present only with a selected event.
class Tahtitasoelementti : public QAccessibleWidget {
public:
    explicit Tahtitasoelementti(Tahtitaso* taso) : QAccessibleWidget(taso, QAccessible::Pane) {}
    ~Tahtitasoelementti() override
    {
        // QAccessible owns the registered elements, so they are released here by id instead of
        // deleted directly.
        for (QAccessible::Id tunnus : std::as_const(m_lapset))
            QAccessible::deleteAccessibleInterface(tunnus);
        if (m_kesto)
            QAccessible::deleteAccessibleInterface(*m_kesto);
    }

    // Every bar, then the selected event's length while an event is selected.
    int childCount() const override { return tahteja() + (taso()->valintakerros() ? 1 : 0); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        if (i == tahteja()) {
            // Made once and kept when the selection goes; childCount() then leaves it out and its
            // isValid() turns false.
            if (!m_kesto)
                m_kesto = QAccessible::registerAccessibleInterface(new Kestoelementti(taso()));
            return QAccessible::accessibleInterface(*m_kesto);
        }
        // An index asked for before gives the same element again, so an id already handed out
        // keeps its meaning.
        if (const auto löytyi = m_lapset.constFind(i); löytyi != m_lapset.cend())
            return QAccessible::accessibleInterface(*löytyi);
        auto* lapsi = new Tahtielementti(taso(), i);
        m_lapset.insert(i, QAccessible::registerAccessibleInterface(lapsi));
        return lapsi;
    }
    int indexOfChild(const QAccessibleInterface* lapsi) const override
    {
        // The kept length element has a place only while an event is selected.
        if (m_kesto && QAccessible::accessibleInterface(*m_kesto) == lapsi)
            return taso()->valintakerros() ? tahteja() : -1;
        for (auto i = m_lapset.cbegin(); i != m_lapset.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == lapsi)
                return i.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF piste = taso()->mapFromGlobal(QPoint(x, y));
        const Tahtikerros* k = taso()->kerrosKohdassa(piste);
        if (!k)
            return nullptr;
        // kerrosKohdassa() returns a pointer into kerrokset(), so the difference from its start is
        // the child index.
        return child(int(k - taso()->kerrokset().data()));
    }

private:
    Tahtitaso* taso() const { return static_cast<Tahtitaso*>(widget()); }
    int tahteja() const { return int(taso()->kerrokset().size()); }
    // From the bar's place in kerrokset() to its registered id; mutable because child() fills it
    // on demand.
    mutable QHash<int, QAccessible::Id> m_lapset;
    mutable std::optional<QAccessible::Id> m_kesto;
};

} // namespace

QAccessibleInterface* tahtitasonSaavutettavuus(const QString& luokka, QObject* olio)
{
    // The cast relies on the class name matching; null for other classes lets Qt ask its remaining
    // factories.
    if (luokka == QLatin1String("Tahtitaso") && olio && olio->isWidgetType())
        return new Tahtitasoelementti(static_cast<Tahtitaso*>(olio));
    return nullptr;
}
