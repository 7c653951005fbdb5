#pragma once
// Scanning one page for a picture sheet: the scan runs on a thread of its
// own under a progress window with "Peruuta"; the page reaches the sheet as a
// PNG picture, the same way as a pasted one. A failure is shown in an alert,
// and so is a page with nothing on it, with advice on scanning; a cancelled
// scan, or one whose sheet has closed, delivers nothing.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/skanneri.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <variant>

class QProgressDialog;
class QWidget;

class Skannaus : public QObject {
    Q_OBJECT
public:
    using Vastaanotto = std::function<void(const Kuvatoimitus&)>;

    // Starts scanning with `laite` over `isäntä`, which owns the scan: when it
    // goes, the scan is cancelled.
    static Skannaus* aloita(QWidget& isäntä, const Skannauslaite& laite, Vastaanotto vastaanota,
                            const Skannausasetukset& asetukset = {});
    ~Skannaus() override;

    // Cancels: the progress window closes at once and the page is dropped.
    void peru();
    QProgressDialog* odotus() const;

Q_SIGNALS:
    // The scan ended: the page was delivered, the error shown, or it was cancelled.
    void paattyi();

private:
    Skannaus(QWidget& isäntä, Vastaanotto vastaanota);
    void edistyi(int prosenttia);
    void valmis(const std::variant<std::monostate, Kuvatoimitus, Syötevirhe>& tulos);

    QWidget& m_isäntä;
    Vastaanotto m_vastaanota;
    QPointer<QProgressDialog> m_odotus;
    std::shared_ptr<std::atomic_bool> m_peruttu = std::make_shared<std::atomic_bool>(false);
};
