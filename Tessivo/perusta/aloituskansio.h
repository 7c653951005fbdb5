#pragma once
// The folder a file dialog for a song opens in (Save As, a PDF copy, Open):
// the folder of the song's own file; for an untitled song the folder used
// last, that of the newest song in "Avaa viimeaikainen"; else the documents
// folder, else the home folder. A folder that no longer exists is passed over.

#include <QString>
#include <optional>

QString aloituskansio(const std::optional<QString>& kappaleenPolku);
