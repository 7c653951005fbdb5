/*
 * Turns a paste key, a drag or a drop on a sheet into one call of the handler given at
 * construction. An event filter sits on the sheet and on the widgets inside it at that moment, so
 * a widget added later is not covered. The filter judges keys and drags by the formats on offer
 * and has the data read only at the paste or the drop. The file chooser stands apart: it is static
 * and returns the picked file to its caller instead of calling the handler.
 */
#include "Tessivo/jakaminen/kuvavastaanotin.h"

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMimeData>
#include <QWidget>

namespace {

bool onTekstikenttä(QObject* kohde)
{
    return qobject_cast<QPlainTextEdit*>(kohde) || qobject_cast<QTextEdit*>(kohde) || qobject_cast<QLineEdit*>(kohde);
}

} // namespace

Kuvavastaanotin::Kuvavastaanotin(QWidget& arkki, Vastaanotto vastaanota)
    : QObject(&arkki), m_vastaanota(std::move(vastaanota))
{
    // findChildren searches the whole tree below the sheet but leaves out the sheet itself, which
    // therefore needs its own call.
    kuuntele(&arkki);
    for (QWidget* lapsi : arkki.findChildren<QWidget*>())
        kuuntele(lapsi);
}

void Kuvavastaanotin::kuuntele(QWidget* w)
{
    w->setAcceptDrops(true);
    w->installEventFilter(this);
}

std::optional<Kuvatoimitus> Kuvavastaanotin::valitseTiedosto(QWidget* isäntä, const QString& otsikko, bool kuvista)
{
    QStringList päätteet;
    // With png and jpg supported and `kuvista` false, the untranslated filter reads "Kuvat ja
    // PDF-tiedostot (*.png *.jpg *.pdf)".
    for (const QByteArray& muoto : QImageReader::supportedImageFormats())
        if (!Nuottikuva::onPiirrosmuoto(muoto))
            päätteet.append(QStringLiteral("*.") + QString::fromLatin1(muoto));
    if (!kuvista)
        päätteet.append(QStringLiteral("*.pdf"));
    const QString suodatin = (kuvista ? tessivoteksti("Kuvat") : tessivoteksti("Kuvat ja PDF-tiedostot"))
                             + QStringLiteral(" (") + päätteet.join(u' ') + u')';
    QString kansio =
        QStandardPaths::writableLocation(kuvista ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    // The standard location can be empty or name a folder that was never created; the chooser then
    // starts in the home folder.
    if (kansio.isEmpty() || !QFileInfo(kansio).isDir())
        kansio = QDir::homePath();
    const std::optional<QString> polku = Vuorovaikutus::nykyinen().valitseTiedosto(isäntä, otsikko, kansio, suodatin);
    if (!polku)
        return std::nullopt;
    return Kuvatoimitus{{}, Kuvatoimitukset::tiedostonTyyppi(*polku), *polku};
}

bool Kuvavastaanotin::liitä()
{
    const QMimeData* tiedot = QApplication::clipboard()->mimeData();
    return tiedot && Kuvatoimitukset::lueLeikepöydältä(*tiedot, m_vastaanota);
}

bool Kuvavastaanotin::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    switch (tapahtuma->type()) {
    case QEvent::ShortcutOverride:
    // Qt sends ShortcutOverride before KeyPress. Accepting the first keeps a shortcut on the same
    // keys from taking the press, and only the second pastes, so one press gives one picture.
    case QEvent::KeyPress: {
        auto* näppäin = static_cast<QKeyEvent*>(tapahtuma);
        if (!näppäin->matches(QKeySequence::Paste))
            break;
        // Claims the key only for a picture, so that a text field still pastes
        // text; a picture file copied in a file manager is a picture there too.
        // Told from the formats: the data is fetched once, by the paste.
        const QMimeData* tiedot = QApplication::clipboard()->mimeData();
        const Kuvatoimitukset::Tarjous tarjous =
            tiedot ? Kuvatoimitukset::tarjous(*tiedot) : Kuvatoimitukset::Tarjous::eiKuvaa;
        // Without clipboard data the offer is eiKuvaa, so the first test also guards the use of
        // `tiedot` in the second. Text together with image data goes to a text field as text, but
        // on any other widget it is pasted as a picture.
        if (tarjous == Kuvatoimitukset::Tarjous::eiKuvaa
            || (onTekstikenttä(kohde) && tiedot->hasText() && tarjous == Kuvatoimitukset::Tarjous::data))
            break;
        tapahtuma->accept();
        if (tapahtuma->type() == QEvent::KeyPress)
            liitä();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* veto = static_cast<QDragMoveEvent*>(tapahtuma);
        if (veto->mimeData() && Kuvatoimitukset::tarjous(*veto->mimeData()) != Kuvatoimitukset::Tarjous::eiKuvaa) {
            veto->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* pudotus = static_cast<QDropEvent*>(tapahtuma);
        // A drop is accepted only when a picture was really read; otherwise the widget under the
        // pointer gets the event as usual.
        if (pudotus->mimeData() && Kuvatoimitukset::lueLeikepöydältä(*pudotus->mimeData(), m_vastaanota)) {
            pudotus->acceptProposedAction();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(kohde, tapahtuma);
}
