/*
 * Keeps three lasting commands, for printing and for saving or opening a PDF, above choice items
 * that are deleted and rebuilt before the menu shows. Content, lyrics and guide choices go
 * straight to the stored settings, while the track choice lives in m_raitavalinta and is refitted
 * by comparing the current song with m_nähty. The commands share one order: valmistele() may stop
 * them, kappaleMuuttui() refits the track, and parametrit() then joins the song and the choices
 * into one request.
 */
#include "Tessivo/jakaminen/jakovalikko.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/pdfvienti.h"
#include "Tessivo/jakaminen/tulostus.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/aloituskansio.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

Jakovalikko::Jakovalikko(std::function<Kappale()> kappale, QWidget* isäntä,
                         std::function<std::optional<QString>()> polku)
    : QMenu(tessivoteksti("Jaa"), isäntä), m_kappale(std::move(kappale)), m_polku(std::move(polku))
{
    setObjectName(QStringLiteral("jako"));
    menuAction()->setObjectName(QStringLiteral("jako.valikko"));
    menuAction()->setToolTip(tessivoteksti("Jaa tai tulosta"));
    setToolTipsVisible(true);
    m_jaa = new QAction(tessivoteksti("Jaa PDF:nä…"), this);
    m_jaa->setObjectName(QStringLiteral("jako.pdf"));
    connect(m_jaa, &QAction::triggered, this, &Jakovalikko::tallennaPdf);
    m_avaa = new QAction(tessivoteksti("Avaa PDF-katseluohjelmassa"), this);
    m_avaa->setObjectName(QStringLiteral("jako.avaa"));
    connect(m_avaa, &QAction::triggered, this, &Jakovalikko::avaaPdf);
    m_tulosta = new QAction(tessivoteksti("Tulosta…"), this);
    m_tulosta->setObjectName(QStringLiteral("jako.tulosta"));
    m_tulosta->setShortcuts(Sovelluspikanäppäimet::tulosta());
    connect(m_tulosta, &QAction::triggered, this, &Jakovalikko::tulosta);
    addAction(m_jaa);
    addAction(m_avaa);
    addAction(m_tulosta);
    addSeparator();
    connect(this, &QMenu::aboutToShow, this, &Jakovalikko::paivita);
    // The song getter is called already during construction, so it must work before the menu is
    // handed out.
    m_nähty = m_kappale();
    paivita();
}

Jakovalikko* Jakovalikko::lisää(QToolBar& rivi, QWidget& ikkuna, Dokumentti& dokumentti)
{
    // The lambdas hold the document by reference, so it must outlive the menu, which the window
    // owns as its parent.
    auto* valikko = new Jakovalikko([&dokumentti] { return dokumentti.kappale(); }, &ikkuna,
                                    [&dokumentti] { return dokumentti.polku(); });
    valikko->m_valmistelu = [&dokumentti] { return dokumentti.viimeistele(); };
    connect(&dokumentti, &Dokumentti::kappaleMuuttui, valikko, &Jakovalikko::kappaleMuuttui);
    rivi.addAction(valikko->menuAction());
    // The tool bar makes the button itself, so it can be looked up only after addAction;
    // InstantPopup opens the menu at a press, without a delay.
    if (auto* nappi = qobject_cast<QToolButton*>(rivi.widgetForAction(valikko->menuAction())))
        nappi->setPopupMode(QToolButton::InstantPopup);
    ikkuna.addAction(valikko->tulostustoiminto());
    return valikko;
}

bool Jakovalikko::valmistele() const
{
    // A menu built without lisää() has no preparation step, which counts as success; calling the
    // empty function would throw.
    return !m_valmistelu || m_valmistelu();
}

QWidget* Jakovalikko::isäntä() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

Tulostevalinnat Jakovalikko::valinnat() const
{
    // The stored choices as they are now: the settings window may have
    // changed them since this menu was built.
    Tulostevalinnat valinnat = Tulostevalinnat::luettu();
    // luettu() leaves the track choice at all tracks, so the menu's own choice has to be put in
    // afterwards.
    valinnat.raitavalinta = m_raitavalinta;
    return valinnat;
}

KappalePDF Jakovalikko::parametrit() const
{
    // The track index is used as it stands, so the commands call kappaleMuuttui() first.
    return tulosteparametrit(m_kappale(), valinnat());
}

