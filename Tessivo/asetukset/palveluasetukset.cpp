#include "Tessivo/asetukset/palveluasetukset.h"

#include "SarvuTuonti/tuonti/nuottipalvelu.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/salaisuusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/palveluavain.h"
#include "Tessivo/jakaminen/tunnistuspalvelu.h"
#include "Tessivo/valitsimet/asetusseuranta.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

QLabel* selite(QWidget* vanhempi, const char* nimi)
{
    auto* l = new QLabel(vanhempi);
    l->setObjectName(QString::fromLatin1(nimi));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QString tilateksti(const Palveluavain& avain)
{
    switch (avain.lähde()) {
    case Palveluavain::Lähde::avainnippu:
        return tessivoteksti("Avain on tallessa avainnipussa.");
    case Palveluavain::Lähde::istunto:
        return avain.kesken() ? tessivoteksti("Tallennetaan avainta…")
                              : tessivoteksti("Avain on käytössä vain tämän istunnon ajan.");
    case Palveluavain::Lähde::ylläpitäjä:
        return tessivoteksti("Ylläpitäjän asettama avain on käytössä.");
    case Palveluavain::Lähde::ei:
        break;
    }
    return avain.kesken() ? tessivoteksti("Luetaan avainnippua…") : tessivoteksti("Avainta ei ole asetettu.");
}

} // namespace

QString avainnipunHuomautus(Salaisuustulos::Tila tila)
{
    // The keyring's own words (a D-Bus error, as often as not) are in the log;
    // the user is told what it means for the key and what to do.
    if (tila == Salaisuustulos::Tila::eiPalvelua)
        return tessivoteksti("Salasanojen säilytys ei ole käytössä tällä koneella, joten avain säilyy vain tämän istunnon ajan.")
               + u' '
               + tessivoteksti("Jos haluat, että Tessivo muistaa avaimen, ota työpöydän avainnippu käyttöön (esimerkiksi GNOME-avainnippu tai KWallet) ja tallenna avain uudelleen.");
    return tessivoteksti("Avainnippu ei vastannut, joten avain säilyy vain tämän istunnon ajan.") + u' '
           + tessivoteksti("Avainnippu voi olla lukittu. Avaa se ja tallenna avain uudelleen.");
}

PalveluAsetukset::PalveluAsetukset(QWidget* vanhempi)
    : QGroupBox(tessivoteksti("Nuottien tunnistuspalvelu"), vanhempi)
{
    setObjectName(QStringLiteral("asetukset.palvelu"));
    auto* lomake = new QFormLayout(this);
    lomake->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_osoite = new QLineEdit(this);
    m_osoite->setObjectName(QStringLiteral("asetukset.palvelu.osoite"));
    m_osoite->setPlaceholderText(QStringLiteral("https://"));
    m_osoite->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    lomake->addRow(tessivoteksti("Osoite"), m_osoite);
    m_osoitevirhe = selite(this, "asetukset.palvelu.osoitevirhe");
    QPalette punainen = m_osoitevirhe->palette();
    punainen.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
    m_osoitevirhe->setPalette(punainen);
    m_osoitevirhe->hide();
    lomake->addRow(m_osoitevirhe);
    connect(m_osoite, &QLineEdit::editingFinished, this, &PalveluAsetukset::tallennaOsoite);
    connect(m_osoite, &QLineEdit::textEdited, m_osoitevirhe, &QWidget::hide);

    m_avaintila = selite(this, "asetukset.palvelu.avaintila");
    lomake->addRow(tessivoteksti("Avain"), m_avaintila);
    auto* rivi = new QHBoxLayout;
    m_avain = new QLineEdit(this);
    m_avain->setObjectName(QStringLiteral("asetukset.palvelu.avain"));
    // Typed hidden, never filled in: the stored key does not come back to the screen.
    m_avain->setEchoMode(QLineEdit::Password);
    m_avain->setPlaceholderText(tessivoteksti("Uusi avain"));
    m_tallenna = new QPushButton(tessivoteksti("Tallenna"), this);
    m_tallenna->setObjectName(QStringLiteral("asetukset.palvelu.tallenna"));
    m_tallenna->setAutoDefault(false);
    m_poista = new QPushButton(tessivoteksti("Poista avain"), this);
    m_poista->setObjectName(QStringLiteral("asetukset.palvelu.poista"));
    m_poista->setAutoDefault(false);
    rivi->addWidget(m_avain, 1);
    rivi->addWidget(m_tallenna);
    rivi->addWidget(m_poista);
    lomake->addRow(rivi);
    connect(m_avain, &QLineEdit::returnPressed, this, &PalveluAsetukset::tallennaAvain);
    connect(m_avain, &QLineEdit::textChanged, this, &PalveluAsetukset::näytäAvain);
    connect(m_tallenna, &QPushButton::clicked, this, &PalveluAsetukset::tallennaAvain);
    connect(m_poista, &QPushButton::clicked, this, [] { Palveluavain::jaettu().poista(); });

    m_huomautus = selite(this, "asetukset.palvelu.huomautus");
    lomake->addRow(m_huomautus);
    auto* alaviite = selite(this, "asetukset.palvelu.alaviite");
    alaviite->setText(tessivoteksti("Nuotit kuvasta lähettää kuvan tähän palveluun. Avain tallennetaan työpöydän avainnippuun, ei asetustiedostoon."));
    alaviite->setForegroundRole(QPalette::PlaceholderText);
    QFont pieni = alaviite->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.9);
    alaviite->setFont(pieni);
    lomake->addRow(alaviite);

    connect(&Palveluavain::jaettu(), &Palveluavain::muuttui, this, &PalveluAsetukset::näytäAvain);
    seuraaAsetuksia(this, {Tunnistuspalvelu::osoitteenAvain, Palveluavain::nimi}, [this] {
        näytäOsoite();
        näytäAvain();
    });
    näytäOsoite();
    näytäAvain();
}

