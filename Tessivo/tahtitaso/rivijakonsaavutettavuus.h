#pragma once
// Line-break mode for screen readers: each bar tile an element named by its
// bar, valued "rivi päättyy tähän" where its line ends, with the hint of the
// gesture and the actions "Siirrä edelliselle riville" and "Siirrä
// seuraavalle riville".

// Installs the accessibility of Rivijakotaso once per run.
void asennaRivijakotasonSaavutettavuus();
