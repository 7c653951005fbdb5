/*
 * Fills a combo box with headers and keys, each key item carrying its stored text under one role.
 * Both directions go through that text: a key set from code is looked up by it, and a picked row
 * is parsed back from it into the held key before the signal goes out.
 */
#include "Tessivo/valitsimet/savellajivalinta.h"

#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

// The keys' items carry their stored text; the two headers carry none and
// cannot be chosen.
const int sävellajiRooli = Qt::UserRole;

QStandardItem* otsikko(const QString& teksti)
{
    auto* rivi = new QStandardItem(teksti);
    // Neither enabled nor selectable, so the arrow keys step over the header too.
    rivi->setFlags(Qt::NoItemFlags);
    QFont lihava = rivi->font();
    lihava.setBold(true);
    rivi->setFont(lihava);
    return rivi;
}

} // namespace

SavellajiValinta::SavellajiValinta(QWidget* vanhempi) : QComboBox(vanhempi)
{
    setObjectName(QStringLiteral("asetukset.savellaji"));
    setAccessibleName(tessivoteksti("Sävellaji"));
    auto* malli = new QStandardItemModel(this);
    // The letters of the language the application runs in.
    const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
    for (const Sävellaji::Laatu laatu : {Sävellaji::Laatu::duuri, Sävellaji::Laatu::molli}) {
        malli->appendRow(otsikko(laatu == Sävellaji::Laatu::duuri ? tessivoteksti("Duuri") : tessivoteksti("Molli")));
        for (const Sävellaji& s : valittavatSävellajit()) {
            // The same list is walked once for each mode, which keeps every key under its own
            // header.
            if (s.laatu != laatu)
                continue;
            auto* rivi = new QStandardItem(näytä(kirjaimet, nimi(s)));
            rivi->setData(teksti(s), sävellajiRooli);
            malli->appendRow(rivi);
        }
    }
    setModel(malli);
    // setModel selects a row by itself; this replaces it with the held key's row. The signal is
    // connected only afterwards, so building the picker emits nothing.
    näytäValinta();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int indeksi) {
        const std::optional<Sävellaji> s = sävellajiTekstistä(itemData(indeksi, sävellajiRooli).toString());
        if (!s)
            return;
        m_sävellaji = *s;
        Q_EMIT valittu(m_sävellaji);
    });
}

void SavellajiValinta::asetaSävellaji(const Sävellaji& sävellaji)
{
    m_sävellaji = sävellaji;
    näytäValinta();
}

void SavellajiValinta::näytäValinta()
{
    // Without the block, a key set from code would emit valittu as if the user had chosen it.
    const QSignalBlocker esto(this);
    setCurrentIndex(findData(teksti(m_sävellaji), sävellajiRooli));
}
