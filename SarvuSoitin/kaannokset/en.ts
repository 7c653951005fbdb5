<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>SarvuSoitin</name>
    <message>
        <source>Melodia</source>
        <translation>Melody</translation>
    </message>
    <message>
        <source>Soinnut</source>
        <translation>Chords</translation>
    </message>
    <message>
        <source>Molemmat kädet</source>
        <translation>Both hands</translation>
    </message>
    <message>
        <source>Helppo</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Tarkka</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>MIDI-sekvensseriä ei voitu avata: %1</source>
        <translation>The MIDI sequencer could not be opened: %1</translation>
    </message>
</context>
</TS>
