#pragma once
// Folders that only the user can enter, for sockets and files that another
// local user must neither reach nor swap: a real directory (never a link),
// owned by the user, with mode 0700. In the shared temporary folder anyone
// could make a name first, so such a folder is checked, never trusted.

#include <QString>
#include <optional>

namespace Yksityiskansio {

// Whether `polku` is such a folder now. lstat(): a link is never one, even
// to a private folder.
bool onYksityinen(const QString& polku);

// Makes `polku` with mode 0700 when it is missing (its parent must exist)
// and returns it when it is private; none when it cannot be made or is not
// private (another user's, a link, a file, open to others). An existing
// folder is never changed: one that is not private is refused, not repaired.
std::optional<QString> luo(const QString& polku);

// What a folder is, as far as being private goes.
enum class Tila {
    yksityinen, // the user's own folder, 0700
    puuttuu,
    linkki,     // a symbolic link, wherever it leads
    eiKansio,   // a file or another thing in its place
    toisen,     // another user's folder
    avoin,      // the user's own folder, open to others
};
Tila tila(const QString& polku);

// For folders in the user's own tree (their state folder), where only they
// could have opened one to others, as a `chmod -R` or a restored backup
// does: makes `polku` with mode 0700 when it is missing (its parent must
// exist), and makes a folder of the user's own that is open to others
// private again, never following a link. Anything else is left as it is.
// Returns what the folder is then: yksityinen when it can be used.
Tila luoOmaksi(const QString& polku);

// The last-resort folder of this user in the shared temporary folder,
// "tessivo-<uid>", made by luo(); none when it is not private.
std::optional<QString> väliaikainen();

} // namespace Yksityiskansio
