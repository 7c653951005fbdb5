/*
 * Runs the copy, cut, paste and duplicate commands on bars, whether they come from a key or a menu
 * item. Both routes meet in aja, which picks the operation and passes it to suorita; that runs it
 * on copies of the song and the editing state and writes the two back together if either changed.
 * A menu item carries the range its menu was filled with, while a key carries none and acts on the
 * selection in the state.
 */
#include "Tessivo/tahtitaso/tahtitoiminnot.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/tahtitaso/tahtikomennot.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// A text field with the keyboard: its own copy and paste come first.
QWidget* tekstikenttäFokuksessa()
{
    // With no focused widget this is null; qobject_cast passes null through, so the result is
    // nullptr then too.
    QWidget* f = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f)
        || qobject_cast<QAbstractSpinBox*>(f))
        return f;
    return nullptr;
}

enum class Komento { kopioi, leikkaa, liitä, liitäKorvaten, monista };

struct Kuvaus {
    Komento komento;
    const char* nimi;
    const char* kuvake;
    const char* tunnus; // the menu item's object name
};

// The order here is the menu order. The names are only marked for translation and get translated
// when a menu is filled.
const std::array<Kuvaus, 5>& kuvaukset()
{
    static const std::array<Kuvaus, 5> k{{
        {Komento::kopioi, QT_TRANSLATE_NOOP("Tessivo", "Kopioi tahdit"), "edit-copy", "editori.tahdit.kopioi"},
        {Komento::leikkaa, QT_TRANSLATE_NOOP("Tessivo", "Leikkaa tahdit"), "edit-cut", "editori.tahdit.leikkaa"},
        {Komento::liitä, QT_TRANSLATE_NOOP("Tessivo", "Liitä tahdit"), "edit-paste", "editori.tahdit.liita"},
        {Komento::liitäKorvaten, QT_TRANSLATE_NOOP("Tessivo", "Liitä korvaten"), "edit-paste", "editori.tahdit.liitaKorvaten"},
        {Komento::monista, QT_TRANSLATE_NOOP("Tessivo", "Monista tahdit"), "edit-copy", "editori.tahdit.monista"},
    }};
    return k;
}

// The selections a bar command may change.
bool valinnatSamat(const Muokkaustila& a, const Muokkaustila& b)
{
    // A command that changes only some other field of the state counts as having done nothing, so
    // suorita drops that change.
    return a.tahtialue == b.tahtialue && a.valinta == b.valinta && a.valittu == b.valittu
           && a.sanatMuokattavana == b.sanatMuokattavana && a.kohdistin == b.kohdistin;
}

bool tarvitseeValinnan(Komento k)
{
    // The two pastes are left out, so they stay enabled with no bar selected.
    return k == Komento::kopioi || k == Komento::leikkaa || k == Komento::monista;
}

} // namespace

Tahtitoiminnot::Tahtitoiminnot(QWidget& ikkuna, Muokkaussidos sidos, Tahtileikepöytä& leikepöytä)
    : QObject(&ikkuna), m_ikkuna(ikkuna), m_sidos(sidos), m_leikepöytä(leikepöytä)
{
}

Tahtipikatoiminnot Tahtitoiminnot::pikatoiminnot()
{
    // A focused text field keeps its own copy, cut and paste; the other keys do nothing there.
    const auto näppäin = [this](Komento komento, const char* kentänToiminto) {
        return [this, komento, kentänToiminto] {
            // Focus is looked up at each press, because the same function serves the whole life of
            // the window.
            if (QWidget* kenttä = tekstikenttäFokuksessa()) {
                if (kentänToiminto)
                    QMetaObject::invokeMethod(kenttä, kentänToiminto);
                return;
            }
            aja(int(komento), std::nullopt);
        };
    };
    return {.kopioi = näppäin(Komento::kopioi, "copy"),
            .leikkaa = näppäin(Komento::leikkaa, "cut"),
            .liitä = näppäin(Komento::liitä, "paste"),
            .liitäKorvaten = näppäin(Komento::liitäKorvaten, nullptr),
            .monista = näppäin(Komento::monista, nullptr)};
}

void Tahtitoiminnot::suorita(const std::function<void(Tahtikomennot&)>& komento, std::optional<Tahtialue> alue)
{
    // The bars copied, cut or moved hold the words typed into an open
    // lyrics field, which become a step of their bar first.
    if (!m_sidos.viimeistele())
        return;
    // Read only after the lyrics field is finished; copies taken earlier would lack its words and,
    // written back, would undo that step.
    Kappale kappale = m_sidos.kappale();
    Muokkaustila tila = m_sidos.tila();
    if (alue)
        tila.tahtialue = alue;
    // Taken after the given range is set, so the range alone is no change. With bars 3–5 given and
    // a command that alters neither song nor selections, both states hold 3–5, nothing is written,
    // and the document keeps its own selection.
    const Muokkaustila ennen = tila;
    Tahtikomennot komennot{kappale, tila, m_leikepöytä};
    komento(komennot);
    // A command that acted on nothing writes nothing, not even the range it was given.
    if (kappale == m_sidos.kappale() && valinnatSamat(tila, ennen))
        return;
    m_sidos.kirjoita(kappale, std::move(tila));
}

