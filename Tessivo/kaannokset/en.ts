<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>Tessivo</name>
    <message>
        <source>Kappaleesta ei voitu tehdä palautuskopiota.</source>
        <translation>No recovery copy of the song could be made.</translation>
    </message>
    <message>
        <source>Muutokset ovat tallessa vain tässä ikkunassa, kunnes tallennat kappaleen. Tarkista, että levyllä on tilaa.</source>
        <translation>The changes are kept only in this window until you save the song. Check that the disk has space.</translation>
    </message>
    <message>
        <source>Kopioi tahdit</source>
        <translation>Copy Bars</translation>
    </message>
    <message>
        <source>Leikkaa tahdit</source>
        <translation>Cut Bars</translation>
    </message>
    <message>
        <source>Liitä tahdit</source>
        <translation>Paste Bars</translation>
    </message>
    <message>
        <source>Liitä korvaten</source>
        <translation>Paste Over</translation>
    </message>
    <message>
        <source>Monista tahdit</source>
        <translation>Duplicate Bars</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Ei kohotahtia</source>
        <translation>No Pick-up</translation>
    </message>
    <message>
        <source>Kaikki sävelet eivät mahtuisi sarvujen sävelalaan.</source>
        <translation>Not every note would fit in the range of the notation.</translation>
    </message>
    <message>
        <source>Kappaleen asetukset</source>
        <translation>Song Settings</translation>
    </message>
    <message>
        <source>Kappaleen asetukset: tahtilaji, kohotahti, sävellaji ja tempo (%1)</source>
        <translation>Song settings: time signature, pick-up, key and tempo (%1)</translation>
    </message>
    <message>
        <source>Kappaleen tyyppi</source>
        <translation>Song Type</translation>
    </message>
    <message>
        <source>Kertaa rivi</source>
        <translation>Repeat Line</translation>
    </message>
    <message>
        <source>Kertaa valitun tahdin rivi tai poista kertaus (%1). Lisää valintoja tahdin valikossa.</source>
        <translation>Repeat the line of the selected bar or remove the repeat (%1). More choices in the bar’s menu.</translation>
    </message>
    <message>
        <source>Kohotahti</source>
        <translation>Pick-up</translation>
    </message>
    <message>
        <source>Koko nuotti</source>
        <translation>Full Score</translation>
    </message>
    <message>
        <source>Koskettimen äänipalaute</source>
        <translation>Key sound</translation>
    </message>
    <message>
        <source>Kuuntele yksin</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Käytä oletuksena uusille kappaleille</source>
        <translation>Use as Default for New Songs</translation>
    </message>
    <message>
        <source>Lisää raita</source>
        <translation>Add Track</translation>
    </message>
    <message>
        <source>Lisää rumpukomppi</source>
        <translation>Add Drum Groove</translation>
    </message>
    <message>
        <source>Lisää tahti</source>
        <translation>Add Bar</translation>
    </message>
    <message>
        <source>Lisää tahti valitun perään (%1)</source>
        <translation>Add a bar after the selected one (%1)</translation>
    </message>
    <message>
        <source>Melodian soitin</source>
        <translation>Melody Instrument</translation>
    </message>
    <message>
        <source>Musiikki</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Mykistä</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Nimeä raita</source>
        <translation>Rename Track</translation>
    </message>
    <message>
        <source>Nimeä…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Nimi</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Näkymä</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Näytä koko nuotti tai pelkät sanat ja soinnut</source>
        <translation>Show the full score or only lyrics and chords</translation>
    </message>
    <message>
        <source>Poista kertaus</source>
        <translation>Remove Repeat</translation>
    </message>
    <message>
        <source>Poista raita</source>
        <translation>Delete Track</translation>
    </message>
    <message>
        <source>Poistetaanko raita ja sen sävelet?</source>
        <translation>Delete the track and its notes?</translation>
    </message>
    <message>
        <source>Raidan nimi</source>
        <translation>Track name</translation>
    </message>
    <message>
        <source>Rivijako</source>
        <translation>Line Breaks</translation>
    </message>
    <message>
        <source>Rivijako: raahaa tahteja riviltä toiselle (%1)</source>
        <translation>Line breaks: drag bars from one line to another (%1)</translation>
    </message>
    <message>
        <source>Sanat ja soinnut</source>
        <translation>Lyrics and Chords</translation>
    </message>
    <message>
        <source>Sanoittaja</source>
        <translation>Lyricist</translation>
    </message>
    <message>
        <source>Sarvu</source>
        <translation>Sarvu</translation>
    </message>
    <message>
        <source>Siirrä alas</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>Siirrä ylös</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>Sointulehdeksi voi vaihtaa, kun kappaleessa ei ole säveliä eikä lisäraitoja.</source>
        <translation>A song can become a chord sheet when it has no notes and no extra tracks.</translation>
    </message>
    <message>
        <source>Sointulehti</source>
        <translation>Chord Sheet</translation>
    </message>
    <message>
        <source>Soitin</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Sävellajia ei voitu vaihtaa</source>
        <translation>The key could not be changed</translation>
    </message>
    <message>
        <source>Säveltäjä</source>
        <translation>Composer</translation>
    </message>
    <message>
        <source>Tahtilaji, sävellaji ja tempo tallennetaan uusien kappaleiden pohjaksi.</source>
        <translation>The time signature, key and tempo are saved as the starting point of new songs.</translation>
    </message>
    <message>
        <source>Uudet kappaleet alkavat tahtilajissa %1, sävellajissa %2 ja tempossa %3.</source>
        <translation>New songs start in %1 time, in %2 and at tempo %3.</translation>
    </message>
    <message>
        <source>Voimakkuus</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Äänet</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>&amp;Tiedosto</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Muokkaa</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Uusi kappale</source>
        <translation>New Song</translation>
    </message>
    <message>
        <source>Avaa…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Avaa viimeaikainen</source>
        <translation>Open Recent</translation>
    </message>
    <message>
        <source>Ei viimeaikaisia kappaleita</source>
        <translation>No Recent Songs</translation>
    </message>
    <message>
        <source>Tyhjennä luettelo</source>
        <translation>Clear Menu</translation>
    </message>
    <message>
        <source>Tallenna</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tallenna nimellä…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Sulje</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Lopeta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Kumoa</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Tee uudelleen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Avaa kappale</source>
        <translation>Open Song</translation>
    </message>
    <message>
        <source>Tallenna kappale</source>
        <translation>Save Song</translation>
    </message>
    <message>
        <source>Sarvukappaleet (%1)</source>
        <translation>Sarvu songs (%1)</translation>
    </message>
    <message>
        <source>Kappaleet ja tuotavat tiedostot (%1)</source>
        <translation>Songs and importable files (%1)</translation>
    </message>
    <message>
        <source>MusicXML (%1)</source>
        <translation>MusicXML (%1)</translation>
    </message>
    <message>
        <source>MIDI (%1)</source>
        <translation>MIDI (%1)</translation>
    </message>
    <message>
        <source>Kaikki tiedostot (%1)</source>
        <translation>All files (%1)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Älä tallenna</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>Tallennetaanko kappaleen ”%1” muutokset ennen sulkemista?</source>
        <translation>Do you want to save the changes to “%1” before closing?</translation>
    </message>
    <message>
        <source>Odotetaan, että käynnissä oleva Tessivo vapautuu…</source>
        <translation>Waiting for the running Tessivo to become free…</translation>
    </message>
    <message>
        <source>Tessivo on jo käynnissä, mutta se ei vastannut minuutin kuluessa.</source>
        <translation>Tessivo is already running, but it did not answer within a minute.</translation>
    </message>
    <message>
        <source>Se avaa kappaleet, kun se vapautuu. Jos se ei vapaudu, sulje se ja avaa kappaleet uudelleen.</source>
        <translation>It opens the songs once it is free. If it stays busy, close it and open the songs again.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” on muutettu sen jälkeen, kun avasit tai tallensit sen.</source>
        <translation>The file “%1” has changed since you opened or saved it.</translation>
    </message>
    <message>
        <source>Toinen ohjelma tai toinen Tessivo on ehkä tallentanut sen. Jos korvaat tiedoston, sen nykyinen sisältö menetetään. Voit myös tallentaa kappaleen toisella nimellä.</source>
        <translation>Another program or another Tessivo may have saved it. If you replace the file, what it holds now is lost. You can also save the song under another name.</translation>
    </message>
    <message>
        <source>Kappaleesta ”%1” on palautuskopio.</source>
        <translation>There is a recovery copy of the song “%1”.</translation>
    </message>
    <message>
        <source>Tessivo sulkeutui, ennen kuin kappaleen muutokset tallennettiin. Kopio on tehty %1 kello %2.</source>
        <translation>Tessivo closed before the changes to the song were saved. The copy was made on %1 at %2.</translation>
    </message>
    <message>
        <source>Kappaletta ei ollut tallennettu.</source>
        <translation>The song had not been saved yet.</translation>
    </message>
    <message>
        <source>Avattu kopio on tallentamaton kappale. Hylätty kopio poistetaan.</source>
        <translation>An opened copy is an unsaved song. A discarded copy is deleted.</translation>
    </message>
    <message>
        <source>Avaa kopio</source>
        <translation>Open Copy</translation>
    </message>
    <message>
        <source>Hylkää kopio</source>
        <translation>Discard Copy</translation>
    </message>
    <message>
        <source>Kysy myöhemmin</source>
        <translation>Ask Later</translation>
    </message>
    <message>
        <source>Palautuskopiota ei voitu avata.</source>
        <translation>The recovery copy could not be opened.</translation>
    </message>
    <message>
        <source>Palautuskopiota ei voitu lukea.</source>
        <translation>A recovery copy could not be read.</translation>
    </message>
    <message>
        <source>%1 palautuskopiota ei voitu lukea.</source>
        <translation>%1 recovery copies could not be read.</translation>
    </message>
    <message>
        <source>Kopio on vioittunut, joten siitä ei voi palauttaa kappaletta. Sitä ei poistettu: se on siirretty talteen, eikä siitä kysytä uudelleen.</source>
        <translation>The copy is damaged, so no song can be recovered from it. It was not deleted: it has been moved aside and will not be asked about again.</translation>
    </message>
    <message>
        <source>Avataan kappaletta…</source>
        <translation>Opening the song…</translation>
    </message>
    <message>
        <source>Jos et tallenna, muutokset menetetään.</source>
        <translation>Your changes will be lost if you don’t save them.</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on jo olemassa. Korvataanko se?</source>
        <translation>“%1” already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Korvaaminen poistaa tiedoston nykyisen sisällön.</source>
        <translation>Replacing it overwrites its current contents.</translation>
    </message>
    <message>
        <source>Korvaa</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on auki toisessa ikkunassa.</source>
        <translation>“%1” is open in another window.</translation>
    </message>
    <message>
        <source>Sulje se ikkuna tai valitse toinen nimi.</source>
        <translation>Close that window or choose another name.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei löydy.</source>
        <translation>The file “%1” can’t be found.</translation>
    </message>
    <message>
        <source>Se on ehkä siirretty, nimetty uudelleen tai poistettu.</source>
        <translation>It may have been moved, renamed or deleted.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.</source>
        <translation>“%1” can’t be opened because it isn’t a regular file.</translation>
    </message>
    <message>
        <source>Avataan vain %1 ensimmäistä tiedostoa.</source>
        <translation>Only the first %1 files are opened.</translation>
    </message>
    <message>
        <source>Avaamatta jäi %1 tiedostoa. Avaa ne pienempinä erinä.</source>
        <translation>%1 files were not opened. Open them a few at a time.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei voitu lukea.</source>
        <translation>The file “%1” couldn’t be read.</translation>
    </message>
    <message>
        <source>Tiedosto on vaurioitunut tai liian suuri avattavaksi.</source>
        <translation>The file is damaged or too large to open.</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa, koska siitä tulisi liian suuri tiedosto (%1 Mt).</source>
        <translation>The song couldn’t be saved because its file would be too large (%1 MB).</translation>
    </message>
    <message>
        <source>Kappaletiedosto voi olla enintään %1 Mt. Jaa kappale osiin tai poista siitä tahteja.</source>
        <translation>A song file can be at most %1 MB. Split the song or remove bars from it.</translation>
    </message>
    <message>
        <source>Tekstiä ei voitu lukea sointulapuksi.</source>
        <translation>The text couldn’t be read as a chord sheet.</translation>
    </message>
    <message>
        <source>Tarkista, että sinulla on oikeus lukea se.</source>
        <translation>Check that you have permission to read it.</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on liian suuri kappaleeksi.</source>
        <translation>The file “%1” is too large to be a song.</translation>
    </message>
    <message>
        <source>Järjestelmän ilmoitus: %1</source>
        <translation>The system reported: %1</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa tiedostoon ”%1”.</source>
        <translation>The song couldn’t be saved as “%1”.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>The folder %1 doesn’t exist.</translation>
    </message>
    <message>
        <source>Samanniminen kansio on jo olemassa. Valitse toinen nimi.</source>
        <translation>A folder with that name already exists. Choose another name.</translation>
    </message>
    <message>
        <source>Asetustiedostoa ei voitu lukea kokonaan.</source>
        <translation>The settings file could not be read in full.</translation>
    </message>
    <message>
        <source>Tessivo käyttää niitä asetuksia, jotka tiedostosta voitiin lukea, ja tallensi ne uuteen tiedostoon. Alkuperäinen tiedosto on tallessa nimellä %1.</source>
        <translation>Tessivo uses the settings that could be read from the file, and has saved them to a new file. The original file is kept as %1.</translation>
    </message>
    <message>
        <source>Tessivo käyttää niitä asetuksia, jotka tiedostosta voitiin lukea, mutta ei voinut tallentaa niitä. Muutetut asetukset ovat voimassa, kunnes suljet Tessivon.</source>
        <translation>Tessivo uses the settings that could be read from the file, but could not save them. Changed settings last until you quit Tessivo.</translation>
    </message>
    <message>
        <source>Tiedosto %1 on kirjoitussuojattu.</source>
        <translation>The file %1 is read-only.</translation>
    </message>
    <message>
        <source>Kansio %1 on levyllä, jolle voi vain lukea.</source>
        <translation>The folder %1 is on a read-only disk.</translation>
    </message>
    <message>
        <source>Tallenna kappale toiseen paikkaan komennolla Tallenna nimellä.</source>
        <translation>Save the song somewhere else with Save As.</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa, koska siinä on luku, jota ei voi kirjoittaa tiedostoon.</source>
        <translation>The song couldn’t be saved because it contains a number that can’t be written to the file.</translation>
    </message>
    <message>
        <source>Tarkista kappaleen tempo ja tahtien pituudet.</source>
        <translation>Check the song’s tempo and bar lengths.</translation>
    </message>
    <message>
        <source>Tätä tiedostomuotoa ei voi avata.</source>
        <translation>Files of this type can’t be opened.</translation>
    </message>
    <message>
        <source>Tessivo avaa kappaleet, jotka on tallennettu .sarvut.json-tiedostoiksi.</source>
        <translation>Tessivo opens songs saved as .sarvut.json files.</translation>
    </message>
    <message>
        <source>Kieli vaihtuu uudelleenkäynnistyksessä</source>
        <translation>The language changes when Tessivo restarts</translation>
    </message>
    <message>
        <source>Auki olevat kappaleet tallennetaan ja avataan uudelleen.</source>
        <translation>Open songs are saved and opened again.</translation>
    </message>
    <message>
        <source>Käynnistä uudelleen</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Myöhemmin</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Päivitykset</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Tarkista päivitykset automaattisesti</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Tarkista päivitykset…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>Tessivo päivittyy järjestelmän pakettienhallinnan kautta.</source>
        <translation>Tessivo is updated through your system’s package manager.</translation>
    </message>
    <message>
        <source>Tiedosto: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Rivinvaihto</source>
        <translation>Line Break</translation>
    </message>
    <message>
        <source>Syöttö</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Työkalurivi</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Sävelet</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Soinnut</source>
        <translation>Chords</translation>
    </message>
    <message>
        <source>Sävelten kirjoitus</source>
        <translation>Note Entry</translation>
    </message>
    <message>
        <source>Kesto, piste ja oktaavi pysyvät, kunnes muutat niitä; etumerkki koskee vain seuraavaa säveltä. Rivinvaihto samassa kohdassa uudelleen poistaa sen.</source>
        <translation>The length, the dot and the octave stay set until you change them; the accidental is for the next note only. A line break at the same place again removes it.</translation>
    </message>
    <message>
        <source>Jos pikanäppäin ei tee mitään, työpöytä on ehkä varannut sen: vapauta se työpöydän näppäimistöasetuksista. Jokainen komento löytyy myös valikoista.</source>
        <translation>If a shortcut does nothing, the desktop may have taken it: free it in the desktop's keyboard settings. Every command is also in the menus.</translation>
    </message>
    <message>
        <source>Sulje esitys tai lopeta Tessivo</source>
        <translation>Close Presentation or Quit Tessivo</translation>
    </message>
    <message>
        <source>Kappale</source>
        <translation>Song</translation>
    </message>
    <message>
        <source>Kumoa tai tee uudelleen</source>
        <translation>Undo or redo</translation>
    </message>
    <message>
        <source>Asetukset</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Asetukset…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Tessivon ohje</source>
        <translation>Tessivo Help</translation>
    </message>
    <message>
        <source>Pikanäppäimet</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>&amp;Ohje</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Ohjetta ei löydy</source>
        <translation>Help Not Found</translation>
    </message>
    <message>
        <source>Tahtilaji</source>
        <translation>Time signature</translation>
    </message>
    <message>
        <source>Sävellaji</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Duuri</source>
        <translation>Major</translation>
    </message>
    <message>
        <source>Molli</source>
        <translation>Minor</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Hitaammin</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Nopeammin</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Tasaiset rivit</source>
        <translation>Even lines</translation>
    </message>
    <message>
        <source>Tahteja rivillä</source>
        <translation>Bars per line</translation>
    </message>
    <message>
        <source>Vapaa</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Vähintään 3</source>
        <translation>At least 3</translation>
    </message>
    <message>
        <source>Vähintään 4</source>
        <translation>At least 4</translation>
    </message>
    <message>
        <source>Kieli</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Järjestelmän kieli</source>
        <translation>System Language</translation>
    </message>
    <message>
        <source>Kieli vaihtuu, kun sovellus käynnistetään uudelleen. Järjestelmän kielellä sovellus on suomeksi suomenkielisellä koneella, muuten englanniksi.</source>
        <translation>The language changes when the application is started again. With the system language the application is in Finnish on a Finnish computer and in English otherwise.</translation>
    </message>
    <message>
        <source>Ominaisuudet</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>Perus</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Kaikki</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Perus riittää sarvujen ja sointulehtien tekemiseen. Kaikki tuo esiin myös kertausmerkit, raidat, kohotahdin ja harvinaisemmat tahtilajit, sointujen lisäsävelet ja sijoittelun tavulle tai vapaasti, rivijaon ja tahdin katkaisun, esityksen harjoittelutilan, MIDI-koskettimen jaetun tilan sekä MusicXML- ja MIDI-tiedostojen tuonnin ja sointujen tunnistuksen äänestä. Sointulaput ja nuotit kuvasta ovat molemmilla tasoilla. Kappaleessa jo olevat merkinnät näkyvät ja ovat muokattavissa aina.</source>
        <translation>Basic is enough for making sarvu songs and chord sheets. All also brings out repeat signs, tracks, the pick-up bar and rarer time signatures, added chord notes and placing chords on syllables or freely, line division and bar splitting, the presentation’s practice mode, the MIDI keyboard’s split mode, and importing MusicXML and MIDI files and recognising chords from audio. Chord sheets and sheet music from photos are on both levels. Marks already in a song are always shown and can always be edited.</translation>
    </message>
    <message>
        <source>Uudet kappaleet</source>
        <translation>New Songs</translation>
    </message>
    <message>
        <source>Kappaleen omat asetukset ovat Kappaleen asetuksissa (Ctrl+Alt+I). Kappale, jolla ei ole omaa tempoa, soi tällä tempolla.</source>
        <translation>A song’s own settings are in Song Settings (Ctrl+Alt+I). A song without a tempo of its own plays at this tempo.</translation>
    </message>
    <message>
        <source>Sanat</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source>Tavuta suomenkieliset sanat automaattisesti</source>
        <translation>Hyphenate Finnish lyrics automatically</translation>
    </message>
    <message>
        <source>Kun kirjoitat sarvuun sanoja ilman tavuviivoja, ne tavutetaan sävelille: &quot;Olipa&quot; → &quot;O-li-pa&quot;. Omat tavuviivat pysyvät, ja tavutuksen voi korjata sanakentässä. Sointulehdessä sana on aina yksi isku.</source>
        <translation>When you type lyrics into a sarvu song without hyphens, they are split into syllables for the notes: &quot;Olipa&quot; → &quot;O-li-pa&quot;. Your own hyphens stay, and the syllables can be corrected in the lyrics field. In a chord sheet a word is always one beat.</translation>
    </message>
    <message>
        <source>Asettelu</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Tasaisilla riveillä jokaisella rivillä on näin monta yhtä leveää tahtia, kuten kirjoissa. Rivillä on vähemmän ja leveämpiä tahteja, kun sen sanat tarvitsevat tilaa, ja vain yksin rivillään olevan tahdin pitkä teksti rivittyy tahdin sisällä. Ilman tasaisia rivejä luku on vähimmäismäärä, ja pitkät sanat voivat leventää tahteja. Asetus koskee kaikkia kappaleita editorissa, esityksessä ja tulosteessa, ja sen voi vaihtaa myös Zoomaus-valikosta. Omat rivinvaihdot pysyvät ennallaan.</source>
        <translation>With even lines every line has this many bars of equal width, as in books. A line has fewer, wider bars where its words need room, and only in a bar alone on its line does long text wrap inside the bar. Without even lines the number is a minimum, and long words can widen bars. The setting applies to every song in the editor, the presentation and the printout, and can also be changed from the Zoom menu. Your own line breaks stay as they are.</translation>
    </message>
    <message>
        <source>Nuottien ulkoasu</source>
        <translation>Note style</translation>
    </message>
    <message>
        <source>Muodot tahdin pohjalla</source>
        <translation>Shapes on the bar</translation>
    </message>
    <message>
        <source>Jokainen nuotti omassa laatikossaan</source>
        <translation>Every note in its own box</translation>
    </message>
    <message>
        <source>Toistomerkki sointulehdissä</source>
        <translation>Bar-repeat sign in chord sheets</translation>
    </message>
    <message>
        <source>Laatikot ovat kuten painetuissa sarvuissa. Valinta koskee editoria, esitystä ja tulostetta.</source>
        <translation>The boxes look as in printed sarvu songs. The choice applies to the editor, the presentation and the printout.</translation>
    </message>
    <message>
        <source>Tietoja</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Versio</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Soita</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pysäytä</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Soita kappale (%1)</source>
        <translation>Play the song (%1)</translation>
    </message>
    <message>
        <source>Pysäytä (%1)</source>
        <translation>Stop (%1)</translation>
    </message>
    <message>
        <source>Asenna PDF-katseluohjelma tai tallenna PDF-kopio.</source>
        <translation>Install a PDF viewer or save a PDF copy.</translation>
    </message>
    <message>
        <source>Avaa PDF-katseluohjelmassa</source>
        <translation>Open in PDF Viewer</translation>
    </message>
    <message>
        <source>Jaa PDF:nä…</source>
        <translation>Share as PDF…</translation>
    </message>
    <message>
        <source>Jaa tai tulosta</source>
        <translation>Share or print</translation>
    </message>
    <message>
        <source>Jaa</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Jokainen raita omana stemmanaan</source>
        <translation>Each Track as Its Own Part</translation>
    </message>
    <message>
        <source>Kaikki raidat yhdessä</source>
        <translation>All Tracks Together</translation>
    </message>
    <message>
        <source>Liitä koskettimisto-opaste</source>
        <translation>Add Keyboard Guide</translation>
    </message>
    <message>
        <source>Nuotit ja soinnut</source>
        <translation>Notes and Chords</translation>
    </message>
    <message>
        <source>Nuotit</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voitu avata.</source>
        <translation>The PDF file couldn’t be opened.</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ”%1” ei voitu tallentaa.</source>
        <translation>The PDF file “%1” couldn’t be saved.</translation>
    </message>
    <message>
        <source>PDF-tiedostot (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Raidat</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>Tallenna PDF-kopio</source>
        <translation>Save a PDF Copy</translation>
    </message>
    <message>
        <source>Tarkista tulostimen asetukset tai tallenna PDF-kopio ja tulosta se.</source>
        <translation>Check the printer settings, or save a PDF copy and print that.</translation>
    </message>
    <message>
        <source>Tarkista, että levyllä on tilaa, ja yritä uudelleen.</source>
        <translation>Check that the disk has room, and try again.</translation>
    </message>
    <message>
        <source>Tarkista, että tulostin on päällä ja valmiina, ja yritä uudelleen.</source>
        <translation>Check that the printer is on and ready, and try again.</translation>
    </message>
    <message>
        <source>Tulosta sanat</source>
        <translation>Print Lyrics</translation>
    </message>
    <message>
        <source>Tulosta…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Tuloste</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Tulosteen sisältö</source>
        <translation>Printout Content</translation>
    </message>
    <message>
        <source>Tulostinta ei löytynyt.</source>
        <translation>No printer was found.</translation>
    </message>
    <message>
        <source>Tulostus epäonnistui: tulostin ei ottanut työtä vastaan.</source>
        <translation>Printing failed: the printer didn’t accept the job.</translation>
    </message>
    <message>
        <source>Väliaikaista kansiota ei voitu luoda.</source>
        <translation>A temporary folder couldn’t be made.</translation>
    </message>
    <message>
        <source>Tuonnin huomautukset</source>
        <translation>Import Remarks</translation>
    </message>
    <message>
        <source>Kuvatiedosto on liian suuri.</source>
        <translation>The picture file is too large.</translation>
    </message>
    <message>
        <source>Valitse enintään %1 megatavun kuva tai PDF.</source>
        <translation>Choose a picture or PDF of at most %1 megabytes.</translation>
    </message>
    <message>
        <source>Tiedostoa ei voitu lukea.</source>
        <translation>The file couldn’t be read.</translation>
    </message>
    <message>
        <source>Liitä tai kirjoita sointulappu</source>
        <translation>Paste or Type a Chord Sheet</translation>
    </message>
    <message>
        <source>Esikatselu näkyy tässä.</source>
        <translation>The preview appears here.</translation>
    </message>
    <message>
        <source>Ei vielä tunnistettavaa</source>
        <translation>Nothing to Recognise Yet</translation>
    </message>
    <message>
        <source>Kuvaa ei voitu avata.</source>
        <translation>The picture couldn’t be opened.</translation>
    </message>
    <message>
        <source>Sointulappu</source>
        <translation>Chord Sheet</translation>
    </message>
    <message>
        <source>Soinnut sanojen yläpuolelle, ChordPro ([C]sanat) tai sointukulku (C | F G | C).</source>
        <translation>Chords above the lyrics, ChordPro ([C]lyrics) or a chord progression (C | F G | C).</translation>
    </message>
    <message>
        <source>Tunnistetaan kuvaa…</source>
        <translation>Recognising the picture…</translation>
    </message>
    <message>
        <source>Kuvista</source>
        <translation>From Pictures</translation>
    </message>
    <message>
        <source>Tiedostosta</source>
        <translation>From a File</translation>
    </message>
    <message>
        <source>Tunnista sointulappu kuvasta. Teksti tulee tähän korjattavaksi.</source>
        <translation>Recognise a chord sheet from a picture. The text comes here for correction.</translation>
    </message>
    <message>
        <source>Voit myös liittää kuvan (Ctrl+V) tai pudottaa kuvan tai PDF:n tähän.</source>
        <translation>You can also paste a picture (Ctrl+V) or drop a picture or PDF here.</translation>
    </message>
    <message>
        <source>Tuo</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Kuvat</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Kuvat ja PDF-tiedostot</source>
        <translation>Pictures and PDF files</translation>
    </message>
    <message>
        <source>Valitse sointulapun kuva</source>
        <translation>Choose a Picture of a Chord Sheet</translation>
    </message>
    <message>
        <source>Nuotit kuvasta</source>
        <translation>Sheet Music from a Photo</translation>
    </message>
    <message>
        <source>Tunnistuspalvelua ei ole määritetty</source>
        <translation>The Recognition Service Is Not Set Up</translation>
    </message>
    <message>
        <source>Kuvaa tai valitse nuottisivu. Nuotit, sanat ja soinnut tunnistetaan, ja tulos avautuu korjattavaksi.</source>
        <translation>Photograph or choose a page of sheet music. The notes, lyrics and chords are recognised, and the result opens for correction.</translation>
    </message>
    <message>
        <source>Kuva lähetetään tunnistuspalveluun (%1) ja poistetaan sieltä, kun tunnistettu kappale on tallennettu. Enintään %2 sivua kerralla.</source>
        <translation>The picture is sent to the recognition service (%1) and deleted there once the recognised song has been saved. At most %2 pages at a time.</translation>
    </message>
    <message>
        <source>Tämä kestää yleensä alle minuutin.</source>
        <translation>This usually takes less than a minute.</translation>
    </message>
    <message>
        <source>Lähetetään…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>Tunnistetaan nuotteja… %1 %</source>
        <translation>Recognising notes… %1 %</translation>
    </message>
    <message>
        <source>Valitse nuottisivun kuva</source>
        <translation>Choose a Picture of Sheet Music</translation>
    </message>
    <message>
        <source>Kuvassa on %1 lisäsäkeistöä</source>
        <translation>The picture has %1 extra verses</translation>
    </message>
    <message>
        <source>Samoilla nuoteilla melodia toistetaan jokaiselle säkeistölle ja sanat tavutetaan säveliin. Tarkista tavutus tuonnin jälkeen.</source>
        <translation>With the same notes, the melody is repeated for each verse and the words are split into syllables on the notes. Check the syllables after importing.</translation>
    </message>
    <message>
        <source>Samoilla nuoteilla omina säkeistöinään</source>
        <translation>Same Notes, Each Verse on Its Own</translation>
    </message>
    <message>
        <source>Lisäsäkeistöinä tekstinä nuotin alle</source>
        <translation>As Text Below the Music</translation>
    </message>
    <message>
        <source>Vain ensimmäinen säkeistö</source>
        <translation>First Verse Only</translation>
    </message>
    <message>
        <source>Nuottien tunnistus epäonnistui.</source>
        <translation>Recognising the notes failed.</translation>
    </message>
    <message>
        <source>Säkeistöt %1 luettiin kuvasta ja tavutettiin automaattisesti. Tarkista sanat ja tavutus.</source>
        <translation>Verses %1 were read from the picture and split into syllables automatically. Check the words and syllables.</translation>
    </message>
    <message>
        <source>Tuo tiedosto tai sointulappu</source>
        <translation>Import a file or a chord sheet</translation>
    </message>
    <message>
        <source>Tiedosto (MusicXML, MIDI)…</source>
        <translation>File (MusicXML, MIDI)…</translation>
    </message>
    <message>
        <source>Sointulappu tekstinä…</source>
        <translation>Chord Sheet as Text…</translation>
    </message>
    <message>
        <source>Sointulappu kuvasta…</source>
        <translation>Chord Sheet from a Photo…</translation>
    </message>
    <message>
        <source>Nuotit kuvasta…</source>
        <translation>Sheet Music from a Photo…</translation>
    </message>
    <message>
        <source>Soinnut äänestä…</source>
        <translation>Chords from Audio…</translation>
    </message>
    <message>
        <source>Korvataanko kappale?</source>
        <translation>Replace the Song?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; korvaa tämän kappaleen sisällön. Voit palauttaa sen kumoamalla (%2).</source>
        <translation>&quot;%1&quot; replaces the content of this song. You can bring it back with Undo (%2).</translation>
    </message>
    <message>
        <source>Korvaa tuodulla</source>
        <translation>Replace with Imported</translation>
    </message>
    <message>
        <source>Tuo tiedosto</source>
        <translation>Import a File</translation>
    </message>
    <message>
        <source>Tuodaan tiedostoa…</source>
        <translation>Importing the file…</translation>
    </message>
    <message>
        <source>MusicXML- ja MIDI-tiedostot</source>
        <translation>MusicXML and MIDI files</translation>
    </message>
    <message>
        <source>Kuittaa kaikki</source>
        <translation>Acknowledge All</translation>
    </message>
    <message>
        <source>Huomautukset (%1)</source>
        <translation>Remarks (%1)</translation>
    </message>
    <message>
        <source>Tahtia ei voitu kopioida leikepöydälle.</source>
        <translation>The bars couldn’t be copied to the clipboard.</translation>
    </message>
    <message>
        <source>Tahdeissa on luku, jota ei voi tallentaa. Kappale ja leikepöytä pysyivät ennallaan.</source>
        <translation>The bars hold a number that can’t be saved. The song and the clipboard were left as they were.</translation>
    </message>
    <message>
        <source>Tahdit</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>Kopioi, leikkaa, liitä ja monista tahteja (%1 %2 %3 %4). Valitse useita tahteja ⇧-napautuksella tai ⇧-nuolilla.</source>
        <translation>Copy, cut, paste and duplicate bars (%1 %2 %3 %4). Select several bars with ⇧-click or ⇧-arrows.</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>sanat tavuviivoin: täh-tö-nen</source>
        <translation>lyrics with hyphens: twin-kle twin-kle</translation>
    </message>
    <message>
        <source>Kesto (1 2 4 8)</source>
        <translation>Duration (1 2 4 8)</translation>
    </message>
    <message>
        <source>Pisteellinen (.)</source>
        <translation>Dotted (.)</translation>
    </message>
    <message>
        <source>Pisteellinen</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <source>valittu</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>Tauko</source>
        <comment>nuotin tauko</comment>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Tauko</source>
        <comment>soiton keskeytys</comment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Lisää tauko (välilyönti)</source>
        <translation>Add a rest (Space)</translation>
    </message>
    <message>
        <source>Oktaavi alas</source>
        <translation>Octave Down</translation>
    </message>
    <message>
        <source>Oktaavi ylös</source>
        <translation>Octave Up</translation>
    </message>
    <message>
        <source>Oktaavi (↑ ↓)</source>
        <translation>Octave (↑ ↓)</translation>
    </message>
    <message>
        <source>Etumerkki</source>
        <translation>Accidental</translation>
    </message>
    <message>
        <source>Seuraavan sävelen etumerkki (+ ja −)</source>
        <translation>Accidental of the next note (+ and −)</translation>
    </message>
    <message>
        <source>duuri</source>
        <translation>major</translation>
    </message>
    <message>
        <source>molli</source>
        <translation>minor</translation>
    </message>
    <message>
        <source>seiska</source>
        <translation>seventh</translation>
    </message>
    <message>
        <source>molliseiska</source>
        <translation>minor seventh</translation>
    </message>
    <message>
        <source>Sävellajin soinnut</source>
        <translation>Chords of the Key</translation>
    </message>
    <message>
        <source>Muu sointu</source>
        <translation>Other Chord</translation>
    </message>
    <message>
        <source>Laatu</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Soinnun laatu</source>
        <translation>Chord quality</translation>
    </message>
    <message>
        <source>Sijoittelu</source>
        <translation>Placement</translation>
    </message>
    <message>
        <source>Tavulle</source>
        <translation>On Syllable</translation>
    </message>
    <message>
        <source>Iskulle</source>
        <translation>On Beat</translation>
    </message>
    <message>
        <source>Vapaasti</source>
        <translation>Freely</translation>
    </message>
    <message>
        <source>Ruudukko</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Koko</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>Puoli</source>
        <translation>Half</translation>
    </message>
    <message>
        <source>Neljäsosa</source>
        <translation>Quarter</translation>
    </message>
    <message>
        <source>Kahdeksasosa</source>
        <translation>Eighth</translation>
    </message>
    <message>
        <source>Poista sointu</source>
        <translation>Delete Chord</translation>
    </message>
    <message>
        <source>Sointu %1</source>
        <translation>Chord %1</translation>
    </message>
    <message>
        <source>Valitse ensin paikka nuoteista tai raahaa sointu paikalleen</source>
        <translation>Select a place in the notes first, or drag the chord into place</translation>
    </message>
    <message>
        <source>Sijoittaa soinnun kappaleen viimeisen soinnun jälkeen</source>
        <translation>Places the chord after the song’s last chord</translation>
    </message>
    <message>
        <source>Sijoittaa soinnun valittuun paikkaan</source>
        <translation>Places the chord at the selected place</translation>
    </message>
    <message>
        <source>Tuntematon sointu</source>
        <translation>Unknown chord</translation>
    </message>
    <message>
        <source>otsikko</source>
        <translation>heading</translation>
    </message>
    <message>
        <source>Tahti valittu</source>
        <translation>Bar selected</translation>
    </message>
    <message>
        <source>Valittu sävel %1</source>
        <translation>Selected note %1</translation>
    </message>
    <message>
        <source>Valittu isku %1</source>
        <translation>Selected beat %1</translation>
    </message>
    <message>
        <source>Kohdistin kohdassa %1</source>
        <translation>Cursor at position %1</translation>
    </message>
    <message>
        <source>Muuta tauoksi</source>
        <translation>Change to Rest</translation>
    </message>
    <message>
        <source>Poista sävel</source>
        <translation>Delete Note</translation>
    </message>
    <message>
        <source>Valittu sävel</source>
        <translation>Selected Note</translation>
    </message>
    <message>
        <source>Vaihda korkeus</source>
        <translation>Change Pitch</translation>
    </message>
    <message>
        <source>Poista valinta</source>
        <translation>Clear Selection</translation>
    </message>
    <message>
        <source>Kirjoita sanat</source>
        <translation>Write Lyrics</translation>
    </message>
    <message>
        <source>Valitse tahdit tähän asti</source>
        <translation>Select Bars up to Here</translation>
    </message>
    <message>
        <source>Valitse tahti</source>
        <translation>Select Bar</translation>
    </message>
    <message>
        <source>Lisää tahti perään</source>
        <translation>Add Bar After</translation>
    </message>
    <message>
        <source>Poista tahti</source>
        <translation>Delete Bar</translation>
    </message>
    <message>
        <source>Rivi päättyy tähän</source>
        <translation>Line Ends Here</translation>
    </message>
    <message>
        <source>Siirrä edelliselle riville</source>
        <translation>Move to Previous Line</translation>
    </message>
    <message>
        <source>Siirrä seuraavalle riville</source>
        <translation>Move to Next Line</translation>
    </message>
    <message>
        <source>Pisteellinen %1</source>
        <translation>Dotted %1</translation>
    </message>
    <message>
        <source>Kesto</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Tahdissa on enemmän tavuja kuin säveliä</source>
        <translation>The bar has more syllables than notes</translation>
    </message>
    <message>
        <source>Nauhoitusta ei kirjoitettu</source>
        <translation>The Recording Was Not Written</translation>
    </message>
    <message>
        <source>Raita, jolle nauhoitit, poistettiin nauhoituksen aikana. Kappale on ennallaan.</source>
        <translation>The track you recorded on was deleted during the recording. The song is unchanged.</translation>
    </message>
    <message>
        <source>Nauhoituksen huomautukset</source>
        <translation>Recording Remarks</translation>
    </message>
    <message>
        <source>Jakopiste</source>
        <translation>Split Point</translation>
    </message>
    <message>
        <source>Jakopiste %1</source>
        <translation>Split Point %1</translation>
    </message>
    <message>
        <source>c (pieni)</source>
        <translation>c (small)</translation>
    </message>
    <message>
        <source>g (pieni)</source>
        <translation>g (small)</translation>
    </message>
    <message>
        <source>c1 (keski-c)</source>
        <translation>c1 (middle C)</translation>
    </message>
    <message>
        <source>Vasen käsi soinnut, oikea melodia</source>
        <translation>Left Hand Chords, Right Hand Melody</translation>
    </message>
    <message>
        <source>MIDI-kosketin: ei laitetta</source>
        <translation>MIDI keyboard: no device</translation>
    </message>
    <message>
        <source>MIDI-kosketin: %1</source>
        <translation>MIDI keyboard: %1</translation>
    </message>
    <message>
        <source>Ei MIDI-laitetta</source>
        <translation>No MIDI Device</translation>
    </message>
    <message>
        <source>Liitetyt laitteet</source>
        <translation>Connected Devices</translation>
    </message>
    <message>
        <source>Nauhoitetaan · tahti %1</source>
        <translation>Recording · bar %1</translation>
    </message>
    <message>
        <source>&amp;Ikkuna</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Melodia</source>
        <translation>Melody</translation>
    </message>
    <message>
        <source>Molemmat</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Sulje esitys</source>
        <translation>Close Presentation</translation>
    </message>
    <message>
        <source>Alusta</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Seuraa</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Harjoittele</source>
        <translation>Practise</translation>
    </message>
    <message>
        <source>Harjoittelu</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Seurattava raita</source>
        <translation>Followed Track</translation>
    </message>
    <message>
        <source>Koko näyttö</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Jatka</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Säestys</source>
        <translation>Accompaniment</translation>
    </message>
    <message>
        <source>Esisyöttö</source>
        <translation>Count-In</translation>
    </message>
    <message>
        <source>Nauhoitus</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Nauhoita</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Nauhoita melodia MIDI-koskettimelta tempossa (%1)</source>
        <translation>Record a melody in tempo from the MIDI keyboard (%1)</translation>
    </message>
    <message>
        <source>Metronomi</source>
        <translation>Metronome</translation>
    </message>
    <message>
        <source>Selkeä</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Tarkka</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>Pyöristys</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>Selkeä liittää lyhyet tauot edelliseen säveleen, tarkka kirjoittaa jokaisen tauon. Nauhoitus alkaa kohdistimen tahdista ja korvaa sen jälkeiset tahdit. Käytä langallisia kuulokkeita tai kaiuttimia, ja kytke äänet pois, jos kosketin soi itse.</source>
        <translation>Clear joins short rests to the note before them, exact writes every rest. The recording starts at the cursor’s bar and replaces the bars after it. Use wired headphones or speakers, and turn the sounds off if the keyboard sounds itself.</translation>
    </message>
    <message>
        <source>Jaetussa tilassa vasen käsi nauhoittaa soinnut: sointu kirjataan tahdin alkuun tai puoliväliin sen mukaan, milloin painoit sen.</source>
        <translation>In split mode the left hand records chords: a chord is written at the start or the middle of the bar, depending on when you pressed it.</translation>
    </message>
    <message>
        <source>Aloita nauhoitus</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>Ääni</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>MIDI-kosketin</source>
        <translation>MIDI Keyboard</translation>
    </message>
    <message>
        <source>Kertaa tämä rivi</source>
        <translation>Repeat This Line</translation>
    </message>
    <message>
        <source>Kertaa tämä tahti</source>
        <translation>Repeat This Bar</translation>
    </message>
    <message>
        <source>Kertaus alkaa tästä</source>
        <translation>Repeat Starts Here</translation>
    </message>
    <message>
        <source>Kertaus päättyy tähän</source>
        <translation>Repeat Ends Here</translation>
    </message>
    <message>
        <source>Soitetaan</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>%1 kertaa</source>
        <translation>%1 times</translation>
    </message>
    <message>
        <source>Maali</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>Ei maalia</source>
        <translation>No Ending</translation>
    </message>
    <message>
        <source>%1. maali</source>
        <translation>Ending %1</translation>
    </message>
    <message>
        <source>Pura kertaus</source>
        <translation>Write Out Repeat</translation>
    </message>
    <message>
        <source>Pura kaikki kertaukset</source>
        <translation>Write Out All Repeats</translation>
    </message>
    <message>
        <source>Kertaus</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Kappale on nyt sointulehti</source>
        <translation>The song is now a chord sheet</translation>
    </message>
    <message>
        <source>Kappale on nyt sarvu</source>
        <translation>The song is now in sarvu notation</translation>
    </message>
    <message>
        <source>Kumoa palauttaa sointulehden.</source>
        <translation>Undo brings the chord sheet back.</translation>
    </message>
    <message>
        <source>Rivillä on 1 tahti, koska tahdin %1 nuotit eivät mahdu %2 tahdin riville.</source>
        <translation>Lines hold 1 bar because the notes of bar %1 do not fit a line of %2 bars.</translation>
    </message>
    <message>
        <source>Rivillä on 1 tahti, koska kohotahdin nuotit eivät mahdu %1 tahdin riville.</source>
        <translation>Lines hold 1 bar because the notes of the pick-up bar do not fit a line of %1 bars.</translation>
    </message>
    <message>
        <source>Rivillä on %1 tahtia, koska tahdin %2 nuotit eivät mahdu %3 tahdin riville.</source>
        <translation>Lines hold %1 bars because the notes of bar %2 do not fit a line of %3 bars.</translation>
    </message>
    <message>
        <source>Rivillä on %1 tahtia, koska kohotahdin nuotit eivät mahdu %2 tahdin riville.</source>
        <translation>Lines hold %1 bars because the notes of the pick-up bar do not fit a line of %2 bars.</translation>
    </message>
    <message>
        <source>Merkitty rivi ei mahdu leveyteen, joten se katkeaa. Siirrä siitä tahti seuraavalle riville.</source>
        <translation>A marked line is wider than the page, so it breaks. Move one of its bars to the next line.</translation>
    </message>
    <message>
        <source>Kirjoita sanat napsauttamalla tahtia. Lisää soinnut napsauttamalla paikkaa sanojen alla ja sitten sointua.</source>
        <translation>Click a bar to write lyrics. Add chords by clicking a place under the lyrics and then a chord.</translation>
    </message>
    <message>
        <source>Kappaleen nimi</source>
        <translation>Song Title</translation>
    </message>
    <message>
        <source>Soita tai pysäytä</source>
        <translation>Play or Stop</translation>
    </message>
    <message>
        <source>Transponoi puoli sävelaskelta ylös tai alas</source>
        <translation>Transpose a Semitone Up or Down</translation>
    </message>
    <message>
        <source>Kertaa rivi tai poista kertaus</source>
        <translation>Repeat Line or Remove Repeat</translation>
    </message>
    <message>
        <source>Tulosta</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Suurenna, pienennä, sovita</source>
        <translation>Zoom In, Zoom Out, Fit</translation>
    </message>
    <message>
        <source>Soita tai tauko</source>
        <translation>Play or Pause</translation>
    </message>
    <message>
        <source>Edellinen tai seuraava rivi</source>
        <translation>Previous or Next Row</translation>
    </message>
    <message>
        <source>Alkuun</source>
        <translation>Back to Start</translation>
    </message>
    <message>
        <source>Tempo ylös tai alas</source>
        <translation>Tempo Up or Down</translation>
    </message>
    <message>
        <source>Valitse paikka</source>
        <translation>Choose a Place</translation>
    </message>
    <message>
        <source>Kirjoita sointu</source>
        <translation>Type a Chord</translation>
    </message>
    <message>
        <source>Vahvista sointu</source>
        <translation>Confirm the Chord</translation>
    </message>
    <message>
        <source>Peru sointu</source>
        <translation>Cancel the Chord</translation>
    </message>
    <message>
        <source>Vaihda sävelten kirjoitukseen</source>
        <translation>Switch to Note Entry</translation>
    </message>
    <message>
        <source>Zoomaus</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Suurenna</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Pienennä</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Sovita leveyteen</source>
        <translation>Fit to Width</translation>
    </message>
    <message>
        <source>Säestysrytmi</source>
        <translation>Accompaniment Rhythm</translation>
    </message>
    <message>
        <source>Odota</source>
        <translation>Wait For</translation>
    </message>
    <message>
        <source>Tahti alkaa iskusta %1</source>
        <translation>Bar starts on beat %1</translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <translation>Tempo %1</translation>
    </message>
    <message>
        <source>Korjaa soinnut tekstiin. Säätimet luovat tekstin uudelleen, joten korjaa viimeiseksi.</source>
        <translation>Correct the chords in the text. The controls write the text anew, so make corrections last.</translation>
    </message>
    <message>
        <source>Taso</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Koskettimisto</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Soiva kohta</source>
        <translation>Playing position</translation>
    </message>
    <message>
        <source>Vihje</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Seuraava sointu %1</source>
        <translation>Next chord %1</translation>
    </message>
    <message>
        <source>Esisyöttö %1</source>
        <translation>Count-in %1</translation>
    </message>
    <message>
        <source>Esitys</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Esitys koko ikkunaan (%1)</source>
        <translation>Present in a window of its own (%1)</translation>
    </message>
    <message>
        <source>Esitys – %1</source>
        <translation>Presentation – %1</translation>
    </message>
    <message>
        <source>Nimetön kappale</source>
        <translation>Untitled Song</translation>
    </message>
    <message>
        <source>Äänitaso</source>
        <translation>Input level</translation>
    </message>
    <message>
        <source>Käytä kuulokkeita, ettei naksutus tallennu. Langalliset kuulokkeet ovat tarkimmat; Bluetooth-kuulokkeiden viive korjataan automaattisesti. Esisyöttö: 1 tahti.</source>
        <translation>Use headphones so that the clicks aren’t recorded. Wired headphones are the most accurate; the delay of Bluetooth headphones is corrected automatically. Count-in: 1 bar.</translation>
    </message>
    <message>
        <source>Aloita tallennus</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>Tallennus pysähtyi, koska äänilaite vaihtui. Voit tunnistaa tallennetun osan tai tallentaa uusiksi.</source>
        <translation>Recording stopped because the audio device changed. You can recognise the recorded part or record again.</translation>
    </message>
    <message>
        <source>Kuuntele</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Uusiksi</source>
        <translation>Record Again</translation>
    </message>
    <message>
        <source>Tunnista soinnut</source>
        <translation>Recognise Chords</translation>
    </message>
    <message>
        <source>Soinnut äänestä</source>
        <translation>Chords from Audio</translation>
    </message>
    <message>
        <source>Soinnut tunnistetaan laitteella. Ääni ei lähde mihinkään.</source>
        <translation>Chords are recognised on this computer. The audio goes nowhere.</translation>
    </message>
    <message>
        <source>Valitse äänitiedosto…</source>
        <translation>Choose Audio File…</translation>
    </message>
    <message>
        <source>Tallenna mikrofonilla</source>
        <translation>Record with Microphone</translation>
    </message>
    <message>
        <source>Tunnistetaan sointuja…</source>
        <translation>Recognising chords…</translation>
    </message>
    <message>
        <source>Äänitiedostot</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>Tallenne</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Lopeta tallennus</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>Raahaa toiselle riville tai napauta katkaistaksesi rivin tämän tahdin jälkeen.</source>
        <translation>Drag to another line, or tap to break the line after this bar.</translation>
    </message>
    <message>
        <source>Automaattinen rivijako</source>
        <translation>Automatic Line Breaks</translation>
    </message>
    <message>
        <source>Valmis</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Raahaa tahti toiselle riville. Napautus katkaisee rivin tahdin jälkeen.</source>
        <translation>Drag a bar to another line. A tap breaks the line after the bar.</translation>
    </message>
    <message>
        <source>Puoli sävelaskelta ylös</source>
        <translation>Half Step Up</translation>
    </message>
    <message>
        <source>Puoli sävelaskelta alas</source>
        <translation>Half Step Down</translation>
    </message>
    <message>
        <source>Transponoi</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>rivi päättyy tähän</source>
        <translation>line ends here</translation>
    </message>
    <message>
        <source>Skannerin kuvamuotoa ei voitu lukea.</source>
        <translation>The scanner's picture format could not be read.</translation>
    </message>
    <message>
        <source>Kokeile toista skanneria tai skannaa sivu skannerin omalla ohjelmalla.</source>
        <translation>Try another scanner, or scan the page with the scanner's own program.</translation>
    </message>
    <message>
        <source>Skanneri ei lähettänyt kuvaa.</source>
        <translation>The scanner sent no picture.</translation>
    </message>
    <message>
        <source>Tarkista, että skanneri on päällä ja kytketty, ja yritä uudelleen.</source>
        <translation>Check that the scanner is on and connected, and try again.</translation>
    </message>
    <message>
        <source>Skanneri on varattu.</source>
        <translation>The scanner is busy.</translation>
    </message>
    <message>
        <source>Odota, että skannerin edellinen työ loppuu, ja yritä uudelleen.</source>
        <translation>Wait until the scanner has finished its previous job, and try again.</translation>
    </message>
    <message>
        <source>Skannerissa ei ole paperia.</source>
        <translation>There is no paper in the scanner.</translation>
    </message>
    <message>
        <source>Aseta sivu skanneriin ja yritä uudelleen.</source>
        <translation>Put the page in the scanner and try again.</translation>
    </message>
    <message>
        <source>Paperi on juuttunut skanneriin.</source>
        <translation>The paper is jammed in the scanner.</translation>
    </message>
    <message>
        <source>Poista juuttunut paperi ja yritä uudelleen.</source>
        <translation>Remove the jammed paper and try again.</translation>
    </message>
    <message>
        <source>Skannerin kansi on auki.</source>
        <translation>The scanner's cover is open.</translation>
    </message>
    <message>
        <source>Sulje kansi ja yritä uudelleen.</source>
        <translation>Close the cover and try again.</translation>
    </message>
    <message>
        <source>Skanneriin ei ole käyttöoikeutta.</source>
        <translation>You have no permission to use the scanner.</translation>
    </message>
    <message>
        <source>Pyydä ylläpitäjää lisäämään käyttäjäsi scanner-ryhmään.</source>
        <translation>Ask your administrator to add your user to the scanner group.</translation>
    </message>
    <message>
        <source>Skannaukseen ei riittänyt muistia.</source>
        <translation>There was not enough memory for the scan.</translation>
    </message>
    <message>
        <source>Sulje muita ohjelmia ja yritä uudelleen.</source>
        <translation>Close other programs and try again.</translation>
    </message>
    <message>
        <source>Skannaus epäonnistui.</source>
        <translation>Scanning failed.</translation>
    </message>
    <message>
        <source>Skannatulla sivulla ei ole mitään luettavaa.</source>
        <translation>There is nothing to read on the scanned page.</translation>
    </message>
    <message>
        <source>Aseta sivu skannerin lasille tekstipuoli alaspäin ja skannaa uudelleen.</source>
        <translation>Place the page on the scanner glass, text side down, and scan again.</translation>
    </message>
    <message>
        <source>Skannausta ei voitu aloittaa.</source>
        <translation>Scanning could not be started.</translation>
    </message>
    <message>
        <source>Tarkista, että SANE-skanneriajurit on asennettu.</source>
        <translation>Check that the SANE scanner drivers are installed.</translation>
    </message>
    <message>
        <source>Skanneria ei löytynyt.</source>
        <translation>The scanner was not found.</translation>
    </message>
    <message>
        <source>Skannattu kuva on liian suuri.</source>
        <translation>The scanned picture is too large.</translation>
    </message>
    <message>
        <source>Valitse skanneriin pienempi tarkkuus.</source>
        <translation>Choose a lower resolution for the scanner.</translation>
    </message>
    <message>
        <source>Skannataan sivua skannerilla %1…</source>
        <translation>Scanning a page with %1…</translation>
    </message>
    <message>
        <source>Skannaus</source>
        <translation>Scanning</translation>
    </message>
    <message>
        <source>Etsitään skannereita…</source>
        <translation>Looking for scanners…</translation>
    </message>
    <message>
        <source>Skannereita ei löytynyt</source>
        <translation>No scanners found</translation>
    </message>
    <message>
        <source>Skannaa sivu</source>
        <translation>Scan Page</translation>
    </message>
    <message>
        <source>Skannerilla…</source>
        <translation>From Scanner…</translation>
    </message>
    <message>
        <source>Skannaa sivu skannerilla, joka on kytketty tietokoneeseen tai samaan verkkoon.</source>
        <translation>Scan a page with a scanner connected to the computer or on the same network.</translation>
    </message>
    <message>
        <source>Skanneri</source>
        <translation>Scanner</translation>
    </message>
    <message>
        <source>Sointulappu skannerista</source>
        <translation>Chord Sheet from Scanner</translation>
    </message>
    <message>
        <source>Aseta tunnistuspalvelun osoite ja avain asetuksissa.</source>
        <translation>Set the recognition service's address and key in the settings.</translation>
    </message>
    <message>
        <source>Avaa asetukset…</source>
        <translation>Open Settings…</translation>
    </message>
    <message>
        <source>Kirjoita avain ennen tallentamista.</source>
        <translation>Type the key before saving it.</translation>
    </message>
    <message>
        <source>Avaimessa ei saa olla rivinvaihtoja eikä muita ohjausmerkkejä.</source>
        <translation>The key must not contain line breaks or other control characters.</translation>
    </message>
    <message>
        <source>Avain on liian pitkä.</source>
        <translation>The key is too long.</translation>
    </message>
    <message>
        <source>Avain on tallessa avainnipussa.</source>
        <translation>The key is stored in the keyring.</translation>
    </message>
    <message>
        <source>Tallennetaan avainta…</source>
        <translation>Saving the key…</translation>
    </message>
    <message>
        <source>Avain on käytössä vain tämän istunnon ajan.</source>
        <translation>The key is in use for this session only.</translation>
    </message>
    <message>
        <source>Ylläpitäjän asettama avain on käytössä.</source>
        <translation>The key set by your administrator is in use.</translation>
    </message>
    <message>
        <source>Luetaan avainnippua…</source>
        <translation>Reading the keyring…</translation>
    </message>
    <message>
        <source>Avainta ei ole asetettu.</source>
        <translation>No key has been set.</translation>
    </message>
    <message>
        <source>Nuottien tunnistuspalvelu</source>
        <translation>Sheet Music Recognition Service</translation>
    </message>
    <message>
        <source>Osoite</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Avain</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Uusi avain</source>
        <translation>New key</translation>
    </message>
    <message>
        <source>Poista avain</source>
        <translation>Remove Key</translation>
    </message>
    <message>
        <source>Nuotit kuvasta lähettää kuvan tähän palveluun. Avain tallennetaan työpöydän avainnippuun, ei asetustiedostoon.</source>
        <translation>Sheet Music from a Photo sends the picture to this service. The key is stored in the desktop's keyring, not in the settings file.</translation>
    </message>
    <message>
        <source>Vaihda avain</source>
        <translation>Replace Key</translation>
    </message>
    <message>
        <source>Tallenna avain</source>
        <translation>Save Key</translation>
    </message>
    <message>
        <source>Osoitteen pitää alkaa https://, jotta kuvat ja avain kulkevat salattuina.</source>
        <translation>The address must begin with https:// so that the pictures and the key travel encrypted.</translation>
    </message>
    <message>
        <source>Osoite ei kelpaa. Kirjoita se muodossa https://palvelu.example/api.</source>
        <translation>The address is not valid. Write it in the form https://service.example/api.</translation>
    </message>
    <message>
        <source>Selvitetään, mistä paketista Tessivo on asennettu…</source>
        <translation>Finding out which package Tessivo was installed from…</translation>
    </message>
    <message>
        <source>Tessivo päivittyy järjestelmän pakettienhallinnan kautta, mutta sen päivityspalvelu PackageKit ei vastaa tällä koneella, joten päivityksiä ei voi tarkistaa täältä.</source>
        <translation>Tessivo is updated through the system’s package manager, but its update service PackageKit does not answer on this computer, so updates cannot be checked from here.</translation>
    </message>
    <message>
        <source>Tätä Tessivoa ei ole asennettu paketista, joten pakettienhallinta ei päivitä sitä. Päivitä se samalla tavalla kuin asensit sen.</source>
        <translation>This Tessivo was not installed from a package, so the package manager does not update it. Update it the same way you installed it.</translation>
    </message>
    <message>
        <source>Pakettienhallinta ei kertonut, mistä paketista Tessivo on asennettu, joten päivityksiä ei voi nyt tarkistaa täältä.</source>
        <translation>The package manager did not tell which package Tessivo was installed from, so updates can’t be checked from here now.</translation>
    </message>
    <message>
        <source>Tessivo on asennettu paketista %1 (versio %2), ja järjestelmän pakettienhallinta päivittää sen.</source>
        <translation>Tessivo is installed from the package %1 (version %2), and the system’s package manager updates it.</translation>
    </message>
    <message>
        <source>Tessivosta on saatavilla uusi versio %1.</source>
        <translation>A new version of Tessivo is available: %1.</translation>
    </message>
    <message>
        <source>Asenna päivitys järjestelmän ohjelmistokeskuksesta tai pakettienhallinnasta. Nyt käytössä on versio %1.</source>
        <translation>Install the update from the system’s software centre or package manager. The version in use now is %1.</translation>
    </message>
    <message>
        <source>Tessivo on ajan tasalla.</source>
        <translation>Tessivo is up to date.</translation>
    </message>
    <message>
        <source>Asennettu versio %1 on uusin, jonka pakettienhallinta tuntee.</source>
        <translation>The installed version %1 is the newest the package manager knows of.</translation>
    </message>
    <message>
        <source>Päivityksiä ei voitu tarkistaa.</source>
        <translation>Updates could not be checked.</translation>
    </message>
    <message>
        <source>Järjestelmän pakettienhallinnan päivityspalvelu PackageKit ei vastaa. Yritä myöhemmin uudelleen.</source>
        <translation>The system’s package update service PackageKit does not answer. Try again later.</translation>
    </message>
    <message>
        <source>Pakettienhallinta ei pystynyt tarkistamaan päivityksiä. Yritä myöhemmin uudelleen.</source>
        <translation>The package manager could not check for updates. Try again later.</translation>
    </message>
    <message>
        <source>Ylläpitäjä: aseta palvelun osoite (OMRPalvelu) ja avain (OMRPalveluAvain) Tessivon asetuksiin.</source>
        <translation>Administrator: set the service’s address (OMRPalvelu) and key (OMRPalveluAvain) in Tessivo’s settings.</translation>
    </message>
    <message>
        <source>Valitse äänitiedosto</source>
        <translation>Choose an Audio File</translation>
    </message>
    <message>
        <source>Tallennetta ei voi kuunnella, koska äänilaite on varattu tai sitä ei ole.</source>
        <translation>The take cannot be played because the sound device is busy or missing.</translation>
    </message>
    <message>
        <source>Sulje muut ääntä toistavat ohjelmat tai valitse toinen ulostulo työpöydän ääniasetuksista (PipeWire tai PulseAudio), ja yritä uudelleen.</source>
        <translation>Close other programs that play sound, or choose another output in the desktop's sound settings (PipeWire or PulseAudio), and try again.</translation>
    </message>
    <message>
        <source>Metronomi ei kuulu, koska äänen ulostuloa ei voitu avata.</source>
        <translation>The metronome cannot be heard because the sound output could not be opened.</translation>
    </message>
    <message>
        <source>Tallennus jatkuu ilman naksutusta. Valitse ulostulo työpöydän ääniasetuksista (PipeWire tai PulseAudio).</source>
        <translation>Recording goes on without clicks. Choose an output in the desktop's sound settings (PipeWire or PulseAudio).</translation>
    </message>
    <message>
        <source>Näin pääset alkuun</source>
        <translation>How to get started</translation>
    </message>
    <message>
        <source>Lisää soinnuista</source>
        <translation>More about chords</translation>
    </message>
    <message>
        <source>Avainta ei voitu poistaa avainnipusta, joten se on taas käytössä, kun Tessivo käynnistetään seuraavan kerran.</source>
        <translation>The key could not be removed from the keyring, so it will be in use again the next time Tessivo starts.</translation>
    </message>
    <message>
        <source>Avainnippu voi olla lukittu. Avaa se ja poista avain uudelleen.</source>
        <translation>The keyring may be locked. Unlock it and remove the key again.</translation>
    </message>
    <message>
        <source>Salasanojen säilytys ei ole käytössä tällä koneella, joten avain säilyy vain tämän istunnon ajan.</source>
        <translation>Password storage is not in use on this computer, so the key is kept for this session only.</translation>
    </message>
    <message>
        <source>Jos haluat, että Tessivo muistaa avaimen, ota työpöydän avainnippu käyttöön (esimerkiksi GNOME-avainnippu tai KWallet) ja tallenna avain uudelleen.</source>
        <translation>If you want Tessivo to remember the key, turn on the desktop's keyring (for example GNOME Keyring or KWallet) and save the key again.</translation>
    </message>
    <message>
        <source>Avainnippu ei vastannut, joten avain säilyy vain tämän istunnon ajan.</source>
        <translation>The keyring did not answer, so the key is kept for this session only.</translation>
    </message>
    <message>
        <source>Avainnippu voi olla lukittu. Avaa se ja tallenna avain uudelleen.</source>
        <translation>The keyring may be locked. Unlock it and save the key again.</translation>
    </message>
    <message>
        <source>Ääni ei kuulu, koska yksikään äänilaite ei ole käytössä.</source>
        <translation>No sound plays, because no sound device is in use.</translation>
    </message>
    <message>
        <source>Valitse äänilaite työpöydän ääniasetuksista (PipeWire tai PulseAudio). Tessivo ottaa sen käyttöön puolen minuutin kuluessa.</source>
        <translation>Choose a sound device in the desktop's sound settings (PipeWire or PulseAudio). Tessivo starts using it within half a minute.</translation>
    </message>
    <message>
        <source>Sulje ilmoitus</source>
        <translation>Close the notice</translation>
    </message>
    <message>
        <source>Tessivo ei voi tehdä kappaleista palautuskopioita.</source>
        <translation>Tessivo cannot make recovery copies of songs.</translation>
    </message>
    <message>
        <source>Kansion paikalla on tiedosto: %1. Siirrä tiedosto muualle tai aseta XDG_STATE_HOME osoittamaan kansioon, ja käynnistä Tessivo uudelleen.</source>
        <translation>There is a file where a folder should be: %1. Move the file elsewhere or point XDG_STATE_HOME at a folder, and start Tessivo again.</translation>
    </message>
    <message>
        <source>Kansio %1 on symbolinen linkki. Korvaa linkki tavallisella kansiolla ja käynnistä Tessivo uudelleen.</source>
        <translation>The folder %1 is a symbolic link. Replace the link with an ordinary folder and start Tessivo again.</translation>
    </message>
    <message>
        <source>Kansio %1 kuuluu toiselle käyttäjälle. Poista kansio tai ota se omaksesi (chown), ja käynnistä Tessivo uudelleen.</source>
        <translation>The folder %1 belongs to another user. Remove the folder or make it yours (chown), and start Tessivo again.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei voitu luoda tai käyttää. Tarkista kansion oikeudet ja levyn vapaa tila, ja käynnistä Tessivo uudelleen.</source>
        <translation>The folder %1 could not be made or used. Check the folder's permissions and the free disk space, and start Tessivo again.</translation>
    </message>
    <message>
        <source>Siihen asti muutokset säilyvät vain, kun tallennat kappaleen.</source>
        <translation>Until then, your changes are kept only when you save the song.</translation>
    </message>
    <message>
        <source>Kansioon %1 ei voi kirjoittaa.</source>
        <translation>The folder %1 can’t be written to.</translation>
    </message>
    <message>
        <source>Levyllä ei ole tilaa. Vapauta tilaa ja yritä uudelleen, tai tallenna toiseen paikkaan.</source>
        <translation>There is no room left on the disk. Free some space and try again, or save somewhere else.</translation>
    </message>
    <message>
        <source>Asetuksia ei voitu tallentaa.</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>Muutetut asetukset ovat voimassa, kunnes suljet Tessivon.</source>
        <translation>The changed settings hold until you quit Tessivo.</translation>
    </message>
    <message>
        <source>Levy, jolla kansio %1 on, ei voi tallentaa tiedoston nimeen merkkiä %2.</source>
        <translation>The disk that holds the folder %1 cannot store the character %2 in a file name.</translation>
    </message>
    <message>
        <source>Tallenna kappale nimellä, jossa merkkiä ei ole, komennolla Tallenna nimellä.</source>
        <translation>Save the song under a name without that character with Save As.</translation>
    </message>
    <message>
        <source>Muutokset ovat tallessa vain tässä ikkunassa, kunnes tallennat kappaleen.</source>
        <translation>Your changes are kept only in this window until you save the song.</translation>
    </message>
    <message>
        <source>Valitulla sivualueella ei ole tulosteen sivuja.</source>
        <translation>The chosen page range holds none of the printout's pages.</translation>
    </message>
    <message>
        <source>Tulosteen sivut ovat 1–%1.</source>
        <translation>The printout's pages are 1–%1.</translation>
    </message>
</context>
</TS>
