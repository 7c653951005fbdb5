/*
 * Finds out which package the running program came from and asks the package source for updates to
 * it, on a timer or at the user's request. käynnistä() must come first: its answer fills
 * m_asennettu, without which tarkista() does nothing, and starts the automatic checks if they are
 * on. Answers arrive asynchronously, change the state and are announced by signals.
 * PaivitysAsetukset listens to those signals and redraws its check box, button and explanation
 * from the updater, keeping no state of its own.
 */
#include "Tessivo/perusta/paivittaja.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/perusta/packagekitlahde.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QLoggingCategory& loki()
{
    static const QLoggingCategory kategoria("com.orvastiworks.tessivo.paivitykset");
    return kategoria;
}

// The package manager's or the bus's own words go to the log; the user reads
// ours, in the interface language.
void kirjaa(const char* kysymys, const Pakettivastaus& vastaus)
{
    // Success leaves no trace in the log, even when no package was found.
    if (vastaus.tila == Pakettivastaus::Tila::valmis)
        return;
    const char* tila = vastaus.tila == Pakettivastaus::Tila::eiPalvelua ? "no answer" : "error";
    QString rivi = QStringLiteral("PackageKit, %1: %2").arg(QLatin1String(kysymys), QLatin1String(tila));
    if (!vastaus.virhe.isEmpty())
        rivi += QStringLiteral(" (%1)").arg(vastaus.virhe);
    qCWarning(loki()).noquote() << rivi;
}

} // namespace

Paivittaja::Paivittaja(Asetukset asetukset, QObject* vanhempi) : QObject(vanhempi), m_asetukset(std::move(asetukset))
{
    // An empty setting gets its default here: PackageKit as the source and the running executable
    // as the program. The latter needs a QCoreApplication to exist already.
    if (!m_asetukset.lähde)
        m_asetukset.lähde = std::make_shared<PackageKitLahde>();
    if (m_asetukset.ohjelma.isEmpty())
        m_asetukset.ohjelma = QCoreApplication::applicationFilePath();
    // Only the interval is set; the timer stands still until ajastaAutomaattinen() starts it.
    m_ajastin.setInterval(m_asetukset.väli);
    connect(&m_ajastin, &QTimer::timeout, this, [this] { tarkista(false, nullptr); });
}

Paivittaja& Paivittaja::jaettu()
{
    // Created at the first call and never deleted, so it stays usable while static objects are
    // destroyed at exit.
    static Paivittaja* päivittäjä = new Paivittaja(Asetukset{});
    return *päivittäjä;
}

void Paivittaja::asetaTila(Päivitystila tila)
{
    // Read before the state changes, so that voiTarkistaaMuuttui goes out only when the answer
    // really differs; tilaMuuttui goes out on each call.
    const bool voi = voiTarkistaa();
    m_tila = tila;
    Q_EMIT tilaMuuttui();
    if (voi != voiTarkistaa())
        Q_EMIT voiTarkistaaMuuttui(voiTarkistaa());
}

void Paivittaja::käynnistä()
{
    // The state leaves selvittämättä before the question is sent, so a second call returns here
    // even while the first answer is pending.
    if (m_tila != Päivitystila::selvittämättä)
        return;
    asetaTila(Päivitystila::selvitetään);
    QPointer<Paivittaja> elossa(this);
    m_asetukset.lähde->pakettiTiedostolle(m_asetukset.ohjelma, [this, elossa](const Pakettivastaus& vastaus) {
        // The source is held by a shared pointer and may outlive this object, so a late answer
        // must not touch its members.
        if (!elossa)
            return;
        kirjaa("package of the program", vastaus);
        // Stored before asetaTila(), because a listener to tilaMuuttui may call selitys(), which
        // reads m_asennettu in the state paketista.
        m_asennettu = vastaus.paketti;
        switch (vastaus.tila) {
        case Pakettivastaus::Tila::eiPalvelua:
            asetaTila(Päivitystila::eiPakettienhallintaa);
            return;
        case Pakettivastaus::Tila::virhe:
            asetaTila(Päivitystila::selvitysEpäonnistui);
            return;
        case Pakettivastaus::Tila::valmis:
            break;
        }
        asetaTila(m_asennettu ? Päivitystila::paketista : Päivitystila::eiPaketista);
        if (onMaaritetty() && tarkistaAutomaattisesti())
            ajastaAutomaattinen();
    });
}