void PalveluAsetukset::näytäOsoite()
{
    // Text being typed stays; a change made elsewhere shows when the field is idle.
    if (!m_osoite->hasFocus() || m_osoite->text() == Asetus::teksti(Tunnistuspalvelu::osoitteenAvain, QString()))
        m_osoite->setText(Asetus::teksti(Tunnistuspalvelu::osoitteenAvain, QString()));
}

void PalveluAsetukset::näytäAvain()
{
    const Palveluavain& avain = Palveluavain::jaettu();
    m_avaintila->setText(tilateksti(avain));
    const bool oma = avain.lähde() == Palveluavain::Lähde::avainnippu || avain.lähde() == Palveluavain::Lähde::istunto;
    m_poista->setEnabled(oma);
    m_tallenna->setEnabled(!m_avain->text().trimmed().isEmpty());
    m_tallenna->setText(oma ? tessivoteksti("Vaihda avain") : tessivoteksti("Tallenna avain"));
    QString huomautus;
    if (!avain.virhe().isEmpty())
        huomautus = avain.virhe();
    else if (!avain.avainnippuKäytössä())
        huomautus = avainnipunHuomautus(avain.avainnipunTila());
    m_huomautus->setText(huomautus);
    m_huomautus->setVisible(!huomautus.isEmpty());
}

bool PalveluAsetukset::tallennaOsoite()
{
    const QString teksti = m_osoite->text().trimmed();
    if (teksti == Asetus::teksti(Tunnistuspalvelu::osoitteenAvain, QString()) && !m_osoitevirhe->isVisible())
        return true;
    if (teksti.isEmpty()) {
        Asetus::poista(Tunnistuspalvelu::osoitteenAvain);
        m_osoitevirhe->hide();
        m_osoite->setText(Asetus::teksti(Tunnistuspalvelu::osoitteenAvain, QString()));
        return true;
    }
    const QUrl url(teksti, QUrl::StrictMode);
    if (!Nuottikuva::Palvelu::kelpaaOsoitteeksi(url)) {
        const bool verkkoosoite = url.isValid() && !url.host().isEmpty();
        m_osoitevirhe->setText(verkkoosoite
                                   ? tessivoteksti("Osoitteen pitää alkaa https://, jotta kuvat ja avain kulkevat salattuina.")
                                   : tessivoteksti("Osoite ei kelpaa. Kirjoita se muodossa https://palvelu.example/api."));
        m_osoitevirhe->show();
        return false;
    }
    m_osoitevirhe->hide();
    Asetus::aseta(Tunnistuspalvelu::osoitteenAvain, teksti);
    return true;
}

bool PalveluAsetukset::tallennaAvain()
{
    if (!Palveluavain::jaettu().aseta(m_avain->text()))
        return false;
    m_avain->clear();
    return true;
}

QString PalveluAsetukset::osoitteenVirhe() const
{
    return m_osoitevirhe->isHidden() ? QString() : m_osoitevirhe->text();
}

QString PalveluAsetukset::avaimenTila() const
{
    return m_avaintila->text();
}

QString PalveluAsetukset::huomautus() const
{
    return m_huomautus->isHidden() ? QString() : m_huomautus->text();
}

void PalveluAsetukset::näytä()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* alue = qobject_cast<QScrollArea*>(w)) {
            alue->ensureWidgetVisible(this);
            break;
        }
    const bool osoiteOn = Nuottikuva::Palvelu::kelpaaOsoitteeksi(QUrl(m_osoite->text().trimmed(), QUrl::StrictMode));
    (osoiteOn ? m_avain : m_osoite)->setFocus(Qt::OtherFocusReason);
}
