#pragma once
// The palette keyboard for screen readers: every key an element of its own,
// named as the keyboard names it ("C, yksiviivainen", "C, yksiviivainen
// ylennettynä") with the press action, which enters the note as a click does.

// Installs the accessibility of Koskettimistoalue once per run.
void asennaKoskettimistonSaavutettavuus();