void Jakovalikko::kappaleMuuttui()
{
    const Kappale kappale = m_kappale();
    if (m_raitavalinta.laji == Raitavalinta::Laji::yksi) {
        // The index is looked up from the old song into the new one: with track 2 chosen and track
        // 0 deleted, it becomes 1.
        if (const std::optional<int> paikka = seuraaRaitaa(m_nähty, kappale, m_raitavalinta.raita)) {
            m_raitavalinta.raita = *paikka;
        } else {
            // The content is taken from m_nähty because the new song no longer has the track.
            m_poistunut = raidanSisältö(m_nähty, m_raitavalinta.raita);
            m_raitavalinta = Raitavalinta::kaikki();
        }
    } else if (m_poistunut) {
        // m_poistunut is set only while the choice is all tracks, since an explicit choice clears
        // it; finding the content again restores the single track at its present index.
        if (const std::optional<int> palannut = raitaSisällöltä(kappale, *m_poistunut, -1)) {
            m_raitavalinta = Raitavalinta::yksi(*palannut);
            m_poistunut.reset();
        }
    }
    m_nähty = kappale;
}

void Jakovalikko::valitseRaidat(Raitavalinta valinta)
{
    // Brings m_nähty up to date before the new index is stored; otherwise the next change would
    // follow that index from an older song.
    kappaleMuuttui();
    m_raitavalinta = valinta;
    // An explicit choice wins: a later undo must not replace it with the track that went away.
    m_poistunut.reset();
}

void Jakovalikko::paivita()
{
    kappaleMuuttui();
    const Kappale kappale = m_kappale();
    // The choices go at once, so that the menu never shows two sets; the three
    // commands stay.
    qDeleteAll(m_valintaoliot);
    // The pointers dangle after the deletion, so the list must be emptied before new items are
    // added.
    m_valintaoliot.clear();
    lisääValinnat(kappale);
}

void Jakovalikko::lisääValinnat(const Kappale& kappale)
{
    const Tulostevalinnat nyt = valinnat();
    // Only items placed directly in this menu enter m_valintaoliot. The track submenu deletes its
    // own actions, so listing them too would delete them twice.
    auto lisää = [this](QMenu* valikko, const QString& teksti, const QString& nimi, bool valittu, auto toiminto) {
        QAction* a = valikko->addAction(teksti);
        a->setObjectName(nimi);
        a->setCheckable(true);
        // setChecked does not emit triggered, so building the menu writes no setting.
        a->setChecked(valittu);
        connect(a, &QAction::triggered, this, toiminto);
        if (valikko == this) // a submenu's own go with it
            m_valintaoliot.append(a);
        return a;
    };
    if (kappale.laji == Kappalelaji::sarvu) {
        QAction* otsikko = addSection(tessivoteksti("Tulosteen sisältö"));
        m_valintaoliot.append(otsikko);
        // An action group is exclusive by default, so checking one content unchecks the others.
        auto* ryhmä = new QActionGroup(this);
        m_valintaoliot.append(ryhmä);
        const std::pair<Näkymä, QString> sisällöt[] = {{Näkymä::melodia, tessivoteksti("Nuotit ja soinnut")},
                                                       {Näkymä::nuotit, tessivoteksti("Nuotit")},
                                                       {Näkymä::soinnut, tessivoteksti("Soinnut")}};
        // The handler copies the value out of the loop, because it runs long after this local
        // array is gone.
        for (const auto& [näkymä, teksti] : sisällöt)
            ryhmä->addAction(lisää(this, teksti, QStringLiteral("jako.sisalto.") + raakaArvo(näkymä),
                                   nyt.sisältö == näkymä, [näkymä = näkymä] {
                                       Asetus::aseta(Tulostevalinnat::sisältöAvain, raakaArvo(näkymä));
                                   }));
        m_valintaoliot.append(addSeparator());
    }
    lisää(this, tessivoteksti("Tulosta sanat"), QStringLiteral("jako.sanat"), nyt.sanat, [](bool päällä) {
        Asetus::aseta(Tulostevalinnat::sanatAvain, päällä);
    });
    // With chords only, the submenu is left out but m_raitavalinta is kept, so the choice returns
    // along with the content that allows it.
    if (raitavalintaNäkyy(kappale, nyt.sisältö)) {
        QMenu* raidat = addMenu(tessivoteksti("Raidat"));
        raidat->menuAction()->setObjectName(QStringLiteral("jako.raidat"));
        m_valintaoliot.append(raidat); // with its actions and group
        auto* ryhmä = new QActionGroup(raidat);
        // The handler captures r by value, as it outlives this call; the outer lambda may use
        // references because it runs only here.
        auto valinta = [&](const QString& teksti, const QString& nimi, Raitavalinta r) {
            ryhmä->addAction(lisää(raidat, teksti, nimi, m_raitavalinta == r, [this, r] { valitseRaidat(r); }));
        };
        valinta(tessivoteksti("Kaikki raidat yhdessä"), QStringLiteral("jako.raidat.kaikki"), Raitavalinta::kaikki());
        valinta(tessivoteksti("Jokainen raita omana stemmanaan"), QStringLiteral("jako.raidat.jokainen"),
                Raitavalinta::jokainen());
        raidat->addSeparator();
        for (int i = 0; i < kappale.raitoja(); ++i) {
            // A track name is the user's own text: "&" stays a character.
            QString nimi = kappale.raidanNimi(i);
            valinta(nimi.replace(u'&', QStringLiteral("&&")), QStringLiteral("jako.raidat.%1").arg(i),
                    Raitavalinta::yksi(i));
        }
    }
    lisää(this, tessivoteksti("Liitä koskettimisto-opaste"), QStringLiteral("jako.opaste"), nyt.opaste,
          [](bool päällä) {
              Asetus::aseta(Tulostevalinnat::opasteAvain, päällä);
          });
}