QString Paivittaja::selitys() const
{
    switch (m_tila) {
    case Päivitystila::selvittämättä:
    case Päivitystila::selvitetään:
        return tessivoteksti("Selvitetään, mistä paketista Tessivo on asennettu…");
    case Päivitystila::eiPakettienhallintaa:
        return tessivoteksti("Tessivo päivittyy järjestelmän pakettienhallinnan kautta, mutta sen päivityspalvelu PackageKit ei vastaa tällä koneella, joten päivityksiä ei voi tarkistaa täältä.");
    case Päivitystila::eiPaketista:
        return tessivoteksti("Tätä Tessivoa ei ole asennettu paketista, joten pakettienhallinta ei päivitä sitä. Päivitä se samalla tavalla kuin asensit sen.");
    case Päivitystila::selvitysEpäonnistui:
        return tessivoteksti("Pakettienhallinta ei kertonut, mistä paketista Tessivo on asennettu, joten päivityksiä ei voi nyt tarkistaa täältä.");
    case Päivitystila::paketista:
        // m_asennettu can be read without a check: käynnistä() enters this state only when it
        // holds a package.
        return tessivoteksti("Tessivo on asennettu paketista %1 (versio %2), ja järjestelmän pakettienhallinta päivittää sen.",
                             m_asennettu->nimi(), m_asennettu->versio());
    }
    return {};
}

bool Paivittaja::tarkistaAutomaattisesti() const
{
    return Asetus::totuusarvo(automaattisestiAvain, true);
}

void Paivittaja::asetaTarkistaAutomaattisesti(bool päällä)
{
    // The old value has to be read before the new one is written. Switching off stops the timer in
    // either case, while switching on starts a check only if the setting changed, so setting true
    // twice does not check twice.
    const bool muuttui = päällä != tarkistaAutomaattisesti();
    Asetus::aseta(automaattisestiAvain, päällä);
    if (!päällä)
        m_ajastin.stop();
    else if (muuttui && onMaaritetty())
        ajastaAutomaattinen();
    if (muuttui)
        Q_EMIT tarkistaAutomaattisestiMuuttui(päällä);
}

void Paivittaja::ajastaAutomaattinen()
{
    // The timer only fires after a full interval, so the first check is made here at once.
    m_ajastin.start();
    tarkista(false, nullptr);
}

void Paivittaja::tarkistaNyt(QWidget* isäntä)
{
    if (voiTarkistaa())
        tarkista(true, isäntä);
}

void Paivittaja::tarkista(bool käyttäjältä, QWidget* isäntä)
{
    // The timer comes here directly, without the test in tarkistaNyt(), so the conditions are
    // checked again. A tick during a running check is dropped, not queued.
    if (!voiTarkistaa() || !m_asennettu)
        return;
    m_tarkistetaan = true;
    Q_EMIT voiTarkistaaMuuttui(false);
    QPointer<Paivittaja> elossa(this);
    // The window may be closed before the answer comes; the pointer is then null, as it is for an
    // automatic check.
    QPointer<QWidget> ikkuna(isäntä);
    m_asetukset.lähde->päivitys(*m_asennettu, [this, elossa, ikkuna, käyttäjältä](const Pakettivastaus& vastaus) {
        if (!elossa)
            return;
        kirjaa("updates", vastaus);
        // Cleared and announced before any notice is shown, so that listeners already see the
        // check as finished.
        m_tarkistetaan = false;
        Q_EMIT voiTarkistaaMuuttui(voiTarkistaa());
        std::optional<Ilmoitus> ilmoitus;
        if (vastaus.tila == Pakettivastaus::Tila::valmis && vastaus.paketti) {
            // The automatic check tells of each new version once, whatever
            // the number of starts in between; a later version is told again.
            const QString versio = vastaus.paketti->versio();
            // With 1.3 stored, an automatic check that finds 1.3 stays silent and one that finds
            // 1.4 speaks. A check the user asked for tells of either.
            if (käyttäjältä || Asetus::teksti(kerrottuVersioAvain) != versio)
                ilmoitus = Ilmoitus{
                    .viesti = tessivoteksti("Tessivosta on saatavilla uusi versio %1.", versio),
                    .ohje = tessivoteksti("Asenna päivitys järjestelmän ohjelmistokeskuksesta tai pakettienhallinnasta. Nyt käytössä on versio %1.",
                                          m_asennettu->versio()),
                    .tiedosto = std::nullopt};
            // Stored after a manual check as well, so the automatic one does not repeat what the
            // user has just been told.
            Asetus::aseta(kerrottuVersioAvain, versio);
        } else if (!käyttäjältä) {
            // An automatic check speaks only of an update.
        } else if (vastaus.tila == Pakettivastaus::Tila::valmis) {
            ilmoitus = Ilmoitus{.viesti = tessivoteksti("Tessivo on ajan tasalla."),
                                .ohje = tessivoteksti("Asennettu versio %1 on uusin, jonka pakettienhallinta tuntee.",
                                                      m_asennettu->versio()),
                                .tiedosto = std::nullopt};
        } else {
            ilmoitus = Ilmoitus{.viesti = tessivoteksti("Päivityksiä ei voitu tarkistaa."),
                                .ohje = vastaus.tila == Pakettivastaus::Tila::eiPalvelua
                                            ? tessivoteksti("Järjestelmän pakettienhallinnan päivityspalvelu PackageKit ei vastaa. Yritä myöhemmin uudelleen.")
                                            : tessivoteksti("Pakettienhallinta ei pystynyt tarkistamaan päivityksiä. Yritä myöhemmin uudelleen."),
                                .tiedosto = std::nullopt};
        }
        // Still empty when an automatic check found nothing new or failed; a failure is then only
        // in the log.
        if (ilmoitus)
            Vuorovaikutus::nykyinen().ilmoita(ikkuna, *ilmoitus);
    });
}