void Tahtitoiminnot::aja(int komento, std::optional<Tahtialue> alue)
{
    // A number outside the enum matches no case and runs nothing.
    switch (Komento(komento)) {
    case Komento::kopioi: kopioi(alue, false); break;
    case Komento::leikkaa: kopioi(alue, true); break;
    case Komento::liitä: suorita([](Tahtikomennot& t) { t.liitäTahdit(false); }, alue); break;
    case Komento::liitäKorvaten: suorita([](Tahtikomennot& t) { t.liitäTahdit(true); }, alue); break;
    case Komento::monista: suorita([](Tahtikomennot& t) { t.monistaTahdit(); }, alue); break;
    }
}

void Tahtitoiminnot::kopioi(std::optional<Tahtialue> alue, bool leikkaa)
{
    // This value stands when suorita returns before running the command, so an unfinished lyrics
    // field brings up no copy failure message.
    Kopiointitulos tulos = Kopiointitulos::eiTahtia;
    // Capturing the local result by reference works because suorita calls the function before it
    // returns.
    suorita([&](Tahtikomennot& t) { tulos = leikkaa ? t.leikkaaTahdit() : t.kopioiTahdit(); }, alue);
    if (tulos == Kopiointitulos::epäonnistui)
        ilmoitaEpäonnistuminen();
}

void Tahtitoiminnot::ilmoitaEpäonnistuminen()
{
    Vuorovaikutus::nykyinen().ilmoita(
        &m_ikkuna, {tessivoteksti("Tahtia ei voitu kopioida leikepöydälle."),
                    tessivoteksti("Tahdeissa on luku, jota ei voi tallentaa. Kappale ja leikepöytä pysyivät ennallaan.")});
}

// Adds to what the menu already holds; a caller that reuses a menu has to clear it first.
void Tahtitoiminnot::täytäValikko(QMenu& valikko, std::optional<Tahtialue> alue)
{
    Muokkaustila tila = m_sidos.tila();
    if (alue)
        tila.tahtialue = alue;
    Kappale kappale = m_sidos.kappale();
    // Asks the command object itself, with the range set as suorita sets it, so the enabled items
    // agree with what a command would act on.
    const bool valittu = Tahtikomennot{kappale, tila, m_leikepöytä}.valitutTahdet().has_value();
    for (const Kuvaus& k : kuvaukset()) {
        QAction* toiminto = valikko.addAction(QIcon::fromTheme(QString::fromLatin1(k.kuvake)), tessivoteksti(k.nimi));
        toiminto->setObjectName(QString::fromLatin1(k.tunnus));
        toiminto->setEnabled(!tarvitseeValinnan(k.komento) || valittu);
        const Komento komento = k.komento;
        // The range is captured by value and stays that of the moment the menu was filled, even if
        // the selection changes before the click.
        connect(toiminto, &QAction::triggered, this, [this, komento, alue] { aja(int(komento), alue); });
    }
}

void Tahtitoiminnot::lisääTyökaluriville(QToolBar& rivi, const QList<QAction*>& näppäinkomennot)
{
    auto* painike = new QToolButton(&rivi);
    painike->setObjectName(QStringLiteral("editori.tahdit"));
    painike->setText(tessivoteksti("Tahdit"));
    // The keys as the window binds them: copy, cut, paste and duplicate.
    const auto näppäin = [&näppäinkomennot](const char* nimi) {
        // Found by object name; a missing command gives an empty string, which leaves a gap in the
        // tooltip. The text is built once, so a shortcut changed later does not show in it.
        for (const QAction* a : näppäinkomennot)
            if (a->objectName() == QLatin1String(nimi))
                return a->shortcut().toString(QKeySequence::NativeText);
        return QString();
    };
    painike->setToolTip(tessivoteksti(
        "Kopioi, leikkaa, liitä ja monista tahteja (%1 %2 %3 %4). Valitse useita tahteja ⇧-napautuksella tai ⇧-nuolilla.",
        näppäin("tahdit.kopioi"), näppäin("tahdit.leikkaa"), näppäin("tahdit.liita"), näppäin("tahdit.monista")));
    painike->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    painike->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    painike->setPopupMode(QToolButton::InstantPopup);
    auto* valikko = new QMenu(painike);
    // Refilled at each opening, so the enabled items follow the current selection.
    connect(valikko, &QMenu::aboutToShow, this, [this, valikko] {
        // Also deletes the old actions, which the menu owns, and their connections with them.
        valikko->clear();
        täytäValikko(*valikko);
    });
    painike->setMenu(valikko);
    // The bar menu stands before "Lisää tahti" when the toolbar has it.
    QAction* ennen = nullptr;
    for (QAction* a : rivi.actions())
        if (a->objectName() == QLatin1String("editori.lisaaTahti"))
            ennen = a;
    // A null position makes insertWidget append the button at the end of the toolbar.
    rivi.insertWidget(ennen, painike);
}
