#pragma once
// One recognition of sheet music from a picture, as the photo sheet runs it
// off the main thread: the picture read, sent to the service while the
// machine reads its chords, syllables and extra verses, the picture's chords
// merged into the service's song; and the song with its extra verses, in the
// form the user chooses.

#include "SarvuTuonti/tuonti/sakeistot.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"
#include "Tessivo/jakaminen/sakeistovalinta.h"
#include "Tessivo/jakaminen/siivous.h"
#include "Tessivo/jakaminen/tunnistuspalvelu.h"

#include <atomic>
#include <memory>
#include <variant>

namespace Nuottikuvatyo {

// The song read, merged with the picture's chords, and the job to delete.
struct Valmis {
    Nuottikuva::Tunnistus tunnistus;
    QList<Säkeistöt::Säkeistö> säkeistöt; // ordered by number
};
// The job was cancelled: nothing to show, and its service job is deleted.
struct Peruttu {};

using Tulos = std::variant<Valmis, Syötevirhe, Peruttu>;

// The file name sent: "nuotti." and the type's usual ending, or "nuotti.jpg".
QString lähetysnimi(const QString& tyyppi);

// Runs one job, blocking: reads the picture, starts the two readings on the
// recognition pool's threads, waits for the service, then for the readings.
// `peruttu` cancels the job: one cancelled before the service has answered
// ends with the client's own clean-up; one cancelled after it deletes its
// service job here. `luvut` stops the readings: the one who cancels the job
// cancels it too, and a job that fails or is cancelled cancels it itself and
// waits for both readings to end before it returns. Never throws. Run it on a
// thread of its own (it waits for pool work).
Tulos aja(const Kuvatoimitus& toimitus, std::shared_ptr<const Tunnistuspalvelu> palvelu,
          const std::function<void(const Nuottikuva::Vaihe&)>& vaihe, const std::atomic_bool& peruttu,
          const Tekstinluku::Keskeytys& luvut = {});

// The clean-up that deletes the job `työ` on the service, in the background.
Siivous siivous(std::shared_ptr<const Tunnistuspalvelu> palvelu, const QString& työ);

// The song with its extra verses as chosen.
Kappale säkeistöineen(Kappale kappale, const QList<Säkeistöt::Säkeistö>& säkeistöt, Säkeistövalinta valinta);

} // namespace Nuottikuvatyo
