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

// The last-resort folder of this user in the shared temporary folder,
// "tessivo-<uid>", made by luo(); none when it is not private.
std::optional<QString> väliaikainen();

} // namespace Yksityiskansio
