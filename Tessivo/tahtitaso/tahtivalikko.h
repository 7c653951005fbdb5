#pragma once
// The context menu of one bar of the editor page: the selected event made a
// rest or deleted, the lyrics field, the chord at the chord place removed,
// the bar selection and the bar commands, a bar added after or removed, and
// the bar's repeats, line break and line. Each item is one write of the song.

#include <optional>

class QMenu;
class Tahtikerros;
class Tahtitoiminnot;

// Fills `valikko` for the bar of `kerros`, built from the state as it is now.
void täytäTahdinValikko(QMenu& valikko, const Tahtikerros& kerros, Tahtitoiminnot& toiminnot);

// The named actions shared with the screen reader.
void lisääTahtiPerään(Tahtitoiminnot& toiminnot, int tahti);
void poistaTahti(Tahtitoiminnot& toiminnot, int tahti);
void avaaSanat(Tahtitoiminnot& toiminnot, int tahti);
void vaihdaRivinvaihto(Tahtitoiminnot& toiminnot, int tahti);
