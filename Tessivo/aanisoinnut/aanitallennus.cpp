/*
 * Records a take from the microphone, plays it back and hands it on for recognition. The
 * recorder's state decides what is on view: the settings and the start button, then the stop
 * button, then the choices for a finished take. The handlers change the recorder, the player or
 * m_virhe and then call päivitä(), which brings the widgets in line with all three; the recorder
 * calls it too, through `muuttui`. suljettaessa() ends playback and discards a take that was not
 * handed over; the owner may call it early, and the destructor calls it in any case.
 */
#include "Tessivo/aanisoinnut/aanitallennus.h"

#include "SarvuAani/aani/tallennekansio.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// QProgressBar counts in whole numbers, so a level from 0 to 1 is drawn in thousandths.
constexpr int tasonAskeleet = 1000;
// One hour, the age that avattaessa() passes to siivoaVanhat().
constexpr double vanhanTallenteenIkä = 3600; // s

QPushButton* painike(const QString& teksti, const char* kuvake, const char* tunnus, QWidget* vanhempi)
{
    auto* uusi = new QPushButton(QIcon::fromTheme(QString::fromLatin1(kuvake)), teksti, vanhempi);
    uusi->setObjectName(QString::fromLatin1(tunnus));
    return uusi;
}

// Scales the model widget's own size, so 10 points give 8.5 and a larger desktop font stays larger
// here too.
QFont pieniFontti(const QWidget* malli)
{
    QFont fontti = malli->font();
    fontti.setPointSizeF(fontti.pointSizeF() * 0.85);
    return fontti;
}

} // namespace

