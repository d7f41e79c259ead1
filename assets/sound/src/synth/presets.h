#pragma once
// Named settings of the tone engines, shared by the songs and the effects.
#include "synth/instruments.h"

namespace assets::sound::presets {

SynthParams ChipLead();     // a round square-wave lead with a friendly vibrato
SynthParams BrassLead();    // two detuned saws with a filter that opens on each note
SynthParams PluckStab();    // short bright chord stabs
SynthParams SoftPad();      // slow, warm, wide
SynthParams Strings();      // a string section that swells in
SynthParams PopBass();      // a rounded saw bass with a little bite
SynthParams DiscoBass();    // a plucky bass with a resonant snap
SynthParams SubBass();      // a deep sine with a touch of harmonics
SynthParams Clavinet();     // a funky, percussive keyboard
SynthParams Flute();        // a breathy, soft lead

FmParams ElectricPiano();
FmParams ChimeBell();

MalletParams Marimba();
MalletParams SteelDrum();
MalletParams MusicBox();
MalletParams Glockenspiel();

StringParams Guitar();

}  // namespace assets::sound::presets