PaivitysAsetukset::PaivitysAsetukset(QWidget* vanhempi) : PaivitysAsetukset(Paivittaja::jaettu(), vanhempi) {}

// The updater must outlive this box, as the button and the redrawing keep a reference to it.
PaivitysAsetukset::PaivitysAsetukset(Paivittaja& päivittäjä, QWidget* vanhempi)
    : QGroupBox(tessivoteksti("Päivitykset"), vanhempi)
{
    auto* asettelu = new QVBoxLayout(this);

    auto* automaattisesti = new QCheckBox(tessivoteksti("Tarkista päivitykset automaattisesti"));
    automaattisesti->setObjectName(QStringLiteral("asetukset.paivitykset.automaattisesti"));
    connect(automaattisesti, &QCheckBox::toggled, &päivittäjä, &Paivittaja::asetaTarkistaAutomaattisesti);
    asettelu->addWidget(automaattisesti);

    auto* painike = new QPushButton(tessivoteksti("Tarkista päivitykset…"));
    painike->setObjectName(QStringLiteral("asetukset.paivitykset.tarkista"));
    // window() is asked at the click, since the box may not yet be in its final window while it is
    // being built.
    connect(painike, &QPushButton::clicked, this, [this, &päivittäjä] { päivittäjä.tarkistaNyt(window()); });
    asettelu->addWidget(painike, 0, Qt::AlignLeft);

    auto* selitys = new QLabel;
    selitys->setObjectName(QStringLiteral("asetukset.paivitykset.tila"));
    selitys->setWordWrap(true);
    // The text contains a package name and version from outside, which plain text keeps from being
    // read as markup.
    selitys->setTextFormat(Qt::PlainText);
    asettelu->addWidget(selitys);

    const auto näytä = [&päivittäjä, automaattisesti, painike, selitys] {
        // setChecked() would otherwise emit toggled, which is already connected, and merely
        // showing the setting would write it back to the updater.
        const QSignalBlocker esto(automaattisesti);
        automaattisesti->setChecked(päivittäjä.tarkistaAutomaattisesti());
        automaattisesti->setEnabled(päivittäjä.onMaaritetty());
        painike->setEnabled(päivittäjä.voiTarkistaa());
        selitys->setText(päivittäjä.selitys());
    };
    näytä();
    // With this as the context, the connections end with the box, so näytä does not run on deleted
    // child widgets.
    connect(&päivittäjä, &Paivittaja::tilaMuuttui, this, näytä);
    connect(&päivittäjä, &Paivittaja::voiTarkistaaMuuttui, this, näytä);
    connect(&päivittäjä, &Paivittaja::tarkistaAutomaattisestiMuuttui, this, näytä);
}