// m_kansio is copied from the settings that m_tallennin then takes by move. Members are
// initialised in the order of their declaration, so m_kansio must stay declared before
// m_tallennin.
AaniTallennus::AaniTallennus(Valmis valmis, Asetukset asetukset, QWidget* vanhempi)
    : QWidget(vanhempi),
      m_valmis(std::move(valmis)),
      m_kansio(asetukset.tallennin.kansio),
      m_tallennin(std::make_unique<Tallennin>(std::move(asetukset.tallennin))),
      m_soitin(std::move(asetukset.soitin))
{
    // Without a parent for now; setWidget() further down makes the scroll area its owner.
    auto* sisältö = new QWidget;
    auto* pino = new QVBoxLayout(sisältö);
    pino->setSpacing(16);
    pino->setContentsMargins(24, 24, 24, 24);
    pino->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_aika = new QLabel(sisältö);
    m_aika->setObjectName(QStringLiteral("aani-aika"));
    QFont aikafontti = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    aikafontti.setPointSizeF(font().pointSizeF() * 1.6);
    m_aika->setFont(aikafontti);
    m_aika->setAlignment(Qt::AlignCenter);
    pino->addWidget(m_aika, 0, Qt::AlignHCenter);

    auto* tasoalue = new QWidget(sisältö);
    tasoalue->setFixedWidth(320);
    auto* tasorivi = new QHBoxLayout(tasoalue);
    tasorivi->setContentsMargins(0, 0, 0, 0);
    tasorivi->addWidget(new QLabel(tessivoteksti("Taso"), tasoalue));
    m_taso = new QProgressBar(tasoalue);
    m_taso->setObjectName(QStringLiteral("aani-taso"));
    m_taso->setRange(0, tasonAskeleet);
    m_taso->setTextVisible(false);
    m_taso->setAccessibleName(tessivoteksti("Äänitaso"));
    tasorivi->addWidget(m_taso, 1);
    pino->addWidget(tasoalue, 0, Qt::AlignHCenter);

    m_asetukset = new QWidget(sisältö);
    m_asetukset->setFixedWidth(320);
    auto* asetuspino = new QVBoxLayout(m_asetukset);
    asetuspino->setSpacing(12);
    asetuspino->setContentsMargins(0, 0, 0, 0);
    m_metronomi = new QCheckBox(tessivoteksti("Metronomi"), m_asetukset);
    m_metronomi->setObjectName(QStringLiteral("aani-metronomi"));
    asetuspino->addWidget(m_metronomi);
    m_metronomiasetukset = new QWidget(m_asetukset);
    auto* metronomipino = new QVBoxLayout(m_metronomiasetukset);
    metronomipino->setContentsMargins(0, 0, 0, 0);
    m_tempo = new QSpinBox(m_metronomiasetukset);
    m_tempo->setObjectName(QStringLiteral("aani-tempo"));
    // The range comes before the value: a QSpinBox starts with a maximum of 99 and would cut a
    // higher starting tempo to that.
    m_tempo->setRange(40, 200);
    m_tempo->setSingleStep(2);
    m_tempo->setValue(96);
    {
        const QString muoto = tessivoteksti("Tempo %1");
        const qsizetype kohta = muoto.indexOf(QLatin1String("%1"));
        m_tempo->setPrefix(muoto.left(kohta));
        m_tempo->setSuffix(muoto.mid(kohta + 2));
    }
    metronomipino->addWidget(m_tempo);
    m_tahtilaji = new TahtilajiValinta(m_metronomiasetukset);
    m_tahtilaji->asetaTaso(tallennettuOminaisuustaso());
    m_tahtilaji->asetaTahtilaji(Tahtilaji::neljäNeljäsosaa());
    metronomipino->addWidget(m_tahtilaji);
    auto* kuulokkeet = new QLabel(
        tessivoteksti("Käytä kuulokkeita, ettei naksutus tallennu. Langalliset kuulokkeet ovat tarkimmat; Bluetooth-kuulokkeiden viive korjataan automaattisesti. Esisyöttö: 1 tahti."),
        m_metronomiasetukset);
    kuulokkeet->setWordWrap(true);
    kuulokkeet->setFont(pieniFontti(this));
    kuulokkeet->setForegroundRole(QPalette::PlaceholderText);
    metronomipino->addWidget(kuulokkeet);
    asetuspino->addWidget(m_metronomiasetukset);
    pino->addWidget(m_asetukset, 0, Qt::AlignHCenter);

    m_aloita = painike(tessivoteksti("Aloita tallennus"), "media-record", "aani-tallennus-aloita", sisältö);
    m_aloita->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #c62828; padding: 6px 14px; "
                                           "border-radius: 6px; } QPushButton:disabled { background: #d9a0a0; }"));
    pino->addWidget(m_aloita, 0, Qt::AlignHCenter);
    // "Lopeta" alone is the Quit command in the string table.
    m_lopeta = painike(tessivoteksti("Lopeta tallennus"), "media-playback-stop", "aani-tallennus-lopeta", sisältö);
    m_lopeta->setDefault(true);
    pino->addWidget(m_lopeta, 0, Qt::AlignHCenter);

    m_tallennettu = new QWidget(sisältö);
    m_tallennettu->setFixedWidth(320);
    auto* tallennettuPino = new QVBoxLayout(m_tallennettu);
    tallennettuPino->setContentsMargins(0, 0, 0, 0);
    tallennettuPino->setSpacing(12);
    m_keskeytyi = new QLabel(
        tessivoteksti("Tallennus pysähtyi, koska äänilaite vaihtui. Voit tunnistaa tallennetun osan tai tallentaa uusiksi."),
        m_tallennettu);
    m_keskeytyi->setObjectName(QStringLiteral("aani-keskeytyi"));
    m_keskeytyi->setWordWrap(true);
    m_keskeytyi->setFont(pieniFontti(this));
    m_keskeytyi->setForegroundRole(QPalette::PlaceholderText);
    tallennettuPino->addWidget(m_keskeytyi);
    auto* nappirivi = new QHBoxLayout;
    m_kuuntele = painike(tessivoteksti("Kuuntele"), "media-playback-start", "aani-kuuntele", m_tallennettu);
    m_uusiksi = painike(tessivoteksti("Uusiksi"), "edit-undo", "aani-uusiksi", m_tallennettu);
    nappirivi->addStretch();
    nappirivi->addWidget(m_kuuntele);
    nappirivi->addWidget(m_uusiksi);
    nappirivi->addStretch();
    tallennettuPino->addLayout(nappirivi);
    m_tunnista = painike(tessivoteksti("Tunnista soinnut"), "audio-x-generic", "aani-tunnista", m_tallennettu);
    m_tunnista->setDefault(true);
    tallennettuPino->addWidget(m_tunnista, 0, Qt::AlignHCenter);
    pino->addWidget(m_tallennettu, 0, Qt::AlignHCenter);

    m_virheteksti = new QLabel(sisältö);
    m_virheteksti->setObjectName(QStringLiteral("aani-virhe"));
    m_virheteksti->setWordWrap(true);
    m_virheteksti->setStyleSheet(QStringLiteral("color: #c62828"));
    m_virheteksti->setAlignment(Qt::AlignCenter);
    pino->addWidget(m_virheteksti);

    auto* vieritys = new QScrollArea(this);
    vieritys->setWidgetResizable(true);
    vieritys->setFrameShape(QFrame::NoFrame);
    vieritys->setWidget(sisältö);
    auto* juuri = new QVBoxLayout(this);
    juuri->setContentsMargins(0, 0, 0, 0);
    juuri->addWidget(vieritys);

    m_soittovahti = new QTimer(this);
    // Ten checks a second, but only during playback: kuunteleTallenne() starts the timer and
    // pysäytäSoitto() stops it.
    m_soittovahti->setInterval(100);
    // The decoded take starts; back to "Kuuntele" when it has played to its
    // end or could not be played.
    connect(m_soittovahti, &QTimer::timeout, this, [this] {
        m_soitin.päivitä();
        if (m_soi && m_soitin.laiteEiAuennut()) {
            // Playing on into the silent stand-in would only look like playback.
            pysäytäSoitto();
            // Kept in m_virhe, so the message outlives the stopped playback and goes only when the
            // user starts listening or recording again.
            m_virhe = Syötevirhe(
                tessivoteksti("Tallennetta ei voi kuunnella, koska äänilaite on varattu tai sitä ei ole."),
                tessivoteksti("Sulje muut ääntä toistavat ohjelmat tai valitse toinen ulostulo työpöydän ääniasetuksista (PipeWire tai PulseAudio), ja yritä uudelleen."));
            päivitä();
        } else if (m_soi && !m_soitin.soi()) {
            pysäytäSoitto();
            päivitä();
        }
    });

    // Ticking the box only shows or hides the tempo and the time signature; the recorder learns of
    // the metronome in aloitaTallennus().
    connect(m_metronomi, &QCheckBox::toggled, this, [this] { päivitä(); });
    connect(m_aloita, &QPushButton::clicked, this, [this] { aloitaTallennus(); });
    connect(m_lopeta, &QPushButton::clicked, this, [this] { lopetaTallennus(); });
    connect(m_kuuntele, &QPushButton::clicked, this, [this] { kuunteleTallenne(); });
    connect(m_uusiksi, &QPushButton::clicked, this, [this] { tallennaUusiksi(); });
    connect(m_tunnista, &QPushButton::clicked, this, [this] { luovutaTallenne(); });
    // Connected only now, because päivitä() touches nearly every widget made above.
    m_tallennin->muuttui = [this] { päivitä(); };
    päivitä();
}

