#pragma once
// The private folder of microphone takes: inside the user's cache folder (or,
// without one, the user's private folder in the temporary folder, see
// Yksityiskansio::väliaikainen()), readable by the user alone, and the
// clean-up of old takes, which touches only that folder.

#include <QString>

namespace Tallennekansio {

// The folder of takes under the user's standard cache location, created when
// missing; throws Aanivirhe (mikrofoniaEiOle) when it cannot be made private.
QString polku();

// The folder "tallenteet" inside `juuri`, created with mode 0700 (the root
// with the user's default mode). An existing folder must be a real directory
// of the user (not a link); its mode is narrowed to 0700. Throws Aanivirhe
// (mikrofoniaEiOle) otherwise.
QString luo(const QString& juuri);

// Deletes the take files ("tallenne-*.caf", letter case counting) in `kansio`
// whose modification is more than `vanhempiKuin` seconds ago; entries with
// other names, folders and links are kept. Never fails: a folder that cannot be
// listed or a file that cannot be deleted is left as it is.
void siivoaVanhat(const QString& kansio, double vanhempiKuin);

} // namespace Tallennekansio