void Jakovalikko::tulosta()
{
    // Preparation comes first because it may change the song; parameters taken earlier would miss
    // that change.
    if (!valmistele())
        return;
    kappaleMuuttui();
    // One request, taken before the dialog opens, serves both the printer setup and the printing,
    // so the two agree.
    const KappalePDF pdf = parametrit();
    QPrinter tulostin(QPrinter::HighResolution);
    Tulostus::valmistele(tulostin, pdf, aloituskansio(m_polku ? m_polku() : std::nullopt));
    // A false answer from the dialog ends the command without a message.
    if (!Vuorovaikutus::nykyinen().valitseTulostin(isäntä(), tulostin))
        return;
    if (const std::optional<Syötevirhe> virhe = Tulostus::tulosta(tulostin, pdf))
        Vuorovaikutus::nykyinen().ilmoita(isäntä(), {virhe->viesti(), virhe->ohje()});
}

void Jakovalikko::tallennaPdf()
{
    if (!valmistele())
        return;
    kappaleMuuttui();
    const KappalePDF pdf = parametrit();
    const QString kansio = aloituskansio(m_polku ? m_polku() : std::nullopt);
    // The suggested path joins the starting folder and the file name made from the title; an empty
    // answer ends the command quietly.
    const std::optional<QString> polku =
        Vuorovaikutus::nykyinen().valitsePdfPaikka(isäntä(), QDir(kansio).filePath(pdf.tiedostonimi()));
    if (!polku)
        return;
    if (const std::optional<Syötevirhe> virhe = Pdfvienti::kirjoita(pdf, *polku))
        Vuorovaikutus::nykyinen().ilmoita(isäntä(), {virhe->viesti(), virhe->ohje(), *polku});
}

void Jakovalikko::avaaPdf()
{
    if (!valmistele())
        return;
    kappaleMuuttui();
    // vie() reports failure by throwing, unlike kirjoita(), which returns the error. When only the
    // opening fails, the PDF already exists and the message carries its path.
    try {
        const QString polku = Pdfvienti::vie(parametrit());
        if (!Vuorovaikutus::nykyinen().avaaOletusohjelmassa(polku))
            Vuorovaikutus::nykyinen().ilmoita(
                isäntä(), {tessivoteksti("PDF-tiedostoa ei voitu avata."),
                           tessivoteksti("Asenna PDF-katseluohjelma tai tallenna PDF-kopio."), polku});
    } catch (const Syötevirhe& virhe) {
        Vuorovaikutus::nykyinen().ilmoita(isäntä(), {virhe.viesti(), virhe.ohje()});
    }
}