// The closing comes first, while the recorder and the widgets are whole. Then the callback is
// removed, so that the recorder, destroyed after this body, cannot call into a view that is going
// away.
AaniTallennus::~AaniTallennus()
{
    suljettaessa();
    m_tallennin->muuttui = nullptr;
}

bool AaniTallennus::metronomiPäällä() const
{
    return m_metronomi->isChecked();
}

double AaniTallennus::tempo() const
{
    return m_tempo->value();
}

Tahtilaji AaniTallennus::tahtilaji() const
{
    return m_tahtilaji->tahtilaji();
}

QString AaniTallennus::aikateksti(double kesto)
{
    // A length that is not finite counts as 0, and the upper limit keeps the cast within range. A
    // length of 125.9 s is cut to 125 and gives "2:05 / 10:00".
    const double rajattu = std::isfinite(kesto) ? std::clamp(kesto, 0.0, 1e7) : 0.0;
    const auto sekunnit = static_cast<long long>(rajattu);
    return QString::asprintf("%lld:%02lld", sekunnit / 60, sekunnit % 60) + QStringLiteral(" / 10:00");
}

// Runs at each showing of the view, so the old takes are cleaned up before a new one is recorded.
void AaniTallennus::showEvent(QShowEvent* tapahtuma)
{
    QWidget::showEvent(tapahtuma);
    avattaessa();
}

