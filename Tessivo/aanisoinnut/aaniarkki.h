#pragma once
// The sheet "Soinnut äänestä": an audio file or a microphone take becomes a
// chord sheet. It walks from the choice of source through the recording view
// to the analysis, which runs off the main thread with a progress bar and can
// be cancelled, and on to the preview, whose "Tuo" hands the song to `tuo`
// and closes the sheet. No audio leaves the machine. The sheet owns the file
// of the take handed to it: a take replaced by a newer one is deleted at once,
// and the last one when the sheet goes.

#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/sointuanalyysi.h"
#include "SarvuAani/aani/tallenne.h"
#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/aanisoinnut/aanitallennus.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class AaniEsikatselu;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTimer;
struct Analyysityo;

class AaniArkki : public QDialog {
    Q_OBJECT
public:
    using Tuo = std::function<void(const Kappale&)>;
    enum class Vaihe { valinta, tallennus, analysoidaan, esikatselu };

    struct Asetukset {
        AaniTallennus::Asetukset tallennus; // the recorder's and the player's devices
    };

    AaniArkki(Tuo tuo, Asetukset asetukset, QWidget* vanhempi = nullptr);
    explicit AaniArkki(Tuo tuo, QWidget* vanhempi = nullptr);
    // The sheet goes: siivoaTallenne().
    ~AaniArkki() override;

    Vaihe vaihe() const { return m_vaihe; }
    // The analysis' progress, 0 to 1, while it runs.
    double edistyminen() const;
    AaniTallennus* tallennus() const { return m_tallennus; }
    AaniEsikatselu* esikatselu() const { return m_esikatselu; }
    // The alert of a failed analysis: a strip at the top of the sheet, above
    // its content (a message box in the middle of the sheet would hide the
    // choice of source that stands there); its "OK" closes it.
    QWidget* virhe() const { return m_virhe; }
    const std::optional<QString>& tallenteenUrl() const { return m_tallenteenUrl; }

    // "Valitse äänitiedosto…": the file chooser, then the analysis.
    void valitseTiedosto();
    // "Tallenna mikrofonilla": a new recording view.
    void tallennaMikrofonilla();
    // Starts the analysis of a file, or of a take the recording view handed over.
    void tiedostoValittu(const QString& polku);
    void tallenneValmis(const Tallenne& tallenne, std::optional<Tahtilaji> tahtilaji);
    // "Peruuta": the analysis is cancelled and the sheet closes.
    void peruuta();

    // The song name from a file name: "_" and "-" as spaces, runs of spaces as
    // one, the first letter in upper case.
    static QString siistiNimi(const QString& nimi);

protected:
    void done(int tulos) override;

private:
    struct Lähde {
        QString url;
        QString nimi;
        std::optional<std::vector<double>> iskut;
        double viive = 0;
        std::optional<Tahtilaji> tahtilaji;
    };
    void analysoi(Lähde lähde);
    void seuraaAnalyysia();
    void analyysiValmis();
    void näytä(Vaihe vaihe);
    void näytäVirhe(const Syötevirhe& virhe);
    void siivoaTallenne();

    Tuo m_tuo;
    Asetukset m_asetukset;
    Vaihe m_vaihe = Vaihe::valinta;
    std::optional<QString> m_tallenteenUrl;
    std::shared_ptr<Analyysityo> m_työ;
    std::optional<Lähde> m_analysoitava;
    bool m_siivottu = false;

    QStackedWidget* m_sivut;
    QWidget* m_virhe;
    QLabel* m_virheviesti;
    QLabel* m_virheohje;
    QWidget* m_valinta;
    QWidget* m_analyysi;
    QProgressBar* m_edistyminen;
    AaniTallennus* m_tallennus = nullptr;
    AaniEsikatselu* m_esikatselu = nullptr;
    QTimer* m_seuranta;
};
