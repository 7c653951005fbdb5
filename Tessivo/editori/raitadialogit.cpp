/*
 * Turns a track request in the editor state into a dialog and carries out the answer.
 * tilaMuuttui() notices a changed request and queues avaa(), which asks the user and then acts
 * through the track actions or withdraws the request. The default name dialog runs its own event
 * loop, so the state can change, or this object be destroyed, before the answer comes.
 */
#include "Tessivo/editori/raitadialogit.h"

#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/editori/editoriohjain.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// An empty name accepted with OK comes back as an empty string, distinct from the nullopt of a
// cancel.
std::optional<QString> kysyNimi(QWidget* isäntä, const QString& nykyinen)
{
    QInputDialog dialogi(isäntä);
    dialogi.setObjectName(QStringLiteral("raita-nimea"));
    dialogi.setWindowTitle(tessivoteksti("Nimeä raita"));
    dialogi.setLabelText(tessivoteksti("Raidan nimi"));
    dialogi.setTextValue(nykyinen);
    dialogi.setOkButtonText(tessivoteksti("OK"));
    dialogi.setCancelButtonText(tessivoteksti("Peruuta"));
    if (auto* kenttä = dialogi.findChild<QLineEdit*>())
        kenttä->setPlaceholderText(tessivoteksti("Raidan nimi"));
    if (dialogi.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogi.textValue();
}

} // namespace

// A request already standing at construction counts as seen and opens no dialog.
Raitadialogit::Raitadialogit(const Raitatoiminnot& toiminnot, QWidget& isäntä, Nimikysely kysely)
    : QObject(&isäntä), m_toiminnot(toiminnot), m_isäntä(isäntä), m_kysely(kysely ? std::move(kysely) : kysyNimi),
      m_pyyntö(toiminnot.ohjain().tila().raitapyyntö)
{
    connect(&m_toiminnot.ohjain(), &EditoriOhjain::tilaMuuttui, this, &Raitadialogit::tilaMuuttui);
}

void Raitadialogit::tilaMuuttui()
{
    // Only a change of the request opens a dialog; the dialog opens once the
    // action that asked has finished.
    const std::optional<Raitapyyntö>& pyyntö = m_toiminnot.ohjain().tila().raitapyyntö;
    if (pyyntö == m_pyyntö)
        return;
    // Stored before the test below so that a cleared request is remembered too; otherwise the same
    // request made again would look unchanged.
    m_pyyntö = pyyntö;
    if (pyyntö && !m_auki)
        QTimer::singleShot(0, this, &Raitadialogit::avaa);
}

void Raitadialogit::avaa()
{
    // Read afresh, since the request may have been withdrawn or replaced after this call was
    // queued.
    const std::optional<Raitapyyntö> pyyntö = m_toiminnot.ohjain().tila().raitapyyntö;
    if (!pyyntö || m_auki)
        return;
    m_auki = true;
    // The host widget owns this object, so closing may destroy both during the dialog; the pointer
    // then turns null and no member may be touched.
    const QPointer<Raitadialogit> elossa(this);
    const QString nimi = m_toiminnot.kappale().raidanNimi(pyyntö->raita);
    if (pyyntö->laji == Raitapyyntö::Laji::nimeä) {
        const std::optional<QString> uusi = m_kysely(&m_isäntä, nimi);
        if (!elossa)
            return;
        if (uusi)
            m_toiminnot.nimeä(*uusi);
        else
            m_toiminnot.peruPyyntö();
    } else {
        const Kysymys kysymys{tessivoteksti("Poistetaanko raita ja sen sävelet?"), nimi, tessivoteksti("Poista raita"),
                              tessivoteksti("Peruuta")};
        const bool poista = Vuorovaikutus::nykyinen().kysy(&m_isäntä, kysymys);
        if (!elossa)
            return;
        // The track asked about, if the song still has it as it was asked.
        const std::optional<Raitapyyntö> nyt = m_toiminnot.ohjain().tila().raitapyyntö;
        if (poista && nyt == pyyntö)
            m_toiminnot.poista(pyyntö->raita);
        m_toiminnot.peruPyyntö();
    }
    m_auki = false;
}