void AaniTallennus::avattaessa()
{
    try {
        // An empty folder in the settings stands for the one Tallennekansio::polku() gives.
        Tallennin::siivoaVanhat(m_kansio.isEmpty() ? Tallennekansio::polku() : m_kansio, vanhanTallenteenIkä);
    } catch (const Aanivirhe&) {
        // No folder of takes: nothing to clean up; a start reports the failure.
    }
}

// May be called repeatedly: the sheet calls it when it closes or replaces the view, and the
// destructor once more. Only the first call acts, until aloitaTallennus() clears the flag.
void AaniTallennus::suljettaessa()
{
    if (m_suljettu)
        return;
    m_suljettu = true;
    pysäytäSoitto();
    // A take that was handed over belongs to its receiver, which may still be reading the file.
    if (!m_luovutettu)
        m_tallennin->hylkää();
}

void AaniTallennus::aloitaTallennus()
{
    // One start at a time: a second press while the first waits does nothing.
    if (m_aloitetaan || m_tallennin->tila() != Tallennin::Tila::valmis)
        return;
    // päivitä() shows m_virhe before the recorder's own errors, so an old one left here would hide
    // what goes wrong in this recording.
    m_virhe.reset();
    // Both branches set the metronome, since the recorder would otherwise keep the one of an
    // earlier take; luovutaTallenne() also reads it back to decide whether a time signature goes
    // along.
    if (metronomiPäällä())
        m_tallennin->asetaMetronomi(Metronomi::Asetukset{
            .tempo = tempo(), .iskujaTahdissa = tahtilaji().iskuja(), .esisyöttöTahteja = 1});
    else
        m_tallennin->asetaMetronomi(std::nullopt);
    // Set before the call: if the recorder answers within aloita() itself, the callback's `false`
    // must be the last word, or the start button would stay disabled.
    m_aloitetaan = true;
    // There will be something to discard again, so a later suljettaessa() must act even if one has
    // run before.
    m_suljettu = false;
    päivitä();
    // The answer carries an error or nothing. Either way the wait is over, and päivitä() enables
    // the start button again or moves on with the recorder's state.
    m_tallennin->aloita([this](std::optional<Aanivirhe> virhe) {
        m_aloitetaan = false;
        if (virhe)
            m_virhe = virhe->syötevirhe();
        päivitä();
    });
}

void AaniTallennus::lopetaTallennus()
{
    m_tallennin->lopeta();
    päivitä();
}

// Stops the player, the flag and the timer together, so that the timer does not take this stop for
// the end of the take. It does not refresh the widgets; the callers do that where it is needed.
void AaniTallennus::pysäytäSoitto()
{
    m_soitin.pysäytä();
    m_soi = false;
    m_soittovahti->stop();
}

void AaniTallennus::kuunteleTallenne()
{
    // One button for both directions: a press during playback stops it, and päivitä() changes the
    // button's text and icon to match m_soi. Without a take the press only refreshes the view.
    if (m_soi) {
        pysäytäSoitto();
    } else if (const auto& tallenne = m_tallennin->tallenne()) {
        m_virhe.reset();
        Äänisessio::jaettu().lisää(Äänitarve::toisto);
        m_soitin.soita(tallenne->url);
        m_soi = true;
        m_soittovahti->start();
    }
    päivitä();
}

void AaniTallennus::tallennaUusiksi()
{
    // Playback ends before the recorder discards the take that is being played.
    pysäytäSoitto();
    m_tallennin->hylkää();
    päivitä();
}

void AaniTallennus::luovutaTallenne()
{
    pysäytäSoitto();
    // A copy, so the take stays whole for the receiver whatever happens to the recorder during the
    // call.
    const std::optional<Tallenne> tallenne = m_tallennin->tallenne();
    if (!tallenne) {
        päivitä();
        return;
    }
    // Set before the call, because the receiver may close this view from within it, and
    // suljettaessa() would then discard the very take being handed over.
    m_luovutettu = true;
    // The recorder's metronome counts here and not the check box: only a take made to a click has
    // a time signature worth passing on. Without one the receiver gets std::nullopt and chooses
    // for itself.
    const std::optional<Tahtilaji> lähetettävä =
        m_tallennin->metronomi() ? std::optional<Tahtilaji>(tahtilaji()) : std::nullopt;
    if (m_valmis)
        m_valmis(*tallenne, lähetettävä);
}

// Derives what is on view from the current state and changes neither the recorder nor the player,
// so it can be called after any change, also when nothing is new.
void AaniTallennus::päivitä()
{
    const Tallennin::Tila tila = m_tallennin->tila();
    m_aika->setText(aikateksti(m_tallennin->kesto()));
    // The level is shown four times as strong, so that quiet playing moves the bar: 0.1 gives 400
    // of 1000, and from 0.25 up the bar is full.
    m_taso->setValue(static_cast<int>(std::lround(std::min(4.0f * m_tallennin->taso(), 1.0f) * tasonAskeleet)));
    m_asetukset->setVisible(tila == Tallennin::Tila::valmis);
    m_metronomiasetukset->setVisible(metronomiPäällä());
    m_aloita->setVisible(tila == Tallennin::Tila::valmis);
    // The recorder can still be in `valmis` while a start is under way; the button then stays in
    // sight but takes no second press.
    m_aloita->setEnabled(!m_aloitetaan);
    m_lopeta->setVisible(tila == Tallennin::Tila::tallentaa);
    m_tallennettu->setVisible(tila == Tallennin::Tila::tallennettu);
    const auto& tallenne = m_tallennin->tallenne();
    // Without a take there is nothing that could have been cut short, so the note is hidden.
    m_keskeytyi->setVisible(tallenne && tallenne->keskeytyi);
    m_kuuntele->setText(m_soi ? tessivoteksti("Pysäytä") : tessivoteksti("Kuuntele"));
    m_kuuntele->setIcon(QIcon::fromTheme(m_soi ? QStringLiteral("media-playback-stop")
                                               : QStringLiteral("media-playback-start")));

    // One message at a time, in order of weight: the view's own error, then the recorder's, and
    // last the silent metronome, which does not stop the recording.
    std::optional<Syötevirhe> näytettävä = m_virhe;
    if (!näytettävä && m_tallennin->virhe())
        näytettävä = m_tallennin->virhe()->syötevirhe();
    if (!näytettävä && m_tallennin->metronomiMykkä())
        näytettävä = Syötevirhe(tessivoteksti("Metronomi ei kuulu, koska äänen ulostuloa ei voitu avata."),
                                tessivoteksti("Tallennus jatkuu ilman naksutusta. Valitse ulostulo työpöydän ääniasetuksista (PipeWire tai PulseAudio)."));
    if (näytettävä) {
        QString teksti = näytettävä->viesti();
        if (näytettävä->ohje())
            teksti += u' ' + *näytettävä->ohje();
        m_virheteksti->setText(teksti);
    }
    // With nothing to report the label is hidden and keeps its old text, which is replaced before
    // it is shown again.
    m_virheteksti->setVisible(näytettävä.has_value());
}
